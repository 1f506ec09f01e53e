// The study: green damask above oak panelling, a night window with red curtains, a fireplace
// with a portrait over it, a tall bookcase, a leather armchair and a mahogany desk under a
// green banker's lamp. Lit by the fire, the lamp and a little moonlight; a clock ticks.
// Late at night the fire is low, candles burn on the mantel, the shelf and the desk, the moon
// lays its beam across the rug, and crickets and an owl are heard outside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gen_rooms.h"

namespace rooms {

namespace {

using paint::hex;
using paint::mix;
using paint::scale;
using P = Scene::Point;

constexpr float kPi = 3.14159265f;

// Damask: a four-lobed flower on a half-drop grid, faintly embossed.
Rgb damask(float x, float y, Rgb ground, Rgb motif) {
  // Each cell is 58 by 76 pixels, and odd rows shift by half a cell, 29 pixels, which makes the
  // half-drop. At x 29, y 38 in row 0, both u and v are 0, the heart of a flower; in row 1 the
  // heart moves to x 0.
  const float cw = 58, ch = 76;
  float row = std::floor(y / ch);
  float ox = std::fmod(row, 2.0f) == 0 ? 0 : cw / 2;
  // Adding 1000 cells to x keeps the fmod argument positive for coordinates left of the picture,
  // since fmod of a negative value is negative. y has no such offset, so the pattern expects y of
  // 0 or more, as on the wall.
  float u = (std::fmod(x + ox + 1000 * cw, cw) / cw) * 2 - 1, v = (std::fmod(y, ch) / ch) * 2 - 1;
  float a = std::atan2(v, u * 1.25f), r = std::sqrt(u * u * 1.5f + v * v);
  // The outline radius varies with the angle: along the axes it is 0.5 + 0.22 + 0.08 = 0.8, and on
  // the diagonals 0.5 - 0.22 + 0.08 = 0.36. That gives the four lobes with waists between them.
  float petal = 0.5f + 0.22f * std::cos(4 * a) + 0.08f * std::cos(8 * a);
  // The smoothstep edges run from high to low, so the result is 1 inside the outline and fades to
  // 0 just beyond it. A copy at 45 percent of the size takes 0.75 off again, leaving a paler heart
  // with a quarter of the motif's strength.
  float m = paint::smoothstep(0.04f, 0.0f, r - petal) - 0.75f * paint::smoothstep(0.03f, 0.0f, r - petal * 0.45f);
  float ring = paint::smoothstep(0.03f, 0.0f, std::fabs(r - 0.2f) - 0.025f);
  // The sum of flower and ring is clamped because the ring lies over the petals and could push it
  // past 1. The factor 0.75 keeps some ground colour in the strongest part of the motif.
  Rgb c = mix(ground, motif, std::clamp(m + ring, 0.0f, 1.0f) * 0.75f);
  return mottle(x, y, c, 0.1f, 60, 3);
}

// Paints the backdrop in bands from the top down, each starting where the last one ends or a
// little above it. Later paint covers earlier paint, so this must run before everything else that
// stands in the room.
void wallAndFloor(Scene& s) {
  const Rgb ground = hex(0x24331f), motif = hex(0x4b5a34);
  s.rect(0, 0, kWidth, 332, [&](float x, float y) { return damask(x, y, ground, motif); });
  // Dado rail, panelling, skirting.
  s.rect(0, 332, kWidth, 344, [](float x, float y) { return scale(wood(x, y, hex(0x4a2c18), 5), y < 336 ? 1.3f : 0.85f); });
  s.rect(0, 344, kWidth, 470, [](float x, float y) { return wood(x, y, hex(0x3a2213), 8, true); });
  // Panels are 76 pixels wide on a pitch of 104, leaving 28 pixels of plain wood between them.
  // Starting at -20 puts the first panel at -6 to 70, so the row looks cut off by the picture's
  // edge. The light top and left edges and dark bottom and right edges make the bevel; the dark
  // ones come last and win at the shared corners.
  for (float px = -20; px < kWidth; px += 104) {
    float x0 = px + 14, x1 = px + 90, y0 = 358, y1 = 452;
    s.rect(x0, y0, x1, y1, [](float x, float y) { return wood(x, y, hex(0x432817), 9, true); });
    s.rect(x0, y0, x1, y0 + 3, hex(0x6a4428), 0.8f);
    s.rect(x0, y0, x0 + 3, y1, hex(0x5e3b22), 0.8f);
    s.rect(x0, y1 - 3, x1, y1, hex(0x1a0e07), 0.8f);
    s.rect(x1 - 3, y0, x1, y1, hex(0x1e1108), 0.8f);
  }
  s.rect(0, 462, kWidth, 478, [](float x, float y) { return scale(wood(x, y, hex(0x2e1a0e), 4), y < 465 ? 1.4f : 1); });
  // Floor boards running towards the viewer, meeting far behind the wall.
  const float vx = 420, vy = 150;
  // The vanishing point at y 150 lies well above the floor's first row at 478, so y - vy is at
  // least 328 and the divisions here cannot meet zero. Moving the floor up to the vanishing point
  // would break that.
  s.rect(0, 478, kWidth, kHeight, [=](float x, float y) {
    // All points on a line through the vanishing point share one u, so whole numbers of u are the
    // seams between boards. A board is 328 / 9, about 36 pixels wide, at y 478 and about 69 at y
    // 768.
    float u = (x - vx) / (y - vy) * 9.0f, board = std::floor(u);
    float tone = 0.85f + 0.3f * paint::lattice(int(board), 3, 17);
    float depth = 2600.0f / (y - vy);
    // Board numbers are negative left of x 420, about -12 at the far left corner, so 1000 is added
    // before the cast to keep the seed a small positive number. Grain is sampled by u and depth
    // rather than by x and y, so it narrows with distance like the boards.
    Rgb c = scale(wood(u * 40, depth * 3, hex(0x5a3820), uint32_t(int(board) + 1000), false, 1.3f), tone);
    float f = u - board;
    if (f < 0.04f || f > 0.96f) c = scale(c, 0.45f);
    // Board ends, staggered per board.
    float e = std::fmod(depth + paint::lattice(int(board), 9, 5) * 11, 11.0f);
    // Depth runs from about 7.9 at the wall to about 4.2 at y 768, less than the period of 11, so
    // a board shows at most one end within that stretch. The offset from lattice moves it from
    // board to board.
    if (e < 0.12f) c = scale(c, 0.55f);
    return c;
  });
  s.shadeRect(0, 478, kWidth, 482, 16, 0.5f);
}

// The rug is a trapezoid, 370 pixels wide at y 540 and 600 at y 768. The pattern is worked out in
// the rug's own u and v, so it narrows with the shape; if the corners change, the numbers that
// give t, l and r must change with them.
void rug(Scene& s) {
  const std::vector<P> outer = {{190, 540}, {560, 540}, {660, 768}, {60, 768}};
  s.polygon(outer, [](float x, float y) {
    // Position across and along the rug, 0..1 each way.
    float t = (y - 540) / 228, l = mix(190, 60, t), r = mix(560, 660, t);
    float u = (x - l) / (r - l), v = t;
    // The smallest scaled distance to an edge picks the band. The different factors for far and
    // near edges follow the perspective: the outer dark band, under 0.035, is about 6 pixels deep
    // at the far edge (0.035 / 1.3 of 228) and about 10 at the near one (0.035 / 0.8 of 228).
    float border = std::min({u, 1 - u, v * 1.3f, (1 - v) * 0.8f});
    Rgb field = hex(0x5e1914), dark = hex(0x1c1a30), gold = hex(0x9a7434);
    Rgb c = field;
    if (border < 0.035f)
      c = dark;
    else if (border < 0.05f)
      c = gold;
    else if (border < 0.12f) {
      // The product of two sines along the diagonals peaks on a lattice of lozenges, and the
      // smoothstep turns the peaks into gold spots on the dark border.
      float k = std::sin((u + v) * 70) * std::sin((u - v) * 70);
      c = mix(dark, gold, paint::smoothstep(0.2f, 0.6f, k) * 0.6f);
    } else if (border < 0.135f)
      c = gold;
    else {
      // The middle is measured from the rug's centre. Adding rose to the radius gives the
      // medallion and the gold ring round it the same eight lobes: the medallion's edge swings
      // between 0.37 and 0.53, and the ring follows it 0.1 further out.
      float du = (u - 0.5f) * 2, dv = (v - 0.5f) * 2.4f, d = std::sqrt(du * du + dv * dv);
      float rose = std::cos(std::atan2(dv, du) * 8) * 0.08f;
      if (d < 0.45f + rose) c = mix(dark, gold, paint::smoothstep(0.25f, 0.3f, d) * 0.5f);
      if (std::fabs(d - 0.55f - rose) < 0.02f) c = gold;
      float k = std::sin(u * 90) * std::sin(v * 60);
      // The small highlights come last and brighten whatever colour was chosen, so they run over
      // field, medallion and ring alike.
      c = mix(c, scale(c, 1.35f), paint::smoothstep(0.5f, 0.9f, k) * 0.4f);
    }
    return mottle(x, y, c, 0.25f, 8, 21);
  });
}

// The far trees' top against the night sky at x.
float treeLine(float x) { return 250 + 18 * paint::fbm(x * 0.05f, 0, 11, 3); }

// Whether the point shows the night sky through the glass: inside the panes, off the
// mullions, above the trees and clear of the curtains and their tie-backs.
bool throughGlass(float x, float y) {
  // These bounds repeat the glass rectangle that window paints, 48 to 202 by 56 to 294, and the
  // tree line is the same function that paints the trees. The sash cut-out rests on this test, so
  // a change to the window must be made here too.
  if (x < 48 || x >= 202 || y < 56 || y >= 294 || y > treeLine(x)) return false;
  // The same bars that window draws: one upright 8 pixels wide at x 123 and two crossbars 6 pixels
  // high at y 134 and 214.
  if (std::fabs(x - 123) < 4 || std::fabs(y - 134) < 3 || std::fabs(y - 214) < 3) return false;
  // The gilt bands span y 194 to 206. The left one ends at x 49, which is 62 less a quarter of the
  // curtain's width of 52, and the right one begins at x 200, so they cover a sliver of the glass
  // on each side.
  if (y >= 194 && y < 206 && (x < 49 || x >= 200)) return false;
  // The curtains' inner edges slant in to their tie-backs at y 200.
  const float in = 15.6f * (y < 200 ? (y - 20) / 180 : (360 - y) / 160);
  // The 15.6 is 0.3 of the curtain's width of 52, the depth of the notch in each curtain polygon.
  // At y 20 the opening is 62 to 188; at y 110 it is 54.2 to 195.8; at y 200 it is widest, 46.4 to
  // 203.6, wider than the glass itself.
  return x >= 62 - in && x < 188 + in;
}

// Late at night the moon has crossed to the window's left and the sky is deep and starry.
void window(Scene& s, bool night) {
  // Recess, night sky with a moon, mullions and sill.
  s.rect(36, 44, 214, 306, hex(0x1a1410));
  // Each pixel is built up from back to front: sky, moon glow, moon disc, then trees. The trees
  // replace the colour last, so they hide any glow or stars behind them.
  s.rect(48, 56, 202, 294, [night](float x, float y) {
    Rgb sky = night ? starry(x, y, mix(hex(0x050a1c), hex(0x1a2848), (y - 56) / 240), 56, 250, 7)
                    : mix(hex(0x0d1830), hex(0x2a3a58), (y - 56) / 240);
    float dx = x - (night ? 86 : 150), dy = y - (night ? 96 : 110), d = std::sqrt(dx * dx + dy * dy);
    // The glow falls off with the square of the distance and halves where d squared equals the
    // divisor: 30 pixels from the moon's centre at night, about 22 by day. Adding 1 below the line
    // keeps it finite at the centre.
    sky = paint::add(sky, scale(hex(0x6a7a9a), (night ? 1.6f : 1.2f) / (1 + d * d / (night ? 900 : 500))));
    if (d < (night ? 19 : 15)) sky = mix(hex(0xeef2f6), hex(0xb4bcc8), paint::fbm(x * 0.2f, y * 0.2f, 5, 3));
    // Far trees against the sky.
    if (y > treeLine(x)) sky = hex(0x05070c);
    return sky;
  });
  s.glow(48, 56, 202, 294);
  for (float x : {123.0f}) s.rect(x - 4, 56, x + 4, 294, hex(0x2a1b10));
  for (float y : {134.0f, 214.0f}) s.rect(48, y - 3, 202, y + 3, hex(0x2a1b10));
  s.rect(28, 294, 222, 310, [](float x, float y) { return scale(wood(x, y, hex(0x5a3a22), 31), y < 298 ? 1.3f : 1); });
  s.shadeRect(28, 310, 222, 312, 8, 0.6f);
  // Velvet curtains in heavy folds, tied back.
  auto curtain = [&](float x0, float x1, float tie) {
    s.polygon({{x0, 20}, {x1, 20}, {x1 - (x1 - x0) * 0.3f, tie}, {x1, 360}, {x0, 360}}, [=](float x, float y) {
      // Squaring the sine makes both halves of the wave bright, so a phase of 5 pi across the
      // cloth gives five folds. Their brightness runs from 0.65 to 1.1, and the small y term makes
      // the folds lean.
      float fold = std::sin((x - x0) / (x1 - x0) * kPi * 5 + y * 0.01f);
      Rgb c = scale(hex(0x5a1210), 0.65f + 0.45f * fold * fold);
      return mottle(x, y, c, 0.12f, 20, 9);
    });
    s.rect(x0, tie - 6, x1 - (x1 - x0) * 0.25f, tie + 6, hex(0x9a7434));
  };
  curtain(10, 62, 200);
  // The right curtain is written out because the helper puts its notch in the right-hand edge,
  // while this one must be drawn in on the left. Its notch, 188 + 15.6 = 203.6 at y 200, mirrors
  // the left curtain's 46.4.
  s.polygon({{188, 20}, {240, 20}, {240, 360}, {188, 360}, {188 + 52 * 0.3f, 200}}, [](float x, float y) {
    float fold = std::sin((x - 188) / 52 * kPi * 5 + y * 0.01f);
    return mottle(x, y, scale(hex(0x5a1210), 0.65f + 0.45f * fold * fold), 0.12f, 20, 9);
  });
  s.rect(200, 194, 240, 206, hex(0x9a7434));
  // The rod is painted after the curtains so that it covers their top edges from y 20 to 22.
  s.rect(0, 12, 250, 22, [](float x, float) { return scale(hex(0x8a6a30), 0.8f + 0.3f * std::sin(x * 0.3f)); });
}

// After dark the fire has burnt down to low flames over the embers.
void fireplace(Scene& s, bool night) {
  // The portrait above: a gilt frame round a dark gentleman.
  s.shadeRect(306, 66, 494, 226, 14, 0.5f);
  // e is the distance to the nearest outer edge, so the ridges follow all four sides and meet in
  // mitred corners. The squared sine repeats about every 3.5 pixels, giving some five ridges
  // across the 18 pixels left showing once the canvas is painted inside.
  s.rect(296, 56, 484, 216, [](float x, float y) {
    float e = std::min({x - 296, 484 - x, y - 56, 216 - y});
    return scale(hex(0x9a7a3a), 0.7f + 0.5f * std::sin(e * 0.9f) * std::sin(e * 0.9f));
  });
  s.rect(314, 74, 466, 198, [](float x, float y) {
    Rgb c = mix(hex(0x2b2418), hex(0x14110c), (y - 74) / 124);
    float dx = (x - 390) / 34, dy = (y - 118) / 42;
    if (dx * dx + dy * dy < 1) c = mix(hex(0x8a6a50), hex(0x5a4030), (x - 356) / 68);
    // The body is an ellipse centred at y 200, just under the canvas, so its upper half alone
    // shows. It is painted after the face and covers the chin from y 148 down, and the pale strip
    // then goes on top of it.
    float bx = (x - 390) / 62, by = (y - 200) / 52;
    if (bx * bx + by * by < 1) c = hex(0x0e0c0a);
    if (std::fabs(x - 390) < 6 && y > 156 && y < 176) c = hex(0xd8d0c0);
    return mottle(x, y, c, 0.15f, 10, 4);
  });
  // Surround of dark marble, the firebox, the hearth.
  s.shadeRect(262, 262, 528, 480, 20, 0.45f);
  s.rect(268, 262, 522, 476, [](float x, float y) {
    // The absolute sine comes close to 1 along thin slanting lines, and the smoothstep keeps the
    // part above 0.97, which makes narrow veins. The noise in the phase bends them.
    float vein = std::fabs(std::sin((x * 0.6f + y * 0.9f) * 0.05f + paint::fbm(x * 0.02f, y * 0.02f, 2, 4) * 6));
    return mottle(x, y, mix(hex(0x2a2826), hex(0x4a4640), paint::smoothstep(0.97f, 1.0f, vein) * 0.7f), 0.15f, 30, 6);
  });
  s.polygon({{318, 476}, {318, 340}, {332, 322}, {458, 322}, {472, 340}, {472, 476}}, [](float x, float y) {
    // The back of the firebox is lighter low down and in the middle, as if lit by the embers. At y
    // 476 the weight is 1 at x 395 but about 0.14 at the side, x 318.
    return mix(hex(0x0a0806), hex(0x20140c), paint::smoothstep(340, 476, y) * (1 - std::fabs(x - 395) / 90));
  });
  // Embers and flames, self-lit.
  s.ellipse(395, 462, 62, 12, [](float x, float y) {
    float k = paint::fbm(x * 0.15f, y * 0.3f, 8, 3);
    return mix(hex(0x3a0a02), hex(0xff8a20), k * k * 1.6f);
  });
  // Flames: tongues of noise rising from the logs, hottest at their roots.
  s.rect(326, 372, 466, 462, [night](float x, float y) {
    // The noise is sampled at a fixed second coordinate, so each column gets one flame height for
    // all its pixels. The base is 46 pixels by day and 20 at night, with the noise adding to it.
    float h = (night ? 20 : 46) + (night ? 24 : 40) * paint::fbm(x * 0.045f, 1.5f, 61, 3);
    float v = (462 - y) / h, wob = paint::fbm(x * 0.08f, y * 0.05f, 62, 3);
    // v is 0 at the roots and 1 at the column's full height. With wob at 0.5, heat is 0.85 at the
    // roots, 0.35 halfway up and 0 from v 0.85, so the subtraction makes the tips die out early.
    // The clamp takes care of pixels above the flame, where 1 - v is negative.
    float heat = std::clamp((1 - v) * (0.6f + 0.8f * wob) - 0.15f, 0.0f, 1.0f);
    // The coldest colour is nearly that of the upper firebox, so the corners of this rectangle do
    // not stand out against the opening behind it.
    return paint::ramp({{0, 0x0a0604}, {0.25f, 0x6a1404}, {0.55f, 0xd04a0a}, {0.8f, 0xffa030}, {1, 0xffe0a0}}, heat);
  });
  // Logs across the grate.
  s.polygon({{336, 452}, {450, 440}, {454, 450}, {340, 462}}, [](float x, float y) { return wood(x, y, hex(0x2a160c), 63); });
  s.polygon({{350, 440}, {460, 454}, {456, 462}, {346, 450}}, [](float x, float y) { return wood(x, y, hex(0x24140a), 64); });
  // Comes after the embers, flames and logs, and the dark bar of the grate is then painted across
  // them.
  s.glow(330, 400, 462, 476);
  s.rect(330, 456, 462, 462, hex(0x141010));
  s.rect(248, 476, 542, 494, [](float x, float y) { return mottle(x, y, hex(0x4a4640), 0.2f, 6, 12); });
  // The mantel shelf.
  s.rect(254, 248, 536, 266, [](float x, float y) { return scale(wood(x, y, hex(0x3a2012), 14), y < 252 ? 1.5f : 1); });
  s.shadeRect(258, 266, 532, 268, 10, 0.6f);
  // A brass candlestick base for the candle, the mantel clock, a vase.
  s.rect(292, 240, 308, 248, hex(0x8a6a2a));
  s.polygon({{362, 248}, {362, 206}, {374, 192}, {406, 192}, {418, 206}, {418, 248}},
            [](float x, float y) { return wood(x, y, hex(0x2a140a), 71, true); });
  s.rect(358, 244, 422, 250, hex(0x8a6a2a));
  s.ellipse(390, 220, 16, 16, [](float, float) { return hex(0x8a6a2a); });
  s.ellipse(390, 220, 13, 13, [](float x, float y) { return mottle(x, y, hex(0xd8ccb0), 0.06f, 8, 72); });
  s.line(390, 220, 390, 210, 1.5f, hex(0x1a1410));
  s.line(390, 220, 398, 224, 1.5f, hex(0x1a1410));
  s.polygon({{500, 248}, {494, 228}, {500, 206}, {506, 200}, {514, 200}, {520, 206}, {526, 228}, {520, 248}},
            [](float x, float) { return scale(hex(0x1e3a4a), 0.6f + 0.6f * std::sin((x - 494) / 32 * kPi)); });
}

// Builds the case from back to front: the carcass, the dark compartments, the books, the shelf
// boards over the books' feet, and last the left upright over the boards' ends.
void bookcase(Scene& s) {
  s.shadeRect(576, 18, 840, 500, 24, 0.5f);
  s.rect(580, 14, 845, 498, [](float x, float y) { return wood(x, y, hex(0x3a1e10), 23, true); });
  s.rect(596, 30, 845, 486, hex(0x120a06));
  // The y of each shelf's top surface, on which the books stand. A board is 12 pixels thick, so
  // the next compartment begins at sy + 12; the second runs from 144 to 244.
  const float shelves[] = {132, 244, 356, 470};
  float top = 30;
  for (float sy : shelves) {
    s.rect(596, top, 845, sy, [](float x, float y) { return mottle(x, y, hex(0x1a100a), 0.2f, 30, 2); });
    top = sy + 12;
  }
  // The gaps between the ranges are deliberate places for things. By day the skull stands at 690
  // to 742 on the first shelf, the hourglass at 626 to 676 on the second, and the pawn at 600 to
  // 632 and the globe at 742 to 800 on the third. Changing a range can put books behind an object
  // placed in studied coordinates further down.
  books(s, 598, 690, 132, 92, 101, 0);
  books(s, 742, 845, 132, 92, 102, 0);
  books(s, 598, 626, 244, 92, 103, 0);
  books(s, 676, 845, 244, 92, 104, 0);
  books(s, 598, 600, 356, 92, 105, 0);
  books(s, 632, 742, 356, 92, 106, 0);
  books(s, 800, 845, 356, 92, 107, 0);
  books(s, 598, 620, 470, 92, 108, 0);
  books(s, 668, 845, 470, 92, 109, 0);
  // Books lying flat in one gap.
  for (int i = 0; i < 3; ++i)
    s.rect(626 - float(i) * 3, 470 - 14 * float(i + 1), 668 + float(i) * 2, 470 - 14 * float(i), [i](float x, float y) {
      // The index i also picks the cover, so the table needs an entry for each turn of the loop.
      // The pile grows wider upwards: the lowest book spans 626 to 668, the top one 620 to 672
      // with its upper side at y 428.
      const uint32_t c[] = {0x4a1a14, 0x1e3322, 0x5a4020};
      return mottle(x, y, hex(c[i]), 0.15f, 5, 3);
    });
  for (float sy : shelves) {
    s.rect(596, sy, 845, sy + 12, [](float x, float y) { return wood(x, y, hex(0x4a2a16), 29); });
    s.rect(596, sy, 845, sy + 2, hex(0x6a4226), 0.7f);
    s.shadeRect(596, sy - 30, 845, sy, 20, 0.35f);
  }
  s.rect(580, 14, 596, 498, [](float x, float y) { return scale(wood(x, y, hex(0x44261a), 27, true), x < 584 ? 1.3f : 1); });
}

// Painted from back to front: wing back, seat, rolled arm with its scroll, then the base with its
// nails and leg. Each part overlaps the one before it, so the order decides which edges show.
void armchair(Scene& s) {
  s.shadeEllipse(110, 740, 150, 30, 30, 0.6f);
  auto leather = [](float x, float y) {
    Rgb c = mottle(x, y, hex(0x4a1410), 0.25f, 12, 33);
    // Buttoned tufting on a diamond grid.
    float u = (x + y) / 34, v = (x - y) / 34;
    // fu and fv are offsets from the middle of a diamond, so d is 0 at a button. Brightness there
    // is 0.75 and climbs to 1.15 at d 0.45, which reads as leather swelling between the buttons.
    // Buttons in one row are 34 pixels apart.
    float fu = u - std::floor(u) - 0.5f, fv = v - std::floor(v) - 0.5f;
    float d = std::sqrt(fu * fu + fv * fv);
    c = scale(c, 0.75f + 0.4f * paint::smoothstep(0.05f, 0.45f, d));
    return c;
  };
  // Wing back.
  s.polygon({{-10, 400}, {150, 410}, {182, 470}, {180, 600}, {-10, 610}}, leather);
  s.polygon({{-10, 560}, {200, 560}, {220, 640}, {-10, 650}}, [](float x, float y) {
    return scale(mottle(x, y, hex(0x561812), 0.2f, 14, 34), 0.8f + 0.4f * paint::smoothstep(560, 600, y));
  });
  // The arm, rolled, with its front scroll.
  s.polygon({{150, 470}, {232, 488}, {240, 700}, {150, 700}}, [](float x, float y) {
    float k = std::sin((x - 150) / 90 * kPi);
    return scale(mottle(x, y, hex(0x5a1a14), 0.2f, 10, 35), 0.6f + 0.55f * k);
  });
  s.ellipse(196, 490, 44, 20, [](float x, float y) { return mottle(x, y, hex(0x6a2018), 0.2f, 10, 36); });
  s.rect(-10, 640, 240, 720, [](float x, float y) { return scale(mottle(x, y, hex(0x3a100c), 0.2f, 10, 37), 1 - (y - 640) / 200); });
  for (float x = 0; x < 240; x += 9) s.ellipse(x, 642, 3, 3, [](float, float) { return hex(0x9a7a3a); });
  s.rect(196, 720, 222, 768, [](float x, float y) { return wood(x, y, hex(0x2a160a), 38, true); });
}

// Paints the desk with both drawers shut, then what lies on it. The left-hand numbers of the right
// drawer, its colours and its wood seeds are used again in drawer, so that the closed frame of the
// animation matches this picture.
void desk(Scene& s) {
  // The top in perspective, a leather inlay, then the front with drawers.
  s.shadeRect(300, 640, 845, 768, 30, 0.4f);
  // The grain is sampled with y stretched three times, which squeezes it in height to suit a top
  // seen at a low angle.
  s.polygon({{322, 582}, {845, 570}, {845, 646}, {298, 650}}, [](float x, float y) { return wood(x * 1.2f, y * 3, hex(0x4a1e12), 41); });
  s.polygon({{352, 588}, {845, 578}, {845, 632}, {336, 638}}, [](float x, float y) {
    return mottle(x, y, hex(0x1f3a24), 0.2f, 14, 42);
  });
  s.polygon({{354, 590}, {845, 580}, {845, 582}, {354, 592}}, [](float, float) { return hex(0xa08040); }, 0.6f);
  s.rect(298, 650, 845, 662, [](float x, float y) { return scale(wood(x, y, hex(0x5a2616), 43), 1.25f - (y - 650) / 30); });
  s.rect(300, 662, 845, 768, [](float x, float y) { return wood(x, y, hex(0x3a160c), 44); });
  for (float dx : {320.0f, 600.0f}) {
    s.rect(dx, 676, dx + 240, 752, [](float x, float y) { return wood(x, y, hex(0x44200e), 45); });
    s.rect(dx, 676, dx + 240, 679, hex(0x6a3a22), 0.8f);
    s.rect(dx, 749, dx + 240, 752, hex(0x140804), 0.8f);
    s.ellipse(dx + 120, 714, 9, 5, [](float x, float) { return scale(hex(0xb08a3a), 0.8f + 0.3f * std::sin(x)); });
  }
  // Papers on the leather, an inkwell.
  s.polygon({{560, 596}, {650, 590}, {660, 626}, {566, 632}}, [](float x, float y) { return mottle(x, y, hex(0xd8ccb0), 0.08f, 20, 46); });
  s.polygon({{590, 604}, {676, 600}, {684, 634}, {596, 638}}, [](float x, float y) {
    Rgb c = mottle(x, y, hex(0xe0d4b8), 0.08f, 20, 47);
    // The lines of writing are 5 pixels apart and 0.8 thick, dropping one pixel in every 20 to the
    // right. The x limits leave blank margins on the sheet.
    if (std::fmod(y - x * 0.05f, 5.0f) < 0.8f && x > 600 && x < 672) c = scale(c, 0.75f);
    return c;
  });
  s.ellipse(520, 602, 14, 6, [](float, float) { return hex(0x101418); });
  s.rect(508, 586, 532, 602, [](float x, float) { return scale(hex(0x1a2a34), 0.7f + 0.5f * std::sin((x - 508) / 24 * kPi)); });
  s.ellipse(520, 586, 12, 4, [](float, float) { return hex(0x30404a); });
  // A stack of books at the far end, a crumpled note on the floor.
  for (int i = 0; i < 3; ++i)
    s.rect(790 + float(i) * 4, 560 - 14 * float(i + 1), 845, 560 - 14 * float(i), [i](float x, float y) {
      const uint32_t c[] = {0x3a1410, 0x1a2c3a, 0x4a3a1a};
      // The top 3 of each book's 14 pixels are lightened as the upper edge of its cover: for the
      // lowest book, y 546 to 549.
      float k = y < 560 - 14 * float(i) - 11 ? 1.3f : 1.0f;
      return scale(mottle(x, y, hex(c[i]), 0.15f, 5, 48), k);
    });
  s.shadeRect(786, 560, 845, 574, 6, 0.5f);
  s.ellipse(268, 612, 16, 10, [](float x, float y) {
    return scale(hex(0xc8bca0), 0.7f + 0.4f * paint::fbm(x * 0.3f, y * 0.3f, 49, 2));
  });
  // The banker's lamp: brass stem, green glass shade glowing from inside.
  s.ellipse(744, 592, 34, 9, [](float x, float) { return scale(hex(0x8a6a2a), 0.7f + 0.4f * std::sin((x - 710) / 68 * kPi)); });
  s.rect(740, 500, 748, 590, [](float x, float) { return scale(hex(0xa07a30), 0.7f + 0.5f * std::sin((x - 740) / 8 * kPi)); });
  // Painted after the stem, whose top starts at y 500, so the shade hides the stem's upper end.
  // The green darkens downwards and outwards: the weight is 0 at the top middle and 0.6 + 0.3 =
  // 0.9 at the lower corners.
  s.polygon({{684, 506}, {700, 478}, {788, 478}, {804, 506}}, [](float x, float y) {
    return mix(hex(0x2a8a4a), hex(0x0e3a1e), (y - 478) / 28 * 0.6f + std::fabs(x - 744) / 200);
  });
  s.rect(684, 504, 804, 510, hex(0xc09a40));
  s.glow(684, 478, 804, 510);
  s.rect(700, 510, 788, 514, hex(0xfff0c0));
  s.glow(700, 510, 788, 514);
}

// A long-case wall clock between the portrait and the bookcase: a hood, the brass-rimmed dial
// (the hands are the clock object's), and a glazed trunk where the pendulum swings.
constexpr float kDialX = 532, kDialY = 78, kDialR = 27;
// The pivot sits 12 pixels above the trunk's opening, which starts at y 112, so the top of the rod
// is hidden by the crop in clockworks.
constexpr float kPivotX = 532, kPivotY = 100;

// The case fits between the portrait's frame, which ends at x 484, and the bookcase, which begins
// at 580. The trunk is left empty here: the pendulum is added by the animation, so a still one
// must not be painted as well.
void wallClock(Scene& s) {
  s.shadeRect(504, 30, 572, 194, 10, 0.5f);
  s.polygon({{494, 40}, {532, 14}, {570, 40}}, [](float x, float y) { return wood(x, y, hex(0x4a2614), 82); });
  s.rect(498, 38, 566, 190, [](float x, float y) { return wood(x, y, hex(0x3a1c0e), 81, true); });
  s.rect(494, 36, 570, 42, hex(0x8a6a2a));
  s.rect(494, 186, 570, 192, hex(0x8a6a2a));
  s.ellipse(kDialX, kDialY, kDialR, kDialR, [](float x, float) { return scale(hex(0x9a7a3a), 0.7f + 0.4f * std::sin((x - 505) / 54 * kPi)); });
  s.ellipse(kDialX, kDialY, kDialR - 3, kDialR - 3, [](float x, float y) { return mottle(x, y, hex(0xe0d4b8), 0.06f, 8, 83); });
  // Angles run clockwise from 12, so h 3 gives a quarter turn and a mark to the right. The marks
  // at 12, 3, 6 and 9 start 2 pixels further in and are thicker. They all end at 22.5, inside the
  // face's radius of 24.
  for (int h = 0; h < 12; ++h) {
    float a = float(h) * kPi / 6, r0 = h % 3 ? 19.5f : 17.5f;
    s.line(kDialX + std::sin(a) * r0, kDialY - std::cos(a) * r0, kDialX + std::sin(a) * 22.5f, kDialY - std::cos(a) * 22.5f,
           h % 3 ? 1.2f : 2.2f, hex(0x1a1410));
  }
  s.rect(512, 112, 552, 180, [](float x, float y) { return mottle(x, y, hex(0x140a06), 0.2f, 10, 84); });
  s.rect(510, 110, 554, 112, hex(0x8a6a2a));
  s.rect(510, 180, 554, 182, hex(0x8a6a2a));
}

// The pendulum in the trunk at `degrees` from the vertical: rod and brass bob.
void pendulum(Scene& s, float degrees) {
  // At 0 degrees the bob hangs at 532, 162. At 9 degrees it is about 9.7 pixels to the side, so
  // with its radius of 8 it reaches x 549.7, just inside the trunk's right edge at 552. A wider
  // swing or bigger bob would be cut off.
  float a = degrees * kPi / 180, ex = kPivotX + std::sin(a) * 62, ey = kPivotY + std::cos(a) * 62;
  s.line(kPivotX, kPivotY, ex, ey, 2, hex(0x6a5022));
  s.ellipse(ex, ey, 8, 8, [=](float x, float y) {
    // The highlight's centre is 3 pixels left of and above the bob's centre; brightness falls from
    // 1.2 there to 0.6 at 8 pixels away.
    return scale(hex(0xb08a3a), 0.6f + 0.6f * std::max(0.0f, 1 - std::hypot(x - ex + 3, y - ey + 3) / 8));
  });
}

// A hand of the wall clock in a transparent cell, pointing at 12 from the cell's middle.
emoji::Picture hand(int cell, float length, float width, Rgb c) {
  emoji::Picture p(cell, cell);
  const float m = float(cell) / 2;
  for (int y = 0; y < cell; ++y)
    for (int x = 0; x < cell; ++x) {
      // Sixteen sample points per pixel are tested and the share that hits becomes the alpha, so
      // thin hands get soft edges. The length must stay under half the cell, 28 for a cell of 56,
      // or the tip is cut off.
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float px = float(x) + (float(sx) + 0.5f) / 4 - m, py = float(y) + (float(sy) + 0.5f) / 4 - m;
          // From a short tail below the centre up to the tip, tapering; a boss at the centre.
          float t = std::clamp(-py / length, -0.2f, 1.0f), w = width * (1 - 0.6f * std::max(0.0f, t)) / 2;
          // A point counts if it lies within the tapered strip, from a tail of a fifth of the
          // length to the tip, or in the boss of radius 2.5. A hand 4.2 wide has a half-width of
          // 2.1 at the centre and 0.84 at the tip.
          if ((std::fabs(px) <= w && py <= length * 0.2f && -py <= length) || px * px + py * py <= 2.5f * 2.5f) ++hits;
        }
      float a = float(hits) / 16;
      float* d = p.at(x, y);
      // Colour is stored multiplied by alpha, so partly covered edge pixels hold a proportionate
      // share of it.
      d[0] = c.r * a, d[1] = c.g * a, d[2] = c.b * a, d[3] = a;
    }
  return p;
}

// The desk's right-hand drawer pulled out by `open` pixels: its front lower, the inside above.
void drawer(Scene& s, float open) {
  const float dx = 600;
  // Covers the shut drawer that desk has painted, using the desk front's own colour and seed so
  // that the repaired wood joins the rest without a seam.
  s.rect(dx, 676, dx + 240, 768, [](float x, float y) { return wood(x, y, hex(0x3a160c), 44); });
  if (open > 0) {
    // The inside exists only while the drawer is out; at 0 these shapes would have no height. The
    // side walls are slanted by ending their inner edges at 0.6 of the opening.
    s.rect(dx + 4, 676, dx + 236, 676 + open, [](float x, float y) { return mottle(x, y, hex(0x1c0e06), 0.2f, 6, 85); });
    s.polygon({{dx + 4, 676}, {dx + 14, 676}, {dx + 14, 676 + open * 0.6f}, {dx + 4, 676 + open}},
              [](float x, float y) { return wood(x, y, hex(0x5a3018), 86, true); });
    s.polygon({{dx + 226, 676}, {dx + 236, 676}, {dx + 236, 676 + open}, {dx + 226, 676 + open * 0.6f}},
              [](float x, float y) { return wood(x, y, hex(0x2a1408), 86, true); });
    s.shadeRect(dx + 14, 676, dx + 226, 680, 6, 0.5f);
  }
  const float top = 676 + open;
  // The wood is sampled at y - open, so the grain travels down with the front instead of staying
  // put while the front slides over it. At 0 it is the same as the front in desk.
  s.rect(dx, top, dx + 240, top + 76, [open](float x, float y) { return wood(x, y - open, hex(0x44200e), 45); });
  s.rect(dx, top, dx + 240, top + 3, hex(0x6a3a22), 0.8f);
  s.rect(dx, top + 73, dx + 240, top + 76, hex(0x140804), 0.8f);
  s.ellipse(dx + 120, top + 38, 9, 5, [](float x, float) { return scale(hex(0xb08a3a), 0.8f + 0.3f * std::sin(x)); });
}

// The room painted and lit: by day the fire, the lamp and a little moonlight; at night a low
// fire, the lamp, two candles and the moon's beam across the rug.
void paintScene(Scene& s, bool night) {
  // Everything is painted before any lamp is added, back to front: the rug needs the floor under
  // it, and the armchair and desk stand before the wall. The callers cut their moving parts from
  // this scene afterwards.
  wallAndFloor(s);
  rug(s);
  window(s, night);
  fireplace(s, night);
  bookcase(s);
  armchair(s);
  desk(s);
  wallClock(s);
  if (!night) {
    s.ambient({0.2f, 0.19f, 0.24f});
    s.addLight(395, 430, 150, {1.0f, 0.55f, 0.25f}, 1.1f);
    s.addLight(744, 570, 150, {1.0f, 0.85f, 0.55f}, 1.3f, 1.7f);
    s.addLight(744, 420, 260, {0.9f, 0.75f, 0.5f}, 0.35f);
    s.addLight(300, 230, 60, {1.0f, 0.8f, 0.5f}, 0.6f);
    // The beam starts across the window's width at the sill and widens towards the floor. The day
    // returns just after this, so the night lights below do not add to it.
    s.addBeam({{48, 300}, {202, 300}, {330, 600}, {120, 640}}, 30, {0.5f, 0.6f, 0.85f}, 0.25f);
    s.addLight(420, 200, 500, {0.55f, 0.45f, 0.35f}, 0.35f);
    return;
  }
  // The first candle stands on the brass base painted on the mantel, the second further along the
  // same shelf, and the third in the gap between the books on the bookcase's third shelf.
  litCandle(s, 300, 241, 30, 0.9f);
  litCandle(s, 470, 249, 24, 0.8f);
  litCandle(s, 771, 356, 36, 1.0f);
  // The candle standing on the desk is one of the things to find; its light is the room's.
  s.addLight(352, 566, 80, {1.0f, 0.72f, 0.38f}, 0.9f);
  // The ambient is far lower than by day and leans to blue, leaving the picture to the separate
  // lights. The later beam is stronger than the day's and reaches further right, landing on the
  // rug.
  s.ambient({0.07f, 0.08f, 0.13f});
  s.addLight(395, 450, 120, {1.0f, 0.45f, 0.18f}, 0.8f);
  s.addLight(744, 570, 150, {1.0f, 0.85f, 0.55f}, 1.4f, 1.7f);
  s.addLight(744, 420, 240, {0.9f, 0.72f, 0.45f}, 0.3f);
  s.addLight(110, 180, 150, {0.45f, 0.55f, 0.9f}, 0.5f);
  s.addBeam({{48, 300}, {202, 300}, {500, 600}, {300, 660}}, 40, {0.5f, 0.62f, 1.0f}, 0.55f);
  s.addLight(420, 300, 500, {0.3f, 0.32f, 0.45f}, 0.25f);
}

// The wall clock's dial with its hands and its pendulum, cut from the lit scene.
std::vector<SceneObject> clockworks(const Scene& s) {
  // The cell is centred on the dial, so its corner is 532 - 28 = 504, 78 - 28 = 50. Both that
  // corner and the cell size decide where the hands turn, because hand draws them about the cell's
  // middle.
  const int cell = 56, dialX = int(kDialX) - cell / 2, dialY = int(kDialY) - cell / 2;
  // Nothing more is drawn for this cut, as the dial is already in the scene; the second function
  // is the mask. It tests pixel centres and keeps the circle of radius 27, which leaves a pixel of
  // margin in the 56-pixel cell.
  content::RgbaImage clock = s.frames(dialX, dialY, cell, cell, 1, 1, [](Scene&, int) {}, [cell](int x, int y) {
    float dx = float(x) + 0.5f - float(cell) / 2, dy = float(y) + 0.5f - float(cell) / 2;
    return dx * dx + dy * dy <= kDialR * kDialR;
  });
  {
    // One strip of four cells: the dial in cell 0, then the thin red hand, the long dark one and
    // the short dark one. The Layers key below has a letter for each cell, so the strip and the
    // key must change together.
    emoji::Picture hands(cell * 4, cell);
    Rgb ink = scale(hex(0x1a1410), 1), red = hex(0x8a1a10);
    blit(hands, hand(cell, 21, 1.4f, red), cell, 0);
    blit(hands, hand(cell, 19, 3.0f, ink), cell * 2, 0);
    blit(hands, hand(cell, 12, 4.2f, ink), cell * 3, 0);
    content::RgbaImage layers = emoji::toRgba(hands);
    // The dial is already a finished RGBA image, so it is copied byte for byte into the empty
    // first cell after the hands have been converted.
    for (int y = 0; y < cell; ++y)
      for (int x = 0; x < cell; ++x) std::copy_n(clock.at(x, y), 4, layers.at(x, y));
    clock = layers;
  }
  const int swings = 9;
  // The crop is exactly the trunk's glass, 512 to 552 by 112 to 180. The nine frames go from -9 to
  // 9 degrees in steps of 2.25, with frame 4 hanging straight. The size and count are repeated as
  // text in the object's keys and must be kept equal.
  content::RgbaImage swing = s.frames(512, 112, 40, 68, swings, swings, [swings](Scene& sc, int k) {
    pendulum(sc, -9 + 18 * float(k) / float(swings - 1));
  });
  return {artObject("pendulum", "Animation", swing, 512, 112, "FrameSize=40 68\nFrameCount=9\nFPS=14\nPlayMode=1\n"),
          artObject("wallclock", "Clock", clock, dialX, dialY, "Layers=bsmh\n")};
}

// A mouse that comes out along the front of the room, sniffs and runs back: its three
// phases' sheets go into the room's images, its keys are returned.
std::string mouse(const Scene& s, Room& r) {
  // The glyph faces right; mirrored it runs back.
  const emoji::Picture mouseRight = litGlyph(s, 0x1F401, 34, 0, 420, 740), mouseLeft = litGlyph(s, 0x1F401, 34, 0, 420, 740, true);
  // Two spare rows are added to the height because the frames set the mouse 0, 1 or 2 pixels down
  // to make it bob.
  const int mw = mouseLeft.width, mh = mouseLeft.height + 2, run = 96, runFrames = 6, sniffFrames = 8;
  auto runSheet = [&](const emoji::Picture& m, bool out) {
    // Each frame is wide enough for the whole run plus the mouse, so the movement is inside the
    // sheet. Going out, the offsets are 0, 19, 38, 57, 76 and 96; coming back they are 96, 77, 58,
    // 39, 20 and 0. Dividing by runFrames - 1 makes the last frame reach the end.
    emoji::Picture sheet((run + mw) * runFrames, mh);
    for (int k = 0; k < runFrames; ++k) {
      int at = out ? run * k / (runFrames - 1) : run - run * k / (runFrames - 1);
      blit(sheet, m, (run + mw) * k + at, k % 2 ? 0 : 2);
    }
    return emoji::toRgba(sheet);
  };
  emoji::Picture sniff(mw * sniffFrames, mh);
  // Frames 1 and 5 are narrowed to 0.93 for the sniff, and the alternating height of 1 or 2 pixels
  // gives a tremble.
  for (int k = 0; k < sniffFrames; ++k)
    blit(sniff, squashX(mouseRight, k % 4 == 1 ? 0.93f : 1.0f), mw * k, k % 2 ? 1 : 2);
  r.images.push_back({"mouse_1", runSheet(mouseRight, true)});
  r.images.push_back({"mouse_2", emoji::toRgba(sniff)});
  r.images.push_back({"mouse_3", runSheet(mouseLeft, false)});
  char mouseKeys[256];
  // The sizes and counts come from the same variables as the sheets, so they cannot drift apart.
  // The sniff is shifted by 96, where the outward run ends; the run back needs no shift because
  // its sheet already begins at that offset.
  std::snprintf(mouseKeys, sizeof mouseKeys,
                "Anim1Params=%d %d %d 10\nAnim2Params=%d %d %d 6\nAnim3Params=%d %d %d 10\nAnim2x=%d\nAnim3x=0\n"
                "XRange=30 520\nYRange=-24\nOccurenceTime=5 12\n",
                run + mw, mh, runFrames, mw, mh, sniffFrames, run + mw, mh, runFrames, run);
  return mouseKeys;
}

// A winged visitor resting on the lamp's shade, its wings closing as it takes off: the
// butterfly by day; at night a moth, its colours gone to dusty brown.
SceneObject winged(const Scene& s, const std::string& name, bool moth) {
  emoji::Picture fly = litGlyph(s, 0x1F98B, moth ? 34 : 40, moth ? 14 : -10, 756, 464);
  if (moth)
    for (size_t i = 0; i < fly.px.size(); i += 4) {
      // The grey is worked out from all three channels before any of them is overwritten.
      float grey = 0.3f * fly.px[i] + 0.59f * fly.px[i + 1] + 0.11f * fly.px[i + 2];
      const float dust[3] = {grey * 1.15f, grey * 0.98f, grey * 0.78f};
      // The colours are premultiplied, so none may exceed the alpha, and the red factor of 1.15
      // can push it over. With alpha 0.5 and grey 0.48, red would be 0.552 and is held at 0.5.
      for (int c = 0; c < 3; ++c) fly.px[i + size_t(c)] = std::min(fly.px[i + 3], dust[c]);
    }
  const int beats = 8;
  emoji::Picture wings(fly.width * beats, fly.height);
  // The width follows a cosine from 1 in the first frame to cos 1.45, about 0.12, in the last, so
  // the wings close almost fully but keep some width.
  for (int k = 0; k < beats; ++k) blit(wings, squashX(fly, std::cos(float(k) / float(beats - 1) * 1.45f)), fly.width * k, 0);
  char flyKeys[160];
  std::snprintf(flyKeys, sizeof flyKeys, "FrameSize=%d %d\nFrameCount=%d\nFPS=16\nMPS=32\nPlayMode=0\nIdleTime=1.5 4\nVarFrames=2\n",
                fly.width, fly.height, beats);
  // The glyph was lit at 756, 464, and half its size is taken off here so that the art is centred
  // on that same point.
  return artObject(name, "Butterfly", emoji::toRgba(wings), 756 - fly.width / 2, 464 - fly.height / 2, flyKeys);
}

// The window's frame, curtains and trees again in front of the fireworks: the show is seen
// through the glass, never over the wood.
content::RgbaImage sash(const Scene& s) {
  // The mask keeps what throughGlass rejects, so the panes become holes. Picture coordinates are
  // restored by adding the crop's corner, 10 and 20, and half a pixel for the centre; the object
  // must be placed at that same corner.
  return s.frames(10, 20, 230, 290, 1, 1, [](Scene&, int) {},
                  [](int x, int y) { return !throughGlass(10 + float(x) + 0.5f, 20 + float(y) + 0.5f); });
}

// The fireworks seen through the window: two kinds of rocket rising from behind the trees,
// a gold and a red one, each with its trail and its burst; the shots of one round.
std::string fireworksShow() {
  std::string show = "; The fireworks over the park, seen through the study's window.\n";
  // Each kind's name also ends the name of its burst effect. The four sound names must match
  // entries in the sounds of every room that ships this file, as both rooms here do.
  for (const char* kind : {"gold", "red"})
    show += std::string("[shot_type]\nname=") + kind + "\nps_bullet=fw_rocket\nps_trail=fw_trail\nps_trail2=\nps_explode=fw_burst_" +
            kind + "\nsnd_launch1=fw_launch1\nsnd_launch2=fw_launch2\nsnd_explode1=fw_bang1\nsnd_explode2=fw_bang2\n";
  struct Shot {
    const char* kind;
    float delay;
    int angle, x;
  };
  const Shot shots[] = {{"gold", 1.5f, 272, 110}, {"red", 1.2f, 266, 160}, {"gold", 0.6f, 276, 80},
                        {"red", 2.0f, 270, 130}, {"gold", 0.9f, 262, 170}, {"red", 2.5f, 278, 95}};
  // A shot's section header is its kind, so that must be one of the two names defined above. Its x
  // is moved by 179 before it is written: 110 becomes 289.
  for (const Shot& sh : shots) {
    char line[160];
    std::snprintf(line, sizeof line, "[%s]\ndelay=%.1f\nangle=%d\nx=%d\ny=262\n", sh.kind, double(sh.delay), sh.angle, 179 + sh.x);
    show += line;
  }
  return show;
}

}  // namespace

