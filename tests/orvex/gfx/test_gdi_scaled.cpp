#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "image_test_fixture.h"
#include "orvex/gfx/a_gdi.h"

using imagetest::ImageTest;
using imagetest::rgb;

namespace {

// Where a logical position lands in drawable pixels (top row 0): the viewport covers the
// logical screen rounded to whole pixels.
struct Mapping {
  float ax, kx, ay, ky;
  explicit Mapping(const platform::ScreenTransform& t) {
    ax = std::round(t.toDrawableX(0));
    kx = (std::round(t.toDrawableX(float(t.logicalWidth))) - ax) / float(t.logicalWidth);
    ay = std::round(t.toDrawableY(0));
    ky = (std::round(t.toDrawableY(float(t.logicalHeight))) - ay) / float(t.logicalHeight);
  }
  float x(float l) const { return ax + l * kx; }
  float y(float l) const { return ay + l * ky; }
};

struct Scaled : ImageTest {
  bool lit(int x, int y) { return rgb(pixel(x, y)) != 0; }
  bool anyLit(int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (lit(x, y)) return true;
    return false;
  }
  // A 1-px horizontal band at logical y from x0 to x1: every drawable column under it has
  // a lit pixel in the rows the band touches, and none a pixel further off.
  void expectRow(const Mapping& m, float x0, float x1, float y, const char* what) {
    const int r0 = int(std::floor(m.y(y))), r1 = int(std::ceil(m.y(y + 1))) - 1;
    for (int c = int(std::ceil(m.x(x0))) + 1; c <= int(std::floor(m.x(x1))) - 2; ++c) {
      EXPECT_TRUE(anyLit(c, c, r0, std::max(r0, r1))) << what << " at column " << c;
      EXPECT_FALSE(lit(c, r0 - 1) || lit(c, std::max(r0, r1) + 1)) << what << " spills at column " << c;
    }
  }
  void expectColumn(const Mapping& m, float x, float y0, float y1, const char* what) {
    const int c0 = int(std::floor(m.x(x))), c1 = int(std::ceil(m.x(x + 1))) - 1;
    for (int r = int(std::ceil(m.y(y0))) + 1; r <= int(std::floor(m.y(y1))) - 2; ++r) {
      EXPECT_TRUE(anyLit(c0, std::max(c0, c1), r, r)) << what << " at row " << r;
      EXPECT_FALSE(lit(c0 - 1, r) || lit(std::max(c0, c1) + 1, r)) << what << " spills at row " << r;
    }
  }
  // The four edges of a 1-px frame around x, y, w, h, each edge on the outermost unit.
  void expectFrame(const Mapping& m, float x, float y, float w, float h, const char* what) {
    expectRow(m, x, x + w, y, (std::string(what) + " top").c_str());
    expectRow(m, x, x + w, y + h - 1, (std::string(what) + " bottom").c_str());
    expectColumn(m, x, y, y + h, (std::string(what) + " left").c_str());
    expectColumn(m, x + w - 1, y, y + h, (std::string(what) + " right").c_str());
    EXPECT_FALSE(anyLit(int(m.x(x + 3)), int(m.x(x + w - 3)), int(m.y(y + 3)), int(m.y(y + h - 3)))) << what;
  }
};

}  // namespace

