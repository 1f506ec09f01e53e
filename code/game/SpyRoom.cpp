/*
 * Builds a hidden-object room from objects.ini and items.ini, draws it, runs it frame by frame and
 * saves it. The constructor creates the objects and one template per item; LoadResources then sets
 * the objects up anew and gathers the items that may be sought in the level. The items sought are
 * copies in mItemsToFound, so the templates in mRoomItems stay whole. An item pairs each object
 * with a target at the same index: itself for a direct pick, another object for a drop, null when
 * it is not sought. mWasLastTime, indexed by section ordinal, remembers items found for good.
 */
#include "game/SpyRoom.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <utility>

#include "game/CrossButton.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/SpyObject.h"
#include "game/SaveLoadSystem.h"
#include "game/SpyObjectFactory.h"
#include "game/TipManager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/locale/a_localeserver.h"

float SpyRoom::mNoFoundsElapsed = 0;
aImage* SpyRoom::mHintStarImg = nullptr;

namespace {

constexpr uint32_t MAX_DIFF_LEVEL = 2;
constexpr int ITEMS_COUNT_SIZE = 3;
// The scene's left edge: the strip before it is the panel.
constexpr float SCENE_LEFT = 179.0f;
// The smallest saved records: an item (an empty name, the object count, the objects left)
// and an object pair (two empty names).
constexpr size_t MIN_ITEM_BYTES = 1 + 4 + 4;
constexpr size_t MIN_PAIR_BYTES = 2;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Compares with case, unlike FindObjectByName and FindItemByName.
bool Contains(const std::list<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

typedef std::pair<std::string, std::string> NamePair;

// An item record as names: the object and target pairs, then the objects left.
bool ReadItemRecord(SaveReader& in, std::vector<NamePair>& pairs, int32_t& left) {
  // Also serves to step over the record of an item the room doesn't have.
  uint32_t count = 0;
  if (!GetCount(in, count, MIN_PAIR_BYTES)) return false;
  pairs.resize(count);
  for (NamePair& pair : pairs)
    if (!GetValue(in, pair.first) || !GetValue(in, pair.second)) return false;
  return GetValue(in, left);
}

std::list<std::string> ReadNames(aOptionsFile& ini, const std::string& section, const char* key) {
  std::list<std::string> names;
  // The key is tested in the current section but the list is read from the named one, so a caller
  // should stand on that section. A missing key gives an empty list.
  if (ini.isKeyExistInCurrentSection(key)) ini.getList(&names, section, key);
  return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Items

int SpyRoom::Item::GetObjectType(SpyObject* object) const {
  if (!object) return TYPE_NOTFOUND;
  // An object that is its own target is reported by its index, because the object test comes
  // first. Otherwise the first pair that matches either way decides.
  for (size_t i = 0; i < mObjects.size(); ++i) {
    if (mObjects[i] == object) return int(i);
    if (mContainers[i] == object) return TYPE_CONTAINER;
  }
  return TYPE_NOTFOUND;
}

// The first target that is a separate object stands for the item, such as a box that coins go
// into; without one it is the first object, and null for an item without objects.
SpyObject* SpyRoom::Item::GetMainObject() const {
  for (size_t i = 0; i < mObjects.size(); ++i)
    if (mContainers[i] && mContainers[i] != mObjects[i]) return mContainers[i];
  return mObjects.empty() ? nullptr : mObjects.front();
}

bool SpyRoom::Item::HasSimilarObjects(const Item& other) const {
  // Copies of one item are the same item: the section ordinal tells them apart.
  if (this == &other || mWasLastTimeIndex == other.mWasLastTimeIndex) return true;
  for (SpyObject* object : mObjects)
    if (std::find(other.mObjects.begin(), other.mObjects.end(), object) != other.mObjects.end()) return true;
  return false;
}

void SpyRoom::Item::DeleteObject(unsigned long index) {
  if (index >= mObjects.size()) return;
  // mValidObjectsCount is the number of pairs with a target, so removing a pair without one leaves
  // it alone. Both vectors shrink together to keep the indices matched.
  if (mContainers[index]) --mValidObjectsCount;
  mObjects.erase(mObjects.begin() + long(index));
  mContainers.erase(mContainers.begin() + long(index));
}

void SpyRoom::Item::PickupAll(float elapsed) {
  for (size_t i = 0; i < mObjects.size(); ++i) {
    SpyObject* object = mObjects[i];
    SpyObject* target = mContainers[i];
    if (!target) continue;
    if (target == object) {
      object->OnMouseClick(true, nullptr);
    } else {
      // Both sides are told: the object is dropped into the target, and the target receives it.
      // The updates that follow use the caller's time, so a value above 1.4 s ends a base pick-up
      // show at once.
      object->OnMouseClick(true, target);
      target->OnMouseClick(true, object);
      target->Update(elapsed);
    }
    object->Update(elapsed);
    --mValidObjectsCount;
  }
  mObjects.clear();
  mContainers.clear();
}

void SpyRoom::Item::Save(SaveWriter& out) const {
  PutValue(out, uint32_t(mObjects.size()));
  for (size_t i = 0; i < mObjects.size(); ++i) {
    PutValue(out, mObjects[i]->GetName());
    // A null target is saved as an empty name, which Load turns back into null.
    PutValue(out, mContainers[i] ? mContainers[i]->GetName() : std::string());
  }
  PutValue(out, int32_t(mValidObjectsCount));
}

bool SpyRoom::Item::Load(SpyRoom* room, SaveReader& in) {
  std::vector<NamePair> pairs;
  int32_t saved = 0;
  if (!ReadItemRecord(in, pairs, saved)) return false;
  // Built aside and moved in at the end. Pairs whose object is gone are dropped with a warning; a
  // named target that is gone becomes null, and its pair then no longer counts as one to find.
  std::vector<SpyObject*> objects, containers;
  for (const NamePair& pair : pairs) {
    SpyObject* object = room->FindObjectByName(pair.first, false);
    if (!object) {
      a_log("WARNING! Saved item '%s': object '%s' dropped", mName.c_str(), pair.first.c_str());
      continue;
    }
    SpyObject* target = pair.second.empty() ? nullptr : room->FindObjectByName(pair.second, false);
    // The objects left are the pairs that can still be found, never more than the texts.
    if (target && std::count_if(containers.begin(), containers.end(), [](SpyObject* c) { return c; }) ==
                      long(mTextIDs.size())) {
      a_log("WARNING! Saved item '%s': object '%s' beyond its texts dropped", mName.c_str(), pair.first.c_str());
      continue;
    }
    objects.push_back(object);
    containers.push_back(target);
  }
  // The count comes from the kept pairs, and the saved number is only compared with it: if 3 were
  // saved and one of those objects is gone, the item goes on with 2.
  const int valid = int(std::count_if(containers.begin(), containers.end(), [](SpyObject* c) { return c; }));
  if (saved != valid) a_log("WARNING! Saved item '%s': %d objects left, %d held", mName.c_str(), int(saved), valid);
  mObjects = std::move(objects);
  mContainers = std::move(containers);
  mValidObjectsCount = valid;
  return true;
}

// ---------------------------------------------------------------------------------------
// Construction and the room folder

SpyRoom::SpyRoom(const std::string& name) : Room(name) {
  // The prefix and the texts must be in place before CreateObjectsAndItems, since ReadItem looks
  // the item texts up under the prefix. A room "Attic" has the prefix "attic.".
  mLocPrefix = Lower(name + ".");
  aLocaleServer::instance()->addLocaleFile("data:loc/room_" + name + ".txt", mLocPrefix);
  CreateObjectsAndItems();
  if (mApp && mApp->mSoundMan)
    InitSoundsList(*mApp->mSoundMan, "", "object_click_bad", &mSndClickBad, "object_click_good", &mSndClickGood,
                   "found_clue", &mSndFoundClue, nullptr);
  mRootWidget = FindWidget(mApp ? mApp->mRootWidget : nullptr, "info_spy_room");
  mBonusItemButton = FindWidget(mRootWidget, "bonus_item");
  mBonusItemHint = FindWidget(mRootWidget, "bonus_item_hint");
  if (mBonusItemButton) {
    mBonusItemButton->SubscribeEvent(GUI::Widget::EventMouseEnter,
                                     GUI::Subscriber(&SpyRoom::HandleBonusButtonMouseEnter, this));
    mBonusItemButton->SubscribeEvent(GUI::Widget::EventMouseMove,
                                     GUI::Subscriber(&SpyRoom::HandleBonusButtonMouseMove, this));
    mBonusItemButton->SubscribeEvent(GUI::Widget::EventMouseLeave,
                                     GUI::Subscriber(&SpyRoom::HandleBonusButtonMouseLeave, this));
  }
}

SpyRoom::~SpyRoom() {
  // The room owns its objects; items and the other lists hold plain pointers to them.
  for (SpyObject* object : mRoomObjects) delete object;
  // The star is the image manager's, which goes with the rooms: an application started
  // after this one in the same process fetches its own.
  mHintStarImg = nullptr;
}

void SpyRoom::CreateObjectsAndItems() {
  aOptionsFile ini(mRoomPath + "objects.ini");
  uint32_t ordinal = 0;
  for (ini.firstSection(); !ini.isEndOfSections(); ini.nextSection(), ++ordinal) {
    const std::string objectName = ini.getCurrentSectionName();
    // An unknown class gives no object (the factory logs it); the others keep their sections.
    const std::string className = ini.getFromCurrentSection("Class");
    if (SpyObject* object = SpyObjectFactory::Instance().NewObject(className, this, objectName)) {
      mRoomObjects.push_back(object);
      // Runs parallel to mRoomObjects. If the third of four sections has an unknown class, it
      // holds 0, 1 and 3, and LoadResources can still match each object to its section.
      mObjectSections.push_back(ordinal);
    }
  }

  // Items name their objects, so the objects have to exist first.
  ini.load(mRoomPath + "items.ini");
  ordinal = 0;
  for (ini.firstSection(); !ini.isEndOfSections(); ini.nextSection(), ++ordinal) ReadItem(ini, ordinal);
  mWasLastTime.assign(mRoomItems.size(), NONE);
}

std::vector<SpyObject*> SpyRoom::ReadObjectList(aOptionsFile& ini, const char* key) {
  std::vector<SpyObject*> objects;
  for (const std::string& name : ReadNames(ini, ini.getCurrentSectionName(), key))
    if (SpyObject* object = FindObjectByName(name, false)) objects.push_back(object);
  return objects;
}

void SpyRoom::ReadItem(aOptionsFile& ini, uint32_t ordinal) {
  mRoomItems.emplace_back();
  Item& item = mRoomItems.back();
  const std::string section = ini.getCurrentSectionName();
  item.mName = section;
  item.mWasLastTimeIndex = ordinal;

  item.mObjects = ReadObjectList(ini, "Object");
  item.mContainers.assign(item.mObjects.size(), nullptr);
  if (!ini.isKeyExistInCurrentSection("Container")) {
    // Without a "Container" key each object is its own target, which stands for a direct pick.
    item.mContainers = item.mObjects;
    item.mValidObjectsCount = int(item.mObjects.size());
  } else {
    const std::list<std::string> targets = ReadNames(ini, section, "Container");
    // One target serves all objects, or there is one per object in the same order. On any other
    // count every target stays null and the item has nothing to find, so LoadResources passes it
    // over.
    if (targets.size() != 1 && targets.size() != item.mObjects.size()) {
      a_log("WARNING! Object count != container count for item '%s'", item.mName.c_str());
    } else {
      auto target = targets.begin();
      for (size_t i = 0; i < item.mObjects.size(); ++i) {
        if (*target != "<none>") item.mContainers[i] = FindObjectByName(*target, false);
        if (item.mContainers[i]) ++item.mValidObjectsCount;
        if (targets.size() > 1) ++target;
      }
    }
  }

  aLocaleServer* loc = aLocaleServer::instance();
  const std::string key = mLocPrefix + item.mName;
  // One text may serve however many objects are left. Otherwise each number left has its own text,
  // from "attic.coins_1" to "attic.coins_3" for three coins, and UpdateItemsList shows number 2
  // when two are left.
  if (const std::wstring* text = loc->isStringExist(key)) {
    item.mTextIDs.assign(size_t(item.mValidObjectsCount), *text);
  } else {
    for (int i = 0; i < item.mValidObjectsCount; ++i)
      item.mTextIDs.push_back(loc->getString(key + "_" + std::to_string(i + 1)));
  }

  for (int i = 0; i < Item::MsgCount; ++i) {
    const std::string msgKey = "Message" + std::to_string(i);
    if (!ini.isKeyExistInCurrentSection(msgKey)) continue;
    Item::Msg& msg = item.mMsgs[i];
    msg.mValid = true;
    // For item "Coins" in room "Attic" the first message gets the text key "msg0.attic.coins"; the
    // value in the settings names the picture.
    msg.mText = Lower("msg" + std::to_string(i) + "." + key);
    msg.mImageName = ini.getFromCurrentSection(msgKey);
  }

  item.mObjectsToActivate = ReadObjectList(ini, "ObjectsToActivate");
  if (ini.isKeyExistInCurrentSection("Clue")) item.mClue = ini.getIntFromCurrentSection("Clue") != 0;
  if (ini.isKeyExistInCurrentSection("Bonus")) item.mBonus = ini.getIntFromCurrentSection("Bonus") != 0;
  item.mFindOnce = item.mClue || item.mBonus ||
                   (ini.isKeyExistInCurrentSection("FindOnce") && ini.getIntFromCurrentSection("FindOnce") != 0);
  if (ini.isKeyExistInCurrentSection("HasTip")) item.mHasTip = ini.getIntFromCurrentSection("HasTip") != 0;
  if (ini.isKeyExistInCurrentSection("DiffLevel")) {
    // The cast turns a negative level into a huge one, so -1 ends up limited to 2.
    item.mDiffLevel = uint32_t(ini.getIntFromCurrentSection("DiffLevel"));
    if (item.mDiffLevel > MAX_DIFF_LEVEL) {
      item.mDiffLevel = MAX_DIFF_LEVEL;
      a_log("WARNING! DiffLevel limited to %d for item '%s'", int(MAX_DIFF_LEVEL), item.mName.c_str());
    }
  }
}

// ---------------------------------------------------------------------------------------
// Level loading

void SpyRoom::LoadResources(aOptionsFile& level) {
  Room::LoadResources(level);
  mBackImage = mApp->mImageMan->GetImage("background", mName);
  if (!mHintStarImg) mHintStarImg = mApp->mImageMan->GetImage("star", "");
  mNoFoundsElapsed = 0;

  aOptionsFile objects(mRoomPath + "objects.ini");
  objects.firstSection();
  uint32_t ordinal = 0;
  // Sections are only stepped forward, which works because the ordinals in mObjectSections rise.
  // Create also looks up the shadow by name, so every object must have been constructed by now.
  for (size_t i = 0; i < mRoomObjects.size(); ++i) {
    for (; ordinal < mObjectSections[i]; ++ordinal) objects.nextSection();
    objects.firstKeyInCurrentSection();
    mRoomObjects[i]->Create(objects);
  }

  const std::string section = "Room." + mName;
  const bool hasSection = level.goSectionByName(section);
  if (!hasSection) a_log("SpyRoom::LoadResources - no section '%s' in the level file", section.c_str());

  mHiddenObjects.clear();
  std::list<std::string> excluded = ReadNames(level, section, "HiddenObjects");
  for (const std::string& name : excluded)
    if (SpyObject* object = FindObjectByName(name, false)) mHiddenObjects.push_back(object);
  const std::list<std::string> demanded = ReadNames(level, section, "MustBeItems");
  // The names under "HiddenObjects" rule out items of the same name too, since they are already in
  // the list.
  excluded.splice(excluded.end(), ReadNames(level, section, "MustNotBeItems"));

  mActualItems.clear();
  for (Item& item : mRoomItems) {
    if (mWasLastTime[item.mWasLastTimeIndex] == ONCE_FOUND || Contains(excluded, item.mName)) continue;
    // Counted but never completed, it would keep the room from ever being clear.
    if (item.mValidObjectsCount <= 0) {
      a_log("WARNING! Item '%s' has no object to find", item.mName.c_str());
      continue;
    }
    item.mMustBe = Contains(demanded, item.mName);
    // Points into mRoomItems, so that vector must not grow while these pointers are in use.
    mActualItems.push_back(&item);
  }

  std::list<int> counts;
  level.getIntList(&counts, section, "ItemsCount");
  if (counts.size() == size_t(ITEMS_COUNT_SIZE)) {
    std::copy(counts.begin(), counts.end(), mItemsInitCount);
  } else {
    std::fill(mItemsInitCount, mItemsInitCount + ITEMS_COUNT_SIZE, 0);
    a_log("WARNING! ItemsCount size != %d", ITEMS_COUNT_SIZE);
  }
  mCompositeLimit = hasSection ? level.getIntFromCurrentSection("CompositeLimit") : 0;
  mHidden = hasSection && level.isKeyExistInCurrentSection("Hidden") && level.getIntFromCurrentSection("Hidden") != 0;

  mButtons.clear();
  if (mRootWidget) {
    for (unsigned i = 0; i < mRootWidget->GetChildCount(); ++i) {
      GUI::Widget* child = mRootWidget->GetChildByIndex(i);
      if (!child->IsClassA("CrossButton")) continue;
      CrossButton* button = child->GetPtrCast<CrossButton>();
      button->SetTextNormalColor(0xFF000000);
      // The order of the children is the order of the rows: item i of the list goes to button i.
      mButtons.push_back(button);
    }
  }

  for (SpyObject* object : mRoomObjects) {
    object->mIsOnTop = false;
    object->Initialize();
  }
  // Hidden only now, because Create made every object visible.
  for (SpyObject* object : mHiddenObjects) object->SetVisible(SpyObject::V_HIDDEN, true);
  for (const Item& item : mRoomItems) {
    // Found for good in an earlier level: its objects finish their pick-up and vanish.
    if (mWasLastTime[item.mWasLastTimeIndex] != ONCE_FOUND) continue;
    // PickupAll empties the item it works on, and the template is needed again at the next load,
    // so a copy is used. Ten seconds outlast the 1.4 s of a base show.
    Item copy = item;
    copy.PickupAll(10.0f);
  }

  mRoomObjectsOnTop.clear();
  mMouseObj = mActiveObj = mDragObj = nullptr;
  mBonusItemHintShowed = false;
  mStupidClickDetected = false;
  mTipItemIndex = 0;
  DropPendingPick();

  for (SpyObject* object : mRoomObjects) object->mInFindList = false;
  GenerateItemsList();
  MarkFindList();
}

void SpyRoom::MarkFindList() {
  // Cleared first because the list may have been replaced, as after a load. Targets are marked as
  // well as the objects.
  for (SpyObject* object : mRoomObjects) object->mInFindList = false;
  for (Item& item : mItemsToFound) {
    SetObjectsInFindList(item.mObjects, true);
    for (SpyObject* target : item.mContainers)
      if (target) target->mInFindList = true;
  }
}

void SpyRoom::UnloadResources() {
  if (mLoaded)
    for (SpyObject* object : mRoomObjects) object->Release();
  Room::UnloadResources();
}

// ---------------------------------------------------------------------------------------
// Look-ups

SpyObject* SpyRoom::FindObjectByName(const std::string& name, bool silent) {
  // Case is ignored and the first match wins, so of two objects with the same name the second
  // can't be reached by name.
  for (SpyObject* object : mRoomObjects)
    if (strcasecmp(object->GetName().c_str(), name.c_str()) == 0) return object;
  if (!silent) a_log("SpyRoom::FindObjectByName - object '%s' not found", name.c_str());
  return nullptr;
}

SpyRoom::Item* SpyRoom::FindItemByName(const std::string& name, bool inFindList) {
  // mRoomItems holds the templates, mItemsToFound the copies sought now. The pointer returned is
  // good only until the vector changes.
  std::vector<Item>& items = inFindList ? mItemsToFound : mRoomItems;
  for (Item& item : items)
    if (strcasecmp(item.mName.c_str(), name.c_str()) == 0) return &item;
  return nullptr;
}

uint32_t SpyRoom::FindItemByObject(SpyObject* object) {
  for (size_t i = 0; i < mItemsToFound.size(); ++i)
    if (mItemsToFound[i].GetObjectType(object) != Item::TYPE_NOTFOUND) return uint32_t(i);
  return NO_PICK;
}

void SpyRoom::SetObjectsInFindList(std::vector<SpyObject*>& objects, bool setting) {
  for (SpyObject* object : objects) object->mInFindList = setting;
}

// ---------------------------------------------------------------------------------------
// The list, drawing, visits

int SpyRoom::UpdateItemsList(bool keepCrossOut) {
  if (mButtons.empty()) return 0;
  int y = mButtons.front()->GetY();
  size_t i = 0;
  for (; i < mItemsToFound.size() && i < mButtons.size(); ++i) {
    const Item& item = mItemsToFound[i];
    CrossButton* button = mButtons[i];
    // The first row keeps its place and the rest follow below: from y 100 with heights 20 and 36
    // the next rows stand at 120 and 156.
    if (i > 0) button->SetY(y);
    if (item.mBonus) {
      button->SetVisible(false);
      // The balloon sizes itself on the height of its wrapped text.
      if (GUI::Widget* text = FindWidget(mBonusItemHint, "text")) {
        text->SetHeight(10000);
        text->SetText(item.mTextIDs.empty() ? std::wstring() : item.mTextIDs.front());
        if (GUI::StaticText* label = text->GetPtrCast<GUI::StaticText>())
          text->SetHeight(unsigned(std::trunc(label->GetTextHeight() + 0.5f)));
      }
      // y isn't advanced, so the bonus item leaves no gap in the list; its text goes into the
      // balloon.
      continue;
    }
    button->SetVisible(true);
    std::wstring text;
    if (!item.mTextIDs.empty()) {
      // The text is chosen by the number left. A completed item has none left, and the lower bound
      // of 1 lets its crossed-out row keep the first text.
      const size_t left = size_t(std::clamp(item.mValidObjectsCount, 1, int(item.mTextIDs.size())));
      text = item.mTextIDs[left - 1];
    }
    button->SetText(text);
    if (!keepCrossOut) button->SetCrossOut(item.IsCompleted(), false);
    y += int(button->GetHeight());
  }
  for (; i < mButtons.size(); ++i) mButtons[i]->SetVisible(false);
  return y;
}

void SpyRoom::Render() {
  if (mBackImage) mBackImage->drawf(SCENE_LEFT, 0, 0xFFFFFFFFu);
  // Raised objects are left to the second pass so that they cover the rest; among the others, a
  // later section of objects.ini covers an earlier one.
  for (SpyObject* object : mRoomObjects)
    if (!object->mIsOnTop) object->Draw();
  for (SpyObject* object : mRoomObjectsOnTop) object->Draw();
  RenderHint();
}

void SpyRoom::Update(float elapsed) {
  Room::Update(elapsed);
  const bool inScene = ReadMouse();
  ProcessBonusItemHint(elapsed);
  UpdateHint(elapsed);
  for (auto it = mRoomObjects.rbegin(); it != mRoomObjects.rend(); ++it) (*it)->Update(elapsed);
  UpdateMouseObject(inScene);
  // An open box or tip holds the scene's input; a pending find still completes.
  const TipManager* tips = TipManager::getSingletonPtr();
  if (!mApp->IsMessageOpen() && !(tips && tips->IsAnyTipShowed())) {
    UpdateDragAndClick(elapsed, inScene);
    ProcessNoFounds(elapsed);
  }
  CompletePick();
}

void SpyRoom::Enter(aSound* snd) {
  Room::Enter(snd);
  if (mBonusItemButton) mBonusItemButton->SetVisible(mHasBonusItem);
  if (mBonusItemHint) mBonusItemHint->SetVisible(false);
  if (mRootWidget) mRootWidget->SetVisible(true);
  if (GUI::Widget* title = FindWidget(mRootWidget, "room_name"))
    title->SetText(aLocaleServer::instance()->getString("list." + mName));
  mBonusItemHintDelay = -1;
  for (SpyObject* object : mRoomObjects) object->OnEnterRoom();
  // Rooms look up the same panel by name, so the rows are filled anew at each entry, cross marks
  // included.
  UpdateItemsList(false);
  ShowItemsListTip();
  mHintObj = nullptr;
  mFailClicksCount = 0;
}

void SpyRoom::Exit(aSound* snd) {
  Room::Exit(snd);
  if (mRootWidget) mRootWidget->SetVisible(false);
  ReplaceDragObject();
  for (SpyObject* object : mRoomObjects) object->OnExitRoom();
}

// A pending pick keeps the room from being clear, because it is counted only on completion.
// RecountItems leaves bonus items out of the totals, and an empty list counts as clear.
bool SpyRoom::IsClear() const { return mPickItemIndex == NO_PICK && mTotalFound >= mTotalCount; }

// ---------------------------------------------------------------------------------------
// Saved state

void SpyRoom::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  // LoadSelf reads the fields in this order, with the base class's part last.
  PutValue(out, int32_t(mCluesCount));
  PutValue(out, int32_t(mCluesFound));
  PutValue(out, int32_t(mTotalCount));
  PutValue(out, int32_t(mTotalFound));
  PutValue(out, mTipItemIndex);
  PutValue(out, mPickItemIndex);
  PutValue(out, mHidden);
  PutValue(out, mHasBonusItem);
  PutValue(out, mBonusItemHintShowed);
  PutValue(out, uint32_t(mItemsToFound.size()));
  for (const Item& item : mItemsToFound) {
    PutValue(out, item.mName);
    item.Save(out);
  }
  PutValue(out, uint32_t(mWasLastTime.size()));
  out.Write(mWasLastTime.data(), mWasLastTime.size());
  Room::SaveSelf(sl, out);
}

bool SpyRoom::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  // Read whole before anything is applied: a damaged payload leaves the room as it was.
  int32_t counters[4] = {0, 0, 0, 0};
  uint32_t tipIndex = 0, pickIndex = NO_PICK, count = 0;
  bool hidden = false, hasBonus = false, hintShowed = false;
  for (int32_t& c : counters)
    if (!GetValue(in, c)) return false;
  if (!GetValue(in, tipIndex) || !GetValue(in, pickIndex) || !GetValue(in, hidden) || !GetValue(in, hasBonus) ||
      !GetValue(in, hintShowed) || !GetCount(in, count, MIN_ITEM_BYTES))
    return false;

  std::vector<Item> items;
  // Where each kept item stood in the save, for the saved indices into the list.
  std::vector<uint32_t> savedAt;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!GetValue(in, name)) return false;
    const Item* known = FindItemByName(name, false);
    if (!known) {
      std::vector<NamePair> pairs;
      int32_t left = 0;
      // Read only to move past it, so that the next item starts at the right byte.
      if (!ReadItemRecord(in, pairs, left)) return false;
      a_log("ERROR! Item '%s' not found", name.c_str());
      continue;
    }
    // The template supplies texts, messages and flags, which aren't saved; Load then replaces the
    // pairs and the count.
    Item item = *known;
    if (!item.Load(this, in)) return false;
    const bool twice = std::any_of(items.begin(), items.end(), [&](const Item& other) {
      return other.mWasLastTimeIndex == item.mWasLastTimeIndex;
    });
    if (twice) {
      // A second copy would seek objects the first one takes: it could never be completed.
      a_log("ERROR! Item '%s' saved twice", name.c_str());
      continue;
    }
    items.push_back(std::move(item));
    savedAt.push_back(i);
  }

  uint32_t historySize = 0;
  if (!GetCount(in, historySize, 1)) return false;
  std::vector<uint8_t> history(historySize);
  if (!in.Read(history.data(), historySize)) return false;
  // The last read that can fail; no member of this class has been changed before it.
  if (!Room::LoadSelf(sl, in)) return false;

  mItemsToFound = std::move(items);
  mHidden = hidden;
  mBonusItemHintShowed = hintShowed;
  // The tip walk resumes at the first kept item not yet passed; the pick must name a kept item.
  mTipItemIndex = uint32_t(std::lower_bound(savedAt.begin(), savedAt.end(), tipIndex) - savedAt.begin());
  if (tipIndex > count) a_log("WARNING! Saved tip index %u beyond the list, now %u", tipIndex, mTipItemIndex);
  mPickItemIndex = NO_PICK;
  if (pickIndex != NO_PICK) {
    // With the same list a saved pick of 3 becomes 2, and a pick of 1 is dropped.
    auto at = std::find(savedAt.begin(), savedAt.end(), pickIndex);
    if (at != savedAt.end())
      mPickItemIndex = uint32_t(at - savedAt.begin());
    else
      a_log("WARNING! Saved pick index %u names no item of the list, dropped", pickIndex);
  }
  // The bytes are matched to items by position alone, so a history of another length can't be
  // assigned and the current one stays.
  if (historySize == mWasLastTime.size()) {
    for (size_t i = 0; i < history.size(); ++i) {
      if (history[i] > ONCE_FOUND) {
        a_log("WARNING! Saved history byte %zu is %u, taken as none", i, unsigned(history[i]));
        history[i] = NONE;
      }
    }
    mWasLastTime = std::move(history);
  } else {
    a_log("WARNING! Saved history of %u items, the room has %zu: ignored", historySize, mWasLastTime.size());
  }

  // Reads mPickItemIndex, which is why the indices are settled first. The saved counters only
  // serve the comparison below.
  RecountItems();
  // The objects of the saved list are the ones sought now.
  MarkFindList();
  const int32_t recounted[4] = {mCluesCount, mCluesFound, mTotalCount, mTotalFound};
  if (!std::equal(counters, counters + 4, recounted) || hasBonus != mHasBonusItem)
    a_log("WARNING! Saved counters %d %d %d %d of room '%s' recounted as %d %d %d %d", counters[0], counters[1],
          counters[2], counters[3], mName.c_str(), recounted[0], recounted[1], recounted[2], recounted[3]);
  return true;
}

