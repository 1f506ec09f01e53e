#pragma once
// Test double of the main display: a scripted current mode and mode list.
#include <vector>

#include "../p_gl.h"

namespace platform {

class TestDisplay : public Display {
 public:
  TestDisplay(int width, int height) { current = {width, height, 60, 32}; }
  bool currentMode(DisplayMode& out) override {
    if (!hasCurrent) return false;
    out = current;
    return true;
  }
  std::vector<DisplayMode> modes() override { return list; }

  DisplayMode current;
  bool hasCurrent = true;
  std::vector<DisplayMode> list;
};

class ScopedDisplay {
 public:
  explicit ScopedDisplay(Display& d) { setDisplay(&d); }
  ~ScopedDisplay() { setDisplay(nullptr); }
  ScopedDisplay(const ScopedDisplay&) = delete;
  ScopedDisplay& operator=(const ScopedDisplay&) = delete;
};

}  // namespace platform
