/*
 * Loads a glyph from a colour bitmap font as premultiplied float RGBA and reshapes it in that
 * form; toRgba, the last step, goes back to straight alpha. With colour already multiplied by
 * alpha, blending and averaging are plain weighted sums in which clear pixels add no colour. tint
 * and cut change their picture in place, while the other operations return a new one. glyph and
 * rotate trim their result to what is visible, so callers have to read its size from the picture.
 */
#include "emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace emoji {

namespace {

// The font stays open for the whole run: every room reads many glyphs from it.
class Face {
 public:
  Face() {
    // FreeType returns 0 for success, so any other value is an error.
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("freetype: init failed");
    if (FT_New_Face(lib_, kFontFile, 0, &face_)) throw std::runtime_error(std::string("freetype: cannot open ") + kFontFile);
    // A colour bitmap font has fixed strikes only; this one has a single strike of 109 px.
    if (face_->num_fixed_sizes < 1 || FT_Select_Size(face_, 0)) throw std::runtime_error("freetype: no bitmap strike");
  }
  // The face belongs to the library and has to go first: closing the library frees its faces too,
  // and FT_Done_Face would then get a dead handle.
  ~Face() {
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  // A copy would close the same two handles a second time.
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_Face get() const { return face_; }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// Bilinear sample of premultiplied pixels; outside the picture everything is clear.
void sample(const Picture& p, float x, float y, float out[4]) {
  // floor, not a plain cast, which rounds towards zero: x = -0.25 must give x0 = -1 and fx = 0.75,
  // where a cast would give 0 and a negative weight.
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0;
  // The weights add up to 1: a point at fx 0.25, fy 0.5 takes 0.375, 0.125, 0.375 and 0.125.
  const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
  for (int k = 0; k < 4; ++k) {
    int sx = x0 + dx[k], sy = y0 + dy[k];
    // A neighbour outside is skipped without rescaling the other weights, which fades the
    // picture's border out smoothly.
    if (sx < 0 || sy < 0 || sx >= p.width || sy >= p.height) continue;
    const float* s = p.at(sx, sy);
    for (int c = 0; c < 4; ++c) out[c] += w[k] * s[c];
  }
}

// Trims to the smallest box holding every pixel with alpha above 0.01. The bounds start inside
// out, so the first such pixel sets all four.
Picture crop(const Picture& in) {
  int x0 = in.width, y0 = in.height, x1 = -1, y1 = -1;
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x)
      if (in.at(x, y)[3] > 0.01f) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  // Nothing visible: the bounds are still inside out and would give a negative size, so the
  // picture is returned whole.
  if (x1 < 0) return in;
  Picture out(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) std::copy_n(in.at(x0 + x, y0 + y), 4, out.at(x, y));
  return out;
}

}  // namespace

Picture glyph(uint32_t codepoint) {
  // Opened by the first call and shared by all later ones.
  static Face face;
  FT_Face f = face.get();
  // Index 0 means that the font lacks the character.
  FT_UInt index = FT_Get_Char_Index(f, codepoint);
  if (!index || FT_Load_Glyph(f, index, FT_LOAD_COLOR))
    throw std::runtime_error("emoji: no glyph for U+" + std::to_string(codepoint));
  // This bitmap lives in the face's single glyph slot, which the next load overwrites, hence the
  // copy into a Picture.
  const FT_Bitmap& bm = f->glyph->bitmap;
  // Other pixel modes use fewer bytes a pixel, and the 4-byte steps below would misread them.
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) throw std::runtime_error("emoji: glyph is not a colour bitmap");
  Picture p(int(bm.width), int(bm.rows));
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x) {
      // FreeType's colour bitmaps are premultiplied BGRA already.
      const unsigned char* s = bm.buffer + int(y) * bm.pitch + int(x) * 4;
      float* d = p.at(int(x), int(y));
      d[0] = float(s[2]) / 255;
      d[1] = float(s[1]) / 255;
      d[2] = float(s[0]) / 255;
      d[3] = float(s[3]) / 255;
    }
  return crop(p);
}

// Positive angles turn clockwise, as y points down. Each output pixel looks up its source, which
// leaves no holes as pushing input pixels forward would.
Picture rotate(const Picture& in, float degrees) {
  float a = degrees * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
  // The turned picture's bounding box plus a pixel of room on each side for the softened edge:
  // 100x40 at 30 degrees needs 106.6 by 84.6, so 109x87. The final crop removes the excess.
  int w = int(std::ceil(std::fabs(float(in.width) * c) + std::fabs(float(in.height) * s))) + 2;
  int h = int(std::ceil(std::fabs(float(in.width) * s) + std::fabs(float(in.height) * c))) + 2;
  Picture out(w, h);
  float icx = float(in.width) / 2, icy = float(in.height) / 2, ocx = float(w) / 2, ocy = float(h) / 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float dx = float(x) + 0.5f - ocx, dy = float(y) + 0.5f - ocy;
      // Inverse rotation from the output pixel back into the glyph.
      float sx = c * dx + s * dy + icx - 0.5f, sy = -s * dx + c * dy + icy - 0.5f;
      sample(in, sx, sy, out.at(x, y));
    }
  return crop(out);
}

