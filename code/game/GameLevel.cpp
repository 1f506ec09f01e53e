// Level loading: the level file decides which rooms take part, the clock, the hints and the
// item slack; the map's information panel, buttons and the level's music follow from it.
#include <algorithm>
#include <cstdio>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/LoadingBar.h"
#include "game/LocFormat.h"
#include "game/RoomButton.h"
#include "game/ScenePlayer.h"
#include "game/SpyRoom.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

const char* const kPlaylist = "data:music/playlist.txt";
// The bonus, card and evidence rooms, by the names their classes give them.
const char* const kSpecialRooms[] = {"#bonus_room", "#card_room", "#evidence_room"};
const char* const kRoomPrefix = "Room.";
// Must stay the length of kRoomPrefix: it serves both to compare the prefix and to cut it off.
const size_t kRoomPrefixLength = 5;

}  // namespace

std::string GetLevelLocString(const char* suffix) {
  // Level 3 with "title" gives "lev3.title"; the number is not padded here, unlike in the level
  // file names.
  return "lev" + std::to_string(Profile::Current.mLevelNum) + "." + suffix;
}

void GameApp::LoadLevel(bool normal, bool playScene, std::string sceneName) {
  mSaveEnabled = mSaveEnabled && normal;
  mLevelCompleted = false;

  char fileName[50];
  // Two digits at least: level 7 reads "data:levels/07.ini".
  std::snprintf(fileName, sizeof fileName, "data:levels/%02d.ini", Profile::Current.mLevelNum);
  aOptionsFile level(fileName);

  // The special rooms belong to every level, then the file's "Room." sections in order.
  std::vector<Room*> set;
  for (const char* special : kSpecialRooms) {
    auto it = mRoomList.find(special);
    if (it != mRoomList.end()) set.push_back(it->second);
  }
  for (level.firstSection(); !level.isEndOfSections(); level.nextSection()) {
    std::string section = level.getCurrentSectionName();
    if (section.compare(0, kRoomPrefixLength, kRoomPrefix) != 0) continue;
    std::string name = section.substr(kRoomPrefixLength);
    auto it = mRoomList.find(name);
    if (it == mRoomList.end()) {
      // Content and map out of step: the level goes on without the room.
      a_log("GameApp::LoadLevel - %s names room '%s' that the map does not have, skipped", fileName, name.c_str());
      continue;
    }
    set.push_back(it->second);
  }
  auto inSet = [&set](Room* room) { return std::find(set.begin(), set.end(), room) != set.end(); };

  // The bar's total is summed over the level's rooms before any of them loads, so the bar has its
  // full length from the start.
  int total = 0;
  for (Room* room : set) total += room->GetResourcesCount();
  LoadingBar::Reset(total);
  LoadingBar::UpdateRender(-1);
  // The walk covers the whole map of rooms, not just the set, so that rooms left over from the
  // previous level are unloaded. Loading therefore runs in name order, not in the order of the
  // file's sections.
  for (auto& entry : mRoomList) {
    if (inSet(entry.second))
      entry.second->LoadResources(level);
    else
      entry.second->UnloadResources();
  }
  if (mSoundMan) mSoundMan->SetVolumeAll(Profile::Current.mSoundVolume);
  PlayLevelMusic();

  // Has to follow the load loop, because the counts depend on which rooms are loaded and hidden. A
  // button without a hidden-object room, or whose room has no items, shows no count.
  for (RoomButton* button : mRoomButtons) {
    if (GUI::Widget* mark = button->GetChildByIndex(1)) mark->SetVisible(false);
    SpyRoom* room = FindSpyRoom(button->GetName());
    bool show = room && room->IsLoaded() && !room->IsHidden() && room->GetTotalCount() != 0;
    ShowRoomCount(button, show, show ? room->GetTotalCount() : 0);
  }
  ResetRoomsBlinking();

  // This makes "General" the current section, and the reads below depend on it staying so. Without
  // the section the level starts with zero time, hints and slack, and with no scenes of its own.
  bool general = level.goSectionByName("General");
  if (!general) a_log("GameApp::LoadLevel - %s has no section General", fileName);
  mRemainTime = general ? float(level.getIntFromCurrentSection("Time")) : 0.0f;
  mHintsCount = general ? level.getIntFromCurrentSection("HintsCount") : 0;
  mRandomLeft = general ? level.getIntFromCurrentSection("RandomLeft") : 0;
  SetLevelTexts();

  mUnhideScene = general && level.isKeyExistInCurrentSection("UnhideScene") ? level.getFromCurrentSection("UnhideScene")
                                                                           : std::string();
  // A scene passed by the caller wins over the level's own; neither plays unless playScene is set.
  if (sceneName.empty() && general && level.isKeyExistInCurrentSection("StartScene"))
    sceneName = level.getFromCurrentSection("StartScene");
  if (playScene && !sceneName.empty() && mScenePlayer) mScenePlayer->PlayScene(sceneName, true);

  ShowDayNightButtons();

  gInGameTime = 0;
  mRoundEndMsgShowed = mNewQuestions = mNewEvidences = mTimeLowShowed = false;
  mUnlockedCard = nullptr;
  // Comes last, when the rooms, the item slack and the flags are already those of the new level.
  UpdateLevelStats();
}

