// The story-scene player on the game application: counting and leafing the pages with their
// fades and buttons, skipping, the music it returns to, and where the game starts scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/app/play_fixture.h"
#include "game/SaveWriter.h"
#include "game/ScenePlayer.h"
#include "game/credits/CCreditsMain.h"
#include "orvex/gui/a_guistaticimage.h"

namespace {

using apptest::PlayTest;

const char* const kSceneScript = R"(widget story_scene
{
  AreaRect  0 0 1024 768
  Visible   0
  staticimage picture
  {
    AreaRect     0 0 1024 768
    FadeInTime   0.5
    FadeOutTime  0.25
  }
  imagebutton skip
  {
    AreaRect  900 20 100 40
  }
  imagebutton prev
  {
    AreaRect  20 700 100 40
    Tag       -1
  }
  imagebutton next
  {
    AreaRect  900 700 100 40
    Tag       1
  }
  imagebutton finish
  {
    AreaRect  900 640 100 40
  }
}
)";

std::string page(uint8_t grey) {
  content::RgbaImage img(32, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) img.set(x, y, grey, grey, grey, 255);
  return content::encodeJpeg(img, 90);
}

// A name whose page path runs past 49 characters.
const std::string kLongScene = "the_long_night_of_the_inspector_in_the_east_wing";

class SceneTest : public PlayTest {
 protected:
  // GoogleTest constructs the fixture before it calls SetUp, so these files are in place when
  // PlayTest::SetUp runs.
  SceneTest() {
    put("gameres/gui/main.agui", std::string(apptest::kMainScript) + apptest::kGameScript + apptest::messageBoxes() +
                                     apptest::kLayoutBoxes + kSceneScript);
    // "intro" has pages 1, 2, 3 and 5: the gap ends it after three.
    for (int p : {1, 2, 3, 5}) put("gameres/scenes/intro_p" + std::to_string(p) + ".jpg", page(uint8_t(40 * p)));
    put("gameres/scenes/final_p1.jpg", page(200));
    put("gameres/scenes/final_p2.jpg", page(100));
    // The path has 15 + 48 + 7 = 70 characters.
    put("gameres/scenes/" + kLongScene + "_p1.jpg", page(90));
    // Silence of 4410 stereo frames at 44100 Hz, a tenth of a second.
    put("gameres/music/storyline.ogg", content::oggBytes(std::vector<int16_t>(4410 * 2, 0), 44100, 2));
  }
  void SetUp() override {
    PlayTest::SetUp();
    player = app->mScenePlayer;
    ASSERT_NE(player, nullptr);
    // The cast gives null if the widget is of another type. A failed ASSERT in SetUp keeps the
    // test body from running, so the tests may use both pointers unchecked.
    picture = dynamic_cast<GUI::StaticImage*>(widget("story_scene", "picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(widget("story_scene")->IsShown(true)) << "hidden until a scene plays";
  }

  float alpha() { return picture->GetAlpha(true); }
  bool shown(const char* name) { return widget("story_scene", name)->IsShown(true); }
  // skip, prev, next, finish
  std::string buttons() {
    // Names are joined in a fixed order, so one string comparison tells both which buttons show
    // and which don't.
    std::string s;
    for (const char* b : {"skip", "prev", "next", "finish"})
      if (shown(b)) s += std::string(s.empty() ? "" : " ") + b;
    return s;
  }
  // Sends the click event straight to the widget, without a mouse position. It doesn't check that
  // the button shows, so a test that cares has to do that itself.
  void press(const char* name) {
    GUI::WidgetEventArgs args(widget("story_scene", name));
    widget("story_scene", name)->LaunchEvent(GUI::Widget::EventClick, args);
  }
  // Updates of 0.125 s until the page wanted shows at full alpha.
  void settle() {
    int i = 0;
    // The update comes before the test of alpha because right after a press the old page still
    // stands at full alpha, and a plain while loop would stop at once. The limit of 40 updates, 5
    // s, ends a page that never comes.
    do player->Update(0.125f);
    while (++i < 40 && alpha() < 1);
    ASSERT_EQ(alpha(), 1.0f);
  }
  std::string music() { return app->mMusicMgr.GetCurrentMusicName(); }

  ScenePlayer* player = nullptr;
  GUI::StaticImage* picture = nullptr;
};

TEST_F(SceneTest, PagesAreLeafedBackAndForthWithTheirFadesAndButtons) {
  player->PlayScene("intro", true);
  ASSERT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetPageCount(), 3) << "page 5 follows a gap";
  EXPECT_TRUE(widget("story_scene")->IsShown(true));
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_EQ(buttons(), "skip next");

  // The fade-out from 0 ends at once; the first page fades in over 0.5 s.
  player->Update(0.125f);
  EXPECT_EQ(player->GetCurrentPage(), 0);
  EXPECT_NE(picture->GetNormalImage(), nullptr);
  EXPECT_EQ(alpha(), 0.0f);
  player->Update(0.125f);
  EXPECT_FLOAT_EQ(alpha(), 0.25f);
  press("next");
  // Three updates take the alpha from 0.25 to 1. The fourth would start a fade-out if the click
  // had been kept until the page was in.
  for (int i = 0; i < 4; ++i) player->Update(0.125f);
  EXPECT_EQ(player->GetCurrentPage(), 0) << "a click while the page fades in is ignored";
  EXPECT_EQ(alpha(), 1.0f);

  struct Step {
    const char* button;
    int page;
    const char* buttons;
  };
  // The walk goes to the last page, back to the first and forward again. On the last page finish
  // takes the place of next, and skip goes too, although the scene may be skipped.
  const Step steps[] = {
      {"next", 1, "skip prev next"}, {"next", 2, "prev finish"}, {"prev", 1, "skip prev next"},
      {"prev", 0, "skip next"},      {"next", 1, "skip prev next"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.button) + " to " + std::to_string(s.page));
    press(s.button);
    player->Update(0.125f);
    EXPECT_FLOAT_EQ(alpha(), 0.5f) << "fading out";
    // The page changes only after the fade-out, so the old one is still current: for "next" to 1
    // that is 1 - 1 = 0, for "prev" to 1 it is 1 + 1 = 2.
    EXPECT_EQ(player->GetCurrentPage(), s.page - (s.button[0] == 'n' ? 1 : -1));
    settle();
    EXPECT_EQ(player->GetCurrentPage(), s.page);
    EXPECT_EQ(buttons(), s.buttons);
  }
}

