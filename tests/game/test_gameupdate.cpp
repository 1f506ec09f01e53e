// The game's frame on the map and in a room: the level clock and its pause, the low-time
// warning and the time-over box, the random-click penalty, what a completed item leads to,
// the first-map greeting, the end of the search, the level end with the next or the last
// level, and the clock's warning pulse.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/app/play_fixture.h"
#include "game/RoomButton.h"
#include "orvex/gfx/a_graphserver.h"

namespace {

using apptest::PlayTest;

class UpdateTest : public PlayTest {
 protected:
  // The text is the one the last frame left on the widget, so a test calls tick() before it reads
  // this.
  std::wstring clockText() { return app->mTimerWidget->GetText(); }
};

// The clock drops the fraction after the frame's 1/30 s is taken off: 125.5 becomes 125.47 and
// shows 02:05. The warning compares the unrounded time with 121, so 121.2 (121.17 after the frame)
// stays quiet and 120.9 (120.87) warns. The level ends when the whole seconds reach 0, which is
// why 0.7 is already time over.
TEST_F(UpdateTest, TheClockShowsWholeSecondsWarnsOnceBelow121AndEndsAt0) {
  struct Case {
    float remain;
    bool warned;  // before the frame
    const wchar_t* shown;
    bool warning;  // the low-time sound in this frame
    bool timeOver;
  };
  const Case cases[] = {
      {125.5f, false, L"02:05", false, false},
      {121.2f, false, L"02:01", false, false},
      {120.9f, false, L"02:00", true, false},
      {60.5f, true, L"01:00", false, false},
      // The warning's frame ends the update: the time-over box waits for the next one.
      {0.7f, false, L"00:00", true, false},
      {0.7f, true, L"00:00", false, true},
  };
  inRoom(1, "study");
  aSound* low = app->mSndTimeLow;
  ASSERT_NE(low, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remain);
    // The box of an earlier case would hold the clock, and a sound still running would count as
    // played in this frame, so both are cleared before the tick.
    clearQueue();
    low->stop();
    app->mRemainTime = c.remain;
    app->mTimeLowShowed = c.warned;
    tick();
    EXPECT_EQ(clockText(), c.shown);
    EXPECT_EQ(played(low), c.warning);
    EXPECT_EQ(app->mTimeLowShowed, c.warned || c.warning);
    EXPECT_EQ(front(), c.timeOver ? "msgbox_timeover" : "");
    if (c.timeOver) {
      EXPECT_EQ(app->mMsgCloseResult, MSG_CLOSE_RESTART_LEVEL);
    }
    // By now the flag is set in each of these cases, either by the table or by the frame above.
    // The same time is put back for a second frame, which must stay silent.
    if (c.remain < 121) {
      low->stop();
      app->mRemainTime = c.remain;
      tick();
      EXPECT_FALSE(played(low)) << "once a level";
    }
  }
}

// The warning uses up the first frame even at 0 seconds, so the time-over box comes one frame
// later. Closing that box restarts the level, which brings back level 3's 400 seconds, clears the
// warning flag so that the replay can warn again, and stops the failure sound.
TEST_F(UpdateTest, ALevelWithoutTimeWarnsInItsFirstRunningFrameAndEndsInTheNext) {
  inRoom(3, "hall_night");
  app->mRemainTime = 0;
  tick();
  EXPECT_TRUE(played(app->mSndTimeLow));
  EXPECT_EQ(front(), "");
  tick();
  EXPECT_EQ(front(), "msgbox_timeover");
  EXPECT_TRUE(played(app->mSndLevelFailed));
  // Closing it plays the level again from the map.
  closeBox("msgbox_timeover");
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(Profile::Current.mReplayCount, 1);
  EXPECT_FLOAT_EQ(app->mRemainTime, 400);
  EXPECT_FALSE(app->mTimeLowShowed);
  EXPECT_FALSE(played(app->mSndLevelFailed));
}

