// The story scenes: "scenes/intro_p1.jpg" to "_p3" before day one and "scenes/final_p1.jpg"
// to "_p3" after day eight, comic pages of painted panels (the manor, the inspector, the
// household) with caption boxes and speech balloons in the URW faces; and the story music
// "music/storyline.ogg", a slow plucked theme over a soft pad, synthesized.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"
#include "sound_encode.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::hex;
using paint::mix;
using paint::over;

constexpr double kPi = 3.14159265358979323846;
// Panels are laid out in these page coordinates; a layout that runs past 1024 by 768 no longer
// fits the page.
const int kPageW = 1024, kPageH = 768;

// --- drawing helpers, in the coordinates of one picture -----------------------------------

void fill(RgbaImage& img, float x0, float y0, float x1, float y1, Rgb c, float a = 1) {
  // The start is cut down and the end rounded up to whole pixels, with no antialiasing: x0 = 10.7
  // and x1 = 12.2 paint columns 10, 11 and 12 in full. Clipping to the picture lets callers pass
  // shapes that hang over its edges.
  for (int y = std::max(0, int(y0)); y < std::min(img.height, int(std::ceil(y1))); ++y)
    for (int x = std::max(0, int(x0)); x < std::min(img.width, int(std::ceil(x1))); ++x) over(img, x, y, c, a);
}

// An antialiased ellipse.
void ellipse(RgbaImage& img, float cx, float cy, float rx, float ry, Rgb c, float a = 1) {
  for (int y = std::max(0, int(cy - ry - 1)); y < std::min(img.height, int(cy + ry + 2)); ++y)
    for (int x = std::max(0, int(cx - rx - 1)); x < std::min(img.width, int(cx + rx + 2)); ++x) {
      // Offsets are measured from the pixel's centre in units of the radii, so 1 is the rim. Both
      // radii are divisors and must be above zero.
      float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
      // Scaling by the shorter radius turns the unitless distance into roughly pixels, negative
      // inside. It is exact along the short axis; on a flattened ellipse the soft rim is wider at
      // the long ends.
      float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
      // Coverage falls from 1 to 0 across one pixel centred on the rim: d = -0.5 gives full cover,
      // 0 gives half, 0.5 gives none.
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover > 0) over(img, x, y, c, a * cover);
    }
}

