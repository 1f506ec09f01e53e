// The chocolate box of day four: a burgundy box with a gold lining and a moulded tray of 24
// hollows on a walnut table, its lid above it and the printed card of the assortment below
// it, so the player sees where each chocolate belongs: the rows are the shapes (truffles,
// hearts, pralines, shells), the columns the coatings (dark, milk with a drizzle, white with
// stripes, strawberry with sprinkles, dark with gold leaf, caramel with a hazelnut). The
// white praline of the third row has been cut and sealed again: the one to test. The knife
// is a silver paring knife with an ebony handle. Every candy and the knife are shaded from
// height fields under a light from the upper left.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chocolates_art.h"
#include "content.h"
#include "image_encode.h"
#include "paint.h"
#include "synth.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;

constexpr int kCell = 80, kCols = 6, kRows = 4;
constexpr int kSceneLeft = 179, kBoxX = 274 - kSceneLeft, kBoxY = 159;
constexpr int kKnifeW = 210, kKnifeH = 72;
constexpr float kPi = 3.14159265f;

// ---- The chocolates -------------------------------------------------------------------

// Signed distance (negative inside, in pixels) of each row's shape about the cell's middle.
float shapeDistance(int row, float x, float y) {
  switch (row) {
    case 0:
      return std::hypot(x, y) - 27;
    case 1: {
      // A square on its corner with two circles on its upper sides.
      const float cy = 3, s = 36, m = s / (2 * std::sqrt(2.0f));
      const float qx = (x + (y - cy)) / std::sqrt(2.0f), qy = ((y - cy) - x) / std::sqrt(2.0f);
      const float sq = paint::roundedBox(qx, qy, -s / 2, -s / 2, s / 2, s / 2, 3);
      const float c1 = std::hypot(x + m, y - cy + m) - s / 2, c2 = std::hypot(x - m, y - cy + m) - s / 2;
      return std::min(sq, std::min(c1, c2));
    }
    case 2:
      return paint::roundedBox(x, y, -27, -27, 27, 27, 8);
    default: {
      // A scallop fanning up from its hinge, its rim waved by the ribs.
      const float hx = x, hy = y - 27;
      const float rho = std::hypot(hx, hy), theta = std::atan2(hx, -hy);
      const float rim = 49 + 1.6f * std::cos(theta * 22);
      return std::max(rho - rim, (std::fabs(theta) - 0.8f) * std::max(rho, 8.0f));
    }
  }
}

// Height of the candy's surface: a rounded dome over its outline, ribs on the shells.
float shapeHeight(int row, float x, float y) {
  const float d = shapeDistance(row, x, y);
  if (d >= 0) return 0;
  if (row == 0) return std::sqrt(std::max(0.0f, 27.0f * 27.0f - x * x - y * y)) * 0.7f;
  const float b = row == 2 ? 9.0f : 14.0f, t = std::min(-d / b, 1.0f);
  float h = b * std::sqrt(1 - (1 - t) * (1 - t));
  if (row == 3) {
    const float theta = std::atan2(x, -(y - 27));
    h += 1.8f * std::cos(theta * 22) * t;
  }
  return h;
}

struct Coating {
  uint32_t base;
  float gloss;
};
const Coating kCoatings[kCols] = {{0x3A1E10, 0.55f}, {0x7B4A28, 0.35f}, {0xEADBBE, 0.25f},
                                  {0xC45C74, 0.35f}, {0x2C160C, 0.6f},  {0xB07634, 0.35f}};

