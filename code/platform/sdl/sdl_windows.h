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

}  // namespace platform
