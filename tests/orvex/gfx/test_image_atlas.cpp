#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/gfx/a_distortiongrid.h"
#include "orvex/gfx/a_imageatlas.h"
#include "orvex/gfx/a_imagemanager.h"

using imagetest::ImageTest;
using imagetest::solid;

namespace {

using Sizes = std::vector<std::pair<uint32_t, uint32_t>>;

// A w x h picture with a 1-px edge of one colour around another (both 0xAARRGGBB).
content::RgbaImage framed(int w, int h, uint32_t edge, uint32_t inside) {
  content::RgbaImage img = solid(w, h, inside);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        img.set(x, y, uint8_t(edge >> 16), uint8_t(edge >> 8), uint8_t(edge), uint8_t(edge >> 24));
  return img;
}

bool near(uint32_t a, uint32_t b, int tolerance) {
  for (int shift = 0; shift < 32; shift += 8)
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance) return false;
  return true;
}

}  // namespace

TEST(AtlasPacking, CellsAndTheirBordersNeverOverlapAndStayOnTheirPages) {
  Sizes many, room{{845, 768}}, big;
  for (uint32_t i = 0; i < 300; ++i) many.emplace_back(37 + i % 20, 23 + i % 31);
  for (uint32_t i = 0; i < 40; ++i) room.emplace_back(120 + i * 3, 250 - i * 2);
  for (int i = 0; i < 9; ++i) big.emplace_back(1000, 1000);
  struct Case {
    const char* what;
    Sizes sizes;
    size_t pages;
  } cases[] = {
      {"one picture", {{10, 7}}, 1},
      {"the largest that fits", {{2044, 2044}}, 1},
      {"two of the largest", {{2044, 2044}, {2044, 1}}, 2},
      {"many small ones", many, 1},
      {"a room's background and objects", room, 1},
      {"four a page", big, 3},
  };
  const uint32_t b = atlas::kBorder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const atlas::Packing p = atlas::pack(c.sizes);
    ASSERT_EQ(p.cells.size(), c.sizes.size());
    EXPECT_EQ(p.pageSizes.size(), c.pages);
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      const atlas::Cell& a = p.cells[i];
      ASSERT_LT(a.page, p.pageSizes.size());
      ASSERT_GE(a.x, b);
      ASSERT_GE(a.y, b);
      EXPECT_LE(a.x + c.sizes[i].first + b, p.pageSizes[a.page].first);
      EXPECT_LE(a.y + c.sizes[i].second + b, p.pageSizes[a.page].second);
      EXPECT_LE(p.pageSizes[a.page].first, atlas::kPageSide);
      EXPECT_LE(p.pageSizes[a.page].second, atlas::kPageSide);
      for (size_t j = 0; j < i; ++j) {
        const atlas::Cell& o = p.cells[j];
        if (o.page != a.page) continue;
        const bool apart = a.x + c.sizes[i].first + b <= o.x - b || o.x + c.sizes[j].first + b <= a.x - b ||
                           a.y + c.sizes[i].second + b <= o.y - b || o.y + c.sizes[j].second + b <= a.y - b;
        ASSERT_TRUE(apart) << i << " and " << j;
      }
    }
  }
}

TEST(AtlasPacking, OnlyPicturesThatFitAPageWithTheirBorder) {
  struct Case {
    uint32_t w, h;
    bool fits;
  } cases[] = {{1, 1, true}, {2044, 2044, true}, {2045, 10, false}, {10, 2045, false}, {0, 5, false}};
  for (const Case& c : cases) EXPECT_EQ(atlas::fits(c.w, c.h), c.fits) << c.w << "x" << c.h;
}

