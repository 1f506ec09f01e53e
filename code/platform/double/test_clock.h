#pragma once
// Scripted test double of the clock: time moves only when the test (or a sleep) moves it.
#include <vector>

#include "../p_clock.h"

namespace platform {

class TestClock : public Clock {
 public:
  uint64_t uptimeNanoseconds() override { return now_; }
  void sleepMilliseconds(uint32_t ms) override {
    sleeps.push_back(ms);
    now_ += uint64_t(ms) * 1000000ull;
  }
  LocalTime localTime() override { return local; }

  void advanceSeconds(double s) { now_ += uint64_t(s * 1e9 + 0.5); }
  void setNanoseconds(uint64_t ns) { now_ = ns; }

  std::vector<uint32_t> sleeps;
  LocalTime local{2026, 12, 18, 9, 5, 7};

 private:
  uint64_t now_ = 1000000000ull;
};

// Installs a clock for the lifetime of the guard.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& c) { setClock(&c); }
  ~ScopedClock() { setClock(nullptr); }
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;
};

}  // namespace platform