// The decoration of a column on top of the coating: colour and coverage at a point.
float decoration(int col, int row, float x, float y, Rgb& c) {
  switch (col) {
    case 1: {  // a white zigzag drizzle
      const float zig = std::fabs(std::fmod(x + 60, 12.0f) - 6) * 1.4f - 4;
      const float cov = paint::smoothstep(2.2f, 1.0f, std::fabs(std::fmod(y + 60 - zig, 11.0f) - 5.5f));
      c = paint::hex(0xF2E6CC);
      return std::fabs(y) < 18 ? cov : 0;
    }
    case 2: {  // dark stripes; the test praline has a seam where it was cut and sealed
      c = paint::hex(0x3A1E10);
      float cov = paint::smoothstep(1.8f, 0.8f, std::fabs(std::fmod(x - y * 0.35f + 60, 10.0f) - 5)) *
                  (std::fabs(y) < 16 ? 1.0f : 0.0f);
      if (row == 2) {
        const float seam = std::fabs(y - 4 - 3 * std::sin(x * 0.2f));
        if (seam < 1.4f && std::fabs(x) < 24) {
          c = paint::hex(0x8A6A48);
          cov = 1;
        }
      }
      return cov;
    }
    case 3: {  // white sprinkles
      const int gx = int(std::floor((x + 80) / 7)), gy = int(std::floor((y + 80) / 7));
      const float px = float(gx) * 7 - 80 + 3.5f + 2 * (paint::lattice(gx, gy, 11) - 0.5f);
      const float py = float(gy) * 7 - 80 + 3.5f + 2 * (paint::lattice(gx, gy, 13) - 0.5f);
      c = paint::hex(0xFFF4F0);
      return paint::lattice(gx, gy, 17) > 0.55f ? paint::smoothstep(1.6f, 0.8f, std::hypot(x - px, y - py)) : 0;
    }
    case 4: {  // a flake of gold leaf
      const float n = paint::fbm(x * 0.15f + float(row) * 3, y * 0.15f, 23, 3);
      const float d = std::hypot(x + 4, (y + 6) * 1.3f) - 9 - 6 * (n - 0.5f);
      c = paint::mix(paint::hex(0xC89A2E), paint::hex(0xFFE48A), n);
      return paint::smoothstep(0.8f, -0.8f, d);
    }
    case 5: {  // a hazelnut
      const float d = std::hypot((x + 1) * 1.15f, y + 5) - 8;
      const float shade = std::clamp(0.6f - (x + y + 10) * 0.05f, 0.3f, 1.0f);
      c = paint::scale(paint::mix(paint::hex(0x6A3A18), paint::hex(0xC08850), shade), 1);
      return paint::smoothstep(0.8f, -0.8f, d);
    }
    default:
      return 0;
  }
}

// One candy into the sheet at the cell's top-left (ox, oy), 2 x 2 samples a pixel.
void paintCandy(RgbaImage& sheet, Mask* shadow, int col, int row, int ox, int oy) {
  const float lx = -0.45f, ly = -0.55f, lz = 0.7f;
  const float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  const float hx = lx / ln, hy = ly / ln, hz = lz / ln + 1, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int s = 0; s < 4; ++s) {
        const float x = float(px) + 0.25f + 0.5f * float(s % 2) - 40, y = float(py) + 0.25f + 0.5f * float(s / 2) - 40;
        const float cov = std::clamp(0.5f - shapeDistance(row, x, y) * 2, 0.0f, 1.0f);
        if (cov <= 0) continue;
        const float dx = shapeHeight(row, x + 0.5f, y) - shapeHeight(row, x - 0.5f, y);
        const float dy = shapeHeight(row, x, y + 0.5f) - shapeHeight(row, x, y - 0.5f);
        const float nl = std::sqrt(dx * dx + dy * dy + 1);
        const float nx = -dx / nl, ny = -dy / nl, nz = 1 / nl;
        const float diffuse = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / ln);
        const float spec = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hn), 36.0f);
        Rgb c = paint::hex(kCoatings[col].base);
        c = paint::scale(c, 0.92f + 0.16f * paint::fbm(x * 0.3f + float(col * 9), y * 0.3f + float(row * 5), 31, 3));
        Rgb deco{0, 0, 0};
        const float dc = decoration(col, row, x, y, deco);
        c = paint::mix(c, deco, dc);
        const float gloss = paint::mix(kCoatings[col].gloss, col == 4 ? 0.9f : 0.3f, dc);
        c = paint::add(paint::scale(c, 0.42f + 0.75f * diffuse), paint::scale(Rgb{1, 0.96f, 0.9f}, gloss * spec));
        r += c.r * cov;
        g += c.g * cov;
        b += c.b * cov;
        a += cov;
      }
      if (shadow) shadow->at(ox + px, oy + py) = a / 4;
      if (a > 0) paint::put(sheet, ox + px, oy + py, Rgb{r / a, g / a, b / a}, a / 4);
    }
}

