#pragma once
// Scripted test double of the system services: the event loop runs a script of ticks on a
// virtual clock, alerts and process exits are recorded, there is no window.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../p_system.h"
#include "test_clock.h"

namespace platform {

// Thrown by TestSystem::exitProcess so that a test sees the process end.
struct ProcessExit : std::runtime_error {
  explicit ProcessExit(int c) : std::runtime_error("process exit"), code(c) {}
  int code;
};

class TestSystem : public System {
 public:
  explicit TestSystem(TestClock* clock = nullptr) : clock_(clock) {}

  // The loop runs `ticks` ticks (or until quit); before tick i, beforeTick(i) runs if set.
  void runEventLoop(double firstDelay, double period, const std::function<void()>& onTick) override {
    ++loopsRun;
    quit_ = false;
    for (int i = 0; i < ticks && !quit_; ++i) {
      if (clock_) clock_->advanceSeconds(i == 0 ? firstDelay : period);
      if (beforeTick) beforeTick(i);
      if (quit_) break;
      onTick();
    }
  }
  void quitEventLoop() override { quit_ = true; }
  void exitProcess(int code) override {
    exits.push_back(code);
    throw ProcessExit(code);
  }
  bool showStopAlert(const std::string& title, const std::string& message) override {
    alerts.push_back({title, message});
    return alertsShown;
  }
  Size mainDisplaySize() override { return display; }

  struct Alert {
    std::string title, message;
  };
  int ticks = 0;
  std::function<void(int)> beforeTick;
  std::vector<Alert> alerts;
  std::vector<int> exits;
  int loopsRun = 0;
  bool alertsShown = true;
  Size display{1280, 1024};

 private:
  TestClock* clock_;
  bool quit_ = false;
};

class ScopedSystem {
 public:
  explicit ScopedSystem(System& s) { setSystem(&s); }
  ~ScopedSystem() { setSystem(nullptr); }
  ScopedSystem(const ScopedSystem&) = delete;
  ScopedSystem& operator=(const ScopedSystem&) = delete;
};

}  // namespace platform