// A filled convex polygon (points in order), lightly antialiased by 2x2 samples.
void polygon(RgbaImage& img, const std::vector<std::pair<float, float>>& p, Rgb c, float a = 1) {
  // The bounds start inverted, so an empty point list leaves the pixel loops with nothing to
  // visit.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (auto [x, y] : p) {
    minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // A point is inside when it lies on the same side of all the edges. Points may run clockwise or
  // anticlockwise, but a concave outline gives wrong results.
  auto inside = [&](float x, float y) {
    bool pos = false, neg = false;
    for (size_t i = 0; i < p.size(); ++i) {
      auto [x0, y0] = p[i];
      auto [x1, y1] = p[(i + 1) % p.size()];
      // The sign tells the side of the edge: for an edge from (0, 0) to (10, 0) and the point (5,
      // 3) it is 10 * 3 - 0 = 30, so positive.
      float cross = (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
      (cross >= 0 ? pos : neg) = true;
    }
    return !(pos && neg);
  };
  for (int y = std::max(0, int(minY)); y < std::min(img.height, int(maxY) + 1); ++y)
    for (int x = std::max(0, int(minX)); x < std::min(img.width, int(maxX) + 1); ++x) {
      int n = 0;
      for (float sy : {0.25f, 0.75f})
        for (float sx : {0.25f, 0.75f}) n += inside(float(x) + sx, float(y) + sy);
      // The share of the four samples inside scales the opacity: three hits at a = 1 blend the
      // colour at 0.75.
      if (n) over(img, x, y, c, a * float(n) / 4);
    }
}

// Four strips of width w laid inward from the outer corners (x0, y0) and (x1, y1). They overlap at
// the corners, which does not show because the colour is opaque.
void frame(RgbaImage& img, int x0, int y0, int x1, int y1, int w, Rgb c) {
  fill(img, float(x0), float(y0), float(x1), float(y0 + w), c);
  fill(img, float(x0), float(y1 - w), float(x1), float(y1), c);
  fill(img, float(x0), float(y0), float(x0 + w), float(y1), c);
  fill(img, float(x1 - w), float(y0), float(x1), float(y1), c);
}

// Covers the whole picture, so it has to come before anything else in a panel. The gradient runs
// from the top row to `horizon`, which must be above zero, and holds its last colour below that.
void sky(RgbaImage& img, const std::vector<paint::Stop>& stops, float horizon) {
  for (int y = 0; y < img.height; ++y) {
    Rgb c = paint::ramp(stops, std::min(1.0f, float(y) / horizon));
    for (int x = 0; x < img.width; ++x) {
      // The noise changes more slowly across than down (0.006 against 0.02), which stretches the
      // clouds sideways to about three times their height.
      float cloud = paint::fbm(float(x) * 0.006f, float(y) * 0.02f, 11, 4);
      paint::put(img, x, y, paint::add(c, {cloud * 0.06f, cloud * 0.05f, cloud * 0.07f}), 1);
    }
  }
}

// Rolling ground from the horizon down, darker below.
void hills(RgbaImage& img, float horizon, Rgb top, Rgb bottom, uint32_t seed) {
  for (int x = 0; x < img.width; ++x) {
    // One ridge height per column, read along a single row of the noise so that the line is
    // continuous. A noise value of 0.5 puts the ridge exactly at `horizon`, and other values move
    // it up or down.
    float h = horizon + 30 * paint::fbm(float(x) * 0.004f, 0.5f, seed, 3) - 15;
    for (int y = std::max(0, int(h)); y < img.height; ++y)
      paint::put(img, x, y, mix(top, bottom, float(y - h) / float(img.height - h + 1)), 1);
  }
}

// The manor: a main block with a pitched roof, two towers, chimneys and lit windows.
void manor(RgbaImage& img, float cx, float base, float s, Rgb wall, Rgb lit, float litShare) {
  // Lengths below are in units of `s`, measured from the middle `cx` and the ground line `base`.
  // The building spans 235 units to either side and 270 up, so s = 0.9 makes it about 423 pixels
  // wide and 243 high.
  const Rgb roof = mix(wall, {0, 0, 0}, 0.35f);
  fill(img, cx - 150 * s, base - 120 * s, cx + 150 * s, base, wall);
  // The eaves start 2 units below the top of the wall, so no sky shows between the wall and the
  // roof's soft edge.
  polygon(img, {{cx - 165 * s, base - 118 * s}, {cx, base - 200 * s}, {cx + 165 * s, base - 118 * s}}, roof);
  for (float side : {-1.0f, 1.0f}) {
    float tx = cx + side * 185 * s;
    fill(img, tx - 40 * s, base - 190 * s, tx + 40 * s, base, wall);
    polygon(img, {{tx - 50 * s, base - 188 * s}, {tx, base - 270 * s}, {tx + 50 * s, base - 188 * s}}, roof);
    // The chimney's foot at 150 units is hidden in the roof, whose slope is still about 151 units
    // high at the chimney's outer side. Both have the roof colour, so only the part above the
    // slope stands out.
    fill(img, cx + side * 90 * s - 9 * s, base - 215 * s, cx + side * 90 * s + 9 * s, base - 150 * s, roof);
  }
  int n = 0;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 7; ++col, ++n) {
      float wx = cx - 120 * s + float(col) * 40 * s, wy = base - 100 * s + float(row) * 48 * s;
      // Steps of 0.618 scatter the lit windows without a random source, so the picture repeats
      // exactly. Windows 0 to 4 give 0, 0.618, 0.236, 0.854 and 0.472; with a share of 0.45,
      // windows 0 and 2 of these are lit.
      bool on = std::fmod(float(n) * 0.618f, 1.0f) < litShare;
      fill(img, wx, wy, wx + 16 * s, wy + 26 * s, on ? lit : mix(wall, {0, 0, 0}, 0.5f));
      // A faint halo round the window. Its radius of 22 units stops short of the neighbouring
      // windows, which are 40 units apart across and 48 down.
      if (on) ellipse(img, wx + 8 * s, wy + 13 * s, 22 * s, 22 * s, lit, 0.12f);
    }
  // The tower windows are lit whatever `litShare` says.
  for (float side : {-1.0f, 1.0f}) fill(img, cx + side * 185 * s - 8 * s, base - 160 * s, cx + side * 185 * s + 8 * s, base - 132 * s, lit);
  // The door comes after the windows because it covers the lower part of the middle one in the
  // bottom row.
  fill(img, cx - 16 * s, base - 44 * s, cx + 16 * s, base, mix(wall, {0, 0, 0}, 0.6f));
}

// Three overlapping ellipses make the crown, the middle one raised by 0.12 of the height, so the
// top lies at 0.92 h. The trunk reaches 0.4 h and ends inside the crown, which begins at 0.3 h.
void tree(RgbaImage& img, float x, float base, float h, Rgb c) {
  fill(img, x - h * 0.03f, base - h * 0.4f, x + h * 0.03f, base, c);
  for (int i = 0; i < 3; ++i) ellipse(img, x + float(i - 1) * h * 0.12f, base - h * (0.55f + 0.12f * float(i % 2)), h * 0.2f, h * 0.25f, c);
}

