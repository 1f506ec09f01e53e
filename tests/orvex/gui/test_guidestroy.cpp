// Handlers that close widgets: for every event the GUI fires, a handler that destroys the
// widget firing it, its siblings or the whole tree while the input or the call that fired
// the event is still at work. Nothing may touch freed memory (the sanitizer build checks),
// and the tree must stay whole and usable afterwards.
#include <deque>
#include <functional>
#include <string>

#include "gui_input_fixture.h"
#include "orvex/gui/a_guilistbox.h"
#include "orvex/gui/a_guilistboxtextitem.h"
#include "orvex/gui/a_guioptionbutton.h"
#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guispinner.h"
#include "test_support.h"

using namespace inputtest;

namespace {

// The values index kVictimNames, so the two lists have to keep the same order.
enum Victim { Self, Siblings, Tree };
const char* const kVictimNames[] = {"its widget", "its siblings", "the whole tree"};

// The target "tt" at (100, 100, 200, 100) from a script section, between two siblings: "left"
// in the top-left corner and "right", an edit box that can take the focus.
struct Stage : InputRig {
  // The target's text is spliced between the two sibling sections, so it has to define a widget
  // named "tt" and end with a newline. "left" ends at (50, 50) and "right" starts at (900, 600),
  // so neither covers a target at (100, 100, 200, 100).
  void load(const std::string& target) {
    const std::string path = dir.file("main.agui");
    testsupport::writeFile(path, "widget left\n{\n AreaRect 0 0 50 50\n}\n" + target +
                                     "editbox right\n{\n AreaRect 900 600 50 50\n}\n");
    server.LoadScript(path);
    server.Initialize();
  }
  // Looks the name up from the root on each call, so a widget that has left the tree comes back as
  // null instead of as a stale pointer.
  GUI::Widget* find(const char* name) const { return server.GetRoot()->GetChild(name, true); }
  template <class W>
  W* t() const {
    // Null when "tt" is missing or of another type. The cases dereference the result unchecked, so
    // W has to match the section they load.
    return dynamic_cast<W*>(find("tt"));
  }
  // The GUI learns of the new position in the frame that follows, so hover events have fired by
  // the time this returns.
  void hover(int x, int y) {
    moveTo(x, y);
    frame();
  }
  // Press and release each get a frame of their own, so a handler can close the widget between the
  // two.
  void press() {
    input.pressButtons(BUTTON_PRIMARY);
    frame();
  }
  void release() {
    input.releaseButtons(BUTTON_PRIMARY);
    frame();
  }
  // The pointer moves once, before the first press: a move between two presses would break up a
  // double or triple click.
  void clickAt(int x, int y, int times = 1) {
    hover(x, y);
    for (int i = 0; i < times; ++i) {
      press();
      release();
    }
  }
  // One call gives both a key down and a key up, in separate frames. A widget closed by the first
  // is already gone when the second arrives.
  void type(int code) {
    key(code, true);
    frame();
    key(code, false);
    frame();
  }

