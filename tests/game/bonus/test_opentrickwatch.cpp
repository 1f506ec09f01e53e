// The trick watch: the hands' readings, the chips' show and its pause, the minute hand taken
// and turned by the mouse (the hour hand at a twelfth), a time set and counted only after a
// change, the whole series opening the watch, and what is drawn where.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/GameHelpers.h"
#include "game/bonus/OpenTrickWatch.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "orvex/gfx/a_graphserver.h"

namespace {

using puzzletest::png;
using puzzletest::solidPng;

constexpr float kPi = 3.14159265358979f;
constexpr float kDt = 1.0f / 32;  // exact in binary: the show's times add up without rounding

class Probe : public OpenTrickWatch {
 public:
  using OpenTrickWatch::m_activeHand;
  using OpenTrickWatch::m_chip;
  using OpenTrickWatch::m_clockHand;
  using OpenTrickWatch::m_curSeqEntry;
  using OpenTrickWatch::m_hourChanged;
  using OpenTrickWatch::m_lastDH;
  using OpenTrickWatch::m_lastDM;
  using OpenTrickWatch::m_pauseElapsed;
  using OpenTrickWatch::m_watchOpened;
  using OpenTrickWatch::OpenTrickWatch;
};

constexpr uint32_t kBack = 0xFF203040u, kOpen = 0xFF604020u, kClock = 0xFF808080u, kWinder = 0xFF0000FFu,
                   kMinute = 0xFFFFFFFFu, kHighlight = 0xFFFFFF00u, kHour = 0xFF00FF00u;

class OpenTrickWatchTest : public puzzletest::PuzzleTest {
 protected:
  OpenTrickWatchTest() {
    putSounds({"trick_watch_open", "trick_watch_match", "btn_finish_level"});
    const std::string dir = "gameres/images/bonus/trick_watch/";
    std::string list;
    for (const char* n :
         {"background", "background_open", "clock", "winder", "glass", "clock_hand_1", "clock_hand_2", "chip"})
      list += std::string(n) + ".png 8888 8888\n";
    put(dir + "ImageList.txt", list);
    put(dir + "background.png", solidPng(16, 16, kBack));
    put(dir + "background_open.png", solidPng(16, 16, kOpen));
    put(dir + "clock.png", solidPng(200, 200, kClock));
    put(dir + "winder.png", solidPng(20, 20, kWinder));
    put(dir + "glass.png", solidPng(10, 10, 0x00000000u));
    // The hands point right (3 o'clock) unturned: the hand on top, its highlight below. The
    // minute hand is a 14 px bar in its frame, so its wider highlight shows round it.
    put(dir + "clock_hand_1.png", png(120, 68, [](int, int y) {
          return y >= 34 ? kHighlight : y >= 10 && y < 24 ? kMinute : 0x00000000u;
        }));
    put(dir + "clock_hand_2.png", png(80, 64, [](int, int y) { return y < 32 ? kHour : kHighlight; }));
    // Upright: long along the radius once turned to its hour mark.
    put(dir + "chip.png", solidPng(20, 30, 0xFFFFFFFFu));
  }
  void SetUp() override {
    startAndLoad();
    watch = makeRound<Probe>("Class=OpenTrickWatch\n");
  }

  float minuteAngle() { return watch->m_clockHand[0].m_angle; }
  float hourAngle() { return watch->m_clockHand[1].m_angle; }
  std::pair<int, int> reading() {
    return {OpenTrickWatch::Reading(hourAngle()) + 1, OpenTrickWatch::Reading(minuteAngle()) + 1};
  }
  // The screen point at that angle and distance from the watch centre.
  static std::pair<int, int> at(float angle, float radius = 150) {
    return {int(std::lround(601 + radius * std::cos(angle))), int(std::lround(428 - radius * std::sin(angle)))};
  }
  void moveAt(float angle) {
    auto [x, y] = at(angle);
    moveTo(x, y);
  }
  // The minute hand taken where it points, turned by `degrees` (clockwise when negative) in
  // steps of at most 30 degrees, and let go.
  void turn(float degrees) {
    const float from = minuteAngle();
    moveAt(from);
    input.pressButtons(1);
    frame(kDt);
    const int steps = int(std::ceil(std::fabs(degrees) / 30));
    for (int k = 1; k <= steps; ++k) moveAt(from + degrees * kPi / 180 * float(k) / float(steps));
    input.releaseButtons(1);
    frame(kDt);
  }
  void frame(float dt = kDt) { PuzzleTest::frame(dt); }
  void moveTo(int x, int y) {
    input.cursor = {x, y};
    frame();
  }

