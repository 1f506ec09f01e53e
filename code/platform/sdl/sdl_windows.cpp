#include "sdl_windows.h"

#include <SDL.h>

namespace platform {

void SdlWindows::bringToFront(WindowRef w) {
  if (w) SDL_RaiseWindow(static_cast<SDL_Window*>(w));
}

void SdlWindows::dispose(WindowRef w) {
  if (w) SDL_DestroyWindow(static_cast<SDL_Window*>(w));
}

void SdlWindows::collapse(WindowRef w, bool collapsed) {
  if (!w) return;
  if (collapsed)
    SDL_MinimizeWindow(static_cast<SDL_Window*>(w));
  else
    SDL_RestoreWindow(static_cast<SDL_Window*>(w));
}

}  // namespace platform
