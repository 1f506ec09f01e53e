// The map and the panel: the level's counts, the moves between the map and the rooms with
// the saves they make, the reveal of hidden rooms, the panel buttons of each frame and the
// rooms' own frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "game/RoomButton.h"
#include "game/SaveLoadSystem.h"
#include "progress_fixture.h"
#include "orvex/gui/a_guievent.h"

namespace {

using apptest::LevelTest;

class MapTest : public LevelTest {
 protected:
  // Level `level` on the map, as the start button leaves it.
  void onMap(int level) {
    // The state and the widgets are set by hand after the load, and the events are cleared last,
    // so that a test sees only the events of its own steps.
    loadLevel(level);
    app->mGameState = GameApp::STATE_MAP;
    app->mMapWidget->SetVisible(true);
    app->mMapInfoWidget->SetVisible(true);
    events.clear();
  }
  // Calls the handler directly with the map button as its widget; no mouse input is routed through
  // the GUI.
  bool pressMap(bool internal = false) {
    GUI::WidgetEventArgs args(widget("panel", "btn_map"));
    args.handled = internal;
    return app->HandleMapClick(args);
  }
  // An absent event gives events.size(), which is beyond each real position, so an EXPECT_LT fails
  // when the event on its left did not happen.
  size_t at(const std::string& event) {
    return size_t(std::find(events.begin(), events.end(), event) - events.begin());
  }
  // The study's event stands for the whole save, so a test that uses this needs a level with the
  // study loaded.
  bool saved() { return std::find(events.begin(), events.end(), "save study") != events.end(); }
};

TEST_F(MapTest, TheCountsAddUpTheLoadedVisibleRoomsAndEnableTheirButtons) {
  room("study")->SetCounts(12, 5, 2, 1);
  room("library")->SetCounts(3, 0, 1, 0);
  room("hall")->SetCounts(9, 0, 9, 0);  // not in the level
  loadLevel(2);
  room("study")->SetCounts(12, 5, 2, 1);
  // Only the study counts: 12 - 5 = 7 items and 2 - 1 = 1 clue remain. The hidden library's 3
  // items and the 9 of the unloaded hall are left out.
  app->UpdateLevelStats();
  EXPECT_EQ(app->mItemsCount, 12);
  EXPECT_EQ(app->mItemsFound, 5);
  EXPECT_TRUE(app->mSomeRoomsHidden) << "library is hidden";
  EXPECT_EQ(widget("panel", "items_remain")->GetText(), L"7 left");
  EXPECT_EQ(widget("panel", "clues_remain")->GetText(), L"1 clues");
  EXPECT_EQ(widget("info_map", "n_items")->GetText(), L"5 12");
  EXPECT_EQ(widget("info_map", "n_clues")->GetText(), L"1 of 2");
  // A button needs a loaded, visible room, not items to find: the kitchen has none and is still
  // enabled.
  const std::pair<const char*, bool> enabled[] = {
      {"study", true}, {"kitchen", true}, {"library", false}, {"hall", false}, {"hall_night", false}};
  for (auto [name, on] : enabled) EXPECT_EQ(app->mMapWidget->GetChild(name, false)->IsEnabled(true), on) << name;
}

TEST_F(MapTest, RoomToRoomSavesBeforeLeavingTheMapSavesAfterTheCountsAndMapToRoomDoesNot) {
  onMap(2);
  app->GotoRoom("study");
  EXPECT_EQ(events, std::vector<std::string>{"enter+ study"}) << "no save from the map";
  EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM);
  EXPECT_FALSE(app->mMapWidget->IsShown(true));
  EXPECT_FALSE(app->mMapInfoWidget->IsShown(true));
  EXPECT_EQ(app->mBackRoomName, "study");

  events.clear();
  app->GotoRoom("study");
  EXPECT_TRUE(events.empty()) << "the active room again: nothing";

  app->GotoRoom("kitchen");
  // The order is save, exit, enter. A save made after the exit would miss what the old room gives
  // up when it is left.
  ASSERT_TRUE(saved());
  EXPECT_LT(at("save study"), at("exit study")) << "saved while the old room still held its state";
  EXPECT_LT(at("exit study"), at("enter+ kitchen"));
  EXPECT_EQ(app->mActiveRoom, room("kitchen"));

