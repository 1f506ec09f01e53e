// The splash sequence as it plays: its settings, the phases frame by frame on the virtual
// clock, the skips by injected clicks and keys, and the frames it draws, read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/SplashManager.h"
#include "screen_fixture.h"

namespace {

using screentest::blend;
using screentest::near;

const uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;
const uint32_t kNavy = 0xFF202060u, kOlive = 0xFF606020u;
const int kSpace = 49, kEscape = 53;

struct SplashSpec {
  uint32_t picture;
  float fadeIn, show, fadeOut;
  int skip;
  bool centered = true;
};

class SplashTest : public screentest::ScreenTest {
 protected:
  // A settings file of one section per splash, each with a 64x64 picture of its colour;
  // fade-in colour navy, fade-out colour olive.
  std::string settings(const std::vector<SplashSpec>& splashes) {
    std::string ini;
    for (size_t i = 0; i < splashes.size(); ++i) {
      const SplashSpec& s = splashes[i];
      const std::string file = "pic" + std::to_string(i) + ".tga";
      put("splash/" + file, screentest::solidTga(64, 64, s.picture));
      ini += "[splash]\nimage=" + file + "\ncentered=" + (s.centered ? "1" : "0") + "\nskip=" + std::to_string(s.skip) +
             "\nfadeintime=" + std::to_string(s.fadeIn) + "\nshowtime=" + std::to_string(s.show) +
             "\nfadeouttime=" + std::to_string(s.fadeOut) + "\nfadeincolor=0xFF202060\nfadeoutcolor=0xFF606020\n";
    }
    return put("splash/settings.ini", ini);
  }

  // Updates one frame and draws it; the screen's centre (the picture over the background)
  // and a corner (the background).
  struct Shot {
    bool playing;
    uint32_t centre, corner;
  };
  Shot frameOf(SplashManager& m, double dt) {
    bool playing = m.Update(tick(dt));
    releaseAll();
    m.Render();
    readFrame();
    return {playing, pixel(512, 384), pixel(5, 5)};
  }
};

TEST_F(SplashTest, SettingsReadOnlySectionsNamedSplashWithColoursCarriedOver) {
  put("s/settings.ini",
      "[splash]\nimage=a.png\ncentered=1\nskip=2\nfadeintime=0.5\nshowtime=2.25\nfadeouttime=1\n"
      "fadeincolor=0xFF112233\nfadeoutcolor=ff445566\n"
      "[Splash]\nimage=ignored.png\n"
      "[other]\nimage=ignored.png\n"
      "[splash]\nimage=b.jpg\nfadeincolor=none\n");
  SplashManager m(tmp.file("s/settings.ini"));
  const auto& list = m.GetSplashes();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].mImageFile, tmp.file("s/a.png"));
  EXPECT_TRUE(list[0].mCentered);
  EXPECT_EQ(list[0].mSkipRes, 2);
  EXPECT_FLOAT_EQ(list[0].mFadeInTime, 0.5f);
  EXPECT_FLOAT_EQ(list[0].mShowTime, 2.25f);
  EXPECT_FLOAT_EQ(list[0].mFadeOutTime, 1.0f);
  EXPECT_EQ(list[0].mFadeInColor, 0xFF112233u);
  EXPECT_EQ(list[0].mFadeOutColor, 0xFF445566u);
  // Missing keys read as empty: no times, not centred, no skip; colours from splash 1.
  EXPECT_EQ(list[1].mImageFile, tmp.file("s/b.jpg"));
  EXPECT_FALSE(list[1].mCentered);
  EXPECT_EQ(list[1].mSkipRes, 0);
  EXPECT_FLOAT_EQ(list[1].mFadeInTime, 0.0f);
  EXPECT_FLOAT_EQ(list[1].mShowTime, 0.0f);
  EXPECT_EQ(list[1].mFadeInColor, 0xFF112233u);
  EXPECT_EQ(list[1].mFadeOutColor, 0xFF445566u);
  EXPECT_NE(log().find("Cannot find key \"showtime\""), std::string::npos);
}

TEST_F(SplashTest, MissingSettingsLeaveTheManagerIdle) {
  SplashManager m(tmp.file("none/settings.ini"));
  m.Play(true);
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_FALSE(m.Update(0.1f));
}

