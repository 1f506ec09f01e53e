// One frame of play on the map or in a room: the ambience, the level clock, the active room
// and what its finds lead to, the map's own prompts, and the end of a completed level with
// the move to the next level or, after the last one, back to the title.
#include "game/GameApp.h"
#include "game/CardRoom.h"
#include "game/EvidenceRoom.h"
#include "game/GameHelpers.h"
#include "game/LocFormat.h"
#include "game/PanelButton.h"
#include "game/ScenePlayer.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "game/TitleScreen.h"
#include "game/credits/CCreditsMain.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/locale/a_localeserver.h"

namespace {

// Fewer whole seconds than this left: the low-time warning.
const int kTimeLowSeconds = 121;
// The level end lasts at least this long.
const float kLevelEndTime = 3.0f;

// The point a tip of the panel's widget shows at: its middle across, `thirds` thirds down.
void tipPoint(GUI::Widget* w, int thirds, int& x, int& y) {
  aRect r = w->GetScreenRect();
  x = r.x + r.width / 2;
  y = r.y + thirds * (r.height / 3);
}

}  // namespace

// Clues must all be found, while up to mRandomLeft items may still be missing: with 30 items and
// mRandomLeft 4, 26 found are enough. UpdateActiveRoom asks this after a find to decide on the
// bonus round.
bool GameApp::AllItemsPicked() const {
  return mCluesCount == mCluesFound && mItemsFound + mRandomLeft >= mItemsCount;
}

void GameApp::UpdateGame() {
  if (mTitleAmbience && mTitleAmbience->IsPlaying()) mTitleAmbience->Stop();
  if (mGameState == STATE_MAP && mMapAmbience) {
    if (!mMapAmbience->IsPlaying()) mMapAmbience->Play();
    mMapAmbience->Update(mElapsed);
  }
  if (mActiveRoom && mActiveRoom->mAmbience) mActiveRoom->mAmbience->Update(mElapsed);
  // An open menu or a running scene freezes the rest of the frame: the clock, the room, the tips
  // and the level end. The ambience above goes on.
  if (mIngameMenuOpen || IsScenePlaying()) return;

  UpdateTime();
  UpdatePanelButtons();
  if (mGameState == STATE_ROOM && mActiveRoom) {
    UpdateActiveRoom();
    if (mParticlesMan) mParticlesMan->Update(mElapsed, 2, 3, -1);
  } else {
    mBackRoomName.clear();
    if (!IsMessageOpen()) {
      int x = 0, y = 0;
      // The greeting comes first and the clock's tip has to wait for a later frame without a
      // message, so the two do not start together.
      if (mGameState == STATE_MAP && !mHelloMsgShowed) {
        mHelloMsgShowed = true;
        PushMessage("msgbox_text", MSG_CLOSE_BLINK_ROOMS, MakeGreeting(), nullptr, nullptr);
      } else if (mTipManager && !mTipManager->IsAnyTipShowed() && mTimerWidget) {
        tipPoint(mTimerWidget, 1, x, y);
        mTipManager->ShowTip(x, y, "clock", std::wstring());
      }
      GUI::Widget* evidence = mBtnEvidRoom;
      auto* pulse = dynamic_cast<PanelButton*>(evidence);
      if (mTipManager && evidence && evidence->IsShown(true)) {
        if (!mTipManager->IsAnyTipShowed()) {
          tipPoint(evidence, 2, x, y);
          if (mTipManager->ShowTip(x, y, "evidence_room_intro", std::wstring()) && pulse) pulse->SetBlinking(true);
        }
        // It calls the player while its tip is up.
        if (pulse && pulse->IsBlinking() && !mTipManager->IsAnyTipShowed()) pulse->SetBlinking(false);
      }
    }
  }

  if (!IsMessageOpen() && mLevelCompleted) {
    mCompleteElapsed += mElapsed;
    if (mCompleteElapsed > kLevelEndTime) {
      // Held at the limit while the sound plays on, so that RenderLevelCompleted keeps drawing at
      // full size and opacity.
      mCompleteElapsed = kLevelEndTime;
      if (!mSndLevelCompleted || !mSndLevelCompleted->isPlaying()) FinishCompletedLevel();
    }
  }
  if (mTipManager) mTipManager->Update(mElapsed);
}