// A fluted paper cup seen from above, in the column's foil.
void paintCup(RgbaImage& sheet, int col, int ox, int oy) {
  const uint32_t foils[kCols] = {0xC9A24A, 0xA8703A, 0xC8C8C0, 0xC88A78, 0xC9A24A, 0xA8703A};
  const Rgb foil = paint::hex(foils[col]);
  for (int py = 0; py < kCell; ++py)
    for (int px = 0; px < kCell; ++px) {
      const float x = float(px) + 0.5f - 40, y = float(py) + 0.5f - 40;
      const float rho = std::hypot(x, y), theta = std::atan2(y, x);
      const float rim = 37 + 1.4f * std::cos(theta * 26);
      const float a = std::clamp(rim - rho + 0.5f, 0.0f, 1.0f);
      if (a <= 0) continue;
      float shade;
      if (rho < 25) {
        shade = 0.55f;
      } else {
        // The pleats turn to and from the light; the wall rises to the rim.
        const float pleat = std::cos(theta * 26), wall = (rho - 25) / 12;
        shade = 0.7f + 0.25f * pleat * (0.4f + 0.6f * wall) - 0.2f * std::cos(theta + 0.9f) * wall;
      }
      const float glint = std::pow(std::max(0.0f, std::cos(theta * 26 + 0.6f)), 12.0f) * (rho > 25 ? 0.35f : 0);
      paint::put(sheet, ox + px, oy + py, paint::add(paint::scale(foil, shade), Rgb{glint, glint, glint * 0.9f}), a);
    }
}

RgbaImage candySheet(RgbaImage& shadowSheet) {
  RgbaImage sheet(kCols * kCell, (kRows + 1) * kCell);
  Mask shadow(kCols * kCell, kRows * kCell);
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) paintCandy(sheet, &shadow, col, row, col * kCell, row * kCell);
  for (int col = 0; col < kCols; ++col) paintCup(sheet, col, col * kCell, kRows * kCell);
  const Mask soft = paint::blur(shadow, 3);
  for (int y = 0; y < shadowSheet.height; ++y)
    for (int x = 0; x < shadowSheet.width; ++x) shadowSheet.setUnit(x, y, 0.08f, 0.03f, 0.01f, soft.get(x, y) * 0.6f);
  return sheet;
}

// ---- The knife -----------------------------------------------------------------------

// The knife lies along the line from its tip (7, 6), up left, to the end of its handle.
struct KnifeFrame {
  float ux = 0.96f, uy = 0.279f;
  float u(float x, float y) const { return (x - 7) * ux + (y - 6) * uy; }
  float v(float x, float y) const { return -(x - 7) * uy + (y - 6) * ux; }
};

enum class KnifePart { None, Blade, Bolster, Handle, Rivet };

KnifePart knifePart(float u, float v, float& across) {
  if (u < 0 || u > 198) return KnifePart::None;
  if (u < 86) {
    const float spine = -4.5f * std::min(1.0f, (u + 1) / 10), edge = 8.5f * std::sqrt(std::min(1.0f, (u + 1) / 36));
    if (v < spine || v > edge) return KnifePart::None;
    across = (v - spine) / (edge - spine);
    return KnifePart::Blade;
  }
  if (u < 94) {
    if (std::fabs(v) > 7.5f) return KnifePart::None;
    across = (v + 7.5f) / 15;
    return KnifePart::Bolster;
  }
  const float end = std::min(1.0f, (198 - u) / 6);
  const float half = 7.5f * std::sqrt(end);
  if (std::fabs(v) > half) return KnifePart::None;
  across = (v + half) / (2 * half);
  for (float ru : {116.0f, 146.0f, 176.0f})
    if (std::hypot(u - ru, v) < 2.2f) return KnifePart::Rivet;
  return KnifePart::Handle;
}