// Each row: the frame step, then what the frame shows: still playing, the picture's
// alpha, the background, the picture's colour.
struct PhaseRow {
  double dt;
  bool playing;
  float alpha;
  uint32_t background, picture;
};

TEST_F(SplashTest, PhasesFadeInShowFadeOutThenTheNextSplash) {
  SplashManager m(settings({{kRed, 1, 1, 0.5f, 0}, {kYellow, 0, 0.5f, 0, 0, false}}));
  m.Play(true);
  const PhaseRow rows[] = {
      {0.25, true, 0.25f, kNavy, kRed},   // fade-in, a quarter through
      {0.5, true, 0.75f, kNavy, kRed},    //
      {0.5, true, 1, kNavy, kRed},        // the fade-in ran out: a show frame in the same update
      {0.5, true, 1, kNavy, kRed},        //
      {0.25, true, 0.5f, kOlive, kRed},   // the show ran out: fade-out, half through
      {0.5, true, 0, kOlive, kYellow},    // the next splash is loaded, at alpha 0
      {0.25, true, 1, kOlive, kYellow},   // no fade-in: shown at once, stretched
      {0.5, false, 0, 0xFF000000u, 0},    // the last one ends: idle, black
  };
  for (const PhaseRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "step " << (&r - rows));
    Shot s = frameOf(m, r.dt);
    EXPECT_EQ(s.playing, r.playing);
    if (!r.playing) continue;
    EXPECT_TRUE(near(s.centre, blend(r.picture, r.background, r.alpha))) << std::hex << s.centre;
    // A centred picture leaves the background at the corner; a stretched one covers it.
    uint32_t corner = r.picture == kYellow ? blend(kYellow, r.background, r.alpha) : r.background;
    EXPECT_TRUE(near(s.corner, corner)) << std::hex << s.corner;
  }
  EXPECT_FALSE(m.IsPlaying());
}

TEST_F(SplashTest, ASplashWithoutTimesIsLeftInTheFirstUpdate) {
  SplashManager m(settings({{kRed, 0, 0, 0, 0}, {kGreen, 0, 1, 0, 0}}));
  m.Play(true);
  EXPECT_TRUE(near(frameOf(m, 0.1).centre, blend(kGreen, kNavy, 0)));
  EXPECT_TRUE(near(frameOf(m, 0.1).centre, kGreen));
  SplashManager single(settings({{kRed, 0, 0, 0, 0}}));
  single.Play(true);
  EXPECT_FALSE(single.Update(tick(0.1)));
}

struct SkipCase {
  const char* name;
  int skip;        // "skip" of splash 2 of 4
  int clickFrame;  // frames of 0.1 s: splash 2 fades in around frames 14 to 19 and shows until about 29
  int key;         // 0: a mouse click
  std::vector<uint32_t> shown;
};

