#pragma once
// A vertical list of items drawn one below the other with margins, scrolled by the
// container's vertical bar; single or multiple selection by mouse (Shift extends a range,
// Control toggles), sorting by the items' own order, a selection highlight. The items are
// not owned.
#include <memory>
#include <string>
#include <vector>

#include "orvex/gui/a_guilistboxitem.h"
#include "orvex/gui/a_guiscrollcontainer.h"

namespace GUI {

class Listbox : public ScrollContainer {
 public:
  static constexpr const char* EventListContentsChanged = "ListContentsChanged";
  static constexpr const char* EventSelectionChanged = "SelectionChanged";
  static constexpr const char* EventSortingModeChanged = "SortingModeChanged";
  static constexpr const char* EventMultiselectModeChanged = "MultiselectModeChanged";
  static const unsigned long kNone = 0xFFFFFFFFul;

  enum SortingMode { SortAscend = 0, SortDescend = 1, SortNone = 2 };

  explicit Listbox(const std::string& name);
  // Frees only the items made from the script.
  ~Listbox() override;
  static Widget* Create(const std::string& name);

  // Besides the keys of the list box, "Items" (applied first): texts separated by "|", each
  // a locale key or the text itself, added as text items that the list box owns.
  void EndFillProperties() override;
  const char* GetClassName() const override { return "Listbox"; }
  bool IsClassA(const std::string& name) const override { return name == "Listbox" || ScrollContainer::IsClassA(name); }
  void Initialize() override;
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;
  bool CanReceiveInputFocus() const override { return true; }

  static SortingMode StringToSortingMode(const char* str);
  // Sorts once, now; later items are not kept in order.
  void SetSortingMode(SortingMode mode);
  SortingMode GetSortingMode() const { return mSortingMode; }
  void SetMultiselectEnabled(bool on);
  bool IsMultiselectEnabled() const { return mMultiselect; }
  void SetItemBounds(int left, int right, int upper, int lower);
  void SetSelectionColor(unsigned long argb) { mSelectionColor = unsigned(argb); }
  unsigned long GetSelectionColor() const { return unsigned(mSelectionColor); }

  // Item management; each launches "ListContentsChanged" and sizes the document.
  void AddItem(ListboxItem* item);
  void InsertItem(ListboxItem* item, unsigned long index);
  void RemoveItem(unsigned long index);
  void RemoveAll();
  ListboxItem* GetItemObject(unsigned long index) const { return index < mItems.size() ? mItems[index] : nullptr; }

  unsigned long GetItemsCount() const { return mItems.size(); }
  unsigned long GetSelectedCount() const;
  bool IsItemSelected(unsigned long index) const;
  void SetItemSelected(unsigned long index, bool selected);
  void ClearSelection(bool notify);
  unsigned long GetTopItemIndex() const { return mTopItemIndex; }
  int GetTopItemYOffset() const { return mTopItemYOffset; }
  // In the list box's own coordinates; -1 where there is no item.
  int GetItemAtPos(int x, int y) const;

 protected:
  void OnMouseDown(MouseEventArgs& args) override;
  void OnPositionChanged(WidgetEventArgs& args) override;
  virtual void RenderSelection(const aRect& box);
  virtual void OnListContentsChanged(WidgetEventArgs& args);
  virtual void OnSelectionChanged(WidgetEventArgs& args);
  virtual void OnSortingModeChanged(WidgetEventArgs& args);
  virtual void OnMultiselectModeChanged(WidgetEventArgs& args);

  std::vector<ListboxItem*> mItems;
  SortingMode mSortingMode = SortNone;
  bool mMultiselect = false;
  int32_t mItemBoundRight = 0, mItemBoundLeft = 0, mItemBoundLower = 0, mItemBoundUpper = 0;
  uint32_t mLastSelectedIndex = kNone;
  uint32_t mShiftSelectionBaseIndex = kNone;
  uint32_t mTopItemIndex = 0;
  int32_t mTopItemYOffset = 0;
  D3DXCOLOR mSelectionColor{1, 1, 1, 1};
  Property mPropertySorting, mPropertyMultiselect, mPropertyBounds, mPropertySelectionColor, mPropertyItems;
  std::vector<std::unique_ptr<ListboxItem>> mScriptItems;

 private:
  int BoxHeight(const ListboxItem& item) const;
  // The top item and its offset from the document position.
  void UpdateTopItem();
  void ContentsChanged();
  void BringIntoView(unsigned long index);
  void Notify(void (Listbox::*handler)(WidgetEventArgs&));
};

}  // namespace GUI
