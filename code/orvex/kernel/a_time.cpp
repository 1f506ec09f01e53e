/*
 * Measures time on the platform's uptime, in whole milliseconds or in nanoseconds as isUseMTimer
 * selects. Periods count from start(), while GetElapsedTime counts from its own last call, so
 * neither disturbs the other. The log clock is one such stopwatch.
 */
#include "a_time.h"

#include "platform/p_clock.h"

namespace {
uint64_t upTime() { return platform::clock().uptimeNanoseconds(); }
// Starts the log clock while the program loads.
const bool kernelTimerStarted = (kernel_timer(), true);
}  // namespace

unsigned int timeGetTime() { return unsigned(upTime() / 1000000ull); }

aTime::aTime(bool useMillisecondTimer) : isUseMTimer(useMillisecondTimer) { start(); }

void aTime::start() {
  if (isUseMTimer) {
    MTimerStart = MTimerElapsed = timeGetTime();
  } else {
    QPTimerStart = QPTimerElapsed = upTime();
  }
}

float aTime::getTimePeriodInSec() {
  // Unsigned subtraction survives the wrap: start 4294967290 and now 4 give 10 ms.
  if (isUseMTimer) return float(uint32_t(timeGetTime() - MTimerStart)) / 1000.0f;
  return float(double(int64_t(upTime() - QPTimerStart)) * 1e-9);
}

unsigned int aTime::getTimePeriodInTick() {
  if (isUseMTimer) return timeGetTime() - MTimerStart;
  double ms = 1000.0 * double(getTimePeriodInSec());
  return ms < 0 ? 0u : unsigned(ms);
}

float aTime::GetElapsedTime() {
  if (isUseMTimer) {
    uint32_t now = timeGetTime();
    float d = float(uint32_t(now - MTimerElapsed)) / 1000.0f;
    MTimerElapsed = now;
    return d;
  }
  double d = double(int64_t(upTime() - QPTimerElapsed)) * 1e-9;
  QPTimerElapsed = upTime();
  return float(d);
}

void aTime::wait(unsigned int ms) {
  float begin = getTimePeriodInSec();
  while (getTimePeriodInSec() - begin < float(ms) / 1000.0f) {
  }
}

// Built on the first call, so code that runs during static initialisation in another source file
// can already use it.
aTime& kernel_timer() {
  static aTime t(false);
  return t;
}

double kernel_timerSeconds() { return double(int64_t(upTime() - kernel_timer().QPTimerStart)) * 1e-9; }
