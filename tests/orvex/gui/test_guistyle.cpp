/*
 * Checks how key lines become a style's edge types, fill type and fragment rectangles, and how the
 * drawing helpers behave when there is nothing to draw. The style tests pass keys through one
 * begin, set and end sequence, then compare the log lines of that fill or the values read back.
 * One style lives through a whole test, so a later fill starts from what the earlier one left, and
 * several tests rely on this to show which values a fill leaves alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guistyle.h"

namespace {

using GUI::Style;
using Lines = std::vector<std::string>;

struct StyleTest : ::testing::Test {
  // Fills a fresh style from key lines and returns the log lines of the fill.
  Lines fill(const std::vector<std::pair<const char*, const char*>>& keys) {
    // Drops lines logged by earlier steps, so that the result belongs to this fill alone.
    log.take();
    style.BeginFillProperties();
    for (const auto& kv : keys) style.SetProperty(kv.first, kv.second);
    style.EndFillProperties();
    return log.take();
  }
  TestLog log;
  Style style;
};

TEST_F(StyleTest, EdgeGlobalOverridesTheFourEdgeKeys) {
  // The global key wins although the single edge keys come after it, and "bogus" logs nothing
  // because those keys are not judged once the global one is given. "Tile" shows that case is
  // ignored.
  Lines lines = fill({{"EdgeGlobal", "stretch"}, {"EdgeLeft", "tile"}, {"EdgeTop", "bogus"}, {"FillType", "Tile"}});
  EXPECT_EQ(lines, Lines{});
  for (Style::Fragment e : {Style::LeftEdge, Style::TopEdge, Style::RightEdge, Style::BottomEdge})
    EXPECT_EQ(style.GetEdgeType(e), Style::EdgeStretched);
  EXPECT_EQ(style.GetFillType(), Style::FillTiled);
}

TEST_F(StyleTest, MissingAndInvalidWordsAreLoggedAndChangeNothing) {
  // A missing key reads as an empty word, hence the '' in the message.
  EXPECT_EQ(fill({{"EdgeGlobal", "none"}}), Lines{"Style::MakeFromScript - invalid FillType = ''"});
  EXPECT_EQ(fill({{"FillType", "none"}}), (Lines{"Style::MakeFromScript - invalid EdgeLeft = ''",
                                                 "Style::MakeFromScript - invalid EdgeTop = ''",
                                                 "Style::MakeFromScript - invalid EdgeRight = ''",
                                                 "Style::MakeFromScript - invalid EdgeBottom = ''"}));
  // Sets known values first, so that the bad words of the next fill can be seen to leave them
  // alone.
  fill({{"EdgeGlobal", "tile"}, {"FillType", "stretch"}});
  EXPECT_EQ(fill({{"EdgeGlobal", "wavy"}, {"FillType", "plaid"}}),
            (Lines{"Style::MakeFromScript - invalid EdgeType = 'wavy'", "Style::MakeFromScript - invalid FillType = 'plaid'"}));
  EXPECT_EQ(style.GetEdgeType(Style::TopEdge), Style::EdgeTiled);
  EXPECT_EQ(style.GetFillType(), Style::FillStretched);
}

TEST_F(StyleTest, PiecesOfUndrawnEdgesAndInteriorKeepTheirRectangles) {
  fill({{"EdgeGlobal", "tile"}, {"FillType", "tile"}, {"Top", "1 1 1 1"}, {"Interior", "2 2 2 2"}});
  // With "none" the new Top and Interior are skipped and the first fill's values survive. The
  // corner is taken whatever the edge type is.
  fill({{"EdgeGlobal", "none"}, {"FillType", "none"}, {"Top", "9 9 9 9"}, {"Interior", "8 8 8 8"}, {"TopLeft", "3 4 5 6"}});
  EXPECT_EQ(style.GetFragmentRect(Style::TopEdge), aRect(1, 1, 1, 1));
  EXPECT_EQ(style.GetFragmentRect(Style::Interior), aRect(2, 2, 2, 2));
  EXPECT_EQ(style.GetFragmentRect(Style::TopLeftCorner), aRect(3, 4, 5, 6));
  EXPECT_EQ(style.GetFragmentRect(Style::BottomRightCorner), aRect(0, 0, 0, 0)) << "an unset key reads 0";
}

TEST_F(StyleTest, AutoSliceCutsAThreeByThreeGrid) {
  // Pieces are whole-number thirds: 100 / 3 = 33 and 50 / 3 = 16, so one column and two rows at
  // the far sides belong to no piece. Unlike the single keys, the slice also sets edges and
  // interior that are not drawn.
  fill({{"EdgeGlobal", "none"}, {"FillType", "none"}, {"AutoSlice", "0 0 100 50"}});
  struct Case {
    Style::Fragment f;
    aRect rect;
  } cases[] = {
      {Style::TopLeftCorner, aRect(0, 0, 33, 16)},      {Style::TopEdge, aRect(33, 0, 33, 16)},
      {Style::TopRightCorner, aRect(66, 0, 33, 16)},    {Style::LeftEdge, aRect(0, 16, 33, 16)},
      {Style::Interior, aRect(33, 16, 33, 16)},         {Style::RightEdge, aRect(66, 16, 33, 16)},
      {Style::BottomLeftCorner, aRect(0, 32, 33, 16)},  {Style::BottomEdge, aRect(33, 32, 33, 16)},
      {Style::BottomRightCorner, aRect(66, 32, 33, 16)},
  };
  for (const Case& c : cases) EXPECT_EQ(style.GetFragmentRect(c.f), c.rect) << c.f;

  // The origin is added to each piece: 10 + 2 * 3 = 16 and 20 + 2 * 3 = 26.
  fill({{"EdgeGlobal", "none"}, {"FillType", "none"}, {"AutoSlice", "10 20 9 9"}});
  EXPECT_EQ(style.GetFragmentRect(Style::BottomRightCorner), aRect(16, 26, 3, 3));
  fill({{"EdgeGlobal", "none"}, {"FillType", "none"}, {"AutoSlice", "everything"}});
  for (int f = 0; f < Style::NumFragments; ++f) EXPECT_EQ(style.GetFragmentRect(Style::Fragment(f)), aRect(0, 0, 0, 0));
  // Without its image "all" has no size to cut: the pieces stay.
  fill({{"EdgeGlobal", "tile"}, {"FillType", "none"}, {"Top", "1 2 3 4"}});
  // Upper case still counts as "all": read as a plain unknown word, it would have zeroed Top as
  // "everything" did.
  fill({{"EdgeGlobal", "none"}, {"FillType", "none"}, {"Image", "gone"}, {"AutoSlice", "ALL"}});
  EXPECT_EQ(style.GetFragmentRect(Style::TopEdge), aRect(1, 2, 3, 4));
}

// No result is compared here; the test passes if each call comes back.
TEST_F(StyleTest, NothingToDrawReturnsAtOnce) {
  const aRect dest(0, 0, 100, 100);
  style.Render(&dest, 0xFFFFFFFF);  // no image
  style.Render(nullptr, 0xFFFFFFFF);
  // Sources of size 0 would loop forever tiling and stretch without end: they draw nothing.
  aImage empty;
  GUI::HelperFunctions::FillRectWithTexture(&empty, aRect(0, 0, 0, 10), dest, 0xFFFFFFFF);
  GUI::HelperFunctions::FillRectWithTexture(&empty, aRect(0, 0, 10, 0), dest, 0xFFFFFFFF);
  GUI::HelperFunctions::DrawImageIntoRect(&empty, aRect(0, 0, 0, 0), dest, 0xFFFFFFFF, 0);
  GUI::HelperFunctions::DrawImageIntoRect(nullptr, aRect(0, 0, 1, 1), dest, 0xFFFFFFFF, 0);
  GUI::HelperFunctions::DrawAnim(nullptr, dest, 0xFFFFFFFF, 0);
  SUCCEED();
}

TEST(GuiHelperFunctions, SetImageKeepsItsOwnCopyAndTakesTheRectangle) {
  aImage source, other;
  aImage* copy = nullptr;
  aRect rect(9, 9, 9, 9);
  GUI::HelperFunctions::SetImage(&source, nullptr, &copy, &rect);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &source);
  EXPECT_EQ(rect, aRect(0, 0, 0, 0)) << "the whole (empty) image";
  aImage* kept = copy;
  const aRect part(1, 2, 3, 4);
  // Passing the helper its own copy must keep that object and change only the rectangle.
  GUI::HelperFunctions::SetImage(copy, &part, &copy, &rect);
  EXPECT_EQ(copy, kept);
  EXPECT_EQ(rect, part);
  GUI::HelperFunctions::SetImage(&other, nullptr, &copy, &rect);
  EXPECT_NE(copy, kept);
  // Without an image the given part is ignored and the rectangle is zeroed.
  GUI::HelperFunctions::SetImage(nullptr, &part, &copy, &rect);
  EXPECT_EQ(rect, aRect(0, 0, 0, 0));
  // The caller owns the copy; deleting a null pointer would be harmless.
  delete copy;
}

}  // namespace
