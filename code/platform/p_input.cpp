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

bool macIsKeyDown(int code) {
  Input& in = input();
  return code == 57 ? in.capsLockOn() : keyMapHas(in.keyMap(), code);
}

}  // namespace platform
