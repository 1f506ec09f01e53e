// The safe of day seven: a brushed steel door with gold lining, rivets and hinges in a
// dark-papered wall, a chrome bezel with a red index over the dial's place, and a brass plate
// with a window for each code wheel (as many as day seven's code has symbols) under it; the
// chrome dial of 26 letters with its knurled rim; the wheels' strip (ivory drums, and the
// same letters gold on a lit green drum); the brass thumb; and the open safe with its shelves
// of ledgers and papers and, on the floor of the safe, a leather pistol case, shut and open
// (a flintlock duelling pistol on green baize). The safe's nine sounds are synthesized here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bonus_manifest.h"
#include "content.h"
#include "emoji.h"
#include "image_encode.h"
#include "paint.h"
#include "safe_art.h"
#include "synth.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::cover;
using paint::Rgb;
using paint::roundedBox;

constexpr float kPi = 3.14159265f;
constexpr int kW = 845, kH = 768, kLeft = 179;
// The round's screen geometry, in the pictures' coordinates (the scene starts at x 179).
constexpr float kDialX = 493 - kLeft, kDialY = 296;
constexpr int kDialSize = 240;  // grabbed up to radius 120
constexpr int kWheelX = 385 - kLeft, kWheelY = 484, kWheelStep = 18;
constexpr int kCellW = 16, kCellH = 24;
constexpr int kThumbW = 28, kThumbH = 16;
constexpr int kCaseX = 298 - kLeft, kCaseY = 549, kCaseW = 406, kCaseH = 154;

// The number of symbols in the "Code" of the safe's level.
int wheelCount() {
  for (const auto& s : bonus_manifest::kBonusSections) {
    const std::string body = s.body;
    if (body.find("Class=OpenSafe") == std::string::npos) continue;
    const size_t at = body.find("Code=");
    if (at == std::string::npos) return 0;
    const std::string code = body.substr(at + 5, body.find('\n', at) - at - 5);
    int n = 0;
    bool inToken = false;
    for (char c : code) {
      const bool sep = c == ',' || c == ' ' || c == '\t';
      if (!sep && !inToken) ++n;
      inToken = !sep;
    }
    return n;
  }
  return 0;
}

// Signed distance to the segment (ax, ay)-(bx, by) thickened to radius r.
float segDist(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float dx = bx - ax, dy = by - ay;
  const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - ax - t * dx, y - ay - t * dy) - r;
}

// Paints f(px, py, alpha) over the pixels of [x0, x1) x [y0, y1), at pixel centres.
template <class F>
void layer(RgbaImage& img, int x0, int y0, int x1, int y1, F f) {
  for (int y = std::max(0, y0); y < std::min(img.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(img.width, x1); ++x) {
      float a = 0;
      const Rgb c = f(float(x) + 0.5f, float(y) + 0.5f, a);
      if (a > 0) paint::over(img, x, y, c, std::min(a, 1.0f));
    }
}
// A soft shadow of a shape given by its distance function, offset down and right.
template <class D>
void shadow(RgbaImage& img, int x0, int y0, int x1, int y1, float ox, float oy, float soft, float strength, D dist) {
  layer(img, x0, y0, x1, y1, [&](float px, float py, float& a) {
    a = strength * (1 - paint::smoothstep(-soft, soft, dist(px - ox, py - oy)));
    return Rgb{0, 0, 0};
  });
}
// Straight-alpha picture laid over the image with its top-left at (x, y).
void stamp(RgbaImage& img, const RgbaImage& pic, int x, int y) {
  for (int j = 0; j < pic.height; ++j)
    for (int i = 0; i < pic.width; ++i) {
      const uint8_t* p = pic.at(i, j);
      paint::over(img, x + i, y + j, {float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255}, float(p[3]) / 255);
    }
}
// An emoji picture of that long side with its soft shadow, centred on (cx, cy).
void emojiAt(RgbaImage& img, uint32_t code, int longSide, int cx, int cy, float degrees = 0) {
  emoji::Picture p = emoji::resize(emoji::glyph(code), longSide);
  if (degrees != 0) p = emoji::rotate(p, degrees);
  const emoji::Picture s = emoji::shadowOf(p, 6, 0.6f);
  stamp(img, emoji::toRgba(s), cx - s.width / 2 + 5, cy - s.height / 2 + 7);
  stamp(img, emoji::toRgba(p), cx - p.width / 2, cy - p.height / 2);
}

// Brushed steel: fine horizontal streaks over a slow cloudiness.
Rgb brushedSteel(float px, float py, float light) {
  const float streak = paint::fbm(px * 0.006f, py * 0.45f, 211, 3);
  const float cloud = paint::fbm(px * 0.004f, py * 0.004f, 213, 3);
  Rgb c = paint::mix(paint::hex(0x7E868E), paint::hex(0xC4CBD2), 0.35f * streak + 0.65f * cloud);
  return paint::scale(c, light);
}
Rgb brass(float t) { return paint::ramp({{0, 0x5A3E14}, {0.45f, 0xB8892E}, {0.8f, 0xF0D27A}, {1, 0xFFF0C0}}, t); }

// ---- The safe's door ---------------------------------------------------------------------

// The wall round the safe: dark red paper with a faint damask of lozenges.
void wall(RgbaImage& img) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float u = std::fmod(px + 1000, 60.0f) - 30, v = std::fmod(py + 1000, 80.0f) - 40;
      const float lozenge = std::fabs(u) / 30 + std::fabs(v) / 40;
      Rgb c = paint::mix(paint::hex(0x3A1410), paint::hex(0x5A2218), paint::fbm(px * 0.01f, py * 0.01f, 201, 4));
      if (lozenge > 0.78f && lozenge < 0.86f) c = paint::scale(c, 1.25f);
      paint::put(img, x, y, paint::scale(c, 0.9f - 0.25f * std::fabs(py / kH - 0.45f)), 1);
    }
}

