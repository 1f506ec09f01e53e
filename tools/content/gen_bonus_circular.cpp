// The rings: a compass lock set in the study's oak panelling. One engraved face (a compass
// rose with a red north point, the manor's crest on the centre disc, the house's name round
// the brass, N E S W and the degrees on the stone) is cut into four rings "01" (the disc)
// to "04", so the picture holds together only when every ring is upright. "background" is
// the panelling with the iron housing, "overlay" the brass bezel with its marker at the top
// and the shade it casts on the rings, "background_open" the lock swung open on a velvet
// compartment with a purse of sovereigns and Edmund's notes of hand. And the sounds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "circular_art.h"
#include "content.h"
#include "emoji.h"
#include "image_encode.h"
#include "paint.h"
#include "synth.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;

constexpr float kPi = 3.14159265f;
constexpr int kSceneW = 845, kSceneH = 768;
// The rings' centre in the scene (585, 428 on the screen) and their outer radii: these are
// the level's "Radius0" 70 and "RadiusDelta" 60.
constexpr int kCx = 406, kCy = 428;
constexpr int kRings = 4, kRadius0 = 70, kRadiusDelta = 60;
constexpr int kFaceR = kRadius0 + (kRings - 1) * kRadiusDelta;  // 250
constexpr int kFace = 2 * kFaceR;
constexpr float kBezelIn = 247, kBezelOut = 276;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
int outerRadius(int ring) { return kRadius0 + ring * kRadiusDelta; }

// The face's colour under an engraving mask: the cut darkened, its lower-right lip lit.
void engrave(RgbaImage& img, const Mask& m, Rgb ink, float depth = 0.85f) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float lip = std::max(0.0f, m.get(x - 1, y - 1) - m.get(x, y));
      if (lip > 0) paint::over(img, x, y, {1, 0.95f, 0.8f}, 0.35f * lip);
      if (m.get(x, y) > 0) paint::over(img, x, y, ink, depth * m.get(x, y));
    }
}

// A letter set upright at (lx, ly) of a w x h mask, pixels measured from its middle.
struct Letter {
  Mask mask{64, 64};
  Letter(paint::Typesetter& type, const std::string& font, int px, const std::string& ch) {
    type.setCentred(mask, font, px, ch, 32, 32 + int(float(px) * 0.36f));
  }
  // Stamped into m at angle phi (clockwise from up) and radius r, its top outwards (or
  // inwards, for the lower arc, so that it reads from left to right).
  void stamp(Mask& m, float phi, float r, bool inwards) const {
    const float ux = std::sin(phi) * (inwards ? -1.0f : 1.0f), uy = -std::cos(phi) * (inwards ? -1.0f : 1.0f);
    const float px = float(kFaceR) + r * std::sin(phi), py = float(kFaceR) - r * std::cos(phi);
    for (int y = int(py) - 34; y <= int(py) + 34; ++y)
      for (int x = int(px) - 34; x <= int(px) + 34; ++x) {
        const float dx = float(x) + 0.5f - px, dy = float(y) + 0.5f - py;
        // The letter's right is its up turned a quarter clockwise.
        const float lx = dx * -uy + dy * ux, ly = -(dx * ux + dy * uy);
        const int sx = int(std::floor(32 + lx)), sy = int(std::floor(32 + ly));
        if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
        m.at(x, y) = std::max(m.at(x, y), mask.get(sx, sy));
      }
  }
};

// One point of the compass rose at angle phi, length len, half width hw at its root: its
// left half (seen from the centre) filled, its right half outlined.
void starPoint(RgbaImage& face, float phi, float len, float hw, Rgb dark, Rgb light) {
  const float dx = std::sin(phi), dy = -std::cos(phi);
  const float slope = std::sqrt(1 + (hw / len) * (hw / len));
  Mask outline(kFace, kFace);
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const float px = float(x) + 0.5f - kFaceR, py = float(y) + 0.5f - kFaceR;
      const float a = px * dx + py * dy, c = px * -dy + py * dx;
      if (a < -2 || a > len + 2) continue;
      const float edge = (hw * (1 - a / len) - std::fabs(c)) / slope;
      const float cover = clamp01(std::min(edge, a) + 0.5f);
      if (cover <= 0) continue;
      const bool left = c < 0;
      const float shade = 0.85f + 0.3f * (1 - a / len);
      paint::over(face, x, y, paint::scale(left ? dark : light, shade), cover);
      // The rim and the spine: a fine engraved line.
      const float line = std::min(std::fabs(edge), std::fabs(c));
      outline.at(x, y) = clamp01(1.2f - line) * cover;
    }
  engrave(face, outline, paint::hex(0x20160C), 0.9f);
}

