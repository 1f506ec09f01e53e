// The safe: the dial's reading and grab ring, the drag that turns it, the wheels that roll
// forwards only and light up when right, the marker, the door and the case, the skip, the
// drawing of the wheel windows, and codes that could never be entered.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameHelpers.h"
#include "game/bonus/OpenSafe.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "orvex/d3d/idirect3ddevice8.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/particles/a_particlesmanager.h"

namespace {

using puzzletest::png;
using puzzletest::solidPng;

class Probe : public OpenSafe {
 public:
  using OpenSafe::GetCurrentDialDigit;
  using OpenSafe::m_caseOpened;
  using OpenSafe::m_codeDigitIndex;
  using OpenSafe::m_dialAngle;
  using OpenSafe::m_digitRotPos;
  using OpenSafe::m_enteredCode;
  using OpenSafe::m_openCode;
  using OpenSafe::m_rotating;
  using OpenSafe::m_safeOpened;
  using OpenSafe::OpenSafe;
};

constexpr float kStep = OpenSafe::DIAL_STEP;
constexpr int kCellW = 16, kCellH = 24;
constexpr uint32_t kBack = 0x303030u, kThumb = 0xFFFF00u, kCaseClosed = 0x604020u, kCaseOpen = 0x20A040u,
                   kDialMark = 0x0000FFu;

// A cell's pixel of the "digits" strip: red 200 in row 0, 40 in row 1 (a right wheel); green
// the row within the cell times 8; blue the symbol times 9.
uint32_t digitPixel(int symbol, int row, int y) {
  return uint32_t(row ? 40 : 200) << 16 | uint32_t(y * 8) << 8 | uint32_t(symbol * 9);
}

class OpenSafeTest : public puzzletest::PuzzleTest {
 protected:
  OpenSafeTest() {
    putSounds({"safe_dial_rotate_start", "safe_dial_rotate_end", "safe_dial_rotating", "safe_digit_rotating",
               "safe_digit_bad", "safe_digit_good", "safe_thumb_move", "safe_open", "safe_case_open",
               "btn_finish_level"});
    const std::string dir = "gameres/images/bonus/safe/";
    put(dir + "ImageList.txt",
        "background.png 8888 8888\ndial.png 8888 8888\ndigits.png 8888 8888\nthumb.png 8888 8888\n"
        "pistol_case_closed.png 8888 8888\npistol_case_open.png 8888 8888\n");
    put(dir + "background.png", solidPng(845, 768, 0xFF000000u | kBack));
    put(dir + "pistol_case_closed.png", solidPng(845, 768, 0xFF000000u | kCaseClosed));
    put(dir + "pistol_case_open.png", solidPng(845, 768, 0xFF000000u | kCaseOpen));
    put(dir + "thumb.png", solidPng(28, 16, 0xFF000000u | kThumb));
    // A grey disc of 100 px with the letter A's mark, blue, at the top.
    put(dir + "dial.png", png(100, 100, [](int x, int y) -> uint32_t {
          if (x >= 45 && x < 55 && y < 16) return 0xFF000000u | kDialMark;
          return std::hypot(x - 49.5, y - 49.5) < 50 ? 0xFFA0A0A0u : 0u;
        }));
    put(dir + "digits.png", png(kCellW * 26, kCellH * 2, [](int x, int y) {
          return 0xFF000000u | digitPixel(x / kCellW, y / kCellH, y % kCellH);
        }));
    put("gameres/particles/config.ini", "[safe_digit_lock]\nSystem = lock.txt\nImage = spark\n");
    put("gameres/particles/lock.txt", "max_particles 10\nemitter_life 0\nemit_per_sec 10\nparticle_life 1 1\n");
    put("gameres/particles/ImageList.txt", "spark.png 8888 8888\n");
    put("gameres/particles/spark.png", solidPng(4, 4, 0xFFFFFFFFu));
  }
  void SetUp() override { startAndLoad(); }

  Probe* safe(const std::string& code = "18,19,14,17,12") {
    return makeRound<Probe>("Class=OpenSafe\nCode=" + code + "\n");
  }
  Probe* probe() { return static_cast<Probe*>(round.get()); }