class AtlasTest : public ImageTest {
 protected:
  // A list of a framed PNG, a two-row PNG, a JPEG, a JNG with alpha and a PNG too wide for
  // a page.
  std::string writeList() {
    put("atlas/a.png", content::encodePng(framed(3, 3, 0xFFFF0000u, 0xFFFFFFFFu)));
    content::RgbaImage b = solid(5, 2, 0xFF00FF00u);
    b.set(1, 0, 1, 2, 3, 255);
    b.set(1, 1, 4, 5, 6, 255);
    b.set(4, 1, 0, 0, 255, 128);
    put("atlas/b.png", content::encodePng(b));
    put("atlas/c.jpg", content::encodeJpeg(solid(8, 8, 0xFF808080u), 95));
    content::RgbaImage d = solid(4, 2, 0xFFFFFFFFu);
    d.set(0, 0, 0, 0, 0, 0);
    put("atlas/d.jng", content::encodeJng(d, 100, true));
    putPng("atlas/big.png", 2100, 3, 0xFF0000FFu);
    return put("atlas/ImageList.txt", "a.png 8888 8888\nb.png 8888 8888\nc.jpg 0565 8888\nd.jng 8888 8888\n"
                                      "big.png 8888 8888\n");
  }
};

TEST_F(AtlasTest, PicturesOfAListShareAPageAndReadTheirOwnTexels) {
  aImageManager mgr;
  mgr.LoadImages(writeList(), "");
  aImage* a = mgr.GetImage("a", "");
  aImage* b = mgr.GetImage("b", "");
  aImage* big = mgr.GetImage("big", "");
  ASSERT_TRUE(a && b && big);
  IDirect3DTexture8* page = a->getTexture();
  ASSERT_NE(page, nullptr);
  for (const char* key : {"b", "c", "d"}) EXPECT_EQ(mgr.GetImage(key, "")->getTexture(), page) << key;
  EXPECT_NE(big->getTexture(), page);
  EXPECT_EQ(big->getWidth(), 2100);

  struct Case {
    const char* key;
    int x, y;
    uint32_t argb;
    int tolerance;
  } cases[] = {
      {"a", 0, 0, 0xFFFF0000u, 0}, {"a", 1, 1, 0xFFFFFFFFu, 0}, {"a", 2, 2, 0xFFFF0000u, 0},
      {"a", 3, 0, 0, 0},  // past the picture: nothing, not the border or a neighbour
      {"b", 1, 0, 0xFF010203u, 0}, {"b", 1, 1, 0xFF040506u, 0}, {"b", 4, 1, 0x800000FFu, 0},
      {"b", 0, 1, 0xFF00FF00u, 0}, {"c", 7, 7, 0xFF808080u, 3}, {"d", 0, 0, 0, 0},
      {"d", 3, 1, 0xFFFFFFFFu, 3}, {"big", 2099, 2, 0xFF0000FFu, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    uint32_t got = mgr.GetImage(c.key, "")->getColorAt(c.x, c.y);
    EXPECT_TRUE(near(got, c.argb, c.tolerance)) << std::hex << got;
  }

  // A lock of part of a picture sees its rows through the page's pitch.
  aImage::LockInfo info;
  aRect part(1, 0, 3, 2);
  ASSERT_TRUE(b->lock(info, &part, true));
  EXPECT_EQ(info.data[0], 0xFF010203u);
  EXPECT_EQ(info.data[info.pitch], 0xFF040506u);
  b->unlock();

  // Each texture went to GL once and drawing doesn't send it again.
  EXPECT_EQ(page->m_uploads, 1u);
  EXPECT_EQ(big->getTexture()->m_uploads, 1u);
  begin();
  for (const char* key : {"a", "b", "c", "d", "big"}) mgr.GetImage(key, "")->draw(10, 10);
  end();
  EXPECT_EQ(page->m_uploads, 1u);
  EXPECT_EQ(big->getTexture()->m_uploads, 1u);

  // Writing through a lock changes the picture and none of its neighbours.
  ASSERT_TRUE(a->lock(info, nullptr, false));
  info.data[info.pitch + 1] = 0xFF123456u;
  a->unlock();
  EXPECT_EQ(a->getColorAt(1, 1), 0xFF123456u);
  EXPECT_EQ(b->getColorAt(0, 0), 0xFF00FF00u);

  // Effects are made from the picture's own cell.
  aImage::GrayScaleParam copy;
  ASSERT_TRUE(a->setEffect(aImage::GRAYSCALE, &copy));
  const aImage::ImageTexture* grey = a->GetImageValue()->iTexture[aImage::tGrayscale];
  uint32_t first;
  std::memcpy(&first, grey->texture->m_pData, 4);
  EXPECT_EQ(first, 0xFF555555u);
  EXPECT_EQ(grey->width, 3);
}

// Bilinear filtering reads a texel beyond a cell wherever a quad's samples reach its edge:
// turned sprites and distortion grids. The border must give what clamping gives a picture
// of its own, at every scale the screen may be drawn at.
TEST_F(AtlasTest, CellEdgesFilterLikeTexturesOfTheirOwn) {
  // Neighbours of contrasting colours, so that any bleeding shows.
  const std::vector<std::pair<std::string, content::RgbaImage>> pictures = {
      {"p0", framed(6, 5, 0xFFFF0000u, 0xFF00FF00u)},
      {"p1", framed(7, 4, 0xFF0000FFu, 0xFFFFFF00u)},
      {"p2", framed(5, 7, 0x80FFFFFFu, 0xFF00FFFFu)},
      {"p3", framed(4, 4, 0xFFFF00FFu, 0x00000000u)},
  };
  std::string list;
  for (const auto& p : pictures) {
    put("edges/" + p.first + ".png", content::encodePng(p.second));
    list += p.first + ".png 8888 8888\n";
  }
  aImageManager mgr;
  mgr.LoadImages(put("edges/ImageList.txt", list), "");
  struct Case {
    int drawW, drawH;
    float zoom, angle;
    bool grid;
  } cases[] = {
      {1024, 768, 3.0f, 0.5f, false}, {1000, 600, 2.0f, 0.3f, false}, {800, 600, 1.5f, 1.1f, false},
      {1024, 768, 2.5f, 0, true},     {1000, 600, 3.0f, 0, true},     {800, 600, 0.7f, 0, true},
  };
  for (const Case& c : cases) {
    resizeDrawable(c.drawW, c.drawH);
    for (const auto& p : pictures) {
      SCOPED_TRACE(p.first + " on " + std::to_string(c.drawW) + (c.grid ? " grid" : " sprite") + " zoom " +
                   std::to_string(c.zoom));
      aImage own(tmp.file("edges/" + p.first + ".png"), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
      aImage* cell = mgr.GetImage(p.first, "");
      ASSERT_NE(own.getTexture(), cell->getTexture());
      begin();
      // 320 logical units apart: a whole number of drawable pixels at each scale.
      auto draw = [&](aImage& img, float x) {
        if (c.grid) {
          aDistortionGrid grid(2, 2);
          grid.setImage(&img, nullptr);
          grid.draw(x, 96, c.zoom, c.zoom);
        } else {
          D3DXVECTOR2 zoom(c.zoom, c.zoom);
          img.draw(short(x), 96, 0xFFFFFFFFu, &zoom, c.angle, nullptr);
        }
      };
      draw(own, 96);
      draw(*cell, 416);
      const platform::ScreenTransform& t = gs->getDevice()->GetScreenTransform();
      const int x0 = int(t.toDrawableX(64)), y0 = int(t.toDrawableY(64)), side = int(64 * t.scale());
      const int shift = int(std::lround(320 * t.scale()));
      int differing = 0, lit = 0;
      for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x) {
          // Turned quads at other positions round their weights a level apart at most.
          if (!near(pixel(x, y), pixel(x + shift, y), 1)) ++differing;
          if (imagetest::rgb(pixel(x, y)) != 0) ++lit;
        }
      end();
      EXPECT_EQ(differing, 0);
      EXPECT_GT(lit, 0);
    }
  }
}