Rgb metal(uint32_t darkC, uint32_t lightC, float r, float a, uint32_t seed) {
  // Brushed in circles: fine along the radius, coarse along the turn.
  const float brush = paint::fbm(r * 0.9f, a * 2.0f, seed, 3);
  const float sheen = 0.5f + 0.5f * std::cos(a * 2 - 0.8f);
  return paint::mix(paint::hex(darkC), paint::hex(lightC), clamp01(0.25f + 0.45f * brush + 0.3f * sheen));
}

// The whole upright face, kFace x kFace, opaque inside kFaceR.
RgbaImage paintFace(const std::string& lang) {
  RgbaImage face(kFace, kFace);
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const float px = float(x) + 0.5f - kFaceR, py = float(y) + 0.5f - kFaceR;
      const float r = std::hypot(px, py), a = std::atan2(px, -py);
      Rgb c;
      if (r < outerRadius(0)) {
        c = metal(0x8A6424, 0xF0D488, r, a, 3);
      } else if (r < outerRadius(1)) {
        c = metal(0x4A3018, 0x9A7040, r, a, 5);
      } else if (r < outerRadius(2)) {
        c = metal(0x8A6628, 0xE4C478, r, a, 7);
      } else {
        // Grey-green stone with dark and pale grains.
        const float g = paint::fbm(px * 0.03f, py * 0.03f, 11, 5), grain = paint::lattice(x, y, 13);
        c = paint::mix(paint::hex(0x5E5C50), paint::hex(0xA8A490), g);
        if (grain > 0.93f) c = paint::scale(c, 0.6f);
        if (grain < 0.04f) c = paint::add(c, {0.12f, 0.12f, 0.1f});
      }
      paint::put(face, x, y, c, clamp01(float(kFaceR) - r + 0.5f));
    }

  paint::Typesetter type;
  const std::string serif = paint::urw("C059-Bold.otf");
  Mask cuts(kFace, kFace);
  // Fine circles beside each ring's edges, and the stone's degrees.
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const float px = float(x) + 0.5f - kFaceR, py = float(y) + 0.5f - kFaceR;
      const float r = std::hypot(px, py), a = std::atan2(px, -py);
      float m = 0;
      for (float ring : {62.0f, 78.0f, 122.0f, 138.0f, 166.0f, 182.0f, 198.0f, 241.0f})
        m = std::max(m, clamp01(1.0f - std::fabs(r - ring)));
      const float deg = (a < 0 ? a + 2 * kPi : a) * 180 / kPi;
      const float tick = std::fabs(deg - 10 * std::round(deg / 10)) * kPi / 180 * r;
      const bool major = std::fabs(deg - 30 * std::round(deg / 30)) < 1;
      if (r > (major ? 226 : 232) && r < 241) m = std::max(m, clamp01(1.3f - tick));
      cuts.at(x, y) = m;
    }
  engrave(face, cuts, paint::hex(0x2A1C0E));

  // The rose: four short points under four long ones, the north one in red enamel.
  for (int k = 0; k < 4; ++k)
    starPoint(face, kPi / 4 + float(k) * kPi / 2, 118, 24, paint::hex(0x3A2A18), paint::hex(0xD0CCC0));
  for (int k = 0; k < 4; ++k) {
    const bool north = k == 0;
    starPoint(face, float(k) * kPi / 2, 164, 28, paint::hex(north ? 0x8A1010 : 0x1C2A4A),
              paint::hex(north ? 0xE05040 : 0xEADCB4));
  }

  // The stone's quarters and the name round the brass.
  Mask letters(kFace, kFace), north(kFace, kFace);
  const std::vector<std::string> quarters =
      content::paintedLines(lang, "rounds", "rings_quarters", {"N", "E", "S", "W"});
  // The south letter stands on its foot, as the lower arc's do.
  for (size_t k = 0; k < quarters.size() && k < 4; ++k)
    Letter(type, serif, 30, quarters[k]).stamp(k == 0 ? north : letters, float(k) * kPi / 2, 212, k == 2);
  // One letter at a time (UTF-8: a letter may take more than one byte).
  auto arc = [&](const std::string& text, float middle, bool inwards) {
    std::vector<std::string> chars;
    for (size_t at = 0, from = 0; at < text.size(); from = at) {
      paint::nextCodePoint(text, at);
      chars.push_back(text.substr(from, at - from));
    }
    const float step = 0.115f;
    for (size_t i = 0; i < chars.size(); ++i) {
      if (chars[i] == " ") continue;
      const float off = (float(i) - float(chars.size() - 1) / 2) * step;
      Letter(type, serif, 15, chars[i]).stamp(letters, middle + (inwards ? -off : off), 174, inwards);
    }
  };
  arc(content::paintedText(lang, "rounds", "rings_top", "WYCKHOLT"), -0.0f, false);
  arc(content::paintedText(lang, "rounds", "rings_bottom", "MANOR"), kPi, true);
  arc("MDCCXII", kPi / 2, false);
  arc("MDCCXII", -kPi / 2, false);
  engrave(face, letters, paint::hex(0x1A120A), 0.9f);
  engrave(face, north, paint::hex(0x9A1010), 0.95f);

  // The crest on the disc: a blue shield in a brass rim, a gold W on it.
  Mask shield(kFace, kFace), rim(kFace, kFace), monogram(kFace, kFace);
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const float px = float(x) + 0.5f - kFaceR, py = float(y) + 0.5f - kFaceR;
      // Straight sides down to y 4, then curving to the point at y 44.
      const float half = py < 4 ? 32 : 32 * std::sqrt(clamp01(1 - (py - 4) / 40));
      const float d = std::min({half - std::fabs(px), py + 36, 44 - py});
      shield.at(x, y) = clamp01(d - 3 + 0.5f);
      rim.at(x, y) = clamp01(d + 0.5f) * (1 - shield.at(x, y));
    }
  type.setCentred(monogram, serif, 50, "W", kFaceR, kFaceR + 18);
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const float py = float(y) + 0.5f - kFaceR;
      paint::over(face, x, y, paint::mix(paint::hex(0xD8B45C), paint::hex(0x7A5420), clamp01((py + 36) / 80)), rim.get(x, y));
      paint::over(face, x, y, paint::mix(paint::hex(0x24407A), paint::hex(0x101C3A), clamp01((py + 36) / 80)),
                  shield.get(x, y));
      paint::over(face, x, y, paint::mix(paint::hex(0xFFE8A0), paint::hex(0xB88A30), clamp01((py + 20) / 40)),
                  monogram.get(x, y));
    }
  return face;
}

