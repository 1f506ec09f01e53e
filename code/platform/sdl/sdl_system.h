#pragma once
#include <atomic>

#include "../p_system.h"

namespace platform {

// The real system services on SDL2.
class SdlSystem : public System {
 public:
  void runEventLoop(double firstDelay, double period, const std::function<void()>& onTick) override;
  void quitEventLoop() override;
  void exitProcess(int code) override;
  bool showStopAlert(const std::string& title, const std::string& message) override;
  Size mainDisplaySize() override;

 private:
  // Also set from a termination signal's handler.
  std::atomic<bool> quitRequested_{false};
};

// Schedule of the frame timer: the delay in whole milliseconds from `nowMs` to tick number
// `n`, which is due at startMs + firstDelay + n * period (never negative).
uint32_t tickDelayMs(double startMs, double firstDelayMs, double periodMs, uint64_t n, double nowMs);

}  // namespace platform