void GameApp::PlayLevelMusic() {
  // The playlist is read once per run; later levels only move its position.
  if (!mPlaylistLoaded) {
    mPlaylist.load(kPlaylist);
    mMusicMgr.LoadMusic(mPlaylist, 1.0f);
    mPlaylistLoaded = true;
  }
  int count = int(mPlaylist.size());
  // Leaving here also keeps the modulo below from dividing by zero.
  if (count == 0) {
    a_log("GameApp::LoadLevel - the playlist %s is empty, the level plays no music", kPlaylist);
    return;
  }
  // Levels go round the playlist: with 5 tracks level 1 takes index 0, level 5 index 4 and level 6
  // index 0 again. The remainder keeps its sign, so level 0 gives -1, which the next line turns
  // into 4.
  int index = (Profile::Current.mLevelNum - 1) % count;
  if (index < 0) index += count;
  mPlaylist.setPosition(unsigned(index));
  mMusicMgr.ChangeCurrentMusic(mPlaylist.getCurrentElem(), Profile::Current.mMusicVolume, true, true);
}

void GameApp::SetLevelTexts() {
  if (GUI::Widget* number = FindWidget(mMapInfoWidget, "level_num"))
    number->SetText(LocFormat(LocText("level_header"), {Profile::Current.mLevelNum}));
  GUI::Widget* widget = FindWidget(mMapInfoWidget, "pellard_comment");
  auto* comment = dynamic_cast<GUI::StaticText*>(widget);
  if (!comment) return;
  // Kept before the first change, because a long comment overwrites the widget's spacing; reading
  // it anew on a later level could pick up the tightened value.
  if (!mCommentLineSpacingKept) {
    mCommentLineSpacing = comment->GetLineSpacing();
    mCommentLineSpacingKept = true;
  }
  comment->SetText(LocText(GetLevelLocString("title")));
  // The normal spacing is restored before the height is measured, so a short comment does not
  // inherit the tight setting of the level before.
  comment->SetLineSpacing(mCommentLineSpacing);
  // A long comment is set tighter, with the spacing the script keeps in the tag.
  int height = int(comment->GetTextHeight());
  // A negative height would turn into a huge number in the unsigned comparison below.
  if (height < 0) height = 0;
  if (unsigned(height) > comment->GetHeight()) comment->SetLineSpacing(float(comment->GetTag()));
}

void GameApp::ShowDayNightButtons() {
  for (auto& entry : mRoomList) {
    const std::string& night = entry.first;
    const std::string dayName = DayRoomName(night);
    // DayRoomName gives back other names unchanged, so an equal length means this is not a night
    // room.
    if (!entry.second->IsRoomA(Room::ROOM_SPY) || dayName.size() == night.size()) continue;
    auto day = mRoomList.find(dayName);
    if (day == mRoomList.end()) continue;
    bool nightLoaded = entry.second->IsLoaded();
    bool dayLoaded = day->second->IsLoaded();
    if (GUI::Widget* button = FindRoomButton(night)) button->SetVisible(nightLoaded);
    // The day button is also shown when neither room is loaded, so the pair never loses both
    // buttons. It is hidden only when the night room alone is loaded; with both loaded, both show.
    if (GUI::Widget* button = FindRoomButton(day->first)) button->SetVisible(dayLoaded || !nightLoaded);
  }
}
