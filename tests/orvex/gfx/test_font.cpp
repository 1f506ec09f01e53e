#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "image_test_fixture.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_image.h"

using imagetest::ImageTest;
using imagetest::rgb;

namespace {

const char* kGlyphs =
    "[Charlist]\n"
    "41=0 0 10 20 1 2\n"
    "42=10 0 12 20 0 1\n"
    "5F=22 0 4 20 0 0\n"
    "zz=0 0 1 1 0 0\n"
    "10000=0 0 1 1 0 0\n"
    "43=0 0 5 5 0 0\n"
    "43=30 0 6 18 0.5 0.25\n"
    "44=1 2 bad\n";

class FontTest : public ImageTest {
 protected:
  FontTest() { putPng("fonts/glyphs.png", 64, 20, 0xFFFFFFFFu); }
  // A description in the fonts folder with the given [General] lines and the glyphs above.
  std::string describe(const std::string& name, const std::string& general) {
    return put("fonts/" + name, "[General]\nTexture=glyphs.png\n" + general + kGlyphs);
  }
  std::string plain() { return describe("plain.txt", "Format16=0565\nFormat32=8888\nCharSpacing=3\n"); }
  std::string underlined() {
    return describe("under.txt",
                    "Format16=8888\nFormat32=8888\nCharSpacing=3\nUnderlineDY=18\nUnderlineColor=0xFF00FF00\n");
  }
  // The lit columns and rows of the frame within a window around the text.
  aRect litArea(int x0, int y0, int x1, int y1) {
    int minX = 10000, minY = 10000, maxX = -1, maxY = -1;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (rgb(pixel(x, y))) {
          minX = std::min(minX, x);
          maxX = std::max(maxX, x);
          minY = std::min(minY, y);
          maxY = std::max(maxY, y);
        }
    if (maxX < 0) return aRect(0, 0, 0, 0);
    return aRect(short(minX), short(minY), (unsigned short)(maxX - minX + 1), (unsigned short)(maxY - minY + 1));
  }
};

}  // namespace