Picture resize(const Picture& in, int longSide) {
  float k = float(longSide) / float(std::max(in.width, in.height));
  // At least 1, or a thin picture would vanish: 200x2 at longSide 40 has a height of 0.4, which
  // rounds to 0.
  int w = std::max(1, int(std::lround(float(in.width) * k))), h = std::max(1, int(std::lround(float(in.height) * k)));
  float sx = float(in.width) / float(w), sy = float(in.height) / float(h);
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The output pixel's footprint in the input, with partial coverage at its borders.
      float fx0 = float(x) * sx, fx1 = fx0 + sx, fy0 = float(y) * sy, fy1 = fy0 + sy;
      float acc[4] = {0, 0, 0, 0}, area = 0;
      for (int iy = int(fy0); iy < int(std::ceil(fy1)) && iy < in.height; ++iy) {
        float wy = std::min(fy1, float(iy + 1)) - std::max(fy0, float(iy));
        for (int ix = int(fx0); ix < int(std::ceil(fx1)) && ix < in.width; ++ix) {
          float wx = std::min(fx1, float(ix + 1)) - std::max(fx0, float(ix));
          const float* s = in.at(ix, iy);
          for (int c = 0; c < 4; ++c) acc[c] += wx * wy * s[c];
          area += wx * wy;
        }
      }
      float* d = out.at(x, y);
      // Divides by the area really covered, so a footprint that rounding carries past the border
      // isn't darkened.
      for (int c = 0; c < 4; ++c) d[c] = area > 0 ? acc[c] / area : 0;
    }
  return out;
}

// Alpha stays as it is. Factors above 1 can lift a colour over its alpha, which premultiplied
// pixels must not have.
void tint(Picture& p, float r, float g, float b) {
  for (size_t i = 0; i < p.px.size(); i += 4) {
    p.px[i] *= r;
    p.px[i + 1] *= g;
    p.px[i + 2] *= b;
  }
}

// x1 and y1 are exclusive, and the box is clamped to the picture, so one lying wholly outside
// clears nothing.
void cut(Picture& p, int x0, int y0, int x1, int y1) {
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) std::fill_n(p.at(x, y), 4, 0.0f);
}

// The result is larger by 2 * radius on every side, so it has to be drawn that much up and left to
// lie under its picture: 40x30 with radius 4 gives 56x46.
Picture shadowOf(const Picture& p, int radius, float strength) {
  int pad = radius * 2;
  int w = p.width + 2 * pad, h = p.height + 2 * pad;
  std::vector<float> a(size_t(w) * size_t(h), 0.0f), b(a.size());
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) a[size_t(y + pad) * size_t(w) + size_t(x + pad)] = p.at(x, y)[3];
  // Three box passes each way: close to a Gaussian.
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k)
          if (x + k >= 0 && x + k < w) s += a[size_t(y) * size_t(w) + size_t(x + k)];
        // The divisor is the full window even at the border, so what lies outside counts as clear.
        b[size_t(y) * size_t(w) + size_t(x)] = s / float(2 * radius + 1);
      }
    // Rows went from a to b and columns go back from b to a, so no sum reads a value already
    // blurred in its own direction, and each pass ends in a.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k)
          if (y + k >= 0 && y + k < h) s += b[size_t(y + k) * size_t(w) + size_t(x)];
        a[size_t(y) * size_t(w) + size_t(x)] = s / float(2 * radius + 1);
      }
  }
  Picture out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float v = std::min(1.0f, a[size_t(y) * size_t(w) + size_t(x)] * strength);
      float* d = out.at(x, y);
      // A warm near-black, premultiplied.
      d[0] = 0.06f * v;
      d[1] = 0.04f * v;
      d[2] = 0.03f * v;
      d[3] = v;
    }
  return out;
}

// Undoes the premultiplication: (0.3, 0.2, 0.1) at alpha 0.5 becomes (0.6, 0.4, 0.2). `floor` has
// to be above 0, or a clear pixel would divide 0 by 0. Pixels under it end up fully clear.
content::RgbaImage toRgba(const Picture& p, float floor) {
  content::RgbaImage img(p.width, p.height);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const float* s = p.at(x, y);
      if (s[3] >= floor) {
        img.setUnit(x, y, s[0] / s[3], s[1] / s[3], s[2] / s[3], s[3]);
        continue;
      }
      // A clear pixel takes the colour of its visible neighbours, so that the renderer's
      // linear filtering fades the edge instead of darkening it.
      float acc[3] = {0, 0, 0}, wsum = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          float a = p.alpha(x + dx, y + dy);
          if (a < floor) continue;
          const float* n = p.at(x + dx, y + dy);
          for (int c = 0; c < 3; ++c) acc[c] += n[c];
          wsum += a;
        }
      // Premultiplied sums over the alpha sum give a mean in which solid neighbours weigh more
      // than faint ones. With no visible neighbour there is nothing to divide by, and the pixel
      // becomes clear black.
      if (wsum > 0)
        img.setUnit(x, y, acc[0] / wsum, acc[1] / wsum, acc[2] / wsum, 0);
      else
        img.set(x, y, 0, 0, 0, 0);
    }
  return img;
}

}  // namespace emoji
