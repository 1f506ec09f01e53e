#pragma once
// The millisecond clock and the stopwatch.
#include <cstdint>

#include "a_types.h"

// Milliseconds since the system started (wraps after 2^32 ms).
unsigned int timeGetTime();

class aTime : public aRoot {
 public:
  explicit aTime(bool useMillisecondTimer = false);
  void start();
  float getTimePeriodInSec();
  unsigned int getTimePeriodInTick();
  float GetElapsedTime();
  // Busy-waits ms milliseconds.
  void wait(unsigned int ms);

  bool isUseMTimer;
  uint32_t MTimerStart = 0, MTimerElapsed = 0;
  uint64_t QPTimerStart = 0, QPTimerElapsed = 0;
};

// The clock of every log line: started while the program loads, never restarted.
aTime& kernel_timer();
// Seconds on the log clock, in double precision (one reading).
double kernel_timerSeconds();