TEST_F(FontTest, ParsesTheDescription) {
  aFont font(plain());
  EXPECT_EQ(font.getImage()->GetImageValue()->low_format, D3DFMT_R5G6B5);
  EXPECT_EQ(font.getImage()->GetImageValue()->high_format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(font.getImage()->getWidth(), 64);
  EXPECT_FLOAT_EQ(font.getCharSpacing(), 3);
  EXPECT_FLOAT_EQ(font.getFontHeight(), 20);
  EXPECT_FLOAT_EQ(font.getUnderlineDY(), 0);
  EXPECT_EQ(font.getUnderlineColor(), 0xFFFFFFFFu);
  EXPECT_EQ(font.getCharRect(L'A'), aRect(0, 0, 10, 20));
  EXPECT_FLOAT_EQ(font.getCharDA(L'A'), 1);
  EXPECT_FLOAT_EQ(font.getCharDC(L'A'), 2);
  // Listed twice: the last line wins.
  EXPECT_EQ(font.getCharRect(L'C'), aRect(30, 0, 6, 18));
  EXPECT_FLOAT_EQ(font.getCharDC(L'C'), 0.25f);
  // Malformed: what parsed is kept, the rest stays 0.
  EXPECT_EQ(font.getCharRect(L'D'), aRect(1, 2, 0, 0));
  EXPECT_FALSE(font.isCharValid(wchar_t(0x10000)));
  EXPECT_FALSE(font.isCharValid(L'z'));
  EXPECT_EQ(font.getCharRect(L'z'), aRect(0, 0, 0, 0));
  EXPECT_FALSE(logHas("aFont. Unknown texture format"));
}

TEST_F(FontTest, MeasuresWithAdvancesAndSpacing) {
  aFont font(plain());
  struct Case {
    std::wstring text;
    float size;
    float w, h;
  } cases[] = {
      {L"AB", 1, 27, 20},
      {L"A", 1, 10, 20},
      {L"", 1, 0, 20},
      {L"AB", 2, 54, 40},
      {L"AB", -40, 54, 40},
      // A character without glyph takes no room but still counts as a position.
      {std::wstring(L"A") + wchar_t(0x10000) + L"B", 1, 27, 20},
      {L"xA", 1, 11, 20},
      // With no underlining "_" is an ordinary glyph.
      {L"_A", 1, 4 + 3 + 10 + 1, 20},
  };
  for (const Case& c : cases) {
    font.setSize(c.size);
    D3DXVECTOR2 r = font.getTextRect(c.text);
    EXPECT_FLOAT_EQ(r.x, c.w) << c.size;
    EXPECT_FLOAT_EQ(r.y, c.h) << c.size;
  }
  font.setSize(1);
  EXPECT_FLOAT_EQ(font.getTextRect(std::string("AB")).x, 27);
  // Narrow strings are bytes 0 to 255: 0xC1 is not 'A'.
  EXPECT_FLOAT_EQ(font.getTextRect(std::string("\xC1")).x, 0);
}

TEST_F(FontTest, UnderlineMarkersTakeNoRoom) {
  aFont font(underlined());
  EXPECT_FLOAT_EQ(font.getUnderlineDY(), 18);
  EXPECT_EQ(font.getUnderlineColor(), 0xFF00FF00u);
  EXPECT_FLOAT_EQ(font.getTextRect(L"_B").x, font.getTextRect(L"B").x);
  // The glyph after a leading marker is not first: it gets its extra advance.
  EXPECT_FLOAT_EQ(font.getTextRect(L"_AB").x, 28);

  begin();
  font.print(100, 50, L"_AB", 0);
  // A drawn at 101 (after its advance 1); the line runs from 99.5 to the pen after A's advances.
  frame.clear();
  EXPECT_EQ(rgb(pixel(101, 60)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(100, 60)), 0u);
  EXPECT_EQ(rgb(pixel(105, 68)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(113, 68)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(105, 67)), 0xFFFFFFu);
  // B is not underlined.
  EXPECT_EQ(rgb(pixel(125, 68)), 0xFFFFFFu);
  end();
}

TEST_F(FontTest, PrintAlignsToThePoint) {
  aFont font(plain());
  struct Case {
    int align;
    float x, y;
    aRect lit;
  } cases[] = {
      {0, 100, 50, aRect(100, 50, 10, 20)},
      {aFont::ALIGN_HCENTER, 100, 50, aRect(95, 50, 10, 20)},
      {aFont::ALIGN_RIGHT | aFont::ALIGN_HCENTER, 100, 50, aRect(90, 50, 10, 20)},
      {aFont::ALIGN_VCENTER, 100, 50, aRect(100, 40, 10, 20)},
      {aFont::ALIGN_BOTTOM | aFont::ALIGN_VCENTER, 100, 50, aRect(100, 30, 10, 20)},
      // The sprite truncates a pen of 100.6; snapping rounds it to 101.
      {0, 100.6f, 50, aRect(100, 50, 10, 20)},
      {aFont::ALIGN_SNAP, 100.6f, 50.4f, aRect(101, 50, 10, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    begin();
    font.print(c.x, c.y, std::string("A"), c.align);
    EXPECT_EQ(litArea(60, 10, 140, 90), c.lit);
    end();
  }
}

// A snapped pen far off the screen once wrapped through a short back onto it.
TEST_F(FontTest, SnappedTextFarOffTheScreenIsNotDrawn) {
  aFont font(plain());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float x, y;
  } cases[] = {{65636, 50}, {63354.6f, 50}, {-65436, 50}, {100, 65586}, {100, -65486}, {nan, 50}, {100, nan}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    begin();
    font.print(c.x, c.y, std::string("AB"), aFont::ALIGN_SNAP);
    EXPECT_EQ(litArea(0, 0, 1024, 768), aRect(0, 0, 0, 0));
    end();
  }
}

TEST_F(FontTest, BrokenDescriptionsStillMakeAFont) {
  aFont unknown(describe("odd.txt", "Format16=1234\nFormat32=8888\n"));
  EXPECT_TRUE(logHas("aFont. Unknown texture format: " + tmp.file("fonts/odd.txt")));
  EXPECT_EQ(unknown.getImage()->GetImageValue()->low_format, D3DFMT_UNKNOWN);
  EXPECT_FLOAT_EQ(unknown.getTextRect(L"AB").x, 24);

  aFont missing(tmp.file("fonts/none.txt"));
  D3DXVECTOR2 r = missing.getTextRect(L"AB");
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 0);
  // No glyphs, no height: a requested line height keeps the old scale.
  missing.setSize(-40);
  EXPECT_FLOAT_EQ(missing.getCharScale(), 1);
  EXPECT_FLOAT_EQ(missing.getSize(), -40);
  begin();
  missing.print(10, 10, L"AB", 0);
  end();
}

TEST_F(FontTest, TheSharedLineDrawerLivesWithTheFonts) {
  EXPECT_EQ(aFont::getObjCount(), 0);
  EXPECT_EQ(aFont::getGDI(), nullptr);
  auto a = std::make_unique<aFont>(plain());
  aGDI* gdi = aFont::getGDI();
  ASSERT_NE(gdi, nullptr);
  auto b = std::make_unique<aFont>(plain());
  EXPECT_EQ(aFont::getGDI(), gdi);
  EXPECT_EQ(aFont::getObjCount(), 2);
  a.reset();
  EXPECT_EQ(aFont::getGDI(), gdi);
  b.reset();
  EXPECT_EQ(aFont::getGDI(), nullptr);
  aFont c(plain());
  EXPECT_NE(aFont::getGDI(), nullptr);
  EXPECT_EQ(aFont::getObjCount(), 1);
}