constexpr float kBodyX0 = 40, kBodyY0 = 18, kBodyX1 = 805, kBodyY1 = 752;
constexpr float kDoorX0 = 92, kDoorY0 = 58, kDoorX1 = 753, kDoorY1 = 712;

// The safe's body: dark painted iron with a rounded bevel, lit from the top left.
void body(RgbaImage& img) {
  auto d = [](float x, float y) { return roundedBox(x, y, kBodyX0, kBodyY0, kBodyX1, kBodyY1, 20); };
  shadow(img, 0, 0, kW, kH, 10, 14, 14, 0.7f, d);
  layer(img, 0, 0, kW, kH, [&](float px, float py, float& a) {
    const float dist = d(px, py);
    a = cover(dist);
    Rgb c = paint::mix(paint::hex(0x1C2228), paint::hex(0x2E363E), paint::fbm(px * 0.01f, py * 0.01f, 221, 4));
    if (dist > -10) {
      // The bevel: bright towards the light, dark away from it.
      const float toLight = ((kBodyX0 + kBodyX1) / 2 - px) / 400 + ((kBodyY0 + kBodyY1) / 2 - py) / 380;
      c = paint::scale(c, 1 + 0.5f * std::clamp(toLight, -1.0f, 1.0f) * (1 - std::fabs(dist + 5) / 5));
    }
    return c;
  });
}

// The hinges on the left: two steel barrels between the body and the door.
void hinges(RgbaImage& img) {
  for (float top : {110.0f, 560.0f}) {
    const float bottom = top + 100;
    auto d = [=](float x, float y) { return roundedBox(x, y, 66, top, 96, bottom, 8); };
    shadow(img, 50, int(top) - 10, 120, int(bottom) + 20, 4, 6, 5, 0.6f, d);
    layer(img, 60, int(top) - 2, 100, int(bottom) + 2, [&](float px, float py, float& a) {
      a = cover(d(px, py));
      const float u = (px - 66) / 30;  // across the barrel
      float light = 0.45f + 0.75f * std::sin(kPi * std::clamp(u * 0.9f + 0.05f, 0.0f, 1.0f));
      if (std::fabs(py - (top + bottom) / 2) < 1.5f) light *= 0.4f;  // the knuckles' seam
      return paint::scale(paint::hex(0x9AA2AA), light);
    });
  }
}

// The door: brushed steel in its dark gap, with a bevelled edge, a gold pinstripe and rivets.
void door(RgbaImage& img) {
  auto d = [](float x, float y) { return roundedBox(x, y, kDoorX0, kDoorY0, kDoorX1, kDoorY1, 12); };
  layer(img, int(kDoorX0) - 6, int(kDoorY0) - 6, int(kDoorX1) + 6, int(kDoorY1) + 6, [&](float px, float py, float& a) {
    a = cover(d(px, py) - 4) * 0.9f;
    return paint::hex(0x06080A);
  });
  layer(img, int(kDoorX0), int(kDoorY0), int(kDoorX1), int(kDoorY1), [&](float px, float py, float& a) {
    const float dist = d(px, py);
    a = cover(dist);
    Rgb c = brushedSteel(px, py, 0.95f - 0.18f * (py - kDoorY0) / (kDoorY1 - kDoorY0));
    if (dist > -12) {
      // The bevel: the top and left faces catch the light, the others fall in shade.
      const float nearX = std::min(px - kDoorX0, kDoorX1 - px), nearY = std::min(py - kDoorY0, kDoorY1 - py);
      const float side = nearX < nearY ? (px < (kDoorX0 + kDoorX1) / 2 ? 1.0f : -1.0f) : (py < (kDoorY0 + kDoorY1) / 2 ? 1.0f : -1.0f);
      c = paint::scale(c, 1 + 0.35f * side * (1 + dist / 12));
    }
    // The gold pinstripe, 34 px in, and a fainter one inside it.
    const float line = std::fabs(d(px, py) + 34);
    if (line < 1.2f) c = paint::mix(c, paint::hex(0xE0B850), 0.9f * (1.2f - line) / 1.2f + 0.1f);
    const float inner = std::fabs(d(px, py) + 40);
    if (inner < 0.6f) c = paint::mix(c, paint::hex(0xC09840), 0.5f);
    return c;
  });
  // Rivets along the edge, 18 px in.
  std::vector<std::pair<float, float>> rivets;
  for (float x = kDoorX0 + 18; x <= kDoorX1 - 17; x += (kDoorX1 - kDoorX0 - 36) / 12) {
    rivets.push_back({x, kDoorY0 + 18});
    rivets.push_back({x, kDoorY1 - 18});
  }
  for (float y = kDoorY0 + 18 + (kDoorY1 - kDoorY0 - 36) / 12; y < kDoorY1 - 30; y += (kDoorY1 - kDoorY0 - 36) / 12) {
    rivets.push_back({kDoorX0 + 18, y});
    rivets.push_back({kDoorX1 - 18, y});
  }
  for (const auto& rivet : rivets) {
    // Plain copies: a lambda may not capture structured bindings.
    const float rx = rivet.first, ry = rivet.second;
    shadow(img, int(rx) - 10, int(ry) - 10, int(rx) + 12, int(ry) + 12, 1.5f, 2, 2, 0.6f,
           [=](float x, float y) { return std::hypot(x - rx, y - ry) - 5; });
    layer(img, int(rx) - 7, int(ry) - 7, int(rx) + 7, int(ry) + 7, [=](float px, float py, float& a) {
      a = cover(std::hypot(px - rx, py - ry) - 5);
      const float lit = std::clamp(1 - std::hypot(px - rx + 2, py - ry + 2) / 6, 0.0f, 1.0f);
      return paint::mix(paint::hex(0x59616A), paint::hex(0xF2F6FA), lit * lit);
    });
  }
}

