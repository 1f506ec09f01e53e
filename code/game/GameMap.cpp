// The map, the panel and the moves between the map and the rooms: the counts of the level,
// the panel buttons of each frame, the reveal of hidden rooms, the panel clock and the
// dimming of the map behind a message.
#include <algorithm>
#include <cmath>

#include "game/BonusRoom.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/LocFormat.h"
#include "game/RoomButton.h"
#include "game/ScenePlayer.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

// These names are keys of mRoomList. The card and evidence rooms are also the two that GotoRoom
// never records as the place to go back to.
const char* const kCardRoom = "#card_room";
const char* const kEvidenceRoom = "#evidence_room";
const char* const kBonusRoom = "#bonus_room";
const float kPi = 3.14159265f;
// The hour hand turns once in 720 s, the minute hand once in 60 s.
const float kClockPeriod = 720.0f;

// A widget that the layout lacks is skipped, so the callers pass on FindWidget results unchecked.
void setText(GUI::Widget* w, const char* formatKey, std::initializer_list<LocArg> args) {
  if (w) w->SetText(LocFormat(LocText(formatKey), args));
}

}  // namespace

// Null stands for both an unknown name and a room of another kind. The ROOM_SPY test is what makes
// the static_cast below valid.
SpyRoom* GameApp::FindSpyRoom(const std::string& name) const {
  auto it = mRoomList.find(name);
  if (it == mRoomList.end() || !it->second->IsRoomA(Room::ROOM_SPY)) return nullptr;
  return static_cast<SpyRoom*>(it->second);
}

// A room's button on the map bears the room's own key in mRoomList. HandleRoomClick relies on the
// same rule the other way round and passes the button's name to GotoRoom.
GUI::Widget* GameApp::FindRoomButton(const std::string& name) const {
  return FindWidget(mMapWidget, name.c_str(), false);
}

// The count is the button's third child; the second is the mark that ShowRestoredRoomButtons shows
// for a cleared room. Hiding leaves the old text in place.
void GameApp::ShowRoomCount(GUI::Widget* button, bool show, int count) {
  GUI::Widget* text = button ? button->GetChildByIndex(2) : nullptr;
  if (!text) return;
  if (show) text->SetText(L"%d", count);
  text->SetVisible(show);
}

Room* GameApp::FindRoom(std::string name) {
  auto it = mRoomList.find(name);
  if (it != mRoomList.end()) return it->second;
  a_log("GameApp::FindRoom - room '%s' not found!", name.c_str());
  return nullptr;
}

void GameApp::GotoRoom(std::string roomName) {
  // Asking for the room already open does nothing: no save, no exit and no second Enter.
  if (mActiveRoom && mActiveRoom->GetName() == roomName) return;
  auto it = mRoomList.find(roomName);
  // Tested before anything changes, so a refused move leaves the current room or the map as it
  // was.
  if (it == mRoomList.end() || !it->second->IsLoaded()) {
    a_log("GotoRoom(%s) failed - room not exist or not loaded!", roomName.c_str());
    return;
  }
  SetWidgetVisible(mMapWidget, false);
  SetWidgetVisible(mMapInfoWidget, false);
  ResetRoomsBlinking();
  if (mTipManager) mTipManager->HideAllTips();
  // From room to room the progress is saved while the old room still holds its state.
  if (mActiveRoom) {
    SaveProgress();
    ExitActiveRoom(false);
  }
  mActiveRoom = it->second;
  mActiveRoom->Enter(mSndRoomEnter);
  // Card and evidence rooms are side trips. Going from a search room to the card room and on to
  // the evidence room keeps the search room's name, and HandleBackClick returns there.
  if (roomName != kEvidenceRoom && roomName != kCardRoom) mBackRoomName = roomName;
  mGameState = STATE_ROOM;
}

void GameApp::ExitActiveRoom(bool playSound) {
  // Stopping comes before Exit, or a sound started by Exit would be cut off at once. It also
  // happens when no room is active.
  if (mSoundMan) mSoundMan->StopAll();
  if (!mActiveRoom) return;
  mActiveRoom->Exit(playSound ? mSndRoomExit : nullptr);
  mActiveRoom = nullptr;
}

HintsPermission GameApp::GetHintsPermission() const {
  return mActiveRoom ? mActiveRoom->GetHintsPermission() : HINTS_DISABLED_HERE;
}

