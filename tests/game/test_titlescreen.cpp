// The title screen: its timeline, the signature strokes, clouds, birds and the mask wipe on
// test pictures read back from offscreen GL, and the demo title looked at a few moments in.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game/TitleScreen.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "screen_fixture.h"

namespace {

using screentest::near;

const uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

class TitleTest : public screentest::ScreenTest {
 protected:
  // Test pictures in group "title": a logo whose signature strip is white, masks that each
  // cover one eighth of the screen's width, a 64-pixel cloud tile; no sky, front or birds
  // unless a test adds them. The signature file holds `strokes` strokes, 10 pixels apart.
  void build(int strokes, bool withBackdrop = false) {
    aFileServer::instance()->setAssign("data", tmp.path() + "/data/");
    std::string list = "logo.tga 8888 8888\nclouds_layer_1.tga 8888 8888\nclouds_layer_2.tga 8888 8888\n"
                       "clouds_layer_3.tga 8888 8888\nbird_l.tga 8888 8888\nbird_r.tga 8888 8888\n";
    put("data/title/logo.tga", screentest::tga(556, 169, [](int, int y) { return y < 85 ? kWhite : 0xFF808080u; }));
    for (int i = 1; i <= 3; ++i) put("data/title/clouds_layer_" + std::to_string(i) + ".tga", screentest::solidTga(64, 8, 0x00000000u));
    put("data/title/bird_l.tga", screentest::solidTga(576, 32, kWhite));
    put("data/title/bird_r.tga", screentest::solidTga(576, 32, kWhite));
    for (int i = 0; i < 8; ++i) {
      put("data/title/mask_" + std::to_string(i + 1) + ".tga",
          screentest::tga(64, 48, [i](int x, int) { return x / 8 == i ? kWhite : 0x00000000u; }));
      list += "mask_" + std::to_string(i + 1) + ".tga 8888 8888\n";
    }
    if (withBackdrop) {
      put("data/title/sky.tga", screentest::solidTga(1024, 16, 0xFF3050A0u));
      put("data/title/front.tga", screentest::tga(1024, 768, [](int, int y) { return y >= 700 ? 0xFF102010u : 0u; }));
      list += "sky.tga 8888 8888\nfront.tga 8888 8888\n";
    }
    put("data/title/ImageList.txt", list);
    std::string sig;
    for (int i = 0; i < strokes; ++i) sig += std::to_string(i * 10) + " 10 10 20\n";
    put("data/signature.txt", "; strokes\n" + sig + "not a stroke\n");
    images.LoadImages("data:title/ImageList.txt", "title");
    title = std::make_unique<TitleScreen>(images);
  }
  void draw(bool mask) {
    gs->setBgColor(kBlack);
    ASSERT_TRUE(gs->beginScene());
    title->Render();
    if (mask) title->RenderMask();
    readFrame();
    gs->endScene();
  }
  // How many stroke cells of the signature strip are lit.
  int strokesDrawn() {
    int n = 0;
    for (int i = 0; i < 55; ++i) n += near(pixel(35 + i * 10 + 5, 25 + 20), kWhite) ? 1 : 0;
    return n;
  }

