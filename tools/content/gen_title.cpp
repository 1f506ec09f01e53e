// The title screen's pictures at dusk: a painted sky, three tiling cloud layers, a flapping
// bird strip for each heading, the foreground (a far town on the horizon, a manor on a
// headland, the dark shore), the logo with its script signature, its glow and the stroke
// list that writes the signature, and the eight masks of the opening iris wipe.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::over;
using paint::put;

const int kScreenW = 1024, kScreenH = 768;
// The waves movie fills the screen below the horizon.
const int kHorizon = 560;
const float kSunX = 610;
const std::string kDir = "gameres/images/title/";



RgbaImage sky() {
  RgbaImage img(kScreenW, kHorizon);
  const std::vector<paint::Stop> stops = {{0.0f, 0x0E1130}, {0.3f, 0x22244F}, {0.55f, 0x4E3767},
                                          {0.74f, 0x9A5278}, {0.87f, 0xDB7A5E}, {0.95f, 0xF2AD68},
                                          {1.0f, 0xFBD48C}};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float v = float(y) / float(img.height - 1);
      // Long brushed streaks along the horizon, finer grain above.
      float streak = paint::fbm(float(x) / 160, float(y) / 26, 11, 5);
      float grain = paint::noise(float(x) / 2.5f, float(y) / 2.5f, 12);
      Rgb c = paint::ramp(stops, v + 0.05f * (streak - 0.5f));
      float dx = (float(x) - kSunX) / 1024, dy = (float(y) - float(kHorizon)) / 1024;
      float d2 = dx * dx + dy * dy * 4;
      float glow = 0.45f * std::exp(-d2 * 30) + 0.6f * std::exp(-d2 * 900);
      c = paint::add(paint::scale(c, 0.94f + 0.1f * streak + 0.03f * grain), paint::scale(Rgb{1, 0.72f, 0.42f}, glow));
      put(img, x, y, c, 1);
    }
  // Stars fade in towards the top.
  for (int i = 0; i < 180; ++i) {
    float sx = paint::lattice(i, 1, 13) * kScreenW, sy = paint::lattice(i, 2, 13) * kHorizon * 0.42f;
    float b = paint::lattice(i, 3, 13) * (1 - sy / (kHorizon * 0.42f));
    for (int y = int(sy) - 2; y <= int(sy) + 2; ++y)
      for (int x = int(sx) - 2; x <= int(sx) + 2; ++x) {
        float d = std::hypot(float(x) - sx, float(y) - sy);
        over(img, x, y, Rgb{1, 0.95f, 0.85f}, b * std::max(0.0f, 1 - d / 1.4f));
      }
  }
  return img;
}

struct CloudStyle {
  int height;
  uint32_t seed;
  int cellsX;       // noise cells across the tile: the tile repeats after them
  float cellsY;     // noise cells down the tile
  float centre;     // where the band is densest, 0 top to 1 bottom
  float spread;     // the band's half height
  float threshold;  // density where the cloud begins
  uint32_t shadow, lit;
  float maxAlpha;
};

// A 512-pixel-wide tile of soft clouds, seamless left to right; drawn at twice its size.
RgbaImage clouds(const CloudStyle& s) {
  RgbaImage img(512, s.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = float(x) / 512 * float(s.cellsX), v = float(y) / float(img.height);
      float band = std::exp(-std::pow((v - s.centre) / s.spread, 2.0f));
      float d = paint::fbm(u, v * s.cellsY, s.seed, 6, s.cellsX) * band;
      float a = paint::smoothstep(s.threshold, s.threshold + 0.22f, d) * s.maxAlpha;
      // Lit from the low sun: the lower side and the denser cores glow.
      float below = paint::fbm(u, (v + 0.06f) * s.cellsY, s.seed, 6, s.cellsX) * band;
      float light = std::clamp(0.45f + 2.2f * (d - below) + 0.6f * v, 0.0f, 1.0f);
      put(img, x, y, paint::mix(paint::hex(s.shadow), paint::hex(s.lit), light), a);
    }
  return img;
}