  // The round drawn on black and read back.
  void draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    watch->Render();
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(pixels, frameWidth, frameHeight));
    gs->endScene();
  }
  uint32_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(frameWidth) + size_t(x)] | 0xFF000000u; }

  Probe* watch = nullptr;
  std::vector<uint32_t> pixels;
  int frameWidth = 0, frameHeight = 0;
};

TEST_F(OpenTrickWatchTest, AnglesAndReadingsFollowTheDial) {
  struct Point {
    int x, y;
    float angle;
  };
  for (const Point& p : std::vector<Point>{
           {701, 428, 0}, {601, 328, kPi / 2}, {501, 428, kPi}, {601, 528, 3 * kPi / 2}, {701, 429, 2 * kPi - 0.01f}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_NEAR(OpenTrickWatch::GetAngle(p.x, p.y), p.angle, 1e-4);
  }
  // Hour mark h at pi/3 - (h - 1) pi/6; a reading takes the nearest, up to 15 degrees off.
  for (int h = 1; h <= 12; ++h) {
    const float mark = NormalizeAngle(kPi / 3 - float(h - 1) * kPi / 6);
    for (float off : {0.0f, 14.0f, -14.0f}) {
      SCOPED_TRACE(std::to_string(h) + " o'clock " + std::to_string(off));
      EXPECT_EQ(OpenTrickWatch::Reading(NormalizeAngle(mark + off * kPi / 180)), h - 1);
    }
  }
  EXPECT_EQ(OpenTrickWatch::Reading(NormalizeAngle(kPi / 2 - 16 * kPi / 180)), 0) << "past the half: 1 o'clock";
  // At the start the watch reads 2:00, which the first frame takes as a change.
  EXPECT_EQ(reading(), std::make_pair(2, 12));
  frame();
  EXPECT_EQ(watch->m_lastDH, 1);
  EXPECT_EQ(watch->m_lastDM, 11);
  EXPECT_TRUE(watch->m_hourChanged);
}

TEST_F(OpenTrickWatchTest, TheChipsFlashTheSeriesOneAfterAnotherThenPauseAndRepeat) {
  // The chips' centres lie 265 px out at their hour marks.
  struct Place {
    int chip;
    float cx, cy;
  };
  for (const Place& p : {Place{2, 866, 428}, Place{11, 601, 163}, Place{5, 601, 693}, Place{8, 336, 428}}) {
    SCOPED_TRACE(p.chip);
    EXPECT_NEAR(watch->m_chip[p.chip].m_x + 10, p.cx, 0.01);
    EXPECT_NEAR(watch->m_chip[p.chip].m_y + 15, p.cy, 0.01);
  }
  struct Start {
    int frame, chip;
    unsigned long color;
  };
  std::vector<Start> starts;
  for (int f = 1; f <= 360; ++f) {
    frame();
    for (int c = 0; c < 12; ++c)
      if (watch->m_chip[c].m_flashElapsed == 0) starts.push_back({f, c, watch->m_chip[c].m_flashColor});
  }
  // 3, 1, 7, 10 and 5 o'clock 1.25 s (40 frames) apart; 1.25 s after the last, 3 s of pause
  // (it ends once past them); then again from the start.
  const std::vector<Start> expected = {{1, 2, 0xFFFF0000u},   {41, 0, 0xFFFF0000u},  {81, 6, 0xFF00FF00u},
                                       {121, 9, 0xFFFF00FFu}, {161, 4, 0xFF00FFFFu}, {298, 2, 0xFFFF0000u},
                                       {338, 0, 0xFFFF0000u}};
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(starts[i].frame, expected[i].frame);
    EXPECT_EQ(starts[i].chip, expected[i].chip);
    EXPECT_EQ(starts[i].color, expected[i].color);
  }
}