// Ring i cut from the face, 2R x 2R about the centre: its edges sunk into grooves.
RgbaImage cutRing(const RgbaImage& face, int ring) {
  const int R = outerRadius(ring), inner = ring == 0 ? 0 : outerRadius(ring - 1), off = kFaceR - R;
  RgbaImage img(2 * R, 2 * R);
  for (int y = 0; y < 2 * R; ++y)
    for (int x = 0; x < 2 * R; ++x) {
      const float r = std::hypot(float(x) + 0.5f - float(R), float(y) + 0.5f - float(R));
      float a = clamp01(float(R) - r + 0.5f);
      if (ring > 0) a *= clamp01(r - float(inner) + 0.5f);
      const uint8_t* p = face.at(x + off, y + off);
      const float edge = ring == 0 ? float(R) - r : std::min(float(R) - r, r - float(inner));
      const float k = 0.45f + 0.55f * paint::smoothstep(0, 5, edge);
      img.setUnit(x, y, float(p[0]) / 255 * k, float(p[1]) / 255 * k, float(p[2]) / 255 * k, a);
    }
  return img;
}

// Oak panelling: vertical boards, a raised frame round the lock.
RgbaImage panelling() {
  RgbaImage img(kSceneW, kSceneH);
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const int board = x / 120;
      const float grain = paint::fbm(px * 0.12f + float(board) * 9, py * 0.006f, 31 + uint32_t(board), 4);
      Rgb c = paint::mix(paint::hex(0x2E1A0C), paint::hex(0x6E4424), grain);
      if (x % 120 < 2) c = paint::hex(0x160C06);
      // The carved frame: a bevel lit from the top left.
      const float fx = std::fabs(px - kCx), fy = std::fabs(py - kCy), box = std::max(fx, fy);
      if (box > 300 && box < 330) {
        const bool litSide = (fx > fy ? px < kCx : py < kCy);
        c = paint::scale(paint::mix(paint::hex(0x5A3618), paint::hex(0x8A5A30), grain), litSide ? 1.25f : 0.85f);
      } else if (box <= 300) {
        c = paint::scale(c, 0.85f);
      }
      // Lamplight from above, falling off to the corners.
      const float light = 1.05f - 0.45f * clamp01(std::hypot(px - kCx, py - kCy + 120) / 620);
      paint::put(img, x, y, paint::scale(c, light), 1);
    }
  return img;
}

