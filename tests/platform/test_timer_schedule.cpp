#include <gtest/gtest.h>

#include "platform/sdl/sdl_system.h"

namespace {

// Ticks are due on start + 500 ms + n/30 s: the schedule does not drift the way a fixed
// 33 ms re-arm would (30.3 Hz).
TEST(TimerSchedule, DelaysFollowTheFixedSlots) {
  const double period = 1000.0 / 30.0;
  struct Case {
    uint64_t n;
    double now;
    uint32_t delay;
  };
  const Case cases[] = {
      {0, 0.0, 500},
      {1, 500.0, 34},              // 533.33 -> ceil
      {30, 1499.0, 1},             // tick 30 lands exactly at 1.5 s
      {30, 1500.0, 0},
      {300, 10000.0, 500},         // 10.5 s for tick 300: no drift after ten seconds
      {2, 900.0, 0},               // late: due now, never negative
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::tickDelayMs(0.0, 500.0, period, c.n, c.now), c.delay) << c.n << " at " << c.now;
}

}  // namespace
