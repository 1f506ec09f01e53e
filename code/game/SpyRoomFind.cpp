// Finding items in a hidden-object room: the object under the mouse, clicks, drag and drop
// into containers, the bad-click series, and the completion of a find once the found
// object's show has played.
#include <algorithm>
#include <cmath>

#include "game/CrossButton.h"
#include "game/GameApp.h"
#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/locale/a_localeserver.h"

namespace {

// Seconds between two bad clicks of one series; three in a row set the stupid-click flag.
constexpr float TIME_BETWEEN_CLICKS = 1.1f;
constexpr int STUPID_CLICKS = 3;

// The scene: right of the panel strip, to the screen's edge.
const aRect kSceneRect(179, 0, 845, 768);

// A near miss by one pixel still hits a sought object.
const int adjacent_pixels_table[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

}  // namespace

// x and y are relative to the object's top-left corner. Tolerance never reaches past the object's
// own rectangle: with a width of 40, x = 40 is a miss even when the pixel at 39 would hit.
bool SpyRoom::IsMouseOverObject(SpyObject* object, int x, int y, bool tolerant) {
  const int width = int(object->GetWidth());
  const int height = int(object->GetHeight());
  auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; };
  if (!inside(x, y)) return false;
  if (object->IsMouseOver(x, y)) return true;
  if (!tolerant) return false;
  for (const auto& d : adjacent_pixels_table) {
    const int nx = x + d[0], ny = y + d[1];
    if (inside(nx, ny) && object->IsMouseOver(nx, ny)) return true;
  }
  return false;
}

// The object is taken out of the raised list before it may be added, so raising it twice leaves
// one entry, moved to the end where UpdateMouseObject looks first. mIsOnTop and the list must
// change together, since that search tests both.
void SpyRoom::SetObjectOnTop(SpyObject* object, bool setting) {
  if (!object) return;
  mRoomObjectsOnTop.erase(std::remove(mRoomObjectsOnTop.begin(), mRoomObjectsOnTop.end(), object),
                          mRoomObjectsOnTop.end());
  object->mIsOnTop = setting;
  if (setting) mRoomObjectsOnTop.push_back(object);
  object->SetShadowVisible(setting ? SpyObject::V_HIDDEN : SpyObject::V_VISIBLE);
}

// Ends a drag without a find: the object returns to the position saved when the drag began and
// leaves the raised layer.
void SpyRoom::ReplaceDragObject() {
  if (!mDragObj) return;
  mDragObj->SetX(mDragObjX);
  mDragObj->SetY(mDragObjY);
  SetObjectOnTop(mDragObj, false);
  mDragObj = nullptr;
}

// An index past the list keeps the general error text; an item with its own localized text uses
// that instead.
void SpyRoom::ShowPlaceError(unsigned long itemIndex) {
  std::string key = "tip.error";
  if (itemIndex < mItemsToFound.size()) {
    const std::string own = key + "." + mLocPrefix + mItemsToFound[itemIndex].mName;
    if (aLocaleServer::instance()->isStringExist(own)) key = own;
  }
  mApp->PushMessage("msgbox_container_error", MSG_CLOSE, key, nullptr, mSndClickBad);
}

// Covers the clicked object and, while a pick is pending, the objects its completion sets going.
// New clicks and CompletePick both wait for this.
bool SpyRoom::IsNoActiveObjects() const {
  if (mActiveObj && mActiveObj->IsStillActive()) return false;
  if (mPickItemIndex < mItemsToFound.size())
    for (const SpyObject* object : mItemsToFound[mPickItemIndex].mObjectsToActivate)
      if (object->IsStillActive()) return false;
  return true;
}

void SpyRoom::DropPendingPick() {
  mPickItemIndex = NO_PICK;
  mActiveObj = nullptr;
  if (mApp) mApp->BlockInterface(false, GameApp::BLOCK_ITEM_PICK);
}

// Reading the flag clears it, so each series is reported once.
bool SpyRoom::IsStupidClickDetected() {
  const bool detected = mStupidClickDetected;
  mStupidClickDetected = false;
  return detected;
}

