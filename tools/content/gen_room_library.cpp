// The library: two walls of books with a ladder, a tall arched window full of moonlight, a
// herringbone floor and a reading table lit by one candle. Wind at the glass, and now and
// then a page turns. Late at night the moon hangs low in the glass, candles burn on the
// table and the shelves, an owl sits at the window and a clock ticks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gen_rooms.h"

namespace rooms {

namespace {

using paint::hex;
using paint::mix;
using paint::scale;

constexpr float kPi = 3.14159265f;

// Wall down to y 500, floor below it. It covers the full width, so paintScene must call it before
// the furniture or it would paint over it.
void floorAndWall(Scene& s) {
  s.rect(0, 0, kWidth, 500, [](float x, float y) { return mottle(x, y, hex(0x2a2218), 0.2f, 40, 301); });
  s.rect(0, 500, kWidth, kHeight, [](float x, float y) {
    // Herringbone: blocks at 45 degrees, every other row turned the other way.
    float u = (x + y) / 64, v = (x - y) / 20;
    // row goes negative wherever x is less than y. The parity test still works there: fmod(-3, 2)
    // is -1 and counts as odd, fmod(-2, 2) is minus zero, which compares equal to 0.
    float row = std::floor(v);
    float along = std::fmod(row, 2.0f) == 0 ? u : (x - y) / 64 + 100;
    float block = std::floor(along + (std::fmod(row, 2.0f) == 0 ? 0 : 0.5f));
    // The casts pass through int because row can be negative, and converting a negative float
    // straight to an unsigned type is undefined. As int it wraps to a large but repeatable seed.
    Rgb c = scale(wood(x * 1.5f, y * 1.5f, hex(0x4a3018), 302 + uint32_t(int(block)) + uint32_t(int(row)) * 13), 0.85f + 0.3f * paint::lattice(int(block), int(row), 303));
    float fv = v - row, fu = along - std::floor(along);
    // Halving the colour near the low edge of a block draws the dark joint: 0.06 of a 20-unit row
    // is about 1.2 units of x - y.
    if (fv < 0.06f || fu < 0.02f) c = scale(c, 0.5f);
    return c;
  });
  s.shadeRect(0, 500, kWidth, 504, 16, 0.6f);
}

// rows holds the runs of books, one entry per shelf from the top down, as start and end x in scene
// coordinates. It is indexed for four shelves with no size check, so pass at least four entries. A
// gap between runs is room for an object: 95 to 148 on the left case's top shelf is where the day
// room's owl stands, at x 122.
void bookcase(Scene& s, float x0, float x1, uint32_t seed, const std::vector<std::vector<std::pair<float, float>>>& rows) {
  s.shadeRect(x0 - 6, 0, x1 + 6, 506, 20, 0.5f);
  s.rect(x0, 0, x1, 504, [=](float x, float y) { return wood(x, y, hex(0x3a2010), seed, true); });
  const float shelves[] = {100, 212, 324, 436};
  // The first bay starts under the 14-high crown board painted at the end of this function. Later
  // bays start 12 below the shelf above, its thickness, so they run 14 to 100, 112 to 212, 224 to
  // 324 and 336 to 436.
  float top = 14;
  for (size_t i = 0; i < 4; ++i) {
    s.rect(x0 + 12, top, x1 - 12, shelves[i], [=](float x, float y) { return mottle(x, y, hex(0x140c06), 0.2f, 30, seed + 1); });
    // The seed takes in the shelf number and the run's start, so runs on different shelves or at
    // different places get different seeds, while a repaint gives the same books.
    for (const auto& seg : rows[i]) books(s, seg.first, seg.second, shelves[i], 92, seed + uint32_t(i) * 10 + uint32_t(seg.first), 0);
    s.rect(x0 + 12, shelves[i], x1 - 12, shelves[i] + 12, [=](float x, float y) { return wood(x, y, hex(0x4a2a14), seed + 2); });
    s.rect(x0 + 12, shelves[i], x1 - 12, shelves[i] + 2, hex(0x6a4426), 0.7f);
    s.shadeRect(x0 + 12, shelves[i] - 40, x1 - 12, shelves[i], 24, 0.3f);
    top = shelves[i] + 12;
  }
  // The base starts where the last shelf board ends, 436 + 12 = 448. For the left case seed + 3 is
  // 331 + 3 = 334, the seed panelFace uses with this same colour; change one without the other and
  // the secret panel stands out from its surroundings.
  s.rect(x0 + 12, 448, x1 - 12, 504, [=](float x, float y) { return wood(x, y, hex(0x341c0e), seed + 3); });
  s.rect(x0, 0, x1, 14, [=](float x, float y) { return wood(x, y, hex(0x4a2a16), seed + 4); });
}

// Where the moon stands in the window: high on the right by day, low on the left late at night.
struct Moon {
  float x, y, r;
};
// Both window and glass take the moon from here, so the rippling cut-out follows the painted moon
// when it is moved.
Moon moon(bool night) { return night ? Moon{372, 150, 24} : Moon{470, 110, 20}; }

// Painted from back to front: surround, view, bars, sill, then curtains, which overlap the
// surround's left and right edges. The view is worked out per pixel, with later tests overwriting
// earlier ones.
void window(Scene& s, bool night) {
  const Moon m = moon(night);
  // The opening is a rectangle from x 326 to 518 with a half circle of radius 96 on top, centred
  // at (422, 130). The sky painting and the glow pass share this test so that their edges agree.
  auto arch = [](float x, float y) {
    const float cx = 422, r = 96;
    return (x >= cx - r && x < cx + r && y >= 130 && y < 450) || std::hypot(x - cx, y - 130) < r;
  };
  s.rect(310, 20, 536, 470, [](float x, float y) { return mottle(x, y, hex(0x241c14), 0.2f, 30, 311); });
  s.rect(322, 30, 524, 456, [&](float x, float y) {
    // Outside the arch the pixel gets the same mottle, colour and seed as the wall in
    // floorAndWall, so the corners above the curve match the plain wall.
    if (!arch(x, y)) return mottle(x, y, hex(0x2a2218), 0.2f, 40, 301);
    Rgb sky = night ? mix(hex(0x040814), hex(0x1a2c4c), (y - 30) / 420) : mix(hex(0x0a1428), hex(0x243a5c), (y - 30) / 420);
    float d = std::hypot(x - m.x, y - m.y);
    // The halo falls off with the square of the distance. By night it adds 1.6 at the moon's
    // centre and half that where d * d is 1100, about 33 pixels out; by day the half point is
    // nearer 26.
    sky = paint::add(sky, scale(hex(0x8090b0), (night ? 1.6f : 1.3f) / (1 + d * d / (night ? 1100 : 700))));
    if (d < m.r) sky = mix(hex(0xe4e8ee), hex(0xb0b8c4), paint::fbm(x * 0.15f, y * 0.15f, 312, 3));
    if (night) sky = starry(x, y, sky, 30, 380, 316);
    if (paint::lattice(int(x), int(y), 313) > 0.9985f) sky = hex(0xc8d0e0);
    // The roofline waves 14 pixels either side of y 380 and jumps 40 higher between x 440 and 470,
    // a chimney. It is tested last so that it hides the moon and the stars behind it.
    float roof = 380 + 14 * std::sin(x * 0.05f) + (x > 440 && x < 470 ? -40 : 0);
    if (y > roof) sky = hex(0x06080e);
    return sky;
  });
  // Leaded lights and mullions; the glass is self-lit.
  for (float y = 40; y < 456; y += 1)
    for (float x = 326; x < 520; x += 1)
      if (arch(x + 0.5f, y + 0.5f)) s.glow(x, y, x + 1, y + 1);
  // Bars at 390 and 454 split the 192-wide opening into three lights of 64.
  for (float x : {390.0f, 454.0f}) s.rect(x - 3, 40, x + 3, 456, hex(0x1a140e));
  for (float y : {200.0f, 320.0f}) s.rect(326, y - 3, 518, y + 3, hex(0x1a140e));
  for (float k = -6; k < 10; ++k) s.line(326 + k * 32, 450, 326 + k * 32 + 200, 40, 1, hex(0x1a140e), 0.5f);
  s.rect(306, 448, 540, 466, [](float x, float y) { return scale(wood(x, y, hex(0x5a3a20), 314), y < 452 ? 1.3f : 1); });
  // Heavy green curtains.
  auto curtain = [&](float x0, float x1) {
    s.rect(x0, 10, x1, 500, [=](float x, float y) {
      // The sine runs through two full periods across the curtain, and squaring it below turns
      // them into four bright folds, from 0.6 to 1.1 of the base green. The small y term makes the
      // folds drift sideways on the way down.
      float fold = std::sin((x - x0) / (x1 - x0) * kPi * 4 + y * 0.004f);
      return mottle(x, y, scale(hex(0x1e3a24), 0.6f + 0.5f * fold * fold), 0.1f, 20, 315);
    });
  };
  curtain(296, 336);
  curtain(510, 552);
  s.rect(286, 4, 562, 14, [](float x, float) { return scale(hex(0x8a6a30), 0.8f + 0.3f * std::sin(x * 0.3f)); });
}

// Both rails lean 40 pixels to the left between y 30 and 560.
void ladder(Scene& s) {
  const float ax = 640, bx = 700;
  s.line(ax, 30, ax - 40, 560, 9, hex(0x5a3a1e));
  s.line(bx, 30, bx - 40, 560, 9, hex(0x5a3a1e));
  for (float y = 70; y < 560; y += 58) {
    // A rung is shifted by the rails' own lean at its height, so its ends meet them: about 3
    // pixels at y 70 and 38 at the lowest rung, y 534. If the rails' end points change, the 30,
    // 530 and 40 here must change with them.
    float off = (y - 30) / 530 * 40;
    s.line(ax - off, y, bx - off, y, 6, hex(0x6a4424));
  }
  s.shadeRect(590, 556, 680, 566, 12, 0.5f);
}

// The legs go first because the front edge, painted from y 626 to 642, has to cover their tops at
// 630. The book and the candlestick's dish come last, on top of the cloth.
void table(Scene& s) {
  s.shadeEllipse(520, 740, 300, 36, 30, 0.55f);
  for (float lx : {300.0f, 728.0f}) s.rect(lx, 630, lx + 22, 768, [](float x, float y) { return wood(x, y, hex(0x3a1e0e), 321, true); });
  s.polygon({{306, 556}, {744, 556}, {770, 626}, {280, 626}}, [](float x, float y) {
    return mix(wood(x, y * 3, hex(0x3a1a0c), 322), hex(0x1c3a24), 0.0f);
  });
  s.polygon({{330, 562}, {720, 562}, {740, 616}, {312, 616}}, [](float x, float y) { return mottle(x, y, hex(0x1c3424), 0.2f, 12, 323); });
  // The front edge darkens downwards, from 1.2 of the wood's colour at the top to about 0.67 at
  // the bottom.
  s.rect(280, 626, 770, 642, [](float x, float y) { return scale(wood(x, y, hex(0x4a2412), 324), 1.2f - (y - 626) / 30); });
  // An open book, a brass candlestick, wax drips.
  s.polygon({{586, 592}, {640, 584}, {642, 626}, {584, 630}}, [](float x, float y) {
    Rgb c = mottle(x, y, hex(0xd6c8a4), 0.08f, 10, 325);
    // Lines of print: 0.8 of a pixel darkened in each 5, kept inside the margins at x 592 and 634.
    // The x term tilts them up towards the spine, and the facing page flips its sign to tilt the
    // other way.
    if (std::fmod(y + (x - 586) * 0.1f, 5.0f) < 0.8f && x > 592 && x < 634) c = scale(c, 0.78f);
    return c;
  });
  s.polygon({{640, 584}, {696, 590}, {698, 630}, {642, 626}}, [](float x, float y) {
    Rgb c = mottle(x, y, hex(0xdccea8), 0.08f, 10, 326);
    if (std::fmod(y - (x - 640) * 0.1f, 5.0f) < 0.8f && x > 648 && x < 690) c = scale(c, 0.78f);
    return c;
  });
  s.line(641, 584, 642, 628, 2, hex(0x6a5a40));
  // The half sine over the dish's 44-pixel width, x 308 to 352, makes the brass brightest in the
  // middle and darker at both rims.
  s.ellipse(330, 592, 22, 6, [](float x, float) { return scale(hex(0x8a6a2a), 0.7f + 0.4f * std::sin((x - 308) / 44 * kPi)); });
}

// Wind at the window: low noise that swells and falls.
std::vector<int16_t> wind() {
  std::vector<double> s(size_t(8.0 * kSoundRate), 0.0);
  Noise n(401);
  double lp = 0, lp2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / double(s.size());
    // The smoothing factor sweeps between 0.01 and 0.03, twice over the buffer. Larger values let
    // more of the higher noise through, so the wind changes in tone as well as loudness. t runs
    // from 0 to 1 over the whole buffer, not in seconds.
    double k = 0.01 + 0.02 * (0.5 + 0.5 * std::sin(2 * kPi * 2 * t));
    lp += k * (n.next() - lp);
    lp2 += k * (lp - lp2);
    s[i] = lp2 * (0.6 + 0.4 * std::sin(2 * kPi * t) * std::sin(2 * kPi * t));
  }
  // The noise itself does not match up at the ends, so both are faded in a straight line to zero
  // over 3000 samples; without this the loop would click at the join. The buffer must hold at
  // least 3000 samples.
  for (size_t i = 0; i < 3000; ++i) {
    s[i] *= double(i) / 3000;
    s[s.size() - 1 - i] *= double(i) / 3000;
  }
  return toPcm(s, 0.5);
}

// A page turned: a quick swish of paper and a soft flap.
std::vector<int16_t> page() {
  std::vector<double> s(size_t(0.6 * kSoundRate), 0.0);
  Noise n(402);
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSoundRate;
    lp += 0.35 * (n.next() - lp);
    double env = std::sin(kPi * std::min(1.0, t / 0.45)) * (t < 0.45 ? 1 : 0);
    // Taking the smoothed noise away leaves mostly hiss, like paper. The 18 Hz term flutters it
    // between 0.2 and 1.0 of the envelope.
    s[i] = (n.next() - lp) * env * (0.6 + 0.4 * std::sin(2 * kPi * 18 * t));
    // The flap uses the smoothed noise instead, which is duller, and dies away fast: by 0.5
    // seconds it is down to under a hundredth of its starting level, so the cut-off is not heard.
    if (t > 0.42 && t < 0.5) s[i] += 0.8 * lp * std::exp(-(t - 0.42) * 60);
  }
  return toPcm(s, 0.4);
}

}  // namespace

