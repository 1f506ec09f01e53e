#pragma once
#include "../p_clipboard.h"

namespace platform {

// SDL's clipboard: Unicode text only, and only while SDL's video subsystem is up.
class SdlClipboard : public Clipboard {
 public:
  bool setUnicodeText(const std::string& utf8) override;
  bool getUnicodeText(std::string* utf8) override;
  bool getByteText(std::string* bytes) override;
};

}  // namespace platform