// Assembles the daytime room. The scene has to be painted and lit first, because the clock,
// drawer, padlock, mouse, butterfly and sash all take the scene as it then stands.
Room study() {
  Room r;
  r.name = "study";
  r.title = "The study";
  Scene& s = r.scene;
  paintScene(s, false);

  // The living part of the room, cut from the lit scene: the wall clock's dial and hands, the
  // pendulum, the drawer that opens on a gold sovereign.
  std::vector<SceneObject> clock = clockworks(s);
  // The drawer slides 4 pixels per frame, from 0 to 28 in the eighth. At 28 its front reaches y
  // 780, past the crop's end at 768, so the lowest 12 pixels are cut off. The sovereign's place,
  // 720, 692, lies in the opening between 676 and 704.
  const int opens = 8;
  content::RgbaImage drawerArt = s.frames(600, 676, 240, 92, opens, 4, [](Scene& sc, int k) { drawer(sc, float(k) * 4); });

  // The padlock as the key's container: the lock alone, then the key standing in it.
  emoji::Picture lock = litGlyph(s, 0x1F512, 40, 0, 440, 712), inserted = litGlyph(s, 0x1F511, 26, -50, 440, 716);
  emoji::Picture padlock(lock.width * 2, lock.height);
  blit(padlock, lock, 0, 0);
  // Centres the key in the second cell, then moves it 4 pixels right and to three fifths of the
  // height. With a lock 40 wide and a key 26 wide, its left edge would be at 40 + 20 - 13 + 4 =
  // 51.
  blit(padlock, inserted, lock.width + lock.width / 2 - inserted.width / 2 + 4, lock.height * 3 / 5 - inserted.height / 2);

  // Besides returning the keys, this adds the three mouse sheets to the room's images, so it must
  // be called once per room even though the object itself carries no image.
  const std::string mouseKeys = mouse(s, r);

  // Names tie the room together: the items, comments and keys below refer to objects by them. The
  // sash comes straight after the fireworks so as to lie over them, and its corner repeats the
  // crop in sash.
  r.objects = {
      imagelessObject("fireworks", "Fireworks", 48, 56, ""),
      artObject("sash", "Image", sash(s), 10, 20, ""),
      imagelessObject("sparks", "Particles", 395, 440, "System=embers\nEmitterSize=50 50\n"),
      clock[0],
      clock[1],
      artObject("drawer", "Animation", drawerArt, 600, 676,
                "FrameSize=240 92\nFrameCount=8\nFPS=10\nPlayMode=2\nHiddenObj=sovereign\nItemClickOnly=0\n"),
      place("sovereign", 0x1FA99, 24, 0, 720, 692),
      imagelessObject("mouse", "Mouse", 0, 0, mouseKeys),
      winged(s, "butterfly", false),
      imagelessObject("zaloupe", "Zaloupe", 610, 40, "HitDistance=20\n"),
      place("letter", 0x1F4C3, 46, -12, 392, 612),
      place("envelope", 0x2709, 46, -8, 390, 614),
      place("watch", 0x23F1, 38, 18, 468, 608),
      place("magnifier", 0x1F50D, 44, -35, 612, 614),
      place("pen", 0x1F58B, 40, 28, 552, 604),
      place("coin1", 0x1FA99, 30, 0, 694, 618),
      place("coin2", 0x1FA99, 30, 20, 764, 452, {{745, 446, 790, 470}}),
      place("coin3", 0x1FA99, 30, -30, 236, 716),
      place("candle", 0x1F56F, 56, 0, 300, 218),
      place("feather", 0x1FAB6, 48, 62, 468, 242),
      place("dice", 0x1F3B2, 30, 10, 186, 282),
      place("rose", 0x1F339, 46, -72, 110, 284),
      place("telescope", 0x1F52D, 70, 0, 160, 240),
      place("skull", 0x1F480, 46, 0, 716, 108),
      place("hourglass", 0x231B, 44, 0, 652, 218),
      place("globe", 0x1F30D, 52, 0, 772, 326, {{800, 290, 845, 356}}),
      place("pawn", 0x265F, 32, 0, 614, 338),
      place("key", 0x1F511, 38, -25, 508, 484),
      place("umbrella", 0x2602, 84, 14, 552, 420),
      place("glasses", 0x1F453, 46, -12, 118, 474),
      place("hat", 0x1F3A9, 62, -8, 92, 584),
      place("compass", 0x1F9ED, 40, 24, 338, 706),
      artObject("padlock", "Container", emoji::toRgba(padlock), 440 - lock.width / 2, 712 - lock.height / 2, "FramesCount=2\n"),
  };
  // These settings are found by name, so renaming an object above silently drops them. For the key
  // and the envelope the assignment replaces the whole keys text rather than adding to it.
  for (SceneObject& o : r.objects) {
    if (o.name == "watch" || o.name == "hat") o.shadow = true;
    if (o.name == "key") o.keys = "PosInContainer=1\n";
    if (o.name == "envelope") {
      o.objectClass = "MarisseBody";
      o.keys = "Objects=letter\n";
    }
  }
  // Most items name the object they stand for. The coin lists three objects instead and has a
  // label for each number of them, so adding a coin means adding a label. The key also names the
  // padlock as its container.
  r.items = {
      {"watch", {}, "", "DiffLevel=0\n", {"Pocket watch"}},
      {"magnifier", {}, "", "DiffLevel=0\n", {"Magnifying glass"}},
      {"candle", {}, "", "DiffLevel=0\n", {"Candle"}},
      {"skull", {}, "", "DiffLevel=0\n", {"Skull"}},
      {"globe", {}, "", "DiffLevel=0\n", {"Globe"}},
      {"hat", {}, "", "DiffLevel=0\n", {"Top hat"}},
      {"key", {}, "padlock", "DiffLevel=1\n", {"Key to the padlock"}},
      {"coin", {"coin1", "coin2", "coin3"}, "", "DiffLevel=1\n", {"A gold coin", "2 gold coins", "3 gold coins"}},
      {"feather", {}, "", "DiffLevel=1\n", {"Quill feather"}},
      {"glasses", {}, "", "DiffLevel=1\n", {"Spectacles"}},
      {"envelope", {}, "", "DiffLevel=1\nFindOnce=1\nMessage0=-\n", {"Sealed envelope"}},
      {"umbrella", {}, "", "DiffLevel=1\nHasTip=1\n", {"Umbrella"}},
      {"dice", {}, "", "DiffLevel=1\nClue=1\n", {"Ivory die"}},
      {"hourglass", {}, "", "DiffLevel=2\n", {"Hourglass"}},
      {"pen", {}, "", "DiffLevel=2\n", {"Fountain pen"}},
      {"letter", {}, "", "DiffLevel=2\nClue=1\nMessage0=#letter\n", {"Unsealed letter"}},
      {"pawn", {}, "", "DiffLevel=2\n", {"Chess pawn"}},
      {"compass", {}, "", "DiffLevel=2\n", {"Compass"}},
      {"telescope", {}, "", "DiffLevel=2\n", {"Telescope"}},
      {"rose", {}, "", "Bonus=1\n", {"A red rose"}},
      {"sovereign", {}, "", "DiffLevel=1\n", {"Sovereign in the drawer"}},
  };
  r.comments = {
      {"msg0", "envelope", "Someone has broken the seal and pressed it shut again. There is a letter inside."},
      {"msg0", "letter",
       "'Tonight, when the clock strikes one, by the garden door. Bring what we spoke of.' No name, but the hand is "
       "a lady's.#IF<kitchen.ring> Could the ring from the kitchen be what they spoke of?#END"},
      {"tip", "umbrella", "An umbrella indoors, and still wet: someone came in from the garden last night."},
      {"tip.cont", "key", "The padlock is locked. Its key must be somewhere in this room."},
      {"tip.error", "key", "The key does not fit there. Try the padlock."},
  };
  r.pictures = {{"letter", 0x1F4C3, 300}};
  r.sounds = {
      {"clock_tick", clockTick(), "0.5", "loop=1\nvolume=0.35/0.5\nfade=1\n"},
      {"fire", crackle(5, 5.0), "0.6", "loop=1\nvolume=0.3/0.5\nplaytime=10/25\nfade=2\npause=0/3\n"},
      {"mouse", squeak(), "0.5", ""},
      {"fw_launch1", launch(601), "0.35", ""},
      {"fw_launch2", launch(602), "0.3", ""},
      {"fw_bang1", bang(603), "0.4", ""},
      {"fw_bang2", bang(604), "0.35", ""},
  };
  r.files = {{"fireworks.ini", fireworksShow()}};
  return r;
}

