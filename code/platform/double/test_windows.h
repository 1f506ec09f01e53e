#pragma once
// Test double of the window operations: records every call; a created window is a fake
// reference that receives WM_CREATE like a real one, and WM_DESTROY when disposed.
#include <string>
#include <vector>

#include "../p_window.h"

namespace platform {

class TestWindows : public Windows {
 public:
  int createWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                   WindowRef* outWindow) override {
    calls.push_back("create");
    if (failCreate) {
      setWindowError("no display");
      return 0;
    }
    wndProc_ = wndProc;
    title_ = title ? title : "";
    *outWindow = &fakeWindow;
    CreateStruct cs{param, h, w, y, x, title};
    if (wndProc_) wndProc_(&fakeWindow, WM_CREATE, 0, long(reinterpret_cast<intptr_t>(&cs)));
    return 1;
  }
  void bringToFront(WindowRef) override { calls.push_back("front"); }
  void dispose(WindowRef w) override {
    calls.push_back("dispose");
    if (w == &fakeWindow && wndProc_) wndProc_(w, WM_DESTROY, 0, 0);
    wndProc_ = nullptr;
  }
  void collapse(WindowRef, bool c) override { calls.push_back(c ? "collapse" : "expand"); }

  // Delivers a message to the created window's procedure, as the event layer would.
  int32_t send(unsigned int msg, unsigned int wParam = 0, long lParam = 0) {
    return wndProc_ ? wndProc_(&fakeWindow, msg, wParam, lParam) : 0;
  }

  std::vector<std::string> calls;
  bool failCreate = false;
  int fakeWindow = 0;
  const std::string& title() const { return title_; }

 private:
  WindowProc wndProc_ = nullptr;
  std::string title_;
};

class ScopedWindows {
 public:
  explicit ScopedWindows(Windows& w) { setWindows(&w); }
  ~ScopedWindows() { setWindows(nullptr); }
  ScopedWindows(const ScopedWindows&) = delete;
  ScopedWindows& operator=(const ScopedWindows&) = delete;
};

}  // namespace platform
