#include "orvex/gui/a_guiregion.h"

#include "orvex/file/a_file.h"
#include "orvex/kernel/a_types.h"

namespace GUI {

namespace {

const uint32_t kPixelsOffset = 10, kWidth = 18, kHeight = 22, kBitCount = 28, kPalette = 54;
// Far beyond any hit mask; keeps a hostile header from asking for gigabytes.
const int32_t kMaxSide = 16384;

uint32_t read32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t read16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

}  // namespace

void Region::LoadFromBitmap(const std::string& path) {
  aFile file(path);
  const uint8_t* data = file.data();
  const uint64_t size = file.getSize();
  // Besides the type and depth, the headers, the size and every pixel row must lie in the
  // file: the header fields are not to be trusted.
  bool valid = data && size > 8 && size >= kPalette + 4 && data[0] == 'B' && data[1] == 'M' &&
               read16(data + kBitCount) == 1;
  int32_t width = 0, height = 0;
  uint64_t rowBytes = 0, offset = 0;
  if (valid) {
    width = int32_t(read32(data + kWidth));
    height = int32_t(read32(data + kHeight));
    offset = read32(data + kPixelsOffset);
    rowBytes = (uint64_t(width) + 31) / 32 * 4;
    valid = width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
            offset + rowBytes * uint64_t(height) <= size;
  }
  if (!valid) {
    a_log("Region::LoadFromBitmap - invalid bitmap file '%s'", path.c_str());
    return;
  }
  Release();
  mWidth = uint32_t(width);
  mHeight = uint32_t(height);
  mMaskData = new uint8_t[size_t(mWidth) * mHeight];
  // With entry 0 black the set bits are inside, otherwise the clear ones: white is inside.
  const uint8_t insideBit = read32(data + kPalette) == 0 ? 1 : 0;
  for (uint32_t y = 0; y < mHeight; ++y) {
    const uint8_t* row = data + offset + rowBytes * (mHeight - 1 - y);
    for (uint32_t x = 0; x < mWidth; ++x) {
      uint8_t bit = (row[x / 8] >> (7 - x % 8)) & 1;
      mMaskData[size_t(y) * mWidth + x] = bit == insideBit ? 1 : 0;
    }
  }
}

bool Region::GetMaskBitAt(unsigned x, unsigned y) const {
  if (!mMaskData || x >= mWidth || y >= mHeight) return false;
  return mMaskData[size_t(y) * mWidth + x] != 0;
}

void Region::Release() {
  delete[] mMaskData;
  mMaskData = nullptr;
}

}  // namespace GUI