void GameApp::UpdateTime() {
  // A completed level cannot run out of time during its end.
  const bool pause = !mActiveRoom || mActiveRoom->IsTimePaused() || IsMessageOpen() ||
                     (mTipManager && mTipManager->IsAnyTipShowed()) || mLevelCompleted;
  // A change is taken over on a frame that turns the toggle to true. If it is true already, the
  // first frame turns it to false and the next one back to true, so the pause starts or ends one
  // frame late.
  if (pause != mTimePaused) {
    mTimePauseToggle = !mTimePauseToggle;
    if (mTimePauseToggle) mTimePaused = pause;
  }
  if (mTimePaused) {
    if (mTimerWidget) mTimerWidget->SetText(LocText("time_paused"));
    return;
  }

  gInGameTime += mElapsed;
  mRemainTime -= mElapsed;
  if (mRemainTime < 0) mRemainTime = 0;
  // Cut to whole seconds: 125.7 left shows as 02:05. The low-time warning thus starts when the
  // display reaches 02:00, and the time is over once less than one second is left.
  const int seconds = int(mRemainTime);
  if (mTimerWidget) mTimerWidget->SetText(L"%02d:%02d", seconds / 60, seconds % 60);
  if (!mTimeLowShowed && seconds < kTimeLowSeconds) {
    if (mSndTimeLow) mSndTimeLow->play();
    mTimeLowShowed = true;
    // The warning and the end of time do not share a frame: if the clock drops straight to 0, the
    // message follows in a later frame.
    return;
  }
  if (seconds == 0) PushMessage("msgbox_timeover", MSG_CLOSE_RESTART_LEVEL, std::wstring(), nullptr, mSndLevelFailed);
}

void GameApp::UpdateActiveRoom() {
  mActiveRoom->Update(mElapsed);
  // Update may have left the room, so the pointer is tested again. The cast below relies on the
  // type test, and finds are handled for spy rooms alone.
  if (!mActiveRoom || !mActiveRoom->IsRoomA(Room::ROOM_SPY)) return;
  auto* room = static_cast<SpyRoom*>(mActiveRoom);

  const bool clear = room->IsClear();
  if (!clear && room->IsStupidClickDetected()) {
    // The clock takes it to 0 in its next frame.
    mRemainTime -= STUPID_CLICK_PENALTY_TIME;
    PushMessage("msgbox_cheater_warning", MSG_CLOSE, std::wstring(), nullptr, mSndMultiClick);
    return;
  }
  if (!room->GetPickItemName()) return;

  if (mEvidenceRoom && mEvidenceRoom->AddItem(room->GetName() + "." + *room->GetPickItemName())) mNewEvidences = true;
  GUI::Widget* button = FindRoomButton(room->GetName());
  if (clear) {
    ShowRoomCount(button, false, 0);
    if (GUI::Widget* mark = button ? button->GetChildByIndex(1) : nullptr) mark->SetVisible(true);
    if (mCardRoom) mUnlockedCard = mCardRoom->UnlockCard(room->GetName());
  } else {
    ShowRoomCount(button, true, room->GetTotalCount() - room->GetTotalFound());
  }

  // Checked before the plain room message, since the find that clears a room can also be the last
  // one needed in the level; the bonus message then takes its place. mRoundEndMsgShowed keeps it
  // from coming twice, and rooms cleared later get the plain one.
  if (!mSomeRoomsHidden && !mRoundEndMsgShowed && AllItemsPicked()) {
    mRoundEndMsgShowed = true;
    mRemainTimeAtBonusStart = mRemainTime;
    aLocaleServer* locale = aLocaleServer::instance();
    const std::wstring* completed = locale ? locale->isStringExist(GetLevelLocString("completed")) : nullptr;
    if (completed)
      PushMessage("msgbox_wexcombe", MSG_CLOSE_PLAY_BONUS_ROUND, LocFormat(*completed, {mCluesFound}), nullptr,
                  mSndRoomClear);
    else
      PushMessage("msgbox_roomclear", MSG_CLOSE_PLAY_BONUS_ROUND, std::wstring(), nullptr, mSndRoomClear);
  } else if (clear) {
    PushMessage("msgbox_roomclear", MSG_CLOSE_EXIT_MAP, std::wstring(), nullptr, mSndRoomClear);
  }
}

