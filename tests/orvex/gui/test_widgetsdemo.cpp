// The generated widget page read through the GUI server.
#include <gtest/gtest.h>

#include <string>

#include "orvex/file/a_fileserver.h"
#include "orvex/gui/a_guicheckbox.h"
#include "orvex/gui/a_guiradiobutton.h"
#include "widget_test_fixture.h"

namespace {

using widgettest::WidgetTest;

TEST_F(WidgetTest, TheDemoPageLoadsOneWidgetOfEachClass) {
  app.fileServer.setAssign("data", "home:gameres/");
  // The image list has to be loaded before the script, whose widgets ask for their images by name;
  // a name not found would leave a GetImage line in the log.
  images.LoadImages("data:gui/widgets/ImageList.txt", "");
  server.LoadScript("data:gui/widgets.agui");
  server.Initialize();
  // Fragments of the messages a failed lookup or load leaves behind; the whole log is printed if
  // one turns up.
  for (const char* trouble : {"GetImage", "GetStyle", "Check widget", "cannot create", "load failed"})
    EXPECT_FALSE(logHas(trouble)) << log();
  EXPECT_FALSE(logHas("aImageManager")) << log();

  GUI::Widget* page = server.GetRoot()->GetChild("widgets", false);
  ASSERT_NE(page, nullptr);
  struct Case {
    const char* name;
    const char* className;
  } cases[] = {
      {"widgets_play", "ImageButton"},     {"widgets_next", "ImageButton"},   {"widgets_ok", "StyleButton"},
      {"widgets_sound", "Checkbox"},       {"widgets_normal", "RadioButton"}, {"widgets_quality", "OptionButton"},
      {"widgets_emblem", "StaticImage"},   {"widgets_spin", "StaticAnim"},    {"widgets_oval", "Shape"},
  };
  for (const Case& c : cases) {
    GUI::Widget* w = page->GetChild(c.name, true);
    ASSERT_NE(w, nullptr) << c.name;
    // Compares the characters of the names, not the pointers.
    EXPECT_STREQ(w->GetClassName(), c.className);
  }
  EXPECT_EQ(page->GetChild("widgets_play", true)->GetAreaRect(), aRect(48, 48, 48, 48)) << "one glyph of the strip";
  EXPECT_EQ(page->GetChild("widgets_next", true)->GetAreaRect(), aRect(120, 56, 32, 32));
  auto* sound = page->GetChild("widgets_sound", true)->GetPtrCast<GUI::Checkbox>();
  // The pointer is tested first, so a checkbox without its mark fails the check instead of
  // crashing the test.
  EXPECT_TRUE(sound->GetCheckWidget() && sound->GetCheckWidget()->IsShown(true));
  // A radio button's state is read from its mark, a child named after the button: hidden for the
  // easy one, shown for the normal one.
  EXPECT_FALSE(page->GetChild("widgets_easy_auto_check", true)->IsShown(true));
  EXPECT_TRUE(page->GetChild("widgets_normal_auto_check", true)->IsShown(true));

  // Shown, the page draws its backdrop's frame and fill.
  page->SetVisible(true);
  server.Update(0.1f);
  draw(*server.GetRoot());
  // The first probe has to match the frame's colour within 2 a channel; the second only has to be
  // something other than black.
  EXPECT_TRUE(gltest::near(imagetest::rgb(pixel(17, 100)), 0xD9B24C, 2)) << std::hex << pixel(17, 100);
  EXPECT_NE(imagetest::rgb(pixel(24, 400)), 0u);
}

}  // namespace
