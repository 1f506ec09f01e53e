/*
 * Checks aGDI's calls by the vertices they leave in its buffer, by the pen position and by pixels
 * read back from a frame. vertices() shows the latest batch, so it is read straight after the call
 * in question. Segment count, colour and pen belong to the aGDI object and carry over from call to
 * call. Pixels are read between begin() and end(), while the last test runs without the fixture,
 * first with no application and then with no server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/gfx/a_gdi.h"

using imagetest::ImageTest;
using imagetest::rgb;

namespace {

void expectVertex(const aGDI& gdi, unsigned i, float x, float y) {
  EXPECT_NEAR(gdi.vertices()[i].pos.x, x, 1e-3f) << "vertex " << i;
  EXPECT_NEAR(gdi.vertices()[i].pos.y, y, 1e-3f) << "vertex " << i;
}

}  // namespace

TEST_F(ImageTest, GdiSegmentCountIsClamped) {
  aGDI gdi;
  EXPECT_EQ(gdi.GetSegCount(), 50);
  // Counts below 4 rise to 4 and counts above 199 drop to 199; both limits and 77 pass unchanged.
  for (auto [in, out] : {std::pair<int, int>{2, 4}, {500, 199}, {0, 4}, {4, 4}, {199, 199}, {77, 77}}) {
    gdi.SetSegCount((unsigned short)in);
    EXPECT_EQ(gdi.GetSegCount(), out) << in;
  }
}

TEST_F(ImageTest, GdiEllipseAndDonutVertices) {
  aGDI gdi;
  gdi.SetSegCount(4);
  EXPECT_EQ(gdi.Ellipse(100, 50, 20, 10, false), D3D_OK);
  // Four segments step by 90 degrees from (100 + 20, 50), and a fifth vertex repeats the first to
  // close the outline.
  expectVertex(gdi, 0, 120, 50);
  expectVertex(gdi, 1, 100, 60);
  expectVertex(gdi, 2, 80, 50);
  expectVertex(gdi, 3, 100, 40);
  expectVertex(gdi, 4, 120, 50);
  // Filled: the centre, then points at 0, 120 and 240 degrees, closed on the first.
  EXPECT_EQ(gdi.Ellipse(100, 50, 20, 10, true), D3D_OK);
  expectVertex(gdi, 0, 100, 50);
  expectVertex(gdi, 1, 120, 50);
  // At 120 degrees the cosine is -0.5, so x is 100 - 10, and 10 times the sine gives 8.660254.
  expectVertex(gdi, 2, 90, 50 + 8.660254f);
  expectVertex(gdi, 3, 90, 50 - 8.660254f);
  expectVertex(gdi, 4, 120, 50);

  gdi.SetSegCount(199);
  gdi.SetColor(0x80112233u);
  EXPECT_EQ(gdi.Donut(300, 300, 40, 40, 300, 300, 60, 60), D3D_OK);
  // Even vertices lie on the outer circle (300 + 60), odd ones on the inner (300 + 40). The
  // maximum of 199 segments needs 200 pairs, so the last index is 399.
  expectVertex(gdi, 0, 360, 300);
  expectVertex(gdi, 1, 340, 300);
  expectVertex(gdi, 398, 360, 300);
  expectVertex(gdi, 399, 340, 300);
  EXPECT_EQ(gdi.vertices()[399].col, 0x80112233u);
  EXPECT_FLOAT_EQ(gdi.vertices()[399].rhw, 1.0f);
}

TEST_F(ImageTest, GdiPenFollowsLinesAndPixels) {
  aGDI gdi;
  gdi.MoveTo(1, 2);
  gdi.LineTo(30, 40);
  expectVertex(gdi, 0, 1, 2);
  expectVertex(gdi, 1, 30, 40);
  gdi.LineTo(5, 6);
  expectVertex(gdi, 0, 30, 40);
  std::vector<float> xy;
  for (int i = 0; i < 1000; ++i) {
    xy.push_back(float(i % 500));
    xy.push_back(float(200 + i / 500));
  }
  // Point i is (i % 500, 200 + i / 500), so the pen must end on point 999, at (499, 201), although
  // the points go out in batches of 200.
  EXPECT_EQ(gdi.SetPixel(xy.data(), 1000), D3D_OK);
  EXPECT_FLOAT_EQ(gdi.GetPen().x, 499);
  EXPECT_FLOAT_EQ(gdi.GetPen().y, 201);
  // The last batch held points 800 to 999.
  expectVertex(gdi, 0, 300, 201);
  expectVertex(gdi, 199, 499, 201);
  gdi.SetPixel(xy.data(), 0);
  EXPECT_FLOAT_EQ(gdi.GetPen().x, 499);
}

TEST_F(ImageTest, GdiRectanglesFilledAndOutlined) {
  aGDI gdi;
  gdi.SetColor(0xFF00FF00u);
  begin();
  EXPECT_EQ(gdi.Rect(10, 10, 5, 3, true), D3D_OK);
  frame.clear();
  // The scan takes in a margin of one pixel: x = 10 + 5 and y = 10 + 3 are already outside.
  for (int y = 9; y <= 13; ++y)
    for (int x = 9; x <= 15; ++x) {
      bool inside = x >= 10 && x <= 14 && y >= 10 && y <= 12;
      EXPECT_EQ(rgb(pixel(x, y)), inside ? 0x00FF00u : 0u) << x << "," << y;
    }
  gdi.SetColor(0xFFFF0000u);
  EXPECT_EQ(gdi.Rect(aRect(40, 10, 5, 3), false), D3D_OK);
  frame.clear();
  for (auto [x, y] : {std::pair{40, 10}, {44, 10}, {44, 12}, {40, 12}, {42, 10}, {42, 12}})
    EXPECT_EQ(rgb(pixel(x, y)), 0xFF0000u) << x << "," << y;
  for (auto [x, y] : {std::pair{42, 11}, {45, 10}, {40, 13}, {39, 11}}) EXPECT_EQ(rgb(pixel(x, y)), 0u) << x << "," << y;
  gdi.SetPixel(60, 20);
  frame.clear();
  EXPECT_EQ(rgb(pixel(60, 20)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(61, 20)) | rgb(pixel(59, 20)) | rgb(pixel(60, 21)) | rgb(pixel(60, 19)), 0u);
  end();
}

TEST(GdiWithoutServer, LogsAndDrawsNothing) {
  testsupport::TempDir tmp;
  a_logOpen(tmp.file("orvex.log"));
  {
    aGDI gdi;
    EXPECT_EQ(gdi.Rect(0, 0, 4, 4, true), -1);
    aApplication app;
    aGDI second;
  }
  a_logClose();
  std::string log = testsupport::readFile(tmp.file("orvex.log"));
  EXPECT_NE(log.find("aGDI. Error, aApplication object not created!"), std::string::npos);
  EXPECT_NE(log.find("aGDI. Error, aGraphServer object not created!"), std::string::npos);
}
