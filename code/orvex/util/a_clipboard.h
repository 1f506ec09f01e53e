#pragma once
// Wide text to and from the system clipboard.
#include <cstdint>
#include <string>

class aClipboard {
 public:
  // Replaces the clipboard's contents by the text; 0 on success.
  static int32_t setText(const std::wstring& text);
  // The clipboard's Unicode text, else its 8-bit text read as Windows-1251, else empty.
  static std::wstring getWideText();
};
