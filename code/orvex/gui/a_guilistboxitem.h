#pragma once
// One entry of a list box: a text, an id and the selection and enabled flags. The list box
// does not own its items. Subclasses say how tall they are and draw themselves.
#include <cstdint>
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

namespace GUI {

class Listbox;

class ListboxItem {
 public:
  ListboxItem(const std::wstring& text, int32_t id) : mText(text), mID(id) {}
  virtual ~ListboxItem() {}
  ListboxItem(const ListboxItem&) = delete;
  ListboxItem& operator=(const ListboxItem&) = delete;

  // The list box uses y, the content height in pixels.
  virtual D3DXVECTOR2 GetSize() const = 0;
  virtual void Render(const aRect& box) = 0;
  virtual void Update(float) {}
  // The sort order: by text.
  virtual bool operator>(const ListboxItem& other) const { return mText > other.mText; }
  virtual bool operator<(const ListboxItem& other) const { return mText < other.mText; }
  virtual void OnAddedToListbox(Listbox* listbox) { mOwnerListbox = listbox; }
  virtual void OnRemovedFromListbox(Listbox*) { mOwnerListbox = nullptr; }

  void SetSelected(bool selected) { mSelected = selected; }
  bool IsSelected() const { return mSelected; }
  void SetEnabled(bool enabled) { mEnabled = enabled; }
  bool IsEnabled() const { return mEnabled; }
  void SetText(const std::wstring& text) { mText = text; }
  const std::wstring& GetText() const { return mText; }
  void SetID(int32_t id) { mID = id; }
  int32_t GetID() const { return mID; }
  Listbox* GetOwnerListbox() const { return mOwnerListbox; }

 protected:
  std::wstring mText;
  int32_t mID;
  Listbox* mOwnerListbox = nullptr;
  bool mSelected = false;
  bool mEnabled = true;
};

}  // namespace GUI
