// The pointer's side of the GUI dispatch: hit tests, hover chains, presses and releases,
// clicks and multi-clicks, focus, all driven by scripted frames of the input double.
#include <functional>
#include <string>

#include "bmp_encode.h"
#include "gui_input_fixture.h"
#include "orvex/gui/a_guiregion.h"
#include "test_support.h"

using namespace inputtest;

namespace {

// A 50 x 50 mask with the one point (10, 10) set.
std::string pointMask() {
  return content::encodeBmp1(50, 50, [](int x, int y) { return x == 10 && y == 10; });
}

// The tree the hit tests search.
struct HitTree : InputRig {
  // Later siblings are drawn over earlier ones, so the order of the calls matters: "high" covers
  // "low", "label" covers "button" and "disc" covers "under".
  HitTree() {
    low = add("low", aRect(100, 100, 200, 200));
    high = add("high", aRect(200, 200, 200, 200));
    button = add("button", aRect(500, 100, 100, 100));
    label = add("label", aRect(500, 100, 100, 50));
    label->SetStatic(true);
    parent = add("parent", aRect(100, 500, 100, 100));
    // Right of the parent: clipped away by default, its own child still reachable.
    outside = add("outside", aRect(150, 0, 50, 50), parent);
    deep = add("deep", aRect(0, 0, 20, 20), outside);
    free = add("free", aRect(150, 60, 50, 30), parent);
    free->SetClipByParentEnabled(false);
    under = add("under", aRect(700, 400, 100, 100));
    disc = add("disc", aRect(700, 400, 100, 100));
    testsupport::writeFile(dir.file("mask.bmp"), pointMask());
    region.LoadFromBitmap(dir.file("mask.bmp"));
    // The disc is 100 x 100 and the mask 50 x 50, so each mask point stands for 2 x 2 points of
    // the widget.
    disc->SetRegion(&region);
  }
  // The region is a member and is destroyed before the base class with its server and widgets, so
  // the disc has to let go of it first.
  ~HitTree() { disc->SetRegion(nullptr); }

  // Gives an empty name when nothing is hit, so a table row can expect a miss as "".
  std::string hit(int x, int y) {
    GUI::Widget* w = server.GetRoot()->GetChildAtPos(x, y, true, true);
    return w ? w->GetName() : "";
  }