// The profile of a ridge: its top in each column.
using Profile = std::vector<float>;

void fillProfile(RgbaImage& img, const Profile& top, int x0, int x1, int bottom, Rgb c) {
  for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x)
    for (int y = std::max(0, int(top[size_t(x)])); y < bottom && y < img.height; ++y)
      over(img, x, y, c, std::clamp(float(y) + 1 - top[size_t(x)], 0.0f, 1.0f));
}

void fillRect(RgbaImage& img, float x0, float y0, float x1, float y1, Rgb c, float a = 1) {
  for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y)
    for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
      float cx = std::clamp(std::min(float(x) + 1, x1) - std::max(float(x), x0), 0.0f, 1.0f);
      float cy = std::clamp(std::min(float(y) + 1, y1) - std::max(float(y), y0), 0.0f, 1.0f);
      over(img, x, y, c, cx * cy * a);
    }
}

// A triangle (roof, spire, fir) with antialiased edges by supersampling.
void fillTriangle(RgbaImage& img, float ax, float ay, float bx, float by, float cx, float cy, Rgb c) {
  int minX = int(std::min({ax, bx, cx})), maxX = int(std::max({ax, bx, cx})) + 1;
  int minY = int(std::min({ay, by, cy})), maxY = int(std::max({ay, by, cy})) + 1;
  auto edge = [](float x0, float y0, float x1, float y1, float px, float py) {
    return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0);
  };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float px = float(x) + (float(sx) + 0.5f) / 4, py = float(y) + (float(sy) + 0.5f) / 4;
          float e0 = edge(ax, ay, bx, by, px, py), e1 = edge(bx, by, cx, cy, px, py), e2 = edge(cx, cy, ax, ay, px, py);
          if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) ++inside;
        }
      over(img, x, y, c, float(inside) / 16);
    }
}

void fillDisc(RgbaImage& img, float cx, float cy, float r, Rgb c, float a = 1) {
  for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
    for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x) {
      float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      over(img, x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f) * a);
    }
}

// A lit window with a soft warm halo.
void window(RgbaImage& img, Mask& halo, float x, float y, float w, float h, bool lit) {
  Rgb dark = paint::hex(0x2A1E2C), warm = paint::hex(lit ? 0xFFC76E : 0x3A2A36);
  fillRect(img, x, y, x + w, y + h, lit ? warm : dark);
  if (lit) {
    fillRect(img, x + w / 2 - 0.5f, y, x + w / 2 + 0.5f, y + h, paint::hex(0x7A4A2A));
    for (int yy = int(y); yy < int(y + h); ++yy)
      for (int xx = int(x); xx < int(x + w); ++xx) halo.at(xx, yy) = 1;
  }
}

