/*
 * Checks how a CrossButton wraps its text, grows to its lines and draws a stroke over each, mostly
 * by reading pixels back. The fixture's font and stroke image make expected sizes plain sums and
 * let a pixel's colour tell which variant was drawn. A test makes a button, gives it text, strikes
 * it with SetCrossOut, moves the stroke on with Update, and draws before strokeWidth counts
 * pixels. A missing font, the random variant and creation from a script are covered as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/CrossButton.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/gui/widget_test_fixture.h"

using widgettest::kBlue;
using widgettest::kGreen;
using widgettest::kRed;

namespace {

// The stroke variants of "crossout", 60 x 10 each, from the top.
const uint32_t kVariants[3] = {kRed, kGreen, kBlue};
const int kStrokeWidth = 60;

// The text a handler of "TextChanged" finds.
struct TextSeen {
  // Copies the text at the moment the event fires, so a later comparison shows whether the wrap
  // was already done.
  bool seen(const GUI::EventArgs& e) {
    text = static_cast<const GUI::WidgetEventArgs&>(e).widget->GetText();
    return true;
  }
  std::wstring text;
};

// A font whose "A" and blank are both 10 x 20, so widths are sums, and the stroke image
// "crossout" loaded before any button is made. Buttons sit at (100, 100).
class CrossButtonTest : public widgettest::WidgetTest {
 protected:
  CrossButtonTest() {
    put("img2/crossout.png", content::encodePng(widgettest::bands(kStrokeWidth, 30, {kRed, kGreen, kBlue}, false)));
    images.LoadImages(put("img2/ImageList.txt", "crossout.png 8888 8888\n"), "");
    spaced = std::make_unique<aFont>(
        put("fonts/spaced.txt", "[General]\nTexture=glyphs.png\nFormat16=8888\nFormat32=8888\nCharSpacing=0\n"
                                "[Charlist]\n41=0 0 10 20 0 0\n20=0 0 10 20 0 0\n"));
  }
  CrossButton* button(int width, widgettest::Keys keys = {}) {
    const std::string area = "100 100 " + std::to_string(width) + " 1";
    keys.insert(keys.begin(), {"AreaRect", area.c_str()});
    auto* b = make<CrossButton>("item", keys);
    // The font must be set before the text, because wrapping measures with it when the text
    // changes.
    b->SetFont(spaced.get());
    return b;
  }
  // Stroke pixels along the middle row of line i's stroke, the stroke starting at top.
  int strokeWidth(CrossButton& b, int line, int top) {
    // Needs a button that has been struck at least once: the index is -1 until then, which is
    // outside kVariants.
    const uint32_t colour = imagetest::rgb(kVariants[b.GetCrossIndex()]);
    const int y = top + int(float(line) * b.GetLineHeight()) + 5;
    int n = 0;
    for (int x = 90; x < 220; ++x) n += imagetest::rgb(pixel(x, y)) == colour;
    return n;
  }
  std::unique_ptr<aFont> spaced;
};

TEST_F(CrossButtonTest, TheTextWrapsAtTheLastBlankThatFitsAndTheButtonGrowsToItsLines) {
  // At 10 pixels a character, "AA AA" fills a width of 50 exactly and stays on one line. The blank
  // at a break becomes the line end, a word that is too long stays whole, and empty text still
  // counts as one line.
  struct Case {
    const char* what;
    int width;
    const wchar_t* text;
    const wchar_t* wrapped;
    int lines;
  } cases[] = {
      {"fits", 50, L"AA AA", L"AA AA", 1},
      {"two of three words fit", 50, L"AA AA AA", L"AA AA\nAA", 2},
      {"a long word first", 50, L"AAAAAAA AA", L"AAAAAAA\nAA", 2},
      {"one long word", 50, L"AAAAAAA", L"AAAAAAA", 1},
      {"three lines", 30, L"A A A A A A", L"A A\nA A\nA A", 3},
      {"empty", 30, L"", L"", 1},
  };
  for (const Case& c : cases)
    for (const char* spacing : {"0", "4"}) {
      SCOPED_TRACE(std::string(c.what) + ", line spacing " + spacing);
      CrossButton* b = button(c.width, {{"NextSpacing", "6"}, {"LineSpacing", spacing}});
      TextSeen handler;
      b->SubscribeEvent(GUI::Widget::EventTextChanged, GUI::Subscriber(&TextSeen::seen, &handler));
      b->SetText(std::wstring(c.text));
      EXPECT_EQ(b->GetText(), c.wrapped);
      EXPECT_EQ(handler.text, c.wrapped) << "the event fires after the wrap";
      EXPECT_EQ(b->GetLineCount(), c.lines);
      const int space = std::stoi(spacing);
      EXPECT_FLOAT_EQ(b->GetLineHeight(), float(space + 20));
      // The last line has no spacing below it: two lines with spacing 4 give 6 + 2 * 24 - 4 = 50.
      EXPECT_EQ(b->GetHeight(), unsigned(6 + c.lines * (space + 20) - space));
      EXPECT_EQ(b->GetWidth(), unsigned(c.width));
      // Deleted while handler is still alive, since the subscription points to it.
      delete b;
    }
}

TEST_F(CrossButtonTest, WithoutAnyFontTheTextStaysWholeAndTheButtonStillGetsAHeight) {
  auto* b = make<CrossButton>("nofont", {{"AreaRect", "100 100 30 1"}, {"NextSpacing", "6"}, {"LineSpacing", "4"}});
  ASSERT_EQ(b->GetFont(false), nullptr);
  b->SetText(std::wstring(L"A A A A A A"));
  EXPECT_EQ(b->GetText(), L"A A A A A A");
  EXPECT_EQ(b->GetLineCount(), 1);
  // Just NextSpacing remains, as there is no font height to add.
  EXPECT_EQ(b->GetHeight(), 6u);
  EXPECT_TRUE(logHas("CrossButton::OnTextChanged - no font for 'nofont'")) << log();
  b->SetCrossOut(true, false);
  draw(*b);
  // The top is 103 because half of NextSpacing, 3, lies above the stroke.
  EXPECT_EQ(strokeWidth(*b, 0, 103), kStrokeWidth) << "the stroke needs no font";
}

TEST_F(CrossButtonTest, TheStrokeCrossesOneLineASecondFromTheLeftEdgeUpToTheImagesWidth) {
  // Three lines 24 apart; the stroke starts at the top plus half the extra spacing.
  CrossButton* b = button(30, {{"NextSpacing", "6"}, {"LineSpacing", "4"}});
  b->SetText(std::wstring(L"A A A A A A"));
  ASSERT_EQ(b->GetLineCount(), 3);
  b->SetCrossOut(true, true);
  // Each dt adds to the time before, so the rows stand at 0, 0.5, 1.5, 3 and 8 seconds. At 1.5 the
  // first line is whole and the second is half way, since a line starts when the one above is
  // done.
  struct Step {
    float dt;
    int widths[3];
  } steps[] = {
      {0.0f, {0, 0, 0}},
      {0.5f, {30, 0, 0}},
      {1.0f, {60, 30, 0}},
      {1.5f, {60, 60, 60}},
      {5.0f, {60, 60, 60}},
  };
  for (const Step& s : steps) {
    b->Update(s.dt);
    draw(*b);
    for (int line = 0; line < 3; ++line)
      EXPECT_EQ(strokeWidth(*b, line, 103), s.widths[line]) << "after " << s.dt << " more, line " << line;
    if (s.widths[0] == kStrokeWidth) {
      EXPECT_EQ(imagetest::rgb(pixel(100 + kStrokeWidth - 1, 108)), imagetest::rgb(kVariants[b->GetCrossIndex()]))
          << "the stroke runs past the 30 pixel button";
    }
  }
}

TEST_F(CrossButtonTest, AStrokeWithoutAnimationIsWholeAtOnceAndKeepsItsVariantThroughRemoval) {
  CrossButton* b = button(50);
  b->SetText(std::wstring(L"AA AA AA"));
  EXPECT_EQ(b->GetCrossIndex(), -1);
  b->SetCrossOut(true, false);
  const int variant = b->GetCrossIndex();
  // Asserted, because strokeWidth uses the index to read kVariants.
  ASSERT_GE(variant, 0);
  ASSERT_LE(variant, 2);
  draw(*b);
  EXPECT_EQ(strokeWidth(*b, 0, 100), kStrokeWidth);
  EXPECT_EQ(strokeWidth(*b, 1, 100), kStrokeWidth);

  b->SetCrossOut(false, false);
  draw(*b);
  EXPECT_EQ(strokeWidth(*b, 0, 100), 0);
  b->SetCrossOut(true, true);
  EXPECT_EQ(b->GetCrossIndex(), variant);
  b->Update(0.5f);
  // Asks for the whole stroke while the animated one is at 30 of 60 pixels; it must neither jump
  // to the end nor start again.
  b->SetCrossOut(true, false);
  draw(*b);
  EXPECT_EQ(strokeWidth(*b, 0, 100), kStrokeWidth / 2) << "striking a struck button changes nothing";
}

TEST_F(CrossButtonTest, EachButtonDrawsItsOwnVariantAtRandom) {
  std::set<int> variants;
  // If the variants are equally likely, 30 buttons miss one of them about once in 64,000 runs.
  for (int i = 0; i < 30; ++i) {
    CrossButton* b = button(50);
    b->SetCrossOut(true, false);
    variants.insert(b->GetCrossIndex());
    delete b;
  }
  EXPECT_EQ(variants, (std::set<int>{0, 1, 2}));
}

TEST_F(CrossButtonTest, TheScriptKeyCreatesACrossButtonWithItsExtraSpacing) {
  EXPECT_TRUE(GUI::WidgetFactory::Instance().IsRegistered("CrossButton"));
  server.LoadScript(put("gui/list.agui",
                        "widget panel\n{\n  crossbutton entry\n  {\n    AreaRect 100 100 50 1\n"
                        "    NextSpacing 8\n  }\n}\n"));
  GUI::Widget* w = server.GetRoot()->GetChild("entry", true);
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->GetClassName(), "CrossButton");
  EXPECT_TRUE(w->IsClassA("CrossButton"));
  EXPECT_TRUE(w->IsClassA("ButtonBase"));
  EXPECT_FALSE(w->IsClassA("RoomButton"));
  auto* b = w->GetPtrCast<CrossButton>();
  ASSERT_NE(b, nullptr);
  // Set on the parent alone, so the wrap below works only if the button inherits it.
  b->GetParent()->SetFont(spaced.get());
  b->SetText(std::wstring(L"AA AA AA"));
  EXPECT_EQ(b->GetText(), L"AA AA\nAA") << "the inherited font measures";
  // NextSpacing 8 plus two lines of 20; the script gives no LineSpacing, and none is added.
  EXPECT_EQ(b->GetHeight(), 8u + 40u);
}

}  // namespace
