/*
 * Checks how an image manager turns a text list into named images. The tests write pictures and a
 * list into a temporary folder, load the list under a group, and look images up by file name
 * without extension plus group, both regardless of case. Some also compare the log and the
 * countdown passed to the file-loaded callback, which g_calls collects. The last two cover the
 * list kept between calls and an image that outlives its manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/gfx/a_imagemanager.h"

using imagetest::ImageTest;

namespace {

// The callback is a plain function with no state of its own, so its arguments are gathered here.
// The tests share the vector, hence the fixture's constructor empties it.
std::vector<int> g_calls;
bool recordCall(int remaining) {
  g_calls.push_back(remaining);
  return true;
}

class ImageManagerTest : public ImageTest {
 protected:
  ImageManagerTest() { g_calls.clear(); }
  // The list and its images in the temporary folder; returns the list's path.
  std::string writeList(const std::string& text) {
    putPng("list/Cursor.PNG", 2, 2, 0xFFFF0000u);
    putPng("list/b.png", 3, 3, 0xFF00FF00u);
    put("list/photos/sea view.jpg", content::encodeJpeg(imagetest::solid(5, 4, 0xFF808080u), 90));
    putPng("list/extra.png", 1, 1, 0xFF0000FFu);
    return put("list/ImageList.txt", text);
  }
};

// Nine lines that aren't empty: five are stored and four rejected, for tabs instead of spaces, a
// missing format, nothing after the last space, and no extension. The unknown format 565 and the
// absent gone.png still leave an entry, and extra words are ignored.
const char* kList =
    "Cursor.PNG 8888 8888\n"
    "b.png 565 8888\n"
    "\n"
    "photos/sea view.jpg 0565 0565\r\n"
    "tab.png\t8888\t8888\n"
    "one.png 8888\n"
    "blank.png 8888 \n"
    "noext 8888 8888\n"
    "extra.png 8888  8888 extra words\n"
    "gone.png 1555 4444\n";

}  // namespace

TEST_F(ImageManagerTest, ListLinesFormatsAndLogLines) {
  std::string list = writeList(kList);
  aImageManager mgr;
  mgr.SetWhenFileLoadedEvent(recordCall);
  EXPECT_EQ(mgr.GetCountOfFilesInList(list), 9u);
  mgr.LoadImages(list, "");

  struct Case {
    const char* key;
    D3DFORMAT low, high;
    int width;
  } cases[] = {
      {"cursor", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, 2},
      {"CURSOR", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, 2},
      {"b", D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8, 3},
      {"photos/sea view", D3DFMT_R5G6B5, D3DFMT_R5G6B5, 5},
      {"extra", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8, 1},
      {"gone", D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    aImage* img = mgr.GetImage(c.key, "");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetImageValue()->low_format, c.low);
    EXPECT_EQ(img->GetImageValue()->high_format, c.high);
    EXPECT_EQ(img->getWidth(), c.width);
  }
  EXPECT_EQ(mgr.GetImageCount(), 5u);
  for (const char* bad : {"tab.png\t8888\t8888", "one.png 8888", "blank.png 8888 ", "noext 8888 8888"})
    EXPECT_TRUE(logHas(std::string("aImageManager: Error in line: ") + bad + "\n")) << bad;
  EXPECT_EQ(logCount("aImageManager: Error in line: "), 4u);
  EXPECT_TRUE(logHas("aImageManager. Unknown image format: b.png 565 8888\n"));
  EXPECT_EQ(logCount("Unknown image format"), 1u);
  EXPECT_TRUE(logHas("load failed"));
  // Nine lines: the countdown after each stored image, skipping the rejected lines.
  EXPECT_EQ(g_calls, (std::vector<int>{8, 7, 6, 1, 0}));

  EXPECT_EQ(mgr.GetImage("cursor", "map"), nullptr);
  EXPECT_TRUE(logHas("aImageManager. Cannot find image: cursor : map\n"));
  EXPECT_EQ(mgr.GetImage("nothing", ""), nullptr);
  EXPECT_TRUE(logHas("aImageManager. Cannot find image: nothing\n"));
}

TEST_F(ImageManagerTest, GroupsDuplicatesAndDeleting) {
  std::string list = writeList("Cursor.PNG 8888 8888\nb.png 8888 8888\nextra.png 8888 8888\n");
  aImageManager mgr;
  mgr.SetWhenFileLoadedEvent(recordCall);
  mgr.LoadImages(list, "map");
  EXPECT_EQ(g_calls, (std::vector<int>{2, 1, 0}));
  aImage* first = mgr.GetImage("b", "map");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(mgr.GetImage("b", ""), nullptr);

  // The same list under another group loads its own images.
  mgr.LoadImages(list, "title");
  ASSERT_NE(mgr.GetImage("b", "title"), nullptr);
  // The values are compared, not just the aImage pointers, because separate aImage objects can
  // share one value.
  EXPECT_NE(mgr.GetImage("b", "title")->GetImageValue(), first->GetImageValue());

  g_calls.clear();
  // The group matches in any case, so all three lines are duplicates: each is logged, the old
  // image stays, and the callback isn't called.
  mgr.LoadImages(list, "MAP");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(logCount("aImageManager. Image with name \""), 3u);
  EXPECT_TRUE(logHas("aImageManager. Image with name \"Cursor.PNG\" already loaded!"));
  EXPECT_EQ(mgr.GetImage("b", "map"), first);

  // No image belongs to this group, so the three in each of the other two groups stay.
  mgr.DeleteImages(list, "credits");
  EXPECT_EQ(mgr.GetImageCount(), 6u);
  mgr.DeleteImages(list, "map");
  EXPECT_EQ(mgr.GetImageCount(), 3u);
  EXPECT_EQ(mgr.GetImage("cursor", "map"), nullptr);
  EXPECT_NE(mgr.GetImage("cursor", "title"), nullptr);
}

TEST_F(ImageManagerTest, TheListCacheKeepsOneFile) {
  std::string list = writeList("b.png 8888 8888\n");
  aImageManager mgr;
  EXPECT_EQ(mgr.GetCountOfFilesInList(list), 1u);
  // Read once: the loading that follows the count uses the cached lines.
  put("list/ImageList.txt", "b.png 8888 8888\nextra.png 8888 8888\n");
  mgr.LoadImages(list, "");
  EXPECT_EQ(mgr.GetImageCount(), 1u);
  // Asking for another path, even a missing one, replaces the cached list, so the next count reads
  // the rewritten file and sees two lines.
  EXPECT_EQ(mgr.GetCountOfFilesInList(tmp.file("missing/ImageList.txt")), 0u);
  EXPECT_EQ(mgr.GetCountOfFilesInList(list), 2u);
}

TEST_F(ImageManagerTest, AnImageOutlivesItsEntryWhenShared) {
  std::string list = writeList("b.png 8888 8888\n");
  auto mgr = std::make_unique<aImageManager>();
  mgr->LoadImages(list, "");
  // The copy shares the manager's value by reference count, so the texels stay readable once the
  // manager is destroyed, and the copy's reference is then the only one left.
  aImage kept(*mgr->GetImage("b", ""));
  mgr.reset();
  EXPECT_EQ(kept.getColorAt(0, 0), 0xFF00FF00u);
  EXPECT_EQ(kept.GetImageValue()->refCount, 1);
}