Rgb knifeColour(KnifePart part, float u, float across, bool smeared) {
  switch (part) {
    case KnifePart::Blade: {
      // Polished steel: a bright band along the grind, darker toward the spine, a light edge.
      Rgb c = paint::ramp({{0, 0x6E747C}, {0.35f, 0xE8ECF0}, {0.55f, 0xA8B0B8}, {0.9f, 0xD0D6DC}, {1, 0xF8FAFC}}, across);
      if (smeared && u < 30 && across > 0.2f) {
        const float blob = paint::fbm(u * 0.2f, across * 3, 41, 3);
        if (blob > 0.42f) c = paint::mix(paint::hex(0x3A1E10), paint::hex(0x6A3A20), blob);
      }
      return c;
    }
    case KnifePart::Bolster:
      return paint::ramp({{0, 0x8A6A2A}, {0.4f, 0xF0D890}, {1, 0x9A7A34}}, across);
    case KnifePart::Rivet:
      return paint::hex(0xE8D08A);
    case KnifePart::Handle: {
      const float grain = paint::fbm(u * 0.05f, across * 6, 43, 4);
      Rgb c = paint::mix(paint::hex(0x1A0E08), paint::hex(0x4A2A18), grain);
      return paint::scale(c, 0.7f + 0.6f * std::sin(across * kPi) * (1 - 0.5f * across));
    }
    default:
      return {0, 0, 0};
  }
}

RgbaImage knifeSheet() {
  RgbaImage img(kKnifeW, 4 * kKnifeH);
  const KnifeFrame f;
  Mask silhouette(kKnifeW, kKnifeH), blade(kKnifeW, kKnifeH);
  for (int py = 0; py < kKnifeH; ++py)
    for (int px = 0; px < kKnifeW; ++px) {
      float r0 = 0, g0 = 0, b0 = 0, r3 = 0, g3 = 0, b3 = 0, a = 0, ab = 0;
      for (int s = 0; s < 4; ++s) {
        const float x = float(px) + 0.25f + 0.5f * float(s % 2), y = float(py) + 0.25f + 0.5f * float(s / 2);
        float across = 0;
        const KnifePart part = knifePart(f.u(x, y), f.v(x, y), across);
        if (part == KnifePart::None) continue;
        const Rgb c = knifeColour(part, f.u(x, y), across, false), cs = knifeColour(part, f.u(x, y), across, true);
        r0 += c.r, g0 += c.g, b0 += c.b, r3 += cs.r, g3 += cs.g, b3 += cs.b;
        a += 1;
        if (part == KnifePart::Blade) ab += 1;
      }
      silhouette.at(px, py) = a / 4;
      blade.at(px, py) = ab / 4;
      if (a == 0) continue;
      paint::put(img, px, py, Rgb{r0 / a, g0 / a, b0 / a}, a / 4);
      paint::put(img, px, py + 3 * kKnifeH, Rgb{r3 / a, g3 / a, b3 / a}, a / 4);
    }
  // Row 1, under the knife: its soft shadow on the table, down and right.
  Mask moved(kKnifeW, kKnifeH);
  for (int y = 0; y < kKnifeH; ++y)
    for (int x = 0; x < kKnifeW; ++x) moved.at(x, y) = silhouette.get(x - 4, y - 5);
  const Mask shadow = paint::blur(moved, 3);
  // Row 2, the highlight: a pale glow about the whole knife, strongest on the blade.
  const Mask glow = paint::blur(silhouette, 4), shine = paint::blur(blade, 2);
  for (int y = 0; y < kKnifeH; ++y)
    for (int x = 0; x < kKnifeW; ++x) {
      paint::put(img, x, y + kKnifeH, Rgb{0.05f, 0.03f, 0.02f}, shadow.get(x, y) * 0.55f);
      const float g = std::min(1.0f, glow.get(x, y) * 1.6f) * 0.7f, s = shine.get(x, y);
      paint::put(img, x, y + 2 * kKnifeH, paint::mix(Rgb{1, 0.95f, 0.75f}, Rgb{1, 1, 1}, s), std::max(g, s * 0.85f));
    }
  return img;
}

// ---- The scene -----------------------------------------------------------------------

Rgb walnut(float x, float y) {
  const float plank = std::floor(y / 150);
  const float grain = paint::fbm(x * 0.006f + plank * 5, y * 0.09f, 51 + uint32_t(plank), 5);
  const float ring = 0.5f + 0.5f * std::sin((grain * 9 + x * 0.004f) * kPi);
  Rgb c = paint::mix(paint::hex(0x2C170C), paint::hex(0x5E3A20), 0.35f * grain + 0.65f * ring * grain);
  if (std::fmod(y, 150.0f) < 2) c = paint::hex(0x160A04);
  return c;
}

