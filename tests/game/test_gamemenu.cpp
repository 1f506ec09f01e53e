// The in-game menu and the help: the menu freezes the room, the clock and the sounds until
// it is left, its map and exit buttons leave as the player asked (the exit only after a
// "yes", with the progress saved), and the help offers its pages by level and room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "game/Room.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guievent.h"
#include "platform/double/test_audio.h"
#include "platform/p_fsound.h"
#include "sound_encode.h"

namespace {

using apptest::LevelTest;

// A room of one of the special kinds, standing in for the card and evidence rooms.
class KindRoom : public Room {
 public:
  KindRoom(const std::string& name, Type type) : Room(name), mType(type) {}
  // Answers yes for one kind only, so the help can tell the card room from the evidence room
  // without the real classes.
  bool IsRoomA(Type type) const override { return type == mType; }
  void Render() override {}

 private:
  Type mType;
};

class MenuTest : public LevelTest {
 protected:
  // "show_hint" is a loud tone here, so that the mixed output tells paused from playing.
  MenuTest() {
    // One second of stereo at 44100 Hz. The sign flips every 100 samples, which is 50 frames, and
    // no sample is zero, so a playing tone cannot be mistaken for silence.
    std::vector<int16_t> tone(44100 * 2);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = (i / 100) % 2 ? 12000 : -12000;
    // gtest constructs the fixture before it calls SetUp, so the file is in place by then.
    put("gameres/sounds/show_hint.wav", content::wavBytes(tone, 44100, 2));
  }
  // The captured device must outlive the sound kit, which the application closes last.
  ~MenuTest() override {
    // The members of this class are destroyed before those of the base. Leaving the application to
    // the base would close the sound kit after the captured device had gone, so it is shut down
    // and released here.
    if (app && app->kernel_gs) app->FinalCleanup();
    app.reset();
  }

  void onMap(int level) {
    loadLevel(level);
    app->mGameState = GameApp::STATE_MAP;
    // The start button is not pressed here, so the widgets are put by hand into the state of a
    // running game, with the title hidden.
    for (GUI::Widget* w : {app->mMapWidget, app->mMapInfoWidget, app->mPanelWidget}) w->SetVisible(true);
    app->mTitleWidget->SetVisible(false);
    events.clear();
  }
  void inRoom(int level, const char* name) {
    onMap(level);
    app->GotoRoom(name);
    // ASSERT_EQ needs a function that returns void, and on failure it ends only this helper, not
    // the calling test.
    ASSERT_EQ(app->mGameState, GameApp::STATE_ROOM);
    events.clear();
  }

  using Handler = bool (GameApp::*)(const GUI::EventArgs&);
  // Each handler must return true, so every press also checks that the click was taken.
  void press(Handler handler, GUI::Widget* w) {
    GUI::WidgetEventArgs args(w);
    EXPECT_TRUE((app.get()->*handler)(args));
  }
  void openMenu() { press(&GameApp::HandleMenuClick, widget("panel", "btn_menu")); }
  GUI::Widget* menu() { return widget("ingame_menu"); }
  GUI::Widget* confirm() { return widget("confirm_save_exit"); }
  // The last widget in the draw list is drawn last, over the others.
  bool isFront(GUI::Widget* w) { return app->mRootWidget->GetDrawList().back() == w; }

  // A looping tone stands for the sounds of the map or the room.
  void playSound() { app->mSndShowHint->play(true); }
  // Takes a block from the mixer and looks for one sample other than zero; paused and stopped
  // sounds both give plain zeros.
  bool audible() {
    std::vector<int16_t> out = platform::fsound::mix(2048);
    return std::any_of(out.begin(), out.end(), [](int16_t s) { return s != 0; });
  }
  bool has(const std::string& event) { return std::find(events.begin(), events.end(), event) != events.end(); }

