#pragma once
// Turning SDL events into the Win32 messages of the window procedure, and SDL scancodes
// into Mac virtual key codes.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "../p_messages.h"

namespace platform {

// Mac virtual key code (US layout) to the Win32 virtual key of the same key; 0 = none.
extern const uint32_t TranslatedCodes[128];

// The Mac virtual key code of a scancode, -1 when the key has none. Both Alt keys are
// Command (55), as the Win32 side maps Command to the left Alt.
int macKeyCode(SDL_Scancode scancode);

struct WindowMessage {
  WindowRef window;
  unsigned int msg;
  unsigned int wParam;
  long lParam;
  bool operator==(const WindowMessage& o) const {
    return window == o.window && msg == o.msg && wParam == o.wParam && lParam == o.lParam;
  }
};

// What the translation remembers between events.
struct EventLayerState {
  WindowRef window = nullptr;  // the main window, whose events are translated
  uint32_t windowId = 0;
  // Input is translated only while the window has the focus (the front process).
  bool front = true;
  // The modifiers as last seen; Option stays up, no key of a PC keyboard is Option.
  bool command = false, shift = false, capsLock = false, option = false, control = false;
};

// lParam of a point or a size: low 16 bits lo, high 16 bits hi.
long makeLParam(int lo, int hi);

// The messages for one event, in order; mouse movement is added to lastMouseDeltaX/Y.
std::vector<WindowMessage> translateEvent(const SDL_Event& ev, EventLayerState& st);

}  // namespace platform
