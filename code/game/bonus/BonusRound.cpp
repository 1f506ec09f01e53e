/*
 * Carries what the bonus rounds share and the pulsing button. The constructor loads the round's
 * images and looks up the notebook widget and continue sound; the destructor unloads the same
 * list. Entering the room fills the notebook through a virtual, so a puzzle can swap the text, and
 * leaving hides it.
 */
#include "game/bonus/BonusRound.h"

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

GUI_REGISTER_WIDGET_CLASS("blinkingbutton", BlinkingButton);

}  // namespace

BonusRound::BonusRound(const std::string& roundName, aOptionsFile& options)
    : SaveLoadEntity("b:" + roundName),
      mApp(static_cast<GameApp*>(aApplication::GetInstance())),
      mRoundResDir("data:images/bonus/" + roundName + "/") {
  (void)options;
  if (!mApp) return;
  if (mApp->mImageMan) mApp->mImageMan->LoadImages(mRoundResDir + "ImageList.txt", "bonus");
  if (mApp->mGuiServer) mDescText = FindWidget(mApp->mGuiServer->GetRoot(), "bonus_desc");
  if (mApp->mSoundMan) mSndContinueAppear = mApp->mSoundMan->GetSound("btn_finish_level", "");
}

BonusRound::~BonusRound() {
  if (mApp && mApp->mImageMan) mApp->mImageMan->DeleteImages(mRoundResDir + "ImageList.txt", "bonus");
}

void BonusRound::OnEnterRoom() {
  UpdateNotebookText();
  if (mDescText) mDescText->SetVisible(true);
}

void BonusRound::OnExitRoom() {
  if (mDescText) mDescText->SetVisible(false);
}

void BonusRound::OnContinueButtonAppear() {
  // Without the sound the music is left playing too. The constructor sets the sound only after
  // finding mApp, so mApp needs no test here.
  if (!mSndContinueAppear) return;
  mApp->mMusicMgr.StopCurrentMusic(true);
  mSndContinueAppear->play(false, -1, -2);
}

void BonusRound::OnContinueButtonClicked() {
  StopPlaying(mSndContinueAppear);
}

HintsPermission BonusRound::GetHintsPermission() const { return IsCompleted() ? HINTS_DISABLED : HINTS_ENABLED; }

void BonusRound::UpdateNotebookText() const {
  if (mDescText) mDescText->SetText(LocText(GetLevelLocString("bonus_desc")));
}

BlinkingButton::BlinkingButton(const std::string& name) : GUI::ImageButton(name) {}

void BlinkingButton::UpdateSelf(float elapsed) {
  // The pulse drives the hover fade as if the mouse came and went on its own.
  const bool mouseOver = mMouseOver;
  // The base update reads mFadeUp in place of the real mouse state, which is put back afterwards.
  // The direction turns only when mFadeState lands exactly on 0 or 1.
  mMouseOver = mFadeUp;
  GUI::ImageButton::UpdateSelf(elapsed);
  if (mFadeState == 0.0f)
    mFadeUp = true;
  else if (mFadeState == 1.0f)
    mFadeUp = false;
  mMouseOver = mouseOver;
}
