#include "orvex/d3d/gifdecoder.h"

#include <cstring>

namespace {

const uint32_t kMaxSide = 16384;
const uint32_t kMaxCodes = 4096;  // 12-bit codes

uint32_t le16(const uint8_t* p) { return uint32_t(p[0] | p[1] << 8); }

// The bits of the image's data sub-blocks, least significant first.
class CodeReader {
 public:
  CodeReader(const uint8_t* data, uint32_t size, uint32_t pos) : mData(data), mSize(size), mPos(pos) {}
  // False once the data ends (a zero-length block or the file's end).
  bool read(uint32_t width, uint32_t& code) {
    while (mBitCount < width) {
      uint8_t byte;
      if (!nextByte(byte)) return false;
      mBits |= uint32_t(byte) << mBitCount;
      mBitCount += 8;
    }
    code = mBits & ((1u << width) - 1);
    mBits >>= width;
    mBitCount -= width;
    return true;
  }

 private:
  bool nextByte(uint8_t& byte) {
    while (mBlockLeft == 0) {
      if (mEnded || mPos >= mSize || mData[mPos] == 0) {
        mEnded = true;
        return false;
      }
      mBlockLeft = mData[mPos++];
    }
    if (mPos >= mSize) {
      mEnded = true;
      return false;
    }
    byte = mData[mPos++];
    --mBlockLeft;
    return true;
  }

  const uint8_t* mData;
  uint32_t mSize, mPos;
  uint32_t mBlockLeft = 0;
  uint32_t mBits = 0, mBitCount = 0;
  bool mEnded = false;
};

// Colour indices of the image in the order its data gives them; false on a code not yet in
// the table. Indices past the data's end stay unwritten (`count` says how many came).
bool decodeLzw(CodeReader& reader, uint32_t minCodeSize, std::vector<uint8_t>& indices, size_t& count) {
  const uint32_t clear = 1u << minCodeSize, end = clear + 1;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint8_t stack[kMaxCodes + 1];
  uint32_t next = clear + 2, width = minCodeSize + 1;
  int32_t previous = -1;
  uint8_t first = 0;
  count = 0;
  uint32_t code;
  while (count < indices.size() && reader.read(width, code)) {
    if (code == clear) {
      next = clear + 2;
      width = minCodeSize + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code > clear) return false;
      first = uint8_t(code);
      indices[count++] = first;
      previous = int32_t(code);
      continue;
    }
    if (code > next || (code == next && next >= kMaxCodes)) return false;
    const uint32_t read = code;
    size_t sp = 0;
    // A code one past the table repeats the previous string and its first index.
    if (code == next) {
      stack[sp++] = first;
      code = uint32_t(previous);
    }
    // Each entry's prefix is an older entry, so the walk ends at a single index.
    while (code > end) {
      stack[sp++] = suffix[code];
      code = prefix[code];
    }
    first = uint8_t(code);
    stack[sp++] = first;
    if (next < kMaxCodes) {
      prefix[next] = uint16_t(previous);
      suffix[next] = first;
      ++next;
      if (next == (1u << width) && width < 12) ++width;
    }
    previous = int32_t(read);
    while (sp > 0 && count < indices.size()) indices[count++] = stack[--sp];
  }
  return true;
}

}  // namespace

bool gif_layout(const uint8_t* b, uint32_t size, GifLayout& out) {
  out = GifLayout();
  if (!b || size < 13 || (std::memcmp(b, "GIF87a", 6) != 0 && std::memcmp(b, "GIF89a", 6) != 0)) return false;
  uint32_t pos = 13;
  if (b[10] & 0x80) {
    out.globalColours = 2u << (b[10] & 7);
    out.globalTable = b + pos;
    pos += 3 * out.globalColours;
  }
  // Extensions up to the first image; the last graphic control extension before it counts.
  while (pos < size && b[pos] == 0x21) {
    if (pos + 2 > size) return false;
    const uint8_t label = b[pos + 1];
    pos += 2;
    if (label == 0xF9 && pos + 5 <= size && b[pos] == 4) out.transparent = b[pos + 1] & 1 ? b[pos + 4] : -1;
    while (pos < size && b[pos] != 0) pos += 1 + uint32_t(b[pos]);
    ++pos;
  }
  if (pos > size || size - pos < 10 || b[pos] != 0x2C) return false;
  out.image = pos;
  out.width = le16(b + pos + 5);
  out.height = le16(b + pos + 7);
  return true;
}

bool gif_decode(const uint8_t* b, uint32_t size, GifImage& out) {
  out = GifImage();
  GifLayout layout;
  if (!gif_layout(b, size, layout)) return false;
  const uint32_t w = layout.width, h = layout.height, flags = b[layout.image + 9];
  uint32_t pos = layout.image + 10;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
  const uint8_t* table = layout.globalTable;
  uint32_t colours = layout.globalColours;
  if (flags & 0x80) {
    colours = 2u << (flags & 7);
    table = b + pos;
    pos += 3 * colours;
  }
  if (!table || pos >= size || uint64_t(table - b) + 3ull * colours > size) return false;
  const uint32_t minCodeSize = b[pos++];
  if (minCodeSize < 1 || minCodeSize > 11) return false;

  std::vector<uint8_t> indices(size_t(w) * h);
  size_t count = 0;
  CodeReader reader(b, size, pos);
  if (!decodeLzw(reader, minCodeSize, indices, count)) return false;

  // Interlaced rows come in four passes: every eighth from 0, every eighth from 4, every
  // fourth from 2, every second from 1.
  std::vector<uint32_t> rowOf(h);
  if (flags & 0x40) {
    const uint32_t passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    uint32_t r = 0;
    for (const auto& pass : passes)
      for (uint32_t y = pass[0]; y < h; y += pass[1]) rowOf[r++] = y;
  } else {
    for (uint32_t y = 0; y < h; ++y) rowOf[y] = y;
  }
  out.width = w;
  out.height = h;
  out.texels.assign(size_t(w) * h * 4, 0);
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = indices[i];
    uint8_t* t = out.texels.data() + (size_t(rowOf[i / w]) * w + i % w) * 4;
    // An index past the table is black.
    if (index < colours) {
      const uint8_t* rgb = table + 3 * index;
      t[0] = rgb[2];
      t[1] = rgb[1];
      t[2] = rgb[0];
    }
    t[3] = int(index) == layout.transparent ? 0 : 255;
  }
  return true;
}
