// The game application's start-up, frame step, pause and quit, driven on the scripted
// platform with a content folder of the test's own.
#include <gtest/gtest.h>

#include <csignal>

#include "fixtures/app/gameapp_fixture.h"
#include "game/ProfilesManager.h"
#include "game/TitleScreen.h"
#include "platform/p_messages.h"

namespace {

using apptest::GameAppTest;

// The player named "Ann" exists, so start-up opens no dialog.
void writeOneProfile(const std::string& name) {
  // A manager of its own, used only to write the file. The application's manager does not know of
  // the new profile until the test calls Load on it.
  ProfilesManager profiles;
  Profile::Current.mName = name;
  // AddProfile gives a negative number on failure. A failed assertion leaves only this helper, not
  // the calling test.
  ASSERT_GE(profiles.AddProfile(Profile::Current), 0);
  ASSERT_TRUE(profiles.Save());
}

TEST_F(GameAppTest, WithoutProfilesLoadingEndsWithTheNewProfileDialogAndTheGuiHeldBack) {
  startAndLoad();
  EXPECT_TRUE(app->mSelectingProfile);
  EXPECT_TRUE(app->mWaitLogoAppearance);
  EXPECT_FALSE(widget("title_screen")->IsShown(true));
  EXPECT_TRUE(widget("create_new_profile")->IsShown(true));
  EXPECT_NE(log().find("RELEASE BUILD #2771"), std::string::npos);

  // A click lets the GUI in before the logo has appeared.
  ASSERT_FALSE(app->mTitleScreen->IsLogoAppeared());
  input.pressButtons(1);
  tick();
  EXPECT_FALSE(app->mWaitLogoAppearance);
}

TEST_F(GameAppTest, WithAProfileTheTitleMenuShowsItsNameAndIsLiveAtOnce) {
  start();
  writeOneProfile("Ann");
  // Has to come before the tick: that step finishes loading and decides between the title menu and
  // the new profile dialog.
  app->mProfManager.Load();
  tick();
  EXPECT_FALSE(app->mSelectingProfile);
  EXPECT_FALSE(app->mWaitLogoAppearance);
  EXPECT_TRUE(widget("title_screen")->IsShown(true));
  EXPECT_EQ(widget("user_name")->GetText(), L"Ann");
}

TEST_F(GameAppTest, TheProfileNameIsWidenedFromItsCodePage) {
  start();
  // 0xC0 is Cyrillic A in the narrow code page: a narrow %s under the C locale lost it.
  writeOneProfile("\xC0nna");
  app->mProfManager.Load();
  tick();
  EXPECT_EQ(widget("user_name")->GetText(), L"\u0410nna");
}

// Counts the frames drawn and passes the call on, so the application behaves as usual.
struct CountingApp : GameApp {
  int32_t Render() override {
    ++renders;
    return GameApp::Render();
  }
  int renders = 0;
};

TEST_F(GameAppTest, AStepOf0_2UpdatesAndALongerOneLetsNoTimePass) {
  // Takes the place of the fixture's application, so Create and Run are called here by hand
  // instead of through start().
  app = std::make_unique<CountingApp>();
  app->Create("Wyckholt", nullptr, nullptr, "Glimwick Games");
  app->Run();
  tick();
  auto& counting = static_cast<CountingApp&>(*app);
  float before = app->mTitleScreen->GetElapsed();

  // Exactly the limit, which still counts as a normal step.
  tick(0.2);
  EXPECT_FLOAT_EQ(app->mElapsed, 0.2f);
  EXPECT_NEAR(app->mTitleScreen->GetElapsed(), before + 0.2f, 1e-4);

  int renders = counting.renders;
  before = app->mTitleScreen->GetElapsed();
  // Just over the limit: the elapsed time is set to 0 and the title screen stands still, but the
  // frame is drawn once all the same.
  tick(0.21);
  EXPECT_EQ(app->mElapsed, 0.0f);
  EXPECT_EQ(app->mTitleScreen->GetElapsed(), before);
  EXPECT_EQ(counting.renders, renders + 1);
}

// A click or a key whose press only a dropped frame saw still reaches the GUI.
TEST_F(GameAppTest, InputPolledInADroppedStepReachesTheGui) {
  start();
  writeOneProfile("Ann");
  app->mProfManager.Load();
  tick();
  aRect r = widget("title_screen", "btn_options")->GetScreenRect();
  input.cursor = {r.x + r.width / 2, r.y + r.height / 2};
  // Lets the GUI see the cursor over the button before the press.
  tick();
  input.pressButtons(1);
  // At 0.3 this step is over the 0.2 limit and is dropped. The button is up again before the next
  // normal step, so the click only works if the press was remembered.
  tick(0.3);
  input.releaseButtons(1);
  tick();
  EXPECT_TRUE(widget("options")->IsShown(true));
}

TEST_F(GameAppTest, AKeyPolledInADroppedStepReachesTheNameBox) {
  startAndLoad();
  // The click lets the GUI in, which is held back until the logo appears; without it the key would
  // not reach the name box.
  input.pressButtons(1);
  tick();
  input.releaseButtons(1);
  tick();
  const int kKeyA = 0;
  input.setKey(kKeyA, true);
  // The key goes down and up around a dropped step, so the next poll alone would not show it.
  tick(0.3);
  input.setKey(kKeyA, false);
  tick();
  EXPECT_EQ(widget("create_new_profile", "name")->GetText(), L"a");
}

TEST_F(GameAppTest, FocusLossPausesOnlyOnTheMapAndInRooms) {
  struct Case {
    GameApp::GameState state;
    bool ingameMenu;
    bool pauses;
  };
  // Losing the focus sets isPaused in each case. The game's own pause, with its overlay, comes
  // only on the map or in a room, and not while the in-game menu is open.
  const Case cases[] = {
      {GameApp::STATE_TITLE, false, false},
      {GameApp::STATE_MAP, false, true},
      {GameApp::STATE_ROOM, false, true},
      {GameApp::STATE_ROOM, true, false},
  };
  startAndLoad();
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.state) * 10 + c.ingameMenu);
    app->mGameState = c.state;
    app->mIngameMenuOpen = c.ingameMenu;
    // The first number after the message tells whether the application is active: 0 is focus lost,
    // 1 further down is focus regained.
    app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
    EXPECT_TRUE(app->isPaused);
    EXPECT_EQ(app->mGamePaused, c.pauses);
    EXPECT_EQ(widget("empty")->IsShown(true), c.pauses);
    if (c.pauses) {
      EXPECT_EQ(app->mPauseElapsed, 0.5f) << "the overlay stands at full strength at once";
    }

    app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 1, 0);
    tick();
    EXPECT_EQ(app->mGamePaused, c.pauses) << "only a key or a click resumes";
    // Also puts the application back to unpaused for the next case, as all of them share one
    // instance.
    key(49);
    EXPECT_FALSE(app->mGamePaused);
    EXPECT_FALSE(widget("empty")->IsShown(true));
  }
}

