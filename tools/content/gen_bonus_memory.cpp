// The memory match of day six: twelve pairs of cream playing cards, each with a thing of the
// manor (a key, a candle, a clock...), laid on the green baize of a card table in its
// mahogany rim. One sheet of 5 x 6 cells holds the 24 faces (cells 2k and 2k + 1 alike),
// the burgundy back with its gold lattice, the card's soft shadow and the gold glow of a
// chosen card. The sounds: a card tapped, a pair turned with a chime, a wrong pair's thud.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content.h"
#include "emoji.h"
#include "gen_rooms.h"
#include "image_encode.h"
#include "memory_art.h"
#include "paint.h"
#include "synth.h"

namespace {

using content::RgbaImage;
using paint::Rgb;

constexpr int kTileW = 112, kTileH = 120, kCols = 5, kRows = 6;
constexpr float kInset = 3, kRadius = 9;
constexpr int kSceneW = 845, kSceneH = 768;
constexpr double kPi = 3.14159265358979323846;

// The things on the faces, pair by pair.
const uint32_t kPictures[12] = {
    0x1F5DD,  // old key
    0x1F56F,  // candle
    0x1F570,  // mantel clock
    0x1F50D,  // magnifier
    0x2709,   // letter
    0x1F339,  // rose
    0x2615,   // teacup
    0x1F3A9,  // top hat
    0x1F48D,  // ring
    0x1F4D5,  // book
    0x1F451,  // crown
    0x1FAB6,  // quill feather
};

// Signed distance to the card's rounded outline inside a cell: negative inside.
float card(float x, float y) {
  return paint::roundedBox(x, y, kInset, kInset, kTileW - kInset, kTileH - kInset, kRadius);
}

// The light from the top left on the card's bevelled edge: above 1 on the lit sides.
float bevel(float x, float y) {
  const float inner = -card(x, y);
  if (inner > 5) return 1;
  const float nx = card(x + 1, y) - card(x - 1, y), ny = card(x, y + 1) - card(x, y - 1);
  const float facing = -(nx + ny) * 0.3536f;  // the outward normal against the light (-1, -1)
  return 1 + 0.3f * facing * (1 - std::max(inner, 0.0f) / 5);
}

// One card's pixels into the sheet at the cell's corner.
template <class Fn>
void paintCell(RgbaImage& sheet, int cell, Fn colour) {
  const int ox = cell % kCols * kTileW, oy = cell / kCols * kTileH;
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float alpha = 0;
      const Rgb c = colour(px, py, alpha);
      if (alpha > 0) paint::put(sheet, ox + x, oy + y, c, alpha);
    }
}

// Cream card stock: grain, a warm edge, the bevel and a double rule in brown gold.
Rgb paper(float px, float py, float& alpha, uint32_t seed) {
  const float d = card(px, py), inner = -d;
  alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
  Rgb c = paint::mix(paint::hex(0xF7EEDA), paint::hex(0xE2CFA4), paint::fbm(px * 0.035f, py * 0.035f, seed, 4) * 0.85f);
  c = paint::mix(c, paint::hex(0xFFFFFF), (paint::noise(px * 0.9f, py * 0.9f, seed + 7) - 0.5f) * 0.12f);
  c = paint::mix(c, paint::hex(0xC4A06A), std::clamp((14 - inner) / 14, 0.0f, 1.0f) * 0.3f);
  if ((inner > 6.5f && inner < 7.8f) || (inner > 9.5f && inner < 10.2f)) c = paint::mix(c, paint::hex(0x9C7434), 0.8f);
  return paint::scale(c, bevel(px, py));
}

void paintFace(RgbaImage& sheet, int cell, const emoji::Picture& glyph, const emoji::Picture& shadow) {
  const int gx = (kTileW - glyph.width) / 2, gy = (kTileH - glyph.height) / 2 - 2;
  const int sx = gx - (shadow.width - glyph.width) / 2 + 3, sy = gy - (shadow.height - glyph.height) / 2 + 4;
  paintCell(sheet, cell, [&](float px, float py, float& alpha) {
    Rgb c = paper(px, py, alpha, 211);
    const int x = int(px), y = int(py);
    const float sa = shadow.alpha(x - sx, y - sy);
    c = paint::mix(c, paint::hex(0x3A2810), sa);
    const float ga = glyph.alpha(x - gx, y - gy);
    if (ga > 0) {
      const float* g = glyph.at(x - gx, y - gy);
      c = paint::add(paint::scale(c, 1 - ga), Rgb{g[0], g[1], g[2]});
    }
    return c;
  });
}

