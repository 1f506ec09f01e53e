#pragma once
// An irregular hit shape: a per-pixel mask read from a 1-bit Windows bitmap.
#include <cstdint>
#include <string>

namespace GUI {

class Region {
 public:
  Region() {}
  virtual ~Region() { Release(); }
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;

  // Replaces the mask; an invalid or missing file is logged and leaves the region as it was.
  void LoadFromBitmap(const std::string& path);
  // y 0 is the top row; false outside the mask or without one.
  bool GetMaskBitAt(unsigned x, unsigned y) const;
  unsigned GetWidth() const { return mWidth; }
  unsigned GetHeight() const { return mHeight; }
  // Frees the mask; the sizes keep their values.
  void Release();

 private:
  uint32_t mWidth = 0;
  uint32_t mHeight = 0;
  uint8_t* mMaskData = nullptr;
};

}  // namespace GUI
