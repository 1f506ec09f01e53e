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

}  // namespace platform
