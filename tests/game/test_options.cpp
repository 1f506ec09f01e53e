// The options dialog and the full-screen rules, played through the title menu.
#include <gtest/gtest.h>

#include "fixtures/app/gameapp_fixture.h"
#include "game/ProfilesManager.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guislider.h"
#include "platform/p_messages.h"

namespace {

using apptest::GameAppTest;

class OptionsTest : public GameAppTest {
 protected:
  // The list is saved by a manager of the test's own and then loaded by the app's, so that the app
  // has one selected profile and shows the title instead of the window for a new player. Apply
  // needs that entry too: the test below expects exactly one profile in the saved file.
  void SetUp() override {
    start();
    ProfilesManager profiles;
    profiles.AddProfile(Profile::Current);
    ASSERT_TRUE(profiles.Save());
    app->mProfManager.Load();
    tick();
    ASSERT_TRUE(widget("title_screen")->IsShown(true));
  }
  void openOptions() {
    click(widget("btn_options"));
    ASSERT_TRUE(widget("options")->IsShown(true));
  }
  GUI::Slider* slider(const char* name) { return widget("options", name)->GetPtrCast<GUI::Slider>(); }
  // The tick is a widget of its own, shown while the option is on, so its visibility is the state
  // of the check box.
  bool ticked(const char* name) { return widget("options", name)->IsShown(false); }
  // The profiles as the file holds them.
  std::vector<Profile> saved() {
    // Load also replaces Profile::Current with the entry it selects. A caller that still needs the
    // current profile must keep a copy and put it back, as the Apply test does.
    ProfilesManager p;
    p.Load();
    return p.GetProfiles();
  }
};

TEST_F(OptionsTest, OpeningFillsTheDialogFromTheProfileAndFadesItIn) {
  // None of these three is a new profile's default (0.75, 0.5 and tips on), so a dialog that kept
  // its defaults would fail.
  Profile::Current.mSoundVolume = 0.3f;
  Profile::Current.mMusicVolume = 0.9f;
  Profile::Current.mShowTips = false;
  openOptions();
  EXPECT_FLOAT_EQ(slider("sound_vol")->GetPosition(), 0.3f);
  EXPECT_FLOAT_EQ(slider("music_vol")->GetPosition(), 0.9f);
  EXPECT_FALSE(ticked("fullscreen_auto_check"));
  EXPECT_FALSE(ticked("show_tips_auto_check"));
  EXPECT_TRUE(widget("options", "fullscreen")->IsEnabled(true));
  EXPECT_LT(widget("options")->GetAlpha(true), 1.0f);
  // The fade is still under way right after the click; 20 frames are enough to end it, at exactly
  // full alpha.
  for (int i = 0; i < 20; ++i) tick();
  EXPECT_EQ(widget("options")->GetAlpha(true), 1.0f);
}

TEST_F(OptionsTest, ApplyStoresAndSavesCancelPutsTheStoredSettingsBack) {
  struct Case {
    const char* name;
    int fullScreenClicks, tipsClicks;
    bool apply;
    bool fullScreen, tips;
    float sound, music;
  };
  // The profile starts in a window with tips on, volumes 0.75 and 0.5.
  const Case cases[] = {
      {"cancel drops everything", 1, 1, false, false, true, 0.75f, 0.5f},
      {"apply keeps everything", 1, 1, true, true, false, 0.2f, 0.0f},
      {"two clicks change nothing", 2, 2, true, false, true, 0.2f, 0.0f},
      {"apply without changes still saves", 0, 0, true, false, true, 0.2f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Profile::Current.mFullScreen = false;
    Profile::Current.mShowTips = true;
    Profile::Current.mSoundVolume = 0.75f;
    Profile::Current.mMusicVolume = 0.5f;
    // With the old file gone, a file found after the dialog closes can only come from this case's
    // Apply.
    std::remove(profilesFile().c_str());
    openOptions();
    slider("sound_vol")->SetPosition(0.2f);
    slider("music_vol")->SetPosition(0.0f);
    // Each click flips the choice held in the dialog: one click turns the window into full screen
    // and tips off, two clicks bring both back to where they began.
    for (int i = 0; i < c.fullScreenClicks; ++i) click(widget("options", "fullscreen"));
    for (int i = 0; i < c.tipsClicks; ++i) click(widget("options", "show_tips"));
    EXPECT_EQ(Profile::Current.mSoundVolume, 0.75f) << "nothing is stored before Apply";
    click(widget("options", c.apply ? "btn_apply" : "btn_cancel"));

    EXPECT_FALSE(widget("options")->IsShown(true));
    EXPECT_EQ(Profile::Current.mFullScreen, c.fullScreen);
    EXPECT_EQ(Profile::Current.mShowTips, c.tips);
    EXPECT_FLOAT_EQ(Profile::Current.mSoundVolume, c.sound);
    EXPECT_FLOAT_EQ(Profile::Current.mMusicVolume, c.music);
    EXPECT_EQ(aGraphServer::GetInstance()->getFullscreen(), c.fullScreen);
    EXPECT_EQ(testsupport::exists(profilesFile()), c.apply);
    if (c.apply) {
      Profile current = Profile::Current;
      std::vector<Profile> file = saved();
      Profile::Current = current;
      ASSERT_EQ(file.size(), 1u);
      EXPECT_FLOAT_EQ(file[0].mSoundVolume, c.sound);
      EXPECT_EQ(file[0].mFullScreen, c.fullScreen);
    }
    // The next case resets only the profile's flag; the screen itself must be put back here, or
    // that case would start in full screen.
    if (aGraphServer::GetInstance()->getFullscreen()) aGraphServer::GetInstance()->setFullscreen(false);
  }
}

// Leaving full screen takes a desktop of at least 1024 x 768: exactly that size passes, and one
// pixel less in either direction is refused.
TEST_F(OptionsTest, FullScreenToggleTable) {
  struct Case {
    bool fullScreen;
    int width, height;
    bool allowed;
  };
  const Case cases[] = {
      {false, 800, 600, true},    // a window may always go full screen
      {true, 1024, 768, true},
      {true, 1280, 1024, true},
      {true, 1023, 768, false},   // no window that would not fit
      {true, 1280, 767, false},
  };
  // The dialog is opened once, before the cases, so the check box can follow a new desktop size
  // only through the focus messages below.
  openOptions();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.fullScreen ? " full" : " window"));
    aGraphServer::GetInstance()->setFullscreen(c.fullScreen);
    system.display = {c.width, c.height};
    aApplication::desktopRect = {0, 0, c.width, c.height};
    EXPECT_EQ(app->IsFullScreenToggleEnabled(), c.allowed);

