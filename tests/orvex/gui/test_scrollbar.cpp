/*
 * Checks scrollbars and sliders, two kinds of bar whose thumb mirrors a stored position. BarTree
 * builds either one with a thumb and, if asked, two buttons, then replays presses and moves on the
 * thumb as mouse events. A scrollbar derives its range and thumb length from page and document
 * sizes and reports only changes; a slider stores a value from 0 to 1 and reports each call of
 * SetPosition. Expected numbers follow from a bar 200 long less the thumb's length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guislider.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "text_widget_fixture.h"

using GUI::MouseEventArgs;
using GUI::Scrollbar;
using GUI::Slider;
using GUI::Widget;
using texttest::Counter;

namespace {

// A bar (or slider) 200 long with a thumb 20 long, and optional buttons, in a root widget.
template <class Bar>
class BarTree {
 public:
  // The bar looks for its parts under its own name plus a suffix, so they must be added before
  // Initialize.
  explicit BarTree(bool vertical, bool buttons = true) : root(new Widget("root")) {
    bar = new Bar("sb");
    root->AddChildWidget(bar);
    bar->SetVertical(vertical);
    bar->SetSize(vertical ? 20 : 200, vertical ? 200 : 20);
    thumb = new Widget("sb_auto_thumb");
    bar->AddChildWidget(thumb);
    thumb->SetSize(20, 20);
    if (buttons) {
      inc = new Widget("sb_auto_incbtn");
      dec = new Widget("sb_auto_decbtn");
      bar->AddChildWidget(inc);
      bar->AddChildWidget(dec);
    }
    bar->Initialize();
    events.watch(*bar, "PositionChanged");
    events.watch(*bar, "ThumbTrackStarted");
    events.watch(*bar, "ThumbTrackFinished");
  }
  int coordinate() const { return bar->IsVertical() ? thumb->GetY() : thumb->GetX(); }
  int length() const { return int(bar->IsVertical() ? thumb->GetHeight() : thumb->GetWidth()); }

  // The pointer along the axis, in the bar's coordinates, as the server reports it to the
  // thumb: relative to the thumb, with this frame's movement.
  void press(int at, GUI::MouseButton button = GUI::LeftButton) {
    pointer = at;
    MouseEventArgs args = mouse(0);
    args.mouseButton = button;
    thumb->LaunchEvent("MouseDown", args);
  }
  void moveTo(int at) {
    // Must be taken before pointer is overwritten, or the movement would be 0.
    const int delta = at - pointer;
    pointer = at;
    MouseEventArgs args = mouse(delta);
    thumb->LaunchEvent("MouseMove", args);
  }
  void release(GUI::MouseButton button = GUI::LeftButton) {
    MouseEventArgs args = mouse(0);
    args.mouseButton = button;
    thumb->LaunchEvent("MouseUp", args);
  }

  std::unique_ptr<Widget> root;
  Bar* bar;
  Widget* thumb;
  Widget* inc = nullptr;
  Widget* dec = nullptr;
  Counter events;
  int pointer = 0;

 private:
  MouseEventArgs mouse(int delta) const {
    MouseEventArgs args(thumb);
    // Depends on where the thumb is now: with the thumb at 90 and the pointer at 190 it is 100.
    // The event is therefore built afresh for each call, before the thumb moves in answer.
    const int inside = pointer - coordinate();
    (bar->IsVertical() ? args.mouse_y : args.mouse_x) = inside;
    (bar->IsVertical() ? args.delta_y : args.delta_x) = delta;
    return args;
  }
};

TEST(Scrollbar, ThumbShowsPageShareAndPositionOnEitherAxis) {
  for (bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    BarTree<Scrollbar> t(vertical);
    t.bar->SetPageSize(250);
    t.bar->SetDocumentSize(1000);
    // 200 * 250 / 1000 = 50, which leaves the thumb 150 to travel for positions 0 to 750; position
    // 375 is half of its range, so the thumb goes to 75.
    EXPECT_EQ(t.length(), 50);
    EXPECT_EQ(t.events["PositionChanged"], 0);

    t.bar->SetPosition(375);
    EXPECT_EQ(t.coordinate(), 75);
    EXPECT_EQ(t.events["PositionChanged"], 1);
    t.bar->SetPosition(375);
    EXPECT_EQ(t.events["PositionChanged"], 1);
    t.bar->SetPosition(2000);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 750);
    EXPECT_EQ(t.coordinate(), 150);
    t.bar->SetPosition(-10);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
    EXPECT_EQ(t.coordinate(), 0);
    // Not a number is stored as 0. The position already is 0, so the event count stays at 3: one
    // each for 375, 750 and 0.
    t.bar->SetPosition(NAN);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
    EXPECT_EQ(t.events["PositionChanged"], 3);
  }
}

TEST(Scrollbar, FittingDocumentHidesAndAGrowingOneBringsEverythingBack) {
  struct Case {
    bool autoHide, stretch;
    bool barShownFit, thumbShownFit, buttonsEnabledFit;
    int thumbLengthFit;
    int thumbLengthLong;  // document 600: 200 / 2.4 when stretched
  } cases[] = {
      {true, true, false, true, true, 20, 83},
      {true, false, false, true, true, 20, 20},
      {false, true, true, true, true, 200, 83},
      {false, false, true, false, false, 20, 20},
  };
  // With a page of 250, a document of 200 fits. Auto-hide then hides the whole bar and leaves
  // thumb and buttons as they were. Without it, stretching fills the bar with a thumb of 200;
  // without either, the thumb is hidden and the buttons are disabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "autoHide " << c.autoHide << " stretch " << c.stretch);
    BarTree<Scrollbar> t(false);
    t.bar->SetAutoHideEnabled(c.autoHide);
    t.bar->SetThumbStretchEnabled(c.stretch);
    t.bar->SetPageSize(250);
    t.bar->SetDocumentSize(200);
    // The thumb counts as shown while its bar is hidden, so true asks for the widget's own state,
    // not its parents'.
    EXPECT_EQ(t.bar->IsShown(true), c.barShownFit);
    EXPECT_EQ(t.thumb->IsShown(true), c.thumbShownFit);
    EXPECT_EQ(t.inc->IsEnabled(true), c.buttonsEnabledFit);
    EXPECT_EQ(t.dec->IsEnabled(true), c.buttonsEnabledFit);
    EXPECT_EQ(t.length(), c.thumbLengthFit);
    // The document fits: the only position is 0, never document minus page.
    t.bar->SetPosition(0);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
    t.bar->SetPosition(30);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
    EXPECT_EQ(t.coordinate(), 0);

    // Growing the document of the same bar past the page must undo whatever the fit hid or
    // disabled.
    t.bar->SetDocumentSize(600);
    EXPECT_TRUE(t.bar->IsShown(true));
    EXPECT_TRUE(t.thumb->IsShown(true));
    EXPECT_TRUE(t.inc->IsEnabled(true));
    EXPECT_TRUE(t.dec->IsEnabled(true));
    EXPECT_EQ(t.length(), c.thumbLengthLong);
  }
}

TEST(Scrollbar, NewSizesPlaceTheThumbFromTheClampedPosition) {
  BarTree<Scrollbar> t(false);
  t.bar->SetPageSize(250);
  t.bar->SetDocumentSize(1000);
  t.bar->SetPosition(375);
  t.events.reset();

  // Longer document: the position stays and the thumb (now 25 long) shows it.
  t.bar->SetDocumentSize(2000);
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 375);
  EXPECT_EQ(t.length(), 25);
  EXPECT_EQ(t.coordinate(), 37);  // 175 * 375 / 1750
  EXPECT_EQ(t.events["PositionChanged"], 0);

  // Shorter document: the position clamps to the new end, owners are told.
  t.bar->SetDocumentSize(500);
  // 500 - 250 = 250 is the new end. The thumb is now 100 long with 100 to travel, so it stands at
  // the far end.
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 250);
  EXPECT_EQ(t.coordinate(), 100);
  EXPECT_EQ(t.events["PositionChanged"], 1);

  // A page that takes it all.
  t.bar->SetPageSize(800);
  // A page larger than the document leaves 0 as the only position, and that move is reported too.
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
  EXPECT_EQ(t.coordinate(), 0);
  EXPECT_EQ(t.events["PositionChanged"], 2);
}

TEST(Scrollbar, DragFollowsOnlyFromTheFarSideOfTheGrabPoint) {
  BarTree<Scrollbar> t(false);
  t.bar->SetPageSize(250);
  t.bar->SetDocumentSize(1000);  // thumb 50, range 150, positions 0 to 750

  t.press(10, GUI::RightButton);
  t.moveTo(60);
  EXPECT_EQ(t.coordinate(), 0);
  EXPECT_EQ(t.events["ThumbTrackStarted"], 0);

  t.press(10);  // grabbed 10 pixels inside the thumb
  EXPECT_EQ(t.events["ThumbTrackStarted"], 1);
  t.moveTo(100);
  EXPECT_EQ(t.coordinate(), 90);
  // The thumb moved 90 of 150, and 90 / 150 * 750 = 450.
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 450);
  t.moveTo(190);  // 30 beyond the end of the range
  EXPECT_EQ(t.coordinate(), 150);
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 750);
  t.moveTo(230);
  EXPECT_EQ(t.events["PositionChanged"], 2);
  // The pointer is 20 inside the thumb, past the 10 where it was grabbed, so moving left is
  // ignored.
  t.moveTo(170);  // coming back, still right of the grab point
  EXPECT_EQ(t.coordinate(), 150);
  EXPECT_EQ(t.events["PositionChanged"], 2);
  t.moveTo(160);  // back at the grab point: it follows again
  // Now the pointer is 10 inside, and this step of -10 applies: 150 - 10 = 140. The next step does
  // the same and gives 130, which is position 130 / 150 * 750 = 650.
  EXPECT_EQ(t.coordinate(), 140);
  t.moveTo(150);
  EXPECT_EQ(t.coordinate(), 130);
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 650);
  EXPECT_EQ(t.events["PositionChanged"], 4);

  t.release(GUI::RightButton);
  EXPECT_EQ(t.events["ThumbTrackFinished"], 0);
  t.release();
  EXPECT_EQ(t.events["ThumbTrackFinished"], 1);
  t.moveTo(100);
  EXPECT_EQ(t.coordinate(), 130);
}

TEST(Scrollbar, ButtonsStepByTheStepValue) {
  BarTree<Scrollbar> t(false);
  t.bar->SetProperty("StepValue", "100");
  t.bar->EndFillProperties();
  t.bar->SetPageSize(250);
  t.bar->SetDocumentSize(1000);
  MouseEventArgs click(t.inc);
  t.inc->LaunchEvent("Click", click);
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 100);
  t.dec->LaunchEvent("Click", click);
  // The second step back would give -100 and stops at 0.
  t.dec->LaunchEvent("Click", click);
  EXPECT_FLOAT_EQ(t.bar->GetPosition(), 0);
}

TEST(Scrollbar, ScriptKeysAndAMissingThumb) {
  TestLog log;
  std::unique_ptr<Widget> w(GUI::WidgetFactory::Instance().NewWidget("scrollbar", "lonely"));
  ASSERT_NE(w, nullptr);
  Scrollbar& bar = *w->GetPtrCast<Scrollbar>();
  bar.SetProperty("Vertical", "1");
  bar.SetProperty("Stretch", "0");
  bar.SetProperty("AutoHide", "1");
  bar.EndFillProperties();
  EXPECT_TRUE(bar.IsVertical());
  EXPECT_FALSE(bar.IsThumbStretchEnabled());
  EXPECT_TRUE(bar.IsAutoHideEnabled());
  // Class names are matched by case, unlike factory keys.
  EXPECT_TRUE(bar.IsClassA("Scrollbar"));
  EXPECT_FALSE(bar.IsClassA("scrollbar"));
  bar.Initialize();
  EXPECT_TRUE(guitest::contains(log.take(), "Scrollbar::Initialize - Thumb for scrollbar 'lonely' not found"));
  // Without a thumb it is still the model; a page of 0 is a soft assertion and a
  // document that does not fit.
  bar.SetPageSize(0);
  const std::vector<std::string> lines = log.take();
  // Has to stop the test on failure, since the next check reads lines[0]; there rfind from 0 tests
  // for a prefix.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("SetPageSize: size (", 0), 0u) << lines[0];
  EXPECT_TRUE(bar.IsShown(true));
  bar.SetPageSize(100);
  bar.SetDocumentSize(300);
  bar.SetPosition(500);
  // 300 - 100 = 200 is the last position, kept even without a thumb to show it.
  EXPECT_FLOAT_EQ(bar.GetPosition(), 200);
  EXPECT_TRUE(log.take().empty());
}

TEST(Slider, EveryCallFiresAndTheThumbShowsTheClampedValue) {
  BarTree<Slider> t(false, false);
  struct Case {
    float value, stored;
    int coordinate;
  } cases[] = {
      {0.5f, 0.5f, 90}, {0.5f, 0.5f, 90}, {1.7f, 1, 180}, {-3, 0, 0}, {0.333f, 0.333f, 59}, {NAN, 0, 0},
  };
  int fired = 0;
  // The thumb travels 200 - 20 = 180 and fractions are cut off: 0.333 * 180 = 59.94 gives 59.
  // Values clamp to 0 to 1 and not a number becomes 0. Unlike the scrollbar, the repeated 0.5
  // raises an event again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    t.bar->SetPosition(c.value);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), c.stored);
    EXPECT_EQ(t.coordinate(), c.coordinate);
    EXPECT_EQ(t.events["PositionChanged"], ++fired);
  }
}

TEST(Slider, DragStoresCoordinateOverRangeAndNamesItsEvents) {
  // BarTree watches these events by plain text, so the constants must spell the same names.
  EXPECT_STREQ(Slider::EventPositionChanged, "PositionChanged");
  EXPECT_STREQ(Slider::EventThumbTrackFinished, "ThumbTrackFinished");
  EXPECT_STREQ(Slider::EventThumbTrackStarted, "ThumbTrackStarted");
  for (bool vertical : {false, true}) {
    BarTree<Slider> t(vertical, false);
    t.press(5, GUI::RightButton);
    EXPECT_EQ(t.events["ThumbTrackStarted"], 0);
    t.press(5);
    // Ten moves of one pixel, so ten events and a thumb at 10 of its 180.
    for (int at = 6; at <= 15; ++at) t.moveTo(at);
    EXPECT_EQ(t.coordinate(), 10);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 10.0f / 180.0f);
    EXPECT_EQ(t.events["PositionChanged"], 10);
    t.moveTo(400);
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 1);
    t.moveTo(350);  // still beyond the grab point
    EXPECT_FLOAT_EQ(t.bar->GetPosition(), 1);
    t.release();
    EXPECT_EQ(t.events["ThumbTrackFinished"], 1);
  }
}

TEST(TextWidgets, FactoryKeysCreateTheirClasses) {
  const char* cases[][2] = {{"scrollbar", "Scrollbar"}, {"slider", "Slider"},   {"statictext", "StaticText"},
                            {"editbox", "Editbox"},     {"listbox", "Listbox"}, {"spinner", "Spinner"}};
  for (const auto& c : cases) {
    std::unique_ptr<Widget> w(GUI::WidgetFactory::Instance().NewWidget(c[0], "w"));
    ASSERT_NE(w, nullptr) << c[0];
    EXPECT_STREQ(w->GetClassName(), c[1]);
    // Each of these classes answers to its own name, unlike the plain widget class.
    EXPECT_TRUE(w->IsClassA(c[1]));
  }
}

}  // namespace
