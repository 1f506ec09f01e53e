/*
 * Keeps the found evidence as two lists, the rooms in the order they were discovered and the items
 * with the name of their room, and shows them through widgets the interface already holds. AddItem
 * and RemoveItem change the lists, and the room buttons and evidence pictures are brought in line
 * only in Enter and ShowRoomEvidences. A button's tag is the index of its room in mAvailRooms, so
 * Enter must set the tags before a click can be resolved. New items carry mResetOnRestart until
 * OnLevelCompleted clears it, and DropProvisional throws out those that still have it when a level
 * is loaded. The flag is saved too, so a loaded game keeps the distinction.
 */
#include "game/EvidenceRoom.h"

#include <algorithm>
#include <strings.h>

#include "game/CrossButton.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/TipManager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

// Button text colours, 0xAARRGGBB: a room with new evidence, and one already looked at.
const unsigned long kNewNormal = 0xFFFF4040, kNewHover = 0xFFFF6060;
const unsigned long kSeenNormal = 0xFF606060, kSeenHover = 0xFF808080;

// Names from level lists and widget names may differ in case, so items are compared without regard
// to it. Room names in mAvailRooms are compared exactly.
bool SameName(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// "room.item" split at the first full stop, a night room standing for its day room; false
// without a full stop.
bool SplitName(const std::string& fullName, std::string& room, std::string& item) {
  // Only the first full stop separates: "library.glass.left" gives the room "library" and the item
  // "glass.left". On failure both outputs keep their former contents.
  const size_t dot = fullName.find('.');
  if (dot == std::string::npos) return false;
  room = DayRoomName(fullName.substr(0, dot));
  item = fullName.substr(dot + 1);
  return true;
}

void SetButtonColours(CrossButton* button, unsigned long normal, unsigned long hover) {
  button->SetTextNormalColor(normal);
  button->SetTextHoverColor(hover);
  button->SetTextPushedColor(hover);
}

}  // namespace

// The buttons are collected in child order, and Enter hands rooms to them in that order. Clicks
// are subscribed once here for both buttons and pictures, so Enter and ShowRoomEvidences need only
// change visibility, text and tags. The GUI server must already have its widgets when this runs.
// Without the info or table widget the matching loop is skipped.
EvidenceRoom::EvidenceRoom() : Room("#evidence_room") {
  GUI::Widget* root = mApp->mGuiServer ? mApp->mGuiServer->GetRoot() : nullptr;
  mInfoWidget = FindWidget(root, "info_evidence_room");
  for (unsigned i = 0; mInfoWidget && i < mInfoWidget->GetChildCount(); ++i) {
    GUI::Widget* child = mInfoWidget->GetChildByIndex(i);
    if (!child->IsClassA("CrossButton")) continue;
    mButtons.push_back(static_cast<CrossButton*>(child));
    child->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&EvidenceRoom::HandleRoomSelect, this));
  }
  // Each child of the table is one room's page, and the evidence pictures are looked for one level
  // below it.
  mTableWidget = FindWidget(root, "evidence_room");
  for (unsigned p = 0; mTableWidget && p < mTableWidget->GetChildCount(); ++p) {
    GUI::Widget* page = mTableWidget->GetChildByIndex(p);
    for (unsigned i = 0; i < page->GetChildCount(); ++i) {
      GUI::Widget* child = page->GetChildByIndex(i);
      if (child->IsClassA("Evidence"))
        child->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&EvidenceRoom::HandleEvidenceSelect, this));
    }
  }
  mPointer = FindWidget(mInfoWidget, "pointer");
}

EvidenceRoom::~EvidenceRoom() = default;

// The level's two lists are only remembered here and are applied by OnLevelCompleted. They are
// emptied first, so a level without these keys does not inherit the previous level's lists.
void EvidenceRoom::LoadResources(aOptionsFile& level) {
  Room::LoadResources(level);
  mEvidencesToAdd.clear();
  mEvidencesToDel.clear();
  if (level.goSectionByName("General")) {
    if (level.isKeyExistInCurrentSection("EvidencesToAdd")) level.getList(&mEvidencesToAdd, "General", "EvidencesToAdd");
    if (level.isKeyExistInCurrentSection("EvidencesToDel")) level.getList(&mEvidencesToDel, "General", "EvidencesToDel");
  }
  DropProvisional();
}

