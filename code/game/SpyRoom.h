// The hidden-object room: a background with scene objects laid over it, in which the player
// finds the items named in the list on the panel. Created once per room of the map from the
// room folder's "objects.ini" and "items.ini"; each level that uses the room loads it with
// its own "Room." section (hidden objects, demanded and banned items, quotas), and the room
// then chooses the items to find. One history byte per item remembers what was offered and
// what was found for good between choices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/Room.h"

class aImage;
class CrossButton;
class SpyObject;

namespace GUI {
class EventArgs;
class Widget;
}

class SpyRoom : public Room {
 public:
  // The item history, one byte per item of "items.ini".
  enum { NONE = 0, WAS_LAST_TIME = 1, ONCE_FOUND = 2 };
  // No item: the pick index when nothing is picked, and an object of no item to find.
  static constexpr uint32_t NO_PICK = 0xFFFFFFFF;

  struct Item {
    enum MsgType { OnLastObject = 0, OnFirstObject = 1, MsgCount = 2 };
    static constexpr int TYPE_CONTAINER = -1;
    static constexpr int TYPE_NOTFOUND = -2;

    struct Msg {
      std::string mImageName;  // empty or "-": text only; a leading "#": the large layout
      std::string mText;       // the locale key
      bool mValid = false;

      // Queues the message's box: "msgbox_text" without a picture, else "msgbox_clue" or,
      // for a name with a leading "#", "msgbox_clue_large". Nothing when not valid.
      void Show() const;
      // Each "#IF<room.item>" ... "#END" block keeps its body when that item of that room's
      // list is completed and goes when it is not; a block whose header is malformed or names
      // no such room or item stays as written.
      static std::wstring ApplyConditions(std::wstring text);
    };

    // The index of the object in the item, TYPE_CONTAINER when it is a target, else
    // TYPE_NOTFOUND.
    int GetObjectType(SpyObject* object) const;
    // The first real container, else the first object; null without objects.
    SpyObject* GetMainObject() const;
    bool HasSimilarObjects(const Item& other) const;
    int GetObjectsFound() const { return int(mTextIDs.size()) - mValidObjectsCount; }
    bool IsCompleted() const { return mValidObjectsCount == 0; }
    void DeleteObject(unsigned long index);
    // Finishes every object that has a target at once, as if found.
    void PickupAll(float elapsed);
    // Objects and targets by name, then the objects left. Load resolves the names in the
    // room: a pair whose object is gone is dropped, a target that is gone leaves none, and
    // the objects left are recounted from the pairs kept. False for a short or malformed
    // record.
    void Save(SaveWriter& out) const;
    bool Load(SpyRoom* room, SaveReader& in);

    std::string mName;
    std::vector<SpyObject*> mObjects;
    std::vector<SpyObject*> mContainers;  // parallel to mObjects: self, a container or null
    uint32_t mDiffLevel = 1;
    std::vector<std::wstring> mTextIDs;  // entry k: the text while k + 1 objects are left
    int mValidObjectsCount = 0;
    Msg mMsgs[MsgCount];
    bool mBonus = false;
    bool mClue = false;
    bool mHasTip = false;
    bool mMustBe = false;
    bool mFindOnce = false;
    uint32_t mWasLastTimeIndex = 0;  // the section's ordinal in "items.ini"
    std::vector<SpyObject*> mObjectsToActivate;
  };

  explicit SpyRoom(const std::string& name);
  ~SpyRoom() override;

  bool IsRoomA(Type type) const override { return type == ROOM_SPY; }
  void LoadResources(aOptionsFile& level) override;
  void UnloadResources() override;
  void Reset() override;
  void Render() override;
  void Update(float elapsed) override;
  void Enter(aSound* snd) override;
  void Exit(aSound* snd) override;
  bool IsClear() const override;
  void OnLevelCompleted() override;

  void SaveChildren(SaveLoadSystem* sl) override;
  void LoadChildren(SaveLoadSystem* sl) override;

  // Case-insensitive; logs a name it does not know unless silent.
  SpyObject* FindObjectByName(const std::string& name, bool silent);
  // Among the items to find, or among all items of the room.
  Item* FindItemByName(const std::string& name, bool inFindList);
  // The index in the items to find of the first item holding the object, or 0xFFFFFFFF.
  uint32_t FindItemByObject(SpyObject* object);
  static void SetObjectsInFindList(std::vector<SpyObject*>& objects, bool setting);

  // Chooses the items to find for the level just read.
  void GenerateItemsList();
  // Fills the list buttons; leaves the strike-through alone when asked. Returns the y just
  // below the last visible button.
  int UpdateItemsList(bool keepCrossOut);

  // The click on the object under the mouse, or on nothing: true for a find or a bad click,
  // false for a drag start, a container tip, a reaction or a put-back.
  virtual bool MouseClickObject(SpyObject* object);
  // The point is relative to the object's top-left corner; the tolerant test also tries
  // the four neighbouring pixels.
  bool IsMouseOverObject(SpyObject* object, int x, int y, bool tolerant);
  void SetObjectOnTop(SpyObject* object, bool setting);
  // Puts a dragged object back where it was taken from.
  void ReplaceDragObject();
  // The wrong-container box with the item's "tip.error." text, else the general one.
  void ShowPlaceError(unsigned long itemIndex);
  // No awaited object still plays its reaction.
  bool IsNoActiveObjects() const;
  // Forgets a pending pick and lifts its interface block; for a level left in mid-pick.
  void DropPendingPick();
  // Returns the flag and clears it.
  bool IsStupidClickDetected();
  // The item completed in this frame's update, else null.
  const std::string* GetPickItemName() const { return mPickItemName; }

