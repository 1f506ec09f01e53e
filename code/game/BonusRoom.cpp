/*
 * Carries a level's bonus round from its creation out of the level file to the click that
 * completes the level. Update is the driver: each frame it holds still for the intro or the skip
 * dialog, then plays the round, then shows the completion message once, then brings up the
 * continue button. The click handlers mostly just change flags and widget visibility, and the next
 * Update acts on them. The round object is owned here and may be null, in which case the room goes
 * straight to its continue button.
 */
#include "game/BonusRoom.h"

#include <algorithm>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/SaveLoadSystem.h"
#include "game/bonus/BonusRound.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/kernel/a_types.h"
#include "orvex/locale/a_localeserver.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/particles/a_particlesystem.h"

BonusRoom::BonusRoom() : Room("#bonus_room") {
  GUI::Widget* root = mApp ? mApp->mRootWidget : nullptr;
  mContButton = FindWidget(root, "finalize_bonus_round");
  SubscribeIfPresent(mContButton, GUI::Widget::EventClick, &BonusRoom::HandleContinueClick, this);
  mSkipButton = FindWidget(root, "skip_bonus_round");
  SubscribeIfPresent(mSkipButton, GUI::Widget::EventClick, &BonusRoom::HandleSkipClick, this);
  mSkipDialog = FindWidget(root, "confirm_skip_dialog");
  // Both answers share one handler, which tells them apart by the widget's tag.
  SubscribeIfPresent(FindWidget(mSkipDialog, "yes"), GUI::Widget::EventClick, &BonusRoom::HandleConfirmButtonClick, this);
  SubscribeIfPresent(FindWidget(mSkipDialog, "no"), GUI::Widget::EventClick, &BonusRoom::HandleConfirmButtonClick, this);
}

BonusRoom::~BonusRoom() { delete mBonusRound; }

void BonusRoom::SaveChildren(SaveLoadSystem* sl) {
  if (mBonusRound) sl->SaveEntity(mBonusRound);
}

// Nothing is created here: the state goes into the round LoadResources has already built, and with
// no round nothing is read.
void BonusRoom::LoadChildren(SaveLoadSystem* sl) {
  if (mBonusRound) sl->LoadEntity(mBonusRound);
}

void BonusRoom::LoadResources(aOptionsFile& level) {
  Room::LoadResources(level);
  // Selects the section that the "Class" lookup below reads from.
  level.goSectionByName("BonusRound");
  delete mBonusRound;
  mBonusRound = nullptr;
  const std::string className = level.getFromCurrentSection("Class");
  mBonusRound = BonusRoundFactory::Instance()->NewBonusRound(className, level);
  if (!mBonusRound)
    a_log("BonusRoom::LoadResources - no bonus round for class '%s': the continue button ends the level",
          className.c_str());
  mEndMsgShowed = false;
}

void BonusRoom::UnloadResources() {
  delete mBonusRound;
  mBonusRound = nullptr;
  Room::UnloadResources();
}

bool BonusRoom::IsRoundCompleted() const { return !mBonusRound || mBonusRound->IsCompleted(); }

void BonusRoom::Render() {
  if (mBonusRound) mBonusRound->Render();
  if (!mShowIntro) return;
  // The flag is separate from the pointer so that a missing picture is looked up once, not on
  // every frame.
  if (!mImgIntroFetched) {
    mImgIntroFetched = true;
    mImgIntro = mApp->mImageMan->GetImage("bonus_round", "");
  }
  if (!mImgIntro) return;
  // Over the intro the picture grows from 0.9 to full size while it fades in. At 1.5 of the 3
  // seconds the scale is 0.95 and the alpha 127. Half the scaled size is subtracted from the
  // centre, so it grows in place.
  const float s = 0.9f + mElapsed * 0.1f / INTRO_SHOW_TIME;
  const D3DXVECTOR2 zoom(s, s);
  const unsigned alpha = unsigned(std::min(1.0f, std::max(0.0f, mElapsed / INTRO_SHOW_TIME)) * 255.0f);
  mImgIntro->drawf(INTRO_CENTER_X - float(mImgIntro->getWidth()) * s / 2,
                   INTRO_CENTER_Y - float(mImgIntro->getHeight()) * s / 2, (alpha << 24) | 0xFFFFFFu, &zoom);
}

