/*
 * Carries wide text to the platform clipboard as UTF-8 and back, trying the Unicode flavour before
 * the 8-bit one.
 */
#include "a_clipboard.h"

#include "orvex/locale/a_localeserver.h"
#include "platform/p_clipboard.h"

namespace {

// Wide strings hold code points below U+10000, so three bytes at most each.
std::string toUtf8(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    uint32_t c = static_cast<uint32_t>(wc);
    // One '?' replaces a larger value, so the branches below need no four-byte form.
    if (c > 0xFFFF) c = '?';
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      // U+20AC, for example, becomes E2 82 AC: its top 4 bits, then 6 and 6.
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

int32_t aClipboard::setText(const std::wstring& text) {
  return platform::clipboard().setUnicodeText(toUtf8(text)) ? 0 : -1;
}

std::wstring aClipboard::getWideText() {
  platform::Clipboard& clipboard = platform::clipboard();
  std::string text;
  if (clipboard.getUnicodeText(&text)) return Utf8ToUnicode(text);
  if (clipboard.getByteText(&text)) return StringToWString(text);
  return std::wstring();
}
