// The player's progress: the "app" entity with the level and the level flow, its children
// the rooms, the saves at the moves of the game, and the start of play from the title.
#include <algorithm>
#include <cmath>

#include "game/BonusRoom.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/RoomButton.h"
#include "game/SaveLoadSystem.h"
#include "game/ScenePlayer.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

// The checksum authenticates nothing: an edited or stale save must not set a level that
// does not exist or a clock that cannot run.
template <class T>
void clampLogged(T& value, T lowest, T highest, T fallback, const char* field) {
  if (!std::isfinite(double(value))) {
    a_log("GameApp::LoadSelf - saved %s is not a number, set to %g", field, double(fallback));
    value = fallback;
  } else if (value < lowest || value > highest) {
    T clamped = std::clamp(value, lowest, highest);
    a_log("GameApp::LoadSelf - saved %s %g out of range, set to %g", field, double(value), double(clamped));
    value = clamped;
  }
}

const float kMaxFloat = 3.4e38f;

}  // namespace

void GameApp::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
  PutValue(out, int32_t(Profile::Current.mLevelNum));
  PutValue(out, int32_t(Profile::Current.mReplayCount));
  PutValue(out, IsScenePlaying());
  PutValue(out, mScenePlayer ? mScenePlayer->GetLastPlayedScene() : std::string());
  PutValue(out, mSomeRoomsHidden);
  PutValue(out, mLevelCompleted);
  PutValue(out, mCompleteElapsed);
  PutValue(out, int32_t(mHintsCount));
  PutValue(out, mRemainTime);
  PutValue(out, mRemainTimeAtBonusStart);
  PutValue(out, gInGameTime);
  PutValue(out, mRoundEndMsgShowed);
  PutValue(out, false);  // new questions: none in this game
  PutValue(out, mNewEvidences);
  PutValue(out, mHelloMsgShowed);
}

bool GameApp::LoadSelf(SaveLoadSystem*, SaveReader& in) {
  int32_t levelNum = 0, replayCount = 0, hints = 0;
  bool scenePlaying = false, someRoomsHidden = false, levelCompleted = false, roundEndMsgShowed = false;
  bool newQuestions = false, newEvidences = false, helloMsgShowed = false;
  std::string lastScene;
  float completeElapsed = 0, remainTime = 0, remainTimeAtBonusStart = 0;
  double inGameTime = 0;
  // Read whole before anything changes: a short payload leaves the game as it was.
  if (!GetValue(in, levelNum) || !GetValue(in, replayCount) || !GetValue(in, scenePlaying) ||
      !GetValue(in, lastScene) || !GetValue(in, someRoomsHidden) || !GetValue(in, levelCompleted) ||
      !GetValue(in, completeElapsed) || !GetValue(in, hints) || !GetValue(in, remainTime) ||
      !GetValue(in, remainTimeAtBonusStart) || !GetValue(in, inGameTime) || !GetValue(in, roundEndMsgShowed) ||
      !GetValue(in, newQuestions) || !GetValue(in, newEvidences) || !GetValue(in, helloMsgShowed))
    return false;

  clampLogged(levelNum, int32_t(1), int32_t(std::max(gLevelsCount, 1)), int32_t(1), "level number");
  Profile::Current.mLevelNum = levelNum;
  Profile::Current.mReplayCount = replayCount;
  LoadLevel(true, scenePlaying, lastScene);

  clampLogged(hints, int32_t(0), int32_t(0x7FFFFFFF), int32_t(0), "hints count");
  clampLogged(remainTime, 0.0f, kMaxFloat, mRemainTime, "remaining time");
  clampLogged(remainTimeAtBonusStart, 0.0f, kMaxFloat, 0.0f, "remaining time at the bonus start");
  clampLogged(completeElapsed, 0.0f, kMaxFloat, 0.0f, "level end time");
  clampLogged(inGameTime, 0.0, 1e300, 0.0, "play time");
  mSomeRoomsHidden = someRoomsHidden;
  mLevelCompleted = levelCompleted;
  mCompleteElapsed = completeElapsed;
  mHintsCount = hints;
  mRemainTime = remainTime;
  mRemainTimeAtBonusStart = remainTimeAtBonusStart;
  gInGameTime = inGameTime;
  mRoundEndMsgShowed = roundEndMsgShowed;
  mNewQuestions = newQuestions;
  mNewEvidences = newEvidences;
  mHelloMsgShowed = helloMsgShowed;
  return true;
}