  // The map saves the recount: the hidden library is in the saved flag.
  app->mSomeRoomsHidden = false;
  events.clear();
  pressMap();
  // Going to the map reverses the order of the move between rooms: the room is left first and the
  // save follows.
  EXPECT_EQ(events.front(), "exit+ kitchen");
  EXPECT_TRUE(saved());
  EXPECT_EQ(Room::GetExitReason(), Room::EXIT_USERRQ);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(app->mActiveRoom, nullptr);
  EXPECT_TRUE(app->mMapWidget->IsShown(true));
  // The file is read back into a separate object, so the check is on what was written and not on
  // the live application. From here on this local hides the helper saved().
  progresstest::App saved;
  SaveLoadSystem reader(1);
  ASSERT_TRUE(reader.BeginLoad(progressFile(), SAVE_FORMAT_VERSION));
  ASSERT_TRUE(reader.LoadEntity(&saved));
  reader.Finish();
  EXPECT_TRUE(saved.fields.someRoomsHidden);

  events.clear();
  pressMap();
  EXPECT_TRUE(events.empty()) << "on the map the button does nothing";
}

TEST_F(MapTest, AMissingOrUnloadedRoomIsLoggedAndChangesNothing) {
  onMap(1);
  // The cellar does not exist, while the library exists but is not loaded in level 1; both end in
  // the same message.
  for (const char* name : {"cellar", "library"}) {
    app->GotoRoom(name);
    EXPECT_NE(log().find(std::string("GotoRoom(") + name + ") failed - room not exist or not loaded!"),
              std::string::npos);
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(app->FindRoom("cellar"), nullptr);
  EXPECT_NE(log().find("GameApp::FindRoom - room 'cellar' not found!"), std::string::npos);
  EXPECT_EQ(app->FindRoom("kitchen"), room("kitchen"));
}

TEST_F(MapTest, LeavingWithEverythingPickedRevealsTheHiddenRoomsWithTheirCounts) {
  room("library")->SetCounts(4, 0, 0, 0);
  onMap(2);
  // The study has 3 of 3 items and the hidden library's 4 do not count, so everything is picked
  // while a room is still hidden. That pair of conditions is what triggers the reveal.
  room("study")->SetCounts(3, 3, 1, 1);
  app->UpdateLevelStats();
  app->GotoRoom("study");
  ASSERT_TRUE(app->AllItemsPicked());
  ASSERT_TRUE(app->mSomeRoomsHidden);
  pressMap();
  EXPECT_FALSE(room("library")->IsHidden());
  auto* library = static_cast<RoomButton*>(app->mMapWidget->GetChild("library", false));
  EXPECT_TRUE(library->IsBlinking());
  EXPECT_TRUE(button("library", 2)->IsShown(true));
  EXPECT_EQ(button("library", 2)->GetText(), L"4");
  EXPECT_FALSE(app->mSomeRoomsHidden);
  EXPECT_TRUE(library->IsEnabled(true)) << "counted after the reveal";
  // The recount runs after the reveal, so the total is the study's 3 plus the library's 4.
  EXPECT_EQ(app->mItemsCount, 7);
  EXPECT_NE(log().find("scene 'reveal' has 0 pages!"), std::string::npos);
  // Without the bonus room the end of the search leads to the map.
  app->GotoRoom("library");
  // Now all 7 items are found and no room is hidden, so there is nothing left to reveal.
  room("library")->SetCounts(4, 4, 0, 0);
  app->UpdateLevelStats();
  pressMap();
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_FALSE(library->IsBlinking()) << "entering a room stopped it";
}

TEST_F(MapTest, TheBackButtonsReturnToTheLastRoomOrTheMapAndTheSpecialRoomsAreOnlyLogged) {
  onMap(1);
  GUI::EventArgs args;
  app->HandleCardRoomClick(args);
  app->HandleEvidenceRoomClick(args);
  EXPECT_NE(log().find("no card room"), std::string::npos);
  EXPECT_NE(log().find("no evidence room"), std::string::npos);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);

  app->GotoRoom("kitchen");
  // Entering a room stores its own name as the back room, so the name has to be cleared or
  // replaced after GotoRoom. An empty name sends the player to the map.
  app->mBackRoomName.clear();
  // The reason is set to a win first, so that the change to EXIT_USERRQ can only come from leaving
  // by the button.
  Room::SetExitReason(Room::EXIT_WIN);
  app->HandleBackClick(args);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(Room::GetExitReason(), Room::EXIT_USERRQ);

  app->GotoRoom("kitchen");
  app->mBackRoomName = "study";
  app->HandleBackClick(args);
  EXPECT_EQ(app->mActiveRoom, room("study"));
}

