#pragma once
// The per-frame picture of the keyboard and the mouse: for each key and button whether it
// went down or up in this frame or is held, the cursor in game coordinates, and the
// animated mouse cursor. Polled once a frame by the frame loop (readEvents).
#include <array>
#include <cstdint>

#include "orvex/gfx/a_anim.h"
#include "orvex/kernel/a_application.h"


class aInputServer : public aInputServerBase {
 public:
  enum KEY_STATE { ks_none = 0, ks_up = 1, ks_down = 2, ks_pressed = 3 };

  struct MouseState {
    int32_t lX, lY, lZ;
    uint8_t rgbButtons[4];
  };

  aInputServer();
  ~aInputServer() override;
  aInputServer(const aInputServer&) = delete;
  aInputServer& operator=(const aInputServer&) = delete;

  void createMouseDevice(bool showCursor);
  // A new animation becomes the drawn cursor; none, or the same one again, removes it.
  void loadMouseCursor(aAnim* anim, short hotX, short hotY);
  void setSystemCursor(int cursorId);
  void setMouseCursorPos(int x, int y);
  void getMouseCursorPos(int& x, int& y) const;
  bool isCursorShowed() const { return cursorShowed; }

  void readEvents() override;

  bool isKeyPressed(int k) override;
  bool isKeyPressed(int k1, int k2);
  bool isKeyDownNow(int k) override;
  bool isKeyDownNow(int k1, int k2);
  bool isKeyDownNow();
  bool gfxCursorPosition(int& x, int& y) override;
  bool isMouseButtonPressed(int b);
  bool isMouseButtonDownNow(int b);
  bool isMouseButtonUpNow(int b);
  bool isMouseButtonDownNow();
  int32_t getMouseDx() const { return mouseState.lX; }
  int32_t getMouseDy() const { return mouseState.lY; }
  float getMouseWheelDelta() const { return float(mouseState.lZ) / 120.0f; }

  KEY_STATE keyStateBuffer[256];
  KEY_STATE mouStateBuffer[3];
  uint8_t keyState[256];
  MouseState mouseState;
  bool cursorShowed = true;
  short curs_x = 0, curs_y = 0;
  int32_t mouse_x = 0, mouse_y = 0;
  static aAnim* lastGfxCursor;

  // The key index of each Mac virtual key code: the code itself for the keys the poll
  // reports, 254 for all others.
  static const std::array<uint8_t, 128> TranslatedDIKCodes;

 private:
  void readKeybEvents();
  void readMouseEvents();
  // The pointer's game position, read afresh: each poll, and each time the screen
  // transform changes (the cursor drawn after a mode change is at the pointer).
  void readMousePosition();
  static void onScreenTransformChanged(void* self);
  static void setKeyState(KEY_STATE* states, int index, bool isDown);
  static KEY_STATE stateOf(const KEY_STATE* states, int count, int index);
  // No application object counts as active.
  static bool appActive();
};