// Items go first, because a room is kept only while some remaining item names it. If the room last
// chosen disappears, its name is cleared as well, which makes the next Enter choose the first room
// left. The open page is hidden and forgotten in any case, since its pictures may show items that
// are now gone.
void EvidenceRoom::DropProvisional() {
  mItemList.erase(std::remove_if(mItemList.begin(), mItemList.end(), [](const LItem& i) { return i.mResetOnRestart; }),
                  mItemList.end());
  for (auto it = mAvailRooms.begin(); it != mAvailRooms.end();) {
    const bool named = std::any_of(mItemList.begin(), mItemList.end(),
                                   [&](const LItem& i) { return i.mRoomName == it->mName; });
    if (named) {
      ++it;
      continue;
    }
    if (it->mName == mCurRoomName) mCurRoomName.clear();
    it = mAvailRooms.erase(it);
  }
  if (mCurRoom) {
    mCurRoom->SetVisible(false);
    mCurRoom = nullptr;
  }
}

void EvidenceRoom::Reset() {
  Room::Reset();
  mAvailRooms.clear();
  mItemList.clear();
  mCurRoomName.clear();
}

void EvidenceRoom::Enter(aSound* snd) {
  Room::Enter(snd);
  if (mInfoWidget) mInfoWidget->SetVisible(true);
  if (mTableWidget) mTableWidget->SetVisible(true);
  if (mPointer) mPointer->SetVisible(false);

  // Rooms are stacked from the first button's position: with that at y 100 and heights of 40, they
  // land at 100, 140 and 180. Rooms beyond the number of buttons get none, and the buttons left
  // over are hidden below.
  size_t i = 0;
  int y = mButtons.empty() ? 0 : mButtons[0]->GetY();
  for (; i < mAvailRooms.size() && i < mButtons.size(); ++i) {
    CrossButton* button = mButtons[i];
    const LRoom& room = mAvailRooms[i];
    button->SetY(y);
    button->SetTag(int(i));
    button->SetText(LocText("list." + room.mName));
    button->SetVisible(true);
    y += int(button->GetHeight());
    // With no room chosen yet the first one is selected, and that call fills mCurRoomName, so
    // later rooms no longer match the empty case. The tag and the y position must be set by now,
    // as HandleRoomSelect finds the room by the one and places the pointer by the other.
    if (mCurRoomName.empty() || mCurRoomName == room.mName) {
      GUI::WidgetEventArgs args(button);
      HandleRoomSelect(args);
    } else if (room.mHasNewItems) {
      SetButtonColours(button, kNewNormal, kNewHover);
    } else {
      SetButtonColours(button, kSeenNormal, kSeenHover);
    }
  }
  for (; i < mButtons.size(); ++i) mButtons[i]->SetVisible(false);

  if (!mCurRoom)
    mApp->PushMessage("msgbox_text", MSG_CLOSE, std::string("evidence_room_empty"), nullptr, nullptr);
  if (mTimesEnter == 1) mApp->ShowHelp();
}

void EvidenceRoom::Exit(aSound* snd) {
  Room::Exit(snd);
  if (mInfoWidget) mInfoWidget->SetVisible(false);
  if (mTableWidget) mTableWidget->SetVisible(false);
}

// Removal comes before adding, so a name in both lists ends up present. Clearing the flags last
// makes permanent both what was found in play and what the list has just added.
void EvidenceRoom::OnLevelCompleted() {
  Room::OnLevelCompleted();
  for (const std::string& name : mEvidencesToDel) RemoveItem(name);
  for (const std::string& name : mEvidencesToAdd) AddItem(name);
  for (LItem& item : mItemList) item.mResetOnRestart = false;
}