// Fills [x0, x1) x [y0, y1) with colour(x, y, edge), edge being how far the pixel lies in from
// the border.
template <class F>
void fillRect(RgbaImage& img, int x0, int y0, int x1, int y1, F colour) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float fx = float(x), fy = float(y);
      paint::put(img, x, y, colour(x, y, std::min({fx - x0, x1 - 1 - fx, fy - y0, y1 - 1 - fy})), 1);
    }
}

// The box's and the lid's board: mottled card, darker at its very edge.
Rgb board(uint32_t colour, uint32_t seed, float fx, float fy, float edge) {
  const Rgb c = paint::scale(paint::hex(colour), 0.85f + 0.2f * paint::fbm(fx * 0.05f, fy * 0.05f, seed, 3));
  return edge < 3 ? paint::scale(c, 0.6f + 0.13f * edge) : c;
}

RgbaImage background(paint::Typesetter& type, const RgbaImage& sheet, const std::string& lang) {
  const int w = 1024 - kSceneLeft, h = 768;
  RgbaImage img(w, h);
  const int bx0 = kBoxX - 30, by0 = kBoxY - 30, bx1 = kBoxX + kCols * kCell + 30, by1 = kBoxY + kRows * kCell + 30;
  // The lid above, the box and the card below cast soft shadows.
  const int lx0 = bx0 + 10, ly0 = 14, lx1 = bx1 - 10, ly1 = by0 - 16;
  // The card lies between the skip button (to x 410 on the screen) and the knife (from 729).
  const int cx0 = 418 - kSceneLeft, cy0 = by1 + 22, cx1 = cx0 + 300, cy1 = cy0 + 205;
  Mask cast(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto inside = [&](int x0, int y0, int x1, int y1) { return x >= x0 + 8 && x < x1 + 8 && y >= y0 + 10 && y < y1 + 10; };
      cast.at(x, y) = inside(bx0, by0, bx1, by1) || inside(lx0, ly0, lx1, ly1) || inside(cx0, cy0, cx1, cy1) ? 1.0f : 0.0f;
    }
  const Mask soft = paint::blur(cast, 9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float vignette = 1 - 0.35f * std::pow(std::hypot((float(x) - w * 0.45f) / w, (float(y) - h * 0.45f) / h), 1.5f);
      paint::put(img, x, y, paint::scale(walnut(float(x), float(y)), vignette * (1 - 0.6f * soft.get(x, y))), 1);
    }

  // The box: burgundy board, a gold lining, the tray's hollows with a gold rim each.
  fillRect(img, bx0, by0, bx1, by1, [](int x, int y, float edge) {
    const float fx = float(x), fy = float(y);
    Rgb c = board(0x6A1020, 61, fx, fy, edge);
    if (edge >= 14 && edge < 22) {
      const float t = (edge - 14) / 8;
      c = paint::ramp({{0, 0x7A5A1E}, {0.35f, 0xF4DC8C}, {0.6f, 0xC89A3A}, {1, 0x6A4A14}}, t);
    }
    if (edge >= 22) {
      const int col = (x - kBoxX + kCell) / kCell - 1, row = (y - kBoxY + kCell) / kCell - 1;
      const float lx = fx - float(kBoxX + col * kCell) - 40, ly = fy - float(kBoxY + row * kCell) - 40;
      const bool inGrid = col >= 0 && col < kCols && row >= 0 && row < kRows;
      const float d = inGrid ? paint::roundedBox(lx, ly, -36, -36, 36, 36, 12) : 10.0f;
      // The tray: dark gold plastic; each hollow's upper left wall in shade, lower right lit.
      c = paint::scale(paint::hex(0x6A4A20), 0.9f + 0.1f * paint::fbm(fx * 0.1f, fy * 0.1f, 63, 2));
      if (d < 0) {
        const float depth = std::min(1.0f, -d / 8);
        const float side = (lx + ly) / 72;
        c = paint::scale(paint::hex(0x3A2410), 0.7f + 0.5f * (1 - depth) * side + 0.25f * depth);
      } else if (d < 3) {
        c = paint::ramp({{0, 0xF0D890}, {1, 0x9A7430}}, d / 3);
      }
    }
    return c;
  });

  // The lid, set aside above the box, with its gold band and its name.
  Mask letters(w, h);
  const std::string serif = paint::urw("URWBookman-LightItalic.otf"), caps = paint::urw("URWBookman-Light.otf");
  const std::string name = content::paintedText(lang, "rounds", "chocolates_name", "Fine Chocolates");
  const std::string maker = content::paintedText(lang, "rounds", "chocolates_maker", "MADE FOR THE HOUSE OF WYCKHOLT");
  type.setCentred(letters, serif, type.fit(serif, 40, name, lx1 - lx0 - 40), name, (lx0 + lx1) / 2, ly0 + 58);
  type.setCentred(letters, caps, type.fit(caps, 15, maker, lx1 - lx0 - 40, 2), maker, (lx0 + lx1) / 2, ly0 + 82, 2);
  fillRect(img, lx0, ly0, lx1, ly1, [&](int x, int y, float edge) {
    const float fy = float(y);
    Rgb c = board(0x7A1424, 67, float(x), fy, edge);
    if (edge >= 6 && edge < 10) c = paint::ramp({{0, 0x8A6A24}, {0.5f, 0xF4DC8C}, {1, 0x8A6A24}}, (edge - 6) / 4);
    return paint::mix(c, paint::ramp({{0, 0xF8E6A0}, {1, 0xB88A30}}, (fy - ly0) / float(ly1 - ly0)), letters.get(x, y));
  });

  // The card of the assortment: the 24 chocolates small, in their places.
  Mask ink(w, h);
  const std::string card = content::paintedText(lang, "rounds", "chocolates_card", "The Assortment");
  type.setCentred(ink, serif, type.fit(serif, 24, card, cx1 - cx0 - 30), card, (cx0 + cx1) / 2, cy0 + 32);
  const int mini = 40, gx0 = (cx0 + cx1) / 2 - kCols * mini / 2, gy0 = cy0 + 44;
  fillRect(img, cx0, cy0, cx1, cy1, [&](int x, int y, float edge) {
    const float fx = float(x), fy = float(y);
    Rgb c = paint::scale(paint::hex(0xF2E8D0), 0.92f + 0.08f * paint::fbm(fx * 0.08f, fy * 0.08f, 71, 3));
    if (edge >= 6 && edge < 7.5f) c = paint::hex(0xB08A40);
    return paint::mix(c, paint::hex(0x3A2410), ink.get(x, y));
  });
  for (int y = 0; y < kRows * mini; ++y)
    for (int x = 0; x < kCols * mini; ++x) {
      // Each miniature the average of the sheet's 2 x 2 pixels under it.
      float r = 0, g = 0, b = 0, a = 0;
      for (int s = 0; s < 4; ++s) {
        const uint8_t* p = sheet.at(x * 2 + s % 2, y * 2 + s / 2);
        const float pa = float(p[3]) / 255;
        r += float(p[0]) / 255 * pa, g += float(p[1]) / 255 * pa, b += float(p[2]) / 255 * pa, a += pa;
      }
      if (a > 0) paint::over(img, gx0 + x, gy0 + y, Rgb{r / a, g / a, b / a}, a / 4);
    }
  return img;
}

