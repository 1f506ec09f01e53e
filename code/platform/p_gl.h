#pragma once
// The OpenGL context on the game window and the main display's modes: what the device
// layer needs of the platform. The display has a test double; GL is always real.
#include <cstdint>
#include <vector>

#include "p_messages.h"
#include "p_system.h"

namespace platform {

struct DisplayMode {
  int width = 0, height = 0, refreshRate = 0, bitsPerPixel = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // False when the main display reports no current mode.
  virtual bool currentMode(DisplayMode& out) = 0;
  // The modes the main display offers; empty when it gives no list.
  virtual std::vector<DisplayMode> modes() = 0;
};

// The installed display; SDL's main display unless a test installed its double.
Display& display();
void setDisplay(Display* d);

namespace gl {

using Context = void*;

// Null when the window has no GL support or the context can't be made.
Context createContext(WindowRef window);
// Frees the context and what it holds (when it was current, none is after). Null is ignored.
void deleteContext(Context context);
bool makeCurrent(WindowRef window, Context context);
void swapBuffers(WindowRef window);
// The window's drawable in pixels, as the window system has it now.
Size drawableSize(WindowRef window);
// Full screen at the desktop's own mode (where no window manager carries that out, the
// window placed over the whole display), or back to a window, which the caller then lays
// out.
bool setFullscreen(WindowRef window, bool on);
// Sizes the window's drawing area and places its top-left corner.
void placeWindow(WindowRef window, int x, int y, int width, int height);
void showWindow(WindowRef window);
// The address of an entry point past OpenGL 1.3; null when missing.
void* procAddress(const char* name);

}  // namespace gl
}  // namespace platform