// The bezel's soft shadow on the wood and the iron housing the rings turn in.
void housing(RgbaImage& img) {
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float r = std::hypot(float(x) + 0.5f - kCx - 6, float(y) + 0.5f - kCy - 8);
      if (r < kBezelOut + 18) paint::over(img, x, y, {0, 0, 0}, 0.6f * clamp01((kBezelOut + 18 - r) / 18));
      const float rr = std::hypot(float(x) + 0.5f - kCx, float(y) + 0.5f - kCy);
      if (rr < kBezelIn + 4) paint::over(img, x, y, paint::mix(paint::hex(0x0E0C0A), paint::hex(0x2A2622), rr / kBezelIn), 1);
    }
}

// The brass bezel (a rounded rim lit from the top left, twelve rivets) over the rings, with
// the marker at its top and the shade the rim casts inwards.
void bezel(RgbaImage& img, bool marker) {
  const float lx = -0.55f, ly = -0.65f, lz = 0.52f;
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float px = float(x) + 0.5f - kCx, py = float(y) + 0.5f - kCy, r = std::hypot(px, py);
      if (r > kBezelOut + 2 || r < kBezelIn - 16) continue;
      if (r < kBezelIn) {
        paint::over(img, x, y, {0, 0, 0}, 0.5f * std::pow(clamp01((r - (kBezelIn - 16)) / 16), 2.0f));
        continue;
      }
      const float mid = (kBezelIn + kBezelOut) / 2, half = (kBezelOut - kBezelIn) / 2;
      const float t = std::clamp((r - mid) / half, -1.0f, 1.0f), h = std::sqrt(1 - t * t);
      const float nx = t * px / r, ny = t * py / r, nz = h;
      float shade = std::max(0.0f, nx * lx + ny * ly + nz * lz);
      // The rivets: small domes on the rim's crown.
      for (int k = 0; k < 12; ++k) {
        const float ang = (float(k) + 0.5f) * kPi / 6, rx = mid * std::sin(ang), ry = -mid * std::cos(ang);
        const float d = std::hypot(px - rx, py - ry);
        if (d < 5) shade = std::max(0.0f, ((px - rx) / 5 * lx + (py - ry) / 5 * ly + std::sqrt(1 - d * d / 25) * lz)) * 1.1f;
      }
      const float grain = paint::fbm(r * 0.8f, std::atan2(px, -py) * 3, 41, 3);
      Rgb c = paint::mix(paint::hex(0x5A3E14), paint::hex(0xF4DC98), clamp01(0.15f + shade * 0.95f + 0.1f * grain));
      paint::over(img, x, y, c, clamp01(kBezelOut - r + 0.5f) * clamp01(r - kBezelIn + 0.5f));
    }
  if (!marker) return;
  // The marker: a brass pointer with a red inlay, pointing down at the north.
  const float tipY = kCy - 232.0f, topY = kCy - kBezelOut - 14.0f;
  for (int y = int(topY) - 6; y < int(tipY) + 8; ++y)
    for (int x = kCx - 24; x < kCx + 24; ++x) {
      const float px = float(x) + 0.5f - kCx, py = float(y) + 0.5f;
      const float along = (tipY - py) / (tipY - topY), half = 17 * along;
      const float edge = std::min({half - std::fabs(px), py - topY, tipY - py});
      const float shadow = std::min({17 * (tipY + 4 - py) / (tipY - topY) - std::fabs(px - 3), py - topY - 4, tipY + 4 - py});
      paint::over(img, x, y, {0, 0, 0}, 0.45f * clamp01(shadow / 3));
      if (edge <= -0.5f) continue;
      Rgb c = paint::mix(paint::hex(0xF8E0A0), paint::hex(0x8A6424), clamp01((px + 12) / 24));
      if (edge > 5) c = paint::mix(paint::hex(0xD03020), paint::hex(0x801010), clamp01((px + 8) / 16));
      paint::over(img, x, y, c, clamp01(edge + 0.5f));
    }
}