// The secret panel in the left bookcase's base: the recess behind it, and the panel's face
// matching the base around it but for a fine seam.
constexpr float kPanelX0 = 110, kPanelY0 = 454, kPanelX1 = 180, kPanelY1 = 498;

void recess(Scene& s) {
  s.rect(kPanelX0, kPanelY0, kPanelX1, kPanelY1, [](float x, float y) { return mottle(x, y, hex(0x0c0804), 0.3f, 6, 351); });
  s.shadeRect(kPanelX0, kPanelY0, kPanelX1, kPanelY0 + 4, 8, 0.6f);
}

// The grain is sampled at scene coordinates, not from the panel's corner, so it runs on unbroken
// from the base around it. The four one-pixel lines are the seam.
void panelFace(Scene& s, bool ajar) {
  s.rect(kPanelX0, kPanelY0, kPanelX1, kPanelY1, [](float x, float y) { return wood(x, y, hex(0x341c0e), 334); });
  s.rect(kPanelX0, kPanelY0, kPanelX1, kPanelY0 + 1, hex(0x1a0c06), 0.5f);
  s.rect(kPanelX0, kPanelY1 - 1, kPanelX1, kPanelY1, hex(0x1a0c06), 0.5f);
  s.rect(kPanelX0, kPanelY0, kPanelX0 + 1, kPanelY1, hex(0x1a0c06), 0.5f);
  s.rect(kPanelX1 - 1, kPanelY0, kPanelX1, kPanelY1, hex(0x1a0c06), 0.5f);
  // Pulled loose, its edge catches the light.
  if (ajar) s.rect(kPanelX0, kPanelY0, kPanelX0 + 3, kPanelY1, hex(0x8a5a30), 0.8f);
}