  testsupport::TempDir dir;
  // The listbox is handed the address of an item. A deque keeps its elements in place when it
  // grows at the end, which a vector would not.
  std::deque<GUI::ListboxTextItem> items;
};

// The handler under test: closes what the case asks for, each time the event fires.
struct Closer {
  Stage* stage;
  Victim victim;
  GUI::Widget* target;
  // Counts each firing, so the test can tell a handler that ran from an event that never came.
  int calls = 0;
  // May run more than once for a case, since one gesture can fire the same event repeatedly. It
  // may therefore ask again for a widget that is already on its way out.
  bool On(const GUI::EventArgs&) {
    ++calls;
    GUI::Server& server = stage->server;
    if (victim == Self) {
      server.DestroyWidget(target);
    } else if (victim == Tree) {
      // Destroying the root removes its children but leaves the root itself in place.
      server.DestroyWidget(server.GetRoot());
    } else if (GUI::Widget* parent = target->GetParent()) {
      // A destroyed child leaves the parent's list at once and the later ones move down, so the
      // loop runs from the end. With left, tt and right, i takes the values 2, 1 and 0, and
      // removing 2 leaves the other two indices valid. The test before the decrement ends the
      // unsigned loop at 0.
      for (unsigned i = parent->GetChildCount(); i-- > 0;)
        if (parent->GetChildByIndex(i) != target) server.DestroyWidget(parent->GetChildByIndex(i));
    }
    return true;
  }
};

const char* const kWidget = "widget tt\n{\n AreaRect 100 100 200 100\n}\n";
const char* const kEditbox = "editbox tt\n{\n AreaRect 100 100 200 100\n}\n";

// Sets the focus directly, so no mouse event comes before the key. The single keystroke serves the
// edit box's KeyDown, KeyUp, TextChanged and PositionChanged cases.
void focusAndType(Stage& s) {
  s.server.SetInputWidget(s.find("tt"));
  s.type(kA);
}

const char* const kDragWindow = "window tt\n{\n AreaRect 100 100 200 100\n Drag 1\n}\n";

// One gesture serves the three drag cases: a press inside the window, a move by (20, 10) with the
// button held, and a release. If the handler closes the window at the start of the drag, the rest
// of the gesture runs without it.
void dragWindow(Stage& s) {
  s.hover(150, 150);
  s.press();
  s.hover(170, 160);
  s.release();
}

// The thumb sits at the slider's origin and measures 20 x 20, so on screen it covers 100 to 119
// both ways, and (105, 105) hits it.
const char* const kSlider =
    "slider tt\n{\n AreaRect 100 100 200 20\n widget tt_auto_thumb\n {\n  AreaRect 0 0 20 20\n }\n}\n";

void pressThumb(Stage& s) {
  s.hover(105, 105);
  s.press();
  s.release();
}

// One way to make an event fire: the section defines "tt", and fire has to cause the event at
// least once on a freshly loaded stage.
struct Case {
  const char* event;
  std::string section;
  std::function<void(Stage&)> fire;
};

// An event appears several times where different widgets or inputs lead to it. PositionChanged,
// for example, comes from an edit box, a listbox, a scrollbar and a slider, and Click from the
// mouse and from a hotkey.
const Case kCases[] = {
    {"MouseEnter", kWidget, [](Stage& s) { s.hover(150, 150); }},
    {"MouseLeave", kWidget,
     [](Stage& s) {
       s.hover(150, 150);
       // The target has to be entered before it can be left. (600, 400) lies outside the target
       // and both siblings.
       s.hover(600, 400);
     }},
    {"MouseMove", kWidget,
     [](Stage& s) {
       s.hover(150, 150);
       s.hover(160, 150);
     }},
    {"MouseDown", kWidget,
     [](Stage& s) {
       s.hover(150, 150);
       s.press();
       s.release();
     }},
    {"MouseUp", kWidget, [](Stage& s) { s.clickAt(150, 150); }},
    {"Click", kWidget, [](Stage& s) { s.clickAt(150, 150); }},
    {"Click", "widget tt\n{\n AreaRect 100 100 200 100\n Hotkey f1\n}\n", [](Stage& s) { s.type(kF1); }},
    {"DoubleClick", "widget tt\n{\n AreaRect 100 100 200 100\n MultiClick 1\n}\n",
     [](Stage& s) { s.clickAt(150, 150, 2); }},
    {"TripleClick", "widget tt\n{\n AreaRect 100 100 200 100\n MultiClick 1\n}\n",
     [](Stage& s) { s.clickAt(150, 150, 3); }},
    {"FocusGain", kEditbox, [](Stage& s) { s.clickAt(150, 150); }},
    {"FocusLost", kEditbox,
     [](Stage& s) {
       // The focus starts on the target, and the click at (910, 610) moves it to "right". In the
       // siblings case the handler destroys the very widget that is taking the focus over.
       s.server.SetInputWidget(s.find("tt"));
       s.clickAt(910, 610);
     }},
    {"KeyDown", kEditbox, focusAndType},
    {"KeyUp", kEditbox, focusAndType},
    {"TextChanged", kEditbox, focusAndType},
    {"PositionChanged", kEditbox, focusAndType},
    {"EditboxFull", "editbox tt\n{\n AreaRect 100 100 200 100\n MaxLength 1\n}\n",
     [](Stage& s) {
       // The first key uses up the MaxLength of 1, so the second one finds the box full.
       focusAndType(s);
       s.type(kA);
     }},
    {"TextChanged", kWidget, [](Stage& s) { s.find("tt")->SetText(L"x"); }},
    {"FontChanged", kWidget, [](Stage& s) { s.find("tt")->SetFont(nullptr); }},
    {"Moved", kWidget, [](Stage& s) { s.find("tt")->SetAreaRect(aRect(5, 5, 20, 20)); }},
    {"Sized", kWidget, [](Stage& s) { s.find("tt")->SetAreaRect(aRect(5, 5, 20, 20)); }},
    {"Hide", kWidget, [](Stage& s) { s.find("tt")->SetVisible(false); }},
    {"Show", "widget tt\n{\n Visible 0\n}\n", [](Stage& s) { s.find("tt")->SetVisible(true); }},
    {"Disabled", kWidget, [](Stage& s) { s.find("tt")->SetEnabled(false); }},
    {"Enabled", "widget tt\n{\n Enabled 0\n}\n", [](Stage& s) { s.find("tt")->SetEnabled(true); }},
    {"BeginRender", "widget tt\n{\n NotifyRender 1\n}\n", [](Stage& s) { s.server.Render(); }},
    {"EndRender", "widget tt\n{\n NotifyRender 1\n}\n", [](Stage& s) { s.server.Render(); }},
    {"DragStarted", kDragWindow, dragWindow},
    {"Dragging", kDragWindow, dragWindow},
    {"DragFinished", kDragWindow, dragWindow},
    {"CheckChanged", "checkbox tt\n{\n AreaRect 100 100 200 100\n widget tt_auto_check\n {\n }\n}\n",
     [](Stage& s) { s.clickAt(150, 150); }},
    {"CheckChanged",
     "radiobutton tt\n{\n AreaRect 100 100 200 100\n GroupID 1\n}\n"
     "radiobutton other\n{\n AreaRect 400 100 50 50\n GroupID 1\n Checked 1\n}\n",
     [](Stage& s) { s.clickAt(150, 150); }},
    {"OptionChanged", "optionbutton tt\n{\n AreaRect 100 100 200 100\n}\n",
     [](Stage& s) {
       // The section defines no options, so one is added for the click to choose.
       s.t<GUI::OptionButton>()->AddOption(L"one");
       s.clickAt(150, 150);
     }},
    {"ListContentsChanged", "listbox tt\n{\n AreaRect 100 100 200 100\n}\n",
     [](Stage& s) {
       // The stage keeps the item and the list gets only its address.
       s.items.emplace_back(L"one", 1);
       s.t<GUI::Listbox>()->AddItem(&s.items.back());
     }},
    {"SelectionChanged", "listbox tt\n{\n AreaRect 100 100 200 100\n Items one|two\n}\n",
     [](Stage& s) { s.t<GUI::Listbox>()->SetItemSelected(1, true); }},
    {"SortingModeChanged", "listbox tt\n{\n AreaRect 100 100 200 100\n}\n",
     [](Stage& s) { s.t<GUI::Listbox>()->SetSortingMode(GUI::Listbox::SortDescend); }},
    {"MultiselectModeChanged", "listbox tt\n{\n AreaRect 100 100 200 100\n}\n",
     [](Stage& s) { s.t<GUI::Listbox>()->SetMultiselectEnabled(true); }},
    // The list's own position, moved through its bar.
    {"PositionChanged",
     "listbox tt\n{\n AreaRect 100 100 200 100\n scrollbar tt_auto_vscroll\n {\n  AreaRect 200 0 20 100\n"
     "  Vertical 1\n  widget tt_auto_vscroll_auto_thumb\n  {\n   AreaRect 0 0 20 20\n  }\n }\n}\n",
     [](Stage& s) {
       // The document has to outgrow the 100 high list before a position of 300 makes sense, so
       // its size is set first.
       s.t<GUI::Listbox>()->SetDocumentSize(D3DXVECTOR2(0, 1000));
       s.t<GUI::Listbox>()->SetDocumentPos(D3DXVECTOR2(0, 300));
     }},
    {"ThumbTrackStarted",
     "scrollbar tt\n{\n AreaRect 100 100 20 100\n Vertical 1\n StepValue 10\n widget tt_auto_thumb\n {\n"
     "  AreaRect 0 20 20 20\n }\n}\n",
     [](Stage& s) {
       // The thumb starts 20 below the top of a bar at y 100, so it covers y 120 to 139 and the
       // press at 125 grabs it.
       s.hover(105, 125);
       s.press();
       s.release();
     }},
    {"ThumbTrackFinished",
     "scrollbar tt\n{\n AreaRect 100 100 20 100\n Vertical 1\n StepValue 10\n widget tt_auto_thumb\n {\n"
     "  AreaRect 0 20 20 20\n }\n}\n",
     [](Stage& s) {
       s.hover(105, 125);
       s.press();
       s.release();
     }},
    {"PositionChanged",
     "scrollbar tt\n{\n AreaRect 100 100 20 100\n Vertical 1\n StepValue 10\n widget tt_auto_thumb\n {\n"
     "  AreaRect 0 20 20 20\n }\n widget tt_auto_incbtn\n {\n  AreaRect 0 80 20 20\n }\n}\n",
     [](Stage& s) {
       // A page of 100 in a document of 1000 leaves room to scroll. The increment button lies at y
       // 180 to 199, so the click at 190 hits it.
       s.t<GUI::Scrollbar>()->SetPageSize(100);
       s.t<GUI::Scrollbar>()->SetDocumentSize(1000);
       s.clickAt(105, 190);
     }},
    {"ThumbTrackStarted", kSlider, pressThumb},
    {"ThumbTrackFinished", kSlider, pressThumb},
    {"PositionChanged", kSlider,
     [](Stage& s) {
       // Grabs the thumb and pulls it 45 pixels to the right, which stays within the slider's 200
       // pixel width.
       s.hover(105, 105);
       s.press();
       s.hover(150, 105);
       s.release();
     }},
    {"ValueChanged",
     "spinner tt\n{\n AreaRect 100 100 200 100\n Maximum 10\n editbox tt_auto_editbox\n {\n"
     "  AreaRect 0 0 150 100\n }\n imagebutton tt_auto_incbtn\n {\n  AreaRect 150 0 50 50\n }\n}\n",
     [](Stage& s) { s.clickAt(260, 110); }},
    {"MinimumValueChanged", "spinner tt\n{\n}\n", [](Stage& s) { s.t<GUI::Spinner>()->SetMinimumValue(-5); }},
    {"MaximumValueChanged", "spinner tt\n{\n}\n", [](Stage& s) { s.t<GUI::Spinner>()->SetMaximumValue(5); }},
    {"StepChanged", "spinner tt\n{\n}\n", [](Stage& s) { s.t<GUI::Spinner>()->SetStepSize(2); }},
    {"InputModeChanged", "spinner tt\n{\n}\n",
     [](Stage& s) { s.t<GUI::Spinner>()->SetInputMode(GUI::Spinner::Float); }},
};

// "MouseWheel" and "KeyPress" are left out: this platform reports no wheel, and no code
// fires "KeyPress".
TEST(GuiDestroy, AHandlerMayCloseItsWidgetItsSiblingsOrTheWholeTree) {
  for (const Case& c : kCases) {
    for (Victim victim : {Self, Siblings, Tree}) {
      // The section is part of the trace because the event name alone does not identify a case.
      SCOPED_TRACE(std::string(c.event) + " closing " + kVictimNames[victim] + " in\n" + c.section);
      // Each combination gets its own rig, so nothing a handler destroyed carries over to the next
      // one.
      Stage s;
      s.load(c.section);
      // Taken before the event fires. Later the pointer may refer to a deleted widget, so from
      // then on only its address is compared.
      GUI::Widget* target = s.find("tt");
      ASSERT_NE(target, nullptr);
      Closer closer{&s, victim, target};
      target->SubscribeEvent(c.event, GUI::Subscriber(&Closer::On, &closer));
      c.fire(s);
      EXPECT_GE(closer.calls, 1) << "the event did not fire";
      // Whatever was still held is let go, and a frame is drawn.
      s.input.releaseButtons(BUTTON_PRIMARY);
      // Cases such as SetText or SetVisible fire outside a frame, so the widgets their handlers
      // closed are deleted only here. Drawing afterwards shows whether the tree still refers to
      // them.
      s.frame();
      s.server.Render();

      // True when the target has gone from the tree, not when it remains: closing itself or the
      // whole tree removes it, closing the siblings does not.
      const bool targetLeft = victim != Siblings;
      EXPECT_EQ(s.find("tt") == nullptr, targetLeft);
      EXPECT_EQ(s.find("left") == nullptr, victim != Self);
      EXPECT_EQ(s.find("right") == nullptr, victim != Self);
      if (victim == Tree) {
        // Also covers widgets a section adds beside the target, such as "other" in the radio
        // button case.
        EXPECT_EQ(s.server.GetRoot()->GetChildCount(), 0u);
      }
      // A target that has gone may be neither hovered nor focused. For the siblings case
      // targetLeft is false, so these two checks pass whatever the server holds.
      EXPECT_EQ(s.server.GetActiveWidget() == target && targetLeft, false);
      EXPECT_EQ(s.server.GetInputWidget() == target && targetLeft, false);

      // The tree still works: a new button under the pointer is hovered and clicked.
      GUI::Widget* fresh = s.add("fresh", aRect(500, 300, 50, 50));
      // No case points at this spot, so exactly one enter and one click are due. A press or hover
      // left over from the closed widgets would upset the counts.
      s.record(fresh, {"MouseEnter", "Click"});
      s.clickAt(510, 310);
      s.server.Render();
      EXPECT_EQ(s.count("fresh:MouseEnter"), 1);
      EXPECT_EQ(s.count("fresh:Click"), 1);
    }
  }
}

// A widget that counts its deletions.
class Counted : public GUI::Widget {
 public:
  // The counter belongs to the test and has to outlive the widget, since the destructor writes to
  // it.
  Counted(const std::string& name, int* deleted) : Widget(name), mDeleted(deleted) {}
  ~Counted() override { ++*mDeleted; }

