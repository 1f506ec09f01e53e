#pragma once
// The program (code/main.cpp's main, compiled in as wyckholt_main) on the platform test
// doubles, started as often as a test likes in one process.
#include <cstddef>
#include <string>

#include "platform/double/test_audio.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_input.h"
#include "platform/double/test_system.h"
#include "test_support.h"

int wyckholt_main(int argc, char** argv);

namespace apprig {

// The bytes the heap holds now (the sanitizer's figure under ASan).
size_t heapBytes();

// Saves a profile named "Tester" and makes it the current one, so that the title opens
// without the new-profile dialog and play is saved.
void addTestProfile();

// Offscreen SDL video for the rig's lifetime (and beyond: it stays initialised).
struct OffscreenVideo {
  OffscreenVideo();
};

// The doubles installed while the rig lives, with HOME and XDG_DATA_HOME at `home`: a
// 1280 x 1024 display, captured audio, the clock, input and system. The system's event loop
// advances the clock by the game's own frame period when `loopAdvancesClock`; otherwise
// the test's beforeTick does.
class AppRig {
 public:
  AppRig(const std::string& home, bool loopAdvancesClock);

  // One start of the program, run until its ticks are spent or it quits: its exit code.
  int run();

  platform::TestDisplay display{1280, 1024};
  platform::CapturedAudio audio;
  platform::TestClock clock;
  platform::TestInput input;
  platform::TestSystem system;

 private:
  testsupport::ScopedEnv homeEnv_, xdgEnv_;
  OffscreenVideo video_;
  platform::ScopedDisplay useDisplay_{display};
  platform::ScopedAudioDevice useAudio_{audio};
  platform::ScopedClock useClock_{clock};
  platform::ScopedInput useInput_{input};
  platform::ScopedSystem useSystem_{system};
};

}  // namespace apprig