// Burgundy with a gold lattice, a cream rule and a gold-rimmed oval with the house's "W".
void paintBack(RgbaImage& sheet, int cell, const paint::Mask& letter) {
  paintCell(sheet, cell, [&](float px, float py, float& alpha) {
    const float d = card(px, py), inner = -d;
    alpha = std::clamp(0.5f - d, 0.0f, 1.0f);
    Rgb c = paint::mix(paint::hex(0x4E0F1A), paint::hex(0x7C2232), paint::fbm(px * 0.04f, py * 0.04f, 223, 4));
    const float u = (px + py) / 12, v = (px - py) / 12;
    const float line = std::min(std::fabs(u - std::round(u)), std::fabs(v - std::round(v)));
    c = paint::mix(c, paint::hex(0xC9A24A), paint::smoothstep(0.12f, 0.03f, line) * 0.55f);
    const float ex = (px - kTileW / 2.0f) / 30, ey = (py - kTileH / 2.0f) / 38, e = std::sqrt(ex * ex + ey * ey);
    if (e < 1) c = paint::mix(paint::hex(0x3C0A14), paint::hex(0x5A1420), e);
    c = paint::mix(c, paint::hex(0xE2BE62), paint::smoothstep(0.09f, 0.0f, std::fabs(e - 1)) * 0.95f);
    c = paint::mix(c, paint::hex(0xF0D890), letter.get(int(px), int(py)));
    if (inner > 6 && inner < 8) c = paint::mix(c, paint::hex(0xE8D4A0), 0.85f);
    return paint::scale(c, bevel(px, py));
  });
}

void paintShadow(RgbaImage& sheet, int cell) {
  paint::Mask shape(kTileW, kTileH);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x)
      shape.at(x, y) = std::clamp(0.5f - card(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
  const paint::Mask soft = paint::blur(shape, 2);
  paintCell(sheet, cell, [&](float px, float py, float& alpha) {
    alpha = soft.get(int(px), int(py)) * 0.55f;
    return paint::hex(0x000000);
  });
}

// A glow of pale gold at the card's edge, fading inwards, and a faint warm wash inside.
void paintHighlight(RgbaImage& sheet, int cell) {
  paintCell(sheet, cell, [](float px, float py, float& alpha) {
    const float d = card(px, py);
    const float rim = d < 0 ? std::exp(-d * d / 32) : std::exp(-d * d / 4);
    alpha = std::clamp(0.95f * rim + (d < 0 ? 0.1f : 0.0f), 0.0f, 1.0f);
    return paint::mix(paint::hex(0xFFC232), paint::hex(0xFFE27A), rim * 0.6f);
  });
}

RgbaImage tileSheet() {
  RgbaImage sheet(kCols * kTileW, kRows * kTileH);
  for (int k = 0; k < 12; ++k) {
    const emoji::Picture glyph = emoji::resize(emoji::glyph(kPictures[k]), 70);
    const emoji::Picture shadow = emoji::shadowOf(glyph, 3, 0.45f);
    paintFace(sheet, 2 * k, glyph, shadow);
    paintFace(sheet, 2 * k + 1, glyph, shadow);
  }
  paint::Typesetter type;
  paint::Mask letter(kTileW, kTileH);
  type.setCentred(letter, paint::urw("C059-Bold.otf"), 40, "W", kTileW / 2, kTileH / 2 + 14);
  paintBack(sheet, 24, letter);
  paintShadow(sheet, 25);
  paintHighlight(sheet, 26);
  return sheet;
}

// Green baize under a lamp in a mahogany rim with a brass inlay.
RgbaImage cardTable() {
  RgbaImage img(kSceneW, kSceneH);
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float inset = std::min(std::min(px, float(kSceneW) - px), std::min(py, float(kSceneH) - py));
      Rgb c;
      if (inset < 34) {
        const bool side = px < 34 || px > float(kSceneW) - 34;
        const float along = side ? py : px, across = side ? px : py;
        const float wave = paint::noise(along * 0.01f, 0, 241) * 2;
        const float grain = paint::fbm(along * 0.006f, across * 0.25f + wave, 239, 5);
        c = paint::mix(paint::hex(0x3A1408), paint::hex(0x7A3418), grain);
        // A rounded edge: lit towards the outside, dark where it meets the cloth.
        const float t = inset / 34;
        c = paint::scale(c, 0.7f + 0.5f * std::sin(float(kPi) * std::sqrt(t)));
      } else {
        const float felt = paint::fbm(px * 0.012f, py * 0.012f, 251, 4);
        const float fibre = paint::noise(px * 1.3f, py * 1.3f, 257);
        c = paint::mix(paint::hex(0x15472A), paint::hex(0x226B3E), felt);
        c = paint::mix(c, paint::hex(0x2E7C4A), (fibre - 0.5f) * 0.35f);
        const float lamp = std::exp(-(std::pow((px - 420) / 520, 2.0f) + std::pow((py - 380) / 460, 2.0f)));
        c = paint::scale(c, 0.62f + 0.5f * lamp);
        c = paint::scale(c, 1 - 0.45f * std::clamp((52 - inset) / 18, 0.0f, 1.0f));
        if (inset > 38 && inset < 40.5f) c = paint::mix(c, paint::hex(0xC8A050), 0.8f);
      }
      paint::put(img, x, y, c, 1);
    }
  return img;
}