// ---- Sounds ----------------------------------------------------------------------------

using synth::kRate;
using synth::noiseBurst;
using synth::Signal;

// A bell-like partial set: the note and its inharmonic overtones, each dying away.
void bell(Signal& s, double at, double hz, double decay, double gain) {
  const double partials[][2] = {{1, 1}, {2.76, 0.4}, {5.4, 0.2}};
  for (const auto& p : partials)
    for (size_t i = size_t(at * kRate); i < s.size(); ++i) {
      const double t = double(i) / kRate - at;
      s[i] += gain * p[1] * std::sin(2 * kPi * hz * p[0] * t) * std::exp(-t * decay * p[0]) * std::min(1.0, t / 0.002);
    }
}

// A rising or falling sine sweep.
void sweep(Signal& s, double at, double length, double from, double to, double gain) {
  double phase = 0;
  for (size_t i = size_t(at * kRate); i < s.size() && double(i) / kRate < at + length; ++i) {
    const double u = (double(i) / kRate - at) / length;
    phase += (from + (to - from) * u) / kRate;
    s[i] += gain * std::sin(2 * kPi * phase) * std::sin(kPi * u);
  }
}

struct Effect {
  const char* name;
  const char* volume;
  std::function<void(Signal&)> make;
  double length;
};

const Effect kEffects[] = {
    // Paper rustles as a chocolate is lifted in its cup.
    {"chocolates_select", "0.7", [](Signal& s) { noiseBurst(s, 0, 0.5, 0.005, 30, 1, 201); bell(s, 0, 1760, 25, 0.25); }, 0.25},
    // Two chocolates slide past each other.
    {"chocolates_swap", "0.7",
     [](Signal& s) {
       noiseBurst(s, 0, 0.12, 0.08, 9, 1, 203);
       sweep(s, 0, 0.3, 500, 800, 0.15);
     },
     0.4},
    // Settled in its cup: a soft tap and a small chime.
    {"chocolates_lock", "0.8",
     [](Signal& s) {
       noiseBurst(s, 0, 0.3, 0.002, 45, 0.7, 205);
       bell(s, 0.02, 1318.5, 9, 0.5);
     },
     0.6},
    // The box in order: a rising arpeggio.
    {"chocolates_ordered", "1",
     [](Signal& s) {
       const double notes[] = {523.3, 659.3, 784.0, 1046.5};
       for (int i = 0; i < 4; ++i) bell(s, 0.11 * i, notes[i], 3.5, 0.5);
     },
     1.6},
    // The knife taken up: a bright metallic ring.
    {"chocolates_take_knife", "0.8",
     [](Signal& s) {
       noiseBurst(s, 0, 0.9, 0.05, 12, 0.35, 207);
       sweep(s, 0, 0.35, 3800, 5200, 0.2);
       bell(s, 0.02, 2637, 6, 0.35);
     },
     0.6},
    // The good test: the coating cracks and a find is made.
    {"chocolates_test_true", "1",
     [](Signal& s) {
       noiseBurst(s, 0, 0.7, 0.001, 60, 1, 209);
       noiseBurst(s, 0.05, 0.5, 0.001, 70, 0.7, 211);
       const double notes[] = {784.0, 987.8, 1174.7, 1568.0};
       for (int i = 0; i < 4; ++i) bell(s, 0.2 + 0.09 * i, notes[i], 2.5, 0.45);
     },
     1.8},
    // The wrong candy or none: a dull knock and a falling note.
    {"chocolates_test_false", "0.8",
     [](Signal& s) {
       noiseBurst(s, 0, 0.08, 0.002, 25, 0.8, 213);
       sweep(s, 0, 0.3, 220, 150, 0.6);
     },
     0.4},
};

