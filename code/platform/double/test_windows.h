#pragma once
// Test double of the window operations: records every call.
#include <string>
#include <vector>

#include "../p_window.h"

namespace platform {

class TestWindows : public Windows {
 public:
  void bringToFront(WindowRef) override { calls.push_back("front"); }
  void dispose(WindowRef) override { calls.push_back("dispose"); }
  void collapse(WindowRef, bool c) override { calls.push_back(c ? "collapse" : "expand"); }
  std::vector<std::string> calls;
};

class ScopedWindows {
 public:
  explicit ScopedWindows(Windows& w) { setWindows(&w); }
  ~ScopedWindows() { setWindows(nullptr); }
  ScopedWindows(const ScopedWindows&) = delete;
  ScopedWindows& operator=(const ScopedWindows&) = delete;
};

}  // namespace platform