  // The screen point at `radius` from the dial's centre, at the counter-clockwise angle.
  static std::pair<int, int> dialPoint(float angle, int radius = 90) {
    return {OpenSafe::DIAL_X + int(std::lround(radius * std::cos(angle))),
            OpenSafe::DIAL_Y - int(std::lround(radius * std::sin(angle)))};
  }
  void press() {
    input.pressButtons(1);
    frame();
  }
  void release() {
    input.releaseButtons(1);
    frame();
  }
  // The dial turned from the index's letter to `symbol` (by the shorter way) with the button
  // held, in steps of at most a quarter turn, and let go.
  void dialTo(int symbol) {
    const float from = probe()->m_dialAngle;
    const float to = NormalizeAngle(kStep * float(26 - symbol));
    const float turn = NormalizeAngleDelta(to - from);
    const float grab = 0.3f;
    auto [x, y] = dialPoint(grab);
    moveTo(x, y);
    press();
    for (int k = 1; k <= 4; ++k) {
      auto [px, py] = dialPoint(grab + turn * float(k) / 4);
      moveTo(px, py);
    }
    release();
  }
  // Frames until the wheel stands on its entered symbol; the positions seen on the way.
  std::vector<float> rollUntilLanded(size_t wheel) {
    std::vector<float> seen;
    for (int i = 0; i < 300; ++i) {
      const float p = probe()->m_digitRotPos[wheel];
      seen.push_back(p);
      if (p == float(probe()->m_enteredCode[wheel] + 1)) break;
      frame();
    }
    return seen;
  }
  void clickWheel(int i) { clickAt(OpenSafe::WHEEL_X + OpenSafe::WHEEL_STEP * i, OpenSafe::WHEEL_Y); }

  // The round drawn on black and read back.
  void draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    round->Render();
    int width = 0;
    int height = 0;
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(pixels, width, height));
    pixelsWidth = width;
    gs->endScene();
  }
  uint32_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(pixelsWidth) + size_t(x)] & 0xFFFFFFu; }

  std::vector<uint32_t> pixels;
  int pixelsWidth = 0;
};

TEST_F(OpenSafeTest, TheDialReadsTheNearestStepUnderTheIndex) {
  Probe* p = safe();
  struct Case {
    float angle;
    int digit;
  };
  const Case cases[] = {
      {0, 0},         {kStep * 25, 1}, {kStep * 3, 23}, {kStep * 3 - 0.4f * kStep, 23}, {kStep * 3 - 0.6f * kStep, 24},
      {kStep * 26, 0}, {kStep * 0.4f, 0}, {kStep * 0.6f, 25},
  };
  for (const Case& c : cases) {
    p->m_dialAngle = c.angle;
    EXPECT_EQ(p->GetCurrentDialDigit(), c.digit) << "angle " << c.angle;
  }
}

TEST_F(OpenSafeTest, TheDialIsGrabbedOnlyOnItsRingOfRadius57To120) {
  struct Case {
    int dx, dy;
    bool grabbed;
  };
  const Case cases[] = {{56, 0, false},  {57, 0, true},  {0, -120, true}, {-121, 0, false},
                        {40, 40, false}, {41, 41, true}, {84, 84, true},  {85, 85, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.dx << ", " << c.dy);
    Probe* p = safe();
    stopAllSounds();
    moveTo(OpenSafe::DIAL_X + c.dx, OpenSafe::DIAL_Y + c.dy);
    press();
    EXPECT_EQ(p->m_rotating, c.grabbed);
    EXPECT_EQ(playing("safe_dial_rotate_start"), c.grabbed);
    release();
    EXPECT_FALSE(p->m_rotating);
    EXPECT_EQ(p->m_enteredCode[0], c.grabbed ? 0 : -1);
  }
}

TEST_F(OpenSafeTest, LettingGoWithoutTurningSetsTheMarkedWheelAndSnapsTheDial) {
  Probe* p = safe();
  p->m_dialAngle = kStep * 3 + 0.3f * kStep;
  auto [x, y] = dialPoint(2.0f);
  moveTo(x, y);
  press();
  stopAllSounds();
  release();
  EXPECT_EQ(p->m_enteredCode, (std::vector<int>{23, -1, -1, -1, -1}));
  EXPECT_FLOAT_EQ(p->m_dialAngle, kStep * 3);
  EXPECT_TRUE(playing("safe_dial_rotate_end"));
}

TEST_F(OpenSafeTest, TheDialFollowsTheMouseRoundItsCentreAndWrapsBelowZero) {
  Probe* p = safe();
  auto [x0, y0] = dialPoint(kStep * 2, 100);
  moveTo(x0, y0);
  press();
  // Counter-clockwise by three steps, nearer the centre: the distance does not matter.
  auto [x1, y1] = dialPoint(kStep * 5, 70);
  moveTo(x1, y1);
  EXPECT_NEAR(p->m_dialAngle, kStep * 3, 0.02f);
  EXPECT_TRUE(playing("safe_dial_rotating"));
  // Held still: the ratchet stops.
  frame();
  EXPECT_FALSE(playing("safe_dial_rotating"));
  // Clockwise past the start: below 0 the angle wraps to just under a full turn.
  auto [x2, y2] = dialPoint(kStep * 1, 100);
  moveTo(x2, y2);
  EXPECT_NEAR(p->m_dialAngle, kStep * 25, 0.02f);
  release();
  EXPECT_EQ(p->m_enteredCode[0], 1);
  EXPECT_FALSE(playing("safe_dial_rotating"));
}