namespace {

// The room painted and lit: the candle on the reading table and the moon; late at night the
// moon is low and bright, and candles burn on the table, on the left shelves and the right.
void paintScene(Scene& s, bool night) {
  floorAndWall(s);
  bookcase(s, 0, 300, 331,
           {{{12, 95}, {148, 288}}, {{12, 288}}, {{12, 40}, {82, 288}}, {{12, 180}, {232, 288}}});
  bookcase(s, 545, 845, 341,
           {{{557, 785}}, {{557, 585}, {640, 833}}, {{557, 670}, {735, 833}}, {{557, 833}}});
  // Books lying flat where the crown rests.
  for (int i = 0; i < 3; ++i)
    s.rect(184 + float(i) * 3, 436 - 13 * float(i + 1), 230 - float(i) * 2, 436 - 13 * float(i), [i](float x, float y) {
      const uint32_t c[] = {0x3a1a2a, 0x4a3a18, 0x1a2a3a};
      return mottle(x, y, hex(c[i]), 0.15f, 5, 351);
    });
  window(s, night);
  ladder(s);
  table(s);
  // Without its panel object the night room shows the panel shut.
  if (night)
    panelFace(s, false);
  else
    recess(s);
  if (!night) {
    s.ambient({0.17f, 0.18f, 0.25f});
    // Two lights share the flame's position over the candlestick at (330, 560): a strong one with
    // a short reach for the pool of light, and a weak one with a long reach for the warmth around
    // it.
    s.addLight(330, 540, 130, {1.0f, 0.72f, 0.4f}, 1.3f);
    s.addLight(330, 540, 320, {0.9f, 0.6f, 0.35f}, 0.35f);
    // The moonlight starts at the window's width, x 326 to 520 at y 456, and spreads to 240 to 700
    // at y 768, across the table and floor.
    s.addBeam({{326, 456}, {520, 456}, {700, 768}, {240, 768}}, 40, {0.45f, 0.55f, 0.85f}, 0.35f);
    s.addLight(422, 250, 300, {0.4f, 0.45f, 0.6f}, 0.4f);
    return;
  }
  // Two candles on the table's dish, one on the flat books of the left case, and one at y 324 on
  // the right case's third shelf, in the gap left between x 670 and 735.
  litCandle(s, 320, 590, 34, 0.9f);
  litCandle(s, 341, 588, 42, 0.9f);
  litCandle(s, 206, 397, 30, 1.0f);
  litCandle(s, 724, 324, 34, 1.1f);
  s.ambient({0.06f, 0.07f, 0.12f});
  s.addLight(330, 540, 320, {0.9f, 0.6f, 0.35f}, 0.3f);
  // The candlestick on the floor is one of the things to find; its light is the room's.
  s.addLight(780, 534, 80, {1.0f, 0.72f, 0.38f}, 0.9f);
  s.addBeam({{326, 456}, {520, 456}, {700, 768}, {240, 768}}, 40, {0.5f, 0.62f, 1.0f}, 0.55f);
  s.addLight(400, 260, 300, {0.4f, 0.48f, 0.75f}, 0.5f);
}

// The moon through the old window's rippling glass, cut from the lit scene.
SceneObject glass(const Scene& s, bool night) {
  const Moon m = moon(night);
  // The 56 by 84 patch has the moon's centre 10 from its left and 44 from its top: by day it
  // starts at (460, 66). The object is placed at that same corner, so at rest it covers exactly
  // what it was cut from.
  const int x = int(m.x) - 10, y = int(m.y) - 44;
  return artObject("glass", "Flag", s.frames(x, y, 56, 84, 1, 1, [](Scene&, int) {}), x, y,
                   "RightMount=0\nHorAmplitude=0.8\nVerAmplitude=1.2\nPeriodsCount=1.5\nLoopTime=3\nDistColsCount=8\n");
}

}  // namespace

