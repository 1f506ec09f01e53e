#pragma once
// Writing image files from RGBA pixels: PNG through libpng, JPEG through libjpeg, and JNG
// assembled here (JHDR, JDAT of libjpeg's stream, IDAT of zlib-deflated alpha rows, IEND).
// Header-only so that the content tool and the tests share one encoder.
// jpeglib.h needs stdio and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

// A component in 0..1 (clamped) as a byte.
inline uint8_t unitByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Pixels as red, green, blue, alpha bytes, rows top to bottom.
struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  RgbaImage(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {}
  uint8_t* at(int x, int y) { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* p = at(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
  // The same from components in 0..1.
  void setUnit(int x, int y, float r, float g, float b, float a) {
    set(x, y, unitByte(r), unitByte(g), unitByte(b), unitByte(a));
  }
};

inline void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

inline std::string encodePng(const RgbaImage& img) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw std::runtime_error("libpng: out of memory");
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: write failed");
  }
  png_set_write_fn(png, &out, appendPngBytes, nullptr);
  png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.height; ++y) png_write_row(png, img.at(0, y));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Baseline JPEG of the colour channels (alpha dropped).
inline std::string encodeJpeg(const RgbaImage& img, int quality) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(img.width);
  cinfo.image_height = JDIMENSION(img.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(size_t(img.width) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* src = img.at(0, int(cinfo.next_scanline));
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = src[x * 4 + c];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return out;
}

inline void putBE32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// One PNG-style chunk: length, type, data, CRC over type and data.
inline void appendChunk(std::string& out, const char* type, const std::string& data) {
  putBE32(out, uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  putBE32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A JNG: the colour as JPEG, and with `alpha` the alpha channel as 8-bit deflated rows.
inline std::string encodeJng(const RgbaImage& img, int quality, bool alpha) {
  std::string out("\x8BJNG\r\n\x1A\n", 8);
  std::string jhdr;
  putBE32(jhdr, uint32_t(img.width));
  putBE32(jhdr, uint32_t(img.height));
  jhdr.push_back(char(alpha ? 14 : 10));  // colour, with or without alpha
  jhdr.push_back(8);                      // sample depth
  jhdr.push_back(8);                      // JPEG baseline
  jhdr.push_back(0);                      // sequential
  jhdr.push_back(char(alpha ? 8 : 0));    // alpha sample depth
  jhdr.push_back(0);                      // alpha compressed as PNG deflate
  jhdr.push_back(0);                      // alpha filter method
  jhdr.push_back(0);                      // alpha not interlaced
  appendChunk(out, "JHDR", jhdr);
  appendChunk(out, "JDAT", encodeJpeg(img, quality));
  if (alpha) {
    std::string rows;
    for (int y = 0; y < img.height; ++y) {
      rows.push_back(0);  // filter: none
      for (int x = 0; x < img.width; ++x) rows.push_back(char(img.at(x, y)[3]));
    }
    uLongf size = compressBound(uLong(rows.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  uLong(rows.size()), 9) != Z_OK)
      throw std::runtime_error("zlib: compress failed");
    packed.resize(size);
    appendChunk(out, "IDAT", packed);
  }
  appendChunk(out, "IEND", "");
  return out;
}

}  // namespace content