TEST_F(OpenSafeTest, WheelsRollForwardsOnlyLightWhenRightAndSparkle) {
  Probe* p = safe("1,5");
  const size_t systems = app->mParticlesMan->GetSystemsCount();
  dialTo(3);
  ASSERT_EQ(p->m_enteredCode[0], 3);
  frame();
  EXPECT_TRUE(playing("safe_digit_rotating"));
  std::vector<float> seen = rollUntilLanded(0);
  ASSERT_EQ(seen.back(), 4.0f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
  // Symbol 3 is wrong: a dull knock, the marker stays, no sparkle.
  EXPECT_TRUE(playing("safe_digit_bad"));
  EXPECT_FALSE(playing("safe_digit_rotating"));
  EXPECT_EQ(p->m_codeDigitIndex, 0);
  EXPECT_EQ(app->mParticlesMan->GetSystemsCount(), systems);

  stopAllSounds();
  dialTo(1);
  ASSERT_EQ(p->m_enteredCode[0], 1);
  seen = rollUntilLanded(0);
  ASSERT_EQ(seen.back(), 2.0f);
  // Forwards from 4 through 25 and 0 (positions up to 27) to 1, never back.
  for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]) << "frame " << i;
  EXPECT_GT(seen[seen.size() - 2], 26.0f);
  EXPECT_TRUE(playing("safe_digit_good"));
  EXPECT_EQ(app->mParticlesMan->GetSystemsCount(), systems + 1);
  EXPECT_EQ(log().find("safe_digit_lock"), std::string::npos) << "the sparkle's template is known";
  EXPECT_EQ(p->m_codeDigitIndex, 1);
  EXPECT_FALSE(p->m_safeOpened);
}

