/*
 * Reads time through POSIX calls behind a replaceable clock pointer, and takes the version numbers
 * from uname.
 */
#include "p_clock.h"

#include <ctime>
#include <cstdio>
#include <sys/utsname.h>

namespace platform {
namespace {

class SystemClock : public Clock {
 public:
  uint64_t uptimeNanoseconds() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
  }
  void sleepMilliseconds(uint32_t ms) override {
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // An interrupted nanosleep writes the remaining time back into ts, so the retry sleeps only
    // the rest.
    while (nanosleep(&ts, &ts) != 0) {
    }
  }
  LocalTime localTime() override {
    time_t now = time(nullptr);
    tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  }
};

SystemClock g_systemClock;
Clock* g_clock = nullptr;

}  // namespace

Clock& clock() { return g_clock ? *g_clock : g_systemClock; }

void setClock(Clock* c) { g_clock = c; }

OsVersion osVersion() {
  OsVersion v{0, 0, 0};
  utsname u;
  // A release such as 6.1.0-generic gives 6, 1, 0; fields that don't parse stay 0.
  if (uname(&u) == 0) std::sscanf(u.release, "%d.%d.%d", &v.major, &v.minor, &v.patch);
  return v;
}

}  // namespace platform
