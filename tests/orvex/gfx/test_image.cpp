/*
 * Builds image files in memory, writes them out and loads them through aImage, then compares
 * texels, sizes, reference counts and log lines. The helpers assemble valid and deliberately
 * inconsistent headers byte by byte, so a case can claim a size its data doesn't back. Handles
 * share a counted ImageValue, listed in loadedTextures() while it lives, and the later tests
 * follow that value through copying, loading, releasing and reloading. PNG texels are compared
 * exactly, JPEG-based ones within a tolerance. The last test runs without the fixture, so first
 * the application and then the server is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_jng.h"

using imagetest::ImageTest;
using imagetest::solid;

namespace {

// A 4 x 2 white image whose columns carry the alphas 0, 0x80, 0xFF, 0xFF.
content::RgbaImage alphaColumns() {
  content::RgbaImage img = solid(4, 2, 0xFFFFFFFFu);
  for (int y = 0; y < 2; ++y) {
    // Byte 3 of a texel is its alpha; columns 2 and 3 keep the 0xFF that solid() gave them.
    img.at(0, y)[3] = 0;
    img.at(1, y)[3] = 0x80;
  }
  return img;
}

// Little- and big-endian fields of hand-made headers.
std::string le(uint32_t v, int bytes) {
  // The lowest byte goes first and bytes beyond the field are dropped: le(257, 2) gives 01 01 and
  // le(2, 4) gives 02 00 00 00.
  std::string s;
  for (int i = 0; i < bytes; ++i) s.push_back(char(v >> (8 * i) & 0xFF));
  return s;
}
std::string be(uint32_t v, int bytes) {
  // Reversing the little-endian bytes puts the highest first, as PNG and JPEG store their sizes.
  std::string s = le(v, bytes);
  std::reverse(s.begin(), s.end());
  return s;
}

// A TGA header of the kind (2 plain, 10 run-length) and depth, followed by `data`.
std::string tga(int kind, uint32_t w, uint32_t h, int depth, const std::string& data) {
  // The 18 header bytes are built in order. Strings holding zero bytes need an explicit length, or
  // they would end at the first zero. Sizes have two bytes, so 65535 is the largest that can be
  // claimed, and 0x20 marks the top row as the first one stored.
  return std::string("\0\0", 2) + char(kind) + std::string(9, '\0') + le(w, 2) + le(h, 2) + char(depth) + char(0x20) +
         data;
}

// A BMP with a 40-byte header; compression 0 plain, 1 run-length (8 bits, grey palette).
std::string bmp(int32_t w, int32_t h, int bpp, int compression, const std::string& data) {
  // Only 8-bit images carry a palette: 256 entries of four bytes, entry i being grey i. That moves
  // the pixel data from offset 54 to 54 + 1024 = 1078.
  std::string palette;
  if (bpp == 8)
    for (int i = 0; i < 256; ++i) palette += std::string(3, char(i)) + '\0';
  uint32_t offset = uint32_t(54 + palette.size());
  // A negative height marks rows stored from the top down; the cast keeps its bit pattern for the
  // four-byte field.
  return "BM" + le(offset + uint32_t(data.size()), 4) + le(0, 4) + le(offset, 4) + le(40, 4) + le(uint32_t(w), 4) +
         le(uint32_t(h), 4) + le(1, 2) + le(uint32_t(bpp), 2) + le(uint32_t(compression), 4) +
         le(uint32_t(data.size()), 4) + std::string(16, '\0') + palette + data;
}

// A PNG chunk with its CRC.
std::string pngChunk(const char* type, const std::string& data) {
  std::string out;
  content::appendChunk(out, type, data);
  return out;
}

// A JPEG of `source` with the frame header's size replaced.
std::string jpegClaiming(const std::string& source, uint32_t w, uint32_t h) {
  std::string b = source;
  // After the two marker bytes come a two-byte length and one byte of precision, so the height
  // starts at offset 5, followed by the width. The source must be a baseline JPEG, since other
  // kinds use a different marker.
  size_t sof = b.find("\xFF\xC0");
  b.replace(sof + 5, 4, be(h, 2) + be(w, 2));
  return b;
}

// An 8 x 8 CMYK JPEG of one ink colour, with or without Adobe's marker (which libjpeg
// writes by default, and whose values are conventionally inverted).
std::string cmykJpeg(uint8_t c, uint8_t m, uint8_t y, uint8_t k, bool adobe) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer itself and jpeg_destroy_compress() doesn't release it, so
  // it is copied into the string and freed by hand.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = 8;
  cinfo.image_height = 8;
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  // Set after jpeg_set_defaults(), which turns the marker on for CMYK and would overwrite an
  // earlier choice.
  cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  // One row serves for all eight scanlines, as the image is a single colour.
  for (int x = 0; x < 8; ++x) row.insert(row.end(), {c, m, y, k});
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

// Compares the four bytes one by one, allowing a difference of up to 4 for JPEG loss. A plain
// subtraction of the words would let an error in a low byte borrow from the next.
bool near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 4) return false;
  return true;
}

// Compares pointers without following them, so it may be asked about a value that has already been
// destroyed.
bool listed(aImage::ImageValue* v) {
  auto& l = aImage::loadedTextures();
  return std::find(l.begin(), l.end(), v) != l.end();
}

}  // namespace

TEST_F(ImageTest, JngWithAlphaKeepsTheDecodersTexels) {
  std::string path = put("a.jng", content::encodeJng(alphaColumns(), 100, true));
  aImage img(path, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  ASSERT_EQ(img.getWidth(), 4);
  ASSERT_EQ(img.getHeight(), 2);
  for (int y = 0; y < 2; ++y) {
    // Fully transparent texels come back as 0,0,0,0; the rest keep their colour unpremultiplied.
    EXPECT_EQ(img.getColorAt(0, y), 0x00000000u);
    // White at half alpha must come back as 0x80FFFFFF; premultiplied colour would read about
    // 0x80808080.
    EXPECT_TRUE(gltest::near(img.getColorAt(1, y), 0x80FFFFFFu)) << std::hex << img.getColorAt(1, y);
    EXPECT_TRUE(gltest::near(img.getColorAt(2, y), 0xFFFFFFFFu));
    EXPECT_EQ(img.getColorAt(3, y) >> 24, 0xFFu);
  }
  EXPECT_EQ(img.GetImageValue()->iTexture[aImage::tNormal]->surf_w, 4);
}

TEST_F(ImageTest, JngWithoutAlphaIsOpaqueEvenInTheLowFormat) {
  // The 0565 format word changes nothing: every texture keeps the decoder's alpha.
  std::string path = put("b.jng", content::encodeJng(solid(8, 8, 0xFF808080u), 100, false));
  aImage img(path, D3DFMT_R5G6B5, D3DFMT_R5G6B5);
  ASSERT_EQ(img.getWidth(), 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(gltest::near(img.getColorAt(x, y), 0xFF808080u));
}

// Each file carries the other format's extension, so a choice made by name would hand both to the
// wrong decoder.
TEST_F(ImageTest, TheSignatureChoosesTheDecoderNotTheName) {
  std::string pngAsJng = put("png.jng", content::encodePng(solid(3, 5, 0x80102030u)));
  std::string jngAsPng = put("jng.png", content::encodeJng(alphaColumns(), 100, true));
  aImage a(pngAsJng, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage b(jngAsPng, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  EXPECT_EQ(a.getWidth(), 3);
  EXPECT_EQ(a.getColorAt(2, 4), 0x80102030u);
  EXPECT_EQ(b.getWidth(), 4);
  EXPECT_EQ(b.getColorAt(0, 0), 0u);
  // A 5-6-5 format word keeps the file's alpha too.
  aImage c(pngAsJng, D3DFMT_R5G6B5, D3DFMT_R5G6B5);
  EXPECT_EQ(c.getColorAt(0, 0), 0x80102030u);
  EXPECT_FALSE(logHas("load failed"));
}

TEST_F(ImageTest, BadFilesFailCleanly) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* extraLog;
  } cases[] = {
      {"short.jng", std::string("\x8BJN", 3), nullptr},
      {"text.png", "this is not an image\n", nullptr},
      {"empty.png", "", nullptr},
      {"cut.jng", content::encodeJng(alphaColumns(), 90, true).substr(0, 40), "aImage::createFromMNG - mnglib init/read error!"},
      {"sig.jng", std::string("\x8BJNG", 4), "aImage::createFromMNG - mnglib init/read error!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case without bytes writes no file at all, so it stands for a missing file.
    std::string path = c.bytes.empty() ? tmp.file(c.name) : put(c.name, c.bytes);
    aImage img;
    EXPECT_FALSE(img.load(path, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8));
    EXPECT_EQ(img.getWidth(), 0);
    EXPECT_EQ(img.getColorAt(0, 0), 0u);
    EXPECT_EQ(img.draw(0, 0), -1);
    EXPECT_TRUE(logHas("Texture \"" + path + "\" load failed ("));
    // Files with the full four-byte JNG signature get as far as the MNG library and log its error
    // as well. The three-byte one is turned away before that.
    if (c.extraLog) {
      EXPECT_TRUE(logHas(c.extraLog));
    }
  }
}

TEST_F(ImageTest, HeaderSizesBeyondTheLimitOrTheFileAreRefused) {
  // In a run packet the top bit marks a run and the other seven hold the length less one, so 0xFF
  // means 128 pixels.
  const std::string run24 = std::string("\xFF") + "\x10\x20\x30";  // 128 pixels of one colour
  std::string png = content::encodePng(solid(4, 4, 0xFF102030u));
  // A chunk starts with its four-byte length, ahead of the type name. The tail taken here runs to
  // the end of the file and includes the closing chunk.
  std::string idat = png.substr(png.find("IDAT") - 4);
  auto pngOf = [&](uint32_t w, uint32_t h, const std::string& rest) {
    // The replaced header gets a correct CRC from pngChunk(), so the refusal must come from the
    // size and not from a damaged chunk.
    return png.substr(0, 8) + pngChunk("IHDR", be(w, 4) + be(h, 4) + std::string("\x08\x06\0\0\0", 5)) + rest;
  };
  std::string jpeg = content::encodeJpeg(solid(8, 8, 0xFF102030u), 90);
  // A GIF whose image is w x h, with a few codes of data.
  auto gif = [](uint32_t w, uint32_t h) {
    // The logical screen stays 1 x 1 and the image descriptor alone carries the large size, so a
    // check of the screen size would not notice it. Both palette entries are white.
    return std::string("GIF89a") + le(1, 2) + le(1, 2) + std::string("\x80\0\0", 3) + std::string(6, '\xFF') + "," +
           le(0, 4) + le(w, 2) + le(h, 2) + std::string("\0\x02\x02\x44\x01\0;", 7);
  };
  // Two limits are probed. A side of 16385 is refused even when all its pixels are present, as in
  // the wide TGA and PNG. Other cases claim more than the file can fill: 257 pixels from two runs
  // of 128, or four BMP rows of 12 bytes with 47 bytes supplied.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"rle-65535.tga", tga(10, 65535, 65535, 24, run24 + run24 + std::string("\0\0", 2))},
      {"rle-16384.tga", tga(10, 16384, 16384, 24, run24 + run24)},
      {"rle-one-too-many.tga", tga(10, 257, 1, 24, run24 + run24)},
      {"plain-too-wide.tga", tga(2, 16385, 1, 24, std::string(16385 * 3, '\x7F'))},
      {"30000.bmp", bmp(30000, 30000, 32, 0, std::string(100, '\0'))},
      {"top-down-30000.bmp", bmp(30000, -30000, 24, 0, std::string(100, '\0'))},
      {"rows-short-by-one.bmp", bmp(4, 4, 24, 0, std::string(4 * 12 - 1, '\0'))},
      {"rle8-16384.bmp", bmp(16384, 16384, 8, 1, std::string("\0\x01", 2))},
      {"16384.gif", gif(16384, 16384)},
      {"16384.jpg", jpegClaiming(jpeg, 16384, 16384)},
      {"too-wide.jpg", jpegClaiming(jpeg, 16385, 8)},
      {"16384.png", pngOf(16384, 16384, idat)},
      {"too-wide.png", content::encodePng(solid(16385, 1, 0xFF102030u))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = put(c.name, c.bytes);
    aImage img;
    EXPECT_FALSE(img.load(path, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8));
    EXPECT_EQ(img.getWidth(), 0);
    EXPECT_TRUE(logHas("Texture \"" + path + "\" load failed (")) << log();
  }
  // The same kinds within their bounds decode.
  std::string plain = tga(2, 2, 1, 24, "\x30\x20\x10\x30\x20\x10");
  // Two runs of 128 fill exactly 256 pixels, one fewer than the refused case above.
  std::string rle = tga(10, 256, 1, 24, run24 + run24);
  // A row of two 24-bit pixels takes 6 bytes and is padded to 8, so two rows need 16.
  std::string rows = bmp(2, 2, 24, 0, std::string(16, '\x40'));
  // One run of 255 pixels in grey 0x80, then the two-byte end-of-bitmap code.
  std::string rle8 = bmp(255, 1, 8, 1, std::string("\xFF\x80\0\x01", 4));
  for (const std::string& bytes : {plain, rle, rows, rle8, gif(1, 1)}) {
    aImage img(put("fits.img", bytes), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    EXPECT_GT(img.getWidth(), 0);
    EXPECT_EQ(img.getColorAt(img.getWidth() - 1, 0) >> 24, 0xFFu);
  }
}

TEST_F(ImageTest, CmykJpegsAreOpaqueWithTheBlackInTheColour) {
  // With the marker 255 means no ink, and each colour is scaled by the black value: blue 255 with
  // black 128 gives 255 * 128 / 255 = 0x80. Without it 255 means full ink, so full cyan and yellow
  // leave green.
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t argb;
  } cases[] = {
      {"Adobe's inverted red", cmykJpeg(255, 0, 0, 255, true), 0xFFFF0000u},
      {"Adobe's inverted half-black blue", cmykJpeg(0, 0, 255, 128, true), 0xFF000080u},
      {"plain green without black", cmykJpeg(255, 0, 255, 0, false), 0xFF00FF00u},
      {"plain black", cmykJpeg(0, 0, 0, 255, false), 0xFF000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    aImage img(put("cmyk.jpg", c.bytes), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    ASSERT_EQ(img.getWidth(), 8);
    EXPECT_TRUE(near(img.getColorAt(3, 3), c.argb)) << std::hex << img.getColorAt(3, 3);
  }
}

TEST_F(ImageTest, TheReadCallbackCopiesAtMostWhatRemains) {
  aJngDecoder dec;
  const uint8_t bytes[5] = {1, 2, 3, 4, 5};
  dec.data = bytes;
  dec.size = 5;
  // Starting at 3 of 5 leaves two bytes, fewer than the eight requested below.
  dec.offset = 3;
  // The decoder's address goes in as user data, which is how the callbacks find it from the
  // handle. libmng expects zeroed memory, hence calloc.
  mng_handle mng = mng_initialize(&dec, [](mng_size_t n) -> mng_ptr { return calloc(1, n); },
                                  [](mng_ptr p, mng_size_t) { free(p); }, MNG_NULL);
  ASSERT_NE(mng, nullptr);
  uint8_t buf[8] = {0};
  // 99 is a marker: the callback has to write the count even when it copies nothing.
  mng_uint32 read = 99;
  EXPECT_TRUE(orvex_mngreaddata(mng, buf, 8, &read));
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(buf[0], 4);
  EXPECT_EQ(buf[1], 5);
  EXPECT_EQ(dec.offset, 5u);
  // At the end of the data the call still succeeds and reports 0 bytes.
  EXPECT_TRUE(orvex_mngreaddata(mng, buf, 8, &read));
  EXPECT_EQ(read, 0u);
  // No canvas yet: no row to hand out.
  EXPECT_EQ(orvex_mnggetcanvasline(mng, 0), nullptr);
  mng_cleanup(&mng);
}

TEST_F(ImageTest, HandlesShareOneCountedValue) {
  std::string path = putPng("a.png", 2, 2, 0xFF00FF00u);
  // Kept on the heap so that the first handle can be deleted while its copies live on.
  auto* first = new aImage(path, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::ImageValue* v = first->GetImageValue();
  EXPECT_TRUE(listed(v));
  {
    aImage second(*first);
    EXPECT_EQ(second.GetImageValue(), v);
    EXPECT_EQ(v->refCount, 2);
    aImage third;
    third = second;
    EXPECT_EQ(v->refCount, 3);
    // Assigning a handle to itself, or to one with the same value, must leave the count at 3.
    // Releasing the old value before taking the new one could destroy it in between if this were
    // the last handle.
    third = third;
    third = *first;
    EXPECT_EQ(v->refCount, 3);
    delete first;
    EXPECT_EQ(v->refCount, 2);
    // The value outlives the handle that loaded it: the texture can still be read with two handles
    // left.
    EXPECT_EQ(third.getColorAt(1, 1), 0xFF00FF00u);
  }
  // The last two handles went at the end of the block, and the value left the list with them.
  EXPECT_FALSE(listed(v));
}

TEST_F(ImageTest, MoreThan65535HandlesShareOneValue) {
  aImage img(putPng("a.png", 2, 2, 0xFF00FF00u), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::ImageValue* value = img.GetImageValue();
  {
    std::vector<aImage> copies(70000, img);
    // 70000 copies and the original make 70001. A 16-bit count would have wrapped to 4465 and
    // released the value while handles still used it.
    EXPECT_EQ(value->refCount, 70001u);
    copies.resize(1);
    EXPECT_EQ(value->refCount, 2u);
  }
  EXPECT_EQ(value->refCount, 1u);
  EXPECT_TRUE(listed(value));
  EXPECT_EQ(img.getColorAt(1, 1), 0xFF00FF00u);
}

TEST_F(ImageTest, LoadingASharedLoadedValueLeavesTheOthersTheOldImage) {
  std::string green = putPng("g.png", 2, 2, 0xFF00FF00u), red = putPng("r.png", 3, 3, 0xFFFF0000u);
  aImage a(green, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage b(a);
  // Since the shared value already holds a texture, loading gives b a new value and lowers the old
  // count to 1, so a keeps its green image.
  ASSERT_TRUE(b.load(red, D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8));
  EXPECT_NE(a.GetImageValue(), b.GetImageValue());
  EXPECT_EQ(a.GetImageValue()->refCount, 1);
  EXPECT_EQ(a.getColorAt(0, 0), 0xFF00FF00u);
  EXPECT_EQ(b.getColorAt(2, 2), 0xFFFF0000u);
}

TEST_F(ImageTest, LoadingASharedEmptyValueFillsItForEveryHandle) {
  aImage a(tmp.file("missing.png"), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage b(a);
  EXPECT_EQ(b.GetImageValue(), a.GetImageValue());
  // The failed load left a value without a texture. Loading into it fills it in place instead of
  // separating b, unlike with a value that is already loaded.
  ASSERT_TRUE(b.load(putPng("g.png", 2, 2, 0xFF00FF00u), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8));
  EXPECT_EQ(b.GetImageValue(), a.GetImageValue());
  // a was left on the normal record, so it shows the texture at once.
  EXPECT_EQ(a.getWidth(), 2);
  EXPECT_EQ(a.getColorAt(1, 0), 0xFF00FF00u);
}

TEST_F(ImageTest, BlankImagesSurviveAReload) {
  aImage img;
  ASSERT_TRUE(img.create(640, 480));
  EXPECT_EQ(img.getWidth(), 640);
  EXPECT_EQ(img.getHeight(), 480);
  aImage::LockInfo info;
  ASSERT_TRUE(img.lock(info, nullptr, false));
  EXPECT_EQ(info.pitch, 640);
  // The pitch counts pixels, not bytes, so the last pixel of the last row is at 479 * 640 + 639.
  info.data[479 * 640 + 639] = 0x12345678u;
  img.unlock();
  IDirect3DTexture8* blank = img.GetImageValue()->iTexture[aImage::tNormal]->texture;
  aImage named(putPng("n.png", 2, 2, 0xFF0000FFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  // A device reset with the reload flag: named images come back from their files.
  gs->needReload = true;
  // Switching vsync resets the device. With needReload set the reset also reloads the images and
  // then clears the flag.
  gs->setVSync(!gs->getVSync());
  EXPECT_FALSE(gs->needReload);
  // A blank image has no file to come back from, so its texture must be kept: both the pointer and
  // the texel written earlier are unchanged.
  EXPECT_EQ(img.GetImageValue()->iTexture[aImage::tNormal]->texture, blank);
  EXPECT_EQ(img.getColorAt(639, 479), 0x12345678u);
  EXPECT_EQ(named.getColorAt(1, 1), 0xFF0000FFu);
}

TEST_F(ImageTest, AReloadRebuildsTheEffects) {
  aImage img(putPng("c.png", 2, 1, 0xC80A141Fu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::GrayScaleParam inPlace;
  inPlace.flagSetForThisImage = true;
  ASSERT_TRUE(img.setEffect(aImage::GRAYSCALE, &inPlace));
  // Grey is the mean of the channels, (10 + 20 + 31) / 3 = 20 = 0x14, and the alpha 0xC8 is kept.
  EXPECT_EQ(img.getColorAt(0, 0), 0xC8141414u);
  // Releasing drops the textures but keeps the values, which the reload needs. The file still
  // holds the coloured texel, so grey afterwards shows that the effect was applied again.
  aImage::releaseAllTextures();
  EXPECT_EQ(img.GetImageValue()->iTexture[aImage::tNormal]->texture, nullptr);
  aImage::reloadAllTextures();
  EXPECT_EQ(img.getColorAt(1, 0), 0xC8141414u);
}

TEST_F(ImageTest, PixelReadsOutsideTheImageGiveZero) {
  aImage img(putPng("p.png", 4, 3, 0xFF336699u), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  // x = 4 and y = 3 are one past the last column and row. Zero is also what a transparent texel
  // gives, so the result alone doesn't tell the two apart.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {100, 100}}) EXPECT_EQ(img.getColorAt(x, y), 0u);
  EXPECT_EQ(img.getColorAt(3, 2), 0xFF336699u);
}

TEST_F(ImageTest, LockingAnImageWithoutTextureFails) {
  aImage img;
  aImage::LockInfo info;
  EXPECT_FALSE(img.lock(info, nullptr, true));
  // A failed lock leaves the data pointer null, so callers must check the result before writing.
  EXPECT_EQ(info.data, nullptr);
  EXPECT_TRUE(logHas("Image lock failed!"));
}

TEST(ImageWithoutServer, LoadingLogsAndLoadsNothing) {
  testsupport::TempDir tmp;
  a_logOpen(tmp.file("orvex.log"));
  {
    aImage img(tmp.file("x.png"), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    EXPECT_EQ(img.getWidth(), 0);
  }
  {
    // An application now exists but no server, which leads to the second of the two messages.
    aApplication app;
    aImage img(tmp.file("x.png"), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  }
  a_logClose();
  std::string log = testsupport::readFile(tmp.file("orvex.log"));
  EXPECT_NE(log.find("aImage. Error, aApplication object not created!"), std::string::npos);
  EXPECT_NE(log.find("aImage. Error, aGraphServer object not created!"), std::string::npos);
}