// Selects the coat colour, the build and the headgear in figure(): Lady and Maid get a long gown,
// Inspector and Butler legs under a coat.
enum Kind { Inspector, Lady, Butler, Maid };

// A standing figure of height h, feet at (cx, base): coat or dress, head, hat or hair.
void figure(RgbaImage& img, Kind kind, float cx, float base, float h, bool facingRight) {
  const Rgb skin = hex(0xE8C39E), dark = hex(0x1C1712);
  // `head` is half the head's height and `neck` is the row where the chin meets the collar. For h
  // = 200, head is 15, the neck lies 167 above the feet and the bare head ends at 197; the
  // Inspector's hat rises to 209. `dir` shifts only details of the head, as the body is drawn the
  // same both ways.
  const float head = h * 0.075f, neck = base - h + head * 2.2f, dir = facingRight ? 1.0f : -1.0f;
  Rgb coat = kind == Inspector ? hex(0x6B5A3A) : kind == Lady ? hex(0x6E1F3A) : kind == Butler ? hex(0x15151C) : hex(0x2C3550);
  if (kind == Lady || kind == Maid) {
    polygon(img, {{cx - h * 0.09f, neck}, {cx + h * 0.09f, neck}, {cx + h * 0.22f, base}, {cx - h * 0.22f, base}}, coat);
    if (kind == Maid) polygon(img, {{cx - h * 0.07f, neck + h * 0.15f}, {cx + h * 0.07f, neck + h * 0.15f}, {cx + h * 0.12f, base - h * 0.05f}, {cx - h * 0.12f, base - h * 0.05f}}, hex(0xF2EEE4));
  } else {
    // The hem decides how much leg shows: 22% of the height under the Inspector's long coat, 42%
    // under the Butler's short one.
    const float hem = kind == Inspector ? base - h * 0.22f : base - h * 0.42f;
    // The legs start 4 pixels above the hem and are painted before the coat, which hides the
    // joint.
    fill(img, cx - h * 0.06f, hem - 4, cx - h * 0.015f, base, dark);
    fill(img, cx + h * 0.015f, hem - 4, cx + h * 0.06f, base, dark);
    polygon(img, {{cx - h * 0.1f, neck}, {cx + h * 0.1f, neck}, {cx + h * 0.13f, hem}, {cx - h * 0.13f, hem}}, coat);
    if (kind == Butler) {
      polygon(img, {{cx - h * 0.03f, neck}, {cx + h * 0.03f, neck}, {cx, neck + h * 0.2f}}, hex(0xF4F1EA));
      // A pointed tail hangs from the Butler's hem down to a quarter of his height above the feet.
      polygon(img, {{cx - h * 0.12f, hem}, {cx - h * 0.02f, hem}, {cx - h * 0.08f, base - h * 0.25f}}, coat);
    }
  }
  // Arms.
  fill(img, cx - h * 0.13f, neck + h * 0.02f, cx - h * 0.09f, neck + h * 0.32f, mix(coat, dark, 0.3f));
  fill(img, cx + h * 0.09f, neck + h * 0.02f, cx + h * 0.13f, neck + h * 0.32f, mix(coat, dark, 0.3f));
  ellipse(img, cx, neck - head, head * 0.85f, head, skin);
  ellipse(img, cx + dir * head * 0.45f, neck - head * 1.05f, head * 0.12f, head * 0.12f, dark);
  // Hats and hair go on after the head so that they cover the top of it.
  switch (kind) {
    case Inspector:
      fill(img, cx - head * 1.6f, neck - head * 1.85f, cx + head * 1.6f, neck - head * 1.55f, dark);
      ellipse(img, cx, neck - head * 2.1f, head * 0.95f, head * 0.7f, dark);
      fill(img, cx - head * 0.3f + dir * head * 0.5f, neck - head * 0.55f, cx + head * 0.3f + dir * head * 0.5f, neck - head * 0.4f, hex(0x5A4030));
      break;
    case Lady:
      ellipse(img, cx - dir * head * 0.6f, neck - head * 1.6f, head * 0.6f, head * 0.55f, hex(0x4A2A18));
      ellipse(img, cx, neck - head * 1.7f, head * 0.9f, head * 0.45f, hex(0x4A2A18));
      break;
    case Butler:
      ellipse(img, cx, neck - head * 1.75f, head * 0.8f, head * 0.3f, hex(0x9A9A9A));
      break;
    case Maid:
      ellipse(img, cx, neck - head * 1.8f, head * 0.9f, head * 0.35f, hex(0xF2EEE4));
      break;
  }
}