class SplashSkipTable : public SplashTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SplashSkipTable, PicturesShown) {
  const SkipCase& c = GetParam();
  SplashManager m(settings({{kRed, 0.5f, 0.5f, 0.45f, 0},
                            {kGreen, 0.5f, 1, 0.5f, c.skip},
                            {kBlue, 0.5f, 0.5f, 0.5f, 0},
                            {kYellow, 0.5f, 0.5f, 0.5f, 0}}));
  m.Play(true);
  std::vector<uint32_t> seen;
  for (int f = 0; f < 200 && m.IsPlaying(); ++f) {
    if (f == c.clickFrame) {
      if (c.key)
        pressKey(c.key);
      else
        click();
    }
    Shot s = frameOf(m, 0.1);
    if (c.key) input.setKey(c.key, false);
    uint32_t col = s.centre | 0xFF000000u;
    if ((col == kRed || col == kGreen || col == kBlue || col == kYellow) && (seen.empty() || seen.back() != col))
      seen.push_back(col);
  }
  EXPECT_FALSE(m.IsPlaying());
  EXPECT_EQ(seen, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Skips, SplashSkipTable,
    ::testing::Values(SkipCase{"NoSkipRuns", 1, -1, 0, {kRed, kGreen, kBlue, kYellow}},
                      SkipCase{"ClickDuringFadeInDoesNothing", 2, 16, 0, {kRed, kGreen, kBlue, kYellow}},
                      SkipCase{"UnskippableIgnoresTheClick", 0, 24, 0, {kRed, kGreen, kBlue, kYellow}},
                      SkipCase{"SkipOneEndsThisSplash", 1, 24, 0, {kRed, kGreen, kBlue, kYellow}},
                      SkipCase{"SkipTwoEndsTheSequence", 2, 24, 0, {kRed, kGreen}},
                      SkipCase{"SpaceSkips", 2, 24, kSpace, {kRed, kGreen}},
                      SkipCase{"EscapeSkips", 2, 24, kEscape, {kRed, kGreen}}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

// A skipped splash fades out over its own fade-out time from the frame after the click.
TEST_F(SplashTest, SkipOneCutsTheShowShort) {
  SplashManager m(settings({{kGreen, 0, 10, 1, 1}, {kBlue, 0, 1, 0, 0}}));
  m.Play(true);
  frameOf(m, 0.1);
  click();
  EXPECT_TRUE(near(frameOf(m, 0.1).centre, kGreen));
  EXPECT_TRUE(near(frameOf(m, 0.25).centre, blend(kGreen, kOlive, 0.75f)));
  EXPECT_TRUE(near(frameOf(m, 0.5).centre, blend(kGreen, kOlive, 0.25f)));
  EXPECT_TRUE(near(frameOf(m, 0.5).centre, blend(kBlue, kOlive, 0)));
}

// Skipping the whole sequence jumps to the last splash while the current one still fades
// out: the fade runs on the fading splash's own time, whatever the last one's is (a fade-out
// time of 0 there divided by zero).
struct SkipAllFade {
  const char* name;
  float lastFadeOut;
};
class SplashSkipAllFade : public SplashTest, public ::testing::WithParamInterface<SkipAllFade> {};

TEST_P(SplashSkipAllFade, FadesWithTheFadingSplashsTimes) {
  SplashManager m(settings({{kGreen, 0, 10, 1, 2}, {kRed, 0, 1, 0, 0}, {kBlue, 0, 1, GetParam().lastFadeOut, 0}}));
  m.Play(true);
  frameOf(m, 0.1);
  click();
  EXPECT_TRUE(near(frameOf(m, 0.1).centre, kGreen));
  const float alphas[] = {0.75f, 0.5f, 0.25f};
  for (float a : alphas) {
    Shot s = frameOf(m, 0.25);
    ASSERT_TRUE(s.playing);
    EXPECT_TRUE(near(s.centre, blend(kGreen, kOlive, a))) << std::hex << s.centre << " at alpha " << a;
  }
  EXPECT_FALSE(frameOf(m, 0.5).playing);
}

INSTANTIATE_TEST_SUITE_P(LastSplash, SplashSkipAllFade,
                         ::testing::Values(SkipAllFade{"NoFadeOut", 0}, SkipAllFade{"LongerFadeOut", 4}),
                         [](const ::testing::TestParamInfo<SkipAllFade>& info) { return std::string(info.param.name); });

// The demo's splash settings play through, and a click on the studio's card skips them all.
TEST_F(SplashTest, DemoSplashesPlayAndSkip) {
  SplashManager skipped("home:splashscreens/settings.ini");
  ASSERT_GE(skipped.GetSplashes().size(), 2u);
  skipped.Play(true);
  for (int f = 0; f < 15; ++f) frameOf(skipped, 0.1);
  saveShot("splash_studio");
  EXPECT_EQ(log().find("Cannot"), std::string::npos) << log();
  // The studio's card is centred on black, its name lit below the flame.
  EXPECT_TRUE(near(pixel(5, 5), 0xFF000000u, 0));
  uint32_t brightest = 0;
  for (int y = 460; y < 500; ++y)
    for (int x = 300; x < 724; ++x) brightest = std::max(brightest, pixel(x, y) >> 16 & 0xFFu);
  EXPECT_GT(brightest, 0x80u);
  click();
  int frames = 0;
  while (skipped.IsPlaying() && frames < 100) {
    frameOf(skipped, 0.1);
    ++frames;
  }
  EXPECT_LE(frames, 10) << "the studio's fade-out, then the end";

  SplashManager all("home:splashscreens/settings.ini");
  all.Play(true);
  frames = 0;
  while (all.IsPlaying() && frames < 200) {
    frameOf(all, 0.1);
    if (++frames == 50) saveShot("splash_engine");
  }
  EXPECT_LT(frames, 200);
}

}  // namespace
