#pragma once
// Decoding PNG, JPEG and JNG files held in memory straight into texel memory given by the
// caller (a texture's own copy or a cell of an atlas page): 4 bytes a texel in the order
// blue, green, red, alpha, alpha not premultiplied. Other formats (and CMYK JPEGs) are left
// to the texture importer.
#include <cstdint>

enum aImageKind { IMAGE_OTHER = 0, IMAGE_PNG, IMAGE_JPEG, IMAGE_JNG };

struct aImageHeader {
  aImageKind kind = IMAGE_OTHER;
  uint32_t width = 0, height = 0;
};

// The kind and size the header claims. IMAGE_OTHER when the bytes are none of the three, a
// CMYK JPEG, or a size not to be trusted: more than 16384 a side, or more pixels than the
// file could hold.
aImageHeader image_readHeader(const uint8_t* data, uint32_t size);

// Decodes the header's width x height texels into rows `pitch` bytes apart from `texels`.
// JNG leaves texels its stream never writes alone: the caller zeroes them first. False when
// the stream is broken.
bool image_decode(const uint8_t* data, uint32_t size, const aImageHeader& header, uint8_t* texels, uint32_t pitch);
