/*
 * Hands out the installed clipboard, or an SDL one constructed on the first call.
 */
#include "p_clipboard.h"

#include "sdl/sdl_clipboard.h"

namespace platform {
namespace {
Clipboard* g_clipboard = nullptr;
}

Clipboard& clipboard() {
  static SdlClipboard sdl;
  return g_clipboard ? *g_clipboard : sdl;
}

void setClipboard(Clipboard* c) { g_clipboard = c; }

}  // namespace platform
