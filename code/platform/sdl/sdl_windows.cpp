/*
 * Creates and controls the SDL windows and carries SDL events to the window procedure.
 * createWindow records the main window and its procedure in shared state, dispatchSdlEvent notes
 * input and sends the translated messages to that procedure, and dispose clears the state again.
 * The remaining functions ask the X server directly through the window's native handle; on other
 * drivers they give an answer that leaves the caller with SDL's own way.
 */
#include "sdl_windows.h"

#include <string>

#include "../p_gl.h"
#include "sdl_events.h"
#include "sdl_input.h"

// Last: Xlib's macros (None, Status, ...) would clash with names of the headers above.
#include <SDL_syswm.h>

namespace platform {
namespace {

// Describes one main window at a time: creating another window replaces it.
EventLayerState g_layer;
WindowProc g_wndProc = nullptr;

// Drops the message when no procedure is set, as before createWindow and after dispose.
void send(const WindowMessage& m) {
  if (g_wndProc) g_wndProc(m.window, m.msg, m.wParam, m.lParam);
}

void fail(const char* what) { setWindowError((std::string(what) + " failed: " + SDL_GetError()).c_str()); }

// ::Display is Xlib's type; unqualified, the name would mean this namespace's own Display class.
struct X11Handle {
  ::Display* display = nullptr;
  Window window = 0;
};

bool x11Handle(SDL_Window* w, X11Handle& out) {
  if (!w) return false;
  SDL_SysWMinfo info;
  // SDL checks this version before filling in the struct, so it has to be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display) return false;
  out.display = info.info.x11.display;
  out.window = info.info.x11.window;
  return true;
}

// The drawable follows the window's real size: the input server maps the pointer with the
// new figures from this event on, the device adopts them at its next scene.
void followDrawableSize(WindowRef window) {
  Size ds = gl::drawableSize(window);
  if (ds.width <= 0 || ds.height <= 0) return;
  // Starts from the current transform so that its other fields are kept.
  ScreenTransform t = screenTransform();
  t.drawableWidth = ds.width;
  t.drawableHeight = ds.height;
  setScreenTransform(t);
}

}  // namespace

// Returns 1, or 0 with the window error set. x and y do not place the window; they only reach the
// procedure through CreateStruct.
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
  // The attributes take effect when the window is created, so they have to be set before
  // SDL_CreateWindow.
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
  // The state and *outWindow are filled in before WM_CREATE goes out, so the procedure can already
  // use the window while handling it.
  g_layer = EventLayerState{};
  g_layer.window = win;
  g_layer.windowId = SDL_GetWindowID(win);
  g_wndProc = wndProc;
  if (outWindow) *outWindow = win;
  // Lives on the stack: the pointer in lParam is valid only while WM_CREATE is being handled.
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
    // Sent while the window still exists and the procedure is still set. Other windows are
    // destroyed without a message.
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

// Buttons, keys and the new drawable size are recorded before the messages are sent, so a handler
// that polls them already finds this event included.
void dispatchSdlEvent(const SDL_Event& ev) {
  switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.windowID == g_layer.windowId)
        sdlInputNoteButton(ev.button.button, ev.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat is not a new press, so it stays out of the key queue; translateEvent still
      // receives the event.
      if (!ev.key.repeat) sdlInputNoteKey(ev.key.keysym.scancode, ev.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      if (g_layer.window && ev.window.windowID == g_layer.windowId && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        followDrawableSize(g_layer.window);
      break;
    default:
      break;
  }
  // A handler may dispose of the window midway: send then finds no procedure and drops the
  // remaining messages.
  for (const WindowMessage& m : translateEvent(ev, g_layer)) send(m);
}

SDL_Window* sdlMainWindow() { return static_cast<SDL_Window*>(g_layer.window); }

// On false the sizes are left alone, and gl::drawableSize asks SDL instead.
bool x11DrawableSize(SDL_Window* w, int& width, int& height) {
  X11Handle x;
  XWindowAttributes a;
  if (!x11Handle(w, x) || !XGetWindowAttributes(x.display, x.window, &a)) return false;
  width = a.width;
  height = a.height;
  return true;
}

// The position is relative to the window's top left corner, so it can be negative or past the
// edges when the pointer is outside.
bool x11PointerInWindow(SDL_Window* w, int& x, int& y) {
  X11Handle h;
  if (!x11Handle(w, h)) return false;
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0;
  unsigned int mask = 0;
  // False when the pointer is on another screen of the display.
  return XQueryPointer(h.display, h.window, &root, &child, &rootX, &rootY, &x, &y, &mask) != 0;
}

// Full screen on X11 needs a window manager, which announces itself through a property on the root
// window. Other drivers count as able.
bool fullscreenCarriedOut(SDL_Window* w) {
  X11Handle h;
  if (!x11Handle(w, h)) return true;
  // True means look up only: if the atom does not exist on this server, no window manager has set
  // the property.
  Atom check = XInternAtom(h.display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool present = XGetWindowProperty(h.display, DefaultRootWindow(h.display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &after, &data) == Success &&
                 type == XA_WINDOW && count == 1 && data && *reinterpret_cast<Window*>(data) != 0;
  // Xlib may return data even when the checks above fail, so it is freed either way.
  if (data) XFree(data);
  return present;
}

}  // namespace platform
