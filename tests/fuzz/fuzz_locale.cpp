// Locale files and the text conversions.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "orvex/locale/a_localeserver.h"

int fuzz_locale(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  aLocaleServer server;
  std::string path = fuzz::put("loc/main.txt", data, size);
  // One file goes in twice, with a prefix and without, so the lookups below ask for a prefixed and
  // a bare key.
  server.addLocaleFile(path, "p_");
  server.addLocaleFile(path);
  server.getString("p_TITLE");
  server.isStringExist("TITLE");
  return 0;
}

int fuzz_conversions(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::wstring wide = Utf8ToUnicode(text.c_str(), unsigned(text.size()));
  // Each converted character must fit 16 bits; the test below zero counts where wchar_t is signed.
  for (wchar_t c : wide)
    if (c < 0 || c > 0xFFFF) std::abort();
  WStringToString(wide);
  // Windows-1251 text maps one byte to one character and back again.
  std::wstring fromNarrow = StringToWString(text);
  if (fromNarrow.size() != text.size()) std::abort();
  std::string back = WStringToString(fromNarrow);
  // Byte 0x98 has no character assigned in Windows-1251, so it alone may come back changed.
  for (size_t i = 0; i < text.size(); ++i)
    if (back[i] != text[i] && uint8_t(text[i]) != 0x98) std::abort();
  return 0;
}
