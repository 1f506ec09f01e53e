// The bonus room around its round: the intro, the skip dialog, the completion message and
// the continue button, saving with the round, and a level without a round.
#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "game/SaveLoadSystem.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/particles/a_particlesmanager.h"

namespace {

using bonustest::BonusTest;

void clickWidget(GUI::Widget* w) {
  ASSERT_NE(w, nullptr);
  GUI::WidgetEventArgs args(w);
  w->LaunchEvent(GUI::Widget::EventClick, args);
}

class BonusRoomTest : public BonusTest {
 protected:
  void SetUp() override {
    BonusTest::SetUp();
    cont = widget("finalize_bonus_round");
    skip = widget("skip_bonus_round");
    dialog = widget("confirm_skip_dialog");
    box = widget("msgbox_completed");
    ASSERT_TRUE(cont && skip && dialog && box);
  }
  void enter(bool intro) {
    room->ShowIntroAfterEntry(intro);
    room->Enter(nullptr);
  }

  GUI::Widget *cont = nullptr, *skip = nullptr, *dialog = nullptr, *box = nullptr;
};

TEST_F(BonusRoomTest, IntroHoldsTheRoundForThreeSecondsAndTheClockStands) {
  loadRoom("Class=AssembleLetter\nLetter=t\n");
  enter(true);
  EXPECT_TRUE(room->IsTimePaused());
  EXPECT_TRUE(skip->IsShown(true));
  // The skip's "yes" would end the round at once; during the intro the round is not updated.
  room->Update(2.9f);
  EXPECT_FALSE(cont->IsShown(true));
  room->Update(0.2f);  // the intro ends
  EXPECT_FALSE(cont->IsShown(true));
}

TEST_F(BonusRoomTest, SkipNoResumesTheRoundAndYesEndsItWithOneMessageAndOneContinueButton) {
  loadRoom("Class=AssembleLetter\nLetter=t\n");
  enter(true);
  aSound* grab = app->mSoundMan->GetSound("letter_assemble_grab", "");
  ASSERT_NE(grab, nullptr);
  grab->play(true);
  clickWidget(skip);
  EXPECT_TRUE(dialog->IsShown(true));
  room->Update(5);  // held by the dialog, not by the intro, which the skip ended
  EXPECT_FALSE(cont->IsShown(true));

  clickWidget(widget("confirm_skip_dialog", "no"));
  EXPECT_FALSE(dialog->IsShown(true));
  EXPECT_TRUE(grab->isPlaying());
  room->Update(0.1f);
  EXPECT_FALSE(cont->IsShown(true));

  clickWidget(skip);
  clickWidget(widget("confirm_skip_dialog", "yes"));
  EXPECT_FALSE(grab->isPlaying());
  room->Update(0.1f);  // the letter locks its pieces
  room->Update(0.1f);  // and counts as completed: the message comes first
  EXPECT_TRUE(box->IsShown(true));
  EXPECT_EQ(box->GetChild("text", false)->GetText(), L"Whole again");
  EXPECT_FALSE(cont->IsShown(true));
  EXPECT_FALSE(room->IsContinueButtonShown());

  clickWidget(box->GetChild("close", false));
  room->Update(0.1f);
  EXPECT_TRUE(cont->IsShown(true));
  EXPECT_TRUE(room->IsContinueButtonShown());
  EXPECT_EQ(app->mParticlesMan->GetSystemsCount(), 1u);
  EXPECT_FALSE(box->IsShown(true));  // the message came once

  clickWidget(cont);
  EXPECT_TRUE(app->mLevelCompleted);
  EXPECT_FALSE(cont->IsShown(true));
  room->Update(0.1f);
  EXPECT_FALSE(cont->IsShown(true));
  EXPECT_EQ(app->mParticlesMan->GetSystemsCount(), 1u);
}

TEST_F(BonusRoomTest, LeavingAfterCompletionAndComingBackShowsTheContinueButtonAtOnce) {
  loadRoom("Class=AssembleLetter\nLetter=t\n");
  enter(false);
  clickWidget(skip);
  clickWidget(widget("confirm_skip_dialog", "yes"));
  room->Update(0.1f);
  room->Update(0.1f);
  room->Exit(nullptr);
  EXPECT_FALSE(skip->IsShown(true));
  EXPECT_FALSE(cont->IsShown(true));
  EXPECT_FALSE(widget("bonus_desc")->IsShown(true));
  room->Enter(nullptr);
  EXPECT_TRUE(cont->IsShown(true));
  EXPECT_TRUE(widget("bonus_desc")->IsShown(true));
}

// An unknown class, or a known one with a blank after it, leaves no round: the room shows
// its continue button, which ends the level.
TEST_F(BonusRoomTest, ARoomWithoutARoundLogsItAndItsContinueButtonEndsTheLevel) {
  for (const char* cls : {"Class=Teleport\n", "Class=AssembleLetter \nLetter=t\n", "Letter=t\n"}) {
    SCOPED_TRACE(cls);
    app->mLevelCompleted = false;
    loadRoom(cls);
    EXPECT_NE(log().find("BonusRoom::LoadResources - no bonus round"), std::string::npos);
    enter(true);
    room->Render();
    room->Update(3.1f);
    room->Render();
    EXPECT_TRUE(cont->IsShown(true));
    clickWidget(skip);
    clickWidget(widget("confirm_skip_dialog", "yes"));
    room->Update(0.1f);
    clickWidget(cont);
    EXPECT_TRUE(app->mLevelCompleted);
    room->Exit(nullptr);
    SaveLoadSystem sl(1);
    sl.BeginSave(content.file("p.sav"), SAVE_FORMAT_VERSION);
    sl.SaveEntity(room);
    EXPECT_TRUE(sl.Finish());
  }
}

// The round is saved after the room as its own empty entity; a load leaves it unsolved.
TEST_F(BonusRoomTest, TheRoundIsSavedAsTheRoomsChildAndLoadsUnsolved) {
  loadRoom("Class=AssembleLetter\nLetter=t\n");
  SaveLoadSystem out(1);
  out.BeginSave(content.file("p.sav"), SAVE_FORMAT_VERSION);
  out.SaveEntity(room);
  ASSERT_TRUE(out.Finish());

  loadRoom("Class=AssembleLetter\nLetter=t\n");
  SaveLoadSystem in(1);
  ASSERT_TRUE(in.BeginLoad(content.file("p.sav"), SAVE_FORMAT_VERSION));
  EXPECT_TRUE(in.LoadEntity(room));
  EXPECT_TRUE(in.Finish());
  enter(false);
  room->Update(0.1f);
  EXPECT_FALSE(cont->IsShown(true));
}

// The continue button keeps the game running when the window loses focus.
TEST_F(BonusRoomTest, FocusLossDoesNotPauseWhileTheContinueButtonShows) {
  loadRoom("Class=Teleport\n");
  app->mGameState = GameApp::STATE_ROOM;
  enter(false);
  room->Update(0.1f);
  ASSERT_TRUE(room->IsContinueButtonShown());
  app->OnFocusLost();
  EXPECT_FALSE(app->mGamePaused);
  cont->SetVisible(false);
  app->OnFocusLost();
  EXPECT_TRUE(app->mGamePaused);
}

}  // namespace