RgbaImage front() {
  RgbaImage img(kScreenW, kScreenH);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x) img.set(x, y, 0, 0, 0, 0);
  Mask halo(kScreenW, kScreenH);

  // The far shore and its town, hazy in the evening light.
  Profile far(kScreenW, float(kScreenH));
  for (int x = 0; x < 600; ++x) {
    float taper = paint::smoothstep(600, 430, float(x));
    far[size_t(x)] = float(kHorizon) - taper * (6 + 14 * paint::fbm(float(x) / 90, 0.5f, 21, 4));
  }
  const Rgb haze = paint::hex(0x4A3558), townC = paint::hex(0x3A2A4A);
  fillProfile(img, far, 0, 600, kHorizon + 1, haze);
  for (int i = 0; i < 34; ++i) {
    float hx = 40 + float(i) * 11.5f + paint::lattice(i, 0, 22) * 6;
    float w = 6 + paint::lattice(i, 1, 22) * 8, h = 5 + paint::lattice(i, 2, 22) * 9;
    float base = far[size_t(hx + w / 2)] + 2;
    fillRect(img, hx, base - h, hx + w, base, townC);
    fillTriangle(img, hx - 1, base - h, hx + w + 1, base - h, hx + w / 2, base - h - w * 0.45f, townC);
    if (paint::lattice(i, 3, 22) > 0.35f) {
      fillRect(img, hx + 2, base - h + 2, hx + 3.5f, base - h + 3.5f, paint::hex(0xFFD27E));
      halo.at(int(hx + 2), int(base - h + 2)) = 0.7f;
    }
  }
  // The church with its spire.
  float cb = far[252] + 2;
  fillRect(img, 244, cb - 22, 258, cb, townC);
  fillTriangle(img, 243, cb - 22, 259, cb - 22, 251, cb - 52, townC);
  fillRect(img, 249.5f, cb - 60, 250.5f, cb - 50, townC);

  // The headland, rising from the sea on the right, rim-lit on the side facing the sun.
  Profile head(kScreenW, float(kScreenH));
  for (int x = 575; x < kScreenW; ++x) {
    float t = paint::smoothstep(575, 800, float(x));
    float rough = 10 * paint::fbm(float(x) / 40, 3.5f, 31, 5) + 5 * paint::noise(float(x) / 7, 1.5f, 32);
    head[size_t(x)] = paint::mix(712, 446, std::sqrt(t)) - rough * (0.3f + 0.7f * t);
  }
  const Rgb rock = paint::hex(0x17111F), rim = paint::hex(0xB0603E);
  for (int x = 575; x < kScreenW; ++x)
    for (int y = int(head[size_t(x)]); y < kScreenH; ++y) {
      float cover = std::clamp(float(y) + 1 - head[size_t(x)], 0.0f, 1.0f);
      float depth = float(y) - head[size_t(x)];
      float strata = paint::fbm(float(x) / 60, float(y) / 9, 33, 4);
      Rgb c = paint::scale(rock, 0.8f + 0.5f * strata);
      float lit = std::exp(-depth / 3) * paint::smoothstep(880, 640, float(x));
      over(img, x, y, paint::mix(c, rim, lit * 0.85f), cover);
    }

  // The manor on the headland.
  const Rgb house = paint::hex(0x0F0A16);
  const float ground = 452;
  fillRect(img, 790, 372, 962, ground, house);
  fillTriangle(img, 782, 374, 970, 374, 876, 318, house);
  fillRect(img, 766, 318, 806, ground, house);
  fillTriangle(img, 760, 320, 812, 320, 786, 252, house);
  fillRect(img, 785.5f, 238, 786.5f, 256, house);
  fillRect(img, 956, 398, 1012, ground, house);
  fillTriangle(img, 950, 400, 1018, 400, 984, 366, house);
  for (float cx : {832.0f, 902.0f, 930.0f}) fillRect(img, cx, 322, cx + 9, 352, house);
  fillRect(img, 852, 356, 900, 374, house);
  fillTriangle(img, 848, 358, 904, 358, 876, 336, house);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 7; ++i) {
      float wx = 800 + float(i) * 22, wy = row ? 418 : 386;
      window(img, halo, wx, wy, 9, 14, paint::lattice(i, row, 41) > 0.3f);
    }
  window(img, halo, 781, 336, 9, 16, true);
  window(img, halo, 781, 372, 9, 16, false);
  window(img, halo, 871, 362, 10, 10, true);
  window(img, halo, 966, 414, 9, 13, true);
  window(img, halo, 990, 414, 9, 13, paint::lattice(9, 9, 41) > 0.5f);
  fillRect(img, 866, 430, 886, ground, paint::hex(0x3A2418));

  // Firs down the slope and round trees by the house.
  const Rgb tree = paint::hex(0x0C0912);
  for (int i = 0; i < 9; ++i) {
    float tx = 660 + float(i) * 12 + paint::lattice(i, 0, 51) * 8;
    float base = head[size_t(tx)] + 4, h = 22 + paint::lattice(i, 1, 51) * 26;
    for (int k = 0; k < 3; ++k) {
      float ky = base - h * float(k) / 3.2f, kw = (h / 3.0f) * (1.0f - float(k) * 0.22f);
      fillTriangle(img, tx - kw, ky, tx + kw, ky, tx, ky - h / 2.2f, tree);
    }
  }
  for (float tx : {748.0f, 1016.0f, 738.0f})
    for (int k = 0; k < 14; ++k)
      fillDisc(img, tx + (paint::lattice(k, 0, 52) - 0.5f) * 22, 420 - paint::lattice(k, 1, 52) * 40,
               6 + paint::lattice(k, 2, 52) * 6, tree);

  // The near shore across the bottom, higher rocks to the left, grass along its edge.
  Profile shore(kScreenW);
  for (int x = 0; x < kScreenW; ++x) {
    float rocks = 70 * paint::smoothstep(260, 0, float(x)) + 40 * paint::smoothstep(820, 1024, float(x));
    shore[size_t(x)] = 716 - rocks - 16 * paint::fbm(float(x) / 70, 7.5f, 61, 5);
  }
  const Rgb nearC = paint::hex(0x0A0810);
  fillProfile(img, shore, 0, kScreenW, kScreenH, nearC);
  for (int i = 0; i < 260; ++i) {
    float gx = paint::lattice(i, 0, 62) * kScreenW, h = 6 + paint::lattice(i, 1, 62) * 16;
    float lean = (paint::lattice(i, 2, 62) - 0.5f) * 6, base = shore[size_t(gx)] + 3;
    fillTriangle(img, gx - 1.2f, base, gx + 1.2f, base, gx + lean, base - h, nearC);
  }

  // The windows' glow.
  Mask glow = paint::blur(halo, 5);
  for (int y = 0; y < kScreenH; ++y)
    for (int x = 0; x < kScreenW; ++x)
      if (glow.at(x, y) > 0.002f) over(img, x, y, paint::hex(0xFFB060), std::min(1.0f, glow.at(x, y) * 1.4f) * 0.5f);
  return img;
}

