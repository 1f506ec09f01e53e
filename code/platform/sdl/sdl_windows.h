#pragma once
#include <SDL.h>

#include "../p_window.h"

namespace platform {

// Window operations on SDL windows (WindowRef is an SDL_Window*).
class SdlWindows : public Windows {
 public:
  int createWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                   WindowRef* outWindow) override;
  void bringToFront(WindowRef w) override;
  void dispose(WindowRef w) override;
  void collapse(WindowRef w, bool collapsed) override;
};

// Hands one SDL event (not the frame tick) to the window layer: its messages go to the
// main window's procedure. Without a main window only the quit is translated.
void dispatchSdlEvent(const SDL_Event& ev);

// The main window, or null before it exists.
SDL_Window* sdlMainWindow();

// What the X server itself says of a window, where SDL's figures can be wrong: SDL keeps
// the size it asked for (full screen that no window manager carried out leaves the window
// as it was) and the pointer of the last motion event. Each is false when the window is not
// on X11 (other drivers: ask SDL).
bool x11DrawableSize(SDL_Window* w, int& width, int& height);
// The pointer relative to the window's top-left pixel.
bool x11PointerInWindow(SDL_Window* w, int& x, int& y);
// Whether something carries out SDL's full-screen request: on X11 a window manager that
// announces itself (_NET_SUPPORTING_WM_CHECK, which the request needs); elsewhere the
// system always does.
bool fullscreenCarriedOut(SDL_Window* w);

}  // namespace platform