bool EvidenceRoom::OnSomeTimePassed() {
  if (mApp->IsMessageOpen() || (mApp->mTipManager && mApp->mTipManager->IsAnyTipShowed())) return false;
  // The tip points at the centre of the first button, and only while rooms are listed but no page
  // is open.
  if (!mCurRoom && !mAvailRooms.empty() && !mButtons.empty() && mApp->mTipManager) {
    CrossButton* first = mButtons[0];
    mApp->mTipManager->ShowTip(first->ClientToScreenX() + int(first->GetWidth() / 2),
                               first->ClientToScreenY() + int(first->GetHeight() / 2), "evidence_room_click_room",
                               std::wstring());
  }
  return true;
}

bool EvidenceRoom::AddListed(const std::string& room, const std::string& item) {
  // Found in play and named again by the level's list, it stays one entry.
  if (std::any_of(mItemList.begin(), mItemList.end(),
                  [&](const LItem& i) { return i.mRoomName == room && SameName(i.mItemName, item); }))
    return false;
  // A new room goes to the end, which leaves the indexes already stored in button tags valid. An
  // existing room is marked as having news again.
  auto it = std::find_if(mAvailRooms.begin(), mAvailRooms.end(), [&](const LRoom& r) { return r.mName == room; });
  if (it == mAvailRooms.end()) it = mAvailRooms.insert(mAvailRooms.end(), LRoom{room, false});
  it->mHasNewItems = true;
  mItemList.push_back(LItem{item, room, true});
  return true;
}

// The name stored is the widget's own spelling, not the caller's. Without a page for the room
// nothing is added.
bool EvidenceRoom::AddItem(const std::string& itemFullName) {
  std::string room, item;
  if (!SplitName(itemFullName, room, item)) return false;
  GUI::Widget* page = mTableWidget ? mTableWidget->GetChild(room, false) : nullptr;
  if (!page) return false;
  if (GUI::Widget* w = page->GetChild(item, false)) return AddListed(room, w->GetName());
  bool added = false;
  // Numbers are tried from 1 up to the first gap: with glass_1, glass_2 and glass_4 on the page,
  // "glass" adds two items.
  for (int n = 1;; ++n) {
    GUI::Widget* w = page->GetChild(item + "_" + std::to_string(n), false);
    if (!w) break;
    // AddListed stands on the left of the || so that it runs for every widget, even after one has
    // been added.
    added = AddListed(room, w->GetName()) || added;
  }
  return added;
}

// Takes the exact item if it is listed, otherwise the numbered ones from 1 until a number is not
// listed. The room itself stays in mAvailRooms, even without items, until DropProvisional next
// runs.
void EvidenceRoom::RemoveItem(const std::string& itemFullName) {
  std::string room, item;
  if (!SplitName(itemFullName, room, item)) return;
  auto removeOne = [&](const std::string& name) {
    auto it = std::find_if(mItemList.begin(), mItemList.end(), [&](const LItem& i) {
      return SameName(i.mRoomName, room) && SameName(i.mItemName, name);
    });
    if (it == mItemList.end()) return false;
    mItemList.erase(it);
    return true;
  };
  if (removeOne(item)) return;
  for (int n = 1; removeOne(item + "_" + std::to_string(n)); ++n) {
  }
}

// The name is remembered even when no page is found, while mCurRoom is then null. Children that
// are not evidence keep their visibility, so a page's other widgets are left alone. The tip goes
// to the first found picture in child order.
void EvidenceRoom::ShowRoomEvidences(const std::string& roomName) {
  mCurRoomName = roomName;
  if (mCurRoom) mCurRoom->SetVisible(false);
  mCurRoom = FindWidget(mTableWidget, roomName.c_str());
  if (!mCurRoom) return;
  mCurRoom->SetVisible(true);
  GUI::Widget* first = nullptr;
  for (unsigned i = 0; i < mCurRoom->GetChildCount(); ++i) {
    GUI::Widget* child = mCurRoom->GetChildByIndex(i);
    if (!child->IsClassA("Evidence")) continue;
    const bool found = std::any_of(mItemList.begin(), mItemList.end(), [&](const LItem& item) {
      return SameName(item.mItemName, child->GetName()) && item.mRoomName == roomName;
    });
    child->SetVisible(found);
    if (found && !first) first = child;
  }
  if (!mApp->mTipManager) return;
  mApp->mTipManager->HideAllTips();
  if (first)
    mApp->mTipManager->ShowTip(first->ClientToScreenX() + int(first->GetWidth() / 4), first->ClientToScreenY(),
                               "evidence_room_click_clue", std::wstring());
}