TEST_F(MapTest, ARoomButtonEntersItsRoomAndTheHintButtonSpendsAHint) {
  onMap(1);
  // The handler finds the room through the clicked widget, the map's child of that name.
  GUI::WidgetEventArgs click(app->mMapWidget->GetChild("kitchen", false));
  app->HandleRoomClick(click);
  EXPECT_EQ(app->mActiveRoom, room("kitchen"));
  app->HandleHintClick(click);
  // Level 1 starts with 5 hints, and the one click takes one of them.
  EXPECT_EQ(app->GetHintsCount(), 4);
  EXPECT_EQ(events.back(), "hint kitchen");
  EXPECT_EQ(app->GetHintsPermission(), room("kitchen")->GetHintsPermission());
}

TEST_F(MapTest, ThePanelButtonsFollowTheLevelAndThePickedItems) {
  struct Case {
    int level;
    bool allPicked;
    bool evidence, map;
  };
  // Level 1 shows no evidence button and level 2 does. The map button is disabled once everything
  // is picked, which only the last case reaches.
  const Case cases[] = {{1, false, false, true}, {2, false, true, true}, {2, true, true, false}};
  for (const Case& c : cases) {
    // The trace number joins both inputs: 21 is level 2 with all items picked.
    SCOPED_TRACE(c.level * 10 + c.allPicked);
    onMap(c.level);
    // The other rooms are set to zero so that the study alone decides whether everything is
    // picked: 5 of 5 or 0 of 5.
    room("study")->SetCounts(5, c.allPicked ? 5 : 0, 0, 0);
    room("kitchen")->SetCounts(0, 0, 0, 0);
    room("library")->SetCounts(0, 0, 0, 0);
    app->UpdateLevelStats();
    // The panel buttons are set in the frame step, so the new counts reach them only after a tick.
    tick();
    EXPECT_EQ(widget("panel", "btn_evidroom")->IsShown(true), c.evidence);
    EXPECT_FALSE(widget("panel", "btn_evidroom_b")->IsShown(true));
    EXPECT_TRUE(widget("panel", "btn_cardroom")->IsShown(true));
    EXPECT_FALSE(widget("panel", "btn_cardroom_b")->IsShown(true));
    EXPECT_EQ(widget("panel", "btn_map")->IsEnabled(true), c.map);
  }
}

// A step too long to count still takes its input: the room is updated, with no time passing,
// so a click seen only in a slow frame is not lost.
TEST_F(MapTest, ADroppedStepUpdatesTheRoomWithoutTimePassing) {
  onMap(1);
  app->GotoRoom("study");
  tick();
  // The baselines are taken after an ordinary frame, so that only the long one is measured.
  const int updates = room("study")->updates;
  const float remain = app->mRemainTime;
  // At 0.3 seconds the step is over the limit: the room still gets its one update, with an elapsed
  // time of 0, and the level clock stands still.
  tick(0.3);
  EXPECT_EQ(room("study")->updates, updates + 1);
  EXPECT_EQ(room("study")->lastElapsed, 0.0f);
  EXPECT_EQ(app->mRemainTime, remain);
}

TEST_F(MapTest, TheActiveRoomIsUpdatedAndDrawnEachFrameAndTheMapForgetsTheBackRoom) {
  onMap(1);
  app->GotoRoom("study");
  int updates = room("study")->updates, renders = room("study")->renders;
  tick();
  tick();
  EXPECT_EQ(room("study")->updates, updates + 2);
  EXPECT_EQ(room("study")->renders, renders + 2);
  EXPECT_EQ(app->mBackRoomName, "study");
  pressMap();
  // The back room is checked after a frame on the map; while the room was active, frames left the
  // name alone.
  tick();
  EXPECT_EQ(app->mBackRoomName, "");
  EXPECT_EQ(room("study")->renders, renders + 2) << "no room is drawn on the map";
}

}  // namespace
