#include "orvex/gfx/a_imagedecoder.h"

// jpeglib.h needs stdio and size_t declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

#include "orvex/gfx/a_jng.h"

namespace {

// GL's rectangle limit, as for every other decoder.
const uint64_t kMaxSide = 16384;

uint32_t be16(const uint8_t* p) { return uint32_t(p[0] << 8 | p[1]); }
uint32_t be32(const uint8_t* p) { return be16(p) << 16 | be16(p + 2); }

bool sideFits(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Deflate expands at most 1032 to 1: the filtered rows (a filter byte each) must fit that.
aImageHeader pngHeader(const uint8_t* b, uint32_t size) {
  aImageHeader h;
  if (size < 26 || std::memcmp(b + 12, "IHDR", 4) != 0) return h;
  static const uint32_t channels[7] = {1, 0, 3, 1, 2, 0, 4};
  const uint64_t w = be32(b + 16), ht = be32(b + 20);
  const uint64_t bits = uint64_t(b[24]) * (b[25] < 7 && channels[b[25]] ? channels[b[25]] : 1);
  if (!sideFits(w, ht) || ht * (1 + (w * bits + 7) / 8) > uint64_t(size) * 1032) return h;
  h = {IMAGE_PNG, uint32_t(w), uint32_t(ht)};
  return h;
}

// libjpeg's default error handler ends the process: this one jumps back instead, and its
// warnings (a truncated scan is decoded as far as it goes) stay quiet.
struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf back;
};
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }
void jpegQuiet(j_common_ptr) {}

// A JPEG of the three channels decoded here. A Huffman code is at least a bit, so each
// 8 x 8 block costs one: 512 pixels a byte (arithmetic-coded files are held to the same).
// With texels given, decodes into them too.
aImageHeader jpeg(const uint8_t* b, uint32_t size, uint8_t* texels, uint32_t pitch) {
  aImageHeader h;
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.output_message = jpegQuiet;
  jpeg_create_decompress(&info);
  if (setjmp(errors.back)) {
    jpeg_destroy_decompress(&info);
    return aImageHeader();
  }
  jpeg_mem_src(&info, b, (unsigned long)size);
  jpeg_read_header(&info, TRUE);
  const uint64_t w = info.image_width, ht = info.image_height;
  const bool plain = info.num_components == 1 || info.num_components == 3;
  if (plain && sideFits(w, ht) && w * ht <= uint64_t(size) * 512) h = {IMAGE_JPEG, uint32_t(w), uint32_t(ht)};
  if (h.kind == IMAGE_JPEG && texels) {
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = texels + size_t(info.output_scanline) * pitch;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
  }
  jpeg_destroy_decompress(&info);
  return h;
}

// The colour of a JNG is a JPEG stream: held to the JPEG's rate, since the texels are
// allocated before libmng reads a byte of it.
aImageHeader jngHeader(const uint8_t* b, uint32_t size) {
  aImageHeader h;
  if (size < 24 || std::memcmp(b + 4, "\r\n\x1a\n", 4) != 0 || std::memcmp(b + 12, "JHDR", 4) != 0) return h;
  const uint64_t w = be32(b + 16), ht = be32(b + 20);
  if (sideFits(w, ht) && w * ht <= uint64_t(size) * 512) h = {IMAGE_JNG, uint32_t(w), uint32_t(ht)};
  return h;
}

bool decodePng(const uint8_t* b, uint32_t size, const aImageHeader& header, uint8_t* texels, uint32_t pitch) {
  png_image img;
  std::memset(&img, 0, sizeof(img));
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, b, size)) return false;
  if (img.width != header.width || img.height != header.height) {
    png_image_free(&img);
    return false;
  }
  img.format = PNG_FORMAT_BGRA;
  // The stride counts components, a byte each here.
  const bool ok = png_image_finish_read(&img, nullptr, texels, png_int_32(pitch), nullptr) != 0;
  png_image_free(&img);
  return ok;
}

}  // namespace

aImageHeader image_readHeader(const uint8_t* data, uint32_t size) {
  if (!data) return aImageHeader();
  if (size >= 8 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) return pngHeader(data, size);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return jpeg(data, size, nullptr, 0);
  if (jng_isSignature(data, size)) return jngHeader(data, size);
  return aImageHeader();
}

bool image_decode(const uint8_t* data, uint32_t size, const aImageHeader& header, uint8_t* texels, uint32_t pitch) {
  if (!data || !texels) return false;
  switch (header.kind) {
    case IMAGE_PNG: return decodePng(data, size, header, texels, pitch);
    case IMAGE_JPEG: {
      aImageHeader decoded = jpeg(data, size, texels, pitch);
      return decoded.width == header.width && decoded.height == header.height;
    }
    case IMAGE_JNG: {
      aJngDecoder dec;
      dec.data = data;
      dec.size = size;
      dec.width = header.width;
      dec.height = header.height;
      dec.target = texels;
      dec.targetPitch = pitch;
      return jng_decode(dec);
    }
    default: return false;
  }
}