bool EvidenceRoom::HandleRoomSelect(const GUI::EventArgs& e) {
  GUI::Widget* widget = EventWidget(e);
  // Tags outside the list are ignored, because the tag is used as an index.
  if (!widget || widget->GetTag() < 0 || size_t(widget->GetTag()) >= mAvailRooms.size()) return true;
  auto* button = static_cast<CrossButton*>(widget);
  LRoom& room = mAvailRooms[size_t(widget->GetTag())];
  SetButtonColours(button, kSeenNormal, kSeenHover);
  room.mHasNewItems = false;
  ShowRoomEvidences(room.mName);
  if (mPointer) {
    // The pointer's tag holds its margin in pixels. For a button 40 high with spacing 4 and margin
    // 3, the pointer starts 3 below the button's top and is 40 - 4 - 6 = 30 high. A negative
    // result becomes 0, as the conversion to unsigned would turn it into a huge height.
    const int margin = mPointer->GetTag();
    mPointer->SetVisible(true);
    mPointer->SetY(button->GetY() + margin);
    const int height = int(button->GetHeight()) - button->GetNextSpacing() - 2 * margin;
    mPointer->SetHeight(unsigned(std::max(height, 0)));
  }
  return true;
}

bool EvidenceRoom::HandleEvidenceSelect(const GUI::EventArgs& e) {
  GUI::Widget* widget = EventWidget(e);
  if (!widget) return true;
  if (mApp->mTipManager) mApp->mTipManager->HideAllTips();
  aImage picture;
  picture.load("data:images/evidences/large/" + widget->GetProperty("image") + ".jng", D3DFMT_A8R8G8B8,
               D3DFMT_A8R8G8B8);
  const std::string page = mCurRoom ? mCurRoom->GetName() : mCurRoomName;
  // A non-zero tag on the picture selects the large box. The text key joins page and widget, such
  // as "evd.library.glass_1".
  mApp->PushMessage(widget->GetTag() != 0 ? "msgbox_comment_large" : "msgbox_comment", MSG_CLOSE,
                    "evd." + page + "." + widget->GetName(), &picture, nullptr);
  return true;
}

// LoadSelf reads these values in the same order, the base class's data last, so a change here
// needs the same change there.
void EvidenceRoom::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  PutValue(out, mCurRoomName);
  PutValue(out, uint32_t(mAvailRooms.size()));
  for (const LRoom& room : mAvailRooms) {
    PutValue(out, room.mName);
    PutValue(out, room.mHasNewItems);
  }
  PutValue(out, uint32_t(mItemList.size()));
  for (const LItem& item : mItemList) {
    PutValue(out, item.mItemName);
    PutValue(out, item.mRoomName);
    PutValue(out, item.mResetOnRestart);
  }
  Room::SaveSelf(sl, out);
}

// Everything is read into locals first, so data that breaks off in the lists leaves the members as
// they were. Only then are they replaced and the base class's part read.
bool EvidenceRoom::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  std::string curRoomName;
  uint32_t count = 0;
  // A room takes at least its name's 0 byte and its flag; an item two 0 bytes and its flag.
  if (!GetValue(in, curRoomName) || !GetCount(in, count, 2)) return false;
  std::vector<LRoom> rooms(count);
  for (LRoom& room : rooms)
    if (!GetValue(in, room.mName) || !GetValue(in, room.mHasNewItems)) return false;
  if (!GetCount(in, count, 3)) return false;
  std::vector<LItem> items(count);
  for (LItem& item : items)
    if (!GetValue(in, item.mItemName) || !GetValue(in, item.mRoomName) || !GetValue(in, item.mResetOnRestart))
      return false;
  mCurRoomName = curRoomName;
  mAvailRooms = std::move(rooms);
  mItemList = std::move(items);
  return Room::LoadSelf(sl, in);
}