  // The order matters: useAudio refers to audio, so audio is declared first and destroyed last.
  platform::CapturedAudio audio;
  platform::ScopedAudioDevice useAudio{audio};
};

TEST_F(MenuTest, TheMenuFreezesTheRoomTheClockAndTheSoundsUntilItIsResumed) {
  inRoom(1, "study");
  playSound();
  ASSERT_TRUE(audible());

  openMenu();
  EXPECT_TRUE(app->mIngameMenuOpen);
  EXPECT_TRUE(menu()->IsShown(true));
  EXPECT_TRUE(isFront(menu()));
  EXPECT_FALSE(audible());
  // The clock and the update count are taken with the menu already open; five frames must leave
  // both unchanged.
  float time = app->mRemainTime;
  int updates = room("study")->updates;
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(app->mRemainTime, time);
  EXPECT_EQ(room("study")->updates, updates);

  press(&GameApp::HandleIngameResumeClick, widget("ingame_menu", "resume"));
  EXPECT_FALSE(app->mIngameMenuOpen);
  EXPECT_FALSE(menu()->IsShown(true));
  EXPECT_TRUE(audible());
  // One frame after the menu is left, the room gets exactly one update: the five frozen frames are
  // not made up.
  tick();
  EXPECT_EQ(room("study")->updates, updates + 1);
  EXPECT_LT(app->mRemainTime, time);
}

TEST_F(MenuTest, TheMenusMapButtonLeavesTheRoomOrOnTheMapResumesItsSounds) {
  inRoom(1, "study");
  playSound();
  openMenu();
  // Starting from a win shows that the menu itself sets the reason to EXIT_USERRQ.
  Room::SetExitReason(Room::EXIT_WIN);
  press(&GameApp::HandleIngameMapClick, widget("ingame_menu", "map"));
  EXPECT_FALSE(app->mIngameMenuOpen);
  EXPECT_FALSE(menu()->IsShown(true));
  EXPECT_EQ(Room::GetExitReason(), Room::EXIT_USERRQ);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_TRUE(has("exit+ study")) << "left with its exit sound";
  EXPECT_FALSE(audible()) << "the paused sounds are stopped with the room";

  // On the map no room is left: the map's sounds must not stay paused.
  playSound();
  // The tone is playing again when the menu opens, so the silence checked next comes from the
  // pause. Resuming is the only way it can be heard after the map button.
  openMenu();
  EXPECT_FALSE(audible());
  press(&GameApp::HandleIngameMapClick, widget("ingame_menu", "map"));
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_FALSE(app->mIngameMenuOpen);
  EXPECT_TRUE(audible());
}

TEST_F(MenuTest, ExitAsksFirstNoKeepsTheMenuAndYesSavesAndReturnsToTheTitle) {
  inRoom(2, "kitchen");
  openMenu();
  press(&GameApp::HandleIngameExitClick, widget("ingame_menu", "exit"));
  EXPECT_TRUE(confirm()->IsShown(true));
  EXPECT_TRUE(isFront(confirm()));

  // A "no" closes just the question. The menu stays open, so the next tick must not update the
  // room, and there is neither an exit nor a save.
  int updates = room("kitchen")->updates;
  press(&GameApp::HandleIngameExitConfirmClick, widget("confirm_save_exit", "btn_no"));
  EXPECT_FALSE(confirm()->IsShown(true));
  EXPECT_TRUE(app->mIngameMenuOpen);
  EXPECT_TRUE(menu()->IsShown(true));
  EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM);
  tick();
  EXPECT_EQ(room("kitchen")->updates, updates) << "still frozen";
  EXPECT_TRUE(events.empty());

  press(&GameApp::HandleIngameExitClick, widget("ingame_menu", "exit"));
  // As with the map button, the reason starts as a win so that the change made by "yes" can be
  // seen.
  Room::SetExitReason(Room::EXIT_WIN);
  press(&GameApp::HandleIngameExitConfirmClick, widget("confirm_save_exit", "btn_yes"));
  EXPECT_FALSE(confirm()->IsShown(true));
  EXPECT_FALSE(app->mIngameMenuOpen);
  EXPECT_FALSE(menu()->IsShown(true));
  EXPECT_EQ(app->mGameState, GameApp::STATE_TITLE);
  EXPECT_EQ(app->mActiveRoom, nullptr);
  EXPECT_EQ(Room::GetExitReason(), Room::EXIT_USERRQ);
  EXPECT_TRUE(app->mTitleWidget->IsShown(true));
  for (GUI::Widget* w : {app->mPanelWidget, app->mMapWidget, app->mMapInfoWidget}) EXPECT_FALSE(w->IsShown(true));
  ASSERT_TRUE(has("exit kitchen")) << "left without its exit sound";
  // The search for the save starts at the exit event, so a save made before the room was left
  // would not count.
  auto left = std::find(events.begin(), events.end(), "exit kitchen");
  EXPECT_NE(std::find(left, events.end(), "save kitchen"), events.end()) << "saved after the room was left";

  // Starting again resumes the saved level, not the profile's.
  Profile::Current.mLevelNum = 1;
  // The save was made in level 2 while the profile now says 1, so a 2 after the start can only
  // come from the saved progress.
  pressStart();
  EXPECT_EQ(Profile::Current.mLevelNum, 2);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
}