// The chrome bezel round the dial, its shadow ring and the red index at the top.
void bezel(RgbaImage& img) {
  const int x0 = int(kDialX) - 150, y0 = int(kDialY) - 150, x1 = int(kDialX) + 150, y1 = int(kDialY) + 150;
  shadow(img, x0, y0, x1, y1, 3, 6, 6, 0.75f, [](float x, float y) { return std::hypot(x - kDialX, y - kDialY) - 136; });
  layer(img, x0, y0, x1, y1, [](float px, float py, float& a) {
    const float r = std::hypot(px - kDialX, py - kDialY);
    a = cover(r - 136) * cover(117 - r);
    // A rounded ring: bright on the rim's crest, lit from the top left.
    const float crest = std::sin(kPi * std::clamp((r - 117) / 19, 0.0f, 1.0f));
    const float toLight = (-(px - kDialX) * 0.6f - (py - kDialY) * 0.8f) / r;
    const float lathe = 0.06f * std::sin(r * 3.1f);
    return paint::mix(paint::hex(0x3C4248), paint::hex(0xF4F8FC), std::clamp(0.25f + 0.5f * crest + 0.3f * toLight * (1 - crest) + lathe, 0.0f, 1.0f));
  });
  // The dial's own shadow on the bezel's inner edge, below and right.
  layer(img, x0, y0, x1, y1, [](float px, float py, float& a) {
    const float offset = std::hypot(px - kDialX - 2, py - kDialY - 5);
    a = 0.6f * cover(offset - 121) * (std::hypot(px - kDialX, py - kDialY) >= 117 ? 1.0f : 0.0f);
    return paint::hex(0x0A0C0E);
  });
  // The index: a red enamelled wedge on a brass mount, its tip on the dial's rim.
  const float tipY = kDialY - 117, baseY = kDialY - 140;
  layer(img, int(kDialX) - 14, int(baseY) - 4, int(kDialX) + 14, int(tipY) + 2, [=](float px, float py, float& a) {
    const float half = 10 * (tipY - py) / (tipY - baseY);
    const float d = std::max(std::fabs(px - kDialX) - half, std::max(py - tipY, baseY - py));
    a = cover(d);
    const float rim = -d;
    return rim < 2 ? brass(0.8f) : paint::mix(paint::hex(0x9A1010), paint::hex(0xE04030), (tipY - py) / (tipY - baseY));
  });
}

// The brass plate under the dial: a window for each wheel, the thumb's groove, the maker's name.
void wheelPlate(RgbaImage& img, paint::Typesetter& type, int wheels) {
  const float x0 = kDialX - 128, x1 = kDialX + 128, y0 = 446, y1 = 514;
  auto d = [=](float x, float y) { return roundedBox(x, y, x0, y0, x1, y1, 6); };
  shadow(img, int(x0) - 10, int(y0) - 10, int(x1) + 16, int(y1) + 18, 3, 5, 4, 0.7f, d);
  Mask ink(kW, kH);
  const std::string face = paint::urw("C059-Bold.otf");
  const int textX = (kWheelX + kWheelStep * (wheels - 1) + 12 + int(x1)) / 2;
  type.setCentred(ink, face, 11, "BRAMLEY & HOOKE", textX, 480, 0);
  type.setCentred(ink, face, 10, "LONDON", textX, 497, 2);
  layer(img, int(x0), int(y0), int(x1) + 1, int(y1) + 1, [&](float px, float py, float& a) {
    const float dist = d(px, py);
    a = cover(dist);
    float t = 0.55f + 0.25f * paint::fbm(px * 0.01f, py * 0.5f, 231, 3) - 0.2f * (py - y0) / (y1 - y0);
    if (dist > -3) t += py < (y0 + y1) / 2 ? 0.25f : -0.3f;
    Rgb c = brass(std::clamp(t, 0.0f, 1.0f));
    // Engraved: the cut dark, its lower lip catching the light.
    const int ix = int(px), iy = int(py);
    c = paint::mix(c, brass(0.95f), ink.get(ix, iy - 1) * (1 - ink.get(ix, iy)) * 0.7f);
    c = paint::mix(c, paint::hex(0x2A1C08), ink.get(ix, iy) * 0.85f);
    return c;
  });
  // Corner screws.
  for (float sx : {x0 + 9, x1 - 9})
    for (float sy : {y0 + 9, y1 - 9})
      layer(img, int(sx) - 6, int(sy) - 6, int(sx) + 6, int(sy) + 6, [=](float px, float py, float& a) {
        a = cover(std::hypot(px - sx, py - sy) - 4);
        Rgb c = brass(0.35f + 0.6f * std::clamp(1 - std::hypot(px - sx + 1.5f, py - sy + 1.5f) / 5, 0.0f, 1.0f));
        if (std::fabs((px - sx) + (py - sy)) < 0.8f) c = paint::hex(0x3A2A10);  // the slot
        return c;
      });
  // The thumb's groove above the windows.
  const float gx0 = float(kWheelX) - 12, gx1 = float(kWheelX + kWheelStep * (wheels - 1)) + 12;
  layer(img, int(gx0) - 2, 455, int(gx1) + 2, 466, [=](float px, float py, float& a) {
    a = cover(roundedBox(px, py, gx0, 457, gx1, 463, 3));
    return paint::mix(paint::hex(0x1A1206), paint::hex(0x6A4C1C), (py - 457) / 6);
  });
  // The windows: dark slots one cell in size with a bevelled brass frame.
  for (int i = 0; i < wheels; ++i) {
    const float cx = float(kWheelX + kWheelStep * i), wx0 = cx - kCellW / 2.0f, wy0 = kWheelY - kCellH / 2.0f;
    layer(img, int(wx0) - 3, int(wy0) - 3, int(wx0) + kCellW + 3, int(wy0) + kCellH + 3, [=](float px, float py, float& a) {
      const float dFrame = roundedBox(px, py, wx0 - 2, wy0 - 2, wx0 + kCellW + 2, wy0 + kCellH + 2, 2);
      const float dSlot = roundedBox(px, py, wx0, wy0, wx0 + kCellW, wy0 + kCellH, 1);
      a = cover(dFrame);
      if (dSlot < 0) return paint::mix(paint::hex(0x050302), paint::hex(0x231A0E), (py - wy0) / kCellH);
      return py < wy0 + kCellH / 2.0f ? brass(0.25f) : brass(0.9f);
    });
  }
}

