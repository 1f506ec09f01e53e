/*
 * Checks widget positions, events, tree and draw list upkeep, inherited state, hover fades,
 * clipping order, text and script keys. Most tests build a small tree, change it through the
 * setters and read the results back or count event firings. The clipping tests install a recording
 * clip accessor instead, and both it and the drawn widgets write to one shared trace, so the trace
 * shows their relative order. Children are made with new and deleted by their parent unless that
 * is switched off, so a test deletes one itself only to check the effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/gui/a_guitooltip.h"
#include "orvex/locale/a_localeserver.h"
#include "test_support.h"

namespace {

using guitest::ProbeWidget;

// Counts the firings of one event of a widget.
struct Counter {
  int calls = 0;
  bool On(const GUI::EventArgs&) {
    ++calls;
    return false;
  }
  // The subscriber holds this counter's address, so the counter must stay in place for as long as
  // the event can fire.
  void Watch(GUI::Widget& w, const char* event) { w.SubscribeEvent(event, GUI::Subscriber(&Counter::On, this)); }
};

// Owns a root and makes children under it.
struct Tree {
  // Held by value: when the tree goes out of scope, the root deletes the children still attached
  // to it.
  ProbeWidget root{"root"};
  ProbeWidget* add(const std::string& name, GUI::Widget* parent = nullptr, bool onTop = false) {
    auto* w = new ProbeWidget(name);
    // Must come before the widget is added, because its place in the draw list is chosen at that
    // moment and a later change of the flag does not move it.
    w->SetAlwaysOnTop(onTop);
    (parent ? parent : &root)->AddChildWidget(w);
    return w;
  }
};

TEST(GuiWidget, ANewWidgetIsOnePixelAtItsAnchorAndDeletedByItsParent) {
  GUI::Widget w("w");
  EXPECT_EQ(w.GetAreaRect(), aRect(0, 0, 1, 1));
  EXPECT_TRUE(w.IsDeletedByParent());
  // In these getters true reads the widget's own value alone, while false takes the parents into
  // account as well.
  EXPECT_TRUE(w.IsShown(false));
  EXPECT_TRUE(w.IsEnabled(false));
  EXPECT_EQ(w.GetCursorName(), "default");
  EXPECT_FLOAT_EQ(w.GetFontSize(true), 1.0f);
  // The base class does not answer to its own name here, although GetClassName reports it.
  EXPECT_FALSE(w.IsClassA("Widget"));
  EXPECT_STREQ(w.GetClassName(), "Widget");
}

TEST(GuiWidget, PositionsFollowTheAnchorInTheParent) {
  // A screen position is the parent's origin plus the anchor's distance plus the stored offset.
  // For the centred case across, 10 + 50 - 20 = 40, and down, 20 + 30 - 5 = 45. The child's own
  // size plays no part, so a child 40 wide needs an offset of -40 to sit flush right.
  struct Case {
    const char* h;
    const char* v;
    int x, y;
    int screenX, screenY;
  } cases[] = {
      {"left", "top", 5, 6, 15, 26},
      {"right", "bottom", -40, -10, 70, 70},  // flush with the parent's right edge at 110
      {"center", "center", -20, -5, 40, 45},  // centred in a parent 100 wide
      {"RIGHT", "Center", 0, 0, 110, 50},
      {"middle", "nowhere", 1, 1, 11, 21},  // unknown words give left and top
  };
  for (const Case& c : cases) {
    GUI::Widget parent("p");
    parent.SetAreaRect(aRect(10, 20, 100, 60));
    // Owned by the parent, which deletes it at the end of each round.
    auto* child = new GUI::Widget("c");
    parent.AddChildWidget(child);
    child->BeginFillProperties();
    child->SetProperty("AreaRect", std::to_string(c.x) + " " + std::to_string(c.y) + " 40 10");
    child->SetProperty("HorizontalAlign", c.h);
    child->SetProperty("VerticalAlign", c.v);
    child->EndFillProperties();
    EXPECT_EQ(child->ClientToScreenX(), c.screenX) << c.h;
    EXPECT_EQ(child->ClientToScreenY(), c.screenY) << c.v;
    EXPECT_EQ(child->GetScreenRect(), aRect(short(c.screenX), short(c.screenY), 40, 10));
    EXPECT_EQ(child->GetX(), c.x) << "the stored position stays relative";
  }
  // With no parent there is nothing to align to, so the right anchor is ignored and the position
  // is used as it stands.
  GUI::Widget rootless("r");
  rootless.SetHorizontalAlign(GUI::HA_RIGHT);
  rootless.SetPosition(7, 8);
  EXPECT_EQ(rootless.ClientToScreenX(), 7);
}

TEST(GuiWidget, AreaChangesFireMovedAndSizedOnlyForWhatChanged) {
  GUI::Widget w("w");
  Counter moved, sized;
  moved.Watch(w, "Moved");
  sized.Watch(w, "Sized");
  // An area set by a fill fires neither event, and neither does setting the position it already
  // has; the sum of 0 below covers both.
  w.BeginFillProperties();
  w.SetProperty("AreaRect", "1 2 3 4");
  w.EndFillProperties();
  EXPECT_EQ(w.GetAreaRect(), aRect(1, 2, 3, 4));
  w.SetPosition(1, 2);
  EXPECT_EQ(moved.calls + sized.calls, 0);
  w.SetHeight(9);
  EXPECT_EQ(sized.calls, 1);
  EXPECT_EQ(moved.calls, 0);
  w.SetX(5);
  EXPECT_EQ(moved.calls, 1);
  // Position and size both change in this one call, which fires each event once.
  w.SetAreaRect(aRect(0, 0, 50, 50));
  EXPECT_EQ(moved.calls, 2);
  EXPECT_EQ(sized.calls, 2);
  w.SetMinSize(20, 30);
  // A maximum of 0 means no limit on that axis. A size of 100 by 10 thus becomes 40 by 30: the
  // width is cut to the maximum and the height raised to the minimum.
  w.SetMaxSize(40, 0);
  w.SetSize(100, 10);
  EXPECT_EQ(w.GetWidth(), 40u);
  EXPECT_EQ(w.GetHeight(), 30u);
  w.SetSize(5, 1000);
  EXPECT_EQ(w.GetWidth(), 20u);
  EXPECT_EQ(w.GetHeight(), 1000u) << "no maximum height";
}

TEST(GuiWidget, StateSettersFireOnChangeOnlyWhereTheyShould) {
  GUI::Widget w("w");
  Counter show, hide, enabled, disabled, font, text;
  show.Watch(w, "Show");
  hide.Watch(w, "Hide");
  enabled.Watch(w, "Enabled");
  disabled.Watch(w, "Disabled");
  font.Watch(w, "FontChanged");
  text.Watch(w, "TextChanged");
  // Both flags are already true on a new widget, so these calls change nothing and must stay
  // silent.
  w.SetVisible(true);
  w.SetEnabled(true);
  EXPECT_EQ(show.calls + enabled.calls, 0);
  w.SetVisible(false);
  // The repeated call must not fire Hide again.
  w.SetVisible(false);
  w.SetVisible(true);
  w.SetEnabled(false);
  w.SetEnabled(true);
  EXPECT_EQ(hide.calls, 1);
  EXPECT_EQ(show.calls, 1);
  EXPECT_EQ(disabled.calls, 1);
  EXPECT_EQ(enabled.calls, 1);
  w.SetFontSize(1.0f);
  EXPECT_EQ(font.calls, 0);
  w.SetFontSize(2.0f);
  // Setting a font fires even when it is the same one, so the total is 3: one for the size and two
  // for the fonts.
  w.SetFont(nullptr);
  w.SetFont(nullptr);
  EXPECT_EQ(font.calls, 3);
  w.SetText(std::wstring(L"a"));
  // Equal text fires as well, so a listener cannot take TextChanged as proof of a difference.
  w.SetText(std::wstring(L"a"));
  EXPECT_EQ(text.calls, 2);
}

TEST(GuiWidget, ChildrenAreDrawnBelowTheAlwaysOnTopGroup) {
  Tree t;
  // Added first yet drawn last: the list runs from bottom to top, and plain widgets are inserted
  // below this group.
  t.add("A", nullptr, true);
  ProbeWidget* b = t.add("B");
  t.add("C");
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "B C A");
  // The front means the top of the widget's own group, so B passes C but stays under A.
  b->MoveToFront();
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "C B A");
  t.add("D", nullptr, true);
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "C B A D");
  t.add("E");
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "C B E A D");

  // To the back: a plain child to the very bottom, an always-on-top one to the bottom of
  // its group.
  ProbeWidget* e = static_cast<ProbeWidget*>(t.root.GetChild("E", false));
  ProbeWidget* d = static_cast<ProbeWidget*>(t.root.GetChild("D", false));
  // Each widget is taken out before it is put back, so that the list holds it once; the second
  // argument of AddToDrawList asks for the back.
  t.root.RemoveFromDrawList(*e);
  t.root.AddToDrawList(*e, true);
  t.root.RemoveFromDrawList(*d);
  t.root.AddToDrawList(*d, true);
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "E C B D A");

  // The flag alone does not reorder.
  b->SetAlwaysOnTop(true);
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "E C B D A");
  // Only now does the new flag count: B leaves the plain group and lands at the top of the other
  // one.
  b->MoveToFront();
  EXPECT_EQ(guitest::names(t.root.GetDrawList()), "E C D A B");
  EXPECT_EQ(t.root.GetChildCount(), 5u);
  EXPECT_EQ(t.root.GetChildByIndex(0)->GetName(), "A") << "children keep the order they were added in";
}

TEST(GuiWidget, TreeMovesKeepBothListsAndTheParentInStep) {
  Tree t;
  ProbeWidget* a = t.add("a");
  ProbeWidget* b = t.add("b");
  ProbeWidget* x = t.add("x", a);
  // Adding a child that already has a parent moves it: it leaves both the child list and the draw
  // list of the old parent.
  b->AddChildWidget(x);
  EXPECT_EQ(x->GetParent(), b);
  EXPECT_EQ(a->GetChildCount(), 0u);
  EXPECT_TRUE(a->GetDrawList().empty());
  // While detached, the widget has no parent to delete it; the next SetParent puts it back under
  // one.
  x->SetParent(nullptr);
  EXPECT_EQ(x->GetParent(), nullptr);
  EXPECT_EQ(b->GetChildCount(), 0u);
  x->SetParent(a);
  EXPECT_EQ(guitest::names(a->GetDrawList()), "x");
  // A widget cannot become a child of its own descendant.
  x->AddChildWidget(a);
  EXPECT_EQ(a->GetParent(), &t.root);
  // Adding a widget to itself is ignored in the same way, leaving its parent unchanged.
  a->AddChildWidget(a);
  EXPECT_EQ(a->GetParent(), &t.root);
  // An index past the end gives null.
  EXPECT_EQ(t.root.GetChildByIndex(7), nullptr);
}

TEST(GuiWidget, GetChildSearchesDepthFirstInChildOrder) {
  Tree t;
  ProbeWidget* first = t.add("first");
  ProbeWidget* deep = t.add("Target", first);
  ProbeWidget* direct = t.add("target");
  // Names match whatever their case. With false only direct children are looked at, so the nested
  // "Target" is passed over.
  EXPECT_EQ(t.root.GetChild("TARGET", false), direct);
  // With true the whole subtree of one child is searched before the next sibling, so code that
  // needs the direct child must not search deep.
  EXPECT_EQ(t.root.GetChild("target", true), deep) << "inside an earlier sibling wins";
  EXPECT_EQ(t.root.GetChild("nobody", true), nullptr);
  EXPECT_EQ(t.root.GetChild("root", true), nullptr) << "the widget itself is no child";
}

TEST(GuiWidget, DestructionDetachesFromTheParentAndFreesTheSubtree) {
  // Counts destructor runs, which shows both that a widget was deleted and that it was not deleted
  // twice.
  struct Counted : GUI::Widget {
    Counted(const std::string& n, int* c) : Widget(n), count(c) {}
    ~Counted() override { ++*count; }
    int* count;
  };
  int deleted = 0;
  {
    GUI::Widget root("root");
    auto* a = new Counted("a", &deleted);
    root.AddChildWidget(a);
    a->AddChildWidget(new Counted("a1", &deleted));
    a->AddChildWidget(new Counted("a2", &deleted));
    root.AddChildWidget(new Counted("b", &deleted));
    delete root.GetChild("a2", true);
    EXPECT_EQ(a->GetChildCount(), 1u) << "a deleted child leaves its parent";
    EXPECT_EQ(guitest::names(a->GetDrawList()), "a1");
    // Takes its remaining child along: a2, a1 and a make 3. The root deletes b at the end of the
    // block, which makes 4.
    delete a;
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(guitest::names(root.GetDrawList()), "b");
  }
  EXPECT_EQ(deleted, 4);

  // A child not deleted by its parent is only detached.
  Counted kept("kept", &deleted);
  // This widget lives on the stack, so a parent that deleted it would free memory that did not
  // come from new.
  kept.SetDeletedByParent(false);
  {
    GUI::Widget parent("p");
    parent.AddChildWidget(&kept);
  }
  EXPECT_EQ(kept.GetParent(), nullptr);
  // Still 4, because the destructor of kept runs only when the test ends; the counter is declared
  // before it and so is still there to be raised.
  EXPECT_EQ(deleted, 4);
}

TEST(GuiWidget, AlphaFontSizeAndVisibilityComeFromTheParent) {
  Tree t;
  ProbeWidget* parent = t.add("p");
  ProbeWidget* child = t.add("c", parent);
  parent->SetAlpha(0.5f);
  child->SetAlpha(0.5f);
  // Own and inherited alpha are multiplied: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(child->GetAlpha(false), 0.25f);
  EXPECT_FLOAT_EQ(child->GetAlpha(true), 0.5f);
  child->SetInheritsAlpha(false);
  EXPECT_FLOAT_EQ(child->GetAlpha(false), 0.5f);

  parent->SetFontSize(3.0f);
  EXPECT_FLOAT_EQ(child->GetFontSize(false), 1.0f) << "its own 1.0 by default";
  // A size of 0 means "take the parent's". The widget's own value stays 0, so code that needs a
  // usable size must ask with false.
  child->SetFontSize(0);
  EXPECT_FLOAT_EQ(child->GetFontSize(false), 3.0f);
  EXPECT_FLOAT_EQ(child->GetFontSize(true), 0.0f);
  EXPECT_EQ(child->GetFont(false), nullptr);

  // The root is two levels above the child: one hidden ancestor is enough, and the child's own
  // flag is untouched.
  t.root.SetVisible(false);
  EXPECT_FALSE(child->IsShown(false));
  EXPECT_TRUE(child->IsShown(true));
  parent->SetEnabled(false);
  EXPECT_FALSE(child->IsEnabled(false));
  EXPECT_TRUE(child->IsEnabled(true));
}

TEST(GuiWidget, TheHoverFadeReachesItsEndsAtAnyFrameRate) {
  // The same half second is split into 1, 7 or 60 steps, so the fade has to depend on elapsed time
  // and not on the number of updates. Rounding may leave the sum slightly off 1, hence the
  // tolerance; the further update then has to stop at exactly 1.
  for (int frames : {1, 7, 60}) {
    ProbeWidget w("w");
    w.SetFadeInTime(0.5f);
    w.Enter();
    for (int i = 0; i < frames; ++i) w.Update(0.5f / float(frames));
    EXPECT_NEAR(w.GetFadeState(), 1.0f, 1e-5) << frames;
    w.Update(1.0f);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 1.0f) << "stays at 1";
    w.Leave();
    w.Update(0.001f);
    EXPECT_FLOAT_EQ(w.GetFadeState(), 0.0f) << "no fade-out time drops it at once";
  }
  ProbeWidget w("w");
  w.SetFadeOutTime(1.0f);
  w.Enter();
  w.Update(0.01f);
  EXPECT_FLOAT_EQ(w.GetFadeState(), 1.0f) << "no fade-in time";
  w.Leave();
  // A quarter of the one second fade-out takes off 0.25, leaving 0.75.
  w.Update(0.25f);
  EXPECT_FLOAT_EQ(w.GetFadeState(), 0.75f);
  // Far more time than is left: the state stops at 0 and does not turn negative.
  w.Update(5.0f);
  EXPECT_FLOAT_EQ(w.GetFadeState(), 0.0f);
}

TEST(GuiWidget, HiddenWidgetsAreStillUpdated) {
  Tree t;
  ProbeWidget* hidden = t.add("h");
  ProbeWidget* inner = t.add("i", hidden);
  hidden->SetVisible(false);
  inner->SetFadeOutTime(1.0f);
  inner->Enter();
  // Only the root is updated, so the call has to pass through the hidden widget to reach the inner
  // one, which jumps to 1 because it has no fade-in time.
  t.root.Update(0.1f);
  EXPECT_FLOAT_EQ(inner->GetFadeState(), 1.0f);
}

// Records every clip change and every widget drawn.
std::vector<std::string> g_trace;
// The clip in force while the recorder is installed: a test may preset it, and each setClip
// replaces it.
aRect g_clip;
aRect getClip() { return g_clip; }
void setClip(const aRect& r) {
  g_clip = r;
  g_trace.push_back("clip " + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
                    std::to_string(r.height));
}
// A global, so the pointer given to SetClipAccess stays valid for the whole run.
const GUI::Widget::ClipAccess kRecorder = {getClip, setClip};

struct Drawn : ProbeWidget {
  using ProbeWidget::ProbeWidget;
  void RenderSelf() override { g_trace.push_back("draw " + GetName()); }
};

struct ClipFixture : ::testing::Test {
  ClipFixture() {
    GUI::Widget::SetClipAccess(&kRecorder);
    // The trace is shared by the tests, so entries left by an earlier one must go first.
    g_trace.clear();
    g_clip = aRect(0, 0, 1024, 768);
    root.SetAreaRect(aRect(0, 0, 1024, 768));
  }
  // The accessor is set for the whole class, not for one widget; left in place, it would make
  // widgets of later tests write to the trace.
  ~ClipFixture() override { GUI::Widget::SetClipAccess(nullptr); }
  Drawn* add(const std::string& name, GUI::Widget* parent, aRect area, bool clip = true) {
    auto* w = new Drawn(name);
    w->SetAreaRect(area);
    w->SetClipByParentEnabled(clip);
    parent->AddChildWidget(w);
    return w;
  }
  Drawn root{"root"};
};

TEST_F(ClipFixture, AHiddenSubtreeDrawsNothingAndClippingIsRestored) {
  Drawn* panel = add("panel", &root, aRect(100, 100, 200, 100));
  add("inPanel", panel, aRect(10, 10, 20, 20));
  Drawn* hidden = add("hidden", &root, aRect(0, 0, 50, 50));
  add("underHidden", hidden, aRect(0, 0, 5, 5));
  add("free", &root, aRect(0, 0, 10, 10), false);
  add("last", &root, aRect(0, 0, 10, 10));
  hidden->SetVisible(false);
  // The root covers the full clip, so several entries carry the same numbers and it is their count
  // and order that matter. The clip is set when a child needs another mode than the one before it,
  // not once per child. The hidden widget leaves no entry, nor does its child, although that
  // child's own flag is still on.
  root.Render();
  EXPECT_EQ(g_trace, (std::vector<std::string>{
                         "draw root",
                         "clip 0,0,1024,768",  // clipping on for panel and hidden, cut to the root
                         "draw panel",
                         "clip 100,100,200,100",  // inside the panel
                         "draw inPanel",
                         "clip 0,0,1024,768",  // the panel's clip ends
                         "clip 0,0,1024,768",  // off for free
                         "draw free",
                         "clip 0,0,1024,768",  // on again for last
                         "draw last",
                         "clip 0,0,1024,768",  // restored at the end
                     }));
}

TEST_F(ClipFixture, AnUnclippedChildsChildrenAreCutToItAndTheClipInForce) {
  // Smaller than the root, so that the clip in force and the widget areas give different results.
  g_clip = aRect(0, 0, 150, 150);
  Drawn* panel = add("panel", &root, aRect(100, 100, 100, 100));
  // On screen this starts at 100 + 50 = 150, just where the clip of 150 ends, so the overlap for
  // its children has no width or height. The inner widget's draw call still comes: an empty clip
  // does not skip it.
  Drawn* free = add("free", panel, aRect(50, 50, 100, 100), false);
  add("inner", free, aRect(0, 0, 10, 10));
  root.Render();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"draw root", "clip 0,0,150,150", "draw panel", "draw free",
                                               "clip 150,150,0,0", "draw inner", "clip 0,0,150,150",
                                               "clip 0,0,150,150"}));
}

TEST_F(ClipFixture, RenderNotificationsWrapTheSubtree) {
  add("child", &root, aRect(0, 0, 10, 10));
  // Writes to the same trace as the drawing, which makes the order of the two visible.
  struct Recorder {
    bool Begin(const GUI::EventArgs&) {
      g_trace.push_back("begin");
      return false;
    }
    bool End(const GUI::EventArgs&) {
      g_trace.push_back("end");
      return false;
    }
  } rec;
  // Subscribing is not enough: the events stay silent until SetRenderNotifyEnabled is called.
  root.SubscribeEvent("BeginRender", GUI::Subscriber(&Recorder::Begin, &rec));
  root.SubscribeEvent("EndRender", GUI::Subscriber(&Recorder::End, &rec));
  root.Render();
  EXPECT_EQ(g_trace.front(), "draw root") << "no notification unless asked for";
  // Cleared so that the front and back entries below belong to the second render.
  g_trace.clear();
  root.SetRenderNotifyEnabled(true);
  root.Render();
  EXPECT_EQ(g_trace.front(), "begin");
  EXPECT_EQ(g_trace[1], "draw root");
  EXPECT_EQ(g_trace.back(), "end");
}

TEST(GuiWidget, FormattedTextAppliesOnlyWithArgumentsAndIsCut) {
  GUI::Widget w("w");
  // With a single argument the text is taken as it stands, so a lone percent sign is not read as a
  // format.
  w.SetText(L"100%");
  EXPECT_EQ(w.GetText(), L"100%");
  w.SetText(L"%d%% of %ls", 5, L"it");
  EXPECT_EQ(w.GetText(), L"5% of it");
  std::wstring longText(5000, L'x');
  // The result is cut to 1999 characters, which also drops the exclamation mark after the 5000
  // letters.
  w.SetText(L"%ls!", longText.c_str());
  EXPECT_EQ(w.GetText().size(), 1999u);
  EXPECT_EQ(w.GetText(), std::wstring(1999, L'x'));
  const wchar_t* none = nullptr;
  // A null pointer gives an empty text.
  w.SetText(none);
  EXPECT_EQ(w.GetText(), L"");
}

TEST(GuiWidget, ScriptKeysApplyWhenSet) {
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("loc.txt"), "ui.title \"Title text\"\n");
  // The widget is not handed this server, yet finds the text through it, so the server must exist
  // and be loaded before the Text key is set.
  aLocaleServer locale;
  locale.addLocaleFile(dir.file("loc.txt"));

  GUI::Widget w("w");
  w.BeginFillProperties();
  for (auto kv : std::vector<std::pair<const char*, const char*>>{
           {"Text", "ui.title"}, {"Tag", "0x10"},       {"Static", "1"},        {"Alpha", "0.5"},
           {"Cursor", "hand"},   {"Modal", "1"},        {"ClipByParent", "0"},  {"FadeInTime", "0.25"},
           {"Enabled", "0"},     {"Visible", "0"},      {"MultiClick", "1"},    {"AutoRepeatRate", "0.1"},
           {"RiseOnClick", "1"}, {"NotifyRender", "1"}, {"InheritsAlpha", "0"}, {"AlwaysOnTop", "1"}})
    w.SetProperty(kv.first, kv.second);
  w.EndFillProperties();
  EXPECT_EQ(w.GetText(), L"Title text");
  // The tag was given as "0x10", so numbers in hexadecimal are understood.
  EXPECT_EQ(w.GetTag(), 16);
  EXPECT_TRUE(w.IsStatic());
  EXPECT_FLOAT_EQ(w.GetAlpha(true), 0.5f);
  EXPECT_EQ(w.GetCursorName(), "hand");
  EXPECT_TRUE(w.GetModalState());
  EXPECT_FALSE(w.IsClipByParentEnabled());
  EXPECT_FLOAT_EQ(w.GetFadeInTime(), 0.25f);
  EXPECT_FALSE(w.IsEnabled(true));
  EXPECT_FALSE(w.IsShown(true));
  EXPECT_TRUE(w.IsMultiClickEventsEnabled());
  EXPECT_FLOAT_EQ(w.GetAutoRepeatRate(), 0.1f);
  EXPECT_TRUE(w.IsRiseOnClickEnabled());
  EXPECT_TRUE(w.IsRenderNotifyEnabled());
  EXPECT_FALSE(w.GetInheritsAlpha());
  EXPECT_TRUE(w.IsAlwaysOnTop());

  // A second fill that names only the text leaves the rest alone; a text that is no
  // locale key is shown as UTF-8.
  w.BeginFillProperties();
  // The percent sign comes through unchanged: script text does not pass through the formatting
  // step.
  w.SetProperty("Text", "\xD0\x94\xD0\xB0 100%");
  w.EndFillProperties();
  EXPECT_EQ(w.GetText(), L"\x0414\x0430 100%");
  EXPECT_EQ(w.GetTag(), 16);
  EXPECT_EQ(w.GetProperty("Parent"), "");
}

TEST(GuiWidget, HotkeyTexts) {
  // Words may be split by bars, spaces or tabs, in runs too. Modifiers add up as bits, shift 1,
  // ctrl 2 and alt 4, so "ctrl|shift|F1" gives 3. Of several keys the last one counts, as in
  // "x|y|q". A scan code of -1 means no key, while 0 is a real one, the letter a, so callers must
  // not test the code for truth.
  struct Case {
    const char* text;
    int scanCode, systemKeys;
  } cases[] = {
      {"f1", 122, 0},          {"ctrl|shift|F1", 122, 3}, {"alt a", 0, 4},     {"sh\tesc", 53, 1},
      {"Ctrl | enter", 36, 2}, {"ctrl||f2", 120, 2}, {"shift|nokey", -1, 1},    {"", -1, 0},         {"  space", 49, 0},
      {"x|y|q", 12, 0},        {"ctrl|", -1, 2},          {"num+", 69, 0},     {"\\", 42, 0},
      {"a", 0, 0},             {"pause", -1, 0},          {"ctrl | f1", 122, 2},
  };
  for (const Case& c : cases) {
    // No case expects -1 for the modifiers, so a call that left them unwritten would fail.
    int scan = -1, keys = -1;
    ProbeWidget::Hotkey(c.text, scan, keys);
    EXPECT_EQ(scan, c.scanCode) << c.text;
    EXPECT_EQ(keys, c.systemKeys) << c.text;
  }
  GUI::Widget w("w");
  w.BeginFillProperties();
  // Takes the same kind of text through a script key and reads the parts back with GetHotkey.
  w.SetProperty("hotkey", "shift|tab");
  w.EndFillProperties();
  int scan = 0, keys = 0;
  w.GetHotkey(scan, keys);
  EXPECT_EQ(scan, 48);
  EXPECT_EQ(keys, 1);
}

TEST(GuiWidget, GetPtrCastChecksTheClass) {
  TestLog log;
  GUI::Tooltip tip("tip");
  GUI::Widget plain("plain");
  // Going through a base pointer makes the cast depend on the object's real class and not on the
  // type of the variable.
  GUI::Widget* asWidget = &tip;
  EXPECT_EQ(asWidget->GetPtrCast<GUI::Tooltip>(), &tip);
  // A mismatch gives null and logs the widget's name and class, so callers must check the result
  // before using it.
  EXPECT_EQ(plain.GetPtrCast<GUI::Tooltip>(), nullptr);
  EXPECT_TRUE(guitest::contains(log.take(),
                                "Widget::GetPtrCast - widget 'plain' of class 'Widget' is not of the class asked for"));
}

}  // namespace
