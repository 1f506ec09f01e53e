#include "sdl_input.h"

#include <map>

#include "sdl_events.h"
#include "sdl_windows.h"

namespace platform {
namespace {

ButtonQueue g_buttons;
KeyQueue g_keys;

// Window points to drawable pixels (they differ on high-density displays).
void drawableScale(SDL_Window* w, double& sx, double& sy) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  SDL_GL_GetDrawableSize(w, &dw, &dh);
  sx = ww > 0 && dw > 0 ? double(dw) / ww : 1.0;
  sy = wh > 0 && dh > 0 ? double(dh) / wh : 1.0;
}

// The nearest SDL shape of a theme cursor (the game itself asks only for the arrow).
SDL_SystemCursor systemCursorOf(int themeId) {
  switch (themeId) {
    case 4:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case 5:
    case 6:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case 7:
    case 14:
      return SDL_SYSTEM_CURSOR_WAIT;
    case 8:
    case 9:
    case 10:
      return SDL_SYSTEM_CURSOR_HAND;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

}  // namespace

uint32_t buttonBits(Uint32 sdlMask) {
  return ((sdlMask & SDL_BUTTON_LMASK) ? BUTTON_PRIMARY : 0u) | ((sdlMask & SDL_BUTTON_RMASK) ? BUTTON_SECONDARY : 0u) |
         ((sdlMask & SDL_BUTTON_MMASK) ? BUTTON_TERTIARY : 0u);
}

void sdlInputNoteButton(Uint8 sdlButton, bool down) {
  if (sdlButton >= SDL_BUTTON_LEFT && sdlButton <= SDL_BUTTON_RIGHT)
    g_buttons.note(buttonBits(SDL_BUTTON(sdlButton)), down);
}

void sdlInputNoteKey(SDL_Scancode scancode, bool down) { g_keys.note(macKeyCode(scancode), down); }

KeyMap SdlInput::keyMap() {
  KeyMap map{};
  int n = 0;
  const Uint8* state = SDL_GetKeyboardState(&n);
  for (int sc = 0; sc < n && sc < SDL_NUM_SCANCODES; ++sc)
    if (state[sc]) keyMapSet(map, macKeyCode(SDL_Scancode(sc)), true);
  return map;
}

KeyMap SdlInput::pollKeyMap() { return g_keys.poll(g_buttons.frontSeq()); }

uint32_t SdlInput::pollButtons() {
  return g_buttons.poll(buttonBits(SDL_GetMouseState(nullptr, nullptr)), g_keys.frontSeq());
}

Point SdlInput::cursorPosition() {
  SDL_Window* w = sdlMainWindow();
  if (!w) return {0, 0};
  int x = 0, y = 0;
  // X11 answers for the window where it is now: SDL's own position is that of the last
  // motion event, stale after the window moved under a still pointer (a mode change).
  if (x11PointerInWindow(w, x, y)) return {x, y};
  const char* driver = SDL_GetCurrentVideoDriver();
  bool hasGlobal = driver && SDL_strcmp(driver, "x11") == 0;
  if (SDL_GetMouseFocus() == w || !hasGlobal) {
    SDL_GetMouseState(&x, &y);
  } else {
    // Outside the window SDL's own position stops; X11's global one goes on past the
    // edges (other drivers answer the global query with window coordinates).
    int wx = 0, wy = 0;
    SDL_GetGlobalMouseState(&x, &y);
    SDL_GetWindowPosition(w, &wx, &wy);
    x -= wx;
    y -= wy;
  }
  double sx, sy;
  drawableScale(w, sx, sy);
  return {int(x * sx), int(y * sy)};
}

void SdlInput::moveCursor(int x, int y) {
  SDL_Window* w = sdlMainWindow();
  if (!w) return;
  double sx, sy;
  drawableScale(w, sx, sy);
  SDL_WarpMouseInWindow(w, int(x / sx), int(y / sy));
}

void SdlInput::setThemeCursor(int cursorId) {
  // SDL keeps a cursor in use until it is freed; these live for the process.
  static std::map<SDL_SystemCursor, SDL_Cursor*> cursors;
  SDL_SystemCursor shape = systemCursorOf(cursorId);
  SDL_Cursor*& c = cursors[shape];
  if (!c) c = SDL_CreateSystemCursor(shape);
  if (c) SDL_SetCursor(c);
  SDL_ShowCursor(SDL_ENABLE);
}

void SdlInput::showSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

bool SdlInput::capsLockOn() { return (SDL_GetModState() & KMOD_CAPS) != 0; }

}  // namespace platform
