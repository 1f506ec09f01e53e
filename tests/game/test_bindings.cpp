// The interface bindings: every widget the game binds answers its event with its own
// handler (one table, fired as the GUI fires them), a map child that is no room button gets
// nothing, and the title loads with or without its survey button.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "game/RoomButton.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guislider.h"

namespace {

using apptest::LevelTest;

// Each name adds one row under binding 5, which clicks that window's "close" child. A new box is
// not covered until it is named here.
const char* const kMessageBoxes[] = {
    "msgbox_container_error", "msgbox_cheater_warning", "msgbox_clue",      "msgbox_clue_large", "msgbox_comment",
    "msgbox_comment_large",   "msgbox_text",            "msgbox_image",     "msgbox_roomclear",  "msgbox_completed",
    "msgbox_timeover",        "msgbox_suspect_bio",     "msgbox_wexcombe",  "msgbox_clue_card"};

// Must match the survey block in kMainScript character for character, since bindingsScript finds
// it by plain search and cuts out exactly this many characters.
const char* const kSurvey = "  imagebutton survey\n  {\n    AreaRect  20 280 100 40\n  }\n";

// The shared script with the title's help and credits buttons and the credits' back
// button; optionally without the survey button.
std::string bindingsScript(bool survey) {
  std::string s = apptest::kMainScript;
  const std::string start = "  imagebutton btn_start\n";
  // Replacing zero characters inserts the two buttons right before btn_start, so they become its
  // siblings. If the script has no such line, find returns npos and replace throws
  // std::out_of_range.
  s.replace(s.find(start), 0,
            "  imagebutton btn_help\n  {\n    AreaRect  20 400 100 40\n  }\n"
            "  imagebutton btn_credits\n  {\n    AreaRect  20 460 100 40\n  }\n");
  // Without a match erase throws as well, so a changed survey block fails the test and does not
  // quietly leave the button in.
  if (!survey) s.erase(s.find(kSurvey), std::string(kSurvey).size());
  s += apptest::kGameScript + apptest::messageBoxes();
  // Appended as a top-level widget, which row 1 finds by its name alone. It starts hidden, and row
  // 12 checks that the credits button shows it.
  s += "imagebutton credits_back\n{\n  AreaRect  820 704 180 48\n  Visible   0\n}\n";
  return s;
}

class BindingsTest : public LevelTest {
 protected:
  BindingsTest() { put("gameres/gui/main.agui", bindingsScript(true)); }

