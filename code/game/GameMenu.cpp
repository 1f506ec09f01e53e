// The in-game menu, which freezes the level while it is open, its way back to the title
// through a confirmation that saves the progress, the help window with its pages by level,
// and the switch between the title menu and the credits.
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/credits/CCreditsMain.h"
#include "game/TipManager.h"
#include "game/TitleScreen.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

// The help pages by where the game opens them.
const int kGeneralPage = 0;
const int kEvidencePage = 1;
const int kCardPage = 2;

void showInFront(GUI::Widget* w) {
  if (!w) return;
  w->MoveToFront();
  w->SetVisible(true);
}

// Exactly the child of that index is visible; none for a negative index.
void showOnlyChild(GUI::Widget* parent, int index) {
  for (unsigned c = 0; parent && c < parent->GetChildCount(); ++c) parent->GetChildByIndex(c)->SetVisible(int(c) == index);
}

}  // namespace

bool GameApp::HandleMenuClick(const GUI::EventArgs&) {
  if (mTipManager) mTipManager->HideAllTips();
  if (mSoundMan) mSoundMan->PauseAll(true);
  GUI::Widget* menu = FindWidget(mRootWidget, "ingame_menu");
  if (menu) menu->MoveToFront();
  mIngameMenuOpen = true;
  SetWidgetVisible(menu, true);
  return true;
}

bool GameApp::HandleIngameResumeClick(const GUI::EventArgs&) {
  mIngameMenuOpen = false;
  SetWidgetVisible(FindWidget(mRootWidget, "ingame_menu"), false);
  if (mSoundMan) mSoundMan->PauseAll(false);
  return true;
}

bool GameApp::HandleIngameMapClick(const GUI::EventArgs&) {
  mIngameMenuOpen = false;
  SetWidgetVisible(FindWidget(mRootWidget, "ingame_menu"), false);
  Room::SetExitReason(Room::EXIT_USERRQ);
  // Leaving a room stops the paused sounds; on the map no room is left, and the map's
  // ambience would stay paused for good.
  if (mGameState == STATE_MAP && mSoundMan) mSoundMan->PauseAll(false);
  GUI::EventArgs internal;
  internal.handled = true;
  return HandleMapClick(internal);
}

bool GameApp::HandleIngameExitClick(const GUI::EventArgs&) {
  showInFront(FindWidget(mRootWidget, "confirm_save_exit"));
  return true;
}

bool GameApp::HandleIngameExitConfirmClick(const GUI::EventArgs& e) {
  SetWidgetVisible(FindWidget(mRootWidget, "confirm_save_exit"), false);
  GUI::Widget* button = EventWidget(e);
  if (!button || button->GetTag() == 0) return true;

  SetWidgetVisible(mMapInfoWidget, false);
  SetWidgetVisible(mMapWidget, false);
  SetWidgetVisible(mTitleWidget, true);
  SetWidgetVisible(mPanelWidget, false);
  Room::SetExitReason(Room::EXIT_USERRQ);
  ExitActiveRoom(false);
  SaveProgress();
  mIngameMenuOpen = false;
  SetWidgetVisible(FindWidget(mRootWidget, "ingame_menu"), false);
  mGameState = STATE_TITLE;
  if (mTitleScreen) mTitleScreen->Restart(false);
  return true;
}

void GameApp::ShowHelp() {
  mAvailHelpPages = {kGeneralPage, kCardPage};
  int start = 0;
  if (mActiveRoom && mActiveRoom->IsRoomA(Room::ROOM_CARD)) start = 1;
  if (mGameState != STATE_TITLE && Profile::Current.mLevelNum > 1) {
    mAvailHelpPages.push_back(kEvidencePage);
    if (mActiveRoom && mActiveRoom->IsRoomA(Room::ROOM_EVIDENCE)) start = int(mAvailHelpPages.size()) - 1;
  }
  if (!mHelpWidget) return;
  mHelpWidget->SetTag(start);
  mHelpWidget->SetVisible(true);
  mHelpWidget->MoveToFront();
  GUI::EventArgs layout;
  layout.handled = true;
  HandleHelpNextPageClick(layout);
}

bool GameApp::HandleHelpNextPageClick(const GUI::EventArgs& e) {
  if (!mHelpWidget || mAvailHelpPages.empty()) return true;
  int count = int(mAvailHelpPages.size());
  int i = mHelpWidget->GetTag();
  // The tag is content until the help is first shown: an index outside the pages starts over.
  if (i < 0 || i >= count) i = 0;
  if (!e.handled) {
    i = (i + 1) % count;
    mHelpWidget->SetTag(i);
  }
  showOnlyChild(FindWidget(mHelpWidget, "pages"), mAvailHelpPages[size_t(i)]);
  showOnlyChild(FindWidget(mHelpWidget, "buttons"), count > 1 ? mAvailHelpPages[size_t((i + 1) % count)] : -1);
  return true;
}

bool GameApp::HandleHelpClick(const GUI::EventArgs&) {
  ShowHelp();
  return true;
}

bool GameApp::HandleHelpCloseClick(const GUI::EventArgs&) {
  SetWidgetVisible(mHelpWidget, false);
  return true;
}

bool GameApp::HandleCreditsClick(const GUI::EventArgs&) {
  SetWidgetVisible(mTitleWidget, false);
  if (mCredits) mCredits->Restart();
  mCreditsActive = true;
  SetWidgetVisible(mCreditsBackBtn, true);
  return true;
}

bool GameApp::HandleCreditsBackClick(const GUI::EventArgs&) {
  SetWidgetVisible(mTitleWidget, true);
  mCreditsActive = false;
  SetWidgetVisible(mCreditsBackBtn, false);
  return true;
}