// The tip manager's "<tip_manager>" first, then the rooms.
void GameApp::SaveChildren(SaveLoadSystem* sl) {
  if (mTipManager) sl->SaveEntity(mTipManager);
  for (auto& entry : mRoomList) sl->SaveEntity(entry.second);
}

void GameApp::LoadChildren(SaveLoadSystem* sl) {
  if (mTipManager) sl->LoadEntity(mTipManager);
  for (auto& entry : mRoomList) sl->LoadEntity(entry.second);
}

void GameApp::SaveProgress() {
  if (!mSaveEnabled || !mProgressSLSystem) return;
  mProgressSLSystem->BeginSave(Profile::Current.GetFileName(), SAVE_FORMAT_VERSION);
  mProgressSLSystem->SaveEntity(this);
  mProgressSLSystem->Finish();
}

void GameApp::StartNewGame() {
  Profile::Current.mLevelNum = 1;
  Profile::Current.mReplayCount = 0;
  LoadLevel(true, true, std::string());
}

void GameApp::ShowRestoredRoomButtons() {
  for (auto& entry : mRoomList) {
    SpyRoom* room = FindSpyRoom(entry.first);
    if (!room || !room->IsLoaded() || room->GetTotalCount() == 0) continue;
    GUI::Widget* button = FindRoomButton(entry.first);
    if (!button) continue;
    bool clear = room->IsClear();
    GUI::Widget* mark = button->GetChildByIndex(1);
    if (mark) mark->SetVisible(!room->IsHidden() && clear);
    ShowRoomCount(button, !room->IsHidden() && !clear, room->GetTotalCount() - room->GetTotalFound());
  }
  UpdateLevelStats();
}

bool GameApp::HandleStartClick(const GUI::EventArgs&) {
  // Without a level file there is nothing to play: the title stays.
  if (gLevelsCount == 0) {
    a_log("GameApp::HandleStartClick - no level files, the game cannot start");
    return true;
  }
  if (mTitleWidget) mTitleWidget->SetVisible(false);
  for (GUI::Widget* w : {mPanelWidget, mMapWidget, mMapInfoWidget})
    if (w) w->SetVisible(true);
  mHelloMsgShowed = false;
  if (mTipManager) mTipManager->Reset(true);
  for (auto& entry : mRoomList) entry.second->Reset();

  bool resumed = false;
  if (mProgressSLSystem->BeginLoad(Profile::Current.GetFileName(), SAVE_FORMAT_VERSION)) {
    bool loaded = mProgressSLSystem->LoadEntity(this);
    resumed = mProgressSLSystem->Finish() && loaded;
    // A file without a level, or one that a room rejected, is begun anew.
    if (!resumed) {
      a_log("GameApp::HandleStartClick - the progress could not be restored, a new game begins");
      mHelloMsgShowed = false;
      if (mTipManager) mTipManager->Reset(true);
      for (auto& entry : mRoomList) entry.second->Reset();
    }
  }
  if (resumed)
    ShowRestoredRoomButtons();
  else
    StartNewGame();

  mActiveRoom = nullptr;
  mGameState = STATE_MAP;
  // A search that was over resumes in its bonus round, without the intro.
  if (mBonusRoom && AllItemsPicked()) {
    mRemainTime = mRemainTimeAtBonusStart;
    mBonusRoom->ShowIntroAfterEntry(false);
    GotoRoom("#bonus_room");
  }
  return true;
}
