#pragma once
// Writing 1-bit Windows bitmaps (the GUI's hit masks). Header-only so that the content tool
// and the tests share one encoder.
#include <cstdint>
#include <functional>
#include <string>

namespace content {

inline void putLe(std::string& s, size_t at, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + size_t(i)] = char(value >> (8 * i) & 0xFF);
}

// bit(x, y), y 0 the top row, gives each pixel's bit; entry0 and entry1 are the palette
// (0x00RRGGBB). Rows are stored bottom first, each padded to 4 bytes.
inline std::string encodeBmp1(int32_t width, int32_t height, const std::function<bool(int, int)>& bit,
                              uint32_t entry0 = 0x000000, uint32_t entry1 = 0xFFFFFF) {
  const uint32_t row = (uint32_t(width) + 31) / 32 * 4;
  const uint32_t offset = 14 + 40 + 8;
  std::string s(offset + row * uint32_t(height), '\0');
  s[0] = 'B';
  s[1] = 'M';
  putLe(s, 2, uint32_t(s.size()), 4);
  putLe(s, 10, offset, 4);
  putLe(s, 14, 40, 4);
  putLe(s, 18, uint32_t(width), 4);
  putLe(s, 22, uint32_t(height), 4);
  putLe(s, 26, 1, 2);
  putLe(s, 28, 1, 2);
  putLe(s, 34, row * uint32_t(height), 4);
  putLe(s, 46, 2, 4);
  putLe(s, 54, entry0, 4);
  putLe(s, 58, entry1, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (bit(x, y)) s[offset + row * uint32_t(height - 1 - y) + uint32_t(x / 8)] |= char(0x80 >> (x % 8));
  return s;
}

}  // namespace content