// An emoji picture with its soft shadow, centred at (cx, cy).
void place(RgbaImage& img, uint32_t codepoint, int size, float degrees, int cx, int cy) {
  emoji::Picture p = emoji::resize(emoji::glyph(codepoint), size);
  if (degrees != 0) p = emoji::rotate(p, degrees);
  const emoji::Picture s = emoji::shadowOf(p, 6, 0.7f);
  auto blit = [&](const emoji::Picture& pic, int x0, int y0) {
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x) {
        const float* q = pic.at(x, y);
        if (q[3] <= 0.004f) continue;
        paint::over(img, x0 + x, y0 + y, {q[0] / q[3], q[1] / q[3], q[2] / q[3]}, q[3]);
      }
  };
  blit(s, cx - s.width / 2 + 8, cy - s.height / 2 + 10);
  blit(p, cx - p.width / 2, cy - p.height / 2);
}

// The lock swung open: the compartment lined with red velvet behind the bezel, the purse,
// the sovereigns and the notes in it, the rings' door turned edge-on against the panelling.
RgbaImage opened(const RgbaImage& face) {
  RgbaImage img = panelling();
  housing(img);
  // The door on its hinge at the right: the face squeezed to a third of its width, in shade.
  const float doorCx = kCx + kBezelOut + 60, squeeze = 0.3f;
  for (int y = kCy - kFaceR; y < kCy + kFaceR; ++y)
    for (int x = int(doorCx - kFaceR * squeeze) - 12; x < int(doorCx + kFaceR * squeeze) + 2; ++x) {
      const float fx = (float(x) + 0.5f - doorCx) / squeeze + kFaceR, fy = float(y - kCy + kFaceR);
      if (fx < 0 || fx >= kFace || fy < 0 || fy >= kFace) continue;
      const uint8_t* p = face.at(int(fx), int(fy));
      if (p[3] == 0) continue;
      paint::over(img, x + 10, y + 8, {0, 0, 0}, 0.5f * float(p[3]) / 255);
      const float k = 0.55f + 0.25f * (fx / kFace);
      paint::over(img, x, y, {float(p[0]) / 255 * k, float(p[1]) / 255 * k, float(p[2]) / 255 * k}, float(p[3]) / 255);
    }
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float px = float(x) + 0.5f - kCx, py = float(y) + 0.5f - kCy, r = std::hypot(px, py);
      if (r > kBezelIn + 1) continue;
      // The compartment's wooden wall, then the velvet floor, in the shade of its top edge.
      Rgb c = r > 222 ? paint::mix(paint::hex(0x2A160A), paint::hex(0x5A3418), clamp01((py + 240) / 480))
                      : paint::mix(paint::hex(0x4A0A10), paint::hex(0x9A2230), paint::fbm(px * 0.08f, py * 0.08f, 61, 4));
      c = paint::scale(c, 0.55f + 0.45f * clamp01((py + 200) / 300));
      paint::over(img, x, y, c, clamp01(kBezelIn + 1 - r));
    }
  place(img, 0x1F4DC, 150, -18, kCx + 70, kCy - 40);  // the notes of hand
  place(img, 0x1F4DC, 130, 24, kCx + 40, kCy + 70);
  place(img, 0x1F45B, 140, 0, kCx - 80, kCy + 20);  // the purse
  place(img, 0x1FA99, 54, 0, kCx - 10, kCy + 130);  // sovereigns
  place(img, 0x1FA99, 54, 30, kCx - 150, kCy + 110);
  bezel(img, false);
  return img;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/bonus/circular/";
  std::string list = "background.jpg 0565 8888\nbackground_open.jpg 0565 8888\noverlay.png 8888 8888\n";
  std::map<std::string, RgbaImage> faces;
  for (const std::string& lang : content::languages()) faces.emplace(lang, paintFace(lang));
  for (int i = 0; i < kRings; ++i) {
    char name[12];
    std::snprintf(name, sizeof name, "%02d", i + 1);
    content::writeEach(root, dir + name + ".png",
                       [&](const std::string& lang) { return content::encodePng(cutRing(faces.at(lang), i)); });
    list += std::string(name) + ".png 8888 8888\n";
  }
  RgbaImage back = panelling();
  housing(back);
  content::write(root, dir + "background.jpg", content::encodeJpeg(back, 90));
  RgbaImage overlay(kSceneW, kSceneH);
  bezel(overlay, true);
  content::write(root, dir + "overlay.png", content::encodePng(overlay));
  content::writeEach(root, dir + "background_open.jpg",
                     [&](const std::string& lang) { return content::encodeJpeg(opened(faces.at(lang)), 90); });
  content::write(root, dir + "ImageList.txt", list);
}