TEST_F(SceneTest, SkipAndFinishShowWhereTheSceneAllowsThem) {
  struct Case {
    const char* scene;
    bool skip;
    std::vector<const char*> pages;  // the buttons on each page
  };
  // A scene of one page is first and last at once, so it shows finish alone, even when skippable.
  const Case cases[] = {
      {"final", false, {"next", "prev finish"}},
      {"final", true, {"skip next", "prev finish"}},
      {kLongScene.c_str(), true, {"finish"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + (c.skip ? " skippable" : ""));
    player->PlayScene(c.scene, c.skip);
    ASSERT_TRUE(player->IsPlaying()) << "the path is not cut";
    ASSERT_EQ(player->GetPageCount(), int(c.pages.size()));
    for (size_t p = 0; p < c.pages.size(); ++p) {
      settle();
      EXPECT_EQ(buttons(), c.pages[p]) << "page " << p;
      if (p + 1 < c.pages.size()) press("next");
    }
    press("finish");
    // Four updates make 0.5 s, enough for the fade-out of 0.25 s that has to end before the player
    // stops.
    for (int i = 0; i < 4; ++i) player->Update(0.125f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FALSE(widget("story_scene")->IsShown(true));
  }
}

TEST_F(SceneTest, ASkipEndsTheSceneAfterTheFadeOutAndTheMusicReturns) {
  ASSERT_EQ(music(), "menu_theme.ogg");
  player->PlayScene("intro", true);
  EXPECT_EQ(music(), ScenePlayer::kMusic);
  player->Update(0.125f);
  player->Update(0.125f);
  ASSERT_FLOAT_EQ(alpha(), 0.25f);
  // Skipped while the page still fades in: its fade-out from 0.25 takes one update.
  press("skip");
  // The name is empty from the click on, while the menu music comes back only when the scene has
  // ended.
  EXPECT_EQ(music(), "") << "the story music fades out";
  EXPECT_TRUE(player->IsPlaying());
  player->Update(0.125f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(music(), "menu_theme.ogg");
  EXPECT_EQ(player->GetLastPlayedScene(), "intro");
}

// Skipped before its first page had come, the scene stood on no page for ever.
TEST_F(SceneTest, ASkipBeforeTheFirstPageEndsTheScene) {
  player->PlayScene("intro", true);
  press("skip");
  player->Update(0.125f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(music(), "menu_theme.ogg");
}

// A second scene started while the first played took the story music for the one to
// return to, and the game was left with it.
TEST_F(SceneTest, ASceneStartedDuringAnotherReturnsToTheMusicFromBeforeTheFirst) {
  player->PlayScene("intro", true);
  settle();
  player->PlayScene("final", false);
  // The music to return to is still the menu's, though the story music was playing when the second
  // scene began.
  EXPECT_EQ(player->GetLastMusic(), "menu_theme.ogg");
  EXPECT_EQ(player->GetLastPlayedScene(), "final");
  settle();
  press("next");
  settle();
  press("finish");
  for (int i = 0; i < 4; ++i) player->Update(0.125f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(music(), "menu_theme.ogg");
}

TEST_F(SceneTest, ASceneWithoutPagesIsLoggedAndNotStarted) {
  player->PlayScene("intro", true);
  settle();
  player->PlayScene("nowhere", false);
  EXPECT_NE(log().find("ScenePlayer::PlayScene - scene 'nowhere' has 0 pages!"), std::string::npos);
  EXPECT_TRUE(player->IsPlaying()) << "the scene playing goes on";
  EXPECT_EQ(player->GetCurrentPage(), 0);
  // The refused call passed false for skipping, yet skip still shows: a scene that doesn't start
  // leaves the settings of the running one alone.
  EXPECT_EQ(buttons(), "skip next");
}

TEST_F(SceneTest, WithFadeTimesOf0EachChangeTakesOneUpdate) {
  picture->SetFadeInTime(0);
  picture->SetFadeOutTime(0);
  player->PlayScene("intro", true);
  // The step is far shorter than the usual fades, so the changes can't come from elapsed time. The
  // page change and its full alpha still take an update each: the first brings the page at alpha
  // 0, the second shows it.
  player->Update(0.01f);
  EXPECT_EQ(player->GetCurrentPage(), 0);
  EXPECT_EQ(alpha(), 0.0f);
  player->Update(0.01f);
  EXPECT_EQ(alpha(), 1.0f);
  press("next");
  player->Update(0.01f);
  EXPECT_EQ(player->GetCurrentPage(), 1);
  player->Update(0.01f);
  EXPECT_EQ(alpha(), 1.0f);
}

// The level's opening scene, the frame held behind it, and the progress that remembers it.
TEST_F(SceneTest, TheOpeningSceneHoldsThePlayAndIsSaved) {
  inRoom(1, "study");
  EXPECT_FALSE(player->IsPlaying()) << "loaded without its scene";
  // The first load only shows that a level can start without its scene; the room is left before
  // the same level is loaded again with it.
  app->ExitActiveRoom(false);
  loadLevel(1, true);
  ASSERT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetLastPlayedScene(), "intro");
  // The room is entered while the scene plays, so there is a running clock and a drawn room that
  // the scene has to hold back.
  app->GotoRoom("study");
  float remain = app->mRemainTime;
  int renders = room("study")->renders;
  for (int i = 0; i < 5; ++i) tick(0.1);
  EXPECT_EQ(app->mRemainTime, remain) << "the clock waits for the scene";
  EXPECT_EQ(room("study")->renders, renders) << "nothing is drawn behind the pages";
  app->OnFocusLost();
  EXPECT_FALSE(app->mGamePaused) << "a scene is not paused";
  app->OnFocusGain();

  std::vector<char> buffer;
  SaveWriter out(buffer);
  app->SaveSelf(nullptr, out);
  std::string saved(buffer.begin(), buffer.end());
  // The app's payload is 40 bytes with an empty scene name, as in the save tests' progress file;
  // the five letters of "intro" make it 45. Two 4-byte words come first, then the flag at offset 8
  // and the name with its NUL from offset 9.
  EXPECT_EQ(saved.size(), 45u);
  EXPECT_EQ(saved[8], 1) << "a scene plays";
  EXPECT_EQ(saved.substr(9, 6), std::string("intro\0", 6));

  press("skip");
  // These five ticks cover the fade-out and leave time over, in which the level's clock must run
  // again.
  for (int i = 0; i < 5; ++i) tick(0.1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_LT(app->mRemainTime, remain);
}

TEST_F(SceneTest, TheLastLevelEndsWithTheCreditsAndTheFinalSceneWithoutSkip) {
  inRoom(4, "study");
  app->CompleteLevel();
  // The loop stops at the first tick in the title state, so that the checks below see the scene
  // near its start. The limit is 30 ticks, 3.75 s.
  for (int i = 0; i < 30 && app->mGameState != GameApp::STATE_TITLE; ++i) tick(0.125);
  ASSERT_EQ(app->mGameState, GameApp::STATE_TITLE);
  EXPECT_TRUE(app->mCreditsActive);
  ASSERT_TRUE(player->IsPlaying());
  EXPECT_EQ(player->GetLastPlayedScene(), "final");
  tick(0.2);
  EXPECT_FALSE(shown("skip"));
  EXPECT_EQ(music(), ScenePlayer::kMusic) << "the menu music waits for the scene";
  // This updates the player alone, not the whole application, so the credits and the clock get no
  // time from it.
  settle();
  press("next");
  settle();
  press("finish");
  // The application itself is ticked again here, for 0.6 s: the fade-out of the last page fits in,
  // and the music has to be back by the end.
  for (int i = 0; i < 6; ++i) tick(0.1);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(music(), "menu_theme.ogg");
  EXPECT_TRUE(app->mCreditsActive) << "the credits run on";
}

}  // namespace