  testsupport::TempDir dir;
  GUI::Region region;
  GUI::Widget *low, *high, *button, *label, *parent, *outside, *deep, *free, *under, *disc;
};

class HitTest : public ::testing::Test, public HitTree {};

TEST(GuiHitTest, FindsTheTopMostShownWidgetUnderThePoint) {
  struct Case {
    const char* what;
    // Changes the tree before the hit test; null leaves it as built.
    std::function<void(HitTree&)> tweak;
    int x, y;
    const char* expected;
  } cases[] = {
      {"overlap: the later drawn", nullptr, 250, 250, "high"},
      {"overlap after MoveToFront", [](HitTree& t) { t.low->MoveToFront(); }, 250, 250, "low"},
      {"only the lower one", nullptr, 150, 150, "low"},
      {"hidden is passed over", [](HitTree& t) { t.high->SetVisible(false); }, 250, 250, "low"},
      {"static over a button", nullptr, 550, 120, "button"},
      {"the same not static", [](HitTree& t) { t.label->SetStatic(false); }, 550, 120, "label"},
      {"empty screen", nullptr, 900, 50, ""},
      {"clipped by its parent", nullptr, 280, 530, ""},
      {"descendant of a clipped child", nullptr, 255, 505, "deep"},
      {"ClipByParent 0 outside the parent", nullptr, 260, 570, "free"},
      {"the same clipped", [](HitTree& t) { t.free->SetClipByParentEnabled(true); }, 260, 570, ""},
      {"region: (21,21) tests mask (10,10)", nullptr, 721, 421, "disc"},
      {"region: (20,20) scales onto (10,10)", nullptr, 720, 420, "disc"},
      {"region: transparent falls through", nullptr, 723, 423, "under"},
      {"a shown modal blocks what is below",
       [](HitTree& t) { t.add("dialog", aRect(0, 0, 50, 50))->SetModalState(true); }, 250, 250, ""},
      {"inside the modal", [](HitTree& t) { t.add("dialog", aRect(0, 0, 50, 50))->SetModalState(true); }, 10, 10,
       "dialog"},
      {"a hidden modal blocks nothing",
       [](HitTree& t) {
         // The dialog is modal but hidden, so the hit test has to ignore its modal state and find
         // "high" as before.
         GUI::Widget* d = t.add("dialog", aRect(0, 0, 50, 50));
         d->SetModalState(true);
         d->SetVisible(false);
       },
       250, 250, "high"},
  };
  for (const Case& c : cases) {
    // A new tree for each row keeps one row's change from affecting the next.
    HitTree fresh;
    if (c.tweak) c.tweak(fresh);
    EXPECT_EQ(fresh.hit(c.x, c.y), c.expected) << c.what;
  }
}

TEST_F(HitTest, ContainsTestsTheRectangleOrTheScaledMask) {
  EXPECT_TRUE(low->Contains(0, 0));
  // Points are relative to the widget, and the far edges are exclusive: in a width of 200, 199 is
  // inside and 200 is not.
  EXPECT_TRUE(low->Contains(199, 199));
  EXPECT_FALSE(low->Contains(200, 10));
  EXPECT_FALSE(low->Contains(-1, 10));
  // 21 * 50 / 100 rounds down to 10, the one set point of the mask, while 22 scales to 11 and
  // misses it.
  EXPECT_TRUE(disc->Contains(21, 21));
  EXPECT_FALSE(disc->Contains(22, 22));
  // A negative point must not wrap onto the mask.
  EXPECT_FALSE(disc->Contains(-4294967, 21));
  // A region and no size: nothing inside, and no division by zero.
  disc->SetSize(0, 100);
  EXPECT_FALSE(disc->Contains(0, 21));
  // The disc has no width left, so the widget below takes the point.
  EXPECT_EQ(hit(700, 421), "under");
}

TEST_F(InputTest, HoverSendsEnterAndLeaveAlongTheChainsThatDiffer) {
  GUI::Widget* a = add("a", aRect(100, 100, 300, 300));
  GUI::Widget* b = add("b", aRect(10, 10, 200, 200), a);
  GUI::Widget* c = add("c", aRect(10, 10, 50, 50), b);
  GUI::Widget* d = add("d", aRect(600, 100, 100, 100));
  GUI::Widget* off = add("off", aRect(800, 100, 100, 100));
  // Pointing at a disabled widget hovers nothing, which is why the step to (850, 150) makes even
  // the root receive a leave.
  off->SetEnabled(false);
  for (GUI::Widget* w : {server.GetRoot(), a, b, c, d, off}) record(w, {"MouseEnter", "MouseLeave"});
  // The steps run in order on one tree, and each expects only the difference from the step before.
  // Leaves come before enters, and both run from the outer widget to the inner one. Moving from c
  // to d, for instance, leaves a, b and c but not the root, which both chains share.
  struct Step {
    int x, y;
    const char* expected;
  } steps[] = {
      {130, 130, "__root__:MouseEnter a:MouseEnter b:MouseEnter c:MouseEnter"},
      {135, 135, ""},
      {200, 200, "c:MouseLeave"},
      {130, 130, "c:MouseEnter"},
      {650, 150, "a:MouseLeave b:MouseLeave c:MouseLeave d:MouseEnter"},
      {850, 150, "__root__:MouseLeave d:MouseLeave"},
      {1000, 700, ""},
  };
  for (const Step& s : steps) {
    moveTo(s.x, s.y);
    frame();
    EXPECT_EQ(take(), s.expected) << s.x << "," << s.y;
  }
  moveTo(130, 130);
  frame();
  EXPECT_EQ(server.GetActiveWidget(), c);
  take();
  // Deleted directly while it is the hovered widget. The server has to forget it at once, without
  // waiting for a frame, or the next dispatch would use freed memory.
  delete c;
  EXPECT_EQ(server.GetActiveWidget(), nullptr);
  frame();
  // The hover is found anew, so the widgets still under the pointer are entered again.
  EXPECT_EQ(take(), "__root__:MouseEnter a:MouseEnter b:MouseEnter");
  EXPECT_EQ(server.GetActiveWidget(), b);
}

TEST_F(InputTest, APressAndReleaseReachTheHoveredWidgetWithItsOwnPosition) {
  GUI::Widget* w = add("w", aRect(200, 100, 100, 50));
  record(w, {"MouseDown", "MouseUp", "Click", "MouseMove"});
  moveTo(230, 110);
  frame();
  // The first frame reports the whole position as movement.
  ASSERT_EQ(take(), "w:MouseMove");
  EXPECT_EQ(lastMouse.back().delta_x, 230);
  EXPECT_EQ(lastMouse.back().delta_y, 110);
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(take(), "w:MouseDown");
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(take(), "w:MouseUp w:Click");
  ASSERT_EQ(lastMouse.size(), 4u);
  // Starts at 1 because entry 0 is the move, made before any button was pressed. The other three
  // report the pointer relative to the widget: 230 - 200 = 30 and 110 - 100 = 10.
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(lastMouse[i].mouseButton, GUI::LeftButton);
    EXPECT_EQ(lastMouse[i].mouse_x, 30);
    EXPECT_EQ(lastMouse[i].mouse_y, 10);
    EXPECT_EQ(lastMouse[i].widget, w);
  }
}