// Drawn into letterboxed screens smaller than the logical one (the offscreen window can't
// grow) and at one pixel a unit, at whole and sub-pixel positions: 1-px bands, outlines,
// lines and rings lose no edge and no part.
TEST_F(Scaled, OnePixelPrimitivesStayWholeAtAnyScale) {
  struct Case {
    int drawW, drawH;
  } cases[] = {{800, 600}, {640, 480}, {1000, 600}, {512, 384}, {1024, 700}, {1024, 768}};
  aGDI gdi;
  gdi.SetColor(0xFF80FF80u);
  for (const Case& c : cases) {
    resizeDrawable(c.drawW, c.drawH);
    for (float at : {100.0f, 100.25f, 100.5f, 100.75f, 240.0f, 241.4f}) {
      SCOPED_TRACE(std::to_string(c.drawW) + "x" + std::to_string(c.drawH) + " at " + std::to_string(at));
      begin();
      const Mapping m(gs->getDevice()->GetScreenTransform());
      // A frame of four 1-px filled bands, as the interface draws its outlines.
      const float x = at, y = at, w = 120, h = 64;
      gdi.Rect(x, y, 1, h, true);
      gdi.Rect(x, y, w, 1, true);
      gdi.Rect(x + w - 1, y, 1, h, true);
      gdi.Rect(x, y + h - 1, w, 1, true);
      // An outline, and a horizontal and a vertical line through the middles of their units.
      gdi.Rect(x + 200, y, w, h, false);
      gdi.Line(x + 400, y, x + 500, y);
      gdi.Line(x + 400, y + 10, x + 400, y + 60);
      // A ring one unit wide.
      const float cx = x + 600, cy = y + 40, r = 30;
      gdi.Donut(cx, cy, r - 1, r - 1, cx, cy, r, r);
      frame.clear();
      expectFrame(m, x, y, w, h, "bands");
      expectFrame(m, x + 200, y, w, h, "outline");
      expectRow(m, x + 400, x + 500, y, "line");
      expectColumn(m, x + 400, y + 10, y + 60, "upright line");
      // Every point of the ring's middle circle lies near a lit pixel's centre: a diagonal run
      // of pixels touching at corners is whole, a missing pixel is not.
      for (int step = 0; step < 1440; ++step) {
        const float a = float(step) * 6.2831855f / 1440;
        const float px = m.x(cx + std::cos(a) * (r - 0.5f)), py = m.y(cy + std::sin(a) * (r - 0.5f));
        bool near = false;
        for (int yy = int(std::floor(py - 0.5f)); yy <= int(std::floor(py + 0.5f)); ++yy)
          for (int xx = int(std::floor(px - 0.5f)); xx <= int(std::floor(px + 0.5f)); ++xx)
            near = near || (lit(xx, yy) && std::hypot(float(xx) + 0.5f - px, float(yy) + 0.5f - py) <= 0.75f);
        EXPECT_TRUE(near) << "ring at " << step / 4.0f << " degrees";
      }
      EXPECT_FALSE(lit(int(m.x(cx)), int(m.y(cy))));
      end();
    }
  }
}

// Only a span that would light no pixel is widened, to the pixel under its middle; empty
// spans stay empty and the order of the ends is kept.
TEST(ScreenTransformCoverPixel, WidensOnlySpansThatLightNoPixel) {
  platform::ScreenTransform scaled;  // 800 x 600: 0.78125 pixels a unit
  scaled.drawableWidth = 800;
  scaled.drawableHeight = 600;
  const platform::ScreenTransform whole;
  const float k = 0.78125f;
  struct Case {
    const platform::ScreenTransform* t;
    float l0, l1, want0, want1;
  } cases[] = {
      {&scaled, 100.5f, 101.5f, 78 / k, 79 / k},  // 78.52..79.30: no centre inside
      {&scaled, 101.5f, 100.5f, 79 / k, 78 / k},  // the same, ends swapped
      {&scaled, 240, 241, 187 / k, 188 / k},      // 187.5..188.28: a centre on the end only
      {&scaled, 100, 101, 100, 101},              // 78.13..78.91 holds 78.5
      {&scaled, 100, 102, 100, 102},
      {&scaled, 100, 100, 100, 100},              // empty
      {&whole, 10, 10.5f, 10, 11},
      {&whole, 10, 11, 10, 11},
      {&whole, 10.5f, 11.5f, 10.5f, 11.5f},       // a whole pixel wide
  };
  for (const Case& c : cases) {
    for (bool vertical : {false, true}) {
      float l0 = c.l0, l1 = c.l1;
      c.t->coverPixel(l0, l1, vertical);
      EXPECT_NEAR(l0, c.want0, 1e-3f) << c.l0 << ".." << c.l1 << (vertical ? " down" : " across");
      EXPECT_NEAR(l1, c.want1, 1e-3f) << c.l0 << ".." << c.l1 << (vertical ? " down" : " across");
    }
  }
}
