// The radio: the roles the layer names give, the parts dropped for missing layers, the
// lock tolerance, the cover's fade and the subtitles' timing against the voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/bonus/AssembleRadio.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "orvex/gui/a_guistatictext.h"

namespace {

using puzzletest::solidPng;

// Runs the radio round on generated pictures, a small layout and a short subtitle file, and checks
// its layers and parts from inside. Probe opens the members the tests look at. The fixture writes
// the resources and loads the game, radio() then makes a round, and carry() and fit() play it with
// clicks through probe(), which needs that round to exist. A test that wants another layout writes
// it before calling radio(). After that, frames with chosen steps drive the fade and the
// subtitles.
class Probe : public AssembleRadio {
 public:
  using AssembleRadio::AssembleRadio;
  using AssembleRadio::m_coverLayer;
  using AssembleRadio::m_dragPart;
  using AssembleRadio::m_layers;
  using AssembleRadio::m_parts;
  using AssembleRadio::m_radioAssembled;
  using AssembleRadio::m_subsText;
};

// A required dial, a decoy knob and a required valve; the parts lie at y 300, the dial's
// place is (200, 100) and the valve's (300, 100), in scene coordinates.
const char* kLayout =
    "cover\n0\n0\nhint\n0\n0\n"
    "#dialo\n10\n300\n#diali\n200\n100\n#dialh\n200\n100\n#dialm\n10\n300\n#dialg\n10\n300\n"
    "#knob_o\n100\n300\n#knob_i\n0\n0\n#knob_h\n0\n0\n#knob_m\n100\n300\n#knob_g\n100\n300\n"
    "#vlvo\n400\n300\n#vlvi\n300\n100\n#vlvh\n300\n100\n#vlvm\n400\n300\n#vlvg\n400\n300\n"
    "stray\n5\n";

// The gaps are what the last test relies on: text from 1.0 to 2.5 s, nothing until 3.0 s, then
// text again until 4.0 s.
const char* kSrt =
    "1\n00:00:01,000 --> 00:00:02,500\nFirst line\nSecond line\n\n"
    "2\n00:00:03,000 --> 00:00:04,000\nThird\n";

// In the order of the triples in kLayout, one picture for each, so its size is also the expected
// number of layers.
const std::vector<std::string> kPictures = {"cover",   "hint",    "#dialo",  "#diali", "#dialh", "#dialm",
                                            "#dialg",  "#knob_o", "#knob_i", "#knob_h", "#knob_m", "#knob_g",
                                            "#vlvo",   "#vlvi",   "#vlvh",   "#vlvm",  "#vlvg"};

class AssembleRadioTest : public puzzletest::PuzzleTest {
 protected:
  AssembleRadioTest() {
    putSounds({"radio_voice", "radio_select", "radio_lock", "radio_placeback", "radio_completed", "btn_finish_level"});
    const std::string dir = "gameres/images/bonus/radio/";
    std::string list = "background.png 8888 8888\n";
    for (const std::string& name : kPictures) {
      list += name + ".png 8888 8888\n";
      // Parts are 40 px square, which is why the clicks below add 20 to a corner to reach the
      // middle.
      put(dir + name + ".png", solidPng(name == "cover" ? 300 : 40, name == "cover" ? 300 : 40, 0xFF806040u));
    }
    put(dir + "ImageList.txt", list);
    put(dir + "background.png", solidPng(16, 16, 0xFF202020u));
    put(dir + "layout.txt", kLayout);
    put("gameres/loc/radio.srt", kSrt);
  }
  void SetUp() override { startAndLoad(); }

