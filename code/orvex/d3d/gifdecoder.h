#pragma once
// GIF pictures, decoded here rather than by SDL_image: its GIF reader writes through wild
// pointers on damaged LZW data, and a picture file must never bring the game down.
#include <cstdint>
#include <vector>

struct GifImage {
  uint32_t width = 0, height = 0;
  // Texels in memory order blue, green, red, alpha, rows top to bottom; the transparent
  // colour has alpha 0, every other texel 255.
  std::vector<uint8_t> texels;
};

// Where a GIF's first image lies: the offset of its image descriptor and its size, with the
// global colour table and the transparent colour of the graphic control extension before it.
// False when the bytes are not a GIF or hold no whole image descriptor.
struct GifLayout {
  uint32_t image = 0;
  uint32_t width = 0, height = 0;
  const uint8_t* globalTable = nullptr;
  uint32_t globalColours = 0;
  int transparent = -1;
};
bool gif_layout(const uint8_t* data, uint32_t size, GifLayout& out);

// The file's first image at its own size (not the logical screen's), with its local colour
// table or else the global one, the transparency of the graphic control extension before it,
// and interlaced rows put in their places. Data that ends early leaves the remaining texels
// transparent black. False, with nothing decoded, when the file is not a GIF, has no image,
// no colour table or a minimum code size over 11, or when its LZW data holds a code that is
// not in the table yet.
bool gif_decode(const uint8_t* data, uint32_t size, GifImage& out);
