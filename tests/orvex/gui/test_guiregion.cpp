/*
 * Writes small bitmaps to a temporary directory, loads them as hit masks and checks which
 * positions count as inside, along with the size and the log. The bitmap helper encodes a shape
 * and can overwrite the depth field; the RegionTest fixture puts the bytes in a file and captures
 * the log. Bad input is mostly made by damaging a valid file in one place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "bmp_encode.h"
#include "gui_test_support.h"
#include "orvex/gui/a_guiregion.h"
#include "test_support.h"

namespace {

// A 1-bit bitmap, or one claiming another depth.
std::string bitmap(int32_t width, int32_t height, const std::function<bool(int, int)>& bit, uint32_t entry0 = 0,
                   uint32_t entry1 = 0x00FFFFFF, uint16_t bitCount = 1) {
  std::string s = content::encodeBmp1(width, height, bit, entry0, entry1);
  // The depth is a two-byte field at offset 28. Overwriting it leaves the pixel rows as 1-bit
  // data, so the file only claims the other depth.
  content::putLe(s, 28, bitCount, 2);
  return s;
}

bool inDisc(int x, int y) {
  // The centre is (7.5, 7.5) and the radius 6: (7, 2) gives 0.25 + 30.25 = 30.5 and is inside, (0,
  // 0) gives 112.5 and is outside.
  const double dx = x - 7.5, dy = y - 7.5;
  return dx * dx + dy * dy <= 36;
}

class RegionTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    testsupport::writeFile(dir.file(name), bytes);
    return dir.file(name);
  }
  testsupport::TempDir dir;
  TestLog log;
};

TEST_F(RegionTest, ADiscMaskHitsInTheCentreAndMissesTheCorners) {
  GUI::Region r;
  r.LoadFromBitmap(write("disc.bmp", bitmap(16, 16, inDisc)));
  EXPECT_EQ(r.GetWidth(), 16u);
  EXPECT_EQ(r.GetHeight(), 16u);
  EXPECT_TRUE(r.GetMaskBitAt(8, 8));
  EXPECT_TRUE(r.GetMaskBitAt(7, 2)) << "top of the disc";
  for (auto corner : {std::pair<unsigned, unsigned>{0, 0}, {15, 0}, {0, 15}, {15, 15}})
    EXPECT_FALSE(r.GetMaskBitAt(corner.first, corner.second));
  // Columns and rows run from 0 to 15, so 16 is the first position past the mask and must be a
  // miss.
  EXPECT_FALSE(r.GetMaskBitAt(16, 8));
  EXPECT_FALSE(r.GetMaskBitAt(8, 16));
}

TEST_F(RegionTest, AnInvertedPaletteWithInvertedBitsGivesTheSameInside) {
  // Rows differ top to bottom, so a flipped reading would show.
  auto shape = [](int x, int y) { return x < y; };
  GUI::Region black, white;
  black.LoadFromBitmap(write("b.bmp", bitmap(16, 16, shape, 0x000000, 0xFFFFFF)));
  // Bits and palette are both swapped, so the two cancel out. White is inside in both files: the
  // mask has to follow the colour a bit selects, not the bit itself.
  white.LoadFromBitmap(write("w.bmp", bitmap(16, 16, [&](int x, int y) { return !shape(x, y); }, 0xFFFFFF, 0)));
  for (unsigned y = 0; y < 16; ++y)
    for (unsigned x = 0; x < 16; ++x) {
      EXPECT_EQ(black.GetMaskBitAt(x, y), x < y) << x << "," << y;
      EXPECT_EQ(white.GetMaskBitAt(x, y), x < y) << x << "," << y;
    }
}

TEST_F(RegionTest, RowsArePaddedToFourBytes) {
  for (int width : {32, 33}) {
    // The last column and the first column of alternate rows: a wrong row size shifts them.
    auto edges = [&](int x, int y) { return (x == width - 1 && y % 2 == 0) || (x == 0 && y % 2 == 1); };
    std::string bytes = bitmap(width, 5, edges);
    // 62 is 14 + 40 bytes of headers and 8 of palette. 32 pixels fill 4 bytes exactly; the 33rd
    // needs a fifth byte, and padding makes that row 8.
    EXPECT_EQ(bytes.size(), 62u + (width == 32 ? 4u : 8u) * 5u);
    GUI::Region r;
    r.LoadFromBitmap(write("w.bmp", bytes));
    for (unsigned y = 0; y < 5; ++y)
      for (unsigned x = 0; x < unsigned(width); ++x)
        EXPECT_EQ(r.GetMaskBitAt(x, y), edges(int(x), int(y))) << width << ": " << x << "," << y;
  }
}

TEST_F(RegionTest, InvalidFilesAreRejectedAndLeaveTheRegionAsItWas) {
  auto all = [](int, int) { return true; };
  std::string good = bitmap(8, 4, all);
  std::string truncated = good.substr(0, good.size() - 1);
  std::string shortHeader = good.substr(0, 40);
  std::string huge = bitmap(8, 4, all);
  // The damaged header fields are four bytes each: the width at offset 18, the height at 22 and
  // the start of the pixel rows at 10.
  content::putLe(huge, 18, 0x7FFFFFFF, 4);
  std::string negative = bitmap(8, 4, all);
  content::putLe(negative, 22, uint32_t(-4), 4);
  std::string badOffset = bitmap(8, 4, all);
  content::putLe(badOffset, 10, 0xFFFFFFF0u, 4);
  std::string zero = bitmap(8, 4, all);
  content::putLe(zero, 18, 0, 4);
  std::string notBm = good;
  notBm[0] = 'X';
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"4-bit", bitmap(8, 4, all, 0, 0xFFFFFF, 4)},
      {"24-bit", bitmap(8, 4, all, 0, 0xFFFFFF, 24)},
      {"8 bytes", good.substr(0, 8)},
      {"rows cut short", truncated},
      {"headers cut short", shortHeader},
      {"huge width", huge},
      {"negative height", negative},
      {"pixel rows beyond the end", badOffset},
      {"zero width", zero},
      {"no BM", notBm},
  };
  for (const Case& c : cases) {
    // One region has never loaded anything and one holds the good mask; a failed load must change
    // neither.
    GUI::Region fresh, loaded;
    loaded.LoadFromBitmap(write("good.bmp", good));
    // Empties the log after the good load, so the take below holds the lines of the two bad loads
    // alone.
    log.take();
    // A file of its own per case: the log counts, not writes, a line that keeps coming.
    std::string path = write("bad" + std::to_string(&c - cases) + ".bmp", c.bytes);
    fresh.LoadFromBitmap(path);
    loaded.LoadFromBitmap(path);
    EXPECT_FALSE(fresh.GetMaskBitAt(0, 0)) << c.what;
    EXPECT_EQ(fresh.GetWidth(), 0u) << c.what;
    EXPECT_TRUE(loaded.GetMaskBitAt(7, 3)) << c.what << ": the earlier mask stays";
    EXPECT_EQ(loaded.GetWidth(), 8u) << c.what;
    auto lines = log.take();
    // Exactly two equal lines, one for each region's failed load.
    EXPECT_EQ(lines, std::vector<std::string>(2, "Region::LoadFromBitmap - invalid bitmap file '" + path + "'"))
        << c.what;
  }
  GUI::Region missing;
  missing.LoadFromBitmap(dir.file("none.bmp"));
  EXPECT_TRUE(guitest::contains(log.take(), "Region::LoadFromBitmap - invalid bitmap file '" + dir.file("none.bmp") + "'"));
}

TEST_F(RegionTest, ReleaseFreesTheMaskAndKeepsTheSize) {
  GUI::Region r;
  r.LoadFromBitmap(write("d.bmp", bitmap(16, 16, inDisc)));
  r.Release();
  // With the mask gone every position tested is a miss while the size stays, so a nonzero width
  // does not prove that a mask is loaded.
  EXPECT_FALSE(r.GetMaskBitAt(8, 8));
  EXPECT_EQ(r.GetWidth(), 16u);
}

}  // namespace