  Probe* radio() { return makeRound<Probe>("Class=AssembleRadio\n"); }
  // The cast holds only for a round made by radio().
  Probe* probe() { return static_cast<Probe*>(round.get()); }
  // The part's in-hand picture put down with its top-left at the screen point.
  void carry(size_t part, int x, int y) {
    const auto& outside = probe()->m_layers[size_t(probe()->m_parts[part].layOutside)];
    clickAt(outside.x + 20, outside.y + 20);
    // A failed ASSERT returns from this helper alone; the calling test carries on.
    ASSERT_EQ(probe()->m_dragPart, int(part));
    clickAt(x + 20, y + 20);
  }
  void fit(size_t part) {
    // The in-hand layer starts out at the part's place, so its position is the target. The
    // coordinates are passed by value, before picking the part up can move that layer.
    const auto& target = probe()->m_layers[size_t(probe()->m_parts[part].layInhand)];
    carry(part, target.x, target.y);
  }
  std::wstring subs() { return probe()->m_subsText->GetText(); }
};

TEST_F(AssembleRadioTest, LayerNamesGiveRolesStartStatesAndParts) {
  Probe* p = radio();
  struct Case {
    const char* name;
    int x;
    bool visible;
    float alpha;
  };
  // The expected x is the layout's x plus 179: the dial's 10 becomes 189 and its place 200 becomes
  // 379. The glow starts visible but with alpha 0, unlike the inside, in-hand and mask layers,
  // which start hidden with alpha 1.
  const Case cases[] = {
      {"cover", 179, false, 0},  {"hint", 179, false, 0},     {"#dialo", 189, true, 1},
      {"#diali", 379, false, 1}, {"#dialh", 379, false, 1},   {"#dialm", 189, false, 1},
      {"#dialg", 189, true, 0},  {"#knob_o", 279, true, 1},   {"#knob_g", 279, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto it = std::find_if(p->m_layers.begin(), p->m_layers.end(), [&](const auto& l) { return l.name == c.name; });
    ASSERT_NE(it, p->m_layers.end());
    EXPECT_EQ(it->x, c.x);
    EXPECT_EQ(it->visible, c.visible);
    EXPECT_EQ(it->alpha, c.alpha);
    EXPECT_NE(it->image, nullptr);
  }
  // Whole triples only: the stray last line makes no layer.
  EXPECT_EQ(p->m_layers.size(), kPictures.size());
  EXPECT_EQ(p->m_coverLayer, 0);
  ASSERT_EQ(p->m_parts.size(), 3u);
  // Columns are outside, mask, glow, in-hand, inside, while the layout lists o, i, h, m, g. The
  // dial's layers are 2 to 6, so its row reads 2, 5, 6, 4, 3.
  const int expected[3][5] = {{2, 5, 6, 4, 3}, {7, 10, 11, 9, 8}, {12, 15, 16, 14, 13}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& part = p->m_parts[i];
    EXPECT_EQ((std::vector<int>{part.layOutside, part.layMask, part.layGlow, part.layInhand, part.layInside}),
              (std::vector<int>(expected[i], expected[i] + 5)))
        << "part " << i;
  }
  EXPECT_TRUE(p->m_parts[0].required);
  EXPECT_FALSE(p->m_parts[1].required);
  EXPECT_TRUE(p->m_parts[2].required);
}

TEST_F(AssembleRadioTest, PartsWithAMissingLayerAreDroppedAndTheRestStillCompletes) {
  for (const char* missing : {"#dialm", "#dialg", "#dialh", "#diali"}) {
    SCOPED_TRACE(missing);
    std::string layout = kLayout;
    // The line break makes the search match a whole name line.
    const size_t at = layout.find(std::string(missing) + "\n");
    // Renaming the layer keeps the number of triples, so the indexes of the other layers stay the
    // same.
    layout.replace(at, std::string(missing).size(), "#other");
    put("gameres/images/bonus/radio/layout.txt", layout);
    // The log grows over all four rounds; only what this round adds may count.
    const size_t logStart = log().size();
    Probe* p = radio();
    const std::string logged = log().substr(logStart);
    EXPECT_NE(logged.find("AssembleRadio::FindLayer - layer '" + std::string(missing) + "' not found"),
              std::string::npos);
    EXPECT_NE(logged.find("AssembleRadio - part '#dialo' dropped: a layer is missing"), std::string::npos);
    ASSERT_EQ(p->m_parts.size(), 2u);
    // Layer 2 is the dial's outside picture, which still has its layer but must not be shown
    // without a part.
    EXPECT_FALSE(p->m_layers[2].visible);
    // Hovering and clicking where the dropped part lies touches nothing.
    clickAt(189 + 20, 320);
    EXPECT_EQ(p->m_dragPart, -1);
    // Left: the decoy and the valve, which alone completes the radio.
    EXPECT_FALSE(p->m_parts[0].required);
    // The remaining parts move down by one, so the valve is part 1 here instead of 2.
    fit(1);
    EXPECT_TRUE(p->m_radioAssembled);
  }
}

TEST_F(AssembleRadioTest, WithoutACoverTheAssembledRadioCompletesAtOnce) {
  std::string layout = kLayout;
  // Replaces the first five characters of the layout, the name "cover", with a name of equal
  // length.
  layout.replace(0, 5, "cloak");
  put("gameres/images/bonus/radio/layout.txt", layout);
  Probe* p = radio();
  EXPECT_NE(log().find("AssembleRadio::FindLayer - layer 'cover' not found"), std::string::npos);
  EXPECT_EQ(p->m_coverLayer, -1);
  // One frame assembles the radio and the next completes it, with no half second of fading in
  // between.
  p->SetCompleted();
  frame();
  EXPECT_TRUE(p->m_radioAssembled);
  frame();
  EXPECT_TRUE(p->IsCompleted());
}

TEST_F(AssembleRadioTest, APartLocksWithinTwentyPixelsOfItsPlaceOnEachAxis) {
  struct Case {
    const char* what;
    size_t part;
    int dx, dy;
    bool locks;
  };
  // The limit is inclusive: with the dial's place at x 379, a drop at 399 locks and one at 400
  // does not. The decoy is put exactly on that place to show that position alone is not enough.
  const Case cases[] = {
      {"on its place", 0, 0, 0, true},           {"20 px off on both axes", 0, 20, 20, true},
      {"-20 px off on both axes", 0, -20, -20, true}, {"21 px right", 0, 21, 0, false},
      {"21 px up", 0, 0, -21, false},            {"a decoy on the dial's place", 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe* p = radio();
    // Silences what is still playing from the case before, so the sound checked below comes from
    // this drop.
    stopAllSounds();
    const auto& dialPlace = p->m_layers[size_t(p->m_parts[0].layInhand)];
    carry(c.part, dialPlace.x + c.dx, dialPlace.y + c.dy);
    const auto& part = p->m_parts[c.part];
    EXPECT_EQ(p->m_dragPart, -1);
    EXPECT_EQ(part.locked, c.locks);
    EXPECT_FALSE(p->m_layers[size_t(part.layInhand)].visible);
    // Exactly one of the inside and outside pictures shows after a drop, depending on whether the
    // part locked.
    EXPECT_EQ(p->m_layers[size_t(part.layInside)].visible, c.locks);
    EXPECT_EQ(p->m_layers[size_t(part.layOutside)].visible, !c.locks);
    EXPECT_TRUE(playing(c.locks ? "radio_lock" : "radio_placeback"));
    if (!c.locks) {
      // Back to its starting state, visible at alpha 0.
      EXPECT_TRUE(p->m_layers[size_t(part.layGlow)].visible);
      EXPECT_EQ(p->m_layers[size_t(part.layGlow)].alpha, 0);
    }
  }
}

TEST_F(AssembleRadioTest, TheCoverFadesInOverHalfASecondAfterTheLastRequiredPartLocks) {
  Probe* p = radio();
  fit(0);
  // The valve put down by hand, to look at the cover in the very frame it locks.
  const auto& place = p->m_layers[size_t(p->m_parts[2].layInhand)];
  // Layer 12 is the valve's outside picture.
  clickAt(p->m_layers[12].x + 20, p->m_layers[12].y + 20);
  moveTo(place.x + 20, place.y + 20);
  // Pressed without a release and followed by a single frame, so the fade is seen at its start,
  // with alpha still 0.
  input.pressButtons(1);
  frame();
  ASSERT_TRUE(p->m_radioAssembled);
  // The decoy is hidden with the other loose parts.
  EXPECT_FALSE(p->m_layers[7].visible);
  // Layers 7 and 11 are the decoy's outside picture and its glow.
  EXPECT_FALSE(p->m_layers[11].visible);
  const auto& cover = p->m_layers[size_t(p->m_coverLayer)];
  EXPECT_TRUE(cover.visible);
  EXPECT_EQ(cover.alpha, 0);
  input.releaseButtons(1);
  // A quarter of a second is half of the fade, hence alpha 0.5; the second quarter ends it and
  // completes the round.
  frame(0.25f);
  EXPECT_FLOAT_EQ(cover.alpha, 0.5f);
  EXPECT_FALSE(p->IsCompleted());
  frame(0.25f);
  EXPECT_EQ(cover.alpha, 1);
  EXPECT_TRUE(p->IsCompleted());
}

// The skip button is clicked with a part in the hand (the click does not reach the round).
TEST_F(AssembleRadioTest, SkippingWithAPartInTheHandLeavesNothingOverTheClosedRadio) {
  for (size_t held : {size_t(0), size_t(1)}) {
    SCOPED_TRACE(held == 0 ? "a required part" : "a decoy");
    Probe* p = radio();
    const auto& outside = p->m_layers[size_t(p->m_parts[held].layOutside)];
    clickAt(outside.x + 20, outside.y + 20);
    ASSERT_EQ(p->m_dragPart, int(held));
    p->SetCompleted();
    // Moving the pointer also runs the frames, so a part still in the hand would have the chance
    // to follow it. The limit of 20 turns a round that never completes into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 20 && !p->IsCompleted(); ++i) moveTo(600, 500);
    ASSERT_TRUE(p->IsCompleted());
    EXPECT_EQ(p->m_dragPart, -1);
    for (const auto& part : p->m_parts) {
      EXPECT_FALSE(p->m_layers[size_t(part.layInhand)].visible);
      EXPECT_FALSE(p->m_layers[size_t(part.layOutside)].visible);
      // Skipping puts the required parts in their places, while the decoy disappears altogether.
      EXPECT_EQ(p->m_layers[size_t(part.layInside)].visible, part.required);
    }
  }
}

TEST_F(AssembleRadioTest, SubtitlesWaitForTheVoiceAndThenFollowItsClock) {
  Probe* p = radio();
  p->SetCompleted();
  // At most 2 s in steps of 0.1 s, well over the half second the cover needs.
  for (int i = 0; i < 20 && !p->IsCompleted(); ++i) frame(0.1f);
  ASSERT_TRUE(p->IsCompleted());
  p->OnCompleteMessageAppear();
  EXPECT_TRUE(playing("radio_completed"));
  // The completion message stays open for a while: no voice, no text.
  for (int i = 0; i < 30; ++i) {
    // These 3 s reach past the first subtitle's start at 1 s, so a clock started at completion
    // would show text here.
    frame(0.1f);
    EXPECT_EQ(subs(), L"") << "at " << (i + 1) * 0.1 << " s after completion";
  }
  EXPECT_FALSE(playing("radio_voice"));
  p->OnContinueButtonAppear();
  EXPECT_TRUE(playing("radio_voice"));
  EXPECT_FALSE(playing("btn_finish_level"));
  struct Step {
    float dt;
    const wchar_t* text;
  };
  // The steps add up to 0.9, 1.1, 2.4, 2.6 and 3.5 s. The first four lie 0.1 s to either side of
  // the first subtitle's limits, far enough that rounding in the float sum does not matter.
  const Step steps[] = {{0.9f, L""}, {0.2f, L"First line\nSecond line"}, {1.3f, L"First line\nSecond line"},
                        {0.2f, L""},  {0.9f, L"Third"}};
  float t = 0;
  for (const Step& s : steps) {
    frame(s.dt);
    t += s.dt;
    EXPECT_EQ(subs(), s.text) << "at " << t << " s of the voice";
  }
  // Clicked at 3.5 s, while the third line would stay until 4 s, so the empty text comes from the
  // click and not from the subtitle running out.
  p->OnContinueButtonClicked();
  EXPECT_EQ(subs(), L"");
  EXPECT_FALSE(playing("radio_voice"));
}

}  // namespace
