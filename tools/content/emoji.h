#pragma once
// Object pictures for the hidden-object rooms from Debian's colour emoji font: a glyph read
// from the font's one bitmap strike, then rotated, scaled down, tinted and cut by hand, kept
// premultiplied so that filtering never bleeds dark fringes into the edges.
#include <cstdint>
#include <string>
#include <vector>

#include "image_encode.h"

namespace emoji {

// Premultiplied RGBA in 0..1, rows top to bottom.
struct Picture {
  int width = 0, height = 0;
  std::vector<float> px;  // 4 floats a pixel
  Picture() = default;
  Picture(int w, int h) : width(w), height(h), px(size_t(w) * size_t(h) * 4, 0.0f) {}
  float* at(int x, int y) { return &px[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  const float* at(int x, int y) const { return &px[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
  float alpha(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0 : at(x, y)[3]; }
};

const char* const kFontFile = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The glyph of a code point at the font's strike size, cropped to its opaque pixels; throws
// when the font or the glyph is missing.
Picture glyph(uint32_t codepoint);

// Rotated by degrees (clockwise on screen) about its centre, on a canvas that holds it all.
Picture rotate(const Picture& in, float degrees);

// Scaled so that its longer side is `longSide` pixels, each output pixel the area average of
// the input pixels it covers.
Picture resize(const Picture& in, int longSide);

// Colour multiplied per channel by `light` (a room's light, 1 = unchanged); alpha untouched.
void tint(Picture& p, float r, float g, float b);

// Clears pixels inside the rectangle [x0, x1) x [y0, y1) (picture coordinates): the part of an
// object that lies behind a furniture edge painted into the room.
void cut(Picture& p, int x0, int y0, int x1, int y1);

// A soft dark silhouette of the picture: blurred by `radius`, alpha scaled by `strength`,
// padded by `radius` * 2 on every side.
Picture shadowOf(const Picture& p, int radius, float strength);

// Straight RGBA bytes; pixels of alpha below `floor` become fully clear, so the picture's
// alpha mask (what the room hit-tests) holds the glyph only.
content::RgbaImage toRgba(const Picture& p, float floor = 0.04f);

}  // namespace emoji