  // Fires the event as the GUI does; true when a handler took it.
  bool fire(GUI::Widget* w, const char* event) {
    // Show and render events are launched with these mouse arguments too.
    GUI::MouseEventArgs args(w);
    args.mouseButton = GUI::LeftButton;
    w->LaunchEvent(event, args);
    return args.handled;
  }
  // A null widget counts as hidden, so a negated check also passes for a name that finds nothing.
  bool shown(GUI::Widget* w) { return w && w->IsShown(true); }
  // Searches everything log() returns, not just what the last event wrote, so a row needs a text
  // that no earlier row can log.
  bool logged(const char* line) { return log().find(line) != std::string::npos; }
  bool isFront(GUI::Widget* w) { return app->mRootWidget->GetDrawList().back() == w; }
  GUI::Slider* slider(const char* name) { return static_cast<GUI::Slider*>(widget("options", name)); }
};

// One game serves the whole table, and the state a row leaves carries into the next. Row 8 goes
// from the title to the map, btn_no in row 27 must still be on the map, and btn_yes then ends on
// the title. A row that is moved or inserted may need more preparation in its before.
TEST_F(BindingsTest, EveryBoundWidgetAnswersItsEventWithItsHandler) {
  GameApp& a = *app;
  // Readings that a row's before stores and its effect compares with; both lambdas reach them by
  // reference.
  int hints = 0;
  bool ticked = false;
  // With the back room's name cleared, rows 18, 19 and 26 expect their buttons to lead to the map.
  auto inRoom = [&](const char* name) {
    a.GotoRoom(name);
    a.mBackRoomName.clear();
  };
  auto nothing = [] {};
  // Leaves fire's handled flag as the row's sole proof: a handler took the event, but not
  // necessarily the right one.
  auto handledOnly = [] { return true; };
  struct Row {
    // Only labels failure messages; several rows may share a number.
    int binding;
    std::function<GUI::Widget*()> find;
    const char* event;
    std::function<void()> before;
    std::function<bool()> effect;
  };
  // The inner lambda has to copy window and name, because these parameters are gone by the time
  // the row runs.
  auto at = [&](const char* window, const char* name) { return [=] { return widget(window, name); }; };
  auto top = [&](const char* name) { return [=] { return widget(name); }; };
  auto mapChild = [&](const char* name) { return [&a, name] { return a.mMapWidget->GetChild(name, false); }; };
  using W = GUI::Widget;
  // Where a result could already hold, before sets up the opposite. Row 1 turns the credits on so
  // that the handler must turn them off, and row 2 puts the title in front so that the panel has
  // to be moved there.
  std::vector<Row> rows = {
      {1, top("credits_back"), W::EventClick, [&] { a.mCreditsActive = true; },
       [&] { return !a.mCreditsActive && !shown(a.mCreditsBackBtn) && shown(a.mTitleWidget); }},
      {2, top("panel"), W::EventShow, [&] { a.mTitleWidget->MoveToFront(); }, [&] { return isFront(a.mPanelWidget); }},
      {3, at("panel", "clock"), W::EventClick, nothing,
       [&] {
         // Reads the pause first, then undoes both the flag and the interface block, so that later
         // rows meet a running game.
         bool paused = a.mGamePaused;
         a.mGamePaused = false;
         a.BlockInterface(false, GameApp::BLOCK_PAUSE);
         return paused;
       }},
      {4, at("panel", "clock_text"), W::EventBeginRender, nothing, [&] { return a.mTimerWidget->IsRenderNotifyEnabled(); }},
  };
  // These rows belong between bindings 4 and 6, hence the table is built in two parts and joined
  // below.
  for (const char* box : kMessageBoxes) rows.push_back({5, at(box, "close"), W::EventClick, nothing, handledOnly});
  std::vector<Row> more = {
      {6, top("msgbox_clue_card"), W::EventShow, nothing, handledOnly},
      {7, at("title_screen", "change_profile"), W::EventClick, nothing,
       [&] { return a.mSelectingProfile && shown(widget("profiles_list")); }},
      {8, at("title_screen", "btn_start"), W::EventClick, nothing,
       [&] { return a.mGameState == GameApp::STATE_MAP && shown(a.mMapWidget) && !shown(a.mTitleWidget); }},
      {9, at("title_screen", "btn_help"), W::EventClick, nothing, [&] { return shown(a.mHelpWidget); }},
      {10, at("title_screen", "btn_options"), W::EventClick, nothing, [&] { return shown(widget("options")); }},
      {11, at("title_screen", "btn_quit"), W::EventClick, nothing,
       [&] {
         // The request to quit is taken back, or it would stay set for the rest of the table.
         bool quit = a.mQuitGame;
         a.mQuitGame = false;
         return quit;
       }},
      {12, at("title_screen", "btn_credits"), W::EventClick, [&] { a.mTitleWidget->SetVisible(true); },
       [&] { return a.mCreditsActive && shown(a.mCreditsBackBtn) && !shown(a.mTitleWidget); }},
      {13, at("title_screen", "survey"), W::EventClick, [&] { a.mSurveyURL = "not an address"; },
       [&] { return logged("URLOpener: address refused"); }},
      {14, mapChild("kitchen"), W::EventMouseEnter, nothing, handledOnly},
      {14, mapChild("kitchen"), W::EventMouseLeave, nothing, handledOnly},
      {14, mapChild("kitchen"), W::EventClick, nothing, [&] { return a.mActiveRoom == room("kitchen"); }},
      {15, top("game_map"), W::EventEndRender, nothing, [&] { return a.mMapWidget->IsRenderNotifyEnabled(); }},
      {15, top("game_map"), W::EventShow, nothing, handledOnly},
      {16, at("panel", "btn_cardroom"), W::EventClick, nothing, [&] { return logged("the game has no card room"); }},
      {17, at("panel", "btn_evidroom"), W::EventClick, nothing, [&] { return logged("the game has no evidence room"); }},
      {18, at("panel", "btn_cardroom_b"), W::EventClick, [&] { inRoom("study"); },
       [&] { return a.mGameState == GameApp::STATE_MAP; }},
      {18, at("panel", "btn_evidroom_b"), W::EventClick, [&] { inRoom("kitchen"); },
       [&] { return a.mGameState == GameApp::STATE_MAP; }},
      {19, at("panel", "btn_map"), W::EventClick, [&] { inRoom("study"); },
       [&] { return a.mGameState == GameApp::STATE_MAP; }},
      {20, at("panel", "btn_menu"), W::EventClick, nothing,
       [&] { return a.mIngameMenuOpen && shown(widget("ingame_menu")); }},
      {21, at("panel", "btn_hint"), W::EventClick,
       [&] {
         // The count and the cleared event list come after entering the room, so that nothing the
         // entry does is mistaken for the click's work. From 3 hints the click must leave 2 and
         // record one event.
         inRoom("study");
         hints = a.GetHintsCount();
         events.clear();
       },
       [&] { return a.GetHintsCount() == hints - 1 && events == std::vector<std::string>{"hint study"}; }},
      {22, top("options"), W::EventShow, [&] { slider("sound_vol")->SetPosition(0.1f); },
       [&] { return slider("sound_vol")->GetPosition() == Profile::Current.mSoundVolume; }},
      {23, at("options", "btn_apply"), W::EventClick, [&] { widget("options")->SetVisible(true); },
       [&] { return !shown(widget("options")); }},
      {23, at("options", "btn_cancel"), W::EventClick, [&] { widget("options")->SetVisible(true); },
       [&] { return !shown(widget("options")); }},
      {23, at("options", "fullscreen"), W::EventClick, [&] {
         // The tick is read once the window is open, so both readings are made under the same
         // conditions. Comparing with the earlier state lets the row pass whether the option
         // starts on or off.
         widget("options")->SetVisible(true);
         ticked = shown(widget("options", "fullscreen_auto_check"));
       },
       [&] { return shown(widget("options", "fullscreen_auto_check")) != ticked; }},
      {23, at("options", "show_tips"), W::EventClick, [&] {
         widget("options")->SetVisible(true);
         ticked = shown(widget("options", "show_tips_auto_check"));
       },
       [&] { return shown(widget("options", "show_tips_auto_check")) != ticked; }},
      {24, at("options", "music_vol"), GUI::Slider::EventPositionChanged, nothing, handledOnly},
      {25, at("options", "sound_vol"), GUI::Slider::EventPositionChanged,
       [&] {
         // The volume is set to 1 after the slider has moved, so 0.25 can come back only through
         // the event that fire launches. 0.25 has an exact binary form, which suits the comparison
         // with ==.
         slider("sound_vol")->SetPosition(0.25f);
         a.mSndShowHint->setVolume(1);
       },
       [&] { return a.mSndShowHint->getVolume() == 0.25f; }},
      {25, at("options", "sound_vol"), GUI::Slider::EventThumbTrackFinished, nothing, handledOnly},
      {26, at("ingame_menu", "options"), W::EventClick, [&] { widget("options")->SetVisible(false); },
       [&] { return shown(widget("options")); }},
      {26, at("ingame_menu", "exit"), W::EventClick, nothing, [&] { return shown(widget("confirm_save_exit")); }},
      {26, at("ingame_menu", "help"), W::EventClick, [&] { a.mHelpWidget->SetVisible(false); },
       [&] { return shown(a.mHelpWidget); }},
      {26, at("ingame_menu", "map"), W::EventClick, [&] { inRoom("study"); },
       [&] { return a.mGameState == GameApp::STATE_MAP && !a.mIngameMenuOpen; }},
      {26, at("ingame_menu", "resume"), W::EventClick, [&] { a.mIngameMenuOpen = true; },
       [&] { return !a.mIngameMenuOpen; }},
      {27, at("confirm_save_exit", "btn_no"), W::EventClick, [&] { widget("confirm_save_exit")->SetVisible(true); },
       [&] { return !shown(widget("confirm_save_exit")) && a.mGameState == GameApp::STATE_MAP; }},
      {27, at("confirm_save_exit", "btn_yes"), W::EventClick, [&] { widget("confirm_save_exit")->SetVisible(true); },
       [&] { return !shown(widget("confirm_save_exit")) && a.mGameState == GameApp::STATE_TITLE; }},
      {28, at("gamehelp", "ok"), W::EventClick, [&] { a.mHelpWidget->SetVisible(true); },
       [&] { return !shown(a.mHelpWidget); }},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  // find copies i, since the loop variable has moved on and is gone when the row runs. The three
  // buttons are all expected to leave the tag at 1.
  for (unsigned i = 0; i < 3; ++i)
    rows.push_back({29, [=] { return widget("gamehelp", "buttons")->GetChildByIndex(i); }, W::EventClick,
                    [&] { a.ShowHelp(); }, [&] { return a.mHelpWidget->GetTag() == 1; }});

  for (const Row& r : rows) {
    // The lookup precedes r.before(), so a before must not replace or delete its row's widget.
    GUI::Widget* w = r.find();
    ASSERT_NE(w, nullptr) << "binding " << r.binding;
    SCOPED_TRACE("binding " + std::to_string(r.binding) + ": " + w->GetName() + " " + r.event);
    r.before();
    // A failure here does not stop the table, but the state it leaves may upset later rows, so the
    // first failure is the one to read.
    EXPECT_TRUE(fire(w, r.event)) << "no handler took the event";
    EXPECT_TRUE(r.effect()) << "not this widget's handler";
  }
}

TEST_F(BindingsTest, AMapChildThatIsNoRoomButtonGetsNothing) {
  GUI::Widget* compass = app->mMapWidget->GetChild("compass", false);
  ASSERT_NE(compass, nullptr);
  for (const char* event : {GUI::Widget::EventClick, GUI::Widget::EventMouseEnter, GUI::Widget::EventMouseLeave}) {
    EXPECT_FALSE(fire(compass, event)) << event;
    // The handled flag could stay false with a handler connected that does not claim the event;
    // the count rules that out.
    EXPECT_EQ(compass->GetEvent(event)->GetConnectionCount(), 0u) << event;
  }
  std::vector<std::string> buttons;
  for (RoomButton* b : app->mRoomButtons) buttons.push_back(static_cast<GUI::Widget*>(b)->GetName());
  // The list is kept by button, not by room: study appears twice. The exact comparison also fixes
  // the order and shows that compass was not collected.
  EXPECT_EQ(buttons, (std::vector<std::string>{"study", "kitchen", "library", "hall", "hall_night", "study"}));
}

TEST_F(BindingsTest, ATitleWithoutSurveyLoadsAndItsOtherButtonsWork) {
  // Replaces the script the constructor put. It is in place before restart, and the widgets are
  // looked up only afterwards.
  put("gameres/gui/main.agui", bindingsScript(false));
  restart();
  EXPECT_EQ(widget("title_screen", "survey"), nullptr);
  EXPECT_TRUE(fire(widget("title_screen", "btn_quit"), GUI::Widget::EventClick));
  EXPECT_TRUE(app->mQuitGame);
  app->mQuitGame = false;
  EXPECT_TRUE(fire(widget("title_screen", "btn_start"), GUI::Widget::EventClick));
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
}

}  // namespace
