#include "sdl_gl.h"

#include <SDL.h>

#include <cstring>

#include "sdl_windows.h"

namespace platform {
namespace {

Display* g_display = nullptr;
// Full screen made by placing the window over the display, where nothing carries out
// SDL's request (a bare X server: kiosks, CI). SDL's flag stays off then, so its figures
// stay true.
bool g_placedFullscreen = false;

SDL_Window* sdlWindow(WindowRef w) { return static_cast<SDL_Window*>(w); }

bool videoReady() { return SDL_WasInit(SDL_INIT_VIDEO) || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }

DisplayMode fromSdl(const SDL_DisplayMode& m) {
  DisplayMode d;
  d.width = m.w;
  d.height = m.h;
  d.refreshRate = m.refresh_rate;
  // 24-bit colour is stored in 32 bits a pixel: count the storage, as the display does.
  d.bitsPerPixel = int(SDL_BYTESPERPIXEL(m.format)) * 8;
  return d;
}

}  // namespace

bool SdlDisplay::currentMode(DisplayMode& out) {
  SDL_DisplayMode m;
  if (!videoReady() || SDL_GetCurrentDisplayMode(0, &m) != 0) return false;
  out = fromSdl(m);
  return true;
}

std::vector<DisplayMode> SdlDisplay::modes() {
  std::vector<DisplayMode> list;
  if (!videoReady()) return list;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    // Drivers without a mode list (offscreen) report one empty mode.
    if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0) list.push_back(fromSdl(m));
  }
  return list;
}

Display& display() {
  static SdlDisplay sdl;
  return g_display ? *g_display : sdl;
}

void setDisplay(Display* d) { g_display = d; }

namespace gl {

Context createContext(WindowRef window) {
  if (!window || !(SDL_GetWindowFlags(sdlWindow(window)) & SDL_WINDOW_OPENGL)) return nullptr;
  return SDL_GL_CreateContext(sdlWindow(window));
}

void deleteContext(Context context) {
  if (context) SDL_GL_DeleteContext(context);
}

bool makeCurrent(WindowRef window, Context context) {
  return window && context && SDL_GL_MakeCurrent(sdlWindow(window), context) == 0;
}

void swapBuffers(WindowRef window) {
  if (!window) return;
  SDL_GL_SwapWindow(sdlWindow(window));
  // The offscreen driver's swap presents nothing and waits for nothing: without a finish the
  // software GL would queue every frame's draws, and the memory for each, until something
  // reads back. A window's swap ends its frame; this one must too.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "offscreen") == 0)
    if (auto finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"))) finish();
}

Size drawableSize(WindowRef window) {
  Size s{0, 0};
  if (window && !x11DrawableSize(sdlWindow(window), s.width, s.height))
    SDL_GL_GetDrawableSize(sdlWindow(window), &s.width, &s.height);
  return s;
}

bool setFullscreen(WindowRef window, bool on) {
  if (!window) return false;
  SDL_Window* w = sdlWindow(window);
  if (!on && g_placedFullscreen) {
    // The caller lays the window out again.
    g_placedFullscreen = false;
    return true;
  }
  if (!on || fullscreenCarriedOut(w)) return SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  SDL_Rect r;
  int display = SDL_GetWindowDisplayIndex(w);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &r) != 0) return false;
  SDL_SetWindowPosition(w, r.x, r.y);
  SDL_SetWindowSize(w, r.w, r.h);
  SDL_RaiseWindow(w);
  g_placedFullscreen = true;
  return true;
}

void placeWindow(WindowRef window, int x, int y, int width, int height) {
  if (!window) return;
  SDL_SetWindowSize(sdlWindow(window), width, height);
  SDL_SetWindowPosition(sdlWindow(window), x, y);
}

void showWindow(WindowRef window) {
  if (window) SDL_ShowWindow(sdlWindow(window));
}

void* procAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace gl
}  // namespace platform
