// The flag: its grid over the picture, the travelling wave (columns, phase, the mounted
// end), the zoom, the hit test, and the bent picture read back from an offscreen frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim_fixture.h"
#include "screen_fixture.h"

namespace {

using animtest::FlagProbe;
using objtest::ObjectsTest;

constexpr float kPi = 3.14159265f;

std::string FlagKeys(const std::string& extra) {
  return "Image=sheet\nRect=0 0 180 40\nX=0\nY=0\nDistColsCount=10\nHorAmplitude=3\nVerAmplitude=5\n"
         "PeriodsCount=1\nLoopTime=2\n" +
         extra;
}

TEST_F(ObjectsTest, AFlagIsLaidOnAGridOfTwoRows) {
  auto* flag = make<FlagProbe>("flag", FlagKeys(""));
  ASSERT_NE(flag->Grid(), nullptr);
  EXPECT_EQ(flag->Grid()->getColsCount(), 10u);
  EXPECT_EQ(flag->Grid()->getRowsCount(), 2u);
  EXPECT_EQ(flag->GetWidth(), 180.0f) << "cells of 20 pixels";
  EXPECT_EQ(flag->GetHeight(), 40.0f);
  EXPECT_EQ(flag->Grid()->getNode(9, 1).x, 180.0f);
  EXPECT_TRUE(flag->IsClassA("Flag"));
  EXPECT_TRUE(flag->IsClassA("Distortion"));
  EXPECT_TRUE(flag->IsClassA("Image"));
  EXPECT_TRUE(flag->IsMouseOver(1, 1)) << "transparent pixels too";

  // Released with the room and made anew by the next load.
  flag->Release();
  EXPECT_EQ(flag->Grid(), nullptr);
  EXPECT_EQ(flag->GetWidth(), 0.0f);
  create(*flag, FlagKeys(""));
  ASSERT_NE(flag->Grid(), nullptr);
  EXPECT_EQ(flag->GetWidth(), 180.0f);
  const aDistortionGrid* second = flag->Grid();
  create(*flag, FlagKeys(""));
  EXPECT_EQ(flag->Grid(), second) << "a grid left from the last load is reused";
}

// After 0.5 s with a loop of 2 s the phase is a quarter turn; every column but the mounted
// one lies on its ellipse, 2 pi / 10 behind its left neighbour.
TEST_F(ObjectsTest, EveryColumnButTheMountedOneTravelsAlongItsEllipse) {
  struct Case {
    const char* mount;
    unsigned held;
  };
  const Case cases[] = {{"", 0}, {"RightMount=0\n", 0}, {"RightMount=1\n", 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mount);
    auto* flag = make<FlagProbe>("flag", FlagKeys(c.mount));
    flag->Initialize();
    for (int i = 0; i < 5; ++i) flag->Update(0.1f);
    EXPECT_NEAR(flag->Phase(), kPi / 2, 1e-5);
    for (unsigned col = 0; col < 10; ++col) {
      SCOPED_TRACE(col);
      float dx = 0, dy = 0;
      if (col != c.held) {
        const float phi = 2 * kPi * float(col) / 10 + kPi / 2;
        dx = 3 * std::cos(phi);
        dy = 5 * std::sin(phi);
      }
      for (unsigned row = 0; row < 2; ++row) {
        EXPECT_NEAR(flag->Grid()->getNode(col, row).x, 20.0f * float(col) + dx, 1e-4);
        EXPECT_NEAR(flag->Grid()->getNode(col, row).y, 40.0f * float(row) + dy, 1e-4);
      }
    }
  }
}

TEST_F(ObjectsTest, ThePhaseStaysWithinATurnAndStandsStillDuringTheZoom) {
  auto* flag = make<FlagProbe>("flag", FlagKeys(""));
  flag->Initialize();
  for (int i = 0; i < 45; ++i) flag->Update(0.1f);  // two and a quarter turns
  EXPECT_NEAR(flag->Phase(), kPi / 2, 1e-4);
  EXPECT_GE(flag->Phase(), 0.0f);

  ASSERT_TRUE(flag->OnMouseClick(true, nullptr));
  const float x = flag->Grid()->getNode(5, 0).x;
  flag->Update(0.3f);
  EXPECT_NEAR(flag->Phase(), kPi / 2, 1e-4);
  EXPECT_EQ(flag->Grid()->getNode(5, 0).x, x);
}

// A blue square on two columns; the right column a quarter turn on is 8 pixels down: the
// right edge hangs lower, the left one stays.
TEST_F(ObjectsTest, TheWaveBendsThePictureDrawnThroughTheGrid) {
  auto* flag = make<FlagProbe>("flag", "Image=sheet\nRect=16 0 16 16\nX=100\nY=100\nDistColsCount=2\n"
                                       "VerAmplitude=8\nHorAmplitude=0\nPeriodsCount=0\nLoopTime=4\n");
  flag->Initialize();
  const int left = 279, top = 100;
  draw([&] { flag->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(left + 14, top + 2), objtest::kBlue)) << "at rest";
  EXPECT_TRUE(screentest::near(pixel(left + 14, top + 20), 0));

  flag->Update(1.0f);
  draw([&] { flag->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(left + 1, top + 2), objtest::kBlue)) << "the mounted edge stays";
  EXPECT_TRUE(screentest::near(pixel(left + 1, top + 20), 0));
  EXPECT_TRUE(screentest::near(pixel(left + 14, top + 2), 0)) << "the free edge hangs 8 pixels lower";
  EXPECT_TRUE(screentest::near(pixel(left + 14, top + 20), objtest::kBlue));

  // The zoom grows it about its centre: the corners move out.
  ASSERT_TRUE(flag->OnMouseClick(true, nullptr));
  flag->Update(0.35f);
  draw([&] { flag->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(left - 2, top + 1), objtest::kBlue)) << "grown by half beyond the left edge";
}

}  // namespace
