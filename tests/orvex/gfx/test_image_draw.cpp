/*
 * Exercises single images without an image manager: PNG files are loaded into an aImage, drawn
 * between begin() and end(), and checked by reading the screen back. Effects are also checked in
 * the textures that setEffect builds, since the screen shows only the blended result. Screen
 * colours may be one level off in the tint and grey tests and must match exactly elsewhere.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "image_test_fixture.h"
#include "orvex/gfx/a_image.h"

using imagetest::ImageTest;
using imagetest::rgb;
using imagetest::solid;

namespace {

// Reads one 0xAARRGGBB texel from the memory of an effect's texture, so that effect must have been
// set first. The record's width serves as the row length, which holds only for 4-byte texels in
// rows without padding: (2, 1) in a 3-pixel-wide copy is at byte (1 * 3 + 2) * 4 = 20.
uint32_t texel(aImage& img, aImage::TEXTUREINDEX which, int x, int y) {
  aImage::ImageTexture* rec = img.GetImageValue()->iTexture[which];
  uint32_t v;
  std::memcpy(&v, rec->texture->m_pData + (size_t(y) * rec->width + size_t(x)) * 4, 4);
  return v;
}

}  // namespace

TEST_F(ImageTest, DrawingTintsWithTheGammaMultipliers) {
  aImage img(putPng("w.png", 4, 4, 0xFFFFFFFFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  struct Case {
    float r, g, b, a;
    uint32_t color;
    uint32_t expected;
  } cases[] = {
      {1, 1, 1, 1, 0xFFFFFFFFu, 0xFFFFFF},
      {0.5f, 1, 1, 1, 0xFFFFFFFFu, 0x7FFFFF},
      {1, 1, 1, 1, 0xFF204060u, 0x204060},
      // White at alpha 0x80 over black, then with the alpha multiplier 127: 128 * 127 / 255 = 63.
      {1, 1, 1, 1, 0x80FFFFFFu, 0x808080},
      {1, 1, 1, 0.5f, 0x80FFFFFFu, 0x3F3F3F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.expected));
    begin();
    gs->setGamma(c.r, c.g, c.b, c.a);
    EXPECT_EQ(img.draw(10, 20, c.color, nullptr, 0, nullptr), D3D_OK);
    // The 4 x 4 picture covers columns 10 to 13 and rows 20 to 23, so (13, 23) is its last lit
    // pixel and the three black ones lie one step outside.
    EXPECT_TRUE(gltest::near(rgb(pixel(10, 20)), c.expected, 1)) << std::hex << pixel(10, 20);
    EXPECT_TRUE(gltest::near(rgb(pixel(13, 23)), c.expected, 1));
    EXPECT_EQ(rgb(pixel(14, 23)), 0u);
    EXPECT_EQ(rgb(pixel(13, 24)), 0u);
    EXPECT_EQ(rgb(pixel(9, 20)), 0u);
    end();
  }
}

TEST_F(ImageTest, SourceRectanglesScaleAndRotationAboutTheMiddle) {
  content::RgbaImage pic = solid(10, 4, 0xFFFF0000u);
  for (int y = 0; y < 4; ++y) pic.set(0, y, 0, 0, 255, 255);
  aImage img(put("p.png", content::encodePng(pic)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  begin();
  // Only the blue column, doubled.
  D3DXVECTOR2 two(2, 2);
  img.drawRect(50, 50, aRect(0, 0, 1, 4), 0xFFFFFFFFu, &two, 0, nullptr);
  EXPECT_EQ(rgb(pixel(50, 57)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(52, 50)), 0u);
  // A zero-sized source draws nothing.
  EXPECT_EQ(img.drawRect(60, 60, aRect(0, 0, 0, 4)), -1);
  // 20 x 8 at (100, 100) turned a quarter anticlockwise about its middle (110, 104): upright,
  // 8 x 20, the blue left end now at the bottom.
  img.draw(100, 100, 0xFFFFFFFFu, &two, 3.14159265f / 2, nullptr);
  frame.clear();
  EXPECT_EQ(rgb(pixel(110, 96)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(110, 110)), 0xFF0000u);
  // The blue column, doubled, fills only rows 112 and 113 of the upright picture. The two black
  // points that follow lie inside the unturned rectangle but outside columns 106 to 113, so they
  // would be lit if the angle were ignored.
  EXPECT_EQ(rgb(pixel(110, 113)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(102, 101)), 0u);
  EXPECT_EQ(rgb(pixel(118, 106)), 0u);
  end();
}

TEST_F(ImageTest, GreyScaleCopyOrInPlace) {
  aImage img(putPng("c.png", 3, 2, 0xC80A141Fu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::GrayScaleParam copy;
  ASSERT_TRUE(img.setEffect(aImage::GRAYSCALE, &copy));
  EXPECT_EQ(img.getEffect(), aImage::GRAYSCALE);
  // Grey is the mean of the three colours, (10 + 20 + 31) / 3 = 20 = 0x14, with alpha 0xC8 kept. A
  // copy leaves the picture's own texels alone, as the next check shows.
  EXPECT_EQ(texel(img, aImage::tGrayscale, 2, 1), 0xC8141414u);
  EXPECT_EQ(img.getColorAt(2, 1), 0xC80A141Fu);
  begin();
  img.draw(0, 0, 0xFFFFFFFFu, nullptr, 0, nullptr);
  // Alpha 200 over black: each grey channel 20 * 200 / 255.
  EXPECT_TRUE(gltest::near(rgb(pixel(1, 1)), 0x0F0F0F, 1)) << std::hex << pixel(1, 1);
  end();
  aImage::GrayScaleParam inPlace;
  inPlace.flagSetForThisImage = true;
  ASSERT_TRUE(img.setEffect(aImage::GRAYSCALE, &inPlace));
  EXPECT_EQ(img.getColorAt(0, 0), 0xC8141414u);
  EXPECT_EQ(img.GetImageValue()->vEffect.size(), 1u);
}

TEST_F(ImageTest, BlurOfOnePixelWithRadiusOne) {
  aImage img(putPng("dot.png", 1, 1, 0xFFFFFFFFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::BlurParam p;
  p.radius = 1;
  ASSERT_TRUE(img.setEffect(aImage::BLUR, &p));
  EXPECT_EQ(img.getWidth(), 3);
  EXPECT_EQ(img.getHeight(), 3);
  // Weights of 1 2 1 in each direction, 16 in all, spread the lone pixel's alpha, rounded down:
  // 255 / 16 = 15, 255 * 2 / 16 = 31, 255 * 4 / 16 = 63.
  const int expected[3][3] = {{15, 31, 15}, {31, 63, 31}, {15, 31, 15}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(int(texel(img, aImage::tBlur, x, y) >> 24), expected[y][x]) << x << "," << y;
}

TEST_F(ImageTest, BloomGlowsAroundTheImage) {
  aImage img(putPng("b.png", 100, 50, 0xFFFFFFFFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aImage::BloomParam p;
  p.radius = 4;
  p.alpha = 0.5f;
  ASSERT_TRUE(img.setEffect(aImage::BLOOM, &p));
  aImage::ImageValue* v = img.GetImageValue();
  EXPECT_EQ(v->iTexture[aImage::tBlur]->width, 108);
  EXPECT_EQ(v->iTexture[aImage::tBlur]->height, 58);
  EXPECT_EQ(img.getWidth(), 100);
  IDirect3DTexture8* blurred = v->iTexture[aImage::tBlur]->texture;
  p.alpha = 0.25f;
  // Only alpha differs from the first call, so the blurred texture is kept and just the stored
  // parameter changes.
  ASSERT_TRUE(img.setEffect(aImage::BLOOM, &p));
  EXPECT_EQ(v->iTexture[aImage::tBlur]->texture, blurred);
  EXPECT_FLOAT_EQ(static_cast<aImage::BloomParam*>(v->effectUsed[aImage::BLOOM])->alpha, 0.25f);
  begin();
  img.draw(200, 100, 0xFFFFFFFFu, nullptr, 0, nullptr);
  EXPECT_EQ(rgb(pixel(250, 125)), 0xFFFFFFu);
  // The glow reaches 4 pixels beyond the image, to column 196, so 198 is lit and 195 is not.
  EXPECT_NE(rgb(pixel(198, 125)), 0u);
  EXPECT_EQ(rgb(pixel(195, 125)), 0u);
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
  end();
}

TEST_F(ImageTest, EffectsNeedATexture) {
  aImage img;
  aImage::BlurParam blur;
  blur.radius = 2;
  aImage::BloomParam bloom;
  bloom.radius = 2;
  aImage::GrayScaleParam grey;
  EXPECT_FALSE(img.setEffect(aImage::NORMAL));
  EXPECT_FALSE(img.setEffect(aImage::BLUR, &blur));
  EXPECT_FALSE(img.setEffect(aImage::BLOOM, &bloom));
  EXPECT_FALSE(img.setEffect(aImage::GRAYSCALE, &grey));
  EXPECT_EQ(img.draw(0, 0), -1);
  // A blur of radius 0 builds nothing, so the blurred image draws nothing.
  aImage real(putPng("r.png", 2, 2, 0xFFFFFFFFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  blur.radius = 0;
  // Success means the effect was selected, not that there is anything to draw. Going back to
  // NORMAL draws the picture's own texture again.
  EXPECT_TRUE(real.setEffect(aImage::BLUR, &blur));
  EXPECT_EQ(real.draw(0, 0), -1);
  EXPECT_TRUE(real.setEffect(aImage::NORMAL));
  EXPECT_EQ(real.draw(0, 0), D3D_OK);
}