// A magnifying glass held out at (x, y).
void magnifier(RgbaImage& img, float x, float y, float r) {
  // Painted from back to front: the rim covers the upper end of the handle, and the glass leaves a
  // ring 0.2 r wide. The glass is laid over the filled rim disc, so the rim's colour shows through
  // it and not the scene behind.
  fill(img, x - r * 0.15f, y + r * 0.8f, x + r * 0.15f, y + r * 2.2f, hex(0x3A2A1A));
  ellipse(img, x, y, r, r, hex(0xB08A3A));
  ellipse(img, x, y, r * 0.8f, r * 0.8f, hex(0xCFE6F0), 0.8f);
  ellipse(img, x - r * 0.3f, y - r * 0.3f, r * 0.2f, r * 0.15f, {1, 1, 1}, 0.8f);
}

// All sizes follow `r`, so the same drawing serves as a close-up and as a small prop. The order
// matters: the gold plate covers the inner parts of the twelve beads, then the stone and its
// highlight go on top.
void brooch(RgbaImage& img, float x, float y, float r) {
  for (int i = 0; i < 12; ++i) {
    double a = double(i) * kPi / 6;
    ellipse(img, x + r * float(std::cos(a)), y + r * 0.8f * float(std::sin(a)), r * 0.22f, r * 0.22f, hex(0xE8C060));
  }
  ellipse(img, x, y, r * 0.95f, r * 0.78f, hex(0xC8962E));
  ellipse(img, x, y, r * 0.6f, r * 0.5f, hex(0x9E1030));
  ellipse(img, x - r * 0.2f, y - r * 0.18f, r * 0.16f, r * 0.12f, {1, 0.8f, 0.85f}, 0.9f);
  // Sparkles, given as an offset and an arm length in units of r, each drawn as two thin crossed
  // diamonds. At r = 70 the first sits 112 left and 84 up with arms of 21 pixels.
  for (auto [dx, dy, s] : {std::tuple{-1.6f, -1.2f, 0.3f}, {1.5f, -0.9f, 0.22f}, {1.1f, 1.3f, 0.18f}}) {
    polygon(img, {{x + dx * r, y + dy * r - s * r}, {x + dx * r + s * r * 0.2f, y + dy * r}, {x + dx * r, y + dy * r + s * r}, {x + dx * r - s * r * 0.2f, y + dy * r}}, {1, 1, 0.9f});
    polygon(img, {{x + dx * r - s * r, y + dy * r}, {x + dx * r, y + dy * r - s * r * 0.2f}, {x + dx * r + s * r, y + dy * r}, {x + dx * r, y + dy * r + s * r * 0.2f}}, {1, 1, 0.9f});
  }
}

// A room: wallpaper stripes over a wainscot and a boarded floor.
void interior(RgbaImage& img, Rgb paper, Rgb wood, float floorY) {
  // Repaints the whole picture, so furniture and figures have to follow it.
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      Rgb c;
      if (float(y) < floorY - 70) {
        // Integer division makes stripes 18 pixels wide, alternately plain and slightly darkened.
        c = (x / 18) % 2 ? paper : mix(paper, {0, 0, 0}, 0.12f);
      } else if (float(y) < floorY) {
        c = mix(wood, {0, 0, 0}, 0.25f + 0.1f * float((x / 60) % 2));
      } else {
        float grain = paint::noise(float(x) * 0.02f, float(y) * 0.3f, 5);
        // Dark joints 2 pixels high recur every 24 rows, counted from the floor's edge: with
        // floorY = 280 they fall on rows 280, 281, 304, 305 and so on. The noise varies slowly
        // across and fast down, so the grain runs along the boards.
        c = mix(wood, {0, 0, 0}, 0.1f + 0.2f * grain + ((y - int(floorY)) % 24 < 2 ? 0.3f : 0.0f));
      }
      paint::put(img, x, y, c, 1);
    }
}

// --- lettering ----------------------------------------------------------------------------