// The handle on the right: a chrome boss and a lever with a ball end.
void handle(RgbaImage& img) {
  const float cx = 640, cy = 296;
  auto lever = [=](float x, float y) {
    return std::min({std::hypot(x - cx, y - cy) - 34, segDist(x, y, cx, cy, cx, cy + 128, 11),
                     std::hypot(x - cx, y - cy - 132) - 17});
  };
  shadow(img, int(cx) - 60, int(cy) - 60, int(cx) + 70, int(cy) + 180, 8, 12, 8, 0.65f, lever);
  layer(img, int(cx) - 40, int(cy) - 40, int(cx) + 40, int(cy) + 155, [=](float px, float py, float& a) {
    a = cover(lever(px, py));
    float light;
    if (std::hypot(px - cx, py - cy) < 34.5f) {
      const float r = std::hypot(px - cx + 10, py - cy + 12) / 44;
      light = 1.05f - 0.7f * r + 0.05f * std::sin(std::hypot(px - cx, py - cy) * 2.2f);
    } else if (std::hypot(px - cx, py - cy - 132) < 17.5f) {
      light = 1.0f - 0.8f * std::hypot(px - cx + 5, py - cy - 126) / 22;
    } else {
      const float u = (px - (cx - 11)) / 22;
      light = 0.35f + 0.8f * std::sin(kPi * std::clamp(u * 0.8f + 0.05f, 0.0f, 1.0f));
    }
    return paint::mix(paint::hex(0x30363C), paint::hex(0xF6FAFE), std::clamp(light, 0.0f, 1.0f));
  });
}

RgbaImage safeDoor(paint::Typesetter& type, int wheels) {
  RgbaImage img(kW, kH);
  wall(img);
  body(img);
  hinges(img);
  door(img);
  bezel(img);
  wheelPlate(img, type, wheels);
  handle(img);
  return img;
}

// ---- The dial, the wheels' strip, the thumb ------------------------------------------------

// Each letter's coverage, set upright and centred in a 24 x 24 mask.
std::vector<Mask> letterMasks(paint::Typesetter& type, const std::string& face, int pixels, int size, int baseline) {
  std::vector<Mask> out;
  for (int k = 0; k < 26; ++k) {
    Mask m(size, size);
    type.setCentred(m, face, pixels, std::string(1, char('A' + k)), size / 2, baseline);
    out.push_back(m);
  }
  return out;
}
float sampleMask(const Mask& m, float x, float y) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const float fx = x - float(x0), fy = y - float(y0);
  return paint::mix(paint::mix(m.get(x0, y0), m.get(x0 + 1, y0), fx), paint::mix(m.get(x0, y0 + 1), m.get(x0 + 1, y0 + 1), fx), fy);
}

// Letter k at the top when the dial stands at the angle of its symbol: the letters run
// counter-clockwise from A at the top, each set with its foot towards the centre.
RgbaImage dial(paint::Typesetter& type) {
  const std::vector<Mask> letters = letterMasks(type, paint::urw("NimbusSans-Bold.otf"), 19, 26, 20);
  const float c = kDialSize / 2.0f, step = 2 * kPi / 26;
  RgbaImage img(kDialSize, kDialSize);
  for (int y = 0; y < kDialSize; ++y)
    for (int x = 0; x < kDialSize; ++x) {
      const float px = float(x) + 0.5f - c, py = float(y) + 0.5f - c;
      const float r = std::hypot(px, py);
      // Counter-clockwise from the top, in [0, 2 pi).
      float theta = std::atan2(-px, -py);
      if (theta < 0) theta += 2 * kPi;
      const float a = cover(r - 117);
      if (a <= 0) {
        img.set(x, y, 0, 0, 0, 0);
        continue;
      }
      Rgb col;
      if (r > 105) {
        // The knurled rim, rounded over its edge.
        const float ridge = 0.5f + 0.5f * std::sin(theta * 180);
        const float round = std::sin(kPi * std::clamp((r - 105) / 12, 0.0f, 1.0f));
        col = paint::mix(paint::hex(0x2A3036), paint::hex(0xE8EEF4), std::clamp(0.2f + 0.5f * round + 0.3f * ridge * round, 0.0f, 1.0f));
      } else if (r > 70) {
        // The letter band: satin chrome, turned on a lathe.
        const float lathe = 0.5f + 0.5f * std::sin(r * 2.7f) * paint::noise(theta * 8, r * 0.3f, 241);
        col = paint::mix(paint::hex(0xB4BAC0), paint::hex(0xE6EAEE), 0.6f + 0.25f * lathe - 0.25f * (r - 70) / 35);
        // Ticks: a long one at each letter, a short one between.
        const float nearest = std::round(theta / step * 2) / 2;
        const float off = std::fabs(theta / step - nearest) * step * r;
        const bool major = std::fabs(nearest - std::round(nearest)) < 0.01f;
        const float tickIn = major ? 96 : 100;
        if (r > tickIn && r < 104 && off < (major ? 1.2f : 0.7f)) col = paint::hex(0x14181C);
        // The letter nearest this angle, turned with the dial.
        const int k = int(std::round(theta / step)) % 26;
        const float phi = float(k) * step;  // its turn, counter-clockwise
        const float lx = -std::sin(phi) * 84, ly = -std::cos(phi) * 84;
        const float vx = px - lx, vy = py - ly;
        const float gx = vx * std::cos(phi) - vy * std::sin(phi), gy = vx * std::sin(phi) + vy * std::cos(phi);
        const float ink = sampleMask(letters[size_t(k)], gx + 13 - 0.5f, gy + 13 - 0.5f);
        col = paint::mix(col, paint::hex(0x101418), ink);
        if (r > 69 && r < 72) col = paint::hex(0x30363C);  // the groove round the cap
      } else {
        // The dished cap with a rosette.
        const float dish = 0.55f + 0.35f * (r / 70) + 0.04f * std::sin(r * 3.3f);
        col = paint::mix(paint::hex(0x50585E), paint::hex(0xF0F4F8), std::clamp(dish, 0.0f, 1.0f));
        const float petal = 14 + 7 * std::cos(theta * 8);
        if (std::fabs(r - petal) < 0.9f || std::fabs(r - 6) < 0.8f) col = paint::hex(0x3A4046);
      }
      paint::put(img, x, y, col, a);
    }
  return img;
}