void SpyRoom::RecountItems() {
  mCluesCount = mCluesFound = mTotalCount = mTotalFound = 0;
  mHasBonusItem = false;
  for (size_t i = 0; i < mItemsToFound.size(); ++i) {
    const Item& item = mItemsToFound[i];
    // The pending pick is counted when its completion runs.
    const bool found = item.IsCompleted() && i != mPickItemIndex;
    if (item.mBonus) {
      // Stays true while at least one bonus item is unfound; bonus items are left out of the
      // totals below.
      mHasBonusItem = mHasBonusItem || !found;
      continue;
    }
    ++mTotalCount;
    // Take five items, one of them a bonus, with three of the others complete and one of those
    // still pending: the total is 4 and the found count 2.
    if (found) ++mTotalFound;
    if (item.mClue) {
      ++mCluesCount;
      if (found) ++mCluesFound;
    }
  }
}

void SpyRoom::SaveChildren(SaveLoadSystem* sl) {
  // Shadows and containers are saved here too, as each is an object of the room with its own
  // entry.
  for (SpyObject* object : mRoomObjects) sl->SaveEntity(object);
}

void SpyRoom::LoadChildren(SaveLoadSystem* sl) {
  for (SpyObject* object : mRoomObjects) sl->LoadEntity(object);
}