void BonusRoom::Update(float elapsed) {
  Room::Update(elapsed);
  if (mShowIntro && mElapsed >= INTRO_SHOW_TIME) mShowIntro = false;
  if (mShowIntro || (mSkipDialog && mSkipDialog->IsShown(true))) return;
  // A false result also proves that mBonusRound is not null, hence the unchecked call.
  if (!IsRoundCompleted()) {
    mBonusRound->Update(elapsed);
    return;
  }
  // Runs once per loaded round, since only LoadResources clears the flag. The round hears of the
  // message only if the level has a text for it.
  if (!mEndMsgShowed) {
    mEndMsgShowed = true;
    mContClicked = false;
    const std::string key = GetLevelLocString("bonus_completed");
    aLocaleServer* locale = aLocaleServer::instance();
    if (mBonusRound && locale && locale->isStringExist(key)) {
      mApp->PushMessage("msgbox_completed", MSG_CLOSE, key, nullptr, nullptr);
      mBonusRound->OnCompleteMessageAppear();
    }
  }
  if (mContClicked) return;
  // A finished round still gets its updates until the continue button is clicked.
  if (mBonusRound) mBonusRound->Update(elapsed);
  // The button waits for the message to close, and once visible it fails this test, so the
  // particles are added once and not every frame.
  if (!mApp->IsMessageOpen() && mContButton && !mContButton->IsShown(false)) ShowContinueButton();
}

// The caller must have checked mContButton. The particle emitter is centred on the button and
// takes its size: a button at x 100, 60 wide, puts the centre at x 130.
void BonusRoom::ShowContinueButton() {
  mContButton->SetVisible(true);
  mContButton->MoveToFront();
  if (mApp->mParticlesMan) {
    const aRect r = mContButton->GetScreenRect();
    const D3DXVECTOR2 centre(float(r.x) + float(r.width) / 2, float(r.y) + float(r.height) / 2);
    if (aParticleSystem* ps = mApp->mParticlesMan->Add("btn_finish_level", centre, 1, true, true)) {
      ps->emitterSize1 = float(r.width);
      ps->emitterSize2 = float(r.height);
    }
  }
  if (mBonusRound) mBonusRound->OnContinueButtonAppear();
}

void BonusRoom::Enter(aSound* snd) {
  Room::Enter(snd);
  SetWidgetVisible(mSkipButton, true);
  // Coming back to a finished round brings back the button that Exit hid, without new particles or
  // a second OnContinueButtonAppear.
  if (IsRoundCompleted() && !mContClicked && mContButton) {
    mContButton->SetVisible(true);
    mContButton->MoveToFront();
  }
  if (mBonusRound) mBonusRound->OnEnterRoom();
}

void BonusRoom::Exit(aSound* snd) {
  Room::Exit(snd);
  if (mBonusRound) mBonusRound->OnExitRoom();
  SetWidgetVisible(mSkipButton, false);
  SetWidgetVisible(mContButton, false);
  mShowIntro = false;
}

bool BonusRoom::IsContinueButtonShown() const { return mContButton && mContButton->IsShown(true); }

bool BonusRoom::HandleContinueClick(const GUI::EventArgs&) {
  if (mBonusRound) mBonusRound->OnContinueButtonClicked();
  mApp->CompleteLevel();
  SetWidgetVisible(mContButton, false);
  // Hiding the button is not enough, because Update would show a hidden one again; this flag stops
  // it.
  mContClicked = true;
  return true;
}

bool BonusRoom::HandleSkipClick(const GUI::EventArgs&) {
  mShowIntro = false;
  if (mSkipDialog) {
    mSkipDialog->SetVisible(true);
    mSkipDialog->MoveToFront();
  }
  // Either answer in the dialog ends this pause: "no" resumes the sounds, "yes" stops them for
  // good.
  mApp->mSoundMan->PauseAll(true);
  return true;
}

bool BonusRoom::HandleConfirmButtonClick(const GUI::EventArgs& e) {
  SetWidgetVisible(mSkipDialog, false);
  GUI::Widget* w = EventWidget(e);
  // An event without a widget is treated like "no".
  if (w && w->GetTag() != 0) {
    mApp->mSoundMan->StopAll();
    if (mBonusRound) mBonusRound->SetCompleted();
  } else {
    mApp->mSoundMan->PauseAll(false);
  }
  return true;
}
