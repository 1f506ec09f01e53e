#pragma once
// Test double of the clipboard: both text flavours held in memory.
#include <string>

#include "../p_clipboard.h"

namespace platform {

class TestClipboard : public Clipboard {
 public:
  bool setUnicodeText(const std::string& utf8) override {
    if (!available) return false;
    unicode = utf8;
    hasUnicode = true;
    hasBytes = false;
    bytes.clear();
    return true;
  }
  bool getUnicodeText(std::string* utf8) override {
    if (!available || !hasUnicode) return false;
    *utf8 = unicode;
    return true;
  }
  bool getByteText(std::string* out) override {
    if (!available || !hasBytes) return false;
    *out = bytes;
    return true;
  }

  // What another program might have put there: only the 8-bit flavour.
  void putBytesOnly(const std::string& b) {
    bytes = b;
    hasBytes = true;
    unicode.clear();
    hasUnicode = false;
  }

  bool available = true;  // false: the clipboard can't be obtained
  bool hasUnicode = false, hasBytes = false;
  std::string unicode, bytes;
};

class ScopedClipboard {
 public:
  explicit ScopedClipboard(Clipboard& c) { setClipboard(&c); }
  ~ScopedClipboard() { setClipboard(nullptr); }
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
};

}  // namespace platform
