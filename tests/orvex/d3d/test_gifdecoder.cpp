// GIF pictures: files written by a plain GIF encoder decode to the same texels as SDL_image
// reads from them, and damaged ones are refused or cut short without harm.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "orvex/d3d/gifdecoder.h"

namespace {

// Low byte first, the order GIF uses for its sizes: 200 becomes C8 00. Bits above the sixteenth
// are dropped.
std::string le16(uint32_t v) { return std::string{char(v & 0xFF), char(v >> 8 & 0xFF)}; }

// Packs codes of varying width into bytes from the lowest bit up, as GIF's LZW data needs. Fewer
// than 8 bits wait between calls, so a 12-bit code fills at most 19 bits of mBits. Two 3-bit
// codes, 4 and then 1, leave 0x0C waiting in 6 bits.
class BitWriter {
 public:
  void put(uint32_t code, uint32_t width) {
    mBits |= code << mCount;
    mCount += width;
    while (mCount >= 8) {
      bytes += char(mBits & 0xFF);
      mBits >>= 8;
      mCount -= 8;
    }
  }
  // The last partial byte is padded with zero bits. The count is not reset, so a second call would
  // append that byte again.
  std::string finish() {
    if (mCount) bytes += char(mBits & 0xFF);
    return bytes;
  }
  std::string bytes;

 private:
  uint32_t mBits = 0, mCount = 0;
};

// The GIF encoder's LZW: a code widens when the entry just made needs the wider one, and a
// full table is cleared.
std::string lzw(const std::vector<uint8_t>& indices, uint32_t minCodeSize) {
  // For a minimum code size of 2 the colours are codes 0 to 3, clear is 4, end is 5, the first new
  // entry is 6 and codes start 3 bits wide.
  const uint32_t clear = 1u << minCodeSize, end = clear + 1;
  BitWriter out;
  std::map<std::pair<uint32_t, uint8_t>, uint32_t> table;
  uint32_t next = clear + 2, width = minCodeSize + 1;
  out.put(clear, width);
  // The code of the string matched so far, or -1 before the first index. A colour index is its own
  // code, so it can start a string directly.
  int64_t prefix = -1;
  for (uint8_t c : indices) {
    if (prefix < 0) {
      prefix = c;
      continue;
    }
    auto it = table.find({uint32_t(prefix), c});
    if (it != table.end()) {
      prefix = it->second;
      continue;
    }
    out.put(uint32_t(prefix), width);
    table[{uint32_t(prefix), c}] = next;
    // The decoder makes each entry one code later than this loop does, so the width grows only
    // once entry 1 << width exists: starting at 3 bits, entries 6 and 7 change nothing and entry 8
    // moves to 4 bits.
    if (next == (1u << width) && width < 12) ++width;
    // Entry 4095 is the last that 12 bits can name. The clear still goes out at the old width, and
    // c is kept as the start of the next string.
    if (++next == 4096) {
      out.put(clear, width);
      table.clear();
      next = clear + 2;
      width = minCodeSize + 1;
    }
    prefix = c;
  }
  // The string still being matched must be written out. Empty input has none and yields just clear
  // and end.
  if (prefix >= 0) out.put(uint32_t(prefix), width);
  out.put(end, width);
  return out.finish();
}

// A length byte precedes each block, which limits it to 255 bytes: 600 bytes become blocks of 255,
// 255 and 90. The zero length at the end closes the list.
std::string subBlocks(const std::string& data) {
  std::string s;
  for (size_t at = 0; at < data.size(); at += 255) {
    const std::string part = data.substr(at, 255);
    s += char(part.size()) + part;
  }
  return s + '\0';
}

// Input of encode(). depth must be 1 to 8, since the file stores depth - 1 in three bits and an
// index is one byte; indices must hold w * h values below 2^depth.
struct Picture {
  uint32_t w, h, depth;  // 2^depth colours
  bool interlaced, localTable;
  int transparent;  // -1 for none
  std::vector<uint8_t> indices;  // rows top to bottom
  std::string palette;           // 3 bytes a colour
};

std::string encode(const Picture& p) {
  std::string table = p.palette;
  table.resize(3u << p.depth, '\0');
  // The top bit announces a colour table and the low three bits give its size: depth 2 makes 0x81,
  // for 4 colours in 12 bytes.
  const char packed = char(0x80 | (p.depth - 1));
  std::string s = "GIF89a" + le16(p.w) + le16(p.h) + (p.localTable ? char(0) : char(0x70 | packed)) + '\0' + '\0';
  if (!p.localTable) s += table;
  // The length is passed because the literal contains zero bytes, at which it would otherwise end.
  if (p.transparent >= 0) s += std::string("\x21\xF9\x04\x01\0\0", 6) + char(p.transparent) + '\0';
  s += ',' + le16(0) + le16(0) + le16(p.w) + le16(p.h) +
       char((p.interlaced ? 0x40 : 0) | (p.localTable ? packed : 0));
  if (p.localTable) s += table;
  std::vector<uint8_t> rows;
  // Interlaced rows are stored in four passes. Of 29 rows, 0, 8, 16, 24 come first, then 4, 12,
  // 20, 28, then 2, 6 and so on to 26, then the odd ones.
  if (p.interlaced) {
    const uint32_t passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& pass : passes)
      for (uint32_t y = pass[0]; y < p.h; y += pass[1])
        rows.insert(rows.end(), p.indices.begin() + y * p.w, p.indices.begin() + (y + 1) * p.w);
  } else {
    rows = p.indices;
  }
  // GIF starts at a minimum code size of 2, even for two colours.
  const uint32_t minCodeSize = p.depth < 2 ? 2 : p.depth;
  return s + char(minCodeSize) + subBlocks(lzw(rows, minCodeSize)) + ';';
}

