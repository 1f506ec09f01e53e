#pragma once
#include <SDL.h>

#include "../p_input.h"

namespace platform {

// The input device state on SDL, of the main window.
class SdlInput : public Input {
 public:
  KeyMap keyMap() override;
  KeyMap pollKeyMap() override;
  uint32_t pollButtons() override;
  Point cursorPosition() override;
  void moveCursor(int x, int y) override;
  void setThemeCursor(int cursorId) override;
  void showSystemCursor(bool show) override;
  bool capsLockOn() override;
};

// The window layer reports every button press and release of the main window, and every
// key press and release, here: the polls hand them out in order (KeyQueue), so none that
// falls between two polls is lost.
void sdlInputNoteButton(Uint8 sdlButton, bool down);
void sdlInputNoteKey(SDL_Scancode scancode, bool down);

// BUTTON_* bits of an SDL button state mask.
uint32_t buttonBits(Uint32 sdlMask);

}  // namespace platform