Room library() {
  Room r;
  r.name = "library";
  r.title = "The library";
  Scene& s = r.scene;
  paintScene(s, false);

  // The living part of the room: a music-box couple that dances on the window sill now and
  // then, the moon through the old window's rippling glass, and the secret panel.
  const emoji::Picture her = litGlyph(s, 0x1F483, 40, 0, 400, 420), him = litGlyph(s, 0x1F57A, 40, 0, 400, 420);
  // The dance is a strip of 16 frames side by side, 96 wide each. The frame is 4 pixels taller
  // than the taller figure, leaving headroom for the one-pixel hop.
  const int dw = 96, dh = std::max(her.height, him.height) + 4, steps = 16;
  emoji::Picture dance(dw * steps, dh);
  for (int k = 0; k < steps; ++k) {
    // One turn is divided by steps and not steps - 1, so the last frame stops at 337.5 degrees and
    // the loop does not show the starting pose twice.
    float t = float(k) / float(steps) * 2 * kPi, c = std::cos(t);
    // The figures are at full width when furthest apart and squeezed to 0.6 as they pass each
    // other, which reads as turning.
    emoji::Picture a = squashX(her, 0.6f + 0.4f * std::fabs(c)), b = squashX(him, 0.6f + 0.4f * std::fabs(c));
    // The dancers circle the frame's middle at opposite ends: in frame 0 she is centred at 48 + 20
    // = 68 and he at 28. A figure wider than 56 would spill over into the neighbouring frame.
    int ax = dw / 2 + int(20 * c) - a.width / 2, bx = dw / 2 - int(20 * c) - b.width / 2;
    // The one nearer the window is drawn first, the other passes in front.
    if (std::sin(t) > 0) {
      // Feet rest on the frame's bottom row; she is lifted one pixel in odd frames as a small hop,
      // he is not.
      blit(dance, a, dw * k + ax, dh - a.height - (k % 2));
      blit(dance, b, dw * k + bx, dh - b.height);
    } else {
      blit(dance, b, dw * k + bx, dh - b.height);
      blit(dance, a, dw * k + ax, dh - a.height - (k % 2));
    }
  }
  r.images = {{"couple", emoji::toRgba(dance)}};
  char coupleKeys[128];
  // Frame size and count are passed on from the values the strip was built with, so the two cannot
  // drift apart.
  std::snprintf(coupleKeys, sizeof coupleKeys, "AnimParams=%d %d %d 5\nOccurenceTime=3 7\n", dw, dh, steps);

  const int px = int(kPanelX0), py = int(kPanelY0), pw = int(kPanelX1 - kPanelX0), ph = int(kPanelY1 - kPanelY0);
  // Two views of the same patch, shut for k 0 and ajar for k 1, taken through the scene so that
  // they carry the room's light.
  content::RgbaImage face = s.frames(px, py, pw, ph, 2, 1, [](Scene& sc, int k) { panelFace(sc, k == 1); });
  // The panel's picture is three bands of 44 stacked downwards: shut, ajar and shadow. The first
  // two are copied over as four-byte RGBA pixels.
  content::RgbaImage panel(pw, ph * 3);
  for (int y = 0; y < ph * 2; ++y)
    for (int x = 0; x < pw; ++x) std::copy_n(face.at(x, y), 4, panel.at(x, y));
  // The third band: the panel's soft shadow on the wall behind it.
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      // The distance to the nearest edge sets the shadow's opacity: 0 at the rim, 75 three pixels
      // in, and 150 from six pixels inwards.
      float e = std::min({float(x), float(pw - 1 - x), float(y), float(ph - 1 - y)});
      panel.set(x, ph * 2 + y, 0, 0, 0, uint8_t(std::min(1.0f, e / 6) * 150));
    }
  char panelKeys[200];
  // The slide of 74 is the panel's width of 70 plus 4, so it clears the recess completely. The
  // latch sound is named as in the sounds list below, and the hint point is the panel's centre,
  // (35, 22).
  std::snprintf(panelKeys, sizeof panelKeys,
                "PopDistance=5\nPopTime=0.4\nSlideDistance=74\nSlideTime=1\nItemClickOnly=0\nPickupSound=panel_latch\n"
                "HintHotspot=%d %d\n",
                pw / 2, ph / 2);

  // Names are what ties the room together: the items below refer to them, so a rename must be made
  // in both places. The couple's y is 448 - dh, which puts their feet on the window sill, and the
  // dagger is centred in the recess at (145, 476), where the panel covers it.
  r.objects = {
      glass(s, false),
      imagelessObject("couple", "CoupleDancing", 352, 448 - dh, coupleKeys),
      imagelessObject("smoke", "Particles", 330, 528, "System=candle_smoke\n"),
      place("dagger", 0x1F5E1, 40, -62, int(kPanelX0 + kPanelX1) / 2, int(kPanelY0 + kPanelY1) / 2),
      artObject("panel", "Panel", panel, px, py, panelKeys),
      place("owl", 0x1F989, 48, 0, 122, 76),
      place("page3", 0x1F4C4, 34, 78, 150, 194),
      place("lamp", 0x1FA94, 40, 0, 60, 308),
      place("crown", 0x1F451, 36, -8, 206, 394),
      place("hourglass", 0x231B, 40, 0, 810, 78),
      place("mask", 0x1F3AD, 44, 12, 612, 188, {{622, 150, 634, 212}}),
      place("scroll", 0x1F4DC, 46, 90, 702, 308),
      place("bookmark", 0x1F516, 30, 8, 780, 404),
      place("spider", 0x1F577, 30, 30, 350, 96),
      place("bat", 0x1F987, 40, -10, 486, 250),
      place("bell", 0x1F514, 30, -12, 496, 434),
      place("candlestick", 0x1F56F, 60, 0, 330, 560),
      place("map", 0x1F5FA, 50, -8, 462, 596),
      place("atlas", 0x1F4D9, 50, -10, 462, 598),
      place("quill", 0x1FAB6, 44, -50, 560, 588),
      place("glasses", 0x1F453, 40, 6, 640, 606),
      place("page2", 0x1F4C4, 36, -20, 714, 598),
      place("violin", 0x1F3BB, 82, -20, 262, 690, {{300, 640, 322, 768}}),
      place("page1", 0x1F4C4, 40, 32, 420, 712),
  };
  for (SceneObject& o : r.objects) {
    if (o.name == "candlestick") o.shadow = true;
    // The atlas lies almost exactly on the map, two pixels lower, and names it in its keys; that
    // name must match the map object above.
    if (o.name == "atlas") {
      o.objectClass = "MarisseBody";
      o.keys = "Objects=map\n";
    }
  }
  // An empty object list goes with an item named like its object. The loose pages are three
  // objects under one item, with a caption for each count. The glass, the smoke and the panel are
  // left out, as they are not things to find.
  r.items = {
      {"owl", {}, "", "DiffLevel=0\n", {"Owl"}},
      {"scroll", {}, "", "DiffLevel=0\n", {"Scroll"}},
      {"candlestick", {}, "", "DiffLevel=0\n", {"Candlestick"}},
      {"bell", {}, "", "DiffLevel=0\n", {"Little bell"}},
      {"glasses", {}, "", "DiffLevel=0\n", {"Reading glasses"}},
      {"quill", {}, "", "DiffLevel=1\n", {"Quill"}},
      {"violin", {}, "", "DiffLevel=1\n", {"Violin"}},
      {"bat", {}, "", "DiffLevel=1\n", {"Bat"}},
      {"atlas", {}, "", "DiffLevel=1\nFindOnce=1\n", {"Orange atlas"}},
      {"lamp", {}, "", "DiffLevel=1\nClue=1\n", {"Oil lamp"}},
      {"hourglass", {}, "", "DiffLevel=1\n", {"Hourglass"}},
      {"pages", {"page1", "page2", "page3"}, "", "DiffLevel=1\nMessage1=-\n", {"A loose page", "2 loose pages", "3 loose pages"}},
      {"mask", {}, "", "DiffLevel=2\n", {"Theatre masks"}},
      {"crown", {}, "", "DiffLevel=2\n", {"Crown"}},
      {"bookmark", {}, "", "DiffLevel=2\n", {"Bookmark"}},
      {"map", {}, "", "DiffLevel=2\nClue=1\nMessage0=-\n", {"Map of the estate"}},
      {"spider", {}, "", "Bonus=1\n", {"A spider"}},
      {"couple", {}, "", "DiffLevel=1\n", {"Dancing couple"}},
      {"dagger", {}, "", "DiffLevel=2\nClue=1\n", {"Dagger behind the panel"}},
  };
  // msg0 and msg1 pair with the Message0 and Message1 keys of the map and pages items. The map's
  // second sentence is wrapped in a condition on study.letter.
  r.comments = {
      {"msg1", "pages", "A page torn from the household accounts. The rest of it cannot be far."},
      {"msg0", "map",
       "A map of the estate, a path drawn in ink from the garden door to the old well.#IF<study.letter> Just as the "
       "letter said: the garden door.#END"},
  };
  // The wind is the looped one here, which is why its buffer fades at both ends. The page turn has
  // ranges for its delay and pause instead, so it comes now and then.
  r.sounds = {
      {"couple", musicBox(), "0.5", ""},
      {"panel", slide(), "0.5", ""},
      {"panel_latch", latch(), "0.5", ""},
      {"wind", wind(), "0.6", "loop=1\nvolume=0.3/0.5\nfade=2\n"},
      {"page", page(), "0.5", "volume=0.4/0.7\npan=-0.6/0.6\ndelay=3/8\npause=6/15\n"},
  };
  return r;
}

