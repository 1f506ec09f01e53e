/*
 * Passes UTF-8 text to and from SDL's clipboard, reporting failure while video is down.
 */
#include "sdl_clipboard.h"

#include <SDL.h>

namespace platform {

bool SdlClipboard::setUnicodeText(const std::string& utf8) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool SdlClipboard::getUnicodeText(std::string* utf8) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  *utf8 = text;
  // SDL allocated this text, so it is released with SDL's own function once copied.
  SDL_free(text);
  return true;
}

bool SdlClipboard::getByteText(std::string*) { return false; }

}  // namespace platform
