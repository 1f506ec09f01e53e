#pragma once
// The Win32 window messages, flags and codes the engine speaks; the window layer makes
// them from the platform's events.
#include <cstdint>

namespace platform {

// The main window, as the engine holds it.
using WindowRef = void*;

// The window procedure every message goes to.
using WindowProc = int32_t (*)(WindowRef window, unsigned int msg, unsigned int wParam, long lParam);

enum : unsigned int {
  WM_CREATE = 1,
  WM_DESTROY = 2,
  WM_MOVE = 3,
  WM_SIZE = 5,
  WM_ACTIVATE = 6,
  WM_PAINT = 15,
  WM_CLOSE = 16,
  WM_QUIT = 18,
  WM_SHOWWINDOW = 24,
  WM_ACTIVATEAPP = 28,
  WM_KEYDOWN = 256,
  WM_KEYUP = 257,
  WM_CHAR = 258,
  WM_MOUSEMOVE = 512,
  WM_LBUTTONDOWN = 513,
  WM_LBUTTONUP = 514,
  WM_LBUTTONDBLCLK = 515,
  WM_RBUTTONDOWN = 516,
  WM_RBUTTONUP = 517,
  WM_RBUTTONDBLCLK = 518,
};

enum : unsigned int {
  MK_LBUTTON = 1,
  MK_RBUTTON = 2,
  MK_SHIFT = 4,
  MK_CONTROL = 8,
  SIZE_MAXIMIZED = 2,
};

}  // namespace platform
