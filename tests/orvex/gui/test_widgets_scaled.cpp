// The generated widget page drawn into a smaller letterboxed screen.
#include <gtest/gtest.h>

#include <cmath>

#include "orvex/file/a_fileserver.h"
#include "widget_test_fixture.h"

namespace {

using widgettest::WidgetTest;

// At 800 x 600 (0.78 pixels a unit) the page's green 1-px outline keeps all four edges.
TEST_F(WidgetTest, TheDemoPagesOutlineKeepsItsEdgesScaledDown) {
  app.fileServer.setAssign("data", "home:gameres/");
  images.LoadImages("data:gui/widgets/ImageList.txt", "");
  server.LoadScript("data:gui/widgets.agui");
  server.Initialize();
  GUI::Widget* page = server.GetRoot()->GetChild("widgets", false);
  ASSERT_NE(page, nullptr);
  GUI::Widget* outline = page->GetChild("widgets_outline", true);
  ASSERT_NE(outline, nullptr);
  page->SetVisible(true);
  server.Update(0.1f);
  // Only the drawable shrinks; the widget's rectangle stays in the 1024-unit space and is scaled
  // by k below.
  resizeDrawable(800, 600);
  draw(*server.GetRoot());
  const aRect r = outline->GetScreenRect();
  const float k = 800.0f / 1024;
  auto green = [&](int x, int y) { return gltest::near(imagetest::rgb(pixel(x, y)), 0x80FF80, 8); };
  // The drawable rows and columns each 1-unit edge touches.
  auto span = [&](int l) { return std::pair<int, int>(int(std::floor(float(l) * k)), int(std::ceil(float(l + 1) * k)) - 1); };
  const auto top = span(r.y), bottom = span(r.y + r.height - 1), left = span(r.x), right = span(r.x + r.width - 1);
  // One green pixel across the edge's thickness is enough, since rounding decides which of the two
  // it lands on.
  auto anyGreen = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (green(x, y)) return true;
    return false;
  };
  // The corners are left out, so that a side edge cannot stand in for a missing piece of the top
  // or bottom.
  for (int x = left.second + 1; x < right.first; ++x) {
    EXPECT_TRUE(anyGreen(x, x, top.first, top.second)) << "top at " << x;
    EXPECT_TRUE(anyGreen(x, x, bottom.first, bottom.second)) << "bottom at " << x;
  }
  for (int y = top.second + 1; y < bottom.first; ++y) {
    EXPECT_TRUE(anyGreen(left.first, left.second, y, y)) << "left at " << y;
    EXPECT_TRUE(anyGreen(right.first, right.second, y, y)) << "right at " << y;
  }
}

}  // namespace