 private:
  int* mDeleted;
};

TEST_F(InputTest, ADestroyedWidgetLeavesTheTreeAtOnceAndIsDeletedAfterTheFrame) {
  int deleted = 0;
  auto* dialog = new Counted("dialog", &deleted);
  server.GetRoot()->AddChildWidget(dialog);
  dialog->SetAreaRect(aRect(100, 100, 200, 200));
  auto* ok = new Counted("ok", &deleted);
  dialog->AddChildWidget(ok);
  ok->SetAreaRect(aRect(10, 10, 50, 50));
  FocusWidget* edit = add<FocusWidget>("edit", aRect(20, 100, 50, 50), dialog);
  record(dialog, {"MouseDown", "KeyDown"});
  record(edit, {"KeyDown", "FocusGain"});

  // Closed from outside any frame: gone from the tree, deleted with the next frame.
  server.SetInputWidget(edit);
  server.DestroyWidget(dialog);
  // The second call has to change nothing: a widget queued twice would be deleted twice by the
  // frame below.
  server.DestroyWidget(dialog);
  EXPECT_EQ(dialog->GetParent(), nullptr);
  EXPECT_EQ(server.GetRoot()->GetChildCount(), 0u);
  // The focus was on a child of the dialog, so closing a widget also takes the focus from its
  // descendants.
  EXPECT_EQ(server.GetInputWidget(), nullptr);
  EXPECT_EQ(deleted, 0);
  // Meanwhile nothing reaches it: no focus, no key, no press.
  server.SetInputWidget(edit);
  EXPECT_EQ(server.GetInputWidget(), nullptr);
  // The point lies on "ok", which covers 110 to 159 on screen, so the press would reach the
  // dialog's subtree if it were still in the tree.
  moveTo(150, 150);
  key(kA, true);
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(deleted, 2) << "the dialog and its child, once";
  // The one entry comes from the first SetInputWidget. The second was refused, and neither the key
  // nor the press left a record.
  EXPECT_EQ(take(), "edit:FocusGain");

  // Deleted by hand before its frame: not deleted a second time.
  int kept = 0;
  auto* other = new Counted("other", &kept);
  server.GetRoot()->AddChildWidget(other);
  server.DestroyWidget(other);
  delete other;
  // A pointer still waiting for deletion would be freed again by this frame, so the count has to
  // stay at 1.
  frame();
  EXPECT_EQ(kept, 1);
}

// A loading screen may draw frames from inside a click handler: the widget the handler
// closed must outlive the handler all the same.
TEST_F(InputTest, AFrameDrawnInsideAHandlerDeletesNothingUnderIt) {
  GUI::Widget* start = add("start", aRect(0, 0, 100, 100));
  struct Loader {
    GUI::Server* server;
    GUI::Widget* button;
    std::string seen;
    // Runs a nested render and update while the frame that sent MouseDown is still at work.
    // Reading the name afterwards touches the widget's memory, which is valid only if the nested
    // update put off the deletion.
    bool On(const GUI::EventArgs&) {
      server->DestroyWidget(button);
      server->Render();
      server->Update(0.1f);
      seen = button->GetName();
      return true;
    }
  } loader{&server, start, {}};
  start->SubscribeEvent("MouseDown", GUI::Subscriber(&Loader::On, &loader));
  moveTo(10, 10);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(loader.seen, "start");
  EXPECT_EQ(server.GetRoot()->GetChildCount(), 0u);
}

TEST_F(InputTest, DestroyingTheRootEmptiesTheTreeAndTheRootStays) {
  add("a", aRect(0, 0, 10, 10));
  add("b", aRect(0, 0, 10, 10));
  server.DestroyWidget(server.GetRoot());
  server.DestroyWidget(nullptr);
  EXPECT_EQ(server.GetRoot()->GetChildCount(), 0u);
  EXPECT_EQ(server.GetRoot()->GetName(), "__root__");
  // Had the root itself been queued for deletion, this frame would free it and the check after it
  // would read freed memory.
  frame();
  EXPECT_EQ(server.GetRoot()->GetChildCount(), 0u);
}

// A handler that destroys a widget still pending when the server goes is freed with it.
TEST(GuiDestroy, WidgetsStillToBeDeletedGoWithTheServer) {
  // Declared outside the block because the widget's destructor writes to it while the rig is being
  // torn down.
  int deleted = 0;
  {
    InputRig rig;
    auto* w = new Counted("w", &deleted);
    rig.server.GetRoot()->AddChildWidget(w);
    // No frame follows, so the widget is still pending when the block ends and only the server's
    // destruction can free it.
    rig.server.DestroyWidget(w);
  }
  EXPECT_EQ(deleted, 1);
}

}  // namespace
