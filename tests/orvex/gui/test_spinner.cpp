/*
 * Drives a spinner wired to an edit box and two buttons: a press reads the number in the box, adds
 * or takes off the step, clamps the result, writes it back as text and fires ValueChanged. The
 * fixture builds the tree first and calls Initialize once the parts are in it, because that call
 * looks them up by name. Tests then send MouseDown events to the buttons and compare text, value
 * and event count. The last test builds its own tree, with parts absent or of the wrong class.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "orvex/gui/a_guibuttonbase.h"
#include "orvex/gui/a_guieditbox.h"
#include "orvex/gui/a_guispinner.h"
#include "text_widget_fixture.h"

using GUI::Spinner;
using GUI::Widget;

namespace {

// Only root is owned here; the other pointers are borrowed from the tree below it and must not be
// deleted by a test.
class SpinnerTest : public testing::Test {
 protected:
  SpinnerTest() : root(new Widget("root")) {
    spinner = new Spinner("sp");
    root->AddChildWidget(spinner);
    // Part names are the spinner's own name plus a fixed suffix, so renaming "sp" means renaming
    // these three as well.
    box = new GUI::Editbox("sp_auto_editbox");
    inc = new GUI::ButtonBase("sp_auto_incbtn");
    dec = new GUI::ButtonBase("sp_auto_decbtn");
    // The parts may sit anywhere below the spinner.
    Widget* frame = new Widget("frame");
    spinner->AddChildWidget(frame);
    frame->AddChildWidget(box);
    spinner->AddChildWidget(inc);
    spinner->AddChildWidget(dec);
    spinner->Initialize();
    events.watch(*spinner, "ValueChanged");
  }
  void press(Widget* button, GUI::MouseButton which = GUI::LeftButton) {
    GUI::MouseEventArgs args(button);
    args.mouseButton = which;
    button->LaunchEvent("MouseDown", args);
  }
  void mode(const char* inputMode, const char* step) {
    spinner->BeginFillProperties();
    spinner->SetProperty("InputMode", inputMode);
    spinner->SetProperty("Step", step);
    spinner->EndFillProperties();
  }
  // Narrows each wide character to one char, which holds for the ASCII digits, signs and letters
  // expected here.
  std::string text() const { return std::string(box->GetText().begin(), box->GetText().end()); }

  std::unique_ptr<Widget> root;
  Spinner* spinner;
  GUI::Editbox* box;
  GUI::ButtonBase* inc;
  GUI::ButtonBase* dec;
  texttest::Counter events;
};

TEST_F(SpinnerTest, StepsStartFromTheEditBoxText) {
  struct Case {
    const char* mode;
    const char* step;
    const wchar_t* typed;
    bool up;
    const char* shown;
    float value;
  } cases[] = {
      // The maximum is 300 here.
      {"integer", "1", L"42", true, "43", 43},
      {"hex", "1", L"ff", true, "100", 256},
      {"hexadecimal", "1", L"FF", true, "100", 256},
      {"float", "0.25", L"2.5", true, "2.75", 2.75f},
      {"integer", "1", L"abc", true, "1", 1},
      {"integer", "1", L"5", false, "4", 4},
      {"integer", "1", L"0", false, "0", 0},
      {"integer", "1", L"299", true, "300", 300},
      {"integer", "1", L"350", true, "300", 300},
      {"2", "10", L"295", true, "300", 300},
      {"0", "3", L"-7", false, "0", 0},
  };
  spinner->SetMaximumValue(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << std::string(c.typed, c.typed + wcslen(c.typed)));
    mode(c.mode, c.step);
    // The stored 50 differs from the typed numbers, so a step that ignored the box would show 51
    // where 43 is expected. Setting it may fire the event itself, hence the reset afterwards.
    spinner->SetCurrentValue(50);
    events.reset();
    box->SetText(std::wstring(c.typed));  // typing alone changes no value
    EXPECT_EQ(events["ValueChanged"], 0);
    press(c.up ? inc : dec, c.up ? GUI::LeftButton : GUI::RightButton);
    EXPECT_EQ(text(), c.shown);
    EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), c.value);
    EXPECT_EQ(events["ValueChanged"], 1);
  }
  EXPECT_TRUE(inc->IsMouseAutoRepeatEnabled());
  EXPECT_TRUE(dec->IsMouseAutoRepeatEnabled());
}

TEST_F(SpinnerTest, ClampedStepsBeyondALimitStillFire) {
  spinner->SetCurrentValue(100);
  events.reset();
  press(inc);
  press(inc);
  EXPECT_EQ(text(), "100");
  EXPECT_EQ(events["ValueChanged"], 2);
  // Both presses reached 101 and were clamped back to 100, yet each fired. Setting the value
  // already held fires nothing, so the count stays at 2.
  spinner->SetCurrentValue(100);
  EXPECT_EQ(events["ValueChanged"], 2);
}

TEST_F(SpinnerTest, ValuesShownInEachMode) {
  struct Case {
    const char* mode;
    float value;
    const char* shown;
  } cases[] = {
      {"integer", 7.9f, "7"},
      {"integer", -3.5f, "-3"},
      {"hex", 255, "FF"},
      {"hex", -1, "FFFFFFFF"},
      {"float", 2.5f, "2.5"},
      {"float", 100, "100"},
      {"float", 1234567, "1.23457e+06"},
      {"integer", 3e9f, "2147483647"},
  };
  // The range is widened first, or -3.5 and 3e9 would be clamped before they are shown. Integer
  // text cuts toward zero and stops at the largest 32-bit int, while the stored value keeps its
  // fraction and size.
  spinner->SetMinimumValue(-1e10f);
  spinner->SetMaximumValue(1e10f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.value);
    mode(c.mode, "1");
    spinner->SetCurrentValue(c.value);
    EXPECT_EQ(text(), c.shown);
    EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), c.value);
  }
}

TEST_F(SpinnerTest, ScriptKeysApply) {
  spinner->BeginFillProperties();
  spinner->SetProperty("Minimum", "-5");
  spinner->SetProperty("Maximum", "5");
  spinner->SetProperty("Step", "2");
  spinner->SetProperty("InputMode", "float");
  // 9 lies above the maximum of 5 and is clamped to it; one step of 2 down then gives 3.
  spinner->SetProperty("Value", "9");
  spinner->EndFillProperties();
  EXPECT_FLOAT_EQ(spinner->GetMinimumValue(), -5);
  EXPECT_FLOAT_EQ(spinner->GetMaximumValue(), 5);
  EXPECT_FLOAT_EQ(spinner->GetStepSize(), 2);
  EXPECT_EQ(spinner->GetInputMode(), Spinner::Float);
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 5);
  EXPECT_EQ(text(), "5");
  press(dec);
  EXPECT_EQ(text(), "3");
}

TEST(Spinner, MissingOrMistypedPartsAreLoggedAndAbsent) {
  TestLog log;
  std::unique_ptr<Widget> root(new Widget("root"));
  Spinner* spinner = new Spinner("sp");
  root->AddChildWidget(spinner);
  // Right name, wrong class: it must be logged, left without auto-repeat and not wired to step the
  // value.
  Widget* plain = new Widget("sp_auto_incbtn");
  spinner->AddChildWidget(plain);
  spinner->Initialize();
  const std::vector<std::string> lines = log.take();
  EXPECT_TRUE(guitest::contains(lines, "Spinner::Initialize - Editbox for spinner 'sp' not found"));
  EXPECT_TRUE(
      guitest::contains(lines, "Spinner::Initialize - 'sp_auto_incbtn' of spinner 'sp' is a Widget, not a ButtonBase"));
  EXPECT_TRUE(guitest::contains(lines, "Spinner::Initialize - Decrement button for spinner 'sp' not found"));
  EXPECT_FALSE(plain->IsMouseAutoRepeatEnabled());
  GUI::MouseEventArgs args(plain);
  plain->LaunchEvent("MouseDown", args);
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 0);
  // Without an edit box the value is kept and announced all the same.
  spinner->SetCurrentValue(12.5f);
  EXPECT_FLOAT_EQ(spinner->GetCurrentValue(), 12.5f);
  EXPECT_FLOAT_EQ(spinner->StringToValue(), 0);
}

}  // namespace
