// Drawing on real Mesa: the tiling helper, and the demo interface loaded and drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guimousecursor.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/locale/a_localeserver.h"

namespace {

using imagetest::rgb;

// Takes its screen and temporary files from the image fixture. A test draws after begin and reads
// pixels back before end.
class GuiRenderTest : public imagetest::ImageTest {};

// The 25 x 12 area takes three columns, starting at x 100, 110 and 120, and two rows, starting at
// y 100 and 110. The tiles at the right and bottom are cut to 5 and 2 pixels, not squeezed to fit.
TEST_F(GuiRenderTest, FillRectWithTextureLaysCutTilesFromTheTopLeft) {
  // Red first row and column, white elsewhere: every tile start shows.
  content::RgbaImage tile(10, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) tile.set(x, y, 255, x && y ? 255 : 0, x && y ? 255 : 0, 255);
  aImage img(put("tile.png", content::encodePng(tile)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  begin();
  GUI::HelperFunctions::FillRectWithTexture(&img, aRect(0, 0, 10, 10), aRect(100, 100, 25, 12), 0xFFFFFFFF);
  for (int x : {100, 110, 120}) {
    EXPECT_EQ(rgb(pixel(x, 105)), 0xFF0000u) << x;
    EXPECT_EQ(rgb(pixel(x + 1, 105)), 0xFFFFFFu) << x;
    EXPECT_EQ(rgb(pixel(x + 1, 110)), 0xFF0000u) << x << ": the second row starts";
    EXPECT_EQ(rgb(pixel(x + 1, 111)), 0xFFFFFFu) << x;
  }
  EXPECT_EQ(rgb(pixel(124, 101)), 0xFFFFFFu) << "the last column is 5 wide";
  EXPECT_EQ(rgb(pixel(125, 101)), 0u);
  EXPECT_EQ(rgb(pixel(101, 112)), 0u) << "the last row is 2 high";
  EXPECT_EQ(rgb(pixel(99, 101)), 0u);
  end();
}

TEST_F(GuiRenderTest, StylesDrawCornersEdgesAndInteriorAndSkipEdgesWithoutRoom) {
  // Nine pieces of 4 x 4: red corners, green edges, a blue interior.
  content::RgbaImage pieces(12, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      // Counts the axes on which the pixel is in the middle third: 0 is a corner, 1 an edge and 2
      // the interior. Pixel (5, 1) has x / 4 == 1 and y / 4 == 0, so it is a green edge.
      const int edges = (x / 4 == 1) + (y / 4 == 1);
      pieces.set(x, y, edges == 0 ? 255 : 0, edges == 1 ? 255 : 0, edges == 2 ? 255 : 0, 255);
    }
  put("pieces.png", content::encodePng(pieces));
  // The list makes the file known as "pieces", the name the style's Image line uses, so the images
  // have to be loaded before the script.
  put("ImageList.txt", "pieces.png 8888 8888\n");
  // The script gives no fragment rectangles: AutoSlice cuts the 12 x 12 image into the nine pieces
  // of 4 x 4.
  put("s.agui", "style frame\n{\n  Image pieces\n  AutoSlice all\n  EdgeGlobal stretch\n  FillType tile\n}\n");
  aImageManager images;
  images.LoadImages(tmp.file("ImageList.txt"), "");
  GUI::Server server(&images, nullptr);
  server.LoadScript(tmp.file("s.agui"));
  GUI::Style* frame = server.GetStyle("frame");
  ASSERT_NE(frame->GetImage(), nullptr);

  begin();
  // The width of 8 leaves 8 - 4 - 4 = 0 between the corners, while the height of 40 leaves 32 for
  // the sides. The areas hidden and half are as large as wide and differ from it in the alpha they
  // are drawn with.
  const aRect wide(100, 100, 40, 40), narrow(300, 100, 8, 40), hidden(500, 100, 40, 40), half(600, 100, 40, 40);
  frame->Render(&wide, 0xFFFFFFFF);
  frame->Render(&narrow, 0xFFFFFFFF);
  frame->Render(&hidden, 0x00FFFFFF);
  frame->Render(&half, 0x80FFFFFF);
  for (auto corner : {std::pair<int, int>{100, 100}, {139, 100}, {100, 139}, {139, 139}})
    EXPECT_EQ(rgb(pixel(corner.first, corner.second)), 0xFF0000u) << corner.first << "," << corner.second;
  EXPECT_EQ(rgb(pixel(120, 101)), 0x00FF00u) << "top edge stretched";
  EXPECT_EQ(rgb(pixel(101, 120)), 0x00FF00u) << "left edge";
  EXPECT_EQ(rgb(pixel(138, 120)), 0x00FF00u) << "right edge";
  EXPECT_EQ(rgb(pixel(120, 138)), 0x00FF00u) << "bottom edge";
  EXPECT_EQ(rgb(pixel(120, 120)), 0x0000FFu) << "interior";
  // As wide as the two top corners: no top or bottom edge, no interior; the sides stay.
  for (int x = 300; x < 308; ++x) {
    EXPECT_EQ(rgb(pixel(x, 101)), 0xFF0000u) << x;
    EXPECT_EQ(rgb(pixel(x, 138)), 0xFF0000u) << x;
  }
  EXPECT_EQ(rgb(pixel(301, 120)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(306, 120)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(308, 120)), 0u);
  EXPECT_EQ(rgb(pixel(520, 120)), 0u) << "alpha 0 draws nothing";
  // The pixel is in the interior of half. Blue 255 at alpha 128 over black gives 255 * 128 / 255 =
  // 128, and the tolerance of 2 leaves room for rounding in the blend.
  const uint32_t blue = pixel(620, 120) & 0xFF;
  EXPECT_NEAR(int(blue), 128, 2) << "alpha 128 draws half";
  end();
}

TEST_F(GuiRenderTest, TheDemoInterfaceLoadsWithEverythingItNamesAndDraws) {
  // The assign comes first because the paths below begin with "data:", and the images load before
  // the script that names them.
  app.fileServer.setAssign("data", "home:gameres/");
  aLocaleServer locale;
  locale.addLocaleFile("data:loc/demo.txt");
  aImageManager images;
  images.LoadImages("data:gui/ImageList.txt", "");
  // Marks the end of the log, so that the search for bad words covers the lines of the script and
  // of Initialize, not those of the image list.
  const size_t logged = log().size();
  {
    GUI::Server server(&images, nullptr);
    server.LoadScript("data:gui/demo.agui");
    server.Initialize();
    std::string lines = log().substr(logged);
    for (const char* bad : {"not found", "invalid", "Cannot", "already", "Error", "unregistered"})
      EXPECT_EQ(lines.find(bad), std::string::npos) << bad << " in:\n" << lines;

    for (const char* font : {"sans", "serif", "sansbold"}) {
      aFont* f = server.GetFont(font);
      ASSERT_NE(f, nullptr) << font;
      EXPECT_GT(f->getFontHeight(), 0) << font;
    }
    GUI::Region* disc = server.GetRegion("disc");
    EXPECT_TRUE(disc->GetMaskBitAt(32, 32));
    EXPECT_FALSE(disc->GetMaskBitAt(1, 1));
    EXPECT_EQ(server.GetMouseCursor("default")->GetAnim().getFrameCount(), 4);
    EXPECT_EQ(server.GetStyle("panel")->GetFragmentRect(GUI::Style::Interior), aRect(16, 16, 16, 16));

    GUI::Widget* panel = server.GetRoot()->GetChild("mainpanel", false);
    ASSERT_NE(panel, nullptr);
    // The panel is centred on the 1024 x 768 screen: (1024 - 600) / 2 = 212 and (768 - 400) / 2 =
    // 184.
    EXPECT_EQ(panel->GetScreenRect(), aRect(212, 184, 600, 400));
    EXPECT_EQ(panel->GetChild("title", false)->GetText(), L"Play");
    EXPECT_EQ(panel->GetChild("quit", true)->GetText(), L"Quit");
    GUI::Widget* seal = panel->GetChild("seal", false);
    // The seal's own position counts from the panel's corner, so on the screen it is at (728,
    // 500).
    EXPECT_EQ(seal->GetScreenRect(), aRect(212 + 516, 184 + 316, 64, 64));
    EXPECT_EQ(seal->GetRegion(), disc);
    EXPECT_EQ(guitest::names(panel->GetDrawList()), "title menu seal tip");

    // The application draws the panel's frame when the panel has drawn its subtree.
    struct Frame {
      GUI::Style* style;
      bool Draw(const GUI::EventArgs& args) {
        // The cast is not checked, so this handler fits only events that pass widget arguments.
        // Subscribed on the panel, it gets the panel's rectangle.
        aRect r = static_cast<const GUI::WidgetEventArgs&>(args).widget->GetScreenRect();
        style->Render(&r, 0xFFFFFFFF);
        return true;
      }
    } frame{server.GetStyle("panel")};
    // The subscriber is given the address of frame, so frame has to live through the Render call
    // below.
    panel->SubscribeEvent("EndRender", GUI::Subscriber(&Frame::Draw, &frame));
    begin();
    server.Update(0.04f);
    server.Render();
    EXPECT_EQ(gs->getClipRegion(), aRect(0, 0, 1024, 768)) << "the clip is restored";
    // inside is the panel's centre, (212 + 300, 184 + 200); rim is 2 pixels in from the left edge;
    // outside is above and to the left of the panel.
    const uint32_t inside = pixel(512, 384), rim = pixel(212 + 2, 184 + 300), outside = pixel(100, 100);
    EXPECT_EQ(rgb(outside), 0u);
    // Comparing channels instead of exact colours lets the shades of the artwork change: blue must
    // exceed red inside, and red must exceed blue on the rim.
    EXPECT_GT(inside & 0xFF, (inside >> 16) & 0xFF) << std::hex << inside << ": the blue interior";
    EXPECT_GT((rim >> 16) & 0xFF, rim & 0xFF) << std::hex << rim << ": the gold rim";
    end();
  }
}

}  // namespace