  // Hints go to the targeted objects, not hidden, of the uncompleted items other than the
  // bonus: the permission and the choice share that one rule, so a hint that is allowed
  // always shows something.
  HintsPermission GetHintsPermission() const override;
  // A ring of stars around one of them, which glows; the same object again keeps its ring.
  void ShowHint() override;
  // The ring's clock, every frame: it turns while it lasts and ends after HINT_SHOW_TIME.
  void UpdateHint(float elapsed);
  // A click in the scene: a ring not yet fading out starts to.
  void FadeOutHint();
  // The bonus button's balloon, every frame: it opens once the mouse has rested on it.
  void ProcessBonusItemHint(float elapsed);
  // Time without a find while hints are left, shared by the rooms of a level: the tip
  // "player_stuck" once it reaches NO_FOUNDS_LIMIT. Called while no box or tip is open.
  void ProcessNoFounds(float elapsed);
  bool HandleBonusButtonMouseEnter(const GUI::EventArgs& e);
  bool HandleBonusButtonMouseMove(const GUI::EventArgs& e);
  bool HandleBonusButtonMouseLeave(const GUI::EventArgs& e);
  // Appends the names of the items still sought, separated by ",".
  void AddUnfoundItemsToString(std::wstring& text) const;

  bool IsHidden() const { return mHidden; }
  void Unhide() { mHidden = false; }
  int GetTotalCount() const { return mTotalCount; }
  int GetTotalFound() const { return mTotalFound; }
  int GetCluesCount() const { return mCluesCount; }
  int GetCluesFound() const { return mCluesFound; }
  bool HasBonusItem() const { return mHasBonusItem; }
  const std::vector<Item>& GetItemsToFound() const { return mItemsToFound; }
  const std::vector<SpyObject*>& GetRoomObjects() const { return mRoomObjects; }

 protected:
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;

  // Reads "objects.ini" (constructing the objects) and "items.ini".
  void CreateObjectsAndItems();
  void ReadItem(aOptionsFile& ini, uint32_t ordinal);
  // The objects of a list key of the current section that exist, in list order.
  std::vector<SpyObject*> ReadObjectList(aOptionsFile& ini, const char* key);
  // The counters and the bonus flag from the list, the pending pick left to its completion.
  void RecountItems();
  // Marks the objects and targets of the items to find, and only those.
  void MarkFindList();
  // The frame's input, in Update's order: the mouse (true inside the scene), the object under
  // it, the dragged object following it and the click, then the end of a pending pick.
  bool ReadMouse();
  void UpdateMouseObject(bool inScene);
  void UpdateDragAndClick(float elapsed, bool inScene);
  void CompletePick();
  // The objects a hint may go to, an object of two items twice; counted only without a list.
  size_t CollectHintObjects(std::vector<SpyObject*>* objects) const;
  // The star ring around the hinted object, the last thing drawn.
  void RenderHint();
  // The tip "items_list" at the middle list button; on entering.
  void ShowItemsListTip();
  // One item tip per visit, once the visit is some seconds old.
  bool OnSomeTimePassed() override;

  // The bonus balloon's layout, read from the script the first time any room opens it.
  struct BalloonLayout {
    bool captured = false;
    int arrowX = 0;       // the arrow tip's x inside the balloon
    int arrowHeight = 0;  // the balloon's script y
    int minHeight = 0;    // the balloon's script height
    int textMargin = 0;   // the text's script y: above and below the text
  };
  static BalloonLayout mBalloonLayout;

  std::vector<uint8_t> mWasLastTime;  // one byte per item of "items.ini"
  std::vector<SpyObject*> mRoomObjects;  // owned, file order = drawing order; no nulls
  // Parallel to mRoomObjects: each object's section ordinal in "objects.ini", since an
  // object of an unknown class is not kept.
  std::vector<uint32_t> mObjectSections;
  std::vector<SpyObject*> mRoomObjectsOnTop;
  std::vector<SpyObject*> mHiddenObjects;
  std::vector<Item> mRoomItems;
  std::vector<Item*> mActualItems;
  std::vector<Item> mItemsToFound;
  std::vector<CrossButton*> mButtons;
  int mItemsInitCount[3] = {0, 0, 0};
  int mCompositeLimit = 0;
  int mCluesCount = 0;
  int mCluesFound = 0;
  int mTotalCount = 0;
  int mTotalFound = 0;
  SpyObject* mMouseObj = nullptr;
  SpyObject* mDragObj = nullptr;
  float mDragObjX = 0;
  float mDragObjY = 0;
  int mMouseX = 0;
  int mMouseY = 0;
  SpyObject* mContainer = nullptr;
  SpyObject* mActiveObj = nullptr;
  const std::string* mPickItemName = nullptr;
  uint32_t mPickItemIndex = 0xFFFFFFFF;
  uint32_t mTipItemIndex = 0;
  aImage* mBackImage = nullptr;
  aSound* mSndClickBad = nullptr;
  aSound* mSndClickGood = nullptr;
  aSound* mSndFoundClue = nullptr;
  float mLastClickElapsed = 0;
  int mFailClicksCount = 0;
  bool mStupidClickDetected = false;
  static float mNoFoundsElapsed;
  SpyObject* mHintObj = nullptr;
  float mHintElapsed = 0;
  float mStarsAngle = 0;
  static aImage* mHintStarImg;
  bool mHidden = false;
  GUI::Widget* mRootWidget = nullptr;
  GUI::Widget* mBonusItemButton = nullptr;
  GUI::Widget* mBonusItemHint = nullptr;
  bool mBonusItemHintShowed = false;
  float mBonusItemHintDelay = -1;
  int mHintX = 0;
  int mHintY = 0;
  bool mHasBonusItem = false;
};
