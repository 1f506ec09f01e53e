// The draggable window: drags by the left button clamped to the parent, its drag events,
// and its three styles.
#include <memory>
#include <string>
#include <vector>

#include "gui_input_fixture.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/gui/a_guiwindow.h"
#include "widget_test_fixture.h"

using namespace inputtest;

namespace {

// Puts a window at (50, 50) in a panel at (100, 100), so on screen it covers x 150 to 249 and y
// 150 to 229. Its three drag events are recorded as text, and take() returns those since the last
// take(), so the order of the calls in a test matters.
class WindowDrag : public InputTest {
 protected:
  WindowDrag() {
    panel = add("panel", aRect(100, 100, 400, 300));
    GUI::Widget* made = GUI::WidgetFactory::Instance().NewWidget("window", "win");
    panel->AddChildWidget(made);
    win = made->GetPtrCast<GUI::Window>();
    win->BeginFillProperties();
    win->SetProperty("AreaRect", "50 50 100 80");
    win->SetProperty("Drag", "1");
    win->EndFillProperties();
    record(win, {"DragStarted", "Dragging", "DragFinished"});
  }
  // Presses at a screen point of the window, one frame to hover and one to press.
  void pressAt(int x, int y, uint32_t button = BUTTON_PRIMARY) {
    moveTo(x, y);
    frame();
    input.pressButtons(button);
    frame();
  }
  // Leaves the buttons as they are: the same call drags while the left one is held and only moves
  // the pointer after its release.
  void dragTo(int x, int y) {
    moveTo(x, y);
    frame();
  }

  GUI::Widget* panel;
  GUI::Window* win;
};

TEST_F(WindowDrag, ADragByTenAndFiveMovesTheWindowAndReportsEachStep) {
  ASSERT_NE(win, nullptr);
  EXPECT_STREQ(win->GetClassName(), "Window");
  EXPECT_TRUE(win->IsClassA("Window"));
  EXPECT_FALSE(win->IsClassA("window"));
  // Grabs the window 10 pixels inside its corner. The press alone starts the drag, before any
  // movement.
  pressAt(160, 160);
  EXPECT_EQ(take(), "win:DragStarted");
  EXPECT_TRUE(win->IsDragging());
  dragTo(165, 162);
  dragTo(170, 165);
  frame();  // no movement, no step
  EXPECT_EQ(take(), "win:Dragging win:Dragging");
  // The pointer went from (160, 160) to (170, 165), so the window goes from (50, 50) to (60, 55).
  EXPECT_EQ(win->GetX(), 60);
  EXPECT_EQ(win->GetY(), 55);
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(take(), "win:DragFinished");
  EXPECT_FALSE(win->IsDragging());
  // Moving afterwards moves nothing.
  dragTo(200, 200);
  EXPECT_EQ(win->GetX(), 60);
  EXPECT_EQ(take(), "");
}

TEST_F(WindowDrag, BeyondTheParentsEdgeTheWindowStops) {
  pressAt(160, 160);  // the parent's point (60, 60)
  dragTo(700, 160);   // the parent's x 600, clamped to 399
  // The clamped 399 less the grab offset of 10. Only the pointer is clamped, so the window, 100
  // wide, may reach past the panel's edge at 400.
  EXPECT_EQ(win->GetX(), 389);
  dragTo(900, 170);
  EXPECT_EQ(win->GetX(), 389);
  EXPECT_EQ(win->GetY(), 60);
  // Back inside, it follows from the clamped point.
  dragTo(400, 170);
  EXPECT_EQ(win->GetX(), 290);
  EXPECT_EQ(count("win:Dragging"), 3);
}

TEST_F(WindowDrag, OnlyALeftPressOnTheWindowOrAStaticChildDrags) {
  GUI::Widget* knob = add("knob", aRect(0, 0, 20, 20), win);
  GUI::Widget* label = add("label", aRect(30, 0, 20, 20), win);
  // A static child lets the press through to the window under it, so the window becomes the active
  // widget and drags. The knob keeps its press.
  label->SetStatic(true);
  struct Case {
    const char* what;
    int x, y;
    uint32_t button;
    GUI::Widget* pressed;
    bool drags;
  } cases[] = {
      {"right button", 200, 200, BUTTON_SECONDARY, win, false},
      {"a child widget", 155, 155, BUTTON_PRIMARY, knob, false},
      {"a static child", 185, 155, BUTTON_PRIMARY, win, true},
  };
  for (const Case& c : cases) {
    pressAt(c.x, c.y, c.button);
    EXPECT_EQ(win->IsDragging(), c.drags) << c.what;
    EXPECT_EQ(server.GetActiveWidget(), c.pressed) << c.what;
    input.releaseButtons(c.button);
    frame();
  }
  // Dragging off: the press acts as on any widget.
  win->SetDragEnabled(false);
  pressAt(200, 200);
  EXPECT_FALSE(win->IsDragging());
  // One each, from the static child: the other two presses and the one with dragging off start
  // nothing.
  EXPECT_EQ(count("win:DragStarted"), 1);
  EXPECT_EQ(count("win:DragFinished"), 1);
}

class WindowLook : public widgettest::WidgetTest {
 protected:
  // The styles vector owns each style and the window gets a bare pointer. Styles sit behind
  // unique_ptr, so growing the vector does not move them.
  GUI::Style* style(const char* image) {
    styles.push_back(std::make_unique<GUI::Style>());
    fill(*styles.back(), {{"Image", image}, {"EdgeGlobal", "none"}, {"FillType", "stretch"}, {"Interior", "0 0 4 4"}});
    return styles.back().get();
  }
  std::vector<std::unique_ptr<GUI::Style>> styles;
};

TEST_F(WindowLook, DisabledStyleAloneOtherwiseNormalWithTheHoverFadedOver) {
  struct Case {
    const char* what;
    bool normal, hover, disabledStyle, enabled, hovered;
    uint32_t expected;
  } cases[] = {
      {"normal", true, true, true, true, false, 0xFF0000},
      {"hover half faded in over normal", true, true, true, true, true, 0x800080},
      {"disabled: its style only", true, true, true, false, true, 0xFFFF00},
      {"disabled without its style", true, true, false, false, true, 0x800080},
      {"no styles", false, false, false, true, true, 0x000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* w = make<widgettest::Probe<GUI::Window>>("w", {{"AreaRect", "10 10 20 20"}, {"FadeInTime", "0.5"}});
    if (c.normal) w->SetNormalStyle(style("red"));
    if (c.hover) w->SetHoverStyle(style("blue"));
    if (c.disabledStyle) w->SetDisabledStyle(style("yellow"));
    if (c.hovered) w->enter();
    // A quarter second of a half-second fade gives half the hover style: red and blue mix to
    // 0x800080. The update comes before SetEnabled, so the fade has already run when the window is
    // disabled.
    w->Update(0.25f);
    w->SetEnabled(c.enabled);
    draw(*w);
    EXPECT_TRUE(gltest::near(imagetest::rgb(pixel(20, 20)), c.expected, 2)) << std::hex << pixel(20, 20);
    delete w;
  }
  // Unregistered style names are logged and leave the window without them.
  auto* w = make<GUI::Window>("w", {{"NormalStyle", "nosuch"}, {"Drag", "1"}});
  // The unknown style name does not keep the other property of the same fill from taking effect.
  EXPECT_TRUE(w->IsDragEnabled());
  delete w;
}

}  // namespace
