// The demo's first images, painted procedurally: a checker, a colour gradient fading out,
// a soft round glow, a shaded ball (PNG with alpha) and a backdrop (JPEG).
// jpeglib.h needs stdio and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "content.h"

namespace {

// Pixels as red, green, blue, alpha bytes, rows top to bottom.
struct Image {
  int width, height;
  std::vector<uint8_t> rgba;
  Image(int w, int h) : width(w), height(h), rgba(size_t(w) * size_t(h) * 4) {}
  void set(int x, int y, float r, float g, float b, float a) {
    uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    const float c[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
  }
};

void appendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

std::string encodePng(const Image& img) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) throw std::runtime_error("libpng: out of memory");
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng: write failed");
  }
  png_set_write_fn(png, &out, appendPng, nullptr);
  png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < img.height; ++y) png_write_row(png, &img.rgba[size_t(y) * size_t(img.width) * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string encodeJpeg(const Image& img, int quality) {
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
    const uint8_t* src = &img.rgba[size_t(cinfo.next_scanline) * size_t(img.width) * 4];
    for (int x = 0; x < img.width; ++x)
      for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + size_t(c)] = src[x * 4 + c];
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&cinfo);
  free(buffer);
  return out;
}

Image checker() {
  Image img(256, 256);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      bool dark = ((x / 32) + (y / 32)) % 2 != 0;
      img.set(x, y, dark ? 0.18f : 0.85f, dark ? 0.22f : 0.78f, dark ? 0.30f : 0.62f, 1.0f);
    }
  return img;
}

Image gradient() {
  Image img(256, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = float(x) / float(img.width - 1), v = float(y) / float(img.height - 1);
      img.set(x, y, 1.0f - u, 0.5f + 0.5f * std::sin(u * 3.14159f), u, 1.0f - v);
    }
  return img;
}

Image glow() {
  Image img(128, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float dx = (float(x) + 0.5f - 64.0f) / 64.0f, dy = (float(y) + 0.5f - 64.0f) / 64.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::pow(std::max(0.0f, 1.0f - d), 2.0f);
      img.set(x, y, 1.0f, 0.85f, 0.45f + 0.5f * a, a);
    }
  return img;
}

Image ball() {
  Image img(64, 64);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float dx = (float(x) + 0.5f - 32.0f) / 30.0f, dy = (float(y) + 0.5f - 32.0f) / 30.0f;
      float d2 = dx * dx + dy * dy;
      // Lit from the top left; the rim is antialiased over one pixel.
      float z = std::sqrt(std::max(0.0f, 1.0f - d2));
      float light = std::max(0.0f, (-dx - dy + z) / 1.7320508f);
      float edge = std::clamp((1.0f - std::sqrt(d2)) * 30.0f, 0.0f, 1.0f);
      img.set(x, y, 0.25f + 0.7f * light, 0.12f + 0.35f * light, 0.10f + 0.2f * light, edge);
    }
  return img;
}

Image backdrop() {
  Image img(845, 768);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = float(x) / float(img.width), v = float(y) / float(img.height);
      float hill = 0.62f + 0.06f * std::sin(u * 9.0f) + 0.03f * std::sin(u * 23.0f + 1.3f);
      if (v < hill)
        img.set(x, y, 0.20f + 0.35f * v, 0.28f + 0.40f * v, 0.55f + 0.25f * v, 1.0f);
      else
        img.set(x, y, 0.16f + 0.1f * (1.0f - v), 0.30f + 0.15f * std::sin(u * 40.0f) * 0.2f, 0.14f, 1.0f);
    }
  return img;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/demo/";
  content::write(root, dir + "checker.png", encodePng(checker()));
  content::write(root, dir + "gradient.png", encodePng(gradient()));
  content::write(root, dir + "glow.png", encodePng(glow()));
  content::write(root, dir + "ball.png", encodePng(ball()));
  content::write(root, dir + "backdrop.jpg", encodeJpeg(backdrop(), 90));
}

}  // namespace

CONTENT_GENERATOR(images, generate);