// 26 cells a row: row 0 ivory drums with black letters, row 1 the lit drums of a right wheel.
RgbaImage digits(paint::Typesetter& type) {
  const std::vector<Mask> letters = letterMasks(type, paint::urw("NimbusSans-Bold.otf"), 17, kCellH, 18);
  RgbaImage img(kCellW * 26, kCellH * 2);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int k = x / kCellW, row = y / kCellH, cy = y % kCellH;
      const float drum = std::sin(kPi * (float(cy) + 0.5f) / kCellH);
      const float ink = letters[size_t(k)].get(x % kCellW + (kCellH - kCellW) / 2, cy);
      Rgb c;
      if (row == 0) {
        c = paint::scale(paint::hex(0xF2E8CC), 0.35f + 0.7f * drum);
        c = paint::mix(c, paint::hex(0x18120A), ink);
      } else {
        c = paint::scale(paint::hex(0x3AC060), 0.4f + 0.75f * drum);
        c = paint::mix(c, paint::hex(0xFFE680), ink);
      }
      paint::put(img, x, y, c, 1);
    }
  return img;
}

// A brass pointer, its tip at the middle of its foot, pointing down at the wheel.
RgbaImage thumb() {
  RgbaImage img(kThumbW, kThumbH);
  auto d = [](float x, float y) {
    const float bar = roundedBox(x, y, 3, 0.5f, 25, 6, 2.5f);
    const float half = 9 * (15.5f - y) / 10;
    const float tri = std::max(std::fabs(x - 14) - half, std::max(y - 15.5f, 5 - y));
    return std::min(bar, tri);
  };
  for (int y = 0; y < kThumbH; ++y)
    for (int x = 0; x < kThumbW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float edge = -d(px, py);
      // A dark rim keeps the pointer clear of the brass plate it rides on.
      const float t = edge < 1.2f ? 0.08f : 0.5f + 0.45f * (1 - py / kThumbH) + (px < 14 ? 0.08f : -0.05f);
      paint::put(img, x, y, brass(std::clamp(t, 0.0f, 1.0f)), cover(d(px, py)));
    }
  return img;
}

// ---- The open safe and the pistol case -----------------------------------------------------

constexpr float kInX0 = 112, kInY0 = 76, kInX1 = 733, kInY1 = 716;
constexpr float kCaseX0 = kCaseX + 16, kCaseX1 = kCaseX + kCaseW - 16, kLidY = kCaseY + 26, kFrontY = kCaseY + 136;
constexpr float kCaseY1 = kCaseY + 150;
constexpr float kShelf1 = 300, kShelf2 = 500;

// The safe's inside: dark steel walls, two shelves, the door standing open at the left.
void interior(RgbaImage& img) {
  layer(img, int(kInX0), int(kInY0), int(kInX1), int(kInY1), [](float px, float py, float& a) {
    a = cover(roundedBox(px, py, kInX0, kInY0, kInX1, kInY1, 6));
    // The side walls slant in to the back wall, 40 px in.
    const float in = std::min({px - kInX0, kInX1 - px, py - kInY0, kInY1 - py});
    Rgb c = paint::mix(paint::hex(0x1E2328), paint::hex(0x343C44), paint::fbm(px * 0.02f, py * 0.02f, 251, 3));
    if (in < 40) {
      const bool left = px - kInX0 == in, top = py - kInY0 == in;
      c = paint::scale(c, left ? 1.6f : top ? 0.7f : 1.2f);
    }
    // A lamp's light falls on the floor of the safe.
    return paint::scale(c, 1 + 0.6f * std::exp(-std::hypot(px - 400, py - 620) / 260));
  });
  for (float sy : {kShelf1, kShelf2}) {
    shadow(img, int(kInX0), int(sy), int(kInX1), int(sy) + 40, 0, 10, 8, 0.7f,
           [=](float x, float y) { return roundedBox(x, y, kInX0 + 4, sy, kInX1 - 4, sy + 12, 1); });
    layer(img, int(kInX0), int(sy) - 2, int(kInX1), int(sy) + 14, [=](float px, float py, float& a) {
      a = cover(roundedBox(px, py, kInX0 + 2, sy, kInX1 - 2, sy + 12, 1));
      return brushedSteel(px, py, py < sy + 3 ? 1.15f : 0.75f);
    });
  }
  // The open door, edge on: a thick slab of steel with its three bolts shot.
  layer(img, 0, 0, int(kBodyX0) + 70, kH, [](float px, float py, float& a) {
    const float top = 40 - px * 0.35f, bottom = 730 + px * 0.35f;
    a = px < 54 && py > top && py < bottom ? 1.0f : 0.0f;
    return brushedSteel(py * 0.3f, px * 3, px > 44 ? 1.15f : 0.6f + px / 100);
  });
  for (float by : {200.0f, 384.0f, 568.0f})
    layer(img, 40, int(by) - 14, 96, int(by) + 14, [=](float px, float py, float& a) {
      a = cover(roundedBox(px, py, 44, by - 11, 92, by + 11, 5));
      const float u = (py - (by - 11)) / 22;
      return paint::mix(paint::hex(0x444C54), paint::hex(0xF0F4F8), std::sin(kPi * std::clamp(u, 0.0f, 1.0f)) * 0.85f);
    });
}