TEST_F(InputTest, TheFirstHeldButtonIsTrackedAndAnotherIsSeenAfterItsRelease) {
  GUI::Widget* w = add("w", aRect(0, 0, 100, 100));
  record(w, {"MouseDown", "MouseUp"});
  moveTo(10, 10);
  frame();
  // Both buttons go down in the same frame, but only the left one is reported.
  input.pressButtons(BUTTON_PRIMARY | BUTTON_SECONDARY);
  frame();
  // An extra frame with both held shows that the right button stays unreported as long as the left
  // one is tracked.
  frame();
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  // Gives the right button, still held, time to be reported as a press of its own before it is
  // released.
  frame();
  input.releaseButtons(BUTTON_SECONDARY);
  frame();
  EXPECT_EQ(take(), "w:MouseDown w:MouseUp w:MouseDown w:MouseUp");
  std::vector<GUI::MouseButton> buttons;
  for (const auto& m : lastMouse) buttons.push_back(m.mouseButton);
  EXPECT_EQ(buttons, (std::vector<GUI::MouseButton>{GUI::LeftButton, GUI::LeftButton, GUI::RightButton,
                                                    GUI::RightButton}));
}

TEST_F(InputTest, ADragThatLeavesTheWidgetKeepsTalkingToIt) {
  GUI::Widget* w = add("w", aRect(0, 0, 100, 100));
  GUI::Widget* other = add("other", aRect(300, 0, 100, 100));
  record(w, {"MouseDown", "MouseUp", "Click", "MouseMove", "MouseLeave"});
  record(other, {"MouseEnter", "MouseMove"});
  moveTo(50, 50);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  take();
  // (150, 50) lies over no other widget and (350, 50) over "other". While the button is held both
  // moves go to "w", with no leave for it and no enter for "other".
  moveTo(150, 50);
  frame();
  moveTo(350, 50);
  frame();
  EXPECT_EQ(take(), "w:MouseMove w:MouseMove");
  // The position stays relative to the pressed widget, so it can lie far outside its width of 100.
  EXPECT_EQ(lastMouse.back().mouse_x, 350);
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  // Released outside: no click; the hover moves on in the same frame.
  EXPECT_EQ(take(), "w:MouseUp w:MouseLeave other:MouseEnter");
}

struct Timeline {
  const char* what;
  // One frame of 0.1 s per letter: p press, r release, P and R the right button, m a move of
  // one pixel, x a move out of the widget, t a press and release between two polls, . idle.
  const char* frames;
  bool multiClick;
  // Totals over the whole timeline. A quick second press counts as a double click and a third as a
  // triple click, each in place of a plain click.
  int downs, ups, clicks, doubles, triples;
};