TEST_F(OpenTrickWatchTest, AFullTurnOfTheMinuteHandMovesTheHourHandOneMark) {
  struct Case {
    const char* what;
    float degrees;
    std::pair<int, int> reads;
  };
  for (const Case& c : {Case{"clockwise", -360, {3, 12}}, Case{"anticlockwise", 360, {1, 12}},
                        Case{"a quarter clockwise", -90, {2, 3}}}) {
    SCOPED_TRACE(c.what);
    watch = makeRound<Probe>("Class=OpenTrickWatch\n");
    frame();
    const float hourBefore = hourAngle();
    turn(c.degrees);
    EXPECT_EQ(watch->m_activeHand, -1);
    EXPECT_EQ(reading(), c.reads);
    EXPECT_NEAR(NormalizeAngleDelta(hourAngle() - hourBefore), c.degrees / 12 * kPi / 180, 0.01);
  }
}

TEST_F(OpenTrickWatchTest, TheMinuteHandIsTakenWithinFiveDegreesOnEitherSideOfThreeOClock) {
  OpenTrickWatch::ClockHand hand;
  for (float angle : {0.0f, 2 * kPi - 0.02f}) {
    hand.m_angle = angle;
    for (auto [degrees, over] : {std::pair{4.0f, true}, std::pair{-4.0f, true}, std::pair{6.5f, false},
                                 std::pair{-6.5f, false}, std::pair{180.0f, false}}) {
      SCOPED_TRACE(std::to_string(angle) + " " + std::to_string(degrees));
      for (float radius : {100.0f, 300.0f}) {
        auto [x, y] = at(angle + degrees * kPi / 180, radius);
        EXPECT_EQ(hand.IsMouseOver(x, y), over);
      }
    }
  }
  // Turned to 3 o'clock, taken just below it and carried just above: a step of a few
  // degrees across the wrap, not a turn back.
  turn(-90);
  ASSERT_NEAR(minuteAngle(), 0, 0.01);
  const float hourBefore = hourAngle();
  moveAt(2 * kPi - 3 * kPi / 180);
  EXPECT_TRUE(watch->m_clockHand[0].m_selected);
  EXPECT_FALSE(watch->m_clockHand[1].m_selected);
  input.pressButtons(1);
  frame();
  EXPECT_EQ(watch->m_activeHand, 0);
  moveAt(10 * kPi / 180);
  input.releaseButtons(1);
  frame();
  EXPECT_NEAR(minuteAngle(), 10 * kPi / 180, 0.01);
  EXPECT_NEAR(NormalizeAngleDelta(hourAngle() - hourBefore), 10.0f / 12 * kPi / 180, 0.002);
  // Away from the hand nothing is selected or taken.
  moveAt(kPi);
  EXPECT_FALSE(watch->m_clockHand[0].m_selected);
  input.pressButtons(1);
  frame();
  EXPECT_EQ(watch->m_activeHand, -1);
}

TEST_F(OpenTrickWatchTest, SettingThreeOClockCountsTheTimeAndTheShowGoesOnFromOne) {
  frame();
  stopAllSounds();
  turn(-360);
  ASSERT_EQ(reading(), std::make_pair(3, 12));
  EXPECT_TRUE(playing("trick_watch_match"));
  EXPECT_EQ(watch->m_curSeqEntry, 1);
  EXPECT_EQ(watch->m_chip[2].m_fadeElapsed, 0);
  EXPECT_EQ(watch->m_chip[2].m_fadeColor, 0xFFFF0000u);
  EXPECT_FALSE(watch->m_hourChanged);
  // The next pause ends and the show starts again with 1 o'clock; 3 o'clock flashes no more.
  std::vector<int> order;
  bool paused = false;
  for (int f = 0; f < 600 && order.size() < 4; ++f) {
    frame();
    paused = paused || watch->m_pauseElapsed >= 0;
    if (paused && watch->m_pauseElapsed < 0)
      for (int c = 0; c < 12; ++c)
        if (watch->m_chip[c].m_flashElapsed == 0) order.push_back(c + 1);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 7, 10, 5}));
}

TEST_F(OpenTrickWatchTest, LettingGoAtTheRightTimeCountsOnlyAfterTheReadingChanged) {
  // The hands put on 3:00; the frame reads it; then as after a release at that reading.
  watch->m_clockHand[1].m_angle = 0;
  frame();
  watch->m_hourChanged = false;
  turn(0);
  EXPECT_EQ(watch->m_curSeqEntry, 0) << "no change since the last release";
  // Ten minutes on and back (the hour hand keeps reading 3) counts.
  turn(-60);
  ASSERT_EQ(reading(), std::make_pair(3, 2));
  EXPECT_EQ(watch->m_curSeqEntry, 0) << "a wrong time";
  turn(60);
  ASSERT_EQ(reading(), std::make_pair(3, 12));
  EXPECT_EQ(watch->m_curSeqEntry, 1);
}