struct Text {
  // Borrowed, not owned: the typesetter has to outlive this object.
  paint::Typesetter& type;
  // The install whose words are painted: the lines of the "scenes" text table, found by the
  // English lines joined by blanks, parted by line feeds.
  std::string lang = "en";
  // The key depends on the wording but not on where the lines break, so {"a b", "c"} and {"a", "b
  // c"} find the same entry. Rewording a line in this unit therefore needs the table's key changed
  // as well.
  std::vector<std::string> words(const std::vector<std::string>& english) {
    std::string key;
    for (const std::string& s : english) key += (key.empty() ? "" : " ") + s;
    return content::paintedLines(lang, "scenes", key, english);
  }
  void lines(RgbaImage& img, const char* font, int pixels, const std::vector<std::string>& text, int x, int y,
             Rgb c, bool centred = false) {
    // Looks the words up before drawing. caption() and balloon() call draw() instead, because they
    // have already looked theirs up in order to measure them.
    draw(img, font, pixels, words(text), x, y, c, centred);
  }
  void draw(RgbaImage& img, const char* font, int pixels, const std::vector<std::string>& text, int x, int y, Rgb c,
            bool centred = false) {
    // All lines are set into one mask first, and the colour is then laid through it in a single
    // pass. `y` is the top of the first line, while `x` is the left edge, or the middle when
    // centred.
    Mask m(img.width, img.height);
    int baseline = y + pixels;
    for (const std::string& line : text) {
      if (centred)
        type.setCentred(m, paint::urw(font), pixels, line, x, baseline);
      else
        type.set(&m, paint::urw(font), pixels, line, x, baseline);
      // Integer line step of a quarter more than the type size: 22 gives 27, 21 gives 26.
      baseline += pixels * 5 / 4;
    }
    for (int yy = 0; yy < img.height; ++yy)
      for (int xx = 0; xx < img.width; ++xx)
        if (m.get(xx, yy) > 0) over(img, xx, yy, c, m.get(xx, yy));
  }
  // Without a mask nothing is drawn, and the returned advance serves as the width.
  int width(const char* font, int pixels, const std::string& s) { return type.set(nullptr, paint::urw(font), pixels, s, 0, 0); }

  // The narrator's box in a panel's corner: cream, ruled, italic.
  void caption(RgbaImage& img, const std::vector<std::string>& english, int x, int y) {
    const std::vector<std::string> text = words(english);
    // The widest line is measured after the lookup, so the box grows with a longer translation.
    int w = 0;
    for (const std::string& s : text) w = std::max(w, width("C059-Italic.otf", 22, s));
    // 27 is the line step draw() uses for 22-pixel type, and the two must change together. Two
    // lines make a box 70 high; across, the extra 24 is 12 pixels of padding on both sides.
    const int h = int(text.size()) * 27 + 16;
    fill(img, float(x), float(y), float(x + w + 24), float(y + h), hex(0xF3E6B8));
    frame(img, x, y, x + w + 24, y + h, 2, hex(0x2A1A0A));
    draw(img, "C059-Italic.otf", 22, text, x + 12, y + 6, hex(0x2A1A0A));
  }
  // A speech balloon centred on (cx, cy) with its tail to (tx, ty).
  void balloon(RgbaImage& img, const std::vector<std::string>& english, float cx, float cy, float tx, float ty) {
    const std::vector<std::string> text = words(english);
    int w = 0;
    for (const std::string& s : text) w = std::max(w, width("C059-Roman.otf", 21, s));
    // The radii exceed half the text block because an ellipse narrows towards the first and last
    // lines. A text 200 wide in two lines gets rx = 142 and ry = 50, with baselines 13 above and
    // 13 below the centre.
    const float rx = float(w) * 0.62f + 18, ry = float(text.size()) * 15 + 20;
    // The order builds the outline: dark tail and dark ellipse first, then a white tail, narrower
    // and drawn back 6% from the tip, and a white ellipse 3 pixels smaller. The white tail cuts
    // through the dark rim, so balloon and tail join without a line between them.
    polygon(img, {{cx - rx * 0.25f, cy}, {cx + rx * 0.05f, cy}, {tx, ty}}, hex(0x101010));
    ellipse(img, cx, cy, rx + 3, ry + 3, hex(0x101010));
    polygon(img, {{cx - rx * 0.22f, cy}, {cx + rx * 0.02f, cy}, {tx + (cx - tx) * 0.06f, ty + (cy - ty) * 0.06f}}, {1, 1, 1});
    ellipse(img, cx, cy, rx, ry, {1, 1, 1});
    draw(img, "C059-Roman.otf", 21, text, int(cx), int(cy - ry + 16), hex(0x101010), true);
  }
};

// --- pages --------------------------------------------------------------------------------

struct Panel {
  // Position and size on the page. The painter sees only a picture of w by h with its own origin
  // at the top left.
  int x, y, w, h;
};