// Ledgers standing on the top shelf and papers on the middle one.
void contents(RgbaImage& img) {
  const uint32_t spines[] = {0x5A1A14, 0x1E3A28, 0x3A2A18, 0x5A1A14, 0x20304A};
  float x = 150;
  for (int i = 0; i < 5; ++i) {
    const float w = 34 + float(i % 3) * 8, top = kShelf1 - 160 - float((i * 37) % 50);
    const float x0 = x;
    shadow(img, int(x0), int(top), int(x0 + w) + 14, int(kShelf1), 6, 0, 5, 0.6f,
           [=](float px, float py) { return roundedBox(px, py, x0, top, x0 + w, kShelf1, 3); });
    layer(img, int(x0), int(top), int(x0 + w) + 1, int(kShelf1), [=](float px, float py, float& a) {
      a = cover(roundedBox(px, py, x0, top, x0 + w, kShelf1 + 2, 3));
      const float u = (px - x0) / w;
      Rgb c = paint::scale(paint::hex(spines[i]), 0.55f + 0.7f * std::sin(kPi * u) * (0.9f + 0.1f * paint::noise(px, py * 0.2f, 261)));
      for (float band : {top + 18, top + 26, kShelf1 - 30})
        if (std::fabs(py - band) < 2) c = paint::mix(c, paint::hex(0xE0B850), 0.8f);
      return c;
    });
    x += w + 4;
  }
  emojiAt(img, 0x1F45B, 110, 560, 240);       // a purse of coin
  emojiAt(img, 0x1F4DC, 110, 236, 420, -12);  // a deed
  emojiAt(img, 0x2709, 90, 410, 432, 6);      // letters
  emojiAt(img, 0x1F4B7, 100, 590, 428, -4);   // banknotes, in pounds
  emojiAt(img, 0x1FA99, 74, 628, 660);        // sovereigns by the case
}

Rgb leather(float px, float py, float light) {
  const float grain = paint::fbm(px * 0.15f, py * 0.15f, 271, 3);
  return paint::scale(paint::mix(paint::hex(0x6A2A18), paint::hex(0x9A4A2C), grain), light);
}
Rgb walnut(float px, float py, float along) {
  const float grain = paint::fbm(along * 0.08f, (px + py) * 0.5f, 281, 4);
  return paint::mix(paint::hex(0x3A1E0C), paint::hex(0x8A5428), grain);
}

// The case's body and front; `open` adds the lid standing behind and the baize inside.
void pistolCase(RgbaImage& img, bool open) {
  shadow(img, int(kCaseX0) - 10, int(kLidY) - 10, int(kCaseX1) + 24, int(kCaseY1) + 20, 8, 8, 8, 0.75f,
         [](float x, float y) { return roundedBox(x, y, kCaseX0, kLidY, kCaseX1, kCaseY1, 4); });
  if (open) {
    // The lid, hinged at the back and standing up: its lining seen from the front.
    layer(img, int(kCaseX0), int(kCaseY) - 30, int(kCaseX1) + 1, int(kLidY) + 1, [](float px, float py, float& a) {
      const float inset = (kLidY - py) * 0.25f;
      const float top = kCaseY - 26;
      a = py > top && py < kLidY && px > kCaseX0 + inset && px < kCaseX1 - inset ? 1.0f : 0.0f;
      const bool rim = py < top + 6 || px < kCaseX0 + inset + 7 || px > kCaseX1 - inset - 7;
      if (rim) return leather(px, py, 0.8f);
      Rgb c = paint::mix(paint::hex(0x123A22), paint::hex(0x1E5A34), paint::fbm(px * 0.2f, py * 0.2f, 291, 2));
      if (std::fabs(px - (kCaseX0 + kCaseX1) / 2) < 40 && py > top + 12 && py < top + 40) c = paint::hex(0xE8DCB8);  // label
      return c;
    });
  }
  layer(img, int(kCaseX0), int(kLidY), int(kCaseX1) + 1, int(kCaseY1) + 1, [=](float px, float py, float& a) {
    const float d = roundedBox(px, py, kCaseX0, kLidY, kCaseX1, kCaseY1, 4);
    a = cover(d);
    if (py > kFrontY) return leather(px, py, 0.55f - 0.2f * (py - kFrontY) / (kCaseY1 - kFrontY));
    const float rimD = roundedBox(px, py, kCaseX0 + 10, kLidY + 8, kCaseX1 - 10, kFrontY - 6, 3);
    if (!open || rimD > 0) {
      Rgb c = leather(px, py, 1.0f - 0.25f * (py - kLidY) / (kFrontY - kLidY));
      // The stitching round the lid.
      const float seam = std::fabs(roundedBox(px, py, kCaseX0 + 7, kLidY + 6, kCaseX1 - 7, kFrontY - 4, 4));
      if (!open && seam < 0.8f && int(px + py) / 4 % 2 == 0) c = paint::hex(0xC8A878);
      return c;
    }
    return paint::mix(paint::hex(0x123A22), paint::hex(0x22603A), paint::fbm(px * 0.25f, py * 0.25f, 293, 2));
  });
  // Brass corner caps, and the latch at the front.
  for (float cx : {kCaseX0, kCaseX1})
    for (float cy : {kLidY, kCaseY1})
      layer(img, int(cx) - 16, int(cy) - 16, int(cx) + 16, int(cy) + 16, [=](float px, float py, float& a) {
        const float d = std::max(std::fabs(px - cx) - 14, std::fabs(py - cy) - 14);
        const float inside = roundedBox(px, py, kCaseX0, kLidY, kCaseX1, kCaseY1, 4);
        a = cover(d) * cover(inside - 1);
        return brass(0.55f + 0.4f * (1 - std::hypot(px - cx, py - cy) / 20));
      });
  const float lx = (kCaseX0 + kCaseX1) / 2;
  layer(img, int(lx) - 16, int(kFrontY) - 16, int(lx) + 16, int(kCaseY1), [=](float px, float py, float& a) {
    a = cover(roundedBox(px, py, lx - 12, kFrontY - (open ? 2 : 12), lx + 12, kCaseY1 - 3, 3));
    Rgb c = brass(0.5f + 0.45f * (1 - std::fabs(px - lx) / 12));
    if (std::hypot(px - lx, py - (kFrontY + 4)) < 2.2f) c = paint::hex(0x1A1206);  // the keyhole
    return c;
  });
  if (!open) {
    // The owner's plate on the lid.
    layer(img, int(lx) - 50, int(kLidY) + 36, int(lx) + 50, int(kLidY) + 72, [=](float px, float py, float& a) {
      a = cover(roundedBox(px, py, lx - 44, kLidY + 40, lx + 44, kLidY + 66, 5));
      const float t = 0.55f + 0.35f * (1 - (py - kLidY - 40) / 26);
      Rgb c = brass(t);
      if (std::fabs(roundedBox(px, py, lx - 40, kLidY + 44, lx + 40, kLidY + 62, 3)) < 0.6f) c = brass(0.3f);
      return c;
    });
  }
}