// Counts everything anew from the search rooms, so it has to run after any change to what is found
// or hidden. It also sets which room buttons can be clicked.
void GameApp::UpdateLevelStats() {
  mItemsCount = mItemsFound = mCluesCount = mCluesFound = 0;
  mSomeRoomsHidden = false;
  for (auto& entry : mRoomList) {
    SpyRoom* room = FindSpyRoom(entry.first);
    if (!room) continue;
    bool counted = room->IsLoaded() && !room->IsHidden();
    if (counted) {
      mItemsCount += room->GetTotalCount();
      mItemsFound += room->GetTotalFound();
      mCluesCount += room->GetCluesCount();
      mCluesFound += room->GetCluesFound();
    } else if (room->IsLoaded()) {
      // A room that is not loaded does not raise the flag, as UnhideRooms could not reveal it
      // either.
      mSomeRoomsHidden = true;
    }
    if (GUI::Widget* button = FindRoomButton(entry.first)) button->SetEnabled(counted);
  }
  // The panel shows what is left, the map what is found and the total: with 5 of 12 items found,
  // the panel gets 7 and the map 5 and 12.
  setText(FindWidget(mPanelWidget, "items_remain"), "fmt_items_remain", {mItemsCount - mItemsFound});
  setText(FindWidget(mPanelWidget, "clues_remain"), "fmt_clues_remain", {mCluesCount - mCluesFound});
  setText(FindWidget(mMapInfoWidget, "n_items"), "fmt_n_items", {mItemsFound, mItemsCount});
  setText(FindWidget(mMapInfoWidget, "n_clues"), "fmt_n_clues", {mCluesFound, mCluesCount});
}

void GameApp::UpdatePanelButtons() {
  bool inRoom = mGameState == STATE_ROOM && mActiveRoom;
  bool inCardRoom = inRoom && mActiveRoom->IsRoomA(Room::ROOM_CARD);
  SetWidgetVisible(mBtnCardRoom, !inCardRoom);
  SetWidgetVisible(mBtnCardRoomBack, inCardRoom);

  // On level 1 both evidence buttons stay hidden; from level 2 exactly one of the pair is shown.
  bool evidence = Profile::Current.mLevelNum >= 2;
  bool inEvidenceRoom = inRoom && mActiveRoom->IsRoomA(Room::ROOM_EVIDENCE);
  SetWidgetVisible(mBtnEvidRoom, evidence && !inEvidenceRoom);
  SetWidgetVisible(mBtnEvidRoomBack, evidence && inEvidenceRoom);

  // With everything picked the player cannot click through to the map. HandleMsgCloseClick still
  // gets there, since it calls HandleMapClick itself.
  bool mapAllowed = !AllItemsPicked();
  for (GUI::Widget* map : {mBtnMap, mIngameMapBtn})
    if (map) map->SetEnabled(mapAllowed);
}

void GameApp::UnhideRooms() {
  for (RoomButton* button : mRoomButtons) {
    SpyRoom* room = FindSpyRoom(button->GetName());
    if (!room || !room->IsLoaded() || !room->IsHidden()) continue;
    room->Unhide();
    // The blinking lasts until GotoRoom next enters a room and resets every button.
    button->SetBlinking(true);
    ShowRoomCount(button, true, room->GetTotalCount());
  }
  mSomeRoomsHidden = false;
}

void GameApp::ResetRoomsBlinking() {
  for (RoomButton* button : mRoomButtons) button->SetBlinking(false);
}

bool GameApp::HandleMapClick(const GUI::EventArgs& e) {
  // Internal callers set handled to keep the exit reason they chose, such as EXIT_WIN from
  // HandleMsgCloseClick; a real click counts as the player's request.
  if (!e.handled) Room::SetExitReason(Room::EXIT_USERRQ);
  if (mGameState == STATE_MAP) return true;
  // Read once, before the room is left and hidden rooms are opened, so both decisions below rest
  // on the same answer.
  bool picked = AllItemsPicked();
  // The search is over: the bonus round comes before the map.
  if (mActiveRoom && mActiveRoom->IsRoomA(Room::ROOM_SPY) && !mSomeRoomsHidden && picked && mBonusRoom) {
    mBonusRoom->ShowIntroAfterEntry(true);
    GotoRoom(kBonusRoom);
    return true;
  }
  ExitActiveRoom(true);
  if (picked && mSomeRoomsHidden) {
    UnhideRooms();
    if (!mUnhideScene.empty() && mScenePlayer) mScenePlayer->PlayScene(mUnhideScene, true);
  }
  // Follows the reveal so that the new rooms are counted and their buttons enabled, and precedes
  // the save, which stores mSomeRoomsHidden.
  UpdateLevelStats();
  SaveProgress();
  SetWidgetVisible(mMapWidget, true);
  SetWidgetVisible(mMapInfoWidget, true);
  mGameState = STATE_MAP;
  return true;
}

bool GameApp::HandleRoomClick(const GUI::EventArgs& e) {
  if (GUI::Widget* button = EventWidget(e)) GotoRoom(button->GetName());
  return true;
}

bool GameApp::HandleCardRoomClick(const GUI::EventArgs&) {
  // Set before GotoRoom, which may exit the active room.
  Room::SetExitReason(Room::EXIT_USERRQ);
  if (!mCardRoom)
    a_log("GameApp::HandleCardRoomClick - the game has no card room");
  else
    GotoRoom(kCardRoom);
  return true;
}