// A page of panels on dark paper, each panel painted by its function and ruled in black.
template <class... Painters>
RgbaImage page(const std::vector<Panel>& panels, Painters... painters) {
  RgbaImage img(kPageW, kPageH);
  for (int y = 0; y < kPageH; ++y)
    for (int x = 0; x < kPageW; ++x) {
      float n = paint::noise(float(x) * 0.05f, float(y) * 0.05f, 3);
      paint::put(img, x, y, mix(hex(0x1E1812), hex(0x2A2118), n), 1);
    }
  std::vector<std::function<void(RgbaImage&)>> fns = {painters...};
  // Panels and painters pair up by position, and the shorter list ends the loop: a panel without a
  // painter stays bare paper.
  for (size_t i = 0; i < panels.size() && i < fns.size(); ++i) {
    const Panel& p = panels[i];
    // Painting into a separate picture clips whatever the painter draws at the panel's edges and
    // keeps it off its neighbours.
    RgbaImage art(p.w, p.h);
    fns[i](art);
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const uint8_t* c = art.at(x, y);
        img.set(p.x + x, p.y + y, c[0], c[1], c[2], 255);
      }
    // The ruling starts 4 pixels outside the panel and is 5 wide, so it also covers the outermost
    // pixel of the art and hides the seam. A gutter of 16 keeps 8 pixels of paper between two
    // rulings.
    frame(img, p.x - 4, p.y - 4, p.x + p.w + 4, p.y + p.h + 4, 5, hex(0x050403));
  }
  return img;
}

// Stop positions are fractions of the way down to the horizon, not of the picture: with a horizon
// of 300 the stop at 0.6 lies on row 180.
const std::vector<paint::Stop> kDusk = {{0, 0x1A2240}, {0.6f, 0x6A4A6A}, {1, 0xD88A50}};
const std::vector<paint::Stop> kNight = {{0, 0x070A1A}, {1, 0x22304A}};
const std::vector<paint::Stop> kDawn = {{0, 0x3A5A8A}, {0.7f, 0xE0A080}, {1, 0xF6D8A0}};