TEST_F(UpdateTest, TheClockStandsOnTheMapBehindAMessageAndInTheMenuAndTakesAChangeEveryOtherFrame) {
  loadLevel(1);
  app->mGameState = GameApp::STATE_ROOM;
  app->mActiveRoom = room("study");
  app->mRemainTime = 100;
  // An eighth of a second is exact in binary, so the subtraction leaves no rounding error: 100
  // becomes 99.875, shown as 01:39.
  const float step = 0.125f;
  // Runs one frame and tells whether the clock moved in it. Each call therefore uses up a frame,
  // and the order of the calls below is part of the test.
  auto runs = [&] {
    float before = app->mRemainTime;
    tick(step);
    return app->mRemainTime < before;
  };
  ASSERT_TRUE(runs());
  EXPECT_EQ(clockText(), L"01:39");
  // The first change of the run is taken at once, the next one a frame later.
  ASSERT_TRUE(push("msgbox_text", MSG_CLOSE, L"x"));
  EXPECT_FALSE(runs());
  EXPECT_EQ(clockText(), L"paused");
  closeBox("msgbox_text");
  EXPECT_FALSE(runs()) << "the second change waits a frame";
  EXPECT_TRUE(runs());
  app->mIngameMenuOpen = true;
  // The frame stops before the pause is looked at, so no change is taken and the clock runs again
  // in the first frame after the menu closes.
  EXPECT_FALSE(runs()) << "the menu holds the whole frame";
  app->mIngameMenuOpen = false;
  EXPECT_TRUE(runs());

  // On the map the clock stands, once the change is taken over a frame later.
  app->mActiveRoom = nullptr;
  app->mGameState = GameApp::STATE_MAP;
  // Without this the first map frame would queue the greeting, and the clock would stand because
  // of a message instead of the map.
  app->mHelloMsgShowed = true;
  EXPECT_TRUE(runs());
  // Changes are taken every other frame, so several frames are checked, not one: a clock that ran
  // in alternate frames would show here.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(runs());
  EXPECT_EQ(clockText(), L"paused");
}

TEST_F(UpdateTest, RandomClicksCost30SecondsAndTheClockThenEndsTheLevel) {
  inRoom(1, "study");
  room("study")->SetCounts(3, 0, 0, 0);
  app->UpdateLevelStats();
  app->mRemainTime = 20;
  room("study")->ReportStupidClicks();
  tick();
  // The frame's own time goes off as well as the penalty: 20 - 0.033 - 30 = -10.033. The value is
  // not clamped in this frame, and the warning box then holds the clock until it is closed.
  EXPECT_NEAR(app->mRemainTime, 20 - 1.0f / 30 - 30, 1e-3) << "negative until the clock's next frame";
  EXPECT_EQ(front(), "msgbox_cheater_warning");
  EXPECT_EQ(app->mMsgCloseResult, MSG_CLOSE);
  EXPECT_TRUE(played(app->mSndMultiClick));
  closeBox("msgbox_cheater_warning");
  // After the close the clock may need another frame to leave its pause, so up to three are
  // allowed, and the loop stops once a box is up.
  for (int i = 0; i < 3 && front().empty(); ++i) tick();
  EXPECT_EQ(clockText(), L"00:00");
  EXPECT_FLOAT_EQ(app->mRemainTime, 0);
  EXPECT_EQ(front(), "msgbox_timeover");

  // A clear room keeps its clicks to itself.
  clearQueue();
  // 3 of 3 found makes the room clear, which is the condition under which the report brings no
  // warning box.
  room("study")->SetCounts(3, 3, 0, 0);
  app->mRemainTime = 500;
  room("study")->ReportStupidClicks();
  tick();
  EXPECT_GT(app->mRemainTime, 400);
  EXPECT_EQ(front(), "");
}