// ---- Sounds, mono at the rooms' rate -------------------------------------------------

using synth::Signal;
constexpr int kRate = rooms::kSoundRate;

// A decaying sine from `at` seconds.
void tone(Signal& s, double at, double hz, double decay, double gain) {
  for (size_t i = size_t(at * kRate); i < s.size(); ++i) {
    const double t = double(i) / kRate - at;
    s[i] += gain * std::sin(2 * kPi * hz * t) * std::exp(-t * decay) * std::min(1.0, t * 400);
  }
}

// A burst of noise through a one-pole low-pass, `brightness` 0..1, decaying.
void rustle(Signal& s, double at, double length, double brightness, double decay, double gain, uint32_t seed) {
  rooms::Noise n(seed);
  double lp = 0;
  const size_t from = size_t(at * kRate), to = std::min(s.size(), size_t((at + length) * kRate));
  for (size_t i = from; i < to; ++i) {
    const double t = double(i - from) / kRate;
    lp += brightness * (n.next() - lp);
    s[i] += gain * lp * std::exp(-t * decay) * std::min(1.0, t * 800);
  }
}

Signal tap() {
  Signal s = synth::silence(0.14, kRate);
  rustle(s, 0, 0.06, 0.6, 90, 0.9, 263);
  tone(s, 0, 1750, 70, 0.35);
  tone(s, 0, 420, 45, 0.3);
  return s;
}

// The card's swish as it turns, then two bell notes a fifth apart.
Signal pairFound() {
  Signal s = synth::silence(1.1, kRate);
  rustle(s, 0, 0.16, 0.25, 14, 0.7, 269);
  for (double hz : {880.0, 1760.0 * 1.002}) tone(s, 0.12, hz, 5, hz > 1000 ? 0.12 : 0.45);
  for (double hz : {1318.5, 2637.0 * 1.003}) tone(s, 0.27, hz, 4.5, hz > 2000 ? 0.1 : 0.4);
  return s;
}

// Two dull knocks and a low sagging note.
Signal pairWrong() {
  Signal s = synth::silence(0.5, kRate);
  tone(s, 0, 150, 40, 0.8);
  rustle(s, 0, 0.04, 0.3, 120, 0.5, 271);
  tone(s, 0.09, 135, 40, 0.7);
  for (size_t i = size_t(0.15 * kRate); i < s.size(); ++i) {
    const double t = double(i) / kRate - 0.15;
    s[i] += 0.25 * std::sin(2 * kPi * (220 - 30 * t) * t) * std::exp(-t * 8) * std::min(1.0, t * 200);
  }
  return s;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/bonus/memory/";
  content::write(root, dir + "background.jpg", content::encodeJpeg(cardTable(), 90));
  content::write(root, dir + "ImageList.txt", "background.jpg 0565 8888\n");
  content::write(root, dir + "tiles.png", content::encodePng(tileSheet()));
}

}  // namespace

namespace memoryart {

std::string memorySounds(const std::string& root) {
  return synth::writeEffects(root,
                             {{"memory_select", "0.7", tap()},
                              {"memory_pair_good", "0.8", pairFound()},
                              {"memory_pair_bad", "0.7", pairWrong()}},
                             kRate);
}

}  // namespace memoryart

CONTENT_GENERATOR(bonus_memory, generate);
