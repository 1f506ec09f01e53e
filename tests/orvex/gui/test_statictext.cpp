#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guistatictext.h"
#include "text_widget_fixture.h"

using GUI::StaticText;
using GUI::Widget;

namespace {

// The layout as text: lines split by " | ", each word as value@dx.
std::string layout(const StaticText& st) {
  std::ostringstream out;
  for (uint32_t i = 0; i < st.GetLineCount(); ++i) {
    if (i) out << " |";
    const StaticText::TextLine& line = st.GetLine(i);
    auto it = line.startWord;
    for (uint32_t k = 0; k < line.wordCount; ++k, ++it) {
      std::wstring value = (*it)->value;
      out << (i || k ? " " : "") << std::string(value.begin(), value.end()) << "@" << (*it)->dx;
    }
  }
  return out.str();
}

class StaticTextTest : public testing::Test {
 protected:
  StaticTextTest() : root(new Widget("root")) {
    st = new StaticText("st");
    root->AddChildWidget(st);
    st->SetSize(100, 50);
    st->SetFont(font.get());
  }
  texttest::StubFont font;
  std::unique_ptr<Widget> root;
  StaticText* st;
};

TEST_F(StaticTextTest, LaysOutBreaksWrapsAndFormats) {
  struct Case {
    const wchar_t* text;
    const char* horz;  // "HorzFormatting"
    const char* wrap;  // "WordWrap"
    const char* expected;
  } cases[] = {
      {L"abc\n", "left", "1", "abc@0"},
      {L"abc\n\ndef", "left", "1", "abc@0 | | def@0"},
      {L"a\rb", "left", "1", "a@0 | b@0"},
      {L"a\nb", "left", "1", "a@0 | b@0"},
      {L"a\r\nb", "left", "1", "a@0 | b@0"},
      {L"a\n\rb", "left", "1", "a@0 | | b@0"},
      // An overlong word stays whole on its own line; the next word starts a new one.
      {L"abcdefghijklmno xy", "left", "1", "abcdefghijklmno@0 | xy@0"},
      // Leading blanks move the first word; the blanks at a wrap start no line.
      {L"  ab cd", "left", "1", "ab@20 cd@50"},
      {L"one two three four", "left", "1", "one@0 two@40 | three@0 four@60"},
      {L"one two three four", "left", "0", "one@0 two@40 three@80 four@140"},
      // A wrap on the blanks before a break leaves an empty line.
      {L"abcd efghi  \nxy", "left", "1", "abcd@0 efghi@50 | | xy@0"},
      // Justified: the wrapped line ends at the width, the last line stays left.
      {L"one two three four", "width", "0", "one@0 two@70 | three@0 four@60"},
      {L"ab cd ef ghijklmnop", "width", "1", "ab@0 cd@40 ef@80 | ghijklmnop@0"},
      {L"  ab cd efghi", "width", "1", "ab@20 cd@80 | efghi@0"},
      {L"ab cd\nef", "width", "1", "ab@0 cd@30 | ef@0"},
      {L"ab", "center", "1", "ab@40"},
      {L"ab  \ncd", "right", "1", "ab@60 | cd@80"},
      {L"abcdefghijkl", "right", "1", "abcdefghijkl@-20"},
      // Kerning counts from the second character of a line on.
      {L"WW W", "left", "1", "WW@0 W@45"},
      {L"", "left", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)) << " " << c.horz);
    st->BeginFillProperties();
    st->SetProperty("HorzFormatting", c.horz);
    st->SetProperty("WordWrap", c.wrap);
    st->EndFillProperties();
    st->SetText(std::wstring(c.text));
    st->Update(0);
    EXPECT_EQ(layout(*st), c.expected);
  }
}

TEST_F(StaticTextTest, HeightCountsLinesSpacingAndEmptyLines) {
  st->SetProperty("LineSpacing", "4");
  st->EndFillProperties();
  st->SetText(L"a\n\nb");
  // Laid out at once for the height, not at the next update.
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 68);  // 3 x 20 + 2 x 4
  EXPECT_EQ(st->GetLineCount(), 3u);
  st->SetText(L"");
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 0);
  st->SetFontSize(2);
  st->SetText(L"a");
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 40);
  EXPECT_FLOAT_EQ(st->GetMaxLineWidth(), 20);
}

TEST_F(StaticTextTest, LayoutWaitsForTheNextUpdate) {
  st->SetText(L"a\nb");
  st->Update(0);
  st->SetText(L"a\nb\nc");
  EXPECT_EQ(st->GetLineCount(), 2u);
  st->Update(0);
  EXPECT_EQ(st->GetLineCount(), 3u);
  // Without a font of its own nothing is laid out: the parent's does not count.
  StaticText* child = new StaticText("child");
  st->AddChildWidget(child);
  child->SetText(L"x");
  EXPECT_FLOAT_EQ(child->GetTextHeight(), 0);
  EXPECT_EQ(child->GetLineCount(), 0u);
}

TEST_F(StaticTextTest, VerticalBarFoundAnywhereScrollsATallText) {
  // The bar is declared elsewhere in the tree; a horizontal one of another class is ignored.
  Widget* elsewhere = new Widget("panel");
  root->AddChildWidget(elsewhere);
  GUI::Scrollbar* bar = new GUI::Scrollbar("st_auto_vscroll");
  elsewhere->AddChildWidget(bar);
  bar->SetVertical(true);
  bar->SetSize(10, 50);
  Widget* notABar = new Widget("st_auto_hscroll");
  elsewhere->AddChildWidget(notABar);

  st->SetText(L"1\n2\n3\n4\n5");
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 100);  // no bar yet
  st->Initialize();
  bar->Initialize();
  EXPECT_EQ(st->GetVertScrollbar(), bar);
  EXPECT_EQ(st->GetHorzScrollbar(), nullptr);
  EXPECT_EQ(bar->GetParent(), st);
  EXPECT_EQ(notABar->GetParent(), elsewhere);
  EXPECT_FLOAT_EQ(bar->GetPageSize(), 50);

  st->SetText(L"1\n2\n3\n4\n5\n6");
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 50);  // the widget's height
  EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 120);
  st->SetSize(100, 80);
  EXPECT_FLOAT_EQ(bar->GetPageSize(), 80);
  // A short text fits: the height is the text's again.
  st->SetText(L"1");
  EXPECT_FLOAT_EQ(st->GetTextHeight(), 20);
}

}  // namespace