// Paints the pages of all languages in memory, then writes them file by file, and finally
// synthesizes and writes the music.
void generate(const std::string& root) {
  paint::Typesetter type;
  Text t{type};
  const Rgb lamp = hex(0xFFD870);
  // Margins of 24 and gutters of 16; the buttons sit in the bottom margin.
  const std::vector<Panel> wideOverTwo = {{24, 24, 976, 400}, {24, 440, 480, 256}, {520, 440, 480, 256}};
  // The three layouts end on the same row, here 24 + 330 + 16 + 326 = 696, which leaves 72 rows
  // below for the buttons.
  const std::vector<Panel> twoOverWide = {{24, 24, 480, 330}, {520, 24, 480, 330}, {24, 370, 976, 326}};
  const std::vector<Panel> oneTall = {{24, 24, 976, 672}};

  // Each install's pages carry the words of its language.
  std::map<std::string, std::vector<RgbaImage>> intros, finals;
  for (const std::string& lang : content::languages()) {
    // Must be set before the pages are painted: the painters hold `t` by reference and run inside
    // page(), which is also why they may capture locals.
    t.lang = lang;
    std::vector<RgbaImage>& intro = intros[lang];
    intro.push_back(page(
        wideOverTwo,
        [&](RgbaImage& a) {
          sky(a, kDusk, 300);
          ellipse(a, 820, 90, 36, 36, hex(0xF6E8C0));
          hills(a, 300, hex(0x2A2A26), hex(0x12120E), 4);
          manor(a, 488, 310, 0.9f, hex(0x3A3430), lamp, 0.45f);
          for (float x : {90.0f, 170.0f, 800.0f, 900.0f}) tree(a, x, 320, 160, hex(0x141612));
          t.caption(a, {"Wyckholt Manor, on a foggy autumn evening."}, 16, 16);
        },
        [&](RgbaImage& a) {
          sky(a, kNight, 256);
          hills(a, 170, hex(0x1E2418), hex(0x0C0E0A), 7);
          manor(a, 360, 176, 0.35f, hex(0x2A2624), lamp, 0.5f);
          // The strip is painted before the figure, whose feet at 236 lie below it, so he stands
          // in front.
          fill(a, 0, 200, 480, 214, hex(0x4A4034));
          figure(a, Inspector, 130, 236, 170, true);
          t.caption(a, {"A telegram brought the inspector", "from town at once."}, 12, 12);
        },
        [&](RgbaImage& a) {
          interior(a, hex(0x7A5A40), hex(0x5A3A22), 210);
          figure(a, Lady, 330, 246, 140, false);
          // The tail ends just beside the figure's head, whose centre is near (330, 119). Moving
          // or resizing the figure means moving this point too.
          t.balloon(a, {"My brooch! It lay on my", "dressing table last night."}, 190, 56, 310, 110);
        }));
    intro.push_back(page(
        twoOverWide,
        [&](RgbaImage& a) {
          interior(a, hex(0x6A7A5A), hex(0x4A3220), 280);
          figure(a, Butler, 140, 322, 185, true);
          figure(a, Maid, 330, 322, 165, false);
          t.balloon(a, {"Nobody left the house,", "Inspector. I locked every door."}, 270, 64, 160, 120);
        },
        [&](RgbaImage& a) {
          interior(a, hex(0x5A4A6A), hex(0x4A3220), 280);
          figure(a, Inspector, 340, 322, 190, false);
          t.balloon(a, {"Then the thief is still here,", "and so is the brooch."}, 180, 64, 300, 130);
        },
        [&](RgbaImage& a) {
          sky(a, kNight, 326);
          ellipse(a, 150, 70, 30, 30, hex(0xEDEAD8));
          hills(a, 250, hex(0x1A1E16), hex(0x0A0C08), 9);
          manor(a, 620, 262, 0.75f, hex(0x2A2624), lamp, 0.7f);
          t.caption(a, {"One by one the lamps were lit. Nobody would sleep", "at Wyckholt until the brooch was found."}, 16, 16);
        }));
    intro.push_back(page(
        oneTall,
        [&](RgbaImage& a) {
          interior(a, hex(0x6A4A34), hex(0x40281A), 520);
          // A bookcase and a desk under the lamp.
          fill(a, 600, 80, 900, 450, hex(0x3A2414));
          // Five shelves of fourteen spines, 16 wide at steps of 20. They end at x = 888 and y =
          // 426, inside the case. The fractional part of a multiple of 0.37 varies the colour in a
          // repeatable way.
          for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 14; ++b)
              fill(a, 612 + float(b) * 20, 96 + float(r) * 70, 628 + float(b) * 20, 146 + float(r) * 70,
                   mix(hex(0x7A2A20), hex(0x2A4A6A), std::fmod(float(b * 7 + r * 3) * 0.37f, 1.0f)));
          fill(a, 120, 420, 520, 450, hex(0x4A2C18));
          fill(a, 140, 450, 170, 560, hex(0x3A2214));
          fill(a, 470, 450, 500, 560, hex(0x3A2214));
          // The glow is laid over the wall and desk but before the figure, so he is not tinted by
          // it.
          ellipse(a, 320, 300, 260, 200, lamp, 0.12f);
          figure(a, Inspector, 350, 600, 380, false);
          magnifier(a, 250, 400, 34);
          t.caption(a, {"Eight days and nights to search the house, by daylight and by lamplight.",
                       "Find what is hidden, and the house will tell the rest."}, 16, 16);
        }));

    std::vector<RgbaImage>& final = finals[lang];
    final.push_back(page(
        oneTall,
        [&](RgbaImage& a) {
          interior(a, hex(0x6A5A40), hex(0x4A3020), 520);
          ellipse(a, 488, 330, 300, 260, lamp, 0.15f);
          fill(a, 300, 380, 680, 400, hex(0x5A1020));
          ellipse(a, 490, 380, 190, 40, hex(0x7A1A2A));
          brooch(a, 490, 340, 70);
          t.caption(a, {"Eight days, three nights of watching, and at last", "the brooch came out of the library clock."}, 16, 16);
        }));
    final.push_back(page(
        twoOverWide,
        [&](RgbaImage& a) {
          interior(a, hex(0x6A7A5A), hex(0x4A3220), 280);
          figure(a, Inspector, 120, 322, 190, true);
          figure(a, Butler, 360, 322, 185, false);
          t.balloon(a, {"The letter, the accounts,", "the clock: they all lead to you."}, 240, 60, 140, 120);
        },
        [&](RgbaImage& a) {
          interior(a, hex(0x7A5A40), hex(0x5A3A22), 280);
          figure(a, Butler, 240, 322, 185, true);
          t.balloon(a, {"I only meant to keep it safe", "from Master Edmund's", "creditors, my lady. Truly."}, 250, 80, 250, 150);
        },
        [&](RgbaImage& a) {
          interior(a, hex(0x7A5A40), hex(0x5A3A22), 290);
          figure(a, Lady, 600, 318, 190, false);
          figure(a, Inspector, 380, 318, 200, true);
          // Painted after both figures so that neither coat covers it.
          brooch(a, 540, 236, 18);
          t.balloon(a, {"Thank you, Inspector. Edmund and Mary", "have my blessing. Wyckholt is at peace."}, 680, 64, 610, 130);
        }));
    final.push_back(page(
        oneTall,
        [&](RgbaImage& a) {
          sky(a, kDawn, 470);
          ellipse(a, 780, 420, 70, 70, hex(0xFFF0C0));
          hills(a, 470, hex(0x3A4A2A), hex(0x1A2412), 12);
          // A share of 0.1 leaves three of the fourteen front windows lit at dawn.
          manor(a, 488, 480, 1.2f, hex(0x5A4A40), hex(0xFFE6A0), 0.1f);
          for (float x : {80.0f, 200.0f, 820.0f, 930.0f}) tree(a, x, 500, 220, hex(0x1E2A18));
          // Darkens the foot of the picture so that the pale title, with its baseline at 548 + 96
          // = 644, stands out.
          fill(a, 0, 560, 976, 672, hex(0x0C0A08), 0.35f);
          t.lines(a, "Z003-MediumItalic.otf", 96, {"The End"}, 488, 548, hex(0xF6E6B0), true);
          t.caption(a, {"Morning came to Wyckholt, and with it, peace."}, 16, 16);
        }));
  }

  // The English pages set the count, so "en" has to be among the painted languages. The callback
  // indexes the map with the language it is handed, which must have been painted above as well.
  for (size_t i = 0; i < intros["en"].size(); ++i)
    content::writeEach(root, "gameres/scenes/intro_p" + std::to_string(i + 1) + ".jpg",
                       [&](const std::string& lang) { return content::encodeJpeg(intros[lang][i], 88); });
  for (size_t i = 0; i < finals["en"].size(); ++i)
    content::writeEach(root, "gameres/scenes/final_p" + std::to_string(i + 1) + ".jpg",
                       [&](const std::string& lang) { return content::encodeJpeg(finals[lang][i], 88); });

  // The story music: 24 s in A minor at 60 beats a minute, a plucked arpeggio over a pad.
  const int rate = 44100;
  const double seconds = 24;
  // Four bars of 6 seconds, 1,058,400 samples per channel.
  const size_t n = size_t(seconds * rate);
  std::vector<double> left(n, 0), right(n, 0);
  // MIDI note number to frequency: 69 is 440 Hz and twelve steps halve or double it, so 57 gives
  // 220 Hz.
  auto hz = [](double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); };
  // MIDI notes of one triad per bar: A minor, F major, G major, E major.
  const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * 6.0;
    for (int v = 0; v < 3; ++v) {
      const double f = hz(chords[bar][v] - 12);
      for (size_t i = 0; i < size_t(6.0 * rate); ++i) {
        // Half a sine over the bar: silent at both ends and loudest at 3 seconds, so the chord
        // changes without a click.
        const double tt = double(i) / rate, env = std::sin(kPi * tt / 6.0);
        const double s = 0.05 * env * (std::sin(2 * kPi * f * tt) + 0.3 * std::sin(4 * kPi * f * tt + 0.5));
        const size_t at = (size_t(start * rate) + i) % n;
        // Spreads the three voices: the lowest leans left (1.0 to 0.4), the middle is even (0.7 to
        // 0.7), the highest leans right (0.4 to 1.0).
        left[at] += s * (1.0 - 0.3 * v);
        right[at] += s * (0.4 + 0.3 * v);
      }
    }
    for (int note = 0; note < 12; ++note) {
      const int pattern[12] = {0, 1, 2, 1, 0, 2, 1, 2, 0, 1, 2, 1};
      // Notes 3, 7 and 11 of a bar jump up an octave. In the first bar note 3 takes 60 + 12 = 72,
      // about 523 Hz.
      const double f = hz(chords[bar][pattern[note]] + (note % 4 == 3 ? 12 : 0));
      const double at0 = start + note * 0.5;
      // Notes start half a second apart but ring for 1.6, so they overlap. By then the decay has
      // brought them down to about 0.8% of their level, and the cut is hardly heard.
      for (size_t i = 0; i < size_t(1.6 * rate); ++i) {
        const double tt = double(i) / rate;
        const double s = 0.11 * std::exp(-tt * 3.0) *
                         (std::sin(2 * kPi * f * tt) + 0.4 * std::sin(4 * kPi * f * tt) + 0.15 * std::sin(6 * kPi * f * tt));
        // The position wraps round the end: the last note starts at 23.5 s, and its final 1.1 s
        // are added to the beginning, so the piece loops without a gap.
        const size_t at = (size_t(at0 * rate) + i) % n;
        // Stays between 0.2 and 0.8, so neither side falls silent. The factor 1.4 below gives a
        // centred note 0.7 on both sides, like the pad's middle voice.
        const double pan = 0.5 + 0.3 * std::sin(double(note));
        left[at] += s * (1 - pan) * 1.4;
        right[at] += s * pan * 1.4;
      }
    }
  }
  std::vector<int16_t> pcm(n * 2);
  for (size_t i = 0; i < n; ++i) {
    // Left and right samples alternate. Clamping comes before the conversion because a sum beyond
    // 1 could overflow 16 bits; full scale is 30000, a little under the limit of 32767.
    pcm[2 * i] = int16_t(std::clamp(left[i], -1.0, 1.0) * 30000);
    pcm[2 * i + 1] = int16_t(std::clamp(right[i], -1.0, 1.0) * 30000);
  }
  content::write(root, "gameres/music/storyline.ogg", content::oggBytes(pcm, rate, 2));
}

}  // namespace

CONTENT_GENERATOR(scenes, generate);
