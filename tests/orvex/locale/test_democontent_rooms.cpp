// The generated hidden-object rooms read as the game reads them: every item of a room's
// "items.ini" names objects of its "objects.ini" whose pictures exist and lie wholly on the
// scene, and has a list text in the room's locale file; every room has its title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <string>

#include "test_log.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/locale/a_localeserver.h"

using Lines = std::vector<std::string>;

namespace {

// The scene's size on the screen, right of the panel.
const int kSceneW = 845, kSceneH = 768;

struct PngSize {
  bool ok = false;
  int w = 0, h = 0;
};

// Width and height from a PNG's header.
PngSize pngSize(const std::string& name) {
  unsigned int size = 0;
  unsigned char* p = file_readFullAndMalloc(name, &size);
  PngSize s;
  if (p && size >= 24 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G') {
    s.ok = true;
    s.w = int(p[16]) << 24 | int(p[17]) << 16 | int(p[18]) << 8 | int(p[19]);
    s.h = int(p[20]) << 24 | int(p[21]) << 16 | int(p[22]) << 8 | int(p[23]);
  }
  delete[] p;
  return s;
}

class DemoRoom : public ::testing::TestWithParam<const char*> {
 protected:
  DemoRoom() { files.setAssign("data", "home:gameres/"); }
  TestLog log;
  aFileServer files;
};

TEST_P(DemoRoom, EveryItemHasItsPicturesOnTheSceneAndItsListText) {
  const std::string room = GetParam(), dir = "data:rooms/" + room + "/";
  aOptionsFile objects(dir + "objects.ini"), items(dir + "items.ini");
  aLocaleServer loc;
  loc.addLocaleFile("data:loc/main.txt", "");
  loc.addLocaleFile("data:loc/room_" + room + ".txt", room + ".");
  EXPECT_NE(loc.isStringExist("list." + room), nullptr) << "no title of " << room;

  int count = 0;
  for (items.firstSection(); !items.isEndOfSections(); items.nextSection()) {
    const std::string item = items.getCurrentSectionName();
    ++count;
    EXPECT_TRUE(loc.isStringExist(room + "." + item) || loc.isStringExist(room + "." + item + "_1"))
        << room << ": no list text of " << item;
    std::list<std::string> names;
    items.getList(&names, item, "Object");
    EXPECT_FALSE(names.empty()) << room << ": " << item << " has no object";
    for (const std::string& name : names) {
      SCOPED_TRACE(room + ": " + item + "'s object " + name);
      ASSERT_TRUE(objects.goSectionByName(name)) << "no such object";
      auto key = [&](const char* k) {
        return objects.isKeyExistInCurrentSection(k) ? objects.getFromCurrentSection(k) : std::string();
      };
      // A class that draws no "Image" shows the picture of its own name.
      const std::string image = key("Image").empty() ? name : key("Image");
      PngSize png = pngSize(dir + "images/" + image + ".png");
      ASSERT_TRUE(png.ok) << "no picture " << image;
      // One frame of a sheet: an animation's "FrameSize", a dance's "AnimParams", a container's
      // "FramesCount" cells side by side.
      const std::string frame = key("FrameSize").empty() ? key("AnimParams") : key("FrameSize");
      if (!frame.empty()) std::sscanf(frame.c_str(), "%d %d", &png.w, &png.h);
      if (!key("FramesCount").empty()) png.w /= std::max(1, std::atoi(key("FramesCount").c_str()));
      const int x = std::atoi(key("X").c_str()), y = std::atoi(key("Y").c_str());
      EXPECT_GE(x, 0);
      EXPECT_GE(y, 0);
      EXPECT_LE(x + png.w, kSceneW);
      EXPECT_LE(y + png.h, kSceneH);
    }
  }
  EXPECT_GT(count, 0) << room << " has no items";
  EXPECT_EQ(log.take(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Rooms, DemoRoom,
                         ::testing::Values("study", "kitchen", "library", "study_night", "kitchen_night",
                                           "library_night"));

}  // namespace