TEST_F(UpdateTest, ACompletedItemUpdatesTheRoomButtonAndQueuesTheRoomOrRoundEnd) {
  struct Case {
    const char* what;
    int level;
    const char* roomName;
    int total, found, clues, cluesFound;  // of the room after the find
    int kitchenFound;                      // of its 4 items
    bool roundEndShown;                    // before
    const char* box;
    MsgCloseResult result;
    const wchar_t* text;
  };
  // Level 1: study and kitchen, 7 items with RandomLeft 1; level 2 hides the library;
  // level 4 (study and the halls, no slack) has the "completed" text.
  const Case cases[] = {
      {"an item of an unfinished room", 1, "study", 3, 2, 0, 0, 1, false, "", MSG_CLOSE, nullptr},
      {"a cleared room, items left elsewhere", 1, "study", 3, 3, 0, 0, 1, false, "msgbox_roomclear",
       MSG_CLOSE_EXIT_MAP, nullptr},
      {"the search's end without the level's text", 1, "study", 3, 3, 1, 1, 3, false, "msgbox_roomclear",
       MSG_CLOSE_PLAY_BONUS_ROUND, nullptr},
      {"the search's end in an unfinished room", 1, "study", 3, 2, 0, 0, 4, false, "msgbox_roomclear",
       MSG_CLOSE_PLAY_BONUS_ROUND, nullptr},
      {"the search's end with the level's text", 4, "study", 3, 3, 2, 2, 0, false, "msgbox_wexcombe",
       MSG_CLOSE_PLAY_BONUS_ROUND, L"All 2 clues found."},
      {"a cleared room while rooms are hidden", 2, "study", 3, 3, 0, 0, 3, false, "msgbox_roomclear",
       MSG_CLOSE_EXIT_MAP, nullptr},
      {"a cleared room after the round-end box", 1, "study", 3, 3, 1, 1, 3, true, "msgbox_roomclear",
       MSG_CLOSE_EXIT_MAP, nullptr},
      {"an item of an unfinished room after the search's end", 1, "study", 3, 2, 0, 0, 4, true, "", MSG_CLOSE,
       nullptr},
  };
  // CompleteNext() is given the address of this string, and the item is dealt with in the later
  // tick(), so it is declared outside the loop to outlive both.
  const std::string item = "key";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearQueue();
    // The rooms keep their counts from one case to the next and feed the level's totals, so all of
    // them start from zero.
    for (const char* name : {"study", "kitchen", "library", "hall", "hall_night"}) room(name)->SetCounts(0, 0, 0, 0);
    room("kitchen")->SetCounts(4, c.kitchenFound, 0, 0);
    inRoom(c.level, c.roomName);
    app->mRoundEndMsgShowed = c.roundEndShown;
    app->mRemainTime = 321;
    room(c.roomName)->SetCounts(c.total, c.found, c.clues, c.cluesFound);
    // The totals are summed from the rooms, so this has to follow SetCounts(); otherwise the frame
    // would judge the search by old numbers.
    app->UpdateLevelStats();
    room(c.roomName)->CompleteNext(&item);
    tick();
    EXPECT_EQ(front(), c.box);
    if (*c.box) {
      EXPECT_EQ(app->mMsgCloseResult, c.result);
    }
    if (c.text) {
      EXPECT_EQ(widget(c.box, "text")->GetText(), c.text);
    }
    const bool clear = c.found == c.total;
    // Child 1 of the button is the cleared mark and child 2 the number of items left. Exactly one
    // of them is up.
    EXPECT_EQ(button(c.roomName, 1)->IsShown(true), clear) << "the cleared mark";
    EXPECT_EQ(button(c.roomName, 2)->IsShown(true), !clear) << "the count";
    if (!clear) {
      EXPECT_EQ(button(c.roomName, 2)->GetText(), std::to_wstring(c.total - c.found));
    }
    if (c.result == MSG_CLOSE_PLAY_BONUS_ROUND) {
      EXPECT_TRUE(app->mRoundEndMsgShowed);
      // The tolerance covers the frame's 1/30 s, about 0.033, taken off before the box is queued.
      EXPECT_NEAR(app->mRemainTimeAtBonusStart, 321, 0.05) << "the clock when the box was queued";
    }
    // The completed item must be used up by the first frame: a second one may not queue its box
    // again.
    tick();
    EXPECT_EQ(app->mOpenMsgs.size(), *c.box ? 1u : 0u) << "one box for one find";
  }
}

