// Level loading: the rooms of a level file, its clock, hints and slack, its opening scene,
// the map's buttons and texts, the level's track, and the per-level locale keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "game/RoomButton.h"
#include "orvex/gui/a_guistatictext.h"

namespace {

using apptest::LevelTest;

// The names come in the iteration order of mRoomList, so comparing the vectors checks the order as
// well as the set.
std::vector<std::string> loadedRooms(GameApp& app) {
  std::vector<std::string> names;
  for (auto& entry : app.mRoomList)
    if (entry.second->IsLoaded()) names.push_back(entry.first);
  return names;
}

TEST_F(LevelTest, EachLevelFileLoadsItsRoomsInNameOrderAndSetsItsClockHintsAndSlack) {
  struct Case {
    int level;
    std::vector<std::string> rooms;
    float time;
    int hints, randomLeft;
    std::string unhideScene;
  };
  // Level 1 comes twice. The second time it follows level 4, so rooms and values left over from
  // another level would show.
  const Case cases[] = {
      // "room.library" is not a room section: the prefix is compared with case.
      {1, {"kitchen", "study"}, 600, 5, 1, ""},
      {2, {"kitchen", "library", "study"}, 500, 4, 2, "reveal"},
      {3, {"hall_night"}, 400, 3, 0, ""},
      {4, {"hall", "hall_night", "study"}, 300, 2, 0, ""},
      {1, {"kitchen", "study"}, 600, 5, 1, ""},
  };
  EXPECT_EQ(gLevelsCount, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    events.clear();
    // Each flag is set and the clock is moved beforehand, so the checks below see a reset made by
    // the load and not a value that was already clear.
    app->mLevelCompleted = app->mTimeLowShowed = app->mRoundEndMsgShowed = app->mNewEvidences = true;
    gInGameTime = 12;
    loadLevel(c.level);
    EXPECT_EQ(loadedRooms(*app), c.rooms) << "every other room is unloaded";
    std::vector<std::string> loads;
    for (const std::string& r : c.rooms) loads.push_back("load " + r);
    // The whole event list is compared: the loads must come in name order, with no other event
    // between or after them.
    EXPECT_EQ(events, loads);
    EXPECT_EQ(app->mRemainTime, c.time);
    EXPECT_EQ(app->mHintsCount, c.hints);
    EXPECT_EQ(app->mRandomLeft, c.randomLeft);
    EXPECT_EQ(app->mUnhideScene, c.unhideScene);
    EXPECT_FALSE(app->mLevelCompleted || app->mTimeLowShowed || app->mRoundEndMsgShowed || app->mNewEvidences);
    EXPECT_EQ(gInGameTime, 0);
  }
}

// A missing key and a missing section both give 0, but they leave different lines in the log. In
// the second case 77 and 9 stand in the room's section and must not be taken for the level's
// values.
TEST_F(LevelTest, AbsentKeysReadAsZeroAndAFileWithoutGeneralTakesNothingFromOtherSections) {
  struct Case {
    const char* file;
    float time;
    int hints;
    const char* logged;
  };
  const Case cases[] = {
      {"[General]\nTime=90\n[Room.study]\n", 90, 0, "Cannot find key \"HintsCount\""},
      // The rooms' loading leaves the reader on a room section that has a "Time".
      {"[Room.study]\nTime=77\nHintsCount=9\n", 0, 0, "has no section General"},
      {nullptr, 0, 0, "has no section General"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "missing");
    // A null text stands for a level file that does not exist, so the file written by the case
    // before has to be removed.
    if (c.file)
      put("gameres/levels/07.ini", c.file);
    else
      std::remove(content.file("gameres/levels/07.ini").c_str());
    loadLevel(7);
    EXPECT_EQ(app->mRemainTime, c.time);
    EXPECT_EQ(app->mHintsCount, c.hints);
    EXPECT_EQ(app->mRandomLeft, 0);
    EXPECT_NE(log().find(c.logged), std::string::npos);
  }
}

// A scene name replaces the level's own start scene, "intro" in level 1, but does not start
// anything by itself: without playScene even "other" is not played.
TEST_F(LevelTest, TheOpeningSceneIsTheOneAskedForElseTheLevelsStartScene) {
  struct Case {
    bool playScene;
    std::string scene;
    const char* played;  // null: nothing
  };
  const Case cases[] = {
      {true, "", "intro"},
      {false, "", nullptr},
      {true, "other", "other"},
      {false, "other", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene + (c.playScene ? " played" : ""));
    // The log keeps growing over the cases, so only the part added by this load is searched.
    size_t before = log().size();
    loadLevel(1, c.playScene, c.scene);
    std::string lines = log().substr(before);
    // The line about 0 pages is the trace a played scene leaves here; its absence means that no
    // scene was started.
    bool logged = lines.find("has 0 pages") != std::string::npos;
    EXPECT_EQ(logged, c.played != nullptr) << lines;
    if (c.played) {
      EXPECT_NE(lines.find(std::string("scene '") + c.played + "'"), std::string::npos);
    }
  }
}

TEST_F(LevelTest, TheTrackIsThePlaylistLineOfTheLevelModuloItsLength) {
  // With three tracks the line is (level - 1) % 3 counted from 0: level 4 gives 0, "one.ogg"
  // again, and level 6 gives 2, "three.ogg".
  const std::pair<int, const char*> cases[] = {{1, "one.ogg"}, {2, "two.ogg"}, {3, "three.ogg"}, {4, "one.ogg"},
                                               {6, "three.ogg"}, {7, "one.ogg"}};
  for (auto [level, track] : cases) {
    SCOPED_TRACE(level);
    loadLevel(level);
    EXPECT_EQ(app->mMusicMgr.GetCurrentMusicName(), track);
  }
}

TEST_F(LevelTest, TheMapButtonsShowTheCountsOfTheLoadedVisibleRoomsAndStopBlinking) {
  // Both rooms have something to find, but only the study may show its number, since the library
  // is hidden in level 2.
  room("study")->SetCounts(4, 0, 0, 0);
  room("library")->SetCounts(3, 0, 0, 0);
  for (RoomButton* b : app->mRoomButtons) b->SetBlinking(true);
  // The mark is shown beforehand so that the load has to hide it.
  button("study", 1)->SetVisible(true);
  loadLevel(2);
  EXPECT_TRUE(room("library")->IsHidden());
  EXPECT_FALSE(button("study", 1)->IsShown(true)) << "the cleared mark";
  EXPECT_TRUE(button("study", 2)->IsShown(true));
  EXPECT_EQ(button("study", 2)->GetText(), L"4");
  EXPECT_FALSE(button("kitchen", 2)->IsShown(true)) << "nothing to find";
  EXPECT_FALSE(button("library", 2)->IsShown(true)) << "hidden";
  for (RoomButton* b : app->mRoomButtons) EXPECT_FALSE(b->IsBlinking());
}

TEST_F(LevelTest, ANightRoomShowsItsButtonWhenLoadedAndTheDayButtonOtherwise) {
  struct Case {
    int level;
    bool day, night;
  };
  // Level 3 loads only the night hall, level 1 neither hall and level 4 both. The day button is
  // hidden only when the night room is loaded without its day room.
  const Case cases[] = {{3, false, true}, {1, true, false}, {4, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    loadLevel(c.level);
    EXPECT_EQ(app->mMapWidget->GetChild("hall", false)->IsShown(true), c.day);
    EXPECT_EQ(app->mMapWidget->GetChild("hall_night", false)->IsShown(true), c.night);
  }
}

TEST_F(LevelTest, TheInformationPanelShowsTheLevelAndItsComment) {
  loadLevel(2);
  EXPECT_EQ(widget("info_map", "level_num")->GetText(), L"Level 2");
  auto* comment = static_cast<GUI::StaticText*>(widget("info_map", "pellard_comment"));
  EXPECT_EQ(comment->GetText().substr(0, 9), L"A comment");
  // Level 1 is loaded second on purpose: its spacing must not depend on the comment shown before.
  loadLevel(1);
  EXPECT_EQ(comment->GetText(), L"A short comment.");
  EXPECT_EQ(comment->GetLineSpacing(), 6.0f) << "the script's spacing comes back for a short text";
}

TEST_F(LevelTest, LevelKeysCarryTheLevelNumberWithoutLeadingZeros) {
  const struct {
    int level;
    const char* suffix;
    const char* key;
  } cases[] = {{3, "title", "lev3.title"}, {12, "completed", "lev12.completed"}, {1, "title", "lev1.title"}};
  for (const auto& c : cases) {
    // GetLevelLocString takes only the suffix; the number comes from the current profile, which
    // must therefore be set first.
    Profile::Current.mLevelNum = c.level;
    EXPECT_EQ(GetLevelLocString(c.suffix), c.key);
  }
}

// The first argument of LoadLevel tells whether this is the normal game. Once a load with false
// has cleared mSaveEnabled, a later load with true does not set it again, and SaveProgress then
// writes no file.
TEST_F(LevelTest, ALoadOutsideTheNormalGameTurnsSavingOffForTheRun) {
  Profile::Current.mLevelNum = 1;
  app->LoadLevel(false, false, "");
  EXPECT_FALSE(app->mSaveEnabled);
  app->LoadLevel(true, false, "");
  EXPECT_FALSE(app->mSaveEnabled);
  app->mGameState = GameApp::STATE_MAP;
  app->SaveProgress();
  EXPECT_FALSE(testsupport::exists(progressFile()));
}

}  // namespace