// Assembles the night room along the same path, with its own set of things. It has no drawer,
// padlock or letter, and so none of the comments or pictures that go with them.
Room studyNight() {
  Room r;
  r.name = "study_night";
  r.title = "The study by night";
  Scene& s = r.scene;
  paintScene(s, true);
  // The clock, mouse and moth are made again from this room's scene instead of shared with the
  // day, so that they carry the night's light.
  std::vector<SceneObject> clock = clockworks(s);
  const std::string mouseKeys = mouse(s, r);

  // The candle's place, 352, 590, belongs to a light at 352, 566 in paintScene, 24 pixels above
  // its middle and so near the top of a glyph of size 50. If one moves, the other must move with
  // it.
  r.objects = {
      imagelessObject("fireworks", "Fireworks", 48, 56, ""),
      artObject("sash", "Image", sash(s), 10, 20, ""),
      imagelessObject("sparks", "Particles", 395, 450, "System=embers\nEmitterSize=40 30\n"),
      clock[0],
      clock[1],
      imagelessObject("mouse", "Mouse", 0, 0, mouseKeys),
      winged(s, "moth", true),
      imagelessObject("zaloupe", "Zaloupe", 610, 40, "HitDistance=20\n"),
      place("telescope", 0x1F52D, 66, 8, 104, 248),
      place("hourglass", 0x231B, 40, 0, 186, 274),
      place("coin3", 0x1FA99, 26, 30, 212, 292),
      place("rose", 0x1F339, 40, -12, 512, 188),
      place("watch", 0x23F1, 34, -10, 436, 232),
      place("pen", 0x1F58B, 40, 75, 336, 242),
      place("alarm", 0x23F0, 38, 0, 651, 224),
      place("magnifier", 0x1F50D, 44, -35, 644, 410),
      place("coin1", 0x1FA99, 26, 0, 272, 484),
      place("skull", 0x1F480, 46, 0, 500, 462),
      place("compass", 0x1F9ED, 40, 24, 470, 530),
      place("hat", 0x1F3A9, 62, -8, 378, 532),
      place("dice", 0x1F3B2, 30, 10, 428, 562),
      place("slipper", 0x1F97F, 44, 10, 264, 560),
      place("candle", 0x1F56F, 50, 0, 352, 590),
      place("brandy", 0x1F943, 40, 0, 420, 604),
      place("feather", 0x1FAB6, 44, 62, 556, 596),
      place("gloves", 0x1F9E4, 46, -15, 640, 606),
      place("coin2", 0x1FA99, 26, 0, 706, 598),
      place("glasses", 0x1F453, 40, 10, 800, 614),
  };
  for (SceneObject& o : r.objects)
    if (o.name == "hat" || o.name == "brandy") o.shadow = true;
  r.items = {
      {"candle", {}, "", "DiffLevel=0\n", {"Lit candle"}},
      {"hat", {}, "", "DiffLevel=0\n", {"Top hat"}},
      {"skull", {}, "", "DiffLevel=0\n", {"Skull"}},
      {"telescope", {}, "", "DiffLevel=0\n", {"Telescope"}},
      {"gloves", {}, "", "DiffLevel=0\nClue=1\n", {"Pair of gloves"}},
      {"watch", {}, "", "DiffLevel=0\n", {"Pocket watch"}},
      {"slipper", {}, "", "DiffLevel=1\n", {"Slipper"}},
      {"brandy", {}, "", "DiffLevel=1\n", {"Glass of brandy"}},
      {"dice", {}, "", "DiffLevel=1\n", {"Ivory die"}},
      {"glasses", {}, "", "DiffLevel=1\n", {"Spectacles"}},
      {"coin", {"coin1", "coin2", "coin3"}, "", "DiffLevel=1\n", {"A gold coin", "2 gold coins", "3 gold coins"}},
      {"magnifier", {}, "", "DiffLevel=1\n", {"Magnifying glass"}},
      {"hourglass", {}, "", "DiffLevel=1\n", {"Hourglass"}},
      {"alarm", {}, "", "DiffLevel=2\n", {"Alarm clock"}},
      {"pen", {}, "", "DiffLevel=2\n", {"Fountain pen"}},
      {"compass", {}, "", "DiffLevel=2\n", {"Compass"}},
      {"feather", {}, "", "DiffLevel=2\n", {"Quill feather"}},
      {"rose", {}, "", "Bonus=1\n", {"A red rose"}},
  };
  // The fireworks use the same four sound names and seeds as by day, since both rooms write the
  // same show. The fire is given another seed and a lower volume range.
  r.sounds = {
      {"clock_tick", clockTick(), "0.5", "loop=1\nvolume=0.45/0.6\nfade=1\n"},
      {"fire", crackle(6, 5.0), "0.4", "loop=1\nvolume=0.2/0.35\nplaytime=10/25\nfade=2\npause=0/3\n"},
      {"crickets", crickets(21), "0.4", "loop=1\nvolume=0.2/0.35\nfade=2\n"},
      {"owl", owlHoot(), "0.5", "volume=0.3/0.5\npan=-0.8/-0.3\ndelay=4/10\npause=12/30\n"},
      {"mouse", squeak(), "0.5", ""},
      {"fw_launch1", launch(601), "0.35", ""},
      {"fw_launch2", launch(602), "0.3", ""},
      {"fw_bang1", bang(603), "0.4", ""},
      {"fw_bang2", bang(604), "0.35", ""},
  };
  r.files = {{"fireworks.ini", fireworksShow()}};
  return r;
}

}  // namespace rooms