bool GameApp::HandleEvidenceRoomClick(const GUI::EventArgs&) {
  Room::SetExitReason(Room::EXIT_USERRQ);
  if (!mEvidenceRoom)
    a_log("GameApp::HandleEvidenceRoomClick - the game has no evidence room");
  else
    GotoRoom(kEvidenceRoom);
  return true;
}

bool GameApp::HandleBackClick(const GUI::EventArgs&) {
  Room::SetExitReason(Room::EXIT_USERRQ);
  // With no room recorded, back means the map.
  if (mBackRoomName.empty()) {
    GUI::EventArgs internal;
    internal.handled = true;
    HandleMapClick(internal);
  } else {
    GotoRoom(mBackRoomName);
  }
  return true;
}

bool GameApp::HandleHintClick(const GUI::EventArgs&) {
  // Outside a room no hint is spent.
  if (!mActiveRoom) return true;
  --mHintsCount;
  mActiveRoom->ShowHint();
  if (mSndShowHint) mSndShowHint->play();
  return true;
}

bool GameApp::HandleClockClick(const GUI::EventArgs&) {
  mPauseElapsed = 0;
  mGamePaused = true;
  BlockInterface(true, BLOCK_PAUSE);
  return true;
}

bool GameApp::HandleClockRender(const GUI::EventArgs& e) {
  if (!mClockImagesFetched) {
    InitImagesList(*mImageMan, "", "clock_hand_h", &mImgClockHandH, "clock_hand_m", &mImgClockHandM, "clock_overlay",
                   &mImgClockOverlay, "clock_warning", &mImgClockWarning, nullptr);
    mClockImagesFetched = true;
  }
  // The angle is kept in seconds and advances only here, so the hands stand still during the menu
  // and either kind of pause.
  if (!mIngameMenuOpen && !mGamePaused && !mTimePaused) {
    mClockAngle += mElapsed;
    // 720 s is one full turn of the hour hand and twelve of the minute hand, so neither jumps at
    // the wrap.
    if (mClockAngle >= kClockPeriod) mClockAngle -= kClockPeriod;
  }
  GUI::Widget* clock = EventWidget(e);
  if (!clock) return true;
  aRect r = clock->GetScreenRect();
  int cx = r.x + r.width / 2, cy = r.y + r.height / 2;

  // The hands are drawn 4 pixels up and left of the centre, which puts this pivot exactly on it.
  const D3DXVECTOR2 pivot(4, 4);
  if (mImgClockHandH)
    mImgClockHandH->draw(short(cx - 4), short(cy - 4), 0xFFFFFFFF, nullptr, -mClockAngle * kPi / 360 + kPi / 2, &pivot);
  if (mImgClockHandM)
    mImgClockHandM->draw(short(cx - 4), short(cy - 4), 0xFFFFFFFF, nullptr, -mClockAngle * kPi / 30 + kPi / 2, &pivot);
  auto centred = [cx, cy](aImage* img, unsigned color) {
    if (img) img->draw(short(cx - img->getWidth() / 2), short(cy - img->getHeight() / 2), color);
  };
  centred(mImgClockOverlay, 0xFFFFFFFF);
  // The base grows from 0 at 120 s left to 0.3 at none, and the sine adds up to 0.4 either way,
  // three times a second. At 60 s the sum runs from -0.25 to 0.55, shown as 0 to 0.55. The pulse
  // follows mClockAngle, so it freezes with the hands.
  if (mTimeLowShowed) {
    // The colour packing keeps the low bits of a component outside 0..1: the pulse would wrap.
    float alpha = std::clamp((120 - mRemainTime) * 0.3f / 120 + 0.4f * std::sin(6 * kPi * mClockAngle), 0.0f, 1.0f);
    centred(mImgClockWarning, D3DXCOLOR(1, 1, 1, alpha));
  }
  return true;
}

bool GameApp::HandleMapEndRender(const GUI::EventArgs& e) {
  GUI::Widget* map = EventWidget(e);
  if (!map || mOpenMsgs.empty()) return true;
  FetchOverlayImages();
  // The image's size divides below, so an empty image must not get past here.
  if (!mImgWhiteDot || mImgWhiteDot->getWidth() == 0 || mImgWhiteDot->getHeight() == 0) return true;
  aRect r = map->GetScreenRect();
  // Stretches the small image over the whole map: a width of 800 over an image 4 wide gives a
  // scale of 200.
  D3DXVECTOR2 scale(float(r.width) / float(mImgWhiteDot->getWidth()), float(r.height) / float(mImgWhiteDot->getHeight()));
  mImgWhiteDot->draw(short(r.x), short(r.y), 0x90000000, &scale);
  return true;
}

bool GameApp::HandlePanelAppear(const GUI::EventArgs& e) {
  if (GUI::Widget* panel = EventWidget(e)) panel->MoveToFront();
  return true;
}

bool GameApp::HandleMapAppear(const GUI::EventArgs&) { return true; }

bool GameApp::HandleRoomEnter(const GUI::EventArgs&) { return true; }

bool GameApp::HandleRoomLeave(const GUI::EventArgs&) { return true; }
