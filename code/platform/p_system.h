#pragma once
// Process-level services: the main event loop with its frame timer, quitting it,
// ending the process, the stop alert and the main display's size.
#include <functional>
#include <string>

namespace platform {

struct Size {
  int width, height;
};

class System {
 public:
  virtual ~System() = default;
  // Runs the main event loop until quitEventLoop() or the platform's quit. onTick runs on
  // this thread at firstDelay + n * period seconds after the call, never in bursts.
  virtual void runEventLoop(double firstDelay, double period, const std::function<void()>& onTick) = 0;
  virtual void quitEventLoop() = 0;
  // Ends the process at once (no destructors, no atexit handlers).
  virtual void exitProcess(int code) = 0;
  // A modal stop alert with one OK button; waits for it. False when it could not be shown
  // (no display): the text then went to stderr only.
  virtual bool showStopAlert(const std::string& title, const std::string& message) = 0;
  virtual Size mainDisplaySize() = 0;
};

// The installed system services; the SDL ones unless a test installed its double.
System& system();
void setSystem(System* s);

}  // namespace platform
