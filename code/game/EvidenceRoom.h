// The evidence room "#evidence_room", the player's case file: a list of the rooms where
// evidence was found and, for the chosen room, its page of evidence pictures; a click on one
// opens its comment. Evidence found during a level stays provisional until the level is
// completed, so restarting a level forgets it. The room draws nothing of its own: its look is
// the interface's. The clock stands still here.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/Room.h"

class CrossButton;

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class EvidenceRoom : public Room {
 public:
  struct LItem {
    std::string mItemName;  // the evidence widget's
    std::string mRoomName;  // without a "_night" suffix
    bool mResetOnRestart;   // found in the current, uncompleted level
  };
  struct LRoom {
    std::string mName;
    bool mHasNewItems;  // evidence added since the room was last chosen
  };

  EvidenceRoom();
  ~EvidenceRoom() override;

  bool IsRoomA(Type type) const override { return type == ROOM_EVIDENCE; }
  void LoadResources(aOptionsFile& level) override;
  void Reset() override;
  void Enter(aSound* snd) override;
  void Exit(aSound* snd) override;
  void Render() override {}
  bool IsTimePaused() const override { return true; }
  void OnLevelCompleted() override;

  // "room.item": the item's evidence widget on the room's page, else its numbered ones
  // (item_1, item_2, ...); true when any was added.
  bool AddItem(const std::string& itemFullName);
  void RemoveItem(const std::string& itemFullName);
  void ShowRoomEvidences(const std::string& roomName);

  const std::vector<LItem>& GetItems() const { return mItemList; }
  const std::vector<LRoom>& GetRooms() const { return mAvailRooms; }
  const std::string& GetCurRoomName() const { return mCurRoomName; }
  GUI::Widget* GetCurRoom() const { return mCurRoom; }

  bool HandleRoomSelect(const GUI::EventArgs& e);
  bool HandleEvidenceSelect(const GUI::EventArgs& e);

 protected:
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  bool OnSomeTimePassed() override;
  // Adds one evidence widget's name for the room, unless it is already listed there.
  bool AddListed(const std::string& room, const std::string& item);
  void DropProvisional();

  std::vector<CrossButton*> mButtons;
  std::vector<LItem> mItemList;
  std::vector<LRoom> mAvailRooms;
  GUI::Widget* mTableWidget = nullptr;
  GUI::Widget* mInfoWidget = nullptr;
  GUI::Widget* mPointer = nullptr;
  GUI::Widget* mCurRoom = nullptr;
  std::string mCurRoomName;
  std::list<std::string> mEvidencesToAdd, mEvidencesToDel;
};