// True with mPickItemIndex set means a find; true with NO_PICK means a bad click. False covers the
// rest: a drag begun, a wrong drop, a tip shown, or another object that took the click.
bool SpyRoom::MouseClickObject(SpyObject* object) {
  if (mDragObj) {
    if (object == mContainer) {
      SpyObject* dragged = mDragObj;
      mContainer->OnMouseClick(true, dragged);
      mContainer->PlaySound(mSndClickGood);
      dragged->OnMouseClick(true, mContainer);
      uint32_t index = NO_PICK;
      // The type is the object's index within its item, and a negative one means it is not among
      // that item's objects. Only the first item holding it gives it up.
      for (size_t i = 0; i < mItemsToFound.size() && index == NO_PICK; ++i) {
        const int type = mItemsToFound[i].GetObjectType(dragged);
        if (type < 0) continue;
        mItemsToFound[i].DeleteObject(unsigned(type));
        index = uint32_t(i);
      }
      mActiveObj = dragged;
      // A good drop must not go through ReplaceDragObject, which would send the object back to its
      // start.
      mDragObj = nullptr;
      mPickItemIndex = index;
      return true;
    }
    // The item is looked up first, because ReplaceDragObject clears mDragObj.
    ShowPlaceError(FindItemByObject(mDragObj));
    ReplaceDragObject();
    return false;
  }

  const uint32_t index = FindItemByObject(object);
  // A bonus item cannot be found until its balloon has been shown once.
  const bool sought = index != NO_PICK && mItemsToFound[index].mValidObjectsCount != 0 &&
                      (!mItemsToFound[index].mBonus || mBonusItemHintShowed);
  if (sought) {
    Item& item = mItemsToFound[index];
    const int type = item.GetObjectType(object);
    // An object with no target can be neither found nor dropped anywhere: a bad click,
    // never a drag towards nothing.
    if (type >= 0 && item.mContainers[size_t(type)]) {
      if (object->IsMoveToTopEnabled()) SetObjectOnTop(object, true);
      mContainer = item.mContainers[size_t(type)];
      // An object that is its own container is found by the click alone; with another container it
      // has to be dragged there.
      if (mContainer == object) {
        object->OnMouseClick(true, nullptr);
        object->PlaySound(mSndClickGood);
        item.DeleteObject(unsigned(type));
        mActiveObj = object;
        mPickItemIndex = index;
        return true;
      }
      mDragObj = object;
      mDragObjX = object->GetX();
      mDragObjY = object->GetY();
      return false;
    }
    if (type == Item::TYPE_CONTAINER && object->IsEmpty()) {
      const std::wstring* tip = aLocaleServer::instance()->isStringExist("tip.cont." + mLocPrefix + item.mName);
      TipManager* tips = TipManager::getSingletonPtr();
      if (tip && tips) {
        const D3DXVECTOR2 at = object->GetHotspot(HST_HINT, true);
        if (tips->ShowTip(int(at.x), int(at.y), "container", *tip)) return false;
      }
    }
  } else if (object && !object->IsItemClickOnlyAllowed() && object->OnMouseClick(false, nullptr)) {
    mActiveObj = object;
    return false;
  }
  if (mSndClickBad) mSndClickBad->play();
  return true;
}

// The position is read outside the scene too, since UpdateDragAndClick moves a dragged object
// whatever inScene says.
bool SpyRoom::ReadMouse() {
  if (auto* input = static_cast<aInputServer*>(mApp->kernel_is)) input->getMouseCursorPos(mMouseX, mMouseY);
  return kSceneRect.isPointInRect(short(mMouseX), short(mMouseY));
}

void SpyRoom::UpdateMouseObject(bool inScene) {
  mMouseObj = nullptr;
  if (!inScene) return;
  auto hit = [this](SpyObject* object, bool tolerant) {
    return IsMouseOverObject(object, mMouseX - int(object->GetX()), mMouseY - int(object->GetY()), tolerant);
  };
  if (mDragObj) {
    // Only the target can be under a dragged object.
    if (const D3DXVECTOR2* drop = mDragObj->GetDropDistance()) {
      // Each axis is tested by itself, so the drop zone is a box. With a drop distance of (20,
      // 10), an offset of (-18, 9) hits and (5, 12) misses.
      const D3DXVECTOR2 v = mDragObj->GetDistanceTo(mContainer, HST_DRAG);
      if (std::fabs(v.x) <= drop->x && std::fabs(v.y) <= drop->y) mMouseObj = mContainer;
    } else if (hit(mContainer, true)) {
      mMouseObj = mContainer;
    }
    return;
  }
  // Raised objects first, each layer from the one drawn last.
  for (auto it = mRoomObjectsOnTop.rbegin(); it != mRoomObjectsOnTop.rend(); ++it) {
    SpyObject* object = *it;
    // Only objects in the find list get the one-pixel tolerance; the others need an exact hit.
    if (object->mIsOnTop && object->GetVisible() == SpyObject::V_VISIBLE && hit(object, object->mInFindList)) {
      mMouseObj = object;
      return;
    }
  }
  for (auto it = mRoomObjects.rbegin(); it != mRoomObjects.rend(); ++it) {
    SpyObject* object = *it;
    if (!object->mIsOnTop && object->GetVisible() == SpyObject::V_VISIBLE && hit(object, object->mInFindList)) {
      mMouseObj = object;
      return;
    }
  }
}