// The logo: the signature strip (rows 0 to 84) over the lettering strip (rows 85 to 168).
struct Logo {
  RgbaImage logo{556, 169};
  RgbaImage highlight{556, 169};
  std::string signature;
};

// The signature and the name in the language's words ("title" of the text tables).
Logo logo(const std::string& lang) {
  paint::Typesetter type;
  Logo out;
  Mask sig(556, 85), letters(556, 84);
  const std::string script = paint::urw("Z003-MediumItalic.otf"), display = paint::urw("C059-Bold.otf");
  const std::string sigText = content::paintedText(lang, "title", "signature", "The Mysteries of");
  int sigWidth = type.set(nullptr, script, 62, sigText, 0, 0);
  int sigX = 40;
  type.set(&sig, script, 62, sigText, sigX, 58);
  // A flourish under the words: a tapered sweep.
  for (int x = sigX + 10; x < std::min(548, sigX + sigWidth + 120); ++x) {
    float t = float(x - sigX - 10) / float(sigWidth + 110);
    float cy = 74 + 5 * std::sin(t * 3.1f) - 12 * t * t * t, thick = 0.6f + 1.8f * std::sin(t * 3.14159f);
    for (int y = 0; y < 85; ++y) {
      float cov = std::clamp(thick - std::fabs(float(y) - cy) + 0.5f, 0.0f, 1.0f);
      sig.at(x, y) = std::max(sig.at(x, y), cov);
    }
  }
  const std::string name = content::paintedText(lang, "title", "name", "WYCKHOLT");
  int px = 88, tracking = 5, width = type.set(nullptr, display, px, name, 0, 0, tracking);
  while (width > 500) width = type.set(nullptr, display, --px, name, 0, 0, tracking);
  type.set(&letters, display, px, name, (556 - width) / 2, 74, tracking);

  // Both strips in one coverage picture, for the shadow, outline and glow.
  Mask all(556, 169);
  for (int y = 0; y < 169; ++y)
    for (int x = 0; x < 556; ++x) all.at(x, y) = y < 85 ? sig.get(x, y) : letters.get(x, y - 85);
  Mask shadow = paint::blur(all, 2), outline = paint::blur(all, 1);
  const std::vector<paint::Stop> gold = {{0.0f, 0xFFF6CF}, {0.42f, 0xF3C65E}, {0.66f, 0xB8782A},
                                         {0.8f, 0xEAB653}, {1.0f, 0x8A5620}};
  for (int y = 0; y < 169; ++y)
    for (int x = 0; x < 556; ++x) out.logo.set(x, y, 0, 0, 0, 0);
  for (int y = 0; y < 169; ++y)
    for (int x = 0; x < 556; ++x) {
      over(out.logo, x, y, paint::hex(0x120A10), std::min(1.0f, shadow.get(x - 3, y - 4) * 1.6f) * 0.75f);
      over(out.logo, x, y, paint::hex(0x2A140A), std::min(1.0f, outline.get(x, y) * 2.6f));
      float cov = all.get(x, y);
      if (cov <= 0) continue;
      Rgb c;
      if (y < 85) {
        c = paint::mix(paint::hex(0xFBEBC8), paint::hex(0xE2BE84), float(y) / 85);
      } else {
        c = paint::ramp(gold, float(y - 85 - 12) / 62);
        // A bevel: lighter where the letter's edge faces the top left.
        float edge = cov - all.get(x - 1, y - 1);
        if (edge > 0) c = paint::mix(c, paint::hex(0xFFFBEA), std::min(1.0f, edge) * 0.8f);
      }
      over(out.logo, x, y, c, cov);
    }

  Mask glow = paint::blur(all, 7);
  for (int y = 0; y < 169; ++y)
    for (int x = 0; x < 556; ++x)
      put(out.highlight, x, y, paint::hex(0xFFD98E), std::min(1.0f, glow.get(x, y) * 2.2f) * 0.9f);

  // The strokes: slices of the signature strip, left to right, each trimmed to its ink.
  const int slice = 13;
  char line[64];
  for (int x0 = 0; x0 < 556; x0 += slice) {
    int top = 85, bottom = -1, left = 556, right = -1;
    for (int y = 0; y < 85; ++y)
      for (int x = x0; x < std::min(556, x0 + slice); ++x)
        if (sig.get(x, y) > 0.02f || shadow.get(x - 3, y - 4) > 0.05f || outline.get(x, y) > 0.05f) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
          left = std::min(left, x);
          right = std::max(right, x);
        }
    if (bottom < 0) continue;
    std::snprintf(line, sizeof line, "%d %d %d %d\n", left, top, right - left + 1, bottom - top + 1);
    out.signature += line;
  }
  return out;
}

