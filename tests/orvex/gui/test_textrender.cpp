// The demo's reading room loaded and drawn on real Mesa.
#include <gtest/gtest.h>

#include <string>

#include "gui_test_support.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/gui/a_guieditbox.h"
#include "orvex/gui/a_guilistbox.h"
#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guislider.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/locale/a_localeserver.h"

namespace {

using imagetest::rgb;

// Runs the loaded screen twice over: first its layout as numbers, then its drawn pixels before and
// after scrolling.
class TextScreenTest : public imagetest::ImageTest {
 protected:
  // What a line of the layout advances, to its last character's spacing.
  static float advance(const aFont& font, const std::wstring& word) {
    // A character adds its width, both kerning values and the font's spacing: 10 wide with kerning
    // 1 and 2 and spacing 1 adds 14. Added to a word's dx, the sum gives the word's right end.
    float w = 0;
    for (wchar_t c : word)
      w += float(font.getCharRect(c).width) + font.getCharDC(c) + font.getCharSpacing() + font.getCharDA(c);
    return w;
  }
  // The rows [top, top + height) of the story's column, as drawn.
  std::vector<uint32_t> band(const aRect& column, int top, int height) {
    // Pixels are stored row by row, so two bands of equal size can be compared directly even when
    // their tops differ.
    std::vector<uint32_t> rows;
    for (int y = top; y < top + height; ++y)
      for (int x = column.x; x < column.x + column.width; ++x) rows.push_back(rgb(pixel(x, y)));
    return rows;
  }
};

TEST_F(TextScreenTest, TheReadingRoomLoadsLaysOutAndScrollsByWholeLines) {
  app.fileServer.setAssign("data", "home:gameres/");
  aLocaleServer locale;
  locale.addLocaleFile("data:loc/gui_text.txt");
  aImageManager images;
  images.LoadImages("data:gui/ImageList.txt", "");
  // Marks the end of the log so far; only what the GUI server writes after this point is searched.
  const size_t logged = log().size();
  GUI::Server server(&images, nullptr);
  server.LoadScript("data:gui/text.agui");
  server.Initialize();
  const std::string lines = log().substr(logged);
  // These are fragments of messages; "not a", for instance, catches a part found under the right
  // name but with the wrong class.
  for (const char* bad : {"not found", "invalid", "Cannot", "Error", "unregistered", "not a"})
    EXPECT_EQ(lines.find(bad), std::string::npos) << bad << " in:\n" << lines;

  GUI::Widget* screen = server.GetRoot()->GetChild("textscreen", false);
  ASSERT_NE(screen, nullptr);
  for (const char* name : {"story_en", "story_ru"}) {
    SCOPED_TRACE(name);
    GUI::StaticText* story = screen->GetChild(name, false)->GetPtrCast<GUI::StaticText>();
    ASSERT_NE(story->GetVertScrollbar(), nullptr);
    EXPECT_EQ(story->GetVertScrollbar()->GetParent(), story);
    // A text taller than its widget reports the widget's height once it has a bar; the full height
    // is the bar's document size.
    EXPECT_FLOAT_EQ(story->GetTextHeight(), 260);
    EXPECT_GT(story->GetVertScrollbar()->GetDocumentSize(), 400);
    // Every wrapped line but a paragraph's last ends at the right edge.
    aFont& font = *story->GetFont(true);
    int justified = 0;
    for (uint32_t i = 0; i + 1 < story->GetLineCount(); ++i) {
      const GUI::StaticText::TextLine& line = story->GetLine(i);
      auto last = line.startWord;
      for (uint32_t k = 1; k < line.wordCount; ++k) ++last;
      const float end = (*last)->dx + advance(font, (*last)->value);
      // The ends are sums of floats, so they are compared with a small tolerance around the column
      // width of 330.
      if (std::abs(end - 330) < 0.01f) ++justified;
      EXPECT_LE(end, 330.01f) << i;
    }
    EXPECT_GT(justified, 8);
  }

  GUI::Listbox* places = screen->GetChild("places", false)->GetPtrCast<GUI::Listbox>();
  ASSERT_EQ(places->GetItemsCount(), 8u);
  EXPECT_EQ(places->GetItemObject(0)->GetText(), L"Attic");
  // A \x escape swallows every hex digit after it, so the space is needed to end the last one.
  EXPECT_EQ(places->GetItemObject(7)->GetText(), L"\x41F\x43E\x433\x440\x435\x431 (cellar)");
  ASSERT_NE(places->GetVertScrollbar(), nullptr);
  EXPECT_GT(places->GetVertScrollbar()->GetDocumentSize(), places->GetVertScrollbar()->GetPageSize());
  EXPECT_EQ(screen->GetChild("candles_auto_editbox", true)->GetText(), L"3");
  GUI::Slider* volume = screen->GetChild("volume", false)->GetPtrCast<GUI::Slider>();
  volume->SetPosition(0.5f);
  EXPECT_EQ(screen->GetChild("volume_auto_thumb", true)->GetX(), 115);

  GUI::StaticText* story = screen->GetChild("story_en", false)->GetPtrCast<GUI::StaticText>();
  EXPECT_FALSE(screen->IsShown(true));
  screen->SetVisible(true);
  const aRect column = story->GetScreenRect();
  // One line's advance: the font height plus 2 units between lines.
  const int pitch = int(story->GetFont(true)->getFontHeight()) + 2;
  begin();
  server.Update(0.04f);
  server.Render();
  const std::vector<uint32_t> second = band(column, column.y + pitch, pitch);
  size_t lit = 0;
  // Compares with a pixel outside the story's column, taken as plain background, and counts those
  // that differ.
  for (uint32_t p : second) lit += p != rgb(pixel(column.x + column.width + 40, column.y + 300)) ? 1 : 0;
  EXPECT_GT(lit, 100u) << "the second line is drawn";
  end();

  // Less than a line moves nothing; a whole line drops the first.
  story->GetVertScrollbar()->SetPosition(float(pitch) - 1);
  begin();
  server.Render();
  EXPECT_EQ(band(column, column.y + pitch, pitch), second);
  end();
  story->GetVertScrollbar()->SetPosition(float(pitch));
  begin();
  server.Render();
  // What was the second line now stands in the first line's place, pixel for pixel.
  EXPECT_EQ(band(column, column.y, pitch), second);
  end();
}

}  // namespace
