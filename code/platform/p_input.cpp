#include "p_input.h"

#include "sdl/sdl_input.h"

namespace platform {
namespace {
Input* g_input = nullptr;
}

Input& input() {
  static SdlInput sdl;
  return g_input ? *g_input : sdl;
}

void setInput(Input* in) { g_input = in; }

namespace {

// Command, Shift, Caps Lock, Option and Control, left and right.
bool isModifier(int code) { return code >= 54 && code <= 62; }

// Numbers the notes of every queue in the order they came.
uint64_t g_nextSeq = 0;

}  // namespace

void KeyQueue::note(int code, bool down) {
  if (code < 0 || code >= 128 || pending_.size() >= kMaxPending) return;
  pending_.push_back({uint8_t(code), down, g_nextSeq++});
}

KeyMap KeyQueue::poll(uint64_t before) {
  KeyMap changed{};
  while (!pending_.empty()) {
    Change c = pending_.front();
    // Nothing new: a press of a key held, a release of a key up.
    if (keyMapHas(reported_, c.code) == c.down) {
      pending_.pop_front();
      continue;
    }
    if (c.seq >= before) break;
    if (keyMapHas(changed, c.code)) break;
    pending_.pop_front();
    keyMapSet(reported_, c.code, c.down);
    keyMapSet(changed, c.code, true);
    if (c.down && !isModifier(c.code)) break;
  }
  return reported_;
}

void ButtonQueue::note(uint32_t bits, bool down) {
  for (int i = 0; i < 3; ++i)
    if (bits & (1u << i)) queue_.note(i, down);
}

uint32_t ButtonQueue::poll(uint32_t downNow, uint64_t before) {
  // With nothing queued, a button up now is up: its release escaped the window layer.
  if (queue_.empty())
    for (int i = 0; i < 3; ++i)
      if (!(downNow & (1u << i))) queue_.note(i, false);
  KeyMap now = queue_.poll(before);
  uint32_t bits = 0;
  for (int i = 0; i < 3; ++i)
    if (keyMapHas(now, i)) bits |= 1u << i;
  return bits;
}

bool macIsKeyDown(int code) {
  Input& in = input();
  return code == 57 ? in.capsLockOn() : keyMapHas(in.keyMap(), code);
}

}  // namespace platform