// One 18-frame strip of a gull flapping, white on transparent, facing right or left.
RgbaImage birds(bool facingRight) {
  RgbaImage img(18 * 32, 32);
  for (int f = 0; f < 18; ++f) {
    float wing = std::sin(float(f) / 18 * 6.2831853f);
    struct Seg {
      float x0, y0, x1, y1, w0, w1;
    };
    std::vector<Seg> segs;
    for (int side : {-1, 1}) {
      float s = float(side);
      float ex = 16 + s * 6.5f, ey = 15 - 4.5f * wing - 1;
      float tx = 16 + s * 14, ty = 15 - 10 * wing + 2.5f * std::fabs(wing);
      segs.push_back({16 + s * 1.5f, 16, ex, ey, 1.6f, 1.2f});
      segs.push_back({ex, ey, tx, ty, 1.2f, 0.35f});
    }
    float head = facingRight ? 1 : -1;
    segs.push_back({16 - head * 5, 16.5f, 16 + head * 4, 16, 1.1f, 1.4f});
    segs.push_back({16 + head * 4, 16, 16 + head * 6, 15.5f, 1.0f, 0.6f});
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        float cov = 0;
        for (int sy = 0; sy < 3; ++sy)
          for (int sx = 0; sx < 3; ++sx) {
            float px = float(x) + (float(sx) + 0.5f) / 3, py = float(y) + (float(sy) + 0.5f) / 3;
            for (const Seg& s : segs) {
              float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
              float t = std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
              float d = std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
              if (d <= paint::mix(s.w0, s.w1, t)) {
                cov += 1.0f / 9;
                break;
              }
            }
          }
        img.setUnit(f * 32 + x, y, 1, 1, 1, cov);
      }
  }
  return img;
}

