/*
 * Checks small game helpers against tables of inputs and expected results: the scale of a turning
 * face, angle wrapping, room names and the local time. The resource list helpers are tested from
 * both sides. One test walks lists against managers that hold nothing, to see that each pointer is
 * still written. The other works on an image fixture, loads real files into two groups and
 * compares the pointers with what the manager returns for the same name and group.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "game/GameHelpers.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_imagemanager.h"
#include "support/test_log.h"
#include "support/test_support.h"

namespace {

// The scale is multiplied in place and the result tells whether the back is seen. The factor is
// linear, not a cosine: it falls from 1 at angle 0 to 0 at a quarter turn, so pi / 4 gives 0.5 and
// a scale of 2 becomes 1. The negative case gives 1 + 0.5 = 1.5, a scale of 3.
TEST(ModifyScale, FlipFactorAndFace) {
  const float pi = 3.14159265f;
  struct Case {
    float angle, factor;
    bool back;
  } cases[] = {
      {0, 1, false},          {pi / 4, 0.5f, false},   {pi / 2, 0, true},      {3 * pi / 4, 0.5f, true},
      {pi, 1, true},          {5 * pi / 4, 0.5f, true}, {3 * pi / 2, 0, false}, {7 * pi / 4, 0.5f, false},
      {2 * pi, 1, false},     {2 * pi + pi / 4, 0.5f, false},
      // A negative remainder falls into the first case: a factor above 1.
      {-pi / 4, 1.5f, false},
  };
  for (const Case& c : cases) {
    float scale = 2;
    EXPECT_EQ(ModifyScale(scale, c.angle), c.back) << c.angle;
    EXPECT_NEAR(scale, 2 * c.factor, 1e-5) << c.angle;
  }
}

// One step only: a value more than a turn outside stays outside (callers add at most a turn).
TEST(AngleWraps, OneStepIntoTheRange) {
  const float pi = 3.14159265f, turn = 2 * pi;
  // The angle is brought towards 0 to one turn, the delta towards half a turn either side of 0. An
  // input of pi + 0.5 stays as an angle, but its delta is 0.5 - pi, about -2.64.
  struct Case {
    float in, angle, delta;
  } cases[] = {
      {0, 0, 0},
      {1, 1, 1},
      {turn, 0, turn - turn},
      {turn + 1, 1, turn + 1 - turn},
      {-1, turn - 1, -1},
      {pi + 0.5f, pi + 0.5f, pi + 0.5f - turn},
      {-pi - 0.5f, turn - pi - 0.5f, -pi - 0.5f + turn},
      {2 * turn + 1, turn + 1, 2 * turn + 1 - turn},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(NormalizeAngle(c.in), c.angle, 1e-5) << c.in;
    EXPECT_NEAR(NormalizeAngleDelta(c.in), c.delta, 1e-5) << c.in;
  }
  // Both half-turn ends are kept as they are; neither is wrapped onto the other.
  EXPECT_FLOAT_EQ(NormalizeAngleDelta(pi), pi);
  EXPECT_FLOAT_EQ(NormalizeAngleDelta(-pi), -pi);
}

// The suffix counts only at the end and with its underscore, in either case; the rest of the name
// keeps its own case.
TEST(DayRoomName, ANightRoomStandsForItsDayRoom) {
  const char* cases[][2] = {{"study_night", "study"}, {"Study_NIGHT", "Study"}, {"study", "study"},
                            {"_night", ""},           {"night", "night"},     {"study_night_x", "study_night_x"}};
  for (auto& c : cases) EXPECT_EQ(DayRoomName(c[0]), c[1]) << c[0];
}

TEST(GetLocalTime, FullYearAndTheLibrarysOtherFields) {
  time_t before = time(nullptr);
  tm t{};
  GetLocalTime(t);
  tm ref{};
  localtime_r(&before, &ref);
  // The C library counts tm_year from 1900, while the helper stores the full year. The month keeps
  // the library's numbering from 0.
  EXPECT_EQ(t.tm_year, ref.tm_year + 1900);
  EXPECT_GE(t.tm_year, 2024);
  EXPECT_EQ(t.tm_mon, ref.tm_mon);
  EXPECT_EQ(t.tm_mday, ref.tm_mday);
}

// Without image files the manager has nothing: every pointer ends null, and the whole list
// is walked whatever is missing.
TEST(ResourceLists, MissingResourcesLeaveNullAndDoNotEndTheList) {
  testsupport::TempDir dir;
  TestLog log;
  aImageManager im;
  // The pointers start as a non-null dummy that is not dereferenced, so a null afterwards proves
  // that the list wrote them.
  aImage* a = reinterpret_cast<aImage*>(1);
  aImage* b = reinterpret_cast<aImage*>(1);
  InitImagesList(im, "", "first", &a, "second", &b, nullptr);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  a = b = reinterpret_cast<aImage*>(1);
  // With a null group argument each entry carries its own group, so the list is read in threes
  // (name, group, pointer) instead of pairs.
  InitImagesList(im, nullptr, "first", "groupA", &a, "second", "", &b, nullptr);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  aSoundManager sm;
  aSound* s1 = reinterpret_cast<aSound*>(1);
  aSound* s2 = reinterpret_cast<aSound*>(1);
  InitSoundsList(sm, nullptr, "click", "room", &s1, "found", "", &s2, nullptr);
  EXPECT_EQ(s1, nullptr);
  EXPECT_EQ(s2, nullptr);
  std::vector<std::string> lines = log.take();
  int misses = 0;
  for (const std::string& l : lines) misses += l.find("Cannot find sound") != std::string::npos;
  EXPECT_EQ(misses, 2);
}

}  // namespace

#include "orvex/gfx/image_test_fixture.h"

namespace {

class ImageListTest : public imagetest::ImageTest {};

TEST_F(ImageListTest, FillsEveryPointerFromItsGroup) {
  putPng("list/a.png", 2, 2, 0xFFFF0000u);
  putPng("list/b.png", 3, 3, 0xFF00FF00u);
  const std::string list = put("list/ImageList.txt", "a.png 8888 8888\nb.png 8888 8888\n");
  aImageManager im;
  im.LoadImages(list, "");
  im.LoadImages(list, "title");
  // The missing name sits between two that exist: it must be set to null, and "b" after it must
  // still be filled.
  aImage *a = nullptr, *b = nullptr, *c = nullptr, *missing = reinterpret_cast<aImage*>(1);
  InitImagesList(im, "", "a", &a, "gone", &missing, "b", &b, nullptr);
  EXPECT_EQ(a, im.GetImage("a", ""));
  EXPECT_EQ(b, im.GetImage("b", ""));
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(missing, nullptr);
  InitImagesList(im, "title", "b", &c, nullptr);
  EXPECT_EQ(c, im.GetImage("b", "title"));
  EXPECT_NE(c, b);
  a = b = nullptr;
  InitImagesList(im, nullptr, "a", "title", &a, "b", "", &b, nullptr);
  EXPECT_EQ(a, im.GetImage("a", "title"));
  EXPECT_EQ(b, im.GetImage("b", ""));
}

}  // namespace