  aImageManager images;
  std::unique_ptr<TitleScreen> title;
};

TEST_F(TitleTest, LogoAppearsAtFourSecondsOfTitleTime) {
  build(0);
  title->Restart(false);
  title->Update(3.99f);
  EXPECT_FALSE(title->IsLogoAppeared());
  title->Restart(false);
  title->Update(4.0f);
  EXPECT_TRUE(title->IsLogoAppeared());
  title->Restart(true);
  title->Update(4.74f);
  EXPECT_FALSE(title->IsLogoAppeared());
  title->Restart(true);
  title->Update(4.75f);
  EXPECT_TRUE(title->IsLogoAppeared());
}

struct StrokeCase {
  const char* name;
  int strokes;
  float time;
  int drawn;  // lit cells of the 55 along the strip
};
class TitleStrokes : public TitleTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(TitleStrokes, SignatureWrittenStrokeByStroke) {
  const StrokeCase& c = GetParam();
  build(c.strokes);
  EXPECT_EQ(title->GetStrokeCount(), size_t(c.strokes));
  title->Restart(false);
  title->Update(c.time);
  draw(false);
  EXPECT_EQ(strokesDrawn(), c.drawn);
}

INSTANTIATE_TEST_SUITE_P(Signature, TitleStrokes,
                         ::testing::Values(StrokeCase{"NoneBeforeOneSecond", 30, 0.99f, 0},
                                           StrokeCase{"HalfAtTwoAndAHalf", 30, 2.5f, 15},
                                           StrokeCase{"AllButLastJustBeforeFour", 30, 3.99f, 29},
                                           StrokeCase{"WholeStripFromFour", 30, 4.0f, 55},
                                           StrokeCase{"NoStrokesWholeStripAfterOne", 0, 1.01f, 55}),
                         [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

// The lettering fades in while it grows about its box's centre, and is whole from 4 s on.
TEST_F(TitleTest, LetteringFadesAndGrows) {
  build(0);
  title->Restart(false);
  title->Update(2.0f);
  draw(false);
  // Half strength and 95 % size: the box's left edge is 13.9 pixels in.
  EXPECT_TRUE(near(pixel(35 + 20, 150), 0xFF404040u));
  EXPECT_TRUE(near(pixel(35 + 8, 150), kBlack));
  title->Update(2.0f);
  draw(false);
  EXPECT_TRUE(near(pixel(35 + 2, 150), 0xFF808080u));
}

TEST_F(TitleTest, CloudLayerWrapsByTwiceItsWidthInTheSameUpdate) {
  build(0);
  EXPECT_FLOAT_EQ(title->GetCloudsLayer(0).y, 135);
  title->Update(0.25f);
  // Layer 3 drifts 4 pixels a second: past 0 it jumps back by 2 x 64 at once.
  EXPECT_FLOAT_EQ(title->GetCloudsLayer(2).x, 1.0f - 128);
  EXPECT_FLOAT_EQ(title->GetCloudsLayer(0).x, 0.25f - 128);
  title->Update(0.25f);
  EXPECT_FLOAT_EQ(title->GetCloudsLayer(2).x, 2.0f - 128);
}

TEST_F(TitleTest, OneFlockPerExpiredTimerAndBirdsLeaveAtTheTop) {
  build(0);
  EXPECT_TRUE(title->GetBirds().empty());
  // Longer than any first wait (2 to 5 s): exactly one flock.
  title->Update(6.0f);
  const auto& birds = title->GetBirds();
  ASSERT_GE(birds.size(), 5u);
  ASSERT_LE(birds.size(), 19u);
  for (const auto& b : birds) {
    EXPECT_GE(b.scale, 0.1f);
    EXPECT_LT(b.scale, 0.5f);
    EXPECT_LT(b.velocity.y, 0.0f);
  }
  // The first bird to reach the top is removed in the frame its y reaches -(32 x scale).
  float soonest = 1e9f, scale = 0;
  for (const auto& b : birds) {
    float t = (b.pos.y + 32 * b.scale) / -b.velocity.y;
    if (t < soonest) soonest = t, scale = b.scale;
  }
  auto present = [&] {
    for (const auto& b : title->GetBirds())
      if (b.scale == scale) return true;
    return false;
  };
  title->Update(soonest - 0.002f);
  EXPECT_TRUE(present());
  title->Update(0.004f);
  EXPECT_FALSE(present());
}

// Each row: title time, then the alpha of each mask's eighth of the screen.
struct MaskRow {
  bool wipe;
  float time;
  std::vector<float> alphas;
};

TEST_F(TitleTest, MaskWipeVanishesFromTheEighthToTheFirst) {
  build(0);
  const MaskRow rows[] = {
      {true, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
      {true, 0.046875f, {1, 1, 1, 1, 1, 1, 1, 0.5f}},
      {true, 0.09375f * 5, {1, 1, 1, 0, 0, 0, 0, 0}},
      {true, 0.75f - 0.09375f / 4, {0.25f, 0, 0, 0, 0, 0, 0, 0}},
      {true, 0.75f, {0, 0, 0, 0, 0, 0, 0, 0}},
      {false, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const MaskRow& r : rows) {
    SCOPED_TRACE(testing::Message() << "at " << r.time << (r.wipe ? " with" : " without") << " the wipe");
    title->Restart(r.wipe);
    if (r.time > 0) title->Update(r.time);
    draw(true);
    for (int i = 0; i < 8; ++i)
      EXPECT_TRUE(near(pixel(i * 128 + 64, 600), screentest::blend(kWhite, kBlack, r.alphas[size_t(i)])))
          << "mask " << i + 1 << ": " << std::hex << pixel(i * 128 + 64, 600);
  }
}

// The sky fills the screen down to the movie's top, the movie the rest, the front on top.
TEST_F(TitleTest, SkyReachesTheTopOfTheWavesMovie) {
  put("data/video/waves.mov", testsupport::readFile(std::string(std::getenv("WYCKHOLT_HOME")) + "/gameres/video/waves.mov"));
  build(0, true);
  title->Restart(false);
  title->Update(0.1f);
  draw(false);
  EXPECT_TRUE(near(pixel(600, 300), 0xFF3050A0u));
  EXPECT_TRUE(near(pixel(600, 767 - 208 - 1), 0xFF3050A0u));
  EXPECT_FALSE(near(pixel(600, 768 - 208 + 20), 0xFF3050A0u, 20));
  EXPECT_TRUE(near(pixel(600, 720), 0xFF102010u));
}

// The demo title: every picture the title reads is in the list, the signature is written
// inside its strip, and the screen is covered, drawn and settled at a few moments.
TEST_F(TitleTest, DemoTitleAtAFewMoments) {
  aFileServer::instance()->setAssign("data", "home:gameres/");
  images.LoadImages("data:images/title/ImageList.txt", "title");
  title = std::make_unique<TitleScreen>(images);
  EXPECT_EQ(log().find("Cannot find"), std::string::npos) << log();
  EXPECT_EQ(log().find("File open error"), std::string::npos) << log();
  EXPECT_GE(title->GetStrokeCount(), 20u);

  struct Moment {
    const char* name;
    float time;  // since the start of the wipe
  };
  const Moment moments[] = {{"title_0.5s_wipe", 0.5f}, {"title_3s_logo", 3.75f}, {"title_8s_settled", 8.75f}};
  float now = 0;
  for (const Moment& m : moments) {
    while (now < m.time - 1e-4f) {
      title->Update(1.0f / 30);
      now += 1.0f / 30;
    }
    draw(true);
    saveShot(m.name);
    if (m.time < 0.75f) {
      // Mid-wipe the centre is open and the corners still inked.
      EXPECT_GT(pixel(512, 300) & 0xFFFFFFu, 0x101010u);
      EXPECT_TRUE(near(pixel(2, 2), 0xFF0B0914u, 12)) << std::hex << pixel(2, 2);
    }
  }
  // Settled: the lettering's gold stands out of the sky.
  uint32_t best = 0;
  for (int x = 60; x < 560; ++x) {
    uint32_t p = pixel(x, 150);
    if ((p >> 16 & 0xFF) > (best >> 16 & 0xFF)) best = p;
  }
  EXPECT_GT(best >> 16 & 0xFFu, 0xD0u) << std::hex << best;
  EXPECT_TRUE(title->IsLogoAppeared());
}

}  // namespace
