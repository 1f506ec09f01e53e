/*
 * Drives the button widgets through presses, releases, clicks and frame updates, then checks the
 * pixels they draw, the state they report and the events they fire. Tests build widgets from
 * property lists with make, work them through the Probe wrapper, draw them and read back a pixel
 * or the bounding rectangle of what is lit. Events go into an EventLog, which is emptied with
 * take, so each check sees only what came after the last one. Hover looks need an enter and then
 * an Update, because fades advance with time. Several tables run on one widget or group, so the
 * order of their rows is part of the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "orvex/d3d/gl_test_window.h"
#include "orvex/gui/a_guicheckbox.h"
#include "orvex/gui/a_guiimagebutton.h"
#include "orvex/gui/a_guioptionbutton.h"
#include "orvex/gui/a_guiradiobutton.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guistylebutton.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "widget_test_fixture.h"

namespace {

using namespace widgettest;
using GUI::LeftButton;
using GUI::MiddleButton;
using GUI::RightButton;

// Notes "widget:event" for every event it is subscribed to.
struct EventLog {
  // Events in the order they fired; the radio button test relies on this order to see which button
  // of a group changes first.
  std::vector<std::string> seen;
  void watch(GUI::Widget& w, const char* event) {
    // The map holds one event name per widget. Watching a second event on the same widget would
    // replace the name, and both subscriptions would then be noted under the newer one.
    names[&w] = event;
    // The subscription keeps the address of this log, so the log must stay where it is for as long
    // as the widget can still fire the event.
    w.SubscribeEvent(event, GUI::Subscriber(&EventLog::note, this));
  }
  bool note(const GUI::EventArgs& args) {
    // The cast is unchecked, so watch may only be used for events whose arguments derive from
    // WidgetEventArgs.
    GUI::Widget* w = static_cast<const GUI::WidgetEventArgs&>(args).widget;
    seen.push_back(w->GetName() + ":" + pending(w));
    return true;
  }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    // The swap hands over the collected lines and leaves the log empty, so a following take
    // reports only newer events.
    out.swap(seen);
    return out;
  }

 private:
  // Every widget here watches one event per log; tests that watch two use two logs.
  std::string pending(GUI::Widget* w) { return names[w]; }
  std::map<GUI::Widget*, std::string> names;
};

using Lines = std::vector<std::string>;

class ButtonTest : public WidgetTest {};

// Runs the same six states through both button classes, one dressed with images and one with
// styles, so both must pick their face by the same priority. The button covers 10 to 29 on both
// axes and is sampled at (20, 20).
TEST_F(ButtonTest, FacePriorityIsDisabledPushedFadeHoverNormal) {
  // Each face a colour: normal red, pushed green, hover blue, disabled yellow.
  std::vector<std::unique_ptr<GUI::Style>> styles;
  // The vector owns the styles and the buttons get raw pointers. Those stay valid when the vector
  // grows, since only the unique_ptrs move, and the styles outlive the buttons, which are deleted
  // inside the loop.
  auto style = [&](const char* image) {
    styles.push_back(std::make_unique<GUI::Style>());
    fill(*styles.back(), {{"Image", image}, {"EdgeGlobal", "none"}, {"FillType", "stretch"}, {"Interior", "0 0 4 4"}});
    return styles.back().get();
  };
  using Maker = std::function<GUI::Widget*(bool withDisabledLook, const char* fadeIn)>;
  const Maker imageButton = [&](bool disabledLook, const char* fadeIn) -> GUI::Widget* {
    Keys keys = {{"AreaRect", "10 10 20 20"}, {"NormalImage", "red"}, {"PushedImage", "green"},
                 {"HoverImage", "blue"}, {"FadeInTime", fadeIn}};
    // The disabled look is left out on request, so the last case can show which face a disabled
    // button falls back to.
    if (disabledLook) keys.push_back({"DisabledImage", "yellow"});
    return make<Probe<GUI::ImageButton>>("ib", keys);
  };
  const Maker styleButton = [&](bool disabledLook, const char* fadeIn) -> GUI::Widget* {
    auto* b = make<Probe<GUI::StyleButton>>("sb", {{"AreaRect", "10 10 20 20"}, {"FadeInTime", fadeIn}});
    b->SetNormalStyle(style("red"));
    b->SetPushedStyle(style("green"));
    b->SetHoverStyle(style("blue"));
    if (disabledLook) b->SetDisabledStyle(style("yellow"));
    return b;
  };
  struct Case {
    const char* what;
    bool disabled, pushed, hovered;
    const char* fadeIn;
    bool disabledLook;
    // The colour expected at the centre. Half faded in, red and blue each give 255 * 0.5 = 127.5,
    // hence 0x800080. In the last row the button is disabled and held but has no disabled look, so
    // the pushed green shows.
    uint32_t expected;
  } cases[] = {
      {"normal", false, false, false, "0", true, 0xFF0000},
      {"hover without fade times", false, false, true, "0", true, 0x0000FF},
      {"hover half faded in over normal", false, false, true, "0.5", true, 0x800080},
      {"pushed over hover", false, true, true, "0", true, 0x00FF00},
      {"disabled over pushed", true, true, true, "0", true, 0xFFFF00},
      {"disabled without its look", true, true, false, "0", false, 0x00FF00},
  };
  for (const Maker& maker : {imageButton, styleButton}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      GUI::Widget* w = maker(c.disabledLook, c.fadeIn);
      SCOPED_TRACE(w->GetClassName());
      // The makers return plain widgets; Driven offers enter and press whichever button class is
      // behind the pointer.
      Driven* probe = dynamic_cast<Driven*>(w);
      if (c.hovered) probe->enter();
      // The update must follow the enter, because it is what moves the fade on: 0.25 s of a 0.5 s
      // fade is one half, while a fade time of 0 gives the full hover face at once.
      w->Update(0.25f);
      if (c.pushed) probe->press(LeftButton);
      // Disabling comes after the press, so the button is both held and disabled when it is drawn.
      if (c.disabled) w->SetEnabled(false);
      draw(*w);
      // The tolerance of 2 absorbs rounding in the blended colour, where 127.5 may end up as 127
      // or 128.
      EXPECT_TRUE(gltest::near(imagetest::rgb(pixel(20, 20)), c.expected, 2)) << std::hex << pixel(20, 20);
      // Column 30 is the first one to the right of the button, so a face drawn one pixel too wide
      // would show here.
      EXPECT_EQ(imagetest::rgb(pixel(30, 20)), 0u) << "the face fills the button only";
      delete w;
    }
  }
}

TEST_F(ButtonTest, CaptionLinesAreSplitAtLineFeedsAndAligned) {
  struct Case {
    const wchar_t* text;
    Keys keys;
    // The bounding rectangle of the lit pixels in a 100 by 100 button, where a letter is 10 by 20.
    // One centred letter starts at (100 - 10) / 2 = 45 and (100 - 20) / 2 = 40. Line spacing
    // counts after the last line too: two lines take 2 * (20 + 4) = 48, so the text starts at (100
    // - 48) / 2 = 26 and lights 20 + 4 + 20 = 44 rows. Right and bottom subtract the extent: 100 -
    // 10 - 2 = 88 and 100 - 20 - 5 = 75.
    aRect lit;
  } cases[] = {
      {L"A", {}, aRect(45, 40, 10, 20)},
      {L"A\nA", {}, aRect(45, 30, 10, 40)},
      {L"A\n", {}, aRect(45, 30, 10, 20)},  // the empty last line still counts
      {L"A\nA", {{"LineSpacing", "4"}}, aRect(45, 26, 10, 44)},
      {L"A", {{"TextHorzAlign", "left"}, {"TextVertAlign", "top"}, {"TextExtent", "2 5"}}, aRect(2, 5, 10, 20)},
      {L"A", {{"TextHorzAlign", "RIGHT"}, {"TextVertAlign", "bottom"}, {"TextExtent", "2 5"}}, aRect(88, 75, 10, 20)},
      {L"A", {{"TextHorzAlign", "middle"}, {"TextVertAlign", "middle"}}, aRect(0, 0, 10, 20)},  // unknown: left, top
      {L"", {}, aRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    // The button gets no images, so the caption is the only thing that can light a pixel.
    auto* b = make<Probe<GUI::ImageButton>>("b", c.keys);
    b->SetAreaRect(aRect(0, 0, 100, 100));
    b->SetFont(font.get());
    b->SetText(c.text);
    draw(*b);
    // The area searched is larger than the button, so a letter that runs over its right or bottom
    // edge changes the result.
    EXPECT_EQ(litArea(0, 0, 110, 110), c.lit) << testing::PrintToString(std::wstring(c.text));
    delete b;
  }
  // Without a font anywhere above it a caption draws nothing.
  auto* b = make<Probe<GUI::ImageButton>>("b", {{"AreaRect", "0 0 100 100"}, {"Text", "A"}});
  draw(*b);
  EXPECT_EQ(litArea(0, 0, 110, 110), aRect(0, 0, 0, 0));
}

// Follows one button through a right press, a left press, disabling and a release. The caption
// rests at (45, 40), and the push offset of 3 and 4 takes it to (48, 44).
TEST_F(ButtonTest, OnlyALeftPressPushesAndTheCaptionFollowsThePush) {
  auto* b = make<Probe<GUI::ImageButton>>("b", {{"AreaRect", "0 0 100 100"}, {"TextPushOffset", "3 4"},
                                                 {"TextDisabledColor", "FF00FF00"}});
  b->SetFont(font.get());
  b->SetText(L"A");
  EventLog downs;
  downs.watch(*b, "MouseDown");
  // The right press still fires MouseDown, as the count at the end shows, but it neither pushes
  // the button nor moves the caption.
  b->press(RightButton);
  EXPECT_FALSE(b->IsPushed());
  draw(*b);
  EXPECT_EQ(litArea(0, 0, 110, 110), aRect(45, 40, 10, 20));
  b->press(LeftButton);
  EXPECT_TRUE(b->IsPushed());
  draw(*b);
  EXPECT_EQ(litArea(0, 0, 110, 110), aRect(48, 44, 10, 20));
  // Disabled while held: the disabled colour, still at the pushed place.
  b->SetEnabled(false);
  draw(*b);
  EXPECT_EQ(litArea(0, 0, 110, 110), aRect(48, 44, 10, 20));
  // The pixel (50, 50) lies inside the moved letter, which covers 48 to 57 across and 44 to 63
  // down.
  EXPECT_EQ(imagetest::rgb(pixel(50, 50)), 0x00FF00u);
  // The button is disabled and was pushed with the other mouse button, yet this release still
  // clears the pushed state.
  b->release(RightButton);
  EXPECT_FALSE(b->IsPushed()) << "any release ends the push";
  // One line for each of the two presses; neither the disabling nor the release adds one.
  EXPECT_EQ(downs.take(), (Lines{"b:MouseDown", "b:MouseDown"}));
}

// TextColor lists the colours in the order normal, hover, pushed, disabled. The first button gives
// only two of them; the second gives all four and names one singly as well.
TEST_F(ButtonTest, CaptionColourFollowsStateAndFade) {
  auto* b = make<Probe<GUI::ImageButton>>("b", {{"TextColor", "FF000000 FFFF0000"}, {"FadeInTime", "0.5"}});
  EXPECT_EQ(b->CalculateTextColor(), 0xFF000000u);
  b->enter();
  b->Update(0.25f);
  // Halfway from black to red: both ends have alpha FF, so alpha stays, red is about 127.5, and
  // green and blue stay 0.
  const unsigned long half = b->CalculateTextColor();
  EXPECT_EQ(half >> 24, 0xFFu);
  EXPECT_NEAR(double(half >> 16 & 0xFF), 127.5, 1.0) << std::hex << half;
  EXPECT_EQ(half & 0xFFFF, 0u);
  // The second quarter second completes the 0.5 s fade, so the hover colour is reached exactly and
  // needs no tolerance.
  b->Update(0.25f);
  EXPECT_EQ(b->CalculateTextColor(), 0xFFFF0000u);
  // Fewer than four colours leave the pushed and disabled ones transparent black.
  b->press(LeftButton);
  EXPECT_EQ(b->CalculateTextColor(), 0u);
  b->release(LeftButton);
  b->SetEnabled(false);
  EXPECT_EQ(b->CalculateTextColor(), 0u);
  b->SetEnabled(true);
  // Fade-out time 0: back to the normal colour on the next update.
  b->leave();
  b->Update(0.01f);
  EXPECT_EQ(b->CalculateTextColor(), 0xFF000000u);

  // A single colour in the same section wins over the group; the caption ignores the alpha.
  auto* c = make<Probe<GUI::ImageButton>>(
      "c", {{"TextPushedColor", "FF123456"}, {"TextColor", "FF111111 FF222222 FF333333 FF444444"}, {"Alpha", "0.5"}});
  // Alpha 0.5 would have halved the leading FF if the caption took it into account.
  EXPECT_EQ(c->CalculateTextColor(), 0xFF111111u);
  c->press(LeftButton);
  // The group would give FF333333 here. TextPushedColor wins although it stands before the group
  // in the list, so the order of the two keys does not decide.
  EXPECT_EQ(c->CalculateTextColor(), 0xFF123456u);
  c->SetEnabled(false);
  EXPECT_EQ(c->CalculateTextColor(), 0xFF444444u);
  // With ForceIntXY untouched the print alignment is 16, and turning the property off takes it to
  // 0.
  EXPECT_EQ(c->GetPrintAlign(), 16);
  fill(*c, {{"ForceIntXY", "0"}});
  EXPECT_EQ(c->GetPrintAlign(), 0);
}

// The test image "strip" is 64 by 256, so four glyphs are 64 by 64 each. Glyphs go to the looks in
// the order normal, pushed, hover, disabled, and looks beyond the glyph count get no image.
TEST_F(ButtonTest, GlyphStripsAreCutIntoLooks) {
  const aRect none(0, 0, 0, 0);
  struct Case {
    const char* what;
    Keys keys;
    // The source rectangles of the four looks, then the widget's own area. An area of zero size
    // takes the size of the normal look, so "5 6 0 0" becomes 5 6 64 64. A given size such as 7 by
    // 7 is kept, and so is the default 1 by 1 when no AreaRect is set. For uneven glyphs 100 / 3
    // gives 33, which leaves the last row of pixels unused.
    aRect normal, pushed, hover, disabled, area;
    const char* logLine;
  } cases[] = {
      {"vertical strip of four",
       {{"AreaRect", "5 6 0 0"}, {"Image", "strip"}},
       aRect(0, 0, 64, 64), aRect(0, 64, 64, 64), aRect(0, 128, 64, 64), aRect(0, 192, 64, 64), aRect(5, 6, 64, 64),
       nullptr},
      {"horizontal strip of three",
       {{"AreaRect", "0 0 0 0"}, {"Image", "hstrip"}, {"Layout", "Horizontal"}, {"GlyphCount", "3"}},
       aRect(0, 0, 100, 40), aRect(100, 0, 100, 40), aRect(200, 0, 100, 40), none, aRect(0, 0, 100, 40), nullptr},
      {"uneven glyphs are truncated",
       {{"AreaRect", "0 0 7 7"}, {"Image", "strip"}, {"ImageRect", "0 0 64 100"}, {"GlyphCount", "3"}},
       aRect(0, 0, 64, 33), aRect(0, 33, 64, 33), aRect(0, 66, 64, 33), none, aRect(0, 0, 7, 7), nullptr},
      {"no glyphs",
       {{"AreaRect", "0 0 0 0"}, {"Image", "strip"}, {"GlyphCount", "0"}},
       none, none, none, none, aRect(0, 0, 0, 0), nullptr},
      {"an unknown layout is vertical",
       {{"Image", "strip"}, {"Layout", "diagonal"}, {"GlyphCount", "2"}},
       aRect(0, 0, 64, 128), aRect(0, 128, 64, 128), none, none, aRect(0, 0, 1, 1),
       "ImageButton::EndFillProperties - invalid layout type 'diagonal'"},
      {"a missing strip",
       {{"Image", "nowhere"}},
       none, none, none, none, aRect(0, 0, 1, 1), "GUI::Server::GetImage - image \"nowhere\" not found!"},
      {"single images override the strip",
       {{"AreaRect", "0 0 0 0"}, {"Image", "strip"}, {"NormalImage", "red"}, {"HoverImage", "blue"},
        {"HoverRect", "1 1 2 2"}},
       aRect(0, 0, 4, 4), aRect(0, 64, 64, 64), aRect(1, 1, 2, 2), aRect(0, 192, 64, 64), aRect(0, 0, 4, 4), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* b = make<GUI::ImageButton>("b", c.keys);
    // The image is tested before its rectangle, so a look that was never made compares as none
    // whatever its rectangle holds.
    EXPECT_EQ(b->GetNormalImage() ? b->GetNormalImageRect() : none, c.normal);
    EXPECT_EQ(b->GetPushedImage() ? b->GetPushedImageRect() : none, c.pushed);
    EXPECT_EQ(b->GetHoverImage() ? b->GetHoverImageRect() : none, c.hover);
    EXPECT_EQ(b->GetDisabledImage() ? b->GetDisabledImageRect() : none, c.disabled);
    EXPECT_EQ(b->GetAreaRect(), c.area);
    if (c.logLine) {
      EXPECT_TRUE(logHas(c.logLine)) << log();
    }
    delete b;
  }
  // Counted over the whole table: the valid "Horizontal" and the rows without a Layout must not be
  // reported.
  EXPECT_EQ(logCount("invalid layout type"), 1u);
  // The looks are the button's own copies.
  auto* b = make<GUI::ImageButton>("b", {{"Image", "strip"}});
  EXPECT_NE(b->GetNormalImage(), image("strip"));
  // Looks cut from one strip do not share an image with each other either.
  EXPECT_NE(b->GetNormalImage(), b->GetPushedImage());
}

// A check box finds its mark by name, as the child called after the box with "_auto_check" added.
// The script has a checked box with a mark, an unchecked one with a mark and a checked one
// without.
TEST_F(ButtonTest, AScriptedCheckShowsItsMarkAfterInitialize) {
  server.LoadScript(put("gui/boxes.agui",
                        "checkbox sound\n{\n  Checked 1\n  widget sound_auto_check\n  {\n  }\n}\n"
                        "checkbox music\n{\n  widget music_auto_check\n  {\n  }\n}\n"
                        "checkbox lonely\n{\n  Checked 1\n}\n"));
  auto* sound = server.GetRoot()->GetChild("sound", false)->GetPtrCast<GUI::Checkbox>();
  auto* music = server.GetRoot()->GetChild("music", false)->GetPtrCast<GUI::Checkbox>();
  auto* lonely = server.GetRoot()->GetChild("lonely", false)->GetPtrCast<GUI::Checkbox>();
  // Stops the test here if a box is absent or of another class, since the lines below use all
  // three pointers.
  ASSERT_TRUE(sound && music && lonely);
  EXPECT_TRUE(sound->IsChecked());
  EXPECT_EQ(sound->GetCheckWidget(), nullptr) << "bound only by Initialize";
  // Binds each mark and shows or hides it to match the state the script has already set.
  server.Initialize();
  GUI::Widget* mark = sound->GetChild("sound_auto_check", false);
  EXPECT_EQ(sound->GetCheckWidget(), mark);
  EXPECT_TRUE(mark->IsShown(true));
  EXPECT_FALSE(music->GetChild("music_auto_check", false)->IsShown(true));
  // A box without a mark keeps its checked state; the failed search is only logged, once, for this
  // box alone.
  EXPECT_TRUE(lonely->IsChecked());
  EXPECT_TRUE(logHas("Checkbox::Initialize - Check widget for checkbox 'lonely' not found"));
  EXPECT_EQ(logCount("Check widget for checkbox"), 1u);

  EventLog changes;
  changes.watch(*sound, "CheckChanged");
  sound->SetChecked(false);
  EXPECT_FALSE(mark->IsShown(true));
  // Shows the mark without telling the box, so that a repeated SetChecked(false) has something to
  // correct.
  mark->SetVisible(true);
  sound->SetChecked(false);
  EXPECT_FALSE(mark->IsShown(true)) << "the mark follows every call";
  // Two calls were made but only the first changed the state, so there is one event even though
  // the second call hid the mark again.
  EXPECT_EQ(changes.take(), Lines{"sound:CheckChanged"});
}

// Four presses of one button at 0.05 s intervals stay well inside the 0.5 s multi-click time, so
// they count as one run. The table shows which of them toggle the box and which fire Click.
TEST_F(ButtonTest, QuickPressesToggleACheckBoxByTheMultiClickRun) {
  struct Case {
    const char* what;
    const char* multiClick;
    GUI::MouseButton button;
    // With multiple clicks on, the first release checks the box, the double click unchecks it, the
    // triple click leaves it alone and the fourth starts a new run. With them off, every release
    // is a plain click and toggles.
    std::vector<bool> checked;  // after each of four quick presses and releases
    size_t clicks;
  } cases[] = {
      // A click, a double click (its release no click), a triple click, a new run's click.
      {"multiple clicks on", "1", LeftButton, {true, false, false, true}, 2},
      {"multiple clicks off", "0", LeftButton, {true, false, true, false}, 4},
      {"right button", "1", RightButton, {false, false, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* box = make<Probe<GUI::Checkbox>>(
        "box", {{"Image", "strip"}, {"AreaRect", "0 0 20 20"}, {"MultiClick", c.multiClick}, {"MultiClickTime", "0.5"}});
    EventLog clicks;
    clicks.watch(*box, "Click");
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
      box->Update(0.05f);
      box->press(c.button);
      box->release(c.button);
      seen.push_back(box->IsChecked());
    }
    EXPECT_EQ(seen, c.checked);
    EXPECT_EQ(clicks.take().size(), c.clicks);
    // A check box draws none of its button looks: only its children show.
    draw(*box);
    // The box has a full strip of looks from its Image property, so an empty result shows that
    // they are left undrawn, not absent.
    EXPECT_EQ(litArea(0, 0, 30, 30), aRect(0, 0, 0, 0));
    delete box;
  }
}

// Three buttons share the parent p1, two of them in group 1, and r4 has the same group number
// under p2. A button must uncheck only those that match it in both parent and group.
TEST_F(ButtonTest, RadioButtonsUncheckTheirGroupAmongSiblingsOnly) {
  GUI::Widget* p1 = make<GUI::Widget>("p1", {});
  GUI::Widget* p2 = make<GUI::Widget>("p2", {});
  auto* r1 = make<Probe<GUI::RadioButton>>("r1", {{"GroupID", "1"}}, p1);
  auto* r2 = make<Probe<GUI::RadioButton>>("r2", {{"GroupID", "1"}}, p1);
  auto* r3 = make<Probe<GUI::RadioButton>>("r3", {{"GroupID", "2"}}, p1);
  auto* r4 = make<Probe<GUI::RadioButton>>("r4", {{"GroupID", "1"}}, p2);
  EventLog changes, clicks;
  for (GUI::Widget* r : {static_cast<GUI::Widget*>(r1), static_cast<GUI::Widget*>(r2),
                         static_cast<GUI::Widget*>(r3), static_cast<GUI::Widget*>(r4)}) {
    changes.watch(*r, "CheckChanged");
    clicks.watch(*r, "Click");
  }
  auto state = [&] {
    // One digit per button from r1 to r4, so "0110" means that r2 and r3 are checked.
    return std::string(r1->IsChecked() ? "1" : "0") + (r2->IsChecked() ? "1" : "0") + (r3->IsChecked() ? "1" : "0") +
           (r4->IsChecked() ? "1" : "0");
  };
  // The steps build on each other: each expected state includes what earlier rows have checked, so
  // rows can't be reordered or dropped alone.
  struct Step {
    Probe<GUI::RadioButton>* target;
    GUI::MouseButton button;
    std::string state;
    Lines changes;
  } steps[] = {
      {r1, LeftButton, "1000", {"r1:CheckChanged"}},
      {r2, LeftButton, "0100", {"r1:CheckChanged", "r2:CheckChanged"}},  // the unchecked one first
      {r2, LeftButton, "0100", {}},                                      // a checked one stays checked
      {r3, LeftButton, "0110", {"r3:CheckChanged"}},                     // another group
      {r4, LeftButton, "0111", {"r4:CheckChanged"}},                     // another parent
      {r1, RightButton, "0111", {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.target->GetName());
    s.target->click(s.button);
    EXPECT_EQ(state(), s.state);
    EXPECT_EQ(changes.take(), s.changes);
    // Click is expected for the right button as well, which here changes no state. This differs
    // from a right press and release on a check box, which fires no Click.
    EXPECT_EQ(clicks.take(), Lines{s.target->GetName() + ":Click"});
  }
  r4->SetChecked(true);
  EXPECT_EQ(changes.take(), Lines{});
  // A call can leave a group with nothing checked, which a click can't do, since clicking a
  // checked radio button keeps it checked.
  r2->SetChecked(false);
  EXPECT_EQ(changes.take(), Lines{"r2:CheckChanged"});
  EXPECT_EQ(state(), "0011");

  // The fill applies "Checked" before "GroupID": two scripted checks in one group both stay.
  GUI::Widget* p3 = make<GUI::Widget>("p3", {});
  auto* a = make<Probe<GUI::RadioButton>>("a", {{"Checked", "1"}, {"GroupID", "5"}}, p3);
  auto* b = make<Probe<GUI::RadioButton>>("b", {{"Checked", "1"}, {"GroupID", "5"}}, p3);
  EXPECT_TRUE(a->IsChecked() && b->IsChecked());
  // The button is unchecked first because a click on a checked one changes nothing. Checking it
  // anew, now that both group numbers are set, clears the other.
  b->SetChecked(false);
  b->click(LeftButton);
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(b->IsChecked());
}

// A left click steps forward through the options and a right click steps back, both wrapping at
// the ends. The index -1 stands for no option selected.
TEST_F(ButtonTest, OptionButtonsWrapBothWays) {
  auto* o = make<Probe<GUI::OptionButton>>("o", {});
  EventLog changes, clicks;
  changes.watch(*o, "OptionChanged");
  clicks.watch(*o, "Click");
  // With no options there is nothing to step to: the click is still reported, but the index stays
  // at -1 and no change is fired.
  o->click(LeftButton);
  EXPECT_EQ(o->GetOptionIndex(), -1);
  EXPECT_EQ(changes.take(), Lines{});
  EXPECT_EQ(clicks.take(), Lines{"o:Click"});

  EXPECT_EQ(o->AddOption(L"low"), 0u);
  o->AddOption(L"mid");
  o->AddOption(L"high");
  EXPECT_EQ(o->GetOptionIndex(), -1) << "adding selects nothing";
  struct Case {
    int from;
    GUI::MouseButton button;
    // The index after the click. With three options, forward from 2 wraps to 0 and back from 0
    // wraps to 2; from -1 a left click selects the first.
    int to;
  } cases[] = {
      {-1, LeftButton, 0}, {0, LeftButton, 1}, {2, LeftButton, 0}, {0, RightButton, 2}, {2, RightButton, 1},
      {1, MiddleButton, 1},
  };
  for (const Case& c : cases) {
    o->SetOptionIndex(c.from);
    o->click(c.button);
    EXPECT_EQ(o->GetOptionIndex(), c.to) << c.from << " " << c.button;
    // Exactly one event comes from the click. SetOptionIndex fires none: the third row moves the
    // index from 1 to 2 before clicking, and that move must not appear here.
    EXPECT_EQ(changes.take(), c.button == MiddleButton ? Lines{} : Lines{"o:OptionChanged"});
  }
  o->SetOptionIndex(3);
  EXPECT_EQ(o->GetOptionIndex(), 1) << "out of range is ignored";
  // "mid" is current at index 1. Removing "low" in front of it moves it to index 0, so the index
  // must drop by one to keep the same option.
  o->RemoveOption(0);
  EXPECT_EQ(o->GetOptionIndex(), 0) << "the current option stays current";
  o->SetOptionIndex(1);
  o->RemoveOption(1);
  EXPECT_EQ(o->GetOptionIndex(), 0) << "removing the last current one selects the new last";
  // An index past the end removes nothing, so the one remaining option is still counted.
  o->RemoveOption(7);
  EXPECT_EQ(o->GetOptionsCount(), 1u);
  o->RemoveOption(0);
  EXPECT_EQ(o->GetOptionIndex(), -1);
  o->AddOption(L"A");
  o->CleanupOptions();
  EXPECT_EQ(o->GetOptionsCount(), 0u);
  EXPECT_EQ(o->GetOptionIndex(), -1);
}

// The caption stands at the left edge and the current option at the right, each 2 pixels in: x is
// 2 for the caption and 100 - 10 - 2 = 88 for the option. Pushed, both move by (3, 4), to (5, 44)
// and (91, 44).
TEST_F(ButtonTest, OptionButtonsDrawCaptionLeftAndOptionRight) {
  auto* o = make<Probe<GUI::OptionButton>>("o", {{"AreaRect", "0 0 100 100"}, {"TextExtent", "2 0"},
                                                  {"TextPushOffset", "3 4"}, {"TextDisabledColor", "FF00FF00"}});
  o->SetFont(font.get());
  o->SetText(L"A");
  draw(*o);
  EXPECT_EQ(litArea(0, 0, 110, 110), aRect(2, 40, 10, 20)) << "no option: the caption only";
  o->SetOptionIndex(int(o->AddOption(L"A")));
  o->press(LeftButton);
  draw(*o);
  // The halves are measured separately, because one rectangle around both letters would hide where
  // each of them stands.
  EXPECT_EQ(litArea(0, 0, 50, 110), aRect(5, 44, 10, 20));
  EXPECT_EQ(litArea(50, 0, 110, 110), aRect(91, 44, 10, 20));
  // Disabled and pushed: the disabled colour without the push offset.
  o->SetEnabled(false);
  draw(*o);
  // Unlike the image button above, which keeps its caption at the pushed place when disabled, both
  // texts return to their resting places here.
  EXPECT_EQ(litArea(0, 0, 50, 110), aRect(2, 40, 10, 20));
  EXPECT_EQ(litArea(50, 0, 110, 110), aRect(88, 40, 10, 20));
  EXPECT_EQ(imagetest::rgb(pixel(5, 45)), 0x00FF00u);
}

// Checks for each key the class name of the new widget and the base names it answers to. The keys
// come in mixed case, while the class name keeps its own spelling.
TEST_F(ButtonTest, TheFactoryMakesEveryClassUnderItsKey) {
  struct Case {
    const char* key;
    const char* className;
    std::vector<const char*> bases;
  } cases[] = {
      {"ImageButton", "ImageButton", {"ButtonBase"}},
      {"stylebutton", "StyleButton", {"ButtonBase"}},
      {"checkbox", "Checkbox", {"ImageButton", "ButtonBase"}},
      {"RadioButton", "RadioButton", {"Checkbox", "ImageButton", "ButtonBase"}},
      {"optionbutton", "OptionButton", {"ButtonBase"}},
      {"staticimage", "StaticImage", {}},
      {"staticanim", "StaticAnim", {}},
      {"shape", "Shape", {}},
  };
  for (const Case& c : cases) {
    // The new widget has no parent, so the unique_ptr is its owner and deletes it at the end of
    // each pass.
    std::unique_ptr<GUI::Widget> w(GUI::WidgetFactory::Instance().NewWidget(c.key, "w"));
    ASSERT_NE(w, nullptr) << c.key;
    EXPECT_STREQ(w->GetClassName(), c.className);
    EXPECT_TRUE(w->IsClassA(c.className));
    for (const char* base : c.bases) EXPECT_TRUE(w->IsClassA(base)) << c.key << " " << base;
    // The chain of names ends below the common base class: "Widget" is not accepted even though
    // the object is one.
    EXPECT_FALSE(w->IsClassA("Widget"));
    // One extra letter must fail, which rules out a comparison that only looks at the start of the
    // name.
    EXPECT_FALSE(w->IsClassA(std::string(c.className) + "x"));
  }
}

}  // namespace