TEST_F(GameAppTest, ResumingLiftsOnlyThePausesOwnBlock) {
  startAndLoad();
  app->mGameState = GameApp::STATE_MAP;
  // Blocks are held by reason. The pause adds its own on top, and the "empty" widget stays up
  // while one of them is left.
  app->BlockInterface(true, GameApp::BLOCK_LEVEL_END);
  app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
  app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 1, 0);
  input.cursor = {500, 400};
  input.pressButtons(1);
  tick();
  EXPECT_FALSE(app->mGamePaused);
  EXPECT_TRUE(widget("empty")->IsShown(true)) << "the level end still blocks";
  app->BlockInterface(false, GameApp::BLOCK_LEVEL_END);
  EXPECT_FALSE(widget("empty")->IsShown(true));
}

TEST_F(GameAppTest, QuitWhilePausedEndsTheProgramWithoutWaitingForAResume) {
  startAndLoad();
  app->mGameState = GameApp::STATE_MAP;
  app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
  // Active again but still paused, so the quit below has to get through the pause itself.
  app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 1, 0);
  ASSERT_TRUE(app->mGamePaused);
  app->mQuitGame = true;
  // The scripted platform throws where the real one would end the process, so the state can still
  // be checked afterwards.
  EXPECT_THROW(tick(), platform::ProcessExit);
  EXPECT_EQ(system.exits, std::vector<int>{0});
  EXPECT_TRUE(testsupport::exists(profilesFile()));
  EXPECT_EQ(app->kernel_gs, nullptr) << "FinalCleanup ran";
}

