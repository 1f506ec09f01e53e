/*
 * Holds the window layer's shared state and forwards window creation to the installed Windows
 * object, or to the SDL one when none is set. The error text, the pointer wish and the screen
 * transform are plain globals with no locking.
 */
#include "p_window.h"

#include <string>

#include "sdl/sdl_windows.h"

namespace platform {
namespace {
Windows* g_windows = nullptr;
std::string g_windowError;
bool g_cursorShouldBeVisible = false;
ScreenTransform g_screenTransform;
ScreenTransformListener g_transformListener = nullptr;
void* g_transformListenerContext = nullptr;
}  // namespace

int32_t lastMouseDeltaX = 0, lastMouseDeltaY = 0;

Windows& windows() {
  static SdlWindows sdl;
  return g_windows ? *g_windows : sdl;
}

void setWindows(Windows* w) { g_windows = w; }

int MacCreateWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                    WindowRef* outWindow) {
  // A reason left by an earlier failure must not be read as this call's.
  g_windowError.clear();
  return windows().createWindow(x, y, w, h, title, wndProc, param, outWindow);
}

const char* windowError() { return g_windowError.c_str(); }

void setWindowError(const char* text) { g_windowError = text ? text : ""; }

int32_t DefWindowProc(WindowRef, unsigned int, unsigned int, long) { return 0; }

void ShowCursor(bool show) { g_cursorShouldBeVisible = show; }

bool cursorShouldBeVisible() { return g_cursorShouldBeVisible; }

const ScreenTransform& screenTransform() { return g_screenTransform; }

void setScreenTransform(const ScreenTransform& t) {
  if (t == g_screenTransform) return;
  // Stored before the call, so a listener that reads screenTransform() gets the new mapping.
  g_screenTransform = t;
  if (g_transformListener) g_transformListener(g_transformListenerContext);
}

void setScreenTransformListener(ScreenTransformListener listener, void* context) {
  g_transformListener = listener;
  g_transformListenerContext = context;
}

void removeScreenTransformListener(void* context) {
  // The context identifies the owner: a late removal by a former listener leaves its successor in
  // place.
  if (g_transformListenerContext == context) setScreenTransformListener(nullptr, nullptr);
}

}  // namespace platform
