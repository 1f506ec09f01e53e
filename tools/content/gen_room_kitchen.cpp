// The kitchen: a black iron range in a brick alcove with copper pans, limewashed walls over
// blue-and-white tiles, a dusk window, a dresser of plates and a scrubbed pine table under a
// hanging oil lamp. Lit by the range's fire, the lamp and the last of the daylight; the kettle
// simmers and the fire crackles. At night the moon stands over the hill, candles burn on the
// shelf, the dresser and the table, the range glows low and the crickets sing.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gen_rooms.h"

namespace rooms {

namespace {

using paint::hex;
using paint::mix;
using paint::scale;
using P = Scene::Point;

// Single precision is enough here; the sound code below promotes it to double.
constexpr float kPi = 3.14159265f;

// Paints the backdrop the other painters draw over, so paintScene() calls it first. The bands run
// from top to bottom: limewash to y 340, tiles to 470, then the floor, with a wooden rail laid
// over the joint of the first two.
void walls(Scene& s) {
  s.rect(0, 0, kWidth, 340, [](float x, float y) {
    Rgb c = mottle(x, y, hex(0xb09a74), 0.18f, 40, 201);
    // Soot above the range.
    float dx = (x - 175) / 200, dy = (y - 60) / 260;
    // The soot is darkest at (175, 60), where the factor is 0.55, and thins out with the squared
    // distance: one radius away (200 across or 260 down) it is about 0.89. It never reaches 0, so
    // the wall keeps some colour everywhere.
    return scale(c, 1 - 0.45f / (1 + 3 * (dx * dx + dy * dy)));
  });
  // Glazed tiles with a blue sprig in each.
  s.rect(0, 340, kWidth, 470, [](float x, float y) {
    // Counting y from 340 starts the first row of tiles at the band's top edge. The band is 130
    // high, so five whole rows fit and the sixth is cut off after 10 pixels by the floor.
    float u = std::fmod(x, 24.0f), v = std::fmod(y - 340, 24.0f);
    Rgb c = mottle(x, y, hex(0xb4aea0), 0.06f, 14, 202);
    if (u < 1.5f || v < 1.5f) return hex(0x6a6458);
    float du = u - 12, dv = v - 12, d = std::sqrt(du * du + dv * dv);
    float petal = 5 + 2.5f * std::cos(std::atan2(dv, du) * 4);
    if (d < petal && d > petal - 2) c = hex(0x3a5a8a);
    if (d < 1.5f) c = hex(0x3a5a8a);
    return c;
  });
  s.rect(0, 334, kWidth, 342, [](float x, float y) { return wood(x, y, hex(0x4a3a24), 203); });
  // Floor: terracotta and slate squares in perspective.
  const float vx = 430, vy = 180;
  s.rect(0, 470, kWidth, kHeight, [=](float x, float y) {
    // Dividing by the distance below the vanishing point (430, 180) gives the perspective. A
    // square is 290 / 12, about 24 pixels, wide at y 470 and 49 at y 768. The band starts 290
    // below the vanishing point, so the divisor can't come near zero.
    float depth = 4200.0f / (y - vy), u = (x - vx) / (y - vy) * 12.0f;
    // floor, not a plain cast, because u is negative left of x 430 and a cast would merge the two
    // columns around it. An odd negative sum has remainder -1, which still isn't 0, so the chequer
    // carries on unbroken across that line.
    int a = int(std::floor(u)), b = int(std::floor(depth / 1.6f));
    Rgb c = (a + b) % 2 == 0 ? hex(0x6a3a22) : hex(0x242120);
    c = mottle(x, y, c, 0.2f, 10, 204 + uint32_t(a * 7 + b));
    // The fractions are the place inside the square, 0 to 1, so the joints are measured in squares
    // and narrow with distance like the squares themselves.
    float fu = u - float(a), fv = depth / 1.6f - float(b);
    if (fu < 0.03f || fu > 0.97f || fv < 0.05f) c = hex(0x1a1612);
    return c;
  });
  s.shadeRect(0, 470, kWidth, 474, 14, 0.5f);
}

// After dark the range's fire has sunk to a dull glow.
float fireHeat(float x, float y, float lift, bool night) {
  // Adding `lift` to y samples the noise further down, which moves the pattern up the grate. The
  // second factor makes the fire hotter towards the bottom: 0.5 at y 334 and about 1.37 at y 386.
  // Night scales all of it by 0.72, so the same colour ramp gives darker reds.
  return paint::fbm(x * 0.1f, (y + lift) * 0.12f, 217, 3) * (0.5f + (y - 334) / 60) * (night ? 0.72f : 1.0f);
}

// Painted from back to front: bricks, dark recess, shelf and jars, pans, then the iron range with
// its doors, fire, bars and rail. Moving a step earlier lets a later one cover it.
void range(Scene& s, bool night) {
  // The brick alcove and its arch.
  s.rect(16, 70, 336, 470, [](float x, float y) {
    // Bricks are 28 by 12 and every odd row is shifted by 14, half a brick, for the bond. The row
    // number also goes into the mottling's seed, so the rows don't repeat one another.
    float row = std::floor(y / 12), off = std::fmod(row, 2.0f) * 14;
    float u = std::fmod(x + off, 28.0f), v = std::fmod(y, 12.0f);
    Rgb c = mottle(x, y, hex(0x6a2e1e), 0.25f, 5, 211 + uint32_t(row));
    if (u < 2 || v < 2) c = hex(0x3a3024);
    return c;
  });
  // The recess leaves the brickwork visible as a border, and its cut upper corners make the arch.
  s.polygon({{40, 470}, {40, 150}, {80, 110}, {272, 110}, {312, 150}, {312, 470}}, [](float x, float y) {
    return mottle(x, y, hex(0x140e0a), 0.3f, 20, 212);
  });
  // Shelf across the alcove with its jars.
  s.rect(30, 168, 322, 180, [](float x, float y) { return wood(x, y, hex(0x4a2e18), 213); });
  s.shadeRect(34, 180, 318, 182, 10, 0.6f);
  // The sine across the jar's 26 pixels rounds it: brightness is 0.6 at both sides and 1.1 in the
  // middle. The lid is painted after the jar because it overlaps its top 2 pixels.
  for (float x : {60.0f, 200.0f, 250.0f}) {
    s.rect(x, 136, x + 26, 168, [=](float px, float) { return scale(hex(0x7a6a4a), 0.6f + 0.5f * std::sin((px - x) / 26 * kPi)); });
    s.rect(x - 2, 132, x + 28, 138, hex(0x3a2a1a));
  }
  // Copper pans hanging from a rail.
  s.rect(46, 196, 306, 200, hex(0x5a4a3a));
  // Each pair is a pan's centre x and its radius. The centres all lie at y 240, so a smaller pan
  // hangs on a longer handle: 16 pixels for radius 22, 24 for radius 14.
  const float pans[][2] = {{80, 22}, {146, 28}, {222, 18}, {276, 14}};
  for (const auto& p : pans) {
    float cx = p[0], r = p[1];
    s.line(cx, 198, cx, 236 - r, 3, hex(0x8a4a22));
    s.ellipse(cx, 240, r, r, [=](float x, float y) {
      // The highlight sits 0.4 of a radius up and to the left of the centre. Brightness falls from
      // 1.15 there to 0.55 a full radius away and stays at that floor beyond.
      float k = 0.55f + 0.6f * std::max(0.0f, 1 - std::hypot(x - cx + r * 0.4f, y - 240 + r * 0.4f) / r);
      return scale(hex(0xa05a2a), k);
    });
  }
  // The iron range: hob, oven doors, the firebox, a brass rail.
  s.rect(44, 300, 308, 470, [](float x, float y) { return mottle(x, y, hex(0x1c1c1e), 0.25f, 12, 214); });
  s.rect(38, 292, 314, 304, [](float x, float y) { return mottle(x, y, hex(0x2a2a2c), 0.2f, 10, 215); });
  // The doors span x 56 to 132 and 220 to 296, which leaves the gap between them for the firebox
  // at 146 to 206.
  for (float dx : {56.0f, 220.0f}) {
    s.rect(dx, 330, dx + 76, 440, hex(0x242426));
    s.rect(dx + 6, 336, dx + 70, 434, [](float x, float y) { return mottle(x, y, hex(0x2e2e30), 0.2f, 8, 216); });
    s.ellipse(dx + 60, 385, 5, 5, [](float, float) { return hex(0x9a7a3a); });
  }
  s.rect(146, 330, 206, 390, hex(0x0a0806));
  // The still fire, with no lift. firebox() repaints this same rectangle with the same ramp for
  // the flicker, so a change to the colours or the bounds has to be made in both, or the moving
  // fire won't match the room around it.
  s.rect(150, 334, 202, 386, [night](float x, float y) {
    return paint::ramp({{0, 0x1a0602}, {0.4f, 0x8a2006}, {0.7f, 0xf07018}, {1, 0xffd080}}, fireHeat(x, y, 0, night));
  });
  s.glow(150, 334, 202, 386);
  // Seven bars, from x 150 to 198, painted over the fire. firebox() repeats this loop, since its
  // own fire covers these bars.
  for (float x = 150; x < 202; x += 8) s.rect(x, 334, x + 2, 386, hex(0x141210));
  // The rail crosses the oven doors, so it comes after them. It lies below y 386, out of reach of
  // the flicker's frames.
  s.rect(40, 400, 312, 405, hex(0x9a7a3a));
  s.rect(44, 450, 308, 470, hex(0x121214));
}

// By day the dusk glows over the hill; at night the moon stands over it among the stars.
void window(Scene& s, bool night) {
  // The frame goes first, then the view inside it, then the bars and the sill over the view. The
  // pane is x 388 to 552 and y 68 to 292; the clouds, the mullion cut-out and the beams of light
  // all rely on those numbers.
  s.rect(376, 56, 564, 304, hex(0x3a2a1a));
  s.rect(388, 68, 552, 292, [night](float x, float y) {
    Rgb sky = paint::ramp({{0, 0x2a2a4a}, {0.5f, 0x8a5a5a}, {0.8f, 0xd08a4a}, {1, 0xe0a050}}, (y - 68) / 224);
    if (night) {
      // The night sky replaces the dusk colour outright. The moon is added to it before the hill
      // is painted, so the hill's edge cuts off whatever falls below it.
      sky = starry(x, y, paint::ramp({{0, 0x060a1a}, {0.7f, 0x1a2a4a}, {1, 0x2a3a5a}}, (y - 68) / 224), 68, 240, 223);
      float d = std::hypot(x - 428, y - 130);
      // The halo fades with the squared distance from the moon's centre: its strength is about
      // 1.03 at the disc's edge, 17 pixels out, and 0.7 at 28 pixels. Inside the disc the next
      // line overwrites it.
      sky = paint::add(sky, scale(hex(0x7a8aaa), 1.4f / (1 + d * d / 800)));
      if (d < 17) sky = mix(hex(0xf0f2f4), hex(0xb8c0cc), paint::fbm(x * 0.2f, y * 0.2f, 224, 3));
    }
    // The noise is taken at a fixed second coordinate, so the height depends on x alone and forms
    // one continuous ridge. Larger noise raises the ridge, since y grows downwards.
    float hill = 250 - 20 * paint::fbm(x * 0.03f, 0, 221, 3);
    if (y > hill) sky = night ? mix(hex(0x05060c), hex(0x0c0e16), (y - hill) / 40) : mix(hex(0x1a1a22), hex(0x24222a), (y - hill) / 40);
    return sky;
  });
  // A pole on the far hill for the flag.
  s.line(520, 198, 520, 262, 1.6f, hex(0x1a1418));
  s.glow(388, 68, 552, 292);
  // The upright bar. mullion() cuts the part of it above the crossbar out again, to lie in front
  // of the moving clouds, so its x range 466 to 474 is repeated there.
  s.rect(466, 68, 474, 292, hex(0x3a2a1a));
  s.rect(388, 176, 552, 183, hex(0x3a2a1a));
  // The top 4 rows are brightened by 1.3 to show the sill's upper face; the rest is its front.
  s.rect(368, 292, 572, 306, [](float x, float y) { return scale(wood(x, y, hex(0x6a5a44), 222), y < 296 ? 1.3f : 1); });
  s.shadeRect(368, 306, 572, 308, 8, 0.5f);
  // A pot of herbs on the sill.
  s.polygon({{404, 292}, {400, 270}, {432, 270}, {428, 292}}, [](float x, float) { return scale(hex(0x8a4a2a), 0.7f + 0.4f * std::sin((x - 400) / 32 * kPi)); });
  // Nine stems fan out from (416, 270) in steps of 0.3 radians, from -1.2 to 1.2. The middle one,
  // at angle 0, goes straight up 26 pixels; the outer ones lean over and end lower.
  for (int i = 0; i < 9; ++i) {
    float a = -1.2f + float(i) * 0.3f;
    s.line(416, 270, 416 + std::sin(a) * 22, 270 - std::cos(a) * 26, 4, hex(0x2a4a22));
  }
  // A string of garlic by the window, a nail for the scissors.
  s.line(364, 60, 364, 200, 2, hex(0x8a7a5a));
  // The nail sits just above the spot where the day room places the scissors, (584, 124).
  s.ellipse(584, 102, 2, 2, [](float, float) { return hex(0x2a2420); });
}

// Built from the carcass inwards: body, dark interior, shelves, plates, and last the counter and
// the doors. The shelf heights 150 and 240 are also what the objects and the night candle stand
// on.
void dresser(Scene& s) {
  s.shadeRect(596, 36, 845, 474, 22, 0.5f);
  s.rect(600, 30, 845, 470, [](float x, float y) { return wood(x, y, hex(0x3a4a3a), 231, true, 0.6f); });
  s.rect(614, 44, 845, 320, hex(0x1e261e));
  // The last shelf, at 320, is covered by the counter painted over it later; what remains of that
  // pass is the shading above it.
  const float shelves[] = {150, 240, 320};
  for (float sy : shelves) {
    s.rect(614, sy, 845, sy + 10, [](float x, float y) { return wood(x, y, hex(0x4a5a44), 232, false, 0.6f); });
    s.shadeRect(614, sy - 30, 845, sy, 16, 0.3f);
  }
  // Plates standing on the upper shelves.
  for (int row = 0; row < 2; ++row) {
    float base = row ? 240 : 150;
    // Plates stand at x 648, 702, 756 and 810. The upper shelf skips the one at 756, which leaves
    // a gap from 728 to 784 around which the day's honey pot and the night's garlic are placed.
    for (float cx = 648; cx < 845; cx += 54) {
      if (row == 0 && cx > 750 && cx < 810) continue;
      s.ellipse(cx, base - 34, 26, 32, [=](float x, float y) {
        // The distance is scaled by the plate's two radii, so 1 is the rim all round although the
        // plate is taller than wide. The blue ring and the centre spot therefore follow its oval
        // shape.
        float d = std::hypot((x - cx) / 26, (y - base + 34) / 32);
        Rgb c = mottle(x, y, hex(0xdad6cc), 0.05f, 10, 233);
        if (d > 0.8f && d < 0.9f) c = hex(0x2a4a7a);
        if (d < 0.35f) c = mix(c, hex(0x3a5a8a), 0.6f);
        return scale(c, 0.75f + 0.3f * (1 - d));
      });
      // A ledge across the foot of the plate, painted after it so that the plate seems to stand
      // behind it.
      s.rect(cx - 28, base - 8, cx + 28, base - 4, hex(0x4a5a44));
    }
  }
  // Counter, cupboard doors.
  s.rect(596, 320, 845, 334, [](float x, float y) { return wood(x, y, hex(0x6a5a40), 234); });
  for (float dx : {612.0f, 730.0f}) {
    s.rect(dx, 348, dx + 104, 460, [](float x, float y) { return wood(x, y, hex(0x3e4e3e), 235, true, 0.6f); });
    s.rect(dx + 10, 358, dx + 94, 450, [](float x, float y) { return wood(x, y, hex(0x344434), 236, true, 0.6f); });
    s.ellipse(dx + 90, 404, 4, 4, [](float, float) { return hex(0x9a7a3a); });
  }
}

// Must come after window(), because the lamp hangs in front of the pane. The lamp's shape is
// repeated as numbers in mullion(), so moving or resizing it here means changing the mask there.
void table(Scene& s) {
  // The hanging lamp above.
  s.line(480, 0, 480, 60, 2, hex(0x2a2420));
  // The shade widens by 12 pixels on each side over its 32 rows, from 452 to 508 at the top to 440
  // to 520 at the bottom.
  s.polygon({{452, 60}, {508, 60}, {520, 92}, {440, 92}}, [](float x, float) { return scale(hex(0x6a5a3a), 0.6f + 0.5f * std::sin((x - 440) / 80 * kPi)); });
  s.ellipse(480, 98, 16, 12, [](float, float y) { return mix(hex(0xfff0c0), hex(0xffb050), (y - 86) / 24); });
  // The rectangle is the bounding box of the bulb just painted: 16 to each side and 12 up and down
  // from (480, 98).
  s.glow(464, 86, 496, 110);
  // Flour sack by the wall.
  s.polygon({{24, 740}, {14, 640}, {40, 590}, {120, 584}, {146, 640}, {140, 744}}, [](float x, float y) {
    return mottle(x, y, hex(0xb8a884), 0.2f, 8, 241);
  });
  s.ellipse(80, 590, 40, 10, [](float x, float y) { return mottle(x, y, hex(0xe8e4dc), 0.1f, 6, 242); });
  // Table top and legs.
  s.shadeEllipse(480, 740, 330, 40, 30, 0.55f);
  // The legs start at y 640 and are painted before the table's front edge, which covers their
  // upper 20 pixels and so hides the joint.
  for (float lx : {226.0f, 720.0f}) s.rect(lx, 640, lx + 26, 768, [](float x, float y) { return wood(x, y, hex(0x7a6040), 243, true); });
  s.polygon({{250, 548}, {720, 548}, {770, 640}, {200, 640}}, [](float x, float y) {
    // Tripling y squeezes the grain vertically, as on a surface seen at a low angle.
    Rgb c = wood(x, y * 3, hex(0xb0926a), 244, false, 0.8f);
    // Plank seams lie 80 pixels apart and shift right by 0.6 pixel per row, about 55 over the
    // depth of the top. Adding 2000, a whole 25 planks, keeps the argument positive without moving
    // the seams.
    if (std::fmod(x - (y - 548) * 0.6f + 2000, 80.0f) < 1.2f) c = scale(c, 0.7f);
    return c;
  });
  s.rect(200, 640, 770, 660, [](float x, float y) { return scale(wood(x, y, hex(0x8a6c48), 245), 1.1f - (y - 640) / 40); });
  // Chopping board, a dusting of flour, the fruit bowl.
  s.polygon({{350, 596}, {452, 590}, {460, 630}, {352, 636}}, [](float x, float y) { return wood(x, y, hex(0x9a7040), 246); });
  s.ellipse(336, 622, 40, 12, [](float x, float y) { return mottle(x, y, hex(0xe8e4da), 0.1f, 4, 249); }, 0.55f);
  // The bowl is made in three layers: its dark opening here, then the fruit, then its front, which
  // overlaps the foot of the fruit so that they seem to lie inside.
  s.ellipse(530, 572, 56, 14, [](float x, float y) { return mottle(x, y, hex(0x2a3a5a), 0.1f, 8, 247); });
  for (int i = 0; i < 5; ++i) {
    // Centres run from x 496 to 564 in steps of 17, and the odd ones sit 6 pixels higher, which
    // makes the row look heaped.
    float fx = 496 + float(i) * 17, fy = 560 - float(i % 2) * 6;
    s.ellipse(fx, fy, 12, 11, [=](float x, float y) {
      // One colour for each fruit: the table needs as many entries as the loop has turns, or the
      // index runs past its end.
      const uint32_t c[] = {0x8a3020, 0x7a8a30, 0xa06020, 0x6a2418, 0x9a9040};
      return scale(hex(c[i]), 0.6f + 0.5f * std::max(0.0f, 1 - std::hypot(x - fx + 4, y - fy + 4) / 12));
    });
  }
  s.polygon({{474, 570}, {586, 570}, {570, 594}, {490, 594}}, [](float x, float y) {
    Rgb c = mottle(x, y, hex(0x3a5a8a), 0.1f, 8, 248);
    if (std::fabs(y - 580) < 1.5f) c = hex(0xdad6cc);
    return c;
  });
}

// The range's fire through its grate, its flames risen by `lift` (the frames of its flicker).
void firebox(Scene& s, float lift, bool night) {
  // Covers the still fire and its bars completely, so nothing of the earlier picture shows
  // through. With a lift of 0 it paints just what range() painted.
  s.rect(150, 334, 202, 386, [lift, night](float x, float y) {
    return paint::ramp({{0, 0x1a0602}, {0.4f, 0x8a2006}, {0.7f, 0xf07018}, {1, 0xffd080}}, fireHeat(x, y, lift, night));
  });
  for (float x = 150; x < 202; x += 8) s.rect(x, 334, x + 2, 386, hex(0x141210));
}

// A strip of clouds that repeats every `width` pixels: evening clouds lit pink from below, or
// at night dark clouds with the moon's silver on their edges.
content::RgbaImage cloudTile(int width, int height, bool night) {
  content::RgbaImage img(width, height);
  // The noise wraps after this many cells. u runs from 0 to 5 over the width, 40 pixels a cell for
  // a 200 pixel tile, so the right edge continues into the left one. The period must stay a whole
  // number and be the same in both uses.
  const int period = 5;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float u = float(x) / float(width) * float(period);
      float n = paint::fbm(u, float(y) / 18, 251, 4, period);
      float v = (float(y) + 0.5f) / float(height), band = std::sin(v * kPi);
      // Noise below 0.42 is open sky and from about 0.73 up the cloud is solid. The squared sine
      // fades the strip out at its top and bottom, so no straight edge shows against the sky.
      float a = std::clamp((n - 0.42f) * 3.2f, 0.0f, 1.0f) * band * band;
      float t = std::clamp(v * 1.2f - 0.1f + (n - 0.5f), 0.0f, 1.0f);
      // By night the noise counts a second time: thick cloud is pushed to the dark colour, while
      // thin edges, where n is near 0.42, stay silver, above all in the upper part. By day t alone
      // decides, from violet at the top to pink below.
      Rgb c = night ? mix(hex(0x9aa8c4), hex(0x1c2234), std::clamp(t + (n - 0.42f) * 2, 0.0f, 1.0f))
                    : mix(hex(0x6a5a78), hex(0xe0a088), t);
      paint::put(img, x, y, c, a * (night ? 0.8f : 0.9f));
    }
  return img;
}

// The kettle on the hob: a breathy simmer with small bubbles.
std::vector<int16_t> simmer() {
  // Six seconds of silence, to which first the hiss and then the bubbles are added.
  std::vector<double> s(size_t(6.0 * kSoundRate), 0.0);
  Noise n(301);
  double lp = 0, hp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double w = n.next();
    // A simple low-pass filter: it moves a quarter of the way to each new sample. Subtracting its
    // result from the noise leaves the high part, the breathy hiss.
    lp += 0.25 * (w - lp);
    hp = w - lp;
    double t = double(i) / kSoundRate;
    // The hiss swells slowly between 0.6 and 1 of its level, once in about 3.3 seconds.
    s[i] = 0.25 * hp * (0.8 + 0.2 * std::sin(2 * kPi * 0.3 * t));
  }
  for (int k = 0; k < 60; ++k) {
    // Maps the noise from -1 to 1 onto a start between 0 and 3000 samples before the end. A bubble
    // lasts 1500 samples, so even the latest one stays inside the buffer.
    size_t at = size_t((n.next() * 0.5 + 0.5) * (double(s.size()) - 3000));
    double hz = 300 + 500 * (n.next() * 0.5 + 0.5);
    for (size_t i = 0; i < 1500; ++i) {
      double t = double(i) / kSoundRate;
      // The factor with t makes the pitch rise while the bubble sounds, and the exponential lets
      // it die away to about a third in a sixtieth of a second. Bubbles are added, so overlapping
      // ones mix.
      s[at + i] += 0.3 * std::sin(2 * kPi * hz * (1 + 8 * t) * t) * std::exp(-t * 60);
    }
  }
  // Fades 2000 samples in and out. Both ends reach zero, so the loop joins without a click; this
  // has to follow the bubbles, which may fall within the fades.
  for (size_t i = 0; i < 2000; ++i) {
    s[i] *= double(i) / 2000;
    s[s.size() - 1 - i] *= double(i) / 2000;
  }
  return toPcm(s, 0.4);
}

