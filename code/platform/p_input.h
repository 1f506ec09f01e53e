#pragma once
// The device state the input server polls once a frame: the keyboard map by Mac virtual
// key code, the mouse buttons, the cursor in the main window, and the system pointer.
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// One bit per Mac virtual key code (US layout): bit (code % 8) of byte (code / 8).
using KeyMap = std::array<uint8_t, 16>;

inline bool keyMapHas(const KeyMap& map, int code) {
  return code >= 0 && code < 128 && (map[std::size_t(code) / 8] >> (code % 8) & 1) != 0;
}
inline void keyMapSet(KeyMap& map, int code, bool down) {
  if (code < 0 || code >= 128) return;
  uint8_t bit = uint8_t(1u << (code % 8));
  if (down)
    map[std::size_t(code) / 8] |= bit;
  else
    map[std::size_t(code) / 8] &= uint8_t(~bit);
}

enum : uint32_t {
  BUTTON_PRIMARY = 1,
  BUTTON_SECONDARY = 2,
  BUTTON_TERTIARY = 4,
};

struct Point {
  int x, y;
};

// Touchpads deliver a tap's press and release within one 30 Hz frame (and so can a
// quick key tap); polling the live state alone would never see it. The latches keep
// every press until the next poll, which reports it as down.
class ButtonLatch {
 public:
  void press(uint32_t bits) { latched_ |= bits; }
  uint32_t poll(uint32_t downNow) {
    uint32_t r = downNow | latched_;
    latched_ = 0;
    return r;
  }

 private:
  uint32_t latched_ = 0;
};

class KeyLatch {
 public:
  void press(int code) { keyMapSet(latched_, code, true); }
  KeyMap poll(KeyMap downNow) {
    for (std::size_t i = 0; i < downNow.size(); ++i) downNow[i] |= latched_[i];
    latched_ = KeyMap{};
    return downNow;
  }

 private:
  KeyMap latched_{};
};

class Input {
 public:
  virtual ~Input() = default;
  // The keys down now.
  virtual KeyMap keyMap() = 0;
  // The keys down now or pressed since the previous call (for the one per-frame poll).
  virtual KeyMap pollKeyMap() = 0;
  // BUTTON_* bits of the buttons down now or pressed since the previous call.
  virtual uint32_t pollButtons() = 0;
  // The cursor relative to the main window's content, in drawable pixels (the units of
  // the screen transform); outside the window the values leave the content's range.
  virtual Point cursorPosition() = 0;
  // Moves the system pointer to a point of the content, in drawable pixels.
  virtual void moveCursor(int x, int y) = 0;
  // Shows the system pointer with the standard shape of a theme-cursor id (0 the arrow).
  virtual void setThemeCursor(int cursorId) = 0;
  // Hides the system pointer while the game draws its own.
  virtual void showSystemCursor(bool show) = 0;
  // Whether Caps Lock is on: the lock's state, not the key's.
  virtual bool capsLockOn() { return keyMapHas(keyMap(), 57); }
};

Input& input();
void setInput(Input* in);

// Whether the key of a Mac virtual key code is down now, read afresh; for Caps Lock (57)
// whether the lock is on, as the Mac's key map reports it.
bool macIsKeyDown(int code);

}  // namespace platform