void SpyRoom::UpdateDragAndClick(float elapsed, bool inScene) {
  if (mDragObj) {
    // Keeps the object's drag hotspot under the mouse: with the mouse at 500 and a hotspot x of
    // 30, the object goes to 470.
    const D3DXVECTOR2 hold = mDragObj->GetHotspot(HST_DRAG, false);
    mDragObj->SetX(float(mMouseX) - hold.x);
    mDragObj->SetY(float(mMouseY) - hold.y);
  }
  if (mFailClicksCount > 0) mLastClickElapsed += elapsed;

  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (!inScene || !input || !input->isMouseButtonDownNow(0) || !IsNoActiveObjects()) return;
  FadeOutHint();
  if (!MouseClickObject(mMouseObj)) {
    mFailClicksCount = 0;
    mLastClickElapsed = 0;
    return;
  }
  if (mPickItemIndex == NO_PICK) {
    // A bad click: a series is three within TIME_BETWEEN_CLICKS of each other.
    if (mLastClickElapsed > TIME_BETWEEN_CLICKS) mFailClicksCount = 0;
    // Only the gap between neighbouring clicks counts. Bad clicks at 0, 1.0 and 2.0 seconds set
    // the flag; with the third at 2.2 the gap is 1.2, and the count starts again at 1.
    if (++mFailClicksCount == STUPID_CLICKS) {
      mFailClicksCount = 0;
      mStupidClickDetected = true;
    }
    mLastClickElapsed = 0;
    return;
  }

  // A find: the interface waits for the found object's show when the completion will have
  // something to say.
  const Item& picked = mItemsToFound[mPickItemIndex];
  const bool firstMessage = picked.GetObjectsFound() == 1 && picked.mMsgs[Item::OnFirstObject].mValid;
  // The +1 stands for this find, which CompletePick has not counted yet: with 11 of 12 found, this
  // one is the last. Objects to activate must force the block, because CompletePick activates them
  // only while mActiveObj is still set, and the branch without a block clears it.
  const bool block = picked.IsCompleted() ? mTotalFound + 1 == mTotalCount || picked.mMsgs[Item::OnLastObject].mValid ||
                                                !picked.mObjectsToActivate.empty() || firstMessage
                                          : firstMessage;
  if (block)
    mApp->BlockInterface(true, GameApp::BLOCK_ITEM_PICK);
  else
    mActiveObj = nullptr;
  mNoFoundsElapsed = 0;
  mFailClicksCount = 0;
  mLastClickElapsed = 0;
}

// Meant to be called repeatedly: it returns early until the found object, and then the objects it
// activates, have finished. mPickItemName is set only by the call that completes an item, and the
// next call clears it.
void SpyRoom::CompletePick() {
  mPickItemName = nullptr;
  if (mPickItemIndex >= mItemsToFound.size()) return;
  Item& picked = mItemsToFound[mPickItemIndex];
  if (mActiveObj && !mActiveObj->IsStillActive()) {
    // Cleared before the activation, so a later call cannot start the same objects again.
    mActiveObj = nullptr;
    if (picked.IsCompleted())
      for (SpyObject* object : picked.mObjectsToActivate) object->OnMouseClick(false, nullptr);
  }
  if (!IsNoActiveObjects()) return;

  UpdateItemsList(true);
  if (picked.IsCompleted()) {
    mPickItemName = &picked.mName;
    // A bonus item is left out of mTotalFound.
    if (picked.mBonus) {
      mHasBonusItem = false;
      if (mBonusItemButton) mBonusItemButton->SetVisible(false);
    } else {
      ++mTotalFound;
      if (picked.mClue) {
        ++mCluesFound;
        if (mSndFoundClue) mSndFoundClue->play();
      }
    }
    if (mPickItemIndex < mButtons.size()) mButtons[mPickItemIndex]->SetCrossOut(true, true);
    picked.mMsgs[Item::OnLastObject].Show();
    mApp->UpdateLevelStats();
  } else if (picked.GetObjectsFound() == 1) {
    picked.mMsgs[Item::OnFirstObject].Show();
  }
  // Comes last, as it resets the index used above and lifts the interface block.
  DropPendingPick();
}