// The slack counts as if it were found: 8 + 2 makes 10 and ends the search, 7 + 2 does not. A
// missing clue keeps it open even with 10 of 10 items. A negative slack asks for more than the
// total: 6 - 2 is 4, short of 5. A level with nothing to find is over at once.
TEST_F(UpdateTest, TheSearchIsOverWithEveryClueAndTheFoundItemsPlusTheSlack) {
  struct Case {
    int total, found, clues, cluesFound, randomLeft;
    bool picked;
  };
  const Case cases[] = {
      {10, 8, 3, 3, 2, true}, {10, 7, 3, 3, 2, false}, {10, 10, 3, 2, 2, false},
      {0, 0, 0, 0, 0, true},  {5, 6, 0, 0, -2, false}, {5, 3, 0, 0, -2, false},
  };
  for (const Case& c : cases) {
    app->mItemsCount = c.total;
    app->mItemsFound = c.found;
    app->mCluesCount = c.clues;
    app->mCluesFound = c.cluesFound;
    app->mRandomLeft = c.randomLeft;
    EXPECT_EQ(app->AllItemsPicked(), c.picked) << c.total << " " << c.found << " " << c.cluesFound;
  }
}

// The greeting is tied to mHelloMsgShowed, which is set as the box is queued. The two frames at
// the end, with the box closed and the game still on the map, show that the flag holds it back.
TEST_F(UpdateTest, TheFirstMapGreetsThePlayerOnceAndClosingItMakesTheRoomsBlink) {
  loadLevel(1);
  app->mGameState = GameApp::STATE_MAP;
  app->mHelloMsgShowed = false;
  tick();
  EXPECT_EQ(front(), "msgbox_text");
  EXPECT_EQ(widget("msgbox_text", "text")->GetText(), L"Welcome, Ann.");
  EXPECT_EQ(app->mMsgCloseResult, MSG_CLOSE_BLINK_ROOMS);
  EXPECT_TRUE(app->mHelloMsgShowed);
  closeBox("msgbox_text");
  auto* study = static_cast<RoomButton*>(app->mMapWidget->GetChild("study", false));
  auto* library = static_cast<RoomButton*>(app->mMapWidget->GetChild("library", false));
  EXPECT_TRUE(study->IsBlinking());
  EXPECT_FALSE(library->IsBlinking()) << "not in the level";
  tick();
  tick();
  EXPECT_EQ(front(), "");
}

// Eight steps of 0.125 s make 1.0, the next eight run behind a box and add nothing, and sixteen
// more make 3.0. All these sums are exact in binary, so the test can tell "at 3 s" from "past 3
// s": the level changes in the following frame, at 3.125.
TEST_F(UpdateTest, TheLevelEndLastsThreeSecondsOfNoMessageAndLeadsToTheNextLevel) {
  // A count other than 0, so that its reset by the next level can be seen.
  Profile::Current.mReplayCount = 3;
  inRoom(1, "study");
  app->CompleteLevel();
  EXPECT_TRUE(app->mLevelCompleted);
  EXPECT_TRUE(app->IsInterfaceBlocked());
  const float step = 0.125f;
  for (int i = 0; i < 8; ++i) tick(step);
  // A box holds the count.
  ASSERT_TRUE(push("msgbox_text", MSG_CLOSE, L"x"));
  for (int i = 0; i < 8; ++i) tick(step);
  EXPECT_FLOAT_EQ(app->mCompleteElapsed, 1.0f);
  closeBox("msgbox_text");
  for (int i = 0; i < 16; ++i) tick(step);
  EXPECT_FLOAT_EQ(app->mCompleteElapsed, 3.0f);
  EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM) << "exactly 3 s is not yet over";
  EXPECT_EQ(Profile::Current.mLevelNum, 1);

  // Earlier events are dropped so that the first one recorded is the first thing the level change
  // does, leaving the room.
  events.clear();
  tick(step);
  EXPECT_EQ(Profile::Current.mLevelNum, 2);
  EXPECT_EQ(Profile::Current.mReplayCount, 0);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(app->mActiveRoom, nullptr);
  EXPECT_EQ(Room::GetExitReason(), Room::EXIT_WIN);
  EXPECT_FALSE(app->IsInterfaceBlocked());
  EXPECT_FALSE(app->mLevelCompleted);
  EXPECT_TRUE(app->mMapWidget->IsShown(true));
  EXPECT_TRUE(app->mMapInfoWidget->IsShown(true));
  EXPECT_FLOAT_EQ(app->mRemainTime, 500) << "level 2's clock";
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "exit study") << "left without its sound";
  EXPECT_NE(std::find(events.begin(), events.end(), "save study"), events.end()) << "the next level is saved";
  EXPECT_TRUE(testsupport::readFile(progressFile()).size() > 0);
}