// The flintlock in its fitted recess, a powder flask, lead balls and the ramrod, on baize.
// Distances are in the case's own coordinates (its top-left corner at 0, 0; the baize runs
// from (10, 8) to (364, 104)).
float pistolStock(float x, float y) { return segDist(x, y, 122, 40, 44, 80, 13); }
float pistolButt(float x, float y) { return std::hypot(x - 36, y - 85) - 15; }
float pistolCap(float x, float y) { return std::hypot(x - 34, y - 87) - 9; }
float pistolWrist(float x, float y) { return roundedBox(x, y, 104, 29, 146, 53, 6); }
float pistolFore(float x, float y) { return roundedBox(x, y, 140, 35, 300, 45, 4); }
float pistolBarrel(float x, float y) { return roundedBox(x, y, 140, 24, 330, 37, 2); }
float pistolMuzzle(float x, float y) { return roundedBox(x, y, 322, 22, 332, 39, 2); }
float pistolLock(float x, float y) { return roundedBox(x, y, 108, 27, 148, 47, 5); }
float pistolHammer(float x, float y) {
  return std::min(segDist(x, y, 116, 29, 108, 17, 3.5f), std::hypot(x - 106, y - 15) - 4.5f);
}
float pistolGuard(float x, float y) {
  const float r = std::hypot(x - 134, y - 55);
  return y < 51 ? 10.0f : std::max(r - 13, 10 - r);
}
float pistolTrigger(float x, float y) { return segDist(x, y, 134, 49, 130, 61, 1.8f); }
float powderFlask(float x, float y) {
  return std::min(std::hypot((x - 346) / 13, (y - 70) / 20) * 13 - 13, roundedBox(x, y, 341, 40, 351, 52, 2));
}
float ramrod(float x, float y) { return segDist(x, y, 90, 96, 300, 96, 2.2f); }
float leadBall(float x, float y, int b) { return std::hypot(x - 200 - 16 * float(b), y - 76) - 6; }

void pistol(RgbaImage& img) {
  const float ox = kCaseX0, oy = kLidY;
  enum Kind { WALNUT, BLUED, STEEL, BRASS, LEAD };
  struct Part {
    Kind kind;
    float (*dist)(float, float);
  };
  const Part parts[] = {{WALNUT, pistolStock},  {WALNUT, pistolButt},   {BRASS, pistolCap},     {WALNUT, pistolWrist},
                        {WALNUT, pistolFore},   {BLUED, pistolBarrel},  {BLUED, pistolMuzzle},  {STEEL, pistolLock},
                        {STEEL, pistolHammer},  {BRASS, pistolGuard},   {STEEL, pistolTrigger}, {BRASS, powderFlask},
                        {WALNUT, ramrod},       {LEAD, [](float x, float y) { return leadBall(x, y, 0); }},
                        {LEAD, [](float x, float y) { return leadBall(x, y, 1); }},
                        {LEAD, [](float x, float y) { return leadBall(x, y, 2); }}};
  const int ix0 = int(kCaseX0), iy0 = int(kLidY), ix1 = int(kCaseX1), iy1 = int(kFrontY);
  // The fitted recesses: darker baize, a hollow 4 px round each piece.
  layer(img, ix0, iy0, ix1, iy1, [&](float px, float py, float& a) {
    float d = 1e9f;
    for (const Part& p : parts) d = std::min(d, p.dist(px - ox, py - oy));
    a = cover(d - 4) * 0.75f;
    return paint::hex(0x06180C);
  });
  for (const Part& p : parts)
    layer(img, ix0, iy0, ix1, iy1, [&](float px, float py, float& a) {
      const float x = px - ox, y = py - oy, d = p.dist(x, y);
      a = cover(d);
      if (a <= 0) return Rgb{0, 0, 0};
      const float edge = std::clamp(-d / 5, 0.0f, 1.0f);
      switch (p.kind) {
        case WALNUT: return paint::scale(walnut(x, y, x - y * 0.6f), 0.7f + 0.4f * edge);
        case BLUED: {
          // A highlight along the barrel's upper flat.
          const float u = (y - 24) / 13;
          return paint::mix(paint::hex(0x1C2430), paint::hex(0x9AA8B8), std::clamp(1 - std::fabs(u - 0.3f) * 3, 0.0f, 1.0f));
        }
        case STEEL: return paint::mix(paint::hex(0x5A6066), paint::hex(0xE4E8EC), 0.3f + 0.6f * edge);
        case BRASS: return brass(0.35f + 0.6f * edge);
        case LEAD: break;
      }
      return paint::mix(paint::hex(0x3A3E42), paint::hex(0xB8BCC0), edge);
    });
}