Room libraryNight() {
  Room r;
  r.name = "library_night";
  r.title = "The library by night";
  Scene& s = r.scene;
  paintScene(s, true);
  // The candlestick at (780, 560) has to stay beneath the light paintScene puts at (780, 534), or
  // the glow would hang over bare floor. The owl, 48 high and centred at y 424, reaches down to
  // the sill at 448.
  r.objects = {
      glass(s, true),
      imagelessObject("smoke", "Particles", 330, 530, "System=candle_smoke\n"),
      place("cobweb", 0x1F578, 56, 0, 270, 42),
      place("page3", 0x1F4C4, 34, 78, 120, 80),
      place("crown", 0x1F451, 34, -8, 60, 300),
      place("bat", 0x1F987, 40, -10, 470, 206),
      place("spider", 0x1F577, 26, 20, 500, 378),
      place("owl", 0x1F989, 48, 0, 366, 424),
      place("glasses", 0x1F453, 36, 6, 494, 444),
      place("mantelclock", 0x1F570, 40, 0, 612, 190),
      place("oldkey", 0x1F5DD, 40, 35, 652, 300),
      place("quill", 0x1FAB6, 44, -80, 690, 314),
      place("violin", 0x1F3BB, 82, -20, 160, 600),
      place("bell", 0x1F514, 30, -12, 628, 548),
      place("candlestick", 0x1F56F, 56, 0, 780, 560),
      place("page2", 0x1F4C4, 36, -20, 404, 602),
      place("crystalball", 0x1F52E, 44, 0, 520, 588),
      place("bookmark", 0x1F516, 30, 8, 664, 600),
      place("hourglass", 0x231B, 40, 0, 730, 588),
      place("lamp", 0x1FA94, 40, 0, 470, 700),
      place("scroll", 0x1F4DC, 46, 90, 582, 716),
      place("page1", 0x1F4C4, 40, 32, 300, 720),
  };
  for (SceneObject& o : r.objects)
    if (o.name == "candlestick" || o.name == "crystalball") o.shadow = true;
  r.items = {
      {"owl", {}, "", "DiffLevel=0\n", {"Owl at the window"}},
      {"candlestick", {}, "", "DiffLevel=0\n", {"Lit candle"}},
      {"crystalball", {}, "", "DiffLevel=0\n", {"Crystal ball"}},
      {"violin", {}, "", "DiffLevel=0\n", {"Violin"}},
      {"bat", {}, "", "DiffLevel=0\n", {"Bat"}},
      {"hourglass", {}, "", "DiffLevel=0\n", {"Hourglass"}},
      {"glasses", {}, "", "DiffLevel=1\n", {"Reading glasses"}},
      {"quill", {}, "", "DiffLevel=1\n", {"Quill"}},
      {"lamp", {}, "", "DiffLevel=1\n", {"Oil lamp"}},
      {"pages", {"page1", "page2", "page3"}, "", "DiffLevel=1\n", {"A loose page", "2 loose pages", "3 loose pages"}},
      {"crown", {}, "", "DiffLevel=1\n", {"Crown"}},
      {"scroll", {}, "", "DiffLevel=1\n", {"Scroll"}},
      {"oldkey", {}, "", "DiffLevel=1\nClue=1\n", {"Old iron key"}},
      {"cobweb", {}, "", "DiffLevel=2\n", {"Cobweb"}},
      {"mantelclock", {}, "", "DiffLevel=2\nClue=1\n", {"Mantel clock"}},
      {"bell", {}, "", "DiffLevel=2\n", {"Little bell"}},
      {"bookmark", {}, "", "DiffLevel=2\n", {"Bookmark"}},
      {"spider", {}, "", "Bonus=1\n", {"A spider"}},
  };
  // Wind and page turns reuse the day room's generators at lower volume, with longer waits between
  // pages, leaving room for the clock and the owl.
  r.sounds = {
      {"wind", wind(), "0.5", "loop=1\nvolume=0.2/0.35\nfade=2\n"},
      {"clock_tick", clockTick(), "0.4", "loop=1\nvolume=0.3/0.4\nfade=1\n"},
      {"owl", owlHoot(), "0.5", "volume=0.35/0.55\npan=-0.3/0.3\ndelay=3/8\npause=10/25\n"},
      {"page", page(), "0.4", "volume=0.3/0.5\npan=-0.6/0.6\ndelay=5/12\npause=10/25\n"},
  };
  return r;
}

}  // namespace rooms
