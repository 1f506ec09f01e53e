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

// The window layer reports every button and key press of the main window here, so a
// press that is released before the next poll is still seen by it.
void sdlInputNotePress(Uint8 sdlButton);
void sdlInputNoteKey(SDL_Scancode scancode);

// BUTTON_* bits of an SDL button state mask.
uint32_t buttonBits(Uint32 sdlMask);

}  // namespace platform
