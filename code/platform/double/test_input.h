#pragma once
// Scripted test double of the input device state: the test sets keys, buttons and the
// cursor; setKey and the button calls are also noted for the polls, as the window layer
// notes its events (`keys` alone is the live map). Pointer moves and shapes are recorded.
#include <vector>

#include "../p_input.h"

namespace platform {

class TestInput : public Input {
 public:
  KeyMap keyMap() override { return keys; }
  KeyMap pollKeyMap() override { return keyQueue_.poll(buttonQueue_.frontSeq()); }
  uint32_t pollButtons() override { return buttonQueue_.poll(down_, keyQueue_.frontSeq()); }
  Point cursorPosition() override { return cursor; }
  void moveCursor(int x, int y) override {
    moves.push_back({x, y});
    cursor = {x, y};
  }
  void setThemeCursor(int cursorId) override {
    themeCursors.push_back(cursorId);
    systemCursorShown = true;
  }
  void showSystemCursor(bool show) override { systemCursorShown = show; }
  bool capsLockOn() override { return capsLock; }

  void setKey(int macCode, bool down) {
    keyMapSet(keys, macCode, down);
    keyQueue_.note(macCode, down);
  }
  void pressButtons(uint32_t bits) {
    down_ |= bits;
    buttonQueue_.note(bits, true);
  }
  void releaseButtons(uint32_t bits) {
    down_ &= ~bits;
    buttonQueue_.note(bits, false);
  }

  KeyMap keys{};
  Point cursor{0, 0};
  std::vector<Point> moves;
  std::vector<int> themeCursors;
  bool systemCursorShown = true;
  bool capsLock = false;

 private:
  uint32_t down_ = 0;
  ButtonQueue buttonQueue_;
  KeyQueue keyQueue_;
};

class ScopedInput {
 public:
  explicit ScopedInput(Input& in) { setInput(&in); }
  ~ScopedInput() { setInput(nullptr); }
  ScopedInput(const ScopedInput&) = delete;
  ScopedInput& operator=(const ScopedInput&) = delete;
};

}  // namespace platform