// Starts the level end; UpdateGame then counts mCompleteElapsed up and calls FinishCompletedLevel.
// The interface stays blocked under BLOCK_LEVEL_END until that call lifts it, so the two must stay
// paired.
void GameApp::CompleteLevel() {
  BlockInterface(true, BLOCK_LEVEL_END);
  if (mTipManager) mTipManager->OnLevelCompleted();
  for (auto& entry : mRoomList) entry.second->OnLevelCompleted();
  mMusicMgr.StopCurrentMusic(true);
  if (mSndLevelCompleted) mSndLevelCompleted->play();
  mCompleteElapsed = 0;
  mLevelCompleted = true;
}

void GameApp::FinishCompletedLevel() {
  Room::SetExitReason(Room::EXIT_WIN);
  ExitActiveRoom(false);
  BlockInterface(false, BLOCK_LEVEL_END);

  // Levels count from 1: with 5 levels, finishing the 4th moves on to the 5th and finishing the
  // 5th ends the story.
  if (Profile::Current.mLevelNum >= gLevelsCount) {
    // The story is over: the next start begins anew at level 1.
    Profile::Current.DeleteSavedGame();
    for (GUI::Widget* w : {mMapInfoWidget, mMapWidget, mPanelWidget}) SetWidgetVisible(w, false);
    if (mCredits) mCredits->Restart();
    mCreditsActive = true;
    SetWidgetVisible(mCreditsBackBtn, true);
    if (mTitleScreen) mTitleScreen->Restart(false);
    mGameState = STATE_TITLE;
    if (mScenePlayer) mScenePlayer->PlayScene("final", false);
    return;
  }
  // The number goes up before LoadLevel and SaveProgress comes after it, so the saved progress is
  // that of the new level.
  ++Profile::Current.mLevelNum;
  Profile::Current.mReplayCount = 0;
  SetWidgetVisible(mMapInfoWidget, true);
  SetWidgetVisible(mMapWidget, true);
  LoadLevel(true, true, std::string());
  SaveProgress();
  mGameState = STATE_MAP;
}

void GameApp::RestartLevel() {
  Room::SetExitReason(Room::EXIT_FAIL);
  // A find's show cut short by the restart must not leave its block behind.
  if (mActiveRoom && mActiveRoom->IsRoomA(Room::ROOM_SPY)) static_cast<SpyRoom*>(mActiveRoom)->DropPendingPick();
  ExitActiveRoom(false);
  SetWidgetVisible(mMapInfoWidget, true);
  SetWidgetVisible(mMapWidget, true);
  ++Profile::Current.mReplayCount;
  if (mTipManager) mTipManager->Reset(false);
  if (mSndLevelFailed) mSndLevelFailed->stop();
  LoadLevel(true, false, std::string());
  SaveProgress();
  mGameState = STATE_MAP;
}

void GameApp::RenderLevelCompleted() {
  // The flag is set even if the picture is not found, so a missing one is not looked up again in
  // each frame.
  if (!mLevelCompletedImageFetched) {
    mImgLevelCompleted = mImageMan->GetImage("level_completed", "");
    mLevelCompletedImageFetched = true;
  }
  if (!mImgLevelCompleted) return;
  // Grows from 0.9 to 1.0 over the level end while the opacity goes from 0 to 1: after 1.5 s they
  // are 0.95 and 0.5. Half the scaled size is taken off below, which keeps the picture centred on
  // (600, 384).
  const float scale = 0.9f + mCompleteElapsed * 0.1f / kLevelEndTime;
  const D3DXVECTOR2 zoom(scale, scale);
  mImgLevelCompleted->drawf(600 - float(mImgLevelCompleted->getWidth()) * scale / 2,
                            384 - float(mImgLevelCompleted->getHeight()) * scale / 2,
                            D3DXCOLOR(1, 1, 1, mCompleteElapsed / kLevelEndTime), &zoom);
}