// The room painted and lit: by day the range, the lamp and the last of the daylight; at night
// a low fire, the lamp, candles on the alcove shelf, the dresser and the table, and the moon.
void paintScene(Scene& s, bool night) {
  // The order is the depth of the room: each painter may cover the ones before it. The lights
  // follow, placed by the coordinates of what has been painted, such as the firebox at (176, 380)
  // and the lamp at (480, 100).
  walls(s);
  range(s, night);
  window(s, night);
  dresser(s);
  table(s);
  if (!night) {
    // Day and night each set up their complete lighting; the early return keeps the night's
    // candles and lights out of the day room.
    s.ambient({0.26f, 0.24f, 0.27f});
    s.addLight(176, 380, 130, {1.0f, 0.55f, 0.25f}, 1.0f);
    s.addLight(480, 100, 120, {1.0f, 0.8f, 0.5f}, 0.8f);
    s.addLight(480, 590, 200, {1.0f, 0.82f, 0.55f}, 0.7f, 1.6f);
    // The beam begins at the pane's lower corners, x 388 and 552, and spreads to the floor. The
    // night's one starts there too but leans further right and is stronger.
    s.addBeam({{388, 300}, {552, 300}, {640, 560}, {330, 560}}, 40, {0.9f, 0.6f, 0.45f}, 0.22f);
    s.addLight(460, 300, 520, {0.5f, 0.42f, 0.35f}, 0.4f);
    return;
  }
  // The heights are the tops of the shelves the candles stand on: 168 in the alcove and 150 on the
  // dresser.
  litCandle(s, 160, 168, 26, 0.9f);
  litCandle(s, 792, 150, 30, 0.9f);
  s.ambient({0.07f, 0.08f, 0.12f});
  s.addLight(176, 380, 110, {1.0f, 0.5f, 0.2f}, 0.75f);
  s.addLight(480, 100, 110, {1.0f, 0.8f, 0.5f}, 0.8f);
  s.addLight(480, 590, 190, {1.0f, 0.8f, 0.5f}, 0.6f, 1.6f);
  // The candle standing on the table is one of the things to find; its light is the room's.
  s.addLight(392, 540, 80, {1.0f, 0.72f, 0.38f}, 0.9f);
  // Moonlight spreading from the pane: (470, 180) is its exact middle.
  s.addLight(470, 180, 170, {0.4f, 0.5f, 0.85f}, 0.45f);
  s.addBeam({{388, 300}, {552, 300}, {700, 560}, {400, 560}}, 40, {0.5f, 0.62f, 1.0f}, 0.5f);
  s.addLight(460, 300, 520, {0.3f, 0.32f, 0.45f}, 0.25f);
}

