// The clock: its layers and cells, the start time near the local minute, the hands for a
// time and across 12 o'clock, and the layers drawn at the rectangle's origin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "anim_fixture.h"
#include "game/GameHelpers.h"
#include "image_encode.h"
#include "screen_fixture.h"

namespace {

using animtest::ClockProbe;
using objtest::ObjectsTest;

constexpr float kStep = -6.2831855f / 60;  // a second or a minute on the dial

TEST_F(ObjectsTest, TheClockCountsEachLayerLetterOnceAndSplitsTheRectangle) {
  struct Case {
    const char* layers;
    int mask, count;
    float cellWidth;
  };
  const Case cases[] = {
      {"bmh", 1 | 4 | 8, 3, 100},
      {"hmb", 1 | 4 | 8, 3, 100},
      {"bbs", 1 | 2, 2, 150},
      {"dial: b, hands: s m h", 15, 4, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    auto* clock = make<ClockProbe>("clock", std::string("Image=sheet\nRect=0 0 300 40\nX=0\nY=0\nLayers=") + c.layers + "\n");
    EXPECT_EQ(clock->Mask(), c.mask);
    EXPECT_EQ(clock->Count(), c.count);
    EXPECT_EQ(clock->GetWidth(), c.cellWidth);
    EXPECT_EQ(clock->GetHeight(), 40.0f);
  }
}

TEST_F(ObjectsTest, TheClockStartsJustPastNoonNearTheLocalMinute) {
  struct Case {
    int minute;
    float lowest, highest;
  };
  // 11..14 s, plus (minute - 3 .. minute + 3) minutes, plus 0..59 s.
  const Case cases[] = {{30, 1631, 2053}, {0, -169, 253}, {59, 3371, 3793}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minute);
    float lowest = 1e9f, highest = -1e9f;
    std::srand(7);
    for (int draw = 0; draw < 100000; ++draw) {
      const float t = SpyObjClock::StartTime(c.minute);
      lowest = std::fmin(lowest, t);
      highest = std::fmax(highest, t);
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
  }

  tm before{};
  GetLocalTime(before);
  auto* clock = make<ClockProbe>("clock", "Image=sheet\nRect=0 0 32 16\nX=0\nY=0\nLayers=bm\n");
  clock->Initialize();
  tm after{};
  GetLocalTime(after);
  const float lowest = float(11 + (before.tm_min - 3) * 60), highest = float(14 + (after.tm_min + 3) * 60 + 59);
  // Across the turn of an hour the minute starts again from 0.
  if (after.tm_min >= before.tm_min) {
    EXPECT_GE(clock->Time(), lowest);
    EXPECT_LE(clock->Time(), highest);
  }
  EXPECT_EQ(clock->Angle(0), 0.0f);
}

TEST_F(ObjectsTest, TheHandsShowTheTimeAndRunOnAcrossTwelve) {
  struct Case {
    float time;
    float seconds, minutes, hours;  // angles
  };
  const Case cases[] = {
      {0, 0, 0, 0},
      {90.7f, 30 * kStep, 1 * kStep, 90 * kStep * 60 / 43200},
      {3 * 3600 + 15 * 60 + 20, 20 * kStep, 15 * kStep, 11720 * kStep * 60 / 43200},
      // Just before 12 (a start in the first minutes of an hour): the hands show 11:59:30.
      {-30, -30 * kStep, 0, -30 * kStep * 60 / 43200},
  };
  auto* clock = make<ClockProbe>("clock", "Image=sheet\nRect=0 0 32 16\nX=0\nY=0\nLayers=bsmh\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    clock->SetTime(c.time);
    EXPECT_NEAR(clock->Angle(1), c.seconds, 1e-5);
    EXPECT_NEAR(clock->Angle(2), c.minutes, 1e-5);
    EXPECT_NEAR(clock->Angle(3), c.hours, 1e-5);
  }

  // The wrap after 12 hours: from 11:59:59.5 one second on is 00:00:00.5.
  clock->SetTime(43199.5f);
  clock->Update(1.0f);
  EXPECT_FLOAT_EQ(clock->Time(), 0.5f);
  EXPECT_EQ(clock->Angle(3), 0.0f);
  // Before 12 it runs forwards into the new turn.
  clock->SetTime(-0.5f);
  clock->Update(1.0f);
  EXPECT_FLOAT_EQ(clock->Time(), 0.5f);

  // The hands stand still while the found clock zooms away.
  clock->SetTime(100);
  ASSERT_TRUE(clock->OnMouseClick(true, nullptr));
  clock->Update(0.5f);
  EXPECT_EQ(clock->Time(), 100.0f);
  EXPECT_EQ(clock->Angle(1), 40 * kStep);
}

// A clock picture at (8, 4) of its image: a red dial, a blue minute hand and a green hour
// hand, both pointing up from the cell's centre; white everywhere outside the rectangle.
class ClockDrawTest : public ObjectsTest {
 protected:
  ClockDrawTest() {
    content::RgbaImage img(80, 40);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 80; ++x) {
        const bool inside = x >= 8 && x < 68 && y >= 4 && y < 24;
        const int cx = (x - 8) % 20, cy = y - 4, cell = (x - 8) / 20;
        uint32_t c = inside ? 0u : 0xFFFFFFFFu;
        if (inside && cell == 0) c = 0xFFFF0000u;
        if (inside && cell == 1 && cx >= 8 && cx < 12 && cy >= 1 && cy < 10) c = 0xFF0000FFu;
        if (inside && cell == 2 && cx >= 8 && cx < 12 && cy >= 5 && cy < 10) c = 0xFF00FF00u;
        img.set(x, y, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24));
      }
    put("gameres/rooms/den/images/ImageList.txt", "sheet.png 8888 8888\nclockface.png 8888 8888\n");
    put("gameres/rooms/den/images/clockface.png", content::encodePng(img));
  }
};

TEST_F(ClockDrawTest, EveryLayerIsCutFromTheRectangleAndDrawnAtThePosition) {
  auto* clock = make<ClockProbe>("clock", "Image=clockface\nRect=8 4 60 20\nX=100\nY=100\nLayers=bmh\n");
  const int left = 279, top = 100;
  clock->SetTime(0);
  draw([&] { clock->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(left + 2, top + 2), 0xFF0000)) << "the dial, not the white outside";
  EXPECT_TRUE(screentest::near(pixel(left + 17, top + 17), 0xFF0000));
  EXPECT_TRUE(screentest::near(pixel(left + 10, top + 3), 0x0000FF)) << "the minute hand up";
  EXPECT_TRUE(screentest::near(pixel(left + 10, top + 7), 0x00FF00)) << "the hour hand over it";
  EXPECT_TRUE(screentest::near(pixel(left + 25, top + 5), 0)) << "one cell wide";

  clock->SetTime(30 * 60);  // half past 12: the minute hand down
  draw([&] { clock->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(left + 10, top + 16), 0x0000FF));
  EXPECT_TRUE(screentest::near(pixel(left + 10, top + 3), 0xFF0000));
  EXPECT_TRUE(clock->IsMouseOver(2, 2)) << "hit where the dial is drawn";
}

}  // namespace
