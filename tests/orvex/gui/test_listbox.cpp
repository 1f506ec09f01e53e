/*
 * Exercises the list box: hit testing, selection, sorting and scrolling. Items are 20 pixels high
 * and draw nothing, so the expected rows follow from plain arithmetic. A test fills the box
 * through addItems, which also clears the event counts, then sends presses straight to the box's
 * own handler and reads back the selected indexes, the order of the texts or the counts. The
 * fixture owns the items and hands the box bare pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orvex/gui/a_guilistbox.h"
#include "orvex/gui/a_guiscrollbar.h"
#include "text_widget_fixture.h"

using GUI::Listbox;
using GUI::ListboxItem;
using GUI::Widget;

namespace {

const uint32_t kShift = 1, kControl = 2;

// An item whose content is 20 pixels high.
class Item : public ListboxItem {
 public:
  explicit Item(const std::wstring& text) : ListboxItem(text, 0) {}
  // With no margins item i covers y from 20 * i to 20 * i + 19, which is why the tests click at i
  // * 20 + 5.
  D3DXVECTOR2 GetSize() const override { return D3DXVECTOR2(30, 20); }
  void Render(const aRect&) override {}
};

class TestListbox : public Listbox {
 public:
  explicit TestListbox(const std::string& name) : Listbox(name) {}
  // Calls the handler directly, so the coordinates are the box's own, as in GetItemAtPos, and no
  // input server takes part.
  void click(int x, int y, uint32_t keys = 0, GUI::MouseButton button = GUI::LeftButton) {
    GUI::MouseEventArgs args(this);
    args.mouse_x = x;
    args.mouse_y = y;
    args.systemKeys = keys;
    args.mouseButton = button;
    OnMouseDown(args);
  }
  // The selected items' indexes, joined by blanks.
  std::string selected() const {
    std::string s;
    for (unsigned long i = 0; i < GetItemsCount(); ++i)
      if (GetItemObject(i)->IsSelected()) s += (s.empty() ? "" : " ") + std::to_string(i);
    return s;
  }
  std::string order() const {
    std::string s;
    for (unsigned long i = 0; i < GetItemsCount(); ++i) {
      const std::wstring& t = GetItemObject(i)->GetText();
      s += std::string(t.begin(), t.end());
    }
    return s;
  }
};

class ListboxTest : public testing::Test {
 protected:
  ListboxTest() : root(new Widget("root")) {
    box = new TestListbox("lb");
    root->AddChildWidget(box);
    box->SetSize(100, 200);
    for (const char* event : {"SelectionChanged", "SortingModeChanged", "MouseDown", "PositionChanged"})
      events.watch(*box, event);
  }
  void addItems(const std::vector<std::wstring>& texts) {
    for (const std::wstring& t : texts) {
      items.emplace_back(new Item(t));
      box->AddItem(items.back().get());
    }
    // Drops what filling the box raised, so that a test counts from its own first action.
    events.reset();
  }
  void addItems(int count) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < count; ++i) texts.push_back(std::to_wstring(i));
    addItems(texts);
  }

  std::vector<std::unique_ptr<Item>> items;  // declared first: they outlive the list box
  std::unique_ptr<Widget> root;
  TestListbox* box;
  texttest::Counter events;
};

TEST_F(ListboxTest, AnEmptyListHasNoItemsToHitOrSelect) {
  box->Initialize();
  for (int y : {-1, 0, 10, 199, 200}) EXPECT_EQ(box->GetItemAtPos(5, y), -1);
  box->click(5, 5);
  EXPECT_EQ(events["SelectionChanged"], 0);
  EXPECT_EQ(events["MouseDown"], 1);
}

TEST_F(ListboxTest, MarginsMakeTheItemBoxes) {
  addItems(3);
  struct Case {
    const char* bounds;
    int x, y, item;
  } cases[] = {
      {"2 2 1 1", 5, 21, 0},   {"2 2 1 1", 5, 22, 1},   {"2 2 1 1", 5, 66, -1},  {"2 2 1 1", -1, 5, -1},
      {"2 2 1 1", 100, 5, -1}, {"a a 10 10", 5, 51, 0}, {"a a 10 10", 5, 52, 1}, {"0 0 0 0", 99, 59, 2},
  };
  // The margins are read as hexadecimal: 10 is 16, so an item box is 16 + 20 + 16 = 52 high and y
  // 52 is the first row of item 1. With 1 and 1 it is 22 high, and three boxes end at 66.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bounds << " at " << c.x << "," << c.y);
    box->BeginFillProperties();
    box->SetProperty("Bounds", c.bounds);
    box->EndFillProperties();
    EXPECT_EQ(box->GetItemAtPos(c.x, c.y), c.item);
  }
  // The document follows the items' boxes.
  EXPECT_FLOAT_EQ(box->GetDocumentSize().y, 60);
}

TEST_F(ListboxTest, SingleSelectionKeepsOneItem) {
  addItems(8);
  box->click(5, 3 * 20 + 5);
  box->click(5, 5 * 20 + 5);
  EXPECT_EQ(box->selected(), "5");
  EXPECT_EQ(events["SelectionChanged"], 2);
  box->click(5, 5 * 20 + 5);
  // Moving the selection from 3 to 5 counted once, though two items changed; clicking the only
  // selected item again raises nothing.
  EXPECT_EQ(events["SelectionChanged"], 2);
  // Modifiers do nothing special without multiple selection.
  box->click(5, 2 * 20 + 5, kShift);
  EXPECT_EQ(box->selected(), "2");
  // The right button selects nothing; the base still counts the press.
  box->click(5, 5, 0, GUI::RightButton);
  EXPECT_EQ(box->selected(), "2");
  EXPECT_EQ(events["MouseDown"], 5);
}

TEST_F(ListboxTest, MultipleSelectionRangesAndToggles) {
  addItems(8);
  box->SetMultiselectEnabled(true);
  // Shift with no anchor selects only the item.
  box->click(5, 4 * 20 + 5, kShift);
  EXPECT_EQ(box->selected(), "4");
  EXPECT_EQ(events["SelectionChanged"], 1);

  box->click(5, 2 * 20 + 5);
  box->click(5, 5 * 20 + 5, kShift);
  EXPECT_EQ(box->selected(), "2 3 4 5");
  box->click(5, 0 * 20 + 5, kShift);  // the range turns round its anchor
  EXPECT_EQ(box->selected(), "0 1 2");
  // Gives 2 to 5 again, since the shift click on 0 left the anchor at 2.
  box->click(5, 5 * 20 + 5, kShift);
  EXPECT_EQ(box->selected(), "2 3 4 5");
  events.reset();
  box->click(5, 3 * 20 + 5, kControl);
  EXPECT_EQ(box->selected(), "2 4 5");
  // Control wins over shift: item 7 is toggled alone, and 3 and 6 stay out.
  box->click(5, 7 * 20 + 5, kControl | kShift);
  EXPECT_EQ(box->selected(), "2 4 5 7");
  EXPECT_EQ(events["SelectionChanged"], 2);
  for (int i : {2, 4, 5}) box->click(5, i * 20 + 5, kControl);
  // The last selected item stays selected.
  box->click(5, 7 * 20 + 5, kControl);
  EXPECT_EQ(box->selected(), "7");
  // A plain click on one of several selected items keeps only it.
  box->click(5, 1 * 20 + 5, kControl);
  box->click(5, 7 * 20 + 5);
  EXPECT_EQ(box->selected(), "7");
}

TEST_F(ListboxTest, SortingHappensWhenTheModeChanges) {
  addItems({L"b", L"d", L"a", L"c"});
  struct Case {
    Listbox::SortingMode mode;
    const char* order;
    int events;
  } cases[] = {
      {Listbox::SortAscend, "abcd", 1},  {Listbox::SortAscend, "abcd", 1}, {Listbox::SortNone, "abcd", 2},
      {Listbox::SortDescend, "dcba", 3}, {Listbox::SortNone, "dcba", 4},
  };
  // Event counts add up over the cases, and setting the current mode again raises nothing.
  // SortNone keeps the order it finds and does not bring back the order of insertion.
  for (const Case& c : cases) {
    box->SetSortingMode(c.mode);
    EXPECT_EQ(box->order(), c.order);
    EXPECT_EQ(events["SortingModeChanged"], c.events);
  }
  EXPECT_EQ(Listbox::StringToSortingMode("DESCEND"), Listbox::SortDescend);
  // An unknown word falls back to no sorting.
  EXPECT_EQ(Listbox::StringToSortingMode("up"), Listbox::SortNone);
}

TEST_F(ListboxTest, ClickedItemsScrollIntoViewWithTheBar) {
  // The box finds its bar by name, its own name plus _auto_vscroll, when it is initialised, so the
  // bar must be a child before that.
  GUI::Scrollbar* bar = new GUI::Scrollbar("lb_auto_vscroll");
  box->AddChildWidget(bar);
  bar->SetVertical(true);
  bar->SetSize(10, 50);
  box->SetSize(100, 50);
  box->Initialize();
  bar->Initialize();
  addItems(10);
  EXPECT_FLOAT_EQ(bar->GetPageSize(), 50);
  // Ten items of 20; with a page of 50 the positions run from 0 to 150.
  EXPECT_FLOAT_EQ(bar->GetDocumentSize(), 200);

  box->click(5, 45);  // item 2, its box ends at 60
  EXPECT_FLOAT_EQ(box->GetDocumentPos().y, 10);
  EXPECT_FLOAT_EQ(bar->GetPosition(), 10);
  EXPECT_EQ(box->GetTopItemIndex(), 0u);
  // The offset is the top item's upper edge less the document position: 0 - 10 here, and 40 - 45 =
  // -5 for item 2 further on.
  EXPECT_EQ(box->GetTopItemYOffset(), -10);
  EXPECT_EQ(events["PositionChanged"], 1);

  bar->SetPosition(45);  // the bar moves the list
  EXPECT_FLOAT_EQ(box->GetDocumentPos().y, 45);
  EXPECT_EQ(box->GetTopItemIndex(), 2u);
  EXPECT_EQ(box->GetTopItemYOffset(), -5);
  // The position is added to y: 0 + 45 falls in item 2, and 15 + 45 = 60 is the first row of item
  // 3.
  EXPECT_EQ(box->GetItemAtPos(5, 0), 2);
  EXPECT_EQ(box->GetItemAtPos(5, 15), 3);
  box->click(5, 0);  // the part-hidden top item aligns with the top edge
  EXPECT_FLOAT_EQ(box->GetDocumentPos().y, 40);
  EXPECT_EQ(box->GetTopItemYOffset(), 0);
  EXPECT_EQ(events["PositionChanged"], 3);

  // Positions clamp to the document.
  box->SetDocumentPos(D3DXVECTOR2(30, 500));
  // Items 30 wide fit a box 100 wide, so x stays 0; y stops at 200 - 50 = 150, in the middle of
  // item 7.
  EXPECT_FLOAT_EQ(box->GetDocumentPos().x, 0);
  EXPECT_FLOAT_EQ(box->GetDocumentPos().y, 150);
  EXPECT_EQ(box->GetTopItemIndex(), 7u);
  // Fewer items: the position clamps and the top follows.
  box->RemoveAll();
  EXPECT_FLOAT_EQ(box->GetDocumentPos().y, 0);
  EXPECT_EQ(box->GetTopItemIndex(), 0u);
  EXPECT_EQ(box->GetItemAtPos(5, 5), -1);
}

TEST_F(ListboxTest, BadIndexesAndPartsAreLogged) {
  TestLog log;
  // Has the name of the horizontal bar but not its class, so Initialize logs it and leaves the box
  // without one.
  Widget* notABar = new Widget("lb_auto_hscroll");
  box->AddChildWidget(notABar);
  box->Initialize();
  EXPECT_EQ(box->GetHorzScrollbar(), nullptr);
  addItems(2);
  // Two items make 2 the first index out of range.
  EXPECT_FALSE(box->IsItemSelected(2));
  box->SetItemSelected(99, true);
  EXPECT_EQ(events["SelectionChanged"], 0);
  const std::vector<std::string> lines = log.take();
  EXPECT_TRUE(guitest::contains(
      lines, "ScrollContainer::Initialize - 'lb_auto_hscroll' of container 'lb' is a Widget, not a scrollbar"));
  EXPECT_TRUE(guitest::contains(lines, "Listbox::IsItemSelected - item index 2 is out of range"));
  EXPECT_TRUE(guitest::contains(lines, "Listbox::SetItemSelected - item index 99 is out of range"));
  box->SetItemSelected(1, true);
  box->SetItemSelected(1, true);
  EXPECT_EQ(events["SelectionChanged"], 1);
  box->ClearSelection(true);
  box->ClearSelection(true);
  // One event for the selection and one for the first clearing; repeating either call raises
  // nothing.
  EXPECT_EQ(events["SelectionChanged"], 2);
  EXPECT_EQ(box->GetSelectedCount(), 0u);
}

}  // namespace