// Mask i of the wipe: deep ink with a ragged round opening that widens from mask 8 (none)
// to mask 1 (only the corners). The wipe fades them out from 8 down to 1.
RgbaImage mask(int i) {
  RgbaImage img(256, 192);
  const float r = float(8 - i) / 7 - 0.08f;
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      float dx = float(x) + 0.5f - 128, dy = float(y) + 0.5f - 96;
      float angle = std::atan2(dy, dx);
      float rag = paint::fbm(std::cos(angle) * 2.5f + 7, std::sin(angle) * 2.5f + 7, 70 + uint32_t(i), 4);
      float d = std::hypot(dx, dy) / 160 + 0.12f * (rag - 0.5f);
      put(img, x, y, paint::hex(0x0B0914), paint::smoothstep(r - 0.05f, r + 0.05f, d));
    }
  return img;
}

void generate(const std::string& root) {
  content::write(root, kDir + "sky.jpg", content::encodeJpeg(sky(), 92));
  const CloudStyle styles[3] = {
      {150, 81, 6, 3.0f, 0.55f, 0.32f, 0.34f, 0x6A3F66, 0xF5AE7C, 0.9f},
      {170, 82, 4, 2.2f, 0.42f, 0.38f, 0.36f, 0x3E2D58, 0xE39287, 0.85f},
      {120, 83, 3, 1.8f, 0.1f, 0.45f, 0.38f, 0x1E1934, 0x5E3E62, 0.9f},
  };
  for (int i = 0; i < 3; ++i)
    content::write(root, kDir + "clouds_layer_" + std::to_string(i + 1) + ".png", content::encodePng(clouds(styles[i])));
  content::write(root, kDir + "front.png", content::encodePng(front()));
  std::map<std::string, Logo> logos;
  content::writeEach(root, kDir + "logo.png", [&](const std::string& lang) {
    return content::encodePng(logos.emplace(lang, logo(lang)).first->second.logo);
  });
  content::writeEach(root, kDir + "logo_highlight.png",
                     [&](const std::string& lang) { return content::encodePng(logos.at(lang).highlight); });
  content::writeEach(root, "gameres/signature.txt", [&](const std::string& lang) { return logos.at(lang).signature; });
  content::write(root, kDir + "bird_l.png", content::encodePng(birds(false)));
  content::write(root, kDir + "bird_r.png", content::encodePng(birds(true)));
  std::string list = "sky.jpg 0565 8888\nclouds_layer_1.png 4444 8888\nclouds_layer_2.png 4444 8888\n"
                     "clouds_layer_3.png 4444 8888\nfront.png 4444 8888\nlogo.png 8888 8888\n"
                     "logo_highlight.png 4444 8888\nbird_l.png 4444 8888\nbird_r.png 4444 8888\n";
  for (int i = 1; i <= 8; ++i) {
    content::write(root, kDir + "mask_" + std::to_string(i) + ".png", content::encodePng(mask(i)));
    list += "mask_" + std::to_string(i) + ".png 4444 8888\n";
  }
  content::write(root, kDir + "ImageList.txt", list);
}

}  // namespace

CONTENT_GENERATOR(title, generate);
