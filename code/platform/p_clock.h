#pragma once
// Time services of the platform: a monotonic up-time, sleeping, the local date.
// Tests install a virtual clock; everything else uses the system clock.
#include <cstdint>

namespace platform {

struct LocalTime {
  int year, month, day, hour, minute, second;
};

struct OsVersion {
  int major, minor, patch;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t uptimeNanoseconds() = 0;
  virtual void sleepMilliseconds(uint32_t ms) = 0;
  virtual LocalTime localTime() = 0;
};

// The installed clock, or the system clock when none is installed.
Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* c);

// The running kernel's version numbers.
OsVersion osVersion();

}  // namespace platform
