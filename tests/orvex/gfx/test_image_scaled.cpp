#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "image_test_fixture.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/a_sprite.h"

using imagetest::ImageTest;
using imagetest::rgb;
using imagetest::solid;

namespace {

// The drawable pixels a logical span l0..l1 (along x, or y when `vertical`) covers: those
// whose centres lie inside it, the screen drawn into the viewport of the current scene. A
// centre on an end is in at the left and, GL counting rows upwards, at the bottom.
void covered(const platform::ScreenTransform& t, bool vertical, float l0, float l1, int& first, int& last) {
  const float size = float(vertical ? t.logicalHeight : t.logicalWidth);
  const float a = std::round(vertical ? t.toDrawableY(0) : t.toDrawableX(0));
  const float k = (std::round(vertical ? t.toDrawableY(size) : t.toDrawableX(size)) - a) / size;
  const float p0 = a + l0 * k - 0.5f, p1 = a + l1 * k - 0.5f;
  first = vertical ? int(std::floor(p0)) + 1 : int(std::ceil(p0));
  last = vertical ? int(std::floor(p1)) : int(std::ceil(p1)) - 1;
}

}  // namespace

// Drawn larger or smaller than its size (zoomed, or the letterboxed screen scaled down; the
// offscreen window can't grow): a frame cut from a strip shows nothing of its neighbours.
TEST_F(ImageTest, AStripFrameScaledShowsNothingOfItsNeighbours) {
  // Four 8 x 8 frames: red, green, blue, white; the strip shares a page with another picture.
  content::RgbaImage strip = solid(32, 8, 0xFFFF0000u);
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 32; ++x)
      strip.set(x, y, x >= 24 ? 255 : 0, x < 16 || x >= 24 ? 255 : 0, x >= 16 ? 255 : 0, 255);
  put("strip/cursor.png", content::encodePng(strip));
  putPng("strip/other.png", 5, 5, 0xFFFF00FFu);
  aImageManager mgr;
  mgr.LoadImages(put("strip/ImageList.txt", "cursor.png 8888 8888\nother.png 8888 8888\n"), "");
  aImage* cursor = mgr.GetImage("cursor", "");
  ASSERT_NE(cursor, nullptr);
  aSprite sprite;
  for (int k = 0; k < 4; ++k) sprite.addFrame(cursor, aRect(short(8 * k), 0, 8, 8));
  sprite.goFrameByNumber(1, 0);

  struct Case {
    int drawW, drawH;
    float zoom;
  } cases[] = {{1024, 768, 1.25f}, {1024, 768, 2.5f}, {800, 600, 1},
               {1000, 600, 1},     {800, 600, 0.6f},   {800, 600, 1.6f}};
  for (const Case& c : cases) {
    resizeDrawable(c.drawW, c.drawH);
    for (int at : {100, 101, 102, 103}) {
      SCOPED_TRACE(std::to_string(c.drawW) + " zoom " + std::to_string(c.zoom) + " at " + std::to_string(at));
      begin();
      D3DXVECTOR2 zoom(c.zoom, c.zoom);
      sprite.drawf(float(at), float(at), 0xFFFFFFFFu, &zoom, 0, nullptr);
      const platform::ScreenTransform& t = gs->getDevice()->GetScreenTransform();
      const int side = int(8 * c.zoom);
      int x0, x1, y0, y1;
      covered(t, false, float(at), float(at + side), x0, x1);
      covered(t, true, float(at), float(at + side), y0, y1);
      for (int y = y0 - 2; y <= y1 + 2; ++y)
        for (int x = x0 - 2; x <= x1 + 2; ++x) {
          const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
          ASSERT_EQ(rgb(pixel(x, y)), inside ? 0x00FF00u : 0u) << x << "," << y;
        }
      end();
    }
  }
}

// A 1-px outline drawn at any scale keeps all four of its edges whole.
TEST_F(ImageTest, AOnePixelOutlineKeepsItsFourEdgesAtAnyScale) {
  content::RgbaImage outline = solid(20, 12, 0x00000000u);
  for (int x = 0; x < 20; ++x) {
    outline.set(x, 0, 255, 255, 255, 255);
    outline.set(x, 11, 255, 255, 255, 255);
  }
  for (int y = 0; y < 12; ++y) {
    outline.set(0, y, 255, 255, 255, 255);
    outline.set(19, y, 255, 255, 255, 255);
  }
  aImage img(put("outline.png", content::encodePng(outline)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  struct Case {
    int drawW, drawH;
    float zoom;
  } cases[] = {{800, 600, 1},     {1000, 600, 1},     {1024, 768, 0.6f},
               {800, 600, 0.7f},  {1024, 768, 1.25f}, {1024, 768, 1.7f}};
  for (const Case& c : cases) {
    resizeDrawable(c.drawW, c.drawH);
    for (int at : {100, 101, 102, 103, 105}) {
      SCOPED_TRACE(std::to_string(c.drawW) + " zoom " + std::to_string(c.zoom) + " at " + std::to_string(at));
      begin();
      D3DXVECTOR2 zoom(c.zoom, c.zoom);
      img.draw(short(at), short(at), 0xFFFFFFFFu, &zoom, 0, nullptr);
      const platform::ScreenTransform& t = gs->getDevice()->GetScreenTransform();
      int x0, x1, y0, y1;
      covered(t, false, float(at), float(at + int(20 * c.zoom)), x0, x1);
      covered(t, true, float(at), float(at + int(12 * c.zoom)), y0, y1);
      auto white = [&](int x, int y) { return (pixel(x, y) & 0xFF) >= 0xF0; };
      for (int x = x0; x <= x1; ++x) {
        EXPECT_TRUE(white(x, y0)) << "top at " << x;
        EXPECT_TRUE(white(x, y1)) << "bottom at " << x;
      }
      for (int y = y0; y <= y1; ++y) {
        EXPECT_TRUE(white(x0, y)) << "left at " << y;
        EXPECT_TRUE(white(x1, y)) << "right at " << y;
      }
      // Nothing outside the quad, and the inside stays dark.
      EXPECT_EQ(rgb(pixel(x0 - 1, y0)), 0u);
      EXPECT_EQ(rgb(pixel(x0, y0 - 1)), 0u);
      EXPECT_EQ(rgb(pixel(x1 + 1, y1)), 0u);
      EXPECT_EQ(rgb(pixel(x1, y1 + 1)), 0u);
      EXPECT_LT(pixel((x0 + x1) / 2, (y0 + y1) / 2) & 0xFF, 0x10u);
      end();
    }
  }
}