// The range's flicker and the window's mullion with the hanging lamp in front of the sky,
// cut from the lit scene.
content::RgbaImage flames(const Scene& s, bool night) {
  // Eight frames, each lifting the fire 5 pixels more than the last, from 0 to 35. The rectangle
  // is the fire's own, and the frame size and count are repeated in the keys of the "flames"
  // objects. The scene must be painted and lit before this is called.
  return s.frames(150, 334, 52, 52, 8, 8, [night](Scene& sc, int k) { firebox(sc, float(k) * 5, night); });
}
// Paints nothing new: it takes the finished picture and keeps only the pixels the mask accepts.
// The cut ends at y 176, where the crossbar begins, which is well below the clouds' strip.
content::RgbaImage mullion(const Scene& s) {
  return s.frames(440, 60, 80, 116, 1, 1, [](Scene&, int) {}, [](int fx, int fy) {
    const float x = 440 + float(fx) + 0.5f, y = 60 + float(fy) + 0.5f;
    // The lamp shade's slanted sides and the bulb's ellipse again, as in table(). At y 76, for
    // example, the flare is 6, so the shade spans x 446 to 514.
    const float flare = 12 * (y - 60) / 32, bx = (x - 480) / 16, by = (y - 98) / 12;
    const bool shade = y < 92 && x >= 452 - flare && x < 508 + flare;
    return (x >= 466 && x < 474 && y >= 68) || shade || bx * bx + by * by <= 1;
  });
}

