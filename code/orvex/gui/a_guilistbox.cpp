/*
 * Lays items out from top to bottom and tracks which one is at the top of the view. Adding or
 * removing items and changing the margins lead to ContentsChanged, which sizes the scrolled
 * document and finds the top item; scrolling finds it again through OnPositionChanged. Hit
 * testing, BringIntoView and drawing start at mTopItemIndex and mTopItemYOffset instead of the
 * first item, so these two have to agree with mItems and mDocumentPosition. Changes are announced
 * through Notify, which calls the virtual handlers that launch the events.
 */
#include "orvex/gui/a_guilistbox.h"

#include <algorithm>
#include <cstring>

#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guilistboxtextitem.h"
#include "orvex/locale/a_localeserver.h"

namespace GUI {

Listbox::Listbox(const std::string& name) : ScrollContainer(name) {
  AddProperty("Sorting", &mPropertySorting);
  AddProperty("Multiselect", &mPropertyMultiselect);
  AddProperty("Bounds", &mPropertyBounds);
  AddProperty("SelectionColor", &mPropertySelectionColor);
  AddProperty("Items", &mPropertyItems);
  for (const char* event :
       {EventListContentsChanged, EventSelectionChanged, EventSortingModeChanged, EventMultiselectModeChanged})
    AddEvent(event);
}

// The items are not touched: their owners may have freed them already.
Listbox::~Listbox() {}

Widget* Listbox::Create(const std::string& name) { return new Listbox(name); }

void Listbox::EndFillProperties() {
  Widget::EndFillProperties();
  // First, so that "Sorting" orders them.
  if (mPropertyItems.IsModified()) {
    const std::string& list = mPropertyItems.Get();
    const aLocaleServer* locale = aLocaleServer::instance();
    // Runs up to and including the list's size, where a trailing "|" leaves an empty last piece.
    // Empty pieces are skipped, so "a||b|" adds two items.
    for (size_t begin = 0; begin <= list.size();) {
      size_t end = list.find('|', begin);
      if (end == std::string::npos) end = list.size();
      const std::string word = list.substr(begin, end - begin);
      begin = end + 1;
      if (word.empty()) continue;
      // A word that is no locale key is shown as it stands, read as UTF-8.
      const std::wstring* localized = locale ? locale->isStringExist(word) : nullptr;
      // mScriptItems owns the object and mItems only points to it, so a script item taken out with
      // RemoveItem lives on until the list box is destroyed.
      mScriptItems.emplace_back(new ListboxTextItem(localized ? *localized : Utf8ToUnicode(word), 0));
      AddItem(mScriptItems.back().get());
    }
  }
  if (mPropertySorting.IsModified()) SetSortingMode(StringToSortingMode(mPropertySorting.Get().c_str()));
  if (mPropertyMultiselect.IsModified()) SetMultiselectEnabled(mPropertyMultiselect.GetBool());
  if (mPropertyBounds.IsModified()) {
    unsigned long bounds[4];
    mPropertyBounds.GetColor4(bounds);
    // The script gives the margins in the order left, right, upper, lower.
    SetItemBounds(int(bounds[0]), int(bounds[1]), int(bounds[2]), int(bounds[3]));
  }
  if (mPropertySelectionColor.IsModified()) SetSelectionColor(mPropertySelectionColor.GetColor());
}

void Listbox::Initialize() {
  ScrollContainer::Initialize();
  UpdatePageSizes();
  // Items from the script came before the bars were known.
  SetDocumentSize(mDocumentSize);
}

Listbox::SortingMode Listbox::StringToSortingMode(const char* str) {
  if (!strcasecmp(str, "ascend")) return SortAscend;
  if (!strcasecmp(str, "descend")) return SortDescend;
  return SortNone;
}

// The call through the member pointer is still virtual, so a subclass's override of the handler
// runs.
void Listbox::Notify(void (Listbox::*handler)(WidgetEventArgs&)) {
  WidgetEventArgs args(this);
  (this->*handler)(args);
}

void Listbox::SetSortingMode(SortingMode mode) {
  // Setting the current mode again does not sort again, even if items were added since. SortNone
  // leaves the items in their present order.
  if (mode == mSortingMode) return;
  if (mode == SortAscend)
    std::sort(mItems.begin(), mItems.end(), [](const ListboxItem* a, const ListboxItem* b) { return *a < *b; });
  else if (mode == SortDescend)
    std::sort(mItems.begin(), mItems.end(), [](const ListboxItem* a, const ListboxItem* b) { return *a > *b; });
  mSortingMode = mode;
  // The ranges' indexes named other items before.
  mLastSelectedIndex = mShiftSelectionBaseIndex = kNone;
  Notify(&Listbox::OnSortingModeChanged);
}

void Listbox::SetMultiselectEnabled(bool on) {
  if (on == mMultiselect) return;
  mMultiselect = on;
  Notify(&Listbox::OnMultiselectModeChanged);
}

void Listbox::SetItemBounds(int left, int right, int upper, int lower) {
  mItemBoundLeft = left;
  mItemBoundRight = right;
  mItemBoundUpper = upper;
  mItemBoundLower = lower;
  if (!mItems.empty()) ContentsChanged();
}

int Listbox::BoxHeight(const ListboxItem& item) const {
  // The size's fraction is cut, so boxes lie on whole pixels: margins of 2 and 3 around a text
  // 15.6 high make 20.
  return mItemBoundUpper + int(item.GetSize().y) + mItemBoundLower;
}

// The document is as wide as the widest item with its margins and as high as all boxes together.
void Listbox::ContentsChanged() {
  float width = 0, height = 0;
  for (const ListboxItem* item : mItems) {
    width = std::max(width, float(mItemBoundLeft + int(item->GetSize().x) + mItemBoundRight));
    height += float(BoxHeight(*item));
  }
  SetDocumentSize(D3DXVECTOR2(width, height));
  UpdateTopItem();
}

void Listbox::AddItem(ListboxItem* item) { InsertItem(item, mItems.size()); }

void Listbox::InsertItem(ListboxItem* item, unsigned long index) {
  if (!item) return;
  // An index past the end appends.
  mItems.insert(mItems.begin() + std::ptrdiff_t(std::min<unsigned long>(index, mItems.size())), item);
  // Has to precede ContentsChanged: a text item without its own font measures itself with its
  // owner's.
  item->OnAddedToListbox(this);
  // Indexes noted earlier may now name other items.
  mLastSelectedIndex = mShiftSelectionBaseIndex = kNone;
  ContentsChanged();
  Notify(&Listbox::OnListContentsChanged);
}

void Listbox::RemoveItem(unsigned long index) {
  if (index >= mItems.size()) return;
  // Kept because the item is told of its removal after it has left the list; it is not deleted
  // here.
  ListboxItem* item = mItems[index];
  mItems.erase(mItems.begin() + std::ptrdiff_t(index));
  item->OnRemovedFromListbox(this);
  mLastSelectedIndex = mShiftSelectionBaseIndex = kNone;
  ContentsChanged();
  Notify(&Listbox::OnListContentsChanged);
}

void Listbox::RemoveAll() {
  if (mItems.empty()) return;
  for (ListboxItem* item : mItems) item->OnRemovedFromListbox(this);
  mItems.clear();
  mLastSelectedIndex = mShiftSelectionBaseIndex = kNone;
  ContentsChanged();
  Notify(&Listbox::OnListContentsChanged);
}

unsigned long Listbox::GetSelectedCount() const {
  return (unsigned long)std::count_if(mItems.begin(), mItems.end(),
                                      [](const ListboxItem* item) { return item->IsSelected(); });
}

bool Listbox::IsItemSelected(unsigned long index) const {
  if (index >= mItems.size()) {
    a_log("Listbox::IsItemSelected - item index %i is out of range", int(index));
    return false;
  }
  return mItems[index]->IsSelected();
}

// Changes this one item only, even without multiselect; a caller that wants a single selection
// clears the others first. Setting the state an item already has launches no event.
void Listbox::SetItemSelected(unsigned long index, bool selected) {
  if (index >= mItems.size()) {
    a_log("Listbox::SetItemSelected - item index %i is out of range", int(index));
    return;
  }
  if (mItems[index]->IsSelected() == selected) return;
  mItems[index]->SetSelected(selected);
  Notify(&Listbox::OnSelectionChanged);
}

// Launches at most one event, and only if something was selected. The base of a Shift range is
// kept.
void Listbox::ClearSelection(bool notify) {
  bool any = false;
  for (ListboxItem* item : mItems) {
    any = any || item->IsSelected();
    item->SetSelected(false);
  }
  mLastSelectedIndex = kNone;
  if (notify && any) Notify(&Listbox::OnSelectionChanged);
}

int Listbox::GetItemAtPos(int x, int y) const {
  if (x < 0 || x >= int(GetWidth()) || y < 0 || y >= int(GetHeight())) return -1;
  // The offset is zero or negative while the top item is partly scrolled out. With boxes 20 high,
  // top item 1 and offset -10, y = 5 hits item 1 and y = 10 hits item 2.
  int bottom = mTopItemYOffset;
  for (size_t i = mTopItemIndex; i < mItems.size(); ++i) {
    bottom += BoxHeight(*mItems[i]);
    if (y < bottom) return int(i);
  }
  return -1;
}

// The top item is the first whose bottom edge lies below the document position. With boxes 20 high
// and a position of 30, item 0 ends at 20 and item 1 at 40, so the index is 1 and the offset 20 -
// 30 = -10.
void Listbox::UpdateTopItem() {
  float top = 0;
  for (size_t i = 0; i < mItems.size(); ++i) {
    const float bottom = top + float(BoxHeight(*mItems[i]));
    if (bottom > mDocumentPosition.y) {
      mTopItemIndex = uint32_t(i);
      mTopItemYOffset = int32_t(top - mDocumentPosition.y);
      return;
    }
    top = bottom;
  }
  // Nothing reaches below the position: a list emptied or shortened starts at its top.
  if (mTopItemIndex >= mItems.size()) {
    mTopItemIndex = 0;
    mTopItemYOffset = 0;
  }
}

void Listbox::OnPositionChanged(WidgetEventArgs& args) {
  // Done first, so that the container's handling already sees the new top item.
  UpdateTopItem();
  ScrollContainer::OnPositionChanged(args);
}

void Listbox::BringIntoView(unsigned long index) {
  const D3DXVECTOR2 pos = mDocumentPosition;
  if (index == mTopItemIndex) {
    // The offset is negative when the item is cut off above: position 30 and offset -10 scroll
    // back to 20.
    if (mTopItemYOffset != 0) SetDocumentPos(D3DXVECTOR2(pos.x, pos.y + float(mTopItemYOffset)));
    return;
  }
  int bottom = mTopItemYOffset;
  for (unsigned long i = mTopItemIndex; i <= index && i < mItems.size(); ++i) bottom += BoxHeight(*mItems[i]);
  // Scrolls just far enough to show the item's bottom edge. With boxes 20 high, top item 1 at
  // offset -10 and a view 50 high, item 4 ends at 70, so the position moves by 20.
  if (bottom > int(GetHeight())) SetDocumentPos(D3DXVECTOR2(pos.x, pos.y + float(bottom - int(GetHeight()))));
}

// A plain click selects one item, Control toggles one and Shift selects a range; the modifiers
// count only with multiselect on. The container gets the event in every case.
void Listbox::OnMouseDown(MouseEventArgs& args) {
  const int hit = args.mouseButton == LeftButton ? GetItemAtPos(args.mouse_x, args.mouse_y) : -1;
  if (hit >= 0) {
    const uint32_t i = uint32_t(hit);
    if (mMultiselect && (args.systemKeys & ControlKey)) {
      if (!mItems[i]->IsSelected()) {
        mShiftSelectionBaseIndex = mLastSelectedIndex = i;
        SetItemSelected(i, true);
      } else if (GetSelectedCount() > 1) {
        // A lone selected item stays selected.
        mShiftSelectionBaseIndex = mLastSelectedIndex = kNone;
        SetItemSelected(i, false);
      }
    } else if (mMultiselect && (args.systemKeys & ShiftKey)) {
      // The base stays put between Shift clicks: with base 5, a click on 2 selects 2 to 5, and a
      // following one on 7 selects 5 to 7. Without a base the clicked item becomes it.
      if (mShiftSelectionBaseIndex == kNone) mShiftSelectionBaseIndex = i;
      const uint32_t from = std::min(i, mShiftSelectionBaseIndex), to = std::max(i, mShiftSelectionBaseIndex);
      for (uint32_t k = 0; k < mItems.size(); ++k) mItems[k]->SetSelected(k >= from && k <= to);
      mLastSelectedIndex = i;
      Notify(&Listbox::OnSelectionChanged);
    } else if (!mItems[i]->IsSelected() || GetSelectedCount() > 1) {
      // Cleared silently, as SetItemSelected below launches the one event for the whole change. A
      // click on the only selected item doesn't get here and launches none.
      ClearSelection(false);
      mShiftSelectionBaseIndex = mLastSelectedIndex = i;
      SetItemSelected(i, true);
    }
    BringIntoView(i);
  }
  ScrollContainer::OnMouseDown(args);
}

void Listbox::UpdateSelf(float elapsed) {
  ScrollContainer::UpdateSelf(elapsed);
  for (ListboxItem* item : mItems) item->Update(elapsed);
}

void Listbox::RenderSelf() {
  aGraphServer* gs = aGraphServer::GetInstance();
  const aRect w = GetScreenRect();
  aRect saved;
  if (gs) {
    saved = gs->getClipRegion();
    // Intersected with the region already set, so that partly scrolled items stay inside the list
    // box and inside any narrower clip around it.
    gs->setClipRegion(saved.Intersection(w));
  }
  int x = int(w.x) - int(mDocumentPosition.x);
  int y = int(w.y) + mTopItemYOffset;
  const int bottomEdge = int(w.y) + int(w.height);
  // Items above the view are skipped by starting at the top item, those below by stopping at the
  // bottom edge.
  for (size_t i = mTopItemIndex; i < mItems.size() && y < bottomEdge; ++i) {
    ListboxItem* item = mItems[i];
    const int height = BoxHeight(*item);
    // The highlight covers the margins too, while the item draws inside them. Negative sizes are
    // raised to 0, since a cast to unsigned short would turn -1 into 65535.
    const aRect box(short(x), short(y), w.width, (unsigned short)std::max(0, height));
    if (item->IsSelected()) RenderSelection(box);
    item->Render(aRect(short(x + mItemBoundLeft), short(y + mItemBoundUpper),
                       (unsigned short)std::max(0, int(w.width) - mItemBoundLeft - mItemBoundRight),
                       (unsigned short)std::max(0, height - mItemBoundUpper - mItemBoundLower)));
    y += height;
  }
  // The clip region is shared state, so what is drawn next needs the old one back.
  if (gs) gs->setClipRegion(saved);
}

void Listbox::RenderSelection(const aRect& box) {
  if (!aGraphServer::GetInstance()) return;
  aGDI& gdi = HelperFunctions::Drawer();
  gdi.SetColor(unsigned(mSelectionColor));
  gdi.Rect(box, true);
}

// The events are launched here, so an override that doesn't call its base version suppresses the
// event.
void Listbox::OnListContentsChanged(WidgetEventArgs& args) { LaunchEvent(EventListContentsChanged, args); }
void Listbox::OnSelectionChanged(WidgetEventArgs& args) { LaunchEvent(EventSelectionChanged, args); }
void Listbox::OnSortingModeChanged(WidgetEventArgs& args) { LaunchEvent(EventSortingModeChanged, args); }
void Listbox::OnMultiselectModeChanged(WidgetEventArgs& args) { LaunchEvent(EventMultiselectModeChanged, args); }

}  // namespace GUI
