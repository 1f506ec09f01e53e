/*
 * Feeds key events straight into an edit box's handlers and checks its text, caret, selection,
 * scroll offset and event counts. The box is 50 pixels wide under a stub font, and the clipboard
 * is a double, so width limits and pasted text are fixed. Most tests call start first, which puts
 * the caret and an empty selection at the end of the text and clears the counts. After that they
 * press keys or type, then compare. Cases in a table share one box, so each must set again
 * whatever the one before it changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orvex/gui/a_guieditbox.h"
#include "platform/double/test_clipboard.h"
#include "text_widget_fixture.h"

using GUI::Editbox;
using GUI::Widget;

namespace {

// Scan codes of the editing keys. None is 0, the code type uses for every character, so typed text
// can't be taken for one of these commands.
enum { kC = 8, kV = 9, kBackspace = 51, kHome = 115, kDelete = 117, kEnd = 119, kLeft = 123, kRight = 124 };
// Bits of systemKeys, combined with | when both keys are held.
const int kShift = 1, kControl = 2;

// Calls the protected handlers directly, so no input server, focus change or frame is needed to
// press a key.
class TestEditbox : public Editbox {
 public:
  explicit TestEditbox(const std::string& name) : Editbox(name) {}
  // A charCode of 0 stands for a key that types no character, such as an arrow key.
  void key(int scanCode, int systemKeys = 0, uint8_t charCode = 0) {
    GUI::KeybEventArgs args(this);
    args.scanCode = scanCode;
    args.systemKeys = systemKeys;
    args.charCode = charCode;
    OnKeyDown(args);
  }
  // Letters and digits as the server sends them: some key code, the character.
  void type(const std::string& text) {
    for (char c : text) key(0, 0, uint8_t(c));
  }
  void focus() {
    GUI::WidgetEventArgs args(this);
    OnFocusGain(args);
  }
  // Narrows each character to 8 bits, so tests with Cyrillic text compare GetText itself. The two
  // iterators must belong to one string, which holds only while GetText returns a reference.
  std::string text() const { return std::string(GetText().begin(), GetText().end()); }
  // Written half open: "[1,4)" covers characters 1 to 3, and two equal numbers mean that nothing
  // is selected.
  std::string selection() const {
    return "[" + std::to_string(GetSelectionBegin()) + "," + std::to_string(GetSelectionEnd()) + ")";
  }
};

class EditboxTest : public testing::Test {
 protected:
  // The scope installs the clipboard double for one test. It is declared after the clipboard, so
  // it is built later and taken down before the double goes.
  EditboxTest() : root(new Widget("root")), clipboardScope(clipboard) {
    box = new TestEditbox("name");
    root->AddChildWidget(box);
    box->SetSize(50, 20);
    box->SetFont(font.get());
    for (const char* event : {"TextChanged", "KeyDown", "PositionChanged", "EditboxFull"}) events.watch(*box, event);
  }
  // The text, the caret at its end and nothing selected, without counting the events.
  void start(const wchar_t* text) {
    // SetText leaves the caret where it was, so the caret and the selection are placed by hand.
    // The reset comes last, to drop the events these calls fire.
    box->SetText(std::wstring(text));
    box->SetCursorPos(wcslen(text));
    box->SetSelection(wcslen(text), wcslen(text));
    events.reset();
  }
  void fill(const char* key, const char* value) {
    box->BeginFillProperties();
    box->SetProperty(key, value);
    box->EndFillProperties();
  }

  // Declared before root, so it is destroyed after the widgets that hold a pointer to it.
  texttest::StubFont font;
  std::unique_ptr<Widget> root;
  // The fixture hands the box to root and never deletes it itself.
  TestEditbox* box;
  texttest::Counter events;
  platform::TestClipboard clipboard;
  platform::ScopedClipboard clipboardScope;
};

// Each typed key must fire KeyDown, while TextChanged and PositionChanged fire once per accepted
// character. For "a1b2" under a digits-only set that is four keys but two changes.
TEST_F(EditboxTest, TypedCharactersPassTheFilters) {
  struct Case {
    const char* key;
    const char* value;
    const char* typed;
    const char* expected;
  } cases[] = {
      {"CharCase", "keep", "aB1 ", "aB1 "},    {"CharCase", "upper", "aB1", "AB1"}, {"CharCase", "LOWER", "AbC", "abc"},
      {"Charset", "0123456789", "a1b2", "12"}, {"Charset", "abc", "ABCabc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << "=" << c.value << " " << c.typed);
    // Opens the filters again, since the box would otherwise keep the narrow set or letter case of
    // the row before.
    box->SetCharset(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    box->SetCharCase(Editbox::Unchanged);
    box->SetMaxTextLength(20);
    start(L"");
    fill(c.key, c.value);
    box->type(c.typed);
    EXPECT_EQ(box->text(), c.expected);
    EXPECT_EQ(box->GetCursorPos(), strlen(c.expected));
    // A refused key changes nothing but is still a key.
    EXPECT_EQ(events["KeyDown"], int(strlen(c.typed)));
    EXPECT_EQ(events["TextChanged"], int(strlen(c.expected)));
    EXPECT_EQ(events["PositionChanged"], int(strlen(c.expected)));
  }
  // Outside the 8-bit codes every character passes; a key without a character inserts none.
  box->InsertChar(L'\x416');
  box->key(0, 0, 0);
  // The "abc" is what the last row left in the box, and its set of only these three letters is
  // still in force.
  EXPECT_EQ(box->GetText(), L"abc\x416");
}

TEST_F(EditboxTest, LengthAndWidthLimitsAndTypingOverASelection) {
  fill("MaxLength", "8");
  start(L"");
  box->type("123456789");
  EXPECT_EQ(box->text(), "12345678");
  // The ninth digit is refused and reported once.
  EXPECT_EQ(events["EditboxFull"], 1);
  // A full box still takes a character that replaces a selection.
  box->SetSelection(2, 5);
  // Replaces "345": the selection goes first, which makes room, and the caret ends behind the new
  // letter at 2 + 1 = 3.
  box->type("x");
  EXPECT_EQ(box->text(), "12x678");
  EXPECT_EQ(box->GetCursorPos(), 3u);
  EXPECT_EQ(box->selection(), "[3,3)");

  // Without a count the width limits: text, caret and the new character within 50 pixels.
  fill("MaxLength", "0");
  start(L"");
  box->type("abcde");
  // Four letters of 10 pixels and a caret of 2 make 42, which fits 50; a fifth letter would need
  // 52.
  EXPECT_EQ(box->text(), "abcd");
  EXPECT_EQ(events["EditboxFull"], 1);
  box->SetSelection(1, 3);
  box->type("x");
  EXPECT_EQ(box->text(), "axd");
  // Without a font only a count limits.
  box->SetFont(nullptr);
  // The caret stands behind the "x" at 2, so End is needed for the digits to be appended and not
  // inserted before the "d".
  box->key(kEnd);
  box->type("123456789");
  EXPECT_EQ(box->text(), "axd123456789");
}

// Delete at the end of the text and both kinds of Backspace at its start have nothing to remove.
// They must fire no TextChanged but still count as keys.
TEST_F(EditboxTest, DeletionsAtTheEdgesChangeNothing) {
  start(L"abc");
  box->key(kDelete);
  box->SetCursorPos(0);
  box->key(kBackspace);
  box->key(kBackspace, kControl);
  EXPECT_EQ(box->text(), "abc");
  EXPECT_EQ(events["TextChanged"], 0);
  EXPECT_EQ(events["KeyDown"], 3);
  box->key(kDelete);
  EXPECT_EQ(box->text(), "bc");
  box->key(kEnd);
  box->key(kBackspace);
  EXPECT_EQ(box->text(), "b");
  EXPECT_EQ(events["TextChanged"], 2);
  // A text set from outside leaves the caret beyond it: it counts as the end.
  box->SetText(L"");
  // The caret is still at 1 from the text "b" while the text is now empty. Both keys must first
  // bring it back into range, or they would reach before the start of the string.
  box->key(kBackspace);
  box->key(kLeft);
  EXPECT_EQ(box->GetCursorPos(), 0u);
}

// Moving right goes to the start of the next word, past the blanks between. Moving left skips
// blanks and then the word before them: from 9 in "one two  " over two blanks and "two" to 4.
// Deletions cover the same stretch, so Backspace at 2 in "one two" removes only "on".
TEST_F(EditboxTest, WordMovesAndWordDeletions) {
  struct Case {
    const wchar_t* text;
    unsigned caret;
    int key;
    const char* text_after;
    unsigned caret_after;
  } cases[] = {
      {L"one two", 7, kBackspace, "one ", 4},    {L"one two  ", 9, kBackspace, "one ", 4},
      {L"one two", 0, kRight, "one two", 4},     {L"one two", 4, kRight, "one two", 7},
      {L"one two  ", 4, kRight, "one two  ", 9}, {L"one two  ", 9, kLeft, "one two  ", 4},
      {L"one two", 4, kLeft, "one two", 0},      {L"one two  ", 0, kDelete, "two  ", 0},
      {L"one two", 2, kBackspace, "e two", 0},   {L"  one", 2, kLeft, "  one", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)) << " @" << c.caret << " key "
                                    << c.key);
    start(c.text);
    box->SetCursorPos(c.caret);
    // Moves the empty selection along with the caret; start left it at the end of the text.
    box->SetSelection(c.caret, c.caret);
    box->key(c.key, kControl);
    EXPECT_EQ(box->text(), c.text_after);
    EXPECT_EQ(box->GetCursorPos(), c.caret_after);
  }
}

// The anchor is where the caret stood when Shift selection began, and the selection runs between
// it and the caret. From 2, Shift+End selects [2,7); Shift+Home then gives [0,2), since the anchor
// stays at 2.
TEST_F(EditboxTest, ShiftMovesSelectFromAFixedAnchor) {
  struct Step {
    int key, keys;
  };
  struct Case {
    unsigned caret;
    std::vector<Step> steps;
    const char* selection;
    // The selection is given lower end first, so the caret is checked too: it tells which end is
    // moving. In the last row an unshifted Left drops the selection and steps from 7 to 6.
    unsigned caret_after;
  } cases[] = {
      {0, {{kRight, kShift}, {kRight, kShift}, {kRight, kShift}}, "[0,3)", 3},
      {0, {{kRight, kShift}, {kRight, kShift}, {kRight, kShift}, {kLeft, kShift}}, "[0,2)", 2},
      // Back over the start: nothing stays selected.
      {0, {{kRight, kShift}, {kLeft, kShift}}, "[0,0)", 0},
      {7, {{kLeft, kShift}, {kRight, kShift}}, "[7,7)", 7},
      {0, {{kRight, kShift | kControl}, {kLeft, kShift | kControl}}, "[0,0)", 0},
      {3, {{kRight, kShift}, {kLeft, kShift}, {kLeft, kShift}}, "[2,3)", 2},
      {2, {{kEnd, kShift}}, "[2,7)", 7},
      {2, {{kEnd, kShift}, {kHome, kShift}}, "[0,2)", 0},
      {5, {{kHome, kShift}, {kRight, kShift}, {kRight, kShift}}, "[2,5)", 2},
      {2, {{kEnd, kShift}, {kLeft, 0}}, "[6,6)", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.caret << " to " << c.selection);
    start(L"one two");
    box->SetCursorPos(c.caret);
    box->SetSelection(c.caret, c.caret);
    for (const Step& s : c.steps) box->key(s.key, s.keys);
    EXPECT_EQ(box->selection(), c.selection);
    EXPECT_EQ(box->GetCursorPos(), c.caret_after);
  }
}

// Focus moves the caret to the end in both passes. Only with copy and paste allowed does it also
// select the text, so a typed "x" replaces "abc" in one pass and follows it in the other.
TEST_F(EditboxTest, FocusSelectsAllWhenCopyAndPasteAreAllowed) {
  for (bool allowed : {true, false}) {
    SCOPED_TRACE(allowed);
    box->SetCopyPasteAllowed(allowed);
    start(L"abc");
    box->SetCursorPos(1);
    box->focus();
    EXPECT_TRUE(box->HasInputFocus());
    EXPECT_EQ(box->GetCursorPos(), 3u);
    EXPECT_EQ(box->selection(), allowed ? "[0,3)" : "[3,3)");
    box->type("x");
    EXPECT_EQ(box->text(), allowed ? "x" : "abcx");
  }
}

TEST_F(EditboxTest, CopyAndPasteThroughTheClipboard) {
  fill("AllowCopyPaste", "1");
  start(L"hello");
  box->key(kC, kControl, 'c');  // nothing selected: an empty text
  // Copying an empty selection still puts a text on the clipboard, an empty one.
  EXPECT_TRUE(clipboard.hasUnicode);
  EXPECT_EQ(clipboard.unicode, "");
  box->SetSelection(1, 4);
  box->key(kC, kControl, 'c');
  EXPECT_EQ(clipboard.unicode, "ell");
  EXPECT_EQ(box->text(), "hello");

  // Only the allowed characters of a paste are inserted.
  fill("Charset", "0123456789");
  start(L"");
  clipboard.setUnicodeText("12ab");
  box->key(kV, kControl, 'v');
  // The paste is filtered character by character: the digits go in and the letters are dropped,
  // without refusing the whole text.
  EXPECT_EQ(box->text(), "12");
  // Cyrillic passes every 8-bit filter and stops where the box is full.
  box->SetMaxTextLength(4);
  // Three Cyrillic letters in UTF-8, two bytes each. With "12" in the box and a limit of 4, two of
  // them fit and the third raises EditboxFull.
  clipboard.setUnicodeText("\xD0\x96\xD1\x83\xD0\xBA");
  box->key(kV, kControl, 'v');
  EXPECT_EQ(box->GetText(), L"12\x416\x443");
  EXPECT_EQ(events["EditboxFull"], 1);

  // Without permission the keys type their letters.
  box->SetCopyPasteAllowed(false);
  // The set must contain both letters, or the filter would refuse them and hide that the keys now
  // type.
  box->SetCharset("cv");
  box->SetMaxTextLength(0);
  start(L"");
  box->key(kC, kControl, 'c');
  box->key(kV, kControl, 'v');
  EXPECT_EQ(box->text(), "cv");
}

// The offset shifts the text left just far enough to show a 2 pixel caret in the 50 pixel box.
// Five letters need 52, so it is -2; eight need 82, so it is -32.
TEST_F(EditboxTest, TheCaretStaysInView) {
  // A length limit takes the place of the width limit, so the text can grow wider than the box.
  fill("MaxLength", "20");
  start(L"");
  box->type("abcd");
  EXPECT_FLOAT_EQ(box->GetTextOffset(), 0);  // 40 + 2 fits 50
  box->type("e");
  EXPECT_FLOAT_EQ(box->GetTextOffset(), -2);
  box->type("fgh");
  EXPECT_FLOAT_EQ(box->GetTextOffset(), -32);  // the caret at the right edge
  box->key(kLeft);
  // The caret at 70 appears at 70 - 32 = 38, still inside the box, so the text does not scroll.
  EXPECT_FLOAT_EQ(box->GetTextOffset(), -32);
  box->key(kHome);
  EXPECT_FLOAT_EQ(box->GetTextOffset(), 0);
  box->key(kEnd);
  EXPECT_FLOAT_EQ(box->GetTextOffset(), -32);
}

}  // namespace