TEST_F(MenuTest, TheHelpOffersItsPagesByLevelAndStartsOnTheRoomsPage) {
  KindRoom cards("#card_room", Room::ROOM_CARD), evidence("#evidence_room", Room::ROOM_EVIDENCE);
  enum Where { TITLE, MAP, CARD_ROOM, EVIDENCE_ROOM };
  struct Case {
    Where where;
    int level;
    std::vector<int> pages;
    int page, next;
  };
  // Pages 0 and 2 are offered everywhere, and page 1 is added last from level 2 on, except on the
  // title, where level 3 still gives {0, 2}. The card room opens on page 2 and the evidence room
  // on page 1. The next page goes round: page 1 ends {0, 2, 1}, so the evidence room's next is 0.
  const Case cases[] = {
      {TITLE, 3, {0, 2}, 0, 2},       {MAP, 1, {0, 2}, 0, 2},          {MAP, 2, {0, 2, 1}, 0, 2},
      {MAP, 3, {0, 2, 1}, 0, 2},      {CARD_ROOM, 1, {0, 2}, 2, 0},    {CARD_ROOM, 3, {0, 2, 1}, 2, 1},
      {EVIDENCE_ROOM, 3, {0, 2, 1}, 1, 0},
  };
  GUI::Widget* pages = widget("gamehelp", "pages");
  GUI::Widget* buttons = widget("gamehelp", "buttons");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where * 10 + c.level);
    Profile::Current.mLevelNum = c.level;
    // The state and the active room are set directly, without entering a room, because the help
    // reads only where the player is.
    app->mGameState = c.where == TITLE ? GameApp::STATE_TITLE : c.where == MAP ? GameApp::STATE_MAP : GameApp::STATE_ROOM;
    app->mActiveRoom = c.where == CARD_ROOM ? &cards : c.where == EVIDENCE_ROOM ? &evidence : nullptr;
    app->mHelpWidget->SetVisible(false);
    press(&GameApp::HandleHelpClick, widget("ingame_menu", "help"));
    EXPECT_EQ(app->mAvailHelpPages, c.pages);
    EXPECT_TRUE(app->mHelpWidget->IsShown(true));
    EXPECT_TRUE(isFront(app->mHelpWidget));
    for (unsigned i = 0; i < 3; ++i) {
      EXPECT_EQ(pages->GetChildByIndex(i)->IsShown(true), int(i) == c.page) << "page " << i;
      // The buttons are indexed by the page they lead to, not by the page they stand on, so the
      // visible one must match next.
      EXPECT_EQ(buttons->GetChildByIndex(i)->IsShown(true), int(i) == c.next) << "button " << i;
    }
  }
  // The active room may still point to one of the two local rooms, which are gone when the test
  // returns; the application closes later and must not find them.
  app->mActiveRoom = nullptr;
}

TEST_F(MenuTest, NextPageGoesRoundTheOfferedPagesAndOkClosesTheHelp) {
  struct Case {
    int level;
    std::vector<int> shown;  // the page after each press, starting with the first
  };
  // With {0, 2, 1} three presses lead through 2 and 1 back to 0; level 1 has only two pages and is
  // back after two.
  const Case cases[] = {{1, {0, 2, 0, 2}}, {3, {0, 2, 1, 0, 2}}};
  GUI::Widget* pages = widget("gamehelp", "pages");
  GUI::Widget* buttons = widget("gamehelp", "buttons");
  // The one child shown; -1 for none, -2 for more than one.
  auto shownChild = [](GUI::Widget* parent) {
    int shown = -1;
    for (unsigned i = 0; i < parent->GetChildCount(); ++i)
      if (parent->GetChildByIndex(i)->IsShown(true)) shown = shown == -1 ? int(i) : -2;
    return shown;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    onMap(c.level);
    press(&GameApp::HandleHelpClick, widget("ingame_menu", "help"));
    EXPECT_TRUE(app->IsMessageOpen()) << "the rooms wait while the help is up";
    // Each step compares the current page and the one after it, so the loop ends one short of the
    // list.
    for (size_t step = 0; step + 1 < c.shown.size(); ++step) {
      EXPECT_EQ(shownChild(pages), c.shown[step]) << "step " << step;
      int next = shownChild(buttons);
      EXPECT_EQ(next, c.shown[step + 1]) << "step " << step;
      // A negative result means no button or several are shown; as an unsigned index it would be
      // far out of range.
      if (next < 0) break;
      press(&GameApp::HandleHelpNextPageClick, buttons->GetChildByIndex(unsigned(next)));
    }
    press(&GameApp::HandleHelpCloseClick, widget("gamehelp", "ok"));
    EXPECT_FALSE(app->mHelpWidget->IsShown(true));
    EXPECT_FALSE(app->IsMessageOpen());
  }
}

TEST_F(MenuTest, ANextPageClickBeforeTheHelpWasShownOrWithAStrayTagIsSafe) {
  GUI::Widget* pages = widget("gamehelp", "pages");
  // No page is offered before the help was first opened, so the handler has no next page to
  // choose. It still takes the click and leaves the pages alone.
  press(&GameApp::HandleHelpNextPageClick, widget("gamehelp", "buttons"));
  EXPECT_TRUE(app->mAvailHelpPages.empty());
  EXPECT_TRUE(pages->GetChildByIndex(0)->IsShown(true)) << "untouched";

  onMap(3);
  press(&GameApp::HandleHelpClick, widget("ingame_menu", "help"));
  // The tag is a position in the offered list, not a page number. A tag outside the list counts as
  // position 0, so -1 and 7 both move on to position 1, which in {0, 2, 1} is page 2.
  for (int tag : {-1, 7}) {
    app->mHelpWidget->SetTag(tag);
    press(&GameApp::HandleHelpNextPageClick, widget("gamehelp", "buttons"));
    EXPECT_EQ(app->mHelpWidget->GetTag(), 1) << tag;
    EXPECT_TRUE(pages->GetChildByIndex(2)->IsShown(true)) << tag;
  }
}

}  // namespace