RgbaImage openSafe(bool caseOpen) {
  RgbaImage img(kW, kH);
  wall(img);
  body(img);
  hinges(img);
  interior(img);
  contents(img);
  pistolCase(img, caseOpen);
  if (caseOpen) pistol(img);
  return img;
}

// ---- Sounds ------------------------------------------------------------------------------

using synth::Effect;
using synth::kRate;
using synth::noiseBurst;
using synth::Signal;
using synth::silence;

// The safe's clicks, knocks and rings start sharply, in 0.8 ms.
constexpr synth::Ringer ring{0.0008};

std::vector<Effect> effects() {
  std::vector<Effect> out;
  out.push_back(
      {"safe_dial_rotate_start", "0.6", ring.strike(0.15, {{0, 3400, 90, 0.6}}, {{0, 0.7, 0.001, 70, 0.4, 301}})});
  out.push_back({"safe_dial_rotate_end", "0.7",
                 ring.strike(0.25, {{0, 1900, 55, 0.7}, {0, 760, 40, 0.5}}, {{0, 0.6, 0.001, 60, 0.4, 303}})});
  // The dial's detents: 12 clicks evenly over 0.6 s, so the loop has no seam.
  Signal ratchet = silence(0.6);
  for (int k = 0; k < 12; ++k) {
    ring(ratchet, k * 0.05, 2600 + 180 * (k % 3), 160, 0.5);
    noiseBurst(ratchet, k * 0.05, 0.8, 0.0005, 220, 0.25, 305 + uint32_t(k));
  }
  out.push_back({"safe_dial_rotating", "0.5", ratchet});
  // The wheels' whirr: a hum with gear teeth, whole cycles in 0.5 s for a clean loop.
  Signal whirr = silence(0.5);
  for (size_t i = 0; i < whirr.size(); ++i) {
    const double t = double(i) / kRate;
    whirr[i] += 0.25 * std::sin(2 * synth::kPi * 180 * t) * (0.7 + 0.3 * std::sin(2 * synth::kPi * 8 * t));
  }
  for (int k = 0; k < 20; ++k) ring(whirr, k * 0.025, 3100, 300, 0.3);
  out.push_back({"safe_digit_rotating", "0.45", whirr});
  out.push_back({"safe_digit_bad", "0.7",
                 ring.strike(0.4, {{0, 150, 22, 1}, {0, 410, 35, 0.3}}, {{0, 0.1, 0.002, 30, 0.5, 307}})});
  out.push_back(
      {"safe_digit_good", "0.7", ring.strike(1.0, {{0, 1568, 5, 0.5}, {0, 2349, 7, 0.35}, {0.06, 3136, 9, 0.25}})});
  out.push_back(
      {"safe_thumb_move", "0.5", ring.strike(0.18, {{0.03, 4200, 140, 0.4}}, {{0, 0.5, 0.01, 35, 0.6, 309}})});
  // The bolts drawn back one after another, then the heavy door swinging on its hinges.
  Signal open = silence(2.6);
  for (int k = 0; k < 3; ++k) {
    ring(open, 0.15 * k, 95, 18, 1);
    ring(open, 0.15 * k, 1300, 60, 0.3);
    noiseBurst(open, 0.15 * k, 0.3, 0.002, 25, 0.5, 311 + uint32_t(k));
  }
  synth::Noise n(313);
  double phase = 0;
  for (size_t i = size_t(0.6 * kRate); i < open.size(); ++i) {
    const double t = double(i) / kRate - 0.6;
    const double jitter = n.next();
    phase += (240 + 90 * std::sin(t * 2.3) + 30 * jitter) / kRate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    open[i] += 0.18 * saw * std::min(1.0, t / 0.2) * std::exp(-t * 1.6) * (0.7 + 0.3 * std::sin(t * 37));
  }
  out.push_back({"safe_open", "0.9", open});
  // Two brass catches, then the leather lid's creak.
  out.push_back({"safe_case_open", "0.9",
                 ring.strike(1.0, {{0, 2700, 80, 0.6}, {0.13, 2500, 80, 0.6}}, {{0.3, 0.05, 0.15, 4, 0.9, 317}})});
  return out;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/bonus/safe/";
  paint::Typesetter type;
  const int wheels = wheelCount();
  content::write(root, dir + "background.jpg", content::encodeJpeg(safeDoor(type, wheels), 92));
  content::write(root, dir + "dial.png", content::encodePng(dial(type)));
  content::write(root, dir + "digits.png", content::encodePng(digits(type)));
  content::write(root, dir + "thumb.png", content::encodePng(thumb()));
  content::write(root, dir + "pistol_case_closed.jpg", content::encodeJpeg(openSafe(false), 92));
  content::write(root, dir + "pistol_case_open.jpg", content::encodeJpeg(openSafe(true), 92));
  content::write(root, dir + "ImageList.txt",
                 "background.jpg 0565 8888\ndial.png 8888 8888\ndigits.png 8888 8888\nthumb.png 8888 8888\n"
                 "pistol_case_closed.jpg 0565 8888\npistol_case_open.jpg 0565 8888\n");
}

}  // namespace

namespace safeart {

std::string safeSounds(const std::string& root) {
  return synth::writeEffects(root, effects());
}

}  // namespace safeart

CONTENT_GENERATOR(bonus_safe, generate);