// ---- Sounds ----------------------------------------------------------------------------

using synth::kRate;
using synth::noiseBurst;
using synth::Signal;
using synth::silence;

// The knocks of wood and rings of brass start sharply, in 0.8 ms.
constexpr synth::Ringer ring{0.0008};

// Brass dragged over stone: a rough scrape with a pawl clicking over its teeth, 18 a second,
// one second long and seamless when looped (the scrape is the same noise at both ends).
Signal rotating() {
  Signal s = silence(1.0);
  synth::Noise n(0x5EEDu);
  double lp = 0, lp2 = 0;
  Signal scrape(s.size() * 2);
  for (double& v : scrape) {
    lp += 0.25 * (n.next() - lp);
    lp2 += 0.05 * (lp - lp2);
    v = lp - lp2;
  }
  // The second half crossfaded into the first: the loop's end meets its start.
  for (size_t i = 0; i < s.size(); ++i) {
    const double f = double(i) / double(s.size());
    s[i] = 0.5 * (scrape[i] * f + scrape[i + s.size()] * (1 - f)) * (1 + 0.3 * std::sin(2 * double(kPi) * 3 * f));
  }
  for (int k = 0; k < 18; ++k) ring(s, k / 18.0, 2300 + 180 * (k % 3), 160, 0.35);
  return s;
}

}  // namespace

namespace circularart {

std::string circularSounds(const std::string& root) {
  std::vector<synth::Effect> effects;
  effects.push_back({"circular_rotate_start", "0.7",
                     ring.strike(0.3, {{0, 2600, 55, 0.6}, {0.02, 1700, 45, 0.4}}, {{0, 0.5, 0.001, 60, 0.5, 201}})});
  effects.push_back({"circular_rotate_end", "0.7",
                     ring.strike(0.35, {{0, 190, 28, 0.7}, {0, 2100, 70, 0.25}}, {{0, 0.3, 0.002, 35, 0.4, 203}})});
  effects.push_back({"circular_rotating", "0.5", rotating()});
  // The ring drops into its notch: a heavy clack and the brass ringing on.
  Signal lock = silence(0.9);
  ring(lock, 0, 120, 22, 1);
  noiseBurst(lock, 0, 0.6, 0.001, 45, 0.7, 207);
  ring(lock, 0.01, 1850, 6, 0.3);
  ring(lock, 0.01, 2780, 8, 0.18);
  effects.push_back({"circular_lock", "0.9", lock});
  // The lock gives: bolts drawn one by one, a deep thunk, the door creaking open.
  Signal open = silence(2.4);
  for (int k = 0; k < 4; ++k) {
    ring(open, 0.08 + k * 0.14, 1500 - k * 120, 40, 0.35);
    noiseBurst(open, 0.08 + k * 0.14, 0.5, 0.001, 50, 0.35, 211 + uint32_t(k));
  }
  ring(open, 0.72, 70, 9, 1);
  noiseBurst(open, 0.72, 0.15, 0.002, 12, 0.6, 223);
  for (size_t i = size_t(0.95 * kRate); i < open.size(); ++i) {
    const double t = double(i) / kRate - 0.95;
    const double hz = 260 + 90 * t + 25 * std::sin(t * 23);
    open[i] += 0.12 * std::sin(2 * double(kPi) * hz * t) * std::sin(2 * double(kPi) * hz * 2.01 * t) *
               std::min(1.0, t / 0.2) * std::exp(-t * 1.6);
  }
  effects.push_back({"circular_open", "1", open});
  return synth::writeEffects(root, effects);
}

}  // namespace circularart

CONTENT_GENERATOR(bonus_circular, generate);