// Vegetables heaped on the dresser's counter, each one layer that may hop.
SceneObject vegetables(const Scene& s) {
  // Each vegetable gets a cell of 120 by 64. Placed at y 258, the cell reaches to 322, so the heap
  // rests on the counter at 320.
  const int vw = 120, vh = 64, vx = 616, vy = 258;
  struct Veg {
    uint32_t glyph;
    int size;
    float angle;
    int x, y;  // the picture's middle in the heap
  };
  const Veg vegs[] = {{0x1F96C, 44, -10, 60, 36}, {0x1F954, 34, 20, 28, 46}, {0x1F9C5, 34, 0, 92, 44},
                      {0x1F955, 40, 70, 58, 50}, {0x1F345, 30, 0, 72, 24}};
  // One cell for each vegetable, side by side. The 5 here, the loop's limit, the array's length
  // and Count in the keys have to agree.
  emoji::Picture layers(vw * 5, vh);
  for (int i = 0; i < 5; ++i) {
    const Veg& v = vegs[i];
    // Lit at the point of the room where it will lie, not at its place in the sheet.
    emoji::Picture p = litGlyph(s, v.glyph, v.size, v.angle, vx + v.x, vy + v.y);
    // Keeps a picture from spilling into the next cell: one 40 high with its middle at 50 would
    // reach 70, so its top is moved from 30 to 24. Pictures must fit the cell, since clamp needs
    // its upper limit not to be below the lower.
    blit(layers, p, vw * i + std::clamp(v.x - p.width / 2, 0, vw - p.width), std::clamp(v.y - p.height / 2, 0, vh - p.height));
  }
  return artObject("vegetables", "Vegetables", emoji::toRgba(layers), vx, vy,
                   "Count=5\nPeriodTime=0.45\nAmplitude=4 9\nInterval=0.6 2.2\n");
}

}  // namespace