// The bonus room goes on updating the round after it is completed, for its closing.
TEST_F(OpenTrickWatchTest, TheWholeSeriesOpensTheWatchAndTheOpenWatchUpdatesSafely) {
  frame();
  // 2:00 -> 3:00 -> 1:00 -> 7:00 -> 10:00 -> 5:00, in whole turns of the minute hand.
  const int turns[] = {1, -2, 6, 3, -5};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(watch->IsCompleted());
    stopAllSounds();
    turn(-360.0f * float(turns[i]));
    EXPECT_EQ(watch->m_curSeqEntry, i + 1);
    EXPECT_TRUE(playing("trick_watch_match"));
  }
  EXPECT_EQ(reading(), std::make_pair(5, 12));
  EXPECT_TRUE(watch->m_watchOpened);
  EXPECT_TRUE(watch->IsCompleted());
  for (int f = 0; f < 100; ++f) {
    frame();
    for (const auto& chip : watch->m_chip) ASSERT_NE(chip.m_flashElapsed, 0) << "the show has stopped";
  }
  watch->OnCompleteMessageAppear();
  EXPECT_TRUE(playing("trick_watch_open"));
}

TEST_F(OpenTrickWatchTest, TheWatchIsDrawnInLayersTheWinderRisesAndTheSkipShowsItOpen) {
  frame();
  draw();
  EXPECT_EQ(pixel(185, 5), kBack);
  // The clock 200 x 200 round the centre, its top at 328; the winder 110 px above that.
  EXPECT_EQ(pixel(510, 400), kClock);
  EXPECT_EQ(pixel(505, 222), kWinder);
  EXPECT_EQ(pixel(505, 215), 0xFF000000u);
  // The minute hand up at 12, the hour hand at 2 o'clock, each about its pivot.
  EXPECT_EQ(pixel(601, 340), kMinute);
  auto [hx, hy] = at(kPi / 6, 50);
  EXPECT_EQ(pixel(hx, hy), kHour);
  EXPECT_EQ(pixel(601, 440), kMinute) << "the tail behind the pivot";
  EXPECT_EQ(pixel(601, 452), kClock);
  EXPECT_EQ(pixel(614, 340), kClock) << "no highlight while the mouse is away";
  // The 3 o'clock chip in its first frame: red, opaque, turned along the radius (30 x 20).
  EXPECT_EQ(pixel(866 + 13, 428), 0xFFFF0000u);
  EXPECT_EQ(pixel(866, 428 + 13), 0xFF000000u);
  // The hand under the mouse shows its highlight, drawn under it.
  moveAt(kPi / 2);
  draw();
  EXPECT_EQ(pixel(601, 340), kMinute);
  EXPECT_EQ(pixel(614, 340), kHighlight);
  watch->m_chip[2].m_flashElapsed = -1;
  turn(-360);
  ASSERT_EQ(watch->m_curSeqEntry, 1);
  for (int f = 0; f < 16; ++f) frame();
  ASSERT_EQ(watch->m_chip[2].m_fadeElapsed, 0.5f);
  watch->m_chip[2].m_flashElapsed = -1;
  draw();
  EXPECT_EQ(pixel(505, 212), kWinder) << "risen 10 px";
  EXPECT_EQ(pixel(505, 230), 0xFF000000u);
  // Half through its fade the chip is half as large again, at half alpha.
  EXPECT_TRUE(gltest::near(pixel(866 + 19, 428), 0xFF800000u, 3)) << std::hex << pixel(866 + 19, 428);
  EXPECT_EQ(pixel(866 + 25, 428), 0xFF000000u);
  watch->SetCompleted();
  EXPECT_TRUE(watch->IsCompleted());
  draw();
  EXPECT_EQ(pixel(185, 5), kOpen);
  EXPECT_EQ(pixel(510, 400), 0xFF000000u);
  // Once open, the hand is never taken.
  moveAt(minuteAngle());
  input.pressButtons(1);
  frame();
  EXPECT_EQ(watch->m_activeHand, -1);
}

}  // namespace
