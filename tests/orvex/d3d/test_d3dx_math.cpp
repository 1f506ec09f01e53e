/*
 * Pins down the arithmetic of the packed colour and the vectors: unpacking to floats, packing back
 * by truncation, scaling, adding and comparing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "orvex/d3d/d3dx_math.h"

TEST(D3DXColor, PackedToFloatsAndBack) {
  D3DXCOLOR c;
  c = 0x80FF4020u;
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 64.0f / 255.0f);
  EXPECT_EQ(c.b, 32.0f / 255.0f);
  EXPECT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_EQ(unsigned(c), 0x80FF4020u);
}

TEST(D3DXColor, EveryFieldValueRoundTrips) {
  for (unsigned v = 0; v < 256; ++v) {
    // Takes every byte through all 256 values; v = 1 packs to 0x01FE015B. Since packing truncates,
    // a float landing just under its value would come back one lower.
    unsigned packed = v << 24 | (255 - v) << 16 | v << 8 | (v ^ 0x5A);
    D3DXCOLOR c;
    c = packed;
    ASSERT_EQ(unsigned(c), packed) << v;
  }
}

// Each channel is multiplied by 255 and cut: 0.5 gives 127.5 and so 0x7F, and 1.5 gives 382, or
// 0x17E, of which 0x7E is kept.
TEST(D3DXColor, FloatsPackByTruncation) {
  struct Case {
    D3DXCOLOR color;
    unsigned packed;
  } cases[] = {
      {D3DXCOLOR(1, 0, 0, 1), 0xFFFF0000u},
      {D3DXCOLOR(), 0xFF000000u},
      {D3DXCOLOR(0.5f, 0.5f, 0.5f, 0.5f), 0x7F7F7F7Fu},
      {D3DXCOLOR(0.999f, 0, 0, 1), 0xFFFE0000u},
      {D3DXCOLOR(254.9f / 255.0f, 0, 0, 0), 0x00FE0000u},
      // Not clamped: the low 8 bits of the truncated product.
      {D3DXCOLOR(1.5f, 0, 0, 0), 0x007E0000u},
      {D3DXCOLOR(NAN, 0, 0, 1), 0xFF000000u},
  };
  for (const Case& c : cases) EXPECT_EQ(unsigned(c.color), c.packed) << std::hex << c.packed;
}

TEST(D3DXColor, ScalingMakesANewColourAndAddingChangesThisOne) {
  // Quarters and halves are exact in binary, so exact comparison is sound here.
  D3DXCOLOR c(0.25f, 0.25f, 0.25f, 0.25f);
  D3DXCOLOR twice = c * 2.0f;
  EXPECT_EQ(c.r, 0.25f);
  EXPECT_EQ(twice.r, 0.5f);
  c += D3DXCOLOR(0.5f, 0, 0, 0.25f);
  EXPECT_EQ(c.r, 0.75f);
  EXPECT_EQ(c.g, 0.25f);
  EXPECT_EQ(c.a, 0.5f);
}

TEST(D3DXVector, ArithmeticAndInequality) {
  D3DXVECTOR2 a(1, 2), b(3, 5);
  EXPECT_FALSE(D3DXVECTOR2(1, 2) != D3DXVECTOR2(1, 2));
  EXPECT_TRUE(D3DXVECTOR2(1, 2) != D3DXVECTOR2(1, 3));
  // NaN differs even from itself, so two such vectors count as unequal.
  EXPECT_TRUE(D3DXVECTOR2(NAN, 2) != D3DXVECTOR2(NAN, 2));
  D3DXVECTOR2 s = a + b, d = b - a, m = a * 2.0f, q = b / 2.0f;
  EXPECT_EQ(s.x, 4);
  EXPECT_EQ(s.y, 7);
  EXPECT_EQ(d.x, 2);
  EXPECT_EQ(d.y, 3);
  EXPECT_EQ(m.y, 4);
  EXPECT_EQ(q.x, 1.5f);
  a += b;
  EXPECT_EQ(a.x, 4);
  D3DXVECTOR2 zero;
  D3DXVECTOR3 zero3;
  EXPECT_EQ(zero.x + zero.y + zero3.x + zero3.y + zero3.z, 0.0f);
}