// Paints and lights the scene first, because the cut-outs and the glyphs below take their pixels
// or their light from it. Then it fills in the objects, the items that refer to them by name, the
// texts and the sounds.
Room kitchen() {
  Room r;
  r.name = "kitchen";
  r.title = "The kitchen";
  Scene& s = r.scene;
  paintScene(s, false);

  // The living part of the room: the range's flicker, clouds over the dusk with the window's
  // mullion and the hanging lamp in front of them, a flag on the hill, love birds on the sill,
  // the basket as a heap that fills with what is put in it, and a heap of vegetables on the
  // dresser.
  content::RgbaImage flag(36, 22);
  for (int y = 0; y < flag.height; ++y)
    for (int x = 0; x < flag.width; ++x) {
      // A cross with arms 5 pixels thick, its upright at x 12, left of the middle, towards the
      // pole.
      bool stripe = std::abs(y - 11) < 3 || std::abs(x - 12) < 3;
      paint::put(flag, x, y, stripe ? hex(0xd8d0c0) : hex(0x8a1c1c), 1);
    }

  const emoji::Picture bird = litGlyph(s, 0x1F426, 26, 0, 470, 280), mate = litGlyph(s, 0x1F426, 26, 0, 470, 280, true);
  // The flight's cell is 60 wider and 24 higher than the resting pair, exactly the distance the
  // birds travel in it. The extra 2 rows in bh leave room for the bob while they nuzzle.
  const int bw = bird.width + mate.width + 4, bh = bird.height + 2, flyW = bw + 60, flyH = bh + 24, flights = 6, nuzzles = 6;
  auto flight = [&](bool arriving) {
    emoji::Picture sheet(flyW * flights, flyH);
    for (int k = 0; k < flights; ++k) {
      // The arrival is the departure run backwards. Leaving, frame 1 has t 0.2, which puts the
      // pair 12 to the right and at 19 - 2 = 17 from the top; the last frame is at the upper right
      // corner.
      float t = float(arriving ? flights - 1 - k : k) / float(flights - 1);
      int dx = int(60 * t), dy = int(24 * (1 - t)) - (k % 2) * 2;
      // The two birds are squashed on alternate frames, so their wings beat in turn. The max holds
      // the last departing frame, which would start 2 rows above the sheet, at its top.
      blit(sheet, squashX(mate, k % 2 ? 0.55f : 1.0f), flyW * k + dx, std::max(0, dy));
      blit(sheet, squashX(bird, k % 2 ? 1.0f : 0.55f), flyW * k + dx + mate.width + 4, std::max(0, dy));
    }
    return emoji::toRgba(sheet);
  };
  emoji::Picture nuzzle(bw * nuzzles, bh);
  for (int k = 0; k < nuzzles; ++k) {
    // Lean goes 0, 1, 2, 2, 1, 0. Both birds move by it, so the 4 pixel gap closes to 0 in the
    // middle and opens again, and the loop ends where it began.
    int lean = k < nuzzles / 2 ? k : nuzzles - 1 - k;
    blit(nuzzle, mate, bw * k + lean, 2);
    blit(nuzzle, bird, bw * k + mate.width + 4 - lean, 2 - (k % 2));
  }
  r.images = {{"lovebirds_1", flight(true)}, {"lovebirds_2", emoji::toRgba(nuzzle)}, {"lovebirds_3", flight(false)}};
  char birdKeys[256];
  // Each Params line repeats its sheet's frame size and count. The nuzzling cell is 24 lower than
  // the flight's, so Anim2xy moves it down by that much and the birds stay on the sill. Text
  // beyond the buffer would be cut off, so added keys have to fit.
  std::snprintf(birdKeys, sizeof birdKeys,
                "Anim1Params=%d %d %d 8\nAnim2Params=%d %d %d 4\nAnim3Params=%d %d %d 8\nAnim2xy=0 %d\nAnim3xy=0 0\n"
                "LoopTime=3 6\nOccurenceTime=6 12\n",
                flyW, flyH, flights, bw, bh, nuzzles, flyW, flyH, flights, flyH - bh);

  // The basket: its picture, the egg as it lies in it, and the marker frame whose magenta
  // pixels are where the things put in it lie (their pictures' top-left corners).
  const emoji::Picture basketPic = litGlyph(s, 0x1F9FA, 76, 0, 612, 716), eggPic = litGlyph(s, 0x1F95A, 24, -20, 612, 700);
  const int cw = basketPic.width, ch = basketPic.height;
  emoji::Picture heap(cw * 3, ch);
  blit(heap, basketPic, 0, 0);
  blit(heap, eggPic, cw, 0);
  // Converted before the markers are set, so that they go in as exact magenta, unblended.
  content::RgbaImage basket = emoji::toRgba(heap);
  for (const auto& [ax, ay] : {std::pair<int, int>{cw / 2 - eggPic.width / 2, ch / 5}, {cw / 2 - eggPic.width - 2, ch / 5 + 3},
                                {cw / 2 + 2, ch / 5 + 2}})
    basket.set(cw * 2 + ax, ay, 255, 0, 255, 255);

  // The mullion comes after the clouds it has to cover. The clouds' AreaWidth is the pane's width,
  // and the birds' y is the sill's 292 less their sheet's height, so they land on it.
  r.objects = {
      artObject("clouds", "MovingClouds", cloudTile(200, 64, false), 388, 78, "AreaWidth=164\nSpeed=12\n"),
      artObject("mullion", "Image", mullion(s), 440, 60, ""),
      artObject("flag", "Flag", flag, 521, 200,
                "RightMount=0\nHorAmplitude=0.6\nVerAmplitude=2\nPeriodsCount=1\nLoopTime=1\nDistColsCount=8\n"),
      imagelessObject("lovebirds", "LoveBirds", 432, 292 - flyH, birdKeys),
      artObject("flames", "Animation", flames(s, false), 150, 334, "FrameSize=52 52\nFrameCount=8\nFPS=12\nPlayMode=0\n"),
      imagelessObject("steam", "Particles", 232, 250, "System=steam\n"),
      vegetables(s),
      place("salt", 0x1F9C2, 34, 0, 126, 152),
      place("mushroom2", 0x1F344, 28, -10, 292, 156),
      place("teapot", 0x1FAD6, 54, 0, 258, 270),
      place("garlic", 0x1F9C4, 34, 12, 364, 214),
      place("lemon", 0x1F34B, 30, 20, 520, 286),
      place("scissors", 0x2702, 40, 80, 584, 124),
      place("honey", 0x1F36F, 38, 0, 780, 128),
      place("bottle", 0x1F37E, 58, -6, 636, 208, {{614, 230, 660, 240}}),
      place("cheese", 0x1F9C0, 40, 0, 760, 302),
      place("egg", 0x1F95A, 26, 0, 828, 310),
      place("mushroom1", 0x1F344, 30, 20, 84, 596, {{40, 596, 130, 620}}),
      place("cup", 0x2615, 40, 0, 296, 586),
      place("ring", 0x1F48D, 26, 0, 336, 618),
      place("knife", 0x1F52A, 52, -28, 404, 610),
      place("apple", 0x1F34E, 30, 0, 512, 556, {{474, 570, 586, 596}}),
      place("pear", 0x1F350, 30, 10, 552, 552, {{474, 570, 586, 596}}),
      place("fish", 0x1F41F, 58, 8, 600, 614),
      place("spoon", 0x1F944, 40, 58, 672, 596),
      place("bread", 0x1F35E, 54, -4, 718, 572),
      artObject("basket", "HeapContainer", basket, 612 - cw / 2, 716 - ch / 2, "FramesCount=3\nHeapInFront=1\n"),
      place("mushroom3", 0x1F344, 32, -8, 196, 734),
      place("cutlery", 0x1F374, 40, 30, 430, 724),
  };
  // Adjusts objects by name once the list is complete. The egg's keys are replaced, not extended.
  for (SceneObject& o : r.objects) {
    if (o.name == "cup" || o.name == "teapot") o.shadow = true;
    if (o.name == "egg") o.keys = "PosInContainer=1\n";
  }
  // An item is found under its object's name, unless it lists several: the mushroom stands for
  // three objects and has a caption for each number of them. The egg names the basket as the place
  // it belongs.
  r.items = {
      {"cup", {}, "", "DiffLevel=0\n", {"Teacup"}},
      {"teapot", {}, "", "DiffLevel=0\n", {"Teapot"}},
      {"apple", {}, "", "DiffLevel=0\n", {"Apple"}},
      {"cheese", {}, "", "DiffLevel=0\n", {"Wedge of cheese"}},
      {"bread", {}, "", "DiffLevel=0\n", {"Loaf of bread"}},
      {"fish", {}, "", "DiffLevel=0\n", {"Fish"}},
      {"spoon", {}, "", "DiffLevel=1\n", {"Spoon"}},
      {"knife", {}, "", "DiffLevel=1\n", {"Kitchen knife"}},
      {"lemon", {}, "", "DiffLevel=1\n", {"Lemon"}},
      {"egg", {}, "basket", "DiffLevel=1\nHasTip=1\n", {"Egg for the basket"}},
      {"mushroom", {"mushroom1", "mushroom2", "mushroom3"}, "", "DiffLevel=1\n",
       {"A mushroom", "2 mushrooms", "3 mushrooms"}},
      {"bottle", {}, "", "DiffLevel=1\n", {"Bottle of wine"}},
      {"pear", {}, "", "DiffLevel=1\n", {"Pear"}},
      {"scissors", {}, "", "DiffLevel=2\n", {"Scissors"}},
      {"salt", {}, "", "DiffLevel=2\n", {"Salt cellar"}},
      {"honey", {}, "", "DiffLevel=2\n", {"Honey pot"}},
      {"ring", {}, "", "DiffLevel=2\nClue=1\nMessage0=ring\n", {"Wedding ring"}},
      {"garlic", {}, "", "DiffLevel=2\n", {"Garlic"}},
      {"cutlery", {}, "", "DiffLevel=2\n", {"Knife and fork"}},
  };
  // The second field ties a text to its item: "msg0" for the ring goes with Message0 in that
  // item's keys, and the tips belong to the egg.
  r.comments = {
      {"msg0", "ring", "A wedding ring, tucked away behind the teacup. Inside the band: 'E. to M., for ever'."},
      {"tip", "egg", "This basket waits for an egg. Find the egg, click it, then click the basket."},
      {"tip.cont", "egg", "The basket waits for an egg."},
      {"tip.error", "egg", "Not there: the egg goes into the basket."},
  };
  r.pictures = {{"ring", 0x1F48D, 200}};
  r.sounds = {
      {"kettle", simmer(), "0.5", "loop=1\nvolume=0.3/0.45\nfade=1.5\n"},
      {"range_fire", crackle(9, 5.0), "0.6", "loop=1\nvolume=0.35/0.5\nplaytime=12/30\nfade=2\npause=0/2\n"},
      {"lovebirds", chirps(), "0.45", ""},
  };
  return r;
}