TEST_F(GameAppTest, QuitButtonOnTheTitleSavesTheProfilesAndEnds) {
  start();
  writeOneProfile("Ann");
  app->mProfManager.Load();
  tick();
  // Changed in memory only; the file on disk gets it only if quitting saves the profiles.
  Profile::Current.mMusicVolume = 0.25f;
  input.cursor = {70, 240};
  tick();
  input.pressButtons(1);
  tick();
  input.releaseButtons(1);
  // The button acts on the release, so the program ends in this step and not in the one with the
  // press.
  EXPECT_THROW(tick(), platform::ProcessExit);
  ProfilesManager saved;
  // Reads the file back through a second manager, so the check does not rest on what the
  // application holds in memory.
  saved.Load();
  EXPECT_EQ(Profile::Current.mMusicVolume, 0.25f);
  ASSERT_EQ(saved.GetProfiles().size(), 1u);
  EXPECT_EQ(saved.GetProfiles()[0].mMusicVolume, 0.25f);
}

TEST_F(GameAppTest, TerminationSignalsEndTheLoopEvenWhileInactive) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(sig);
    int ran = 0;
    // Called before each step with its number: the focus goes at step 2 and the signal comes at
    // step 4, so it meets an inactive loop. The 50 given to start() is far beyond that, so a count
    // of 4 means the signal ended it.
    system.beforeTick = [&](int i) {
      ran = i;
      if (i == 2) app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
      if (i == 4) std::raise(sig);
    };
    start(50);
    EXPECT_EQ(ran, 4) << "the loop ends at the signal";
    EXPECT_FALSE(app->isActive);
    EXPECT_TRUE(GameApp::IsQuitSignalled());
    // What the entry does once the loop has ended.
    app->FinalCleanup();
    EXPECT_TRUE(testsupport::exists(profilesFile()));
    // The hook refers to a variable of this pass, so it must go before the pass ends.
    system.beforeTick = nullptr;
    app.reset();
    // Otherwise the next signal's check would find this file and pass without a save.
    std::remove(profilesFile().c_str());
  }
  // Once the application is gone the signals are the process's own again.
  struct sigaction now = {};
  // With a null new action the call only reads the current handler.
  sigaction(SIGHUP, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace

namespace {

TEST_F(GameAppTest, TheGreetingTakesTheWidenedNameWhateverItsTextAsks) {
  struct Case {
    const char* text;
    std::wstring greeting;
  };
  const Case cases[] = {
      {"Welcome, %s!", L"Welcome, \u0410nna!"},
      {"Welcome, %ls!", L"Welcome, \u0410nna!"},
      {"Welcome, %d!", L"Welcome, %d!"},
  };
  for (const Case& c : cases) {
    // Written before start(), which loads the texts. The application is torn down at the end of
    // each pass so that the next one reads its own.
    put("gameres/loc/main.txt", std::string("map_first_time \"") + c.text + "\"\n");
    start();
    Profile::Current.mName = "\xC0nna";
    // Both string forms take the wide name. %d asks for a number, so the text is returned as
    // written, without the name.
    EXPECT_EQ(app->MakeGreeting(), c.greeting) << c.text;
    app->FinalCleanup();
    app.reset();
  }
}

}  // namespace
