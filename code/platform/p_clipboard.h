#pragma once
// The system clipboard's text flavours: Unicode text (exchanged as UTF-8) and raw 8-bit text.
#include <string>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard and puts the text on it; false when it could not be obtained.
  virtual bool setUnicodeText(const std::string& utf8) = 0;
  // False when the clipboard holds no Unicode text or can't be read.
  virtual bool getUnicodeText(std::string* utf8) = 0;
  // The 8-bit flavour, exactly its bytes; false when there is none.
  virtual bool getByteText(std::string* bytes) = 0;
};

// The installed clipboard; SDL's unless a test installed its double.
Clipboard& clipboard();
void setClipboard(Clipboard* c);

}  // namespace platform