// A room of its own, painted afresh, since the light is part of the picture. It has no flag, birds
// or basket, and therefore no tips for one; clouds and fire run slower than by day.
Room kitchenNight() {
  Room r;
  r.name = "kitchen_night";
  r.title = "The kitchen by night";
  Scene& s = r.scene;
  paintScene(s, true);
  r.objects = {
      artObject("clouds", "MovingClouds", cloudTile(200, 64, true), 388, 78, "AreaWidth=164\nSpeed=6\n"),
      artObject("mullion", "Image", mullion(s), 440, 60, ""),
      artObject("flames", "Animation", flames(s, true), 150, 334, "FrameSize=52 52\nFrameCount=8\nFPS=8\nPlayMode=0\n"),
      imagelessObject("steam", "Particles", 232, 250, "System=steam\n"),
      vegetables(s),
      place("honey", 0x1F36F, 36, 0, 112, 150),
      place("mushroom1", 0x1F344, 28, -10, 300, 156),
      place("scissors", 0x2702, 38, 90, 188, 236),
      place("cup", 0x2615, 38, 0, 110, 276),
      place("spoon", 0x1F944, 40, 80, 272, 396),
      place("mushroom2", 0x1F344, 30, 14, 448, 282),
      place("apple", 0x1F34E, 28, 0, 540, 282),
      place("garlic", 0x1F9C4, 34, 12, 762, 128),
      place("salt", 0x1F9C2, 32, 0, 642, 304),
      place("bread", 0x1F35E, 50, -4, 732, 302),
      place("cat", 0x1F408, 56, 0, 452, 508),
      place("cricket", 0x1F997, 26, -20, 562, 498),
      place("mousetrap", 0x1FAA4, 36, 0, 642, 526),
      place("bottle", 0x1F37E, 58, -6, 262, 560),
      place("cheese", 0x1F9C0, 40, 0, 318, 612),
      place("candle", 0x1F56F, 52, 0, 392, 566),
      place("lemon", 0x1F34B, 30, 20, 420, 612),
      place("milk", 0x1F95B, 40, 0, 470, 584),
      place("knife", 0x1F52A, 52, -28, 540, 622),
      place("teapot", 0x1FAD6, 52, 0, 612, 572),
      place("fish", 0x1F41F, 56, 8, 702, 606),
  };
  for (SceneObject& o : r.objects)
    if (o.name == "cup" || o.name == "teapot" || o.name == "milk") o.shadow = true;
  // The mushroom covers two objects here, so it has two captions. The cricket carries Bonus in
  // place of a DiffLevel.
  r.items = {
      {"candle", {}, "", "DiffLevel=0\n", {"Candle on the table"}},
      {"teapot", {}, "", "DiffLevel=0\n", {"Teapot"}},
      {"cat", {}, "", "DiffLevel=0\n", {"Cat"}},
      {"bread", {}, "", "DiffLevel=0\n", {"Loaf of bread"}},
      {"cheese", {}, "", "DiffLevel=0\n", {"Wedge of cheese"}},
      {"fish", {}, "", "DiffLevel=0\n", {"Fish"}},
      {"cup", {}, "", "DiffLevel=1\n", {"Teacup"}},
      {"milk", {}, "", "DiffLevel=1\n", {"Glass of milk"}},
      {"mousetrap", {}, "", "DiffLevel=1\n", {"Mousetrap"}},
      {"apple", {}, "", "DiffLevel=1\n", {"Apple"}},
      {"lemon", {}, "", "DiffLevel=1\n", {"Lemon"}},
      {"bottle", {}, "", "DiffLevel=1\n", {"Bottle of wine"}},
      {"knife", {}, "", "DiffLevel=1\n", {"Kitchen knife"}},
      {"mushroom", {"mushroom1", "mushroom2"}, "", "DiffLevel=1\n", {"A mushroom", "2 mushrooms"}},
      {"honey", {}, "", "DiffLevel=2\n", {"Honey pot"}},
      {"salt", {}, "", "DiffLevel=2\n", {"Salt cellar"}},
      {"garlic", {}, "", "DiffLevel=2\n", {"Garlic"}},
      {"scissors", {}, "", "DiffLevel=2\n", {"Scissors"}},
      {"spoon", {}, "", "DiffLevel=2\n", {"Spoon"}},
      {"cricket", {}, "", "Bonus=1\n", {"A cricket"}},
  };
  // Kettle and fire play more softly than by day. The owl has no loop key and is spaced out by a
  // delay and long pauses instead.
  r.sounds = {
      {"crickets", crickets(41), "0.45", "loop=1\nvolume=0.25/0.4\nfade=2\n"},
      {"kettle", simmer(), "0.4", "loop=1\nvolume=0.15/0.25\nfade=1.5\n"},
      {"range_fire", crackle(10, 5.0), "0.4", "loop=1\nvolume=0.2/0.3\nplaytime=12/30\nfade=2\npause=0/4\n"},
      {"owl", owlHoot(), "0.4", "volume=0.2/0.35\npan=0.2/0.6\ndelay=6/14\npause=15/40\n"},
  };
  return r;
}

}  // namespace rooms