Picture picture(uint32_t w, uint32_t h, uint32_t depth, uint32_t seed) {
  Picture p{w, h, depth, false, false, -1, {}, {}};
  uint32_t r = seed;
  for (uint32_t i = 0; i < w * h; ++i) {
    r = r * 1103515245u + 12345u;
    // Runs and noise, so that strings grow long and the table fills.
    p.indices.push_back(uint8_t((i / 7 % 3 == 0 ? (r >> 16) : i / 5) % (1u << depth)));
  }
  // 37 is odd, so the red bytes of up to 256 colours all differ even after wrapping, and red alone
  // identifies an index.
  for (uint32_t c = 0; c < (1u << depth); ++c) p.palette += std::string{char(c * 37), char(255 - c * 11), char(c * 5)};
  return p;
}

// The texels SDL_image gives the same bytes.
std::vector<uint8_t> sdlTexels(const std::string& bytes, uint32_t& w, uint32_t& h) {
  // The argument 1 makes the loader close the stream. On failure w and h keep the caller's zeros,
  // which the size checks then catch.
  SDL_Surface* image = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, "GIF");
  if (!image) return {};
  SDL_Surface* bgra = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_BGRA32, 0);
  SDL_FreeSurface(image);
  std::vector<uint8_t> texels;
  w = uint32_t(bgra->w);
  h = uint32_t(bgra->h);
  for (int y = 0; y < bgra->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(bgra->pixels) + size_t(y) * size_t(bgra->pitch);
    texels.insert(texels.end(), row, row + size_t(bgra->w) * 4);
  }
  SDL_FreeSurface(bgra);
  return texels;
}