void generate(const std::string& root) {
  const std::string dir = "gameres/images/bonus/chocolates/";
  paint::Typesetter type;
  RgbaImage shadow(kCols * kCell, kRows * kCell);
  const RgbaImage sheet = candySheet(shadow);
  content::write(root, dir + "candies.png", content::encodePng(sheet));
  content::write(root, dir + "candies_shadow.png", content::encodePng(shadow));
  content::write(root, dir + "knife.png", content::encodePng(knifeSheet()));
  content::writeEach(root, dir + "background.jpg",
                     [&](const std::string& lang) { return content::encodeJpeg(background(type, sheet, lang), 90); });
  content::write(root, dir + "ImageList.txt",
                 "background.jpg 0565 8888\ncandies.png 8888 8888\ncandies_shadow.png 8888 8888\nknife.png 8888 8888\n");
}

}  // namespace

namespace chocolatesart {

std::string chocolatesSounds(const std::string& root) {
  std::string list;
  for (const Effect& e : kEffects) {
    Signal s = synth::silence(e.length);
    e.make(s);
    list += synth::writeSound(root, e.name, synth::toPcm(s, 0.8), kRate, e.volume);
  }
  return list;
}

}  // namespace chocolatesart

CONTENT_GENERATOR(bonus_chocolates, generate);
