#pragma once
// The device state the input server polls once a frame: the keyboard map by Mac virtual
// key code, the mouse buttons, the cursor in the main window, and the system pointer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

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

// Presses and releases noted between two polls, handed to the following polls in the order
// they came. One 30 Hz poll can hold a key's release and its next press (fast typing, a
// doubled letter) or a tap's press and release: reporting only the state at the poll would
// merge or lose them. A poll changes each key at most once, and a press of any key but a
// modifier ends it: a release and the next press of the same key fall into different polls,
// presses keep their order one a poll, and each sees the modifiers held at its time (a
// chord's modifiers come with its key). The state comes from these notes alone: SDL's live
// key state runs ahead of its events and, for modifiers, can disagree with them.
class KeyQueue {
 public:
  void note(int code, bool down);
  // Hands out no change newer than the note numbered `before` (see frontSeq).
  KeyMap poll(uint64_t before = UINT64_MAX);
  bool empty() const { return pending_.empty(); }
  // The number of the oldest note still queued (numbers grow across all queues), or
  // UINT64_MAX.
  uint64_t frontSeq() const { return pending_.empty() ? UINT64_MAX : pending_.front().seq; }

 private:
  struct Change {
    uint8_t code;
    bool down;
    uint64_t seq;
  };
  // A frame loop that stops polling (inactive) must not let the queue grow without end:
  // past the cap notes are dropped.
  static constexpr std::size_t kMaxPending = 1024;
  std::deque<Change> pending_;
  KeyMap reported_{};
};

// The same for the BUTTON_* bits; with nothing queued, a button up now is up (a release
// outside the window layer's sight).
// Keys poll before buttons, each handing out nothing newer than the other's oldest note
// still queued (keys.poll(buttons.frontSeq()), then buttons.poll(down, keys.frontSeq())):
// a click and a key typed before or after it, noted between two polls, reach the GUI in
// the order they came, never in one poll (the GUI holds back a key seen while a button is
// held, and the key's release in the next poll would lose it).
class ButtonQueue {
 public:
  void note(uint32_t bits, bool down);
  uint32_t poll(uint32_t downNow, uint64_t before = UINT64_MAX);
  uint64_t frontSeq() const { return queue_.frontSeq(); }

 private:
  KeyQueue queue_;
};

class Input {
 public:
  virtual ~Input() = default;
  // The keys down now.
  virtual KeyMap keyMap() = 0;
  // The keys of this poll (the one per frame): the presses and releases since, as a
  // KeyQueue hands them out.
  virtual KeyMap pollKeyMap() = 0;
  // BUTTON_* bits of the buttons of this poll, as a ButtonQueue hands them out.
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