    // Regaining focus refreshes the check box: a player who cannot leave full screen
    // cannot choose a window.
    app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 0, 0);
    // Focus is lost with 0 and regained with 1, in this order, so that each case has a real return
    // to the application.
    app->MsgProc(nullptr, platform::WM_ACTIVATEAPP, 1, 0);
    EXPECT_EQ(widget("options", "fullscreen")->IsEnabled(true), c.allowed);
  }
  aGraphServer::GetInstance()->setFullscreen(false);
}

// Command goes down before Return and both are held for one frame, which has to see them together.
// The new mode reaches the profile and the check box at once, with no click on Apply.
TEST_F(OptionsTest, CommandReturnRecordsTheNewScreenInTheProfileAndTheDialog) {
  openOptions();
  input.setKey(55, true);
  input.setKey(36, true);
  tick();
  input.setKey(36, false);
  input.setKey(55, false);
  tick();
  EXPECT_TRUE(aGraphServer::GetInstance()->getFullscreen());
  EXPECT_TRUE(Profile::Current.mFullScreen);
  EXPECT_TRUE(ticked("fullscreen_auto_check"));
  EXPECT_TRUE(widget("options", "fullscreen")->IsEnabled(true));
  aGraphServer::GetInstance()->setFullscreen(false);
}

TEST_F(OptionsTest, AWindowThatWouldNotFitTheDesktopStartsInFullScreen) {
  struct Case {
    int width, height;
    bool fullScreen;
  };
  const Case cases[] = {{1280, 720, true}, {1000, 800, true}, {1024, 768, false}};
  for (const Case& c : cases) {
    // The screen mode is chosen while the application starts, so each case shuts the old one down
    // and sets the display before start(). 1280 x 720 is too low and 1000 x 800 too narrow; 1024 x
    // 768 just fits and keeps the window the profile asks for.
    app->FinalCleanup();
    app.reset();
    system.display = {c.width, c.height};
    // The profile asks for a window (shutdown saved the last case's choice).
    std::remove(profilesFile().c_str());
    Profile::Current.mFullScreen = false;
    start();
    EXPECT_EQ(Profile::Current.mFullScreen, c.fullScreen) << c.width << "x" << c.height;
    EXPECT_EQ(aGraphServer::GetInstance()->getFullscreen(), c.fullScreen);
  }
}

}  // namespace