// The search ended with a second left: the level's end must not run the clock out.
TEST_F(UpdateTest, TheClockStandsThroughTheLevelEnd) {
  inRoom(1, "study");
  app->mRemainTime = 1;
  // With the warning already given, no frame is spent on it: a clock that still ran would bring
  // the time-over box after a second, well within the three seconds of the level end.
  app->mTimeLowShowed = true;
  app->CompleteLevel();
  // 30 frames of 0.125 s are 3.75 s, enough to pass the end. The loop stops at the level change,
  // so that level 2 is not played on.
  for (int i = 0; i < 30 && Profile::Current.mLevelNum == 1; ++i) {
    tick(0.125);
    EXPECT_EQ(front(), "");
  }
  EXPECT_EQ(Profile::Current.mLevelNum, 2);
  // A restart through the time-over box would have raised this to 1.
  EXPECT_EQ(Profile::Current.mReplayCount, 0);
}

TEST_F(UpdateTest, TheLastLevelDeletesTheProgressAndReturnsToTheTitle) {
  inRoom(4, "study");
  // The progress is written first, so that the empty file at the end shows a deletion and not a
  // save that never happened.
  app->SaveProgress();
  ASSERT_FALSE(testsupport::readFile(progressFile()).empty());
  app->mPanelWidget->SetVisible(true);
  app->CompleteLevel();
  // The end falls in the 25th frame; the other five run on the title and must not disturb it.
  for (int i = 0; i < 30; ++i) tick(0.125);
  EXPECT_EQ(app->mGameState, GameApp::STATE_TITLE);
  EXPECT_EQ(app->mActiveRoom, nullptr);
  EXPECT_TRUE(testsupport::readFile(progressFile()).empty()) << "the next start begins at level 1";
  // The profile keeps the last level's number. It is the missing progress that makes the next
  // start a new game.
  EXPECT_EQ(Profile::Current.mLevelNum, 4);
  for (GUI::Widget* w : {app->mMapWidget, app->mMapInfoWidget, app->mPanelWidget}) EXPECT_FALSE(w->IsShown(true));
  EXPECT_TRUE(app->mCreditsActive);
  EXPECT_FALSE(app->IsInterfaceBlocked());
  EXPECT_NE(log().find("scene 'final' has 0 pages!"), std::string::npos);
}

// The warning's alpha (120 - remaining) * 0.3 / 120 + 0.4 sin(6 pi t) runs below 0: packed
// as it stands it wrapped to a bright pulse when it should be gone.
TEST_F(UpdateTest, TheClocksLowTimePulseStaysBetweenTransparentAndOpaque) {
  struct Case {
    float remain;
    float dt;     // the hand's angle grows by it
    int expected;  // the grey of the warning's centre over black
  };
  // t = 0.25: sin = -1, alpha -0.4 -> 0; t = 0.5: sin = 0, alpha 0.3 at 0 s left.
  const Case cases[] = {{120, 0.25f, 0}, {0, 0.25f, 77}};
  app->mTimeLowShowed = true;
  app->mTimePaused = false;
  aGraphServer* gs = aGraphServer::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remain);
    app->mRemainTime = c.remain;
    // The handler takes its time step from this field. It is set by hand because the handler is
    // called directly here, without a tick().
    app->mElapsed = c.dt;
    ASSERT_TRUE(gs->beginScene());
    // Over a black target the colour read back comes from what the handler draws, so the low byte
    // at the centre measures the warning's alpha.
    gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    GUI::WidgetEventArgs args(app->mTimerWidget);
    app->HandleClockRender(args);
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, w, h));
    gs->endScene();
    aRect r = app->mTimerWidget->GetScreenRect();
    // The frame is stored row by row, so the index is y * width + x, here for the middle of the
    // timer widget on the screen.
    const uint32_t centre = frame[size_t(r.y + r.height / 2) * size_t(w) + size_t(r.x + r.width / 2)];
    EXPECT_NEAR(int(centre & 0xFF), c.expected, 3);
  }
}

}  // namespace