// At one frame per letter, "pr.pr.pr" presses in frames 0, 3 and 6, hence the 0.3 s gaps that
// still chain, while "pr.....pr" presses again in frame 7, which is too late. A chain ends at
// three, so a fourth quick press is a plain click again.
TEST(GuiInput, ClicksAndMultiClicksFollowThePressTimeline) {
  const Timeline cases[] = {
      {"presses at 0, 0.3 and 0.6 s", "pr.pr.pr", true, 3, 3, 1, 1, 1},
      {"presses at 0 and 0.7 s", "pr.....pr", true, 2, 2, 2, 0, 0},
      {"a move between the presses", "prmpr", true, 2, 2, 2, 0, 0},
      {"a fourth quick press starts anew", "pr.pr.pr.pr", true, 4, 4, 2, 1, 1},
      {"multiple clicks off", "pr.pr", false, 2, 2, 2, 0, 0},
      {"released outside", "pxr", true, 1, 1, 0, 0, 0},
      {"the right button", "PR", true, 1, 1, 0, 0, 0},
      {"a tap between two polls", "t.", true, 1, 1, 1, 0, 0},
      {"two taps between polls", "t.t.", true, 2, 2, 1, 1, 0},
  };
  for (const Timeline& c : cases) {
    InputRig t;
    GUI::Widget* w = t.add("w", aRect(100, 100, 100, 100));
    w->SetMultiClickEventsEnabled(c.multiClick);
    t.record(w, {"MouseDown", "MouseUp", "Click", "DoubleClick", "TripleClick"});
    // The pointer is placed on the widget in a frame of its own, so the first letter of the
    // timeline already finds it hovered.
    t.moveTo(150, 150);
    t.frame();
    int x = 150;
    for (const char* f = c.frames; *f; ++f) {
      switch (*f) {
        case 'p': t.input.pressButtons(BUTTON_PRIMARY); break;
        case 'r': t.input.releaseButtons(BUTTON_PRIMARY); break;
        case 'P': t.input.pressButtons(BUTTON_SECONDARY); break;
        case 'R': t.input.releaseButtons(BUTTON_SECONDARY); break;
        // One pixel is enough to break the chain, though the pointer is still well inside the
        // widget.
        case 'm': t.moveTo(++x, 150); break;
        case 'x': t.moveTo(400, 150); break;
        // The button is up again by the next poll, so the held state alone would show nothing; the
        // tap still has to arrive as a full click.
        case 't':
          t.input.pressButtons(BUTTON_PRIMARY);
          t.input.releaseButtons(BUTTON_PRIMARY);
          break;
      }
      // Runs for every letter. An idle "." matches no case and only lets 0.1 s pass.
      t.frame();
    }
    EXPECT_EQ(t.count("w:MouseDown"), c.downs) << c.what;
    EXPECT_EQ(t.count("w:MouseUp"), c.ups) << c.what;
    EXPECT_EQ(t.count("w:Click"), c.clicks) << c.what;
    EXPECT_EQ(t.count("w:DoubleClick"), c.doubles) << c.what;
    EXPECT_EQ(t.count("w:TripleClick"), c.triples) << c.what;
  }
}

TEST_F(InputTest, APressRisesItsPathAndAsksForTheFocus) {
  FocusWidget* edit = add<FocusWidget>("edit", aRect(0, 0, 100, 100));
  add("plain", aRect(200, 0, 100, 100));
  GUI::Widget* lower = add("lower", aRect(400, 0, 100, 100));
  GUI::Widget* inner = add("inner", aRect(10, 10, 10, 10), lower);
  // Added after "lower", so "lower" is not last in the draw list until a press raises it.
  add("cover", aRect(600, 0, 100, 100));
  lower->SetRiseOnClickEnabled(true);
  record(edit, {"FocusGain", "FocusLost"});
  // Hovers first, then presses and releases in separate frames. The fixed y of 50 lies inside the
  // 100 high widgets it is used on.
  auto pressAt = [&](int x, uint32_t button) {
    moveTo(x, 50);
    frame();
    input.pressButtons(button);
    frame();
    input.releaseButtons(button);
    frame();
  };
  // The right button moves the focus just as the left one does.
  pressAt(50, BUTTON_SECONDARY);
  EXPECT_EQ(server.GetInputWidget(), edit);
  EXPECT_TRUE(edit->HasInputFocus());
  // A plain widget cannot take the focus: it stays where it was.
  pressAt(250, BUTTON_PRIMARY);
  EXPECT_EQ(server.GetInputWidget(), edit);
  EXPECT_EQ(take(), "edit:FocusGain");
  // The point is on "inner", which covers x 410 to 419 and y 10 to 19. The press goes to the
  // child, yet its ancestor "lower" is the one that rises.
  moveTo(415, 15);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(server.GetRoot()->GetDrawList().back(), lower);
  EXPECT_EQ(server.GetActiveWidget(), inner);
  // Null takes the focus away without giving it to another widget, and the old holder is still
  // told.
  server.SetInputWidget(nullptr);
  EXPECT_EQ(take(), "edit:FocusLost");
  EXPECT_FALSE(edit->HasInputFocus());
}

TEST_F(InputTest, AClickHandlerMayDeleteItsWidget) {
  GUI::Widget* w = add("w", aRect(0, 0, 100, 100));
  struct Deleter {
    GUI::Widget* w;
    bool On(const GUI::EventArgs&) {
      // Deletes at once, without the delay of DestroyWidget, so the dispatch that called this
      // handler may not touch the widget again. The handler object is the test's own and survives
      // the deletion.
      delete w;
      return true;
    }
  } deleter{w};
  w->SubscribeEvent("Click", GUI::Subscriber(&Deleter::On, &deleter));
  moveTo(10, 10);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(server.GetRoot()->GetChildCount(), 0u);
  EXPECT_EQ(server.GetActiveWidget(), nullptr);
  // The pointer still rests where the widget was, so one more frame shows that hover and click
  // tracking kept no pointer to it.
  frame();
}

}  // namespace
