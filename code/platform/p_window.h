#pragma once
// The window layer: creating the main window with its window procedure, the operations
// the application needs on it, the mouse-movement sums the input server takes, and the
// screen transform the graph server sets so that the mouse maps like the projection.
//
// Contract with the graph server:
// - MacCreateWindow sets the GL attributes (compatibility profile 2.1, double buffer, no
//   depth, no stencil, no forward-compatible flag), then creates a centred, titled,
//   non-resizable SDL_WINDOW_OPENGL window whose content is w x h. *outWindow is the
//   SDL_Window*; the caller makes the GL context on it with SDL_GL_CreateContext.
// - From then on every event of that window, and the application's events, reach wndProc
//   as Win32 messages. WM_CREATE is sent before MacCreateWindow returns, with lParam
//   pointing at a CreateStruct.
// - The device calls setScreenTransform whenever the drawable or the logical size changes
//   (creation, mode change, and the drawable found resized at a scene's start); the window
//   layer updates the drawable size on every size event; the input server maps the mouse
//   with it and is told of each change.
#include <cstdint>

#include "p_messages.h"
#include "p_screen_transform.h"

namespace platform {

// The record WM_CREATE points to.
struct CreateStruct {
  void* lpCreateParams;
  int cy, cx, y, x;
  const char* lpszName;
};

class Windows {
 public:
  virtual ~Windows() = default;
  // See MacCreateWindow.
  virtual int createWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                           WindowRef* outWindow) = 0;
  virtual void bringToFront(WindowRef w) = 0;
  // Sends WM_DESTROY to the window procedure, then destroys the window.
  virtual void dispose(WindowRef w) = 0;
  // Minimises (true) or restores (false) the window.
  virtual void collapse(WindowRef w, bool collapsed) = 0;
};

Windows& windows();
void setWindows(Windows* w);

// Creates the main window (see the contract above) through windows(). Returns 1, or 0 when
// the window can't be made; windowError() then holds the reason for the caller's log.
int MacCreateWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                    WindowRef* outWindow);
// The reason of the last failed MacCreateWindow ("" when none failed).
const char* windowError();
void setWindowError(const char* text);

// The default handling of a message: nothing, result 0.
int32_t DefWindowProc(WindowRef window, unsigned int msg, unsigned int wParam, long lParam);

// Whether the application wants the system pointer; nothing depends on it.
void ShowCursor(bool show);
bool cursorShouldBeVisible();

// Mouse movement in window pixels summed from every mouse-moved event since the input
// server last took (and zeroed) them.
extern int32_t lastMouseDeltaX, lastMouseDeltaY;

// The mapping from the logical screen to the window's drawable pixels; until the graph
// server sets one, the identity at 1024x768.
const ScreenTransform& screenTransform();
// Stores the mapping; when it differs from the previous one, calls the listener.
void setScreenTransform(const ScreenTransform& t);

// The one listener told after each change of the screen transform (the input server: the
// pointer's game position depends on it). Removing clears it only if it has that context.
using ScreenTransformListener = void (*)(void* context);
void setScreenTransformListener(ScreenTransformListener listener, void* context);
void removeScreenTransformListener(void* context);

}  // namespace platform
