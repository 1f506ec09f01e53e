#include "sdl_windows.h"

#include <string>

#include "sdl_events.h"
#include "sdl_input.h"

namespace platform {
namespace {

EventLayerState g_layer;
WindowProc g_wndProc = nullptr;

void send(const WindowMessage& m) {
  if (g_wndProc) g_wndProc(m.window, m.msg, m.wParam, m.lParam);
}

void fail(const char* what) { setWindowError((std::string(what) + " failed: " + SDL_GetError()).c_str()); }

}  // namespace

int SdlWindows::createWindow(int x, int y, int w, int h, const char* title, WindowProc wndProc, void* param,
                             WindowRef* outWindow) {
  if (outWindow) *outWindow = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    fail("SDL_InitSubSystem(SDL_INIT_VIDEO)");
    return 0;
  }
  // A 2.1 compatibility context: the fixed-function drawing needs it, and Mesa refuses
  // forward-compatible or higher compatibility versions.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  // The window manager centres the window and draws its frame with the title, close and
  // minimise buttons; a window that can't be resized offers no zoom.
  SDL_Window* win = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!win) {
    fail("SDL_CreateWindow");
    return 0;
  }
  g_layer = EventLayerState{};
  g_layer.window = win;
  g_layer.windowId = SDL_GetWindowID(win);
  g_wndProc = wndProc;
  if (outWindow) *outWindow = win;
  CreateStruct cs{param, h, w, y, x, title};
  send({win, WM_CREATE, 0, long(reinterpret_cast<intptr_t>(&cs))});
  return 1;
}

void SdlWindows::bringToFront(WindowRef w) {
  if (w) SDL_RaiseWindow(static_cast<SDL_Window*>(w));
}

void SdlWindows::dispose(WindowRef w) {
  if (!w) return;
  if (w == g_layer.window) {
    send({w, WM_DESTROY, 0, 0});
    g_layer = EventLayerState{};
    g_wndProc = nullptr;
  }
  SDL_DestroyWindow(static_cast<SDL_Window*>(w));
}

void SdlWindows::collapse(WindowRef w, bool collapsed) {
  if (!w) return;
  if (collapsed)
    SDL_MinimizeWindow(static_cast<SDL_Window*>(w));
  else
    SDL_RestoreWindow(static_cast<SDL_Window*>(w));
}

void dispatchSdlEvent(const SDL_Event& ev) {
  if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.windowID == g_layer.windowId) sdlInputNotePress(ev.button.button);
  if (ev.type == SDL_KEYDOWN && !ev.key.repeat) sdlInputNoteKey(ev.key.keysym.scancode);
  for (const WindowMessage& m : translateEvent(ev, g_layer)) send(m);
}

SDL_Window* sdlMainWindow() { return static_cast<SDL_Window*>(g_layer.window); }

}  // namespace platform