TEST_F(OpenSafeTest, ClickingAWheelMarksItUnlessItIsRightOrMarked) {
  Probe* p = safe("0,1,2");
  dialTo(0);
  rollUntilLanded(0);
  ASSERT_EQ(p->m_codeDigitIndex, 1);
  struct Case {
    const char* what;
    int x;
    int marked;
    bool sound;
  };
  const Case cases[] = {
      {"the right wheel", OpenSafe::WHEEL_X, 1, false},
      {"wheel 2", OpenSafe::WHEEL_X + 2 * OpenSafe::WHEEL_STEP, 2, true},
      {"wheel 2 again", OpenSafe::WHEEL_X + 2 * OpenSafe::WHEEL_STEP, 2, false},
      {"the gap between wheels 0 and 1", OpenSafe::WHEEL_X + 8, 2, false},
      {"wheel 1's right edge", OpenSafe::WHEEL_X + OpenSafe::WHEEL_STEP + 7, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stopAllSounds();
    clickAt(c.x, OpenSafe::WHEEL_Y);
    EXPECT_EQ(p->m_codeDigitIndex, c.marked);
    EXPECT_EQ(playing("safe_thumb_move"), c.sound);
  }
}

TEST_F(OpenSafeTest, TheMarkerPassesOverRightWheelsRoundTheEndAndTheDoorOpensWhenTheyStop) {
  Probe* p = safe("0,1,2");
  clickWheel(2);
  dialTo(2);
  rollUntilLanded(2);
  EXPECT_EQ(p->m_codeDigitIndex, 0) << "wrapped round to the first wrong wheel";
  dialTo(0);
  rollUntilLanded(0);
  EXPECT_EQ(p->m_codeDigitIndex, 1) << "wheel 2 is right: passed over";
  dialTo(1);
  // The code is entered, but the wheel still rolls: the door stays shut until it stops.
  EXPECT_EQ(p->m_enteredCode, p->m_openCode);
  EXPECT_FALSE(p->m_safeOpened);
  stopAllSounds();
  rollUntilLanded(1);
  EXPECT_TRUE(p->m_safeOpened);
  EXPECT_TRUE(playing("safe_open"));
  EXPECT_EQ(p->m_codeDigitIndex, 1) << "all right: the marker went once round";
  EXPECT_FALSE(p->IsCompleted());

  // Only a click on the case opens it and ends the round.
  clickAt(OpenSafe::CASE_X - 1, OpenSafe::CASE_Y + 50);
  clickAt(OpenSafe::CASE_X + 100, OpenSafe::CASE_Y + OpenSafe::CASE_H);
  EXPECT_FALSE(p->IsCompleted());
  clickAt(OpenSafe::CASE_X + OpenSafe::CASE_W - 1, OpenSafe::CASE_Y + OpenSafe::CASE_H - 1);
  EXPECT_TRUE(p->m_caseOpened);
  EXPECT_TRUE(p->IsCompleted());
  stopAllSounds();
  p->OnCompleteMessageAppear();
  EXPECT_TRUE(playing("safe_case_open"));
}

TEST_F(OpenSafeTest, TheWheelWindowsScrollTheStripAndARightWheelLights) {
  Probe* p = safe("3,7,9");
  // Wheel 0 halfway from symbol 3 to 4, wheel 1 blank, wheel 2 landed right; marker on 1.
  p->m_enteredCode = {4, -1, 9};
  p->m_digitRotPos = {4.5f, 0, 10};
  p->m_codeDigitIndex = 1;
  draw();
  const int left = OpenSafe::WHEEL_X - kCellW / 2, top = OpenSafe::WHEEL_Y - kCellH / 2;
  struct Case {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  const Case cases[] = {
      {"wheel 0's top: symbol 3 from its middle", left + 8, top, digitPixel(3, 0, 12)},
      {"wheel 0 above the seam", left + 8, top + 11, digitPixel(3, 0, 23)},
      {"wheel 0 below the seam: symbol 4's top", left + 8, top + 12, digitPixel(4, 0, 0)},
      {"wheel 0's foot", left + 8, top + 23, digitPixel(4, 0, 11)},
      {"the blank wheel 1", left + 18 + 8, top + 5, kBack},
      {"wheel 2 lit", left + 36 + 8, top + 5, digitPixel(9, 1, 5)},
      {"the thumb over wheel 1", OpenSafe::THUMB_X + 18 + 14, OpenSafe::THUMB_Y + 8, kThumb},
      {"no thumb over wheel 0", OpenSafe::THUMB_X + 4, OpenSafe::THUMB_Y + 8, kBack},
      {"the dial's mark at the top", OpenSafe::DIAL_X, OpenSafe::DIAL_Y - 45, kDialMark},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(gltest::near(pixel(c.x, c.y), c.colour, 3)) << c.what << ": " << std::hex << pixel(c.x, c.y);
  // Turned a quarter counter-clockwise, as the mouse turns it: the mark is at the left.
  p->m_dialAngle = 1.5707964f;
  draw();
  EXPECT_TRUE(gltest::near(pixel(OpenSafe::DIAL_X - 45, OpenSafe::DIAL_Y), kDialMark, 3));
  EXPECT_FALSE(gltest::near(pixel(OpenSafe::DIAL_X, OpenSafe::DIAL_Y - 45), kDialMark, 3));
}

TEST_F(OpenSafeTest, SkippingShowsTheOpenCaseAtOnce) {
  Probe* p = safe();
  p->SetCompleted();
  EXPECT_TRUE(p->IsCompleted());
  EXPECT_TRUE(p->m_safeOpened && p->m_caseOpened);
  draw();
  EXPECT_EQ(pixel(500, 300), kCaseOpen);
  // A completed round takes no more input.
  clickAt(OpenSafe::DIAL_X + 90, OpenSafe::DIAL_Y);
  EXPECT_FALSE(p->m_rotating);
}

// A code with a symbol off the dial could never be entered: it is refused, and like an empty
// code it leaves the safe open at the first frame, the case to click (or the round to skip).
TEST_F(OpenSafeTest, AnEmptyOrImpossibleCodeOpensTheSafeAtTheFirstFrame) {
  struct Case {
    const char* code;
    const char* logged;
  };
  const Case cases[] = {
      {"", nullptr},
      {"3, 26, 4", "OpenSafe - Code symbol 26 is not on the dial (0 to 25): the code is refused"},
      {"-1 5", "OpenSafe - Code symbol -1 is not on the dial (0 to 25): the code is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const size_t logStart = log().size();
    Probe* p = safe(c.code);
    EXPECT_TRUE(p->m_openCode.empty());
    const std::string logged = log().substr(logStart);
    if (c.logged)
      EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    else
      EXPECT_EQ(logged.find("OpenSafe"), std::string::npos) << logged;
    // A press on the dial's ring in the first frame changes nothing.
    moveTo(OpenSafe::DIAL_X + 90, OpenSafe::DIAL_Y);
    EXPECT_TRUE(p->m_safeOpened);
    press();
    release();
    draw();
    EXPECT_EQ(pixel(500, 300), kCaseClosed);
    EXPECT_FALSE(p->IsCompleted());
    p->SetCompleted();
    EXPECT_TRUE(p->IsCompleted());
  }
}

}  // namespace
