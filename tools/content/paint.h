#pragma once
// Painting helpers for the demo pictures: colours, smooth value noise (optionally periodic
// so that a picture tiles), a soft blur, and text set in a Debian font through FreeType as a
// coverage mask. Header-only, shared by the title and splash generators.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "image_encode.h"

namespace paint {

struct Rgb {
  float r, g, b;
};

inline Rgb hex(uint32_t c) { return {float(c >> 16 & 0xFF) / 255, float(c >> 8 & 0xFF) / 255, float(c & 0xFF) / 255}; }
inline float mix(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(Rgb a, Rgb b, float t) { return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)}; }
inline Rgb scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

// Sets pixel (x, y) to colour c with alpha a.
inline void put(content::RgbaImage& img, int x, int y, Rgb c, float a) { img.setUnit(x, y, c.r, c.g, c.b, a); }

// Paints colour c over pixel (x, y) with coverage a.
inline void over(content::RgbaImage& img, int x, int y, Rgb c, float a) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height || a <= 0) return;
  uint8_t* p = img.at(x, y);
  float da = float(p[3]) / 255, oa = a + da * (1 - a);
  auto ch = [&](int i, float v) { return oa > 0 ? (v * a + float(p[i]) / 255 * da * (1 - a)) / oa : 0.0f; };
  img.setUnit(x, y, ch(0, c.r), ch(1, c.g), ch(2, c.b), oa);
}
inline float smoothstep(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// Signed distance (negative inside) to the box [x0, x1] x [y0, y1] with corners of radius r.
inline float roundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  const float qx = std::fabs(x - (x0 + x1) / 2) - ((x1 - x0) / 2 - r);
  const float qy = std::fabs(y - (y0 + y1) / 2) - ((y1 - y0) / 2 - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A pixel's coverage by a shape whose edge is at signed distance d from its centre.
inline float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// A colour ramp of stops at increasing positions.
struct Stop {
  float at;
  uint32_t color;
};
inline Rgb ramp(const std::vector<Stop>& stops, float t) {
  if (t <= stops.front().at) return hex(stops.front().color);
  for (size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].at)
      return mix(hex(stops[i - 1].color), hex(stops[i].color),
                 smoothstep(0, 1, (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at)));
  return hex(stops.back().color);
}

// A fixed pseudo-random value in 0..1 for a lattice point.
inline float lattice(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFFFF) / float(0xFFFFFF);
}

// Value noise in 0..1; with periodX > 0 it repeats every periodX lattice cells along x.
inline float noise(float x, float y, uint32_t seed, int periodX = 0) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  auto wrap = [&](int v) { return periodX > 0 ? ((v % periodX) + periodX) % periodX : v; };
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  float a = lattice(wrap(x0), y0, seed), b = lattice(wrap(x0 + 1), y0, seed);
  float c = lattice(wrap(x0), y0 + 1, seed), d = lattice(wrap(x0 + 1), y0 + 1, seed);
  return mix(mix(a, b, sx), mix(c, d, sx), sy);
}

// Octaves of noise, each twice as fine; the period doubles with them, so tiling holds.
inline float fbm(float x, float y, uint32_t seed, int octaves, int periodX = 0) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * noise(x, y, seed + uint32_t(o) * 101u, periodX);
    norm += amp;
    x *= 2;
    y *= 2;
    periodX *= 2;
    amp *= 0.5f;
  }
  return sum / norm;
}

// A grey mask of coverage values.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> v;
  Mask(int w, int h) : width(w), height(h), v(size_t(w) * size_t(h), 0.0f) {}
  float& at(int x, int y) { return v[size_t(y) * size_t(width) + size_t(x)]; }
  float get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return v[size_t(y) * size_t(width) + size_t(x)];
  }
};

// Three box passes each way: close to a Gaussian of about the radius.
inline Mask blur(const Mask& in, int radius) {
  Mask a = in, b(in.width, in.height);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) s += a.get(x + k, y);
        b.at(x, y) = s / float(2 * radius + 1);
      }
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        float s = 0;
        for (int k = -radius; k <= radius; ++k) s += b.get(x, y + k);
        a.at(x, y) = s / float(2 * radius + 1);
      }
  }
  return a;
}

// The code point of the UTF-8 text at `at`, which moves past it; a stray byte stands for itself.
inline unsigned nextCodePoint(const std::string& text, size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (more == 0 || at + size_t(more) > text.size()) return lead;
  unsigned code = lead & (0x3Fu >> more);
  for (int i = 0; i < more; ++i) code = code << 6 | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  return code;
}

// Text set in a font file at a pixel size, with the face's kerning and extra tracking
// (UTF-8).
class Typesetter {
 public:
  Typesetter() {
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("freetype: init failed");
  }
  ~Typesetter() { FT_Done_FreeType(lib_); }
  Typesetter(const Typesetter&) = delete;
  Typesetter& operator=(const Typesetter&) = delete;

  // The text's coverage drawn into mask with its baseline at (x, baseline); returns the
  // advance width. With draw false it only measures.
  int set(Mask* mask, const std::string& fontFile, int pixels, const std::string& text, int x, int baseline,
          int tracking = 0) {
    FT_Face face;
    if (FT_New_Face(lib_, fontFile.c_str(), 0, &face)) throw std::runtime_error("freetype: cannot open " + fontFile);
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels));
    int pen = x;
    FT_UInt previous = 0;
    for (size_t at = 0; at < text.size();) {
      FT_UInt index = FT_Get_Char_Index(face, nextCodePoint(text, at));
      if (previous && index && FT_HAS_KERNING(face)) {
        FT_Vector k;
        FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k);
        pen += int(k.x >> 6);
      }
      if (FT_Load_Glyph(face, index, FT_LOAD_RENDER)) continue;
      FT_GlyphSlot g = face->glyph;
      if (mask)
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
          for (unsigned c = 0; c < g->bitmap.width; ++c) {
            int px = pen + g->bitmap_left + int(c), py = baseline - g->bitmap_top + int(r);
            if (px < 0 || py < 0 || px >= mask->width || py >= mask->height) continue;
            float cov = float(g->bitmap.buffer[r * unsigned(std::abs(g->bitmap.pitch)) + c]) / 255.0f;
            mask->at(px, py) = std::max(mask->at(px, py), cov);
          }
      pen += int(g->advance.x >> 6) + tracking;
      previous = index;
    }
    FT_Done_Face(face);
    return pen - x - tracking;
  }

  // The largest size up to `pixels` (and not under `least`) at which text is no wider than
  // maxWidth: a translation may be longer than the words a picture was drawn for.
  int fit(const std::string& fontFile, int pixels, const std::string& text, int maxWidth, int tracking = 0,
          int least = 1) {
    while (pixels > least && set(nullptr, fontFile, pixels, text, 0, 0, tracking) > maxWidth) --pixels;
    return pixels;
  }

  // Sets text into mask centred on the column centreX; returns its width.
  int setCentred(Mask& mask, const std::string& fontFile, int pixels, const std::string& text, int centreX,
                 int baseline, int tracking = 0) {
    int width = set(nullptr, fontFile, pixels, text, 0, 0, tracking);
    set(&mask, fontFile, pixels, text, centreX - width / 2, baseline, tracking);
    return width;
  }

 private:
  FT_Library lib_;
};

const char* const kUrwDir = "/usr/share/fonts/opentype/urw-base35/";
inline std::string urw(const char* file) { return std::string(kUrwDir) + file; }

}  // namespace paint