TEST(GifDecoder, DecodesWhatSdlImageDecodes) {
  struct Case {
    const char* what;
    Picture p;
  };
  Picture interlaced = picture(13, 29, 3, 7), local = picture(40, 9, 4, 8), clear = picture(120, 90, 4, 9),
          seeThrough = picture(16, 16, 2, 10), oneColour = picture(5, 3, 1, 11);
  interlaced.interlaced = true;
  local.localTable = true;
  seeThrough.transparent = 2;
  // Fifteen equal indices encode as 1, 6, 7, 8, 9, strings of 1 to 5 texels. After the first, each
  // code names the entry the decoder is only then making, a case it must handle specially.
  for (uint8_t& i : oneColour.indices) i = 1;
  const Case cases[] = {
      {"two colours", picture(9, 7, 1, 1)},
      {"four colours", picture(31, 17, 2, 2)},
      {"256 colours, a full table cleared", picture(200, 150, 8, 3)},
      {"interlaced", interlaced},
      {"local colour table", local},
      {"16 colours, cleared", clear},
      {"transparent colour", seeThrough},
      {"one colour all over", oneColour},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = encode(c.p);
    GifImage gif;
    ASSERT_TRUE(gif_decode(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), gif));
    EXPECT_EQ(gif.width, c.p.w);
    EXPECT_EQ(gif.height, c.p.h);
    uint32_t w = 0, h = 0;
    const std::vector<uint8_t> reference = sdlTexels(bytes, w, h);
    ASSERT_EQ(w, c.p.w);
    ASSERT_EQ(h, c.p.h);
    ASSERT_EQ(gif.texels.size(), reference.size());
    for (size_t i = 0; i < reference.size(); i += 4) {
      ASSERT_EQ(gif.texels[i + 3], reference[i + 3]) << "texel " << i / 4;
      // Colour under zero alpha is invisible, so the two decoders may differ there.
      if (reference[i + 3]) {
        ASSERT_EQ(gif.texels[i], reference[i]) << "texel " << i / 4;
        ASSERT_EQ(gif.texels[i + 1], reference[i + 1]) << "texel " << i / 4;
        ASSERT_EQ(gif.texels[i + 2], reference[i + 2]) << "texel " << i / 4;
      }
    }
    // And the colours are the picture's own.
    const size_t last = c.p.indices.size() - 1;
    // Comparing with the source palette catches an error both decoders might share. Red is byte 2
    // of a BGRA texel but byte 0 of a palette entry.
    const uint8_t index = c.p.indices[last];
    if (int(index) != c.p.transparent) {
      EXPECT_EQ(gif.texels[last * 4 + 2], uint8_t(c.p.palette[index * 3]));
    }
  }
}

TEST(GifDecoder, DamagedFilesAreRefusedOrCutShort) {
  const Picture p = picture(8, 4, 2, 5);
  const std::string good = encode(p);
  // 25 here: 13 header bytes and a 12-byte table, none of them a comma. From the comma, the width
  // is at offset 5 and the minimum code size at 10.
  const size_t image = good.find(',');
  auto with = [&](size_t at, const std::string& bytes) { return good.substr(0, at) + bytes + good.substr(at + bytes.size()); };
  // 3 bits a code after the clear: a first code past the clear and the end is in no table.
  std::string unknownFirst = good.substr(0, image + 10) + std::string("\x02\x01\x3C\0;", 5);
  struct Case {
    const char* what;
    std::string bytes;
  } refused[] = {
      {"not a GIF", "GIF90a" + good.substr(6)},
      {"the header alone", good.substr(0, 13)},
      {"no image, only the trailer", good.substr(0, image) + ";"},
      {"no colour table", good.substr(0, 10) + '\0' + good.substr(11, 2) + good.substr(13 + 12)},
      {"a minimum code size of 12", with(image + 10, "\x0C")},
      {"a width of 0", with(image + 5, std::string("\0\0", 2))},
      {"a first code in no table", unknownFirst},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    GifImage gif;
    EXPECT_FALSE(gif_decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), uint32_t(c.bytes.size()), gif));
    EXPECT_TRUE(gif.texels.empty());
  }

  // Data that stops early: what came is drawn, the rest is transparent black.
  const std::string cut = good.substr(0, image + 14);
  GifImage gif;
  ASSERT_TRUE(gif_decode(reinterpret_cast<const uint8_t*>(cut.data()), uint32_t(cut.size()), gif));
  ASSERT_EQ(gif.texels.size(), 8u * 4 * 4);
  EXPECT_EQ(gif.texels[2], uint8_t(p.palette[p.indices[0] * 3]));
  EXPECT_EQ(gif.texels[3], 255);
  for (size_t i = gif.texels.size() - 8; i < gif.texels.size(); ++i) EXPECT_EQ(gif.texels[i], 0) << i;
}

// The bytes on which SDL_image's GIF reader writes through a wild pointer: kept with the
// image reader's fuzz findings, here decoded straight.
TEST(GifDecoder, TheFileThatBrokeSdlImagesReaderIsSafe) {
  std::ifstream in(std::string(ORVEX_FUZZ_REGRESSIONS) + "/image/gif-lzw-wild-write", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened also reads as empty, and the test would then prove nothing.
  ASSERT_FALSE(bytes.empty());
  GifImage gif;
  // Refusal and success are both accepted; a decoded picture must have 4 bytes for each texel.
  if (gif_decode(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), gif)) {
    EXPECT_EQ(gif.texels.size(), size_t(gif.width) * gif.height * 4);
  }
}

}  // namespace
