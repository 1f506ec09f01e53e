/*
 * Shows one help tip at a time in a balloon that points at a place on the screen, and limits how
 * often each tip appears. The tips and their limits come from an ini file, while the balloon's
 * measures come from the GUI script. ShowTip spends a showing, lays out the balloon and starts the
 * clock; Update then drives the fades from mElapsed, which counts up while the tip is open and
 * runs from a negative value to 0 while it fades out. The end of a level gives the showings back
 * and charges a level to each tip that used one.
 */
#include "game/TipManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/Profile.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/gui/a_guiwindow.h"

namespace {

const char* const kTipsFile = "data:tips.ini";

// Text that does not start with a number gives 0.
float readSeconds(aOptionsFile& ini, const char* key) {
  float value = 0;
  std::sscanf(ini.getFromCurrentSection(key).c_str(), "%f", &value);
  return value;
}

}  // namespace

TipManager::TipManager()
    : SaveLoadEntity("<tip_manager>"), mApp(static_cast<GameApp*>(aApplication::GetInstance())) {
  GUI::Server* server = GUI::Server::getSingletonPtr();
  mTipWidget = FindWidget(server ? server->GetRoot() : nullptr, "game_tip");
  if (!mTipWidget) a_log("TipManager - the GUI has no widget 'game_tip', no tip can show");
  if (GUI::Widget* balloon = FindWidget(mTipWidget, "balloon")) mTipBalloon = balloon->GetPtrCast<GUI::Window>();
  mCloseBtn = FindWidget(mTipWidget, "close");
  mCheckbox = FindWidget(mTipWidget, "dont_show");
  if (GUI::Widget* text = FindWidget(mTipWidget, "text")) mTipText = text->GetPtrCast<GUI::StaticText>();

  SubscribeIfPresent(mTipWidget, GUI::Widget::EventClick, &TipManager::HandleCloseClick, this);
  SubscribeIfPresent(mTipBalloon, GUI::Widget::EventClick, &TipManager::HandleCloseClick, this);
  SubscribeIfPresent(mCloseBtn, GUI::Widget::EventClick, &TipManager::HandleCloseClick, this);
  SubscribeIfPresent(mCheckbox, GUI::Widget::EventClick, &TipManager::HandleCheckboxClick, this);

  for (int i = 0; server && i < 4; ++i) mStyle[i] = server->GetStyle("tip_style" + std::to_string(i));

  // The script's layout of the balloon holds the measures of every balloon.
  if (mTipBalloon) {
    // These have to be read before the first ShowTip moves and resizes the balloon. X is the
    // distance from the balloon's side to the point it marks, and Y is the height kept for the
    // arrow.
    mHotspotX = mTipBalloon->GetX();
    mArrowHeight = mTipBalloon->GetY();
    mTipMinHeight = int(mTipBalloon->GetHeight());
  }
  if (mTipText) mTextBound = mTipText->GetY();
  if (mCheckbox) mCheckboxDY = mCheckbox->GetY();

  ReadTips();
  if (mApp && mApp->mSoundMan) mSndTip = mApp->mSoundMan->GetSound("tip", "");
}

TipManager::~TipManager() = default;

void TipManager::ReadTips() {
  aOptionsFile ini(kTipsFile);
  // The first section is "General"; every later one is a tip.
  mFadeTime = readSeconds(ini, "FadeTime");
  mCloseAnywhereTime = readSeconds(ini, "CloseAnywhereTime");
  for (ini.nextSection(); !ini.isEndOfSections(); ini.nextSection()) {
    const std::string name = ini.getCurrentSectionName();
    // A section name that occurs twice starts again from the defaults, so the later section wins.
    Tip& tip = mTipsList[name] = Tip();
    if (ini.isKeyExistInCurrentSection("Quarter")) {
      tip.mQuarter = ini.getIntFromCurrentSection("Quarter");
      // The quarter picks one of four balloon styles.
      if (tip.mQuarter < -1 || tip.mQuarter > 3) {
        a_log("TipManager - tip '%s' has the quarter %d, chosen from the point instead", name.c_str(), tip.mQuarter);
        tip.mQuarter = -1;
      }
    }
    // The count is unsigned: 0 means the tip is never shown, and -1 wraps to 4294967295, in effect
    // no limit.
    if (ini.isKeyExistInCurrentSection("TimesPerLevel"))
      tip.mTimesPerLevel = uint32_t(ini.getIntFromCurrentSection("TimesPerLevel"));
    if (ini.isKeyExistInCurrentSection("LevelsCount"))
      tip.mLevelsCount = uint32_t(ini.getIntFromCurrentSection("LevelsCount"));
  }
  Reset(true);
}

TipManager::Tip* TipManager::FindTip(const std::string& name) {
  auto it = mTipsList.find(name);
  if (it != mTipsList.end()) return &it->second;
  a_log("TipManager::FindTip - tip '%s' not defined", name.c_str());
  return nullptr;
}

const TipManager::Tip* TipManager::GetTip(const std::string& name) const {
  auto it = mTipsList.find(name);
  return it != mTipsList.end() ? &it->second : nullptr;
}

// False means that the tip is unknown, used up or has no widgets. True means that a showing was
// spent, even if the player has switched tips off and nothing appears.
bool TipManager::ShowTip(int x, int y, const std::string& tipName, const std::wstring& customText) {
  Tip* tip = FindTip(tipName);
  if (!tip || tip->mLevelsRemain == 0 || tip->mTimesRemain == 0) return false;
  // Without its widgets a tip cannot appear, and nothing is spent.
  if (!mTipWidget || !mTipBalloon || !mTipText) return false;
  --tip->mTimesRemain;
  if (!tip->mEnabled || !Profile::Current.mShowTips) return true;

  // Set only once the widget, balloon and text are known to exist; Update and HideAllTips rely on
  // that and do not check them again.
  mActiveTip = tip;
  // Bit 1 of the quarter puts the balloon to the left of the point and bit 2 puts it above, so 3
  // is above and to the left.
  const int q = tip->mQuarter != -1 ? tip->mQuarter : QuarterOf(x, y);

  // Plenty of height while the text is measured; it is then cut to the measured height.
  mTipText->SetHeight(10000);
  if (!customText.empty()) {
    mTipText->SetText(customText);
  } else {
    mTipText->SetText(LocText("tip." + tipName));
  }
  const int h = int(std::lround(mTipText->GetTextHeight()));
  mTipText->SetHeight(unsigned(h));

  const int checkboxHeight = mCheckbox ? int(mCheckbox->GetHeight()) : 0;
  // With a checkbox gap of 10, text of 60, a checkbox of 20, margins of 15 and an arrow of 25, the
  // height is 10 + 60 + 20 + 30 + 25 = 145, unless the script's height is larger.
  const int height = std::max(mCheckboxDY + h + checkboxHeight + 2 * mTextBound + mArrowHeight, mTipMinHeight);
  mTipBalloon->SetHeight(unsigned(height));
  mTipBalloon->SetNormalStyle(mStyle[q]);

  // The hotspot is mirrored for a balloon on the left. For x = 500, a hotspot of 40 and a width of
  // 300, left is 460 or 240, and the point lies 40 inside the nearer edge both times.
  const int left = (q & 1) ? x + mHotspotX - int(mTipBalloon->GetWidth()) : x - mHotspotX;
  const int top = (q & 2) ? y - height : y;
  const int textY = (q & 2) ? mTextBound : mArrowHeight + mTextBound;
  mTipText->SetY(textY);
  const int checkboxY = textY + h + mCheckboxDY;
  if (mCheckbox) {
    mCheckbox->SetY(checkboxY);
    if (GUI::Widget* mark = FindWidget(mCheckbox, "dont_show_auto_check")) mark->SetVisible(false);
  }
  if (mCloseBtn) mCloseBtn->SetY(checkboxY);

  mTipBalloon->SetAlpha(0);
  // The point is on the screen; the balloon is placed within its parent.
  GUI::Widget* parent = mTipBalloon->GetParent();
  const int parentX = parent ? parent->ClientToScreenX() : 0, parentY = parent ? parent->ClientToScreenY() : 0;
  mTipBalloon->SetPosition(left - parentX, top - parentY);
  mTipWidget->SetVisible(true);
  mTipWidget->MoveToFront();
  if (mSndTip) mSndTip->play(false, -1, -2);
  mElapsed = 0;
  return true;
}

// A negative mElapsed is a fade-out, with its distance from 0 giving the brightness. Otherwise the
// tip fades in, and the clock stops once a click anywhere on it may close it.
void TipManager::Update(float elapsed) {
  if (!mActiveTip) return;
  if (mElapsed < 0) {
    mElapsed += elapsed;
    if (mElapsed >= 0)
      HideAllTips();
    else
      mTipBalloon->SetAlpha(-mElapsed / mFadeTime);
    return;
  }
  mTipBalloon->SetAlpha(mElapsed < mFadeTime ? mElapsed / mFadeTime : 1.0f);
  if (mElapsed < mFadeTime + mCloseAnywhereTime) mElapsed += elapsed;
}

void TipManager::HideAllTips() {
  if (!mActiveTip) return;
  mTipWidget->SetVisible(false);
  mActiveTip = nullptr;
}

void TipManager::StartFadeOut() {
  // A fade of no length would never end: the tip goes at once.
  if (mFadeTime <= 0) {
    HideAllTips();
    return;
  }
  // Starts from the brightness already reached: closed 0.2 seconds into a 0.5 second fade-in, the
  // tip fades out from 0.4 in 0.2 seconds.
  mElapsed = -std::min(mElapsed, mFadeTime);
}

bool TipManager::HandleCloseClick(const GUI::EventArgs& e) {
  if (!mActiveTip) return true;
  // The close button works from the first update on, other clicks only after both times have
  // passed. With a fade of 0.5 and a wait of 2, that is 2.5 seconds. During a fade-out neither
  // test passes, so it cannot be restarted.
  const bool closeButton = mCloseBtn && EventWidget(e) == mCloseBtn && mElapsed > 0;
  if (closeButton || mElapsed >= mFadeTime + mCloseAnywhereTime) StartFadeOut();
  return true;
}

bool TipManager::HandleCheckboxClick(const GUI::EventArgs&) {
  if (!mActiveTip || !(mElapsed > 0)) return true;
  // A second click takes the choice back. The open tip stays until it is closed.
  Profile::Current.mShowTips = !Profile::Current.mShowTips;
  if (GUI::Widget* mark = FindWidget(mCheckbox, "dont_show_auto_check")) mark->SetVisible(!Profile::Current.mShowTips);
  return true;
}

void TipManager::OnLevelCompleted() {
  HideAllTips();
  for (auto& entry : mTipsList) {
    Tip& tip = entry.second;
    // A tip that was not used in this level costs no level. With 2 showings a level and 3 levels,
    // one showing is enough to leave 2 levels.
    if (tip.mTimesRemain == tip.mTimesPerLevel) continue;
    tip.mTimesRemain = tip.mTimesPerLevel;
    // Cannot drop below 0, because ShowTip spends no showing of a tip without levels left.
    --tip.mLevelsRemain;
  }
}

// Without newGame only the showings of the current level come back; the levels left stay as they
// are.
void TipManager::Reset(bool newGame) {
  for (auto& entry : mTipsList) {
    Tip& tip = entry.second;
    tip.mTimesRemain = tip.mTimesPerLevel;
    if (!newGame) continue;
    tip.mLevelsRemain = tip.mLevelsCount;
    tip.mEnabled = true;
  }
}

// No names are written, so LoadSelf depends on the same order of tips and of the three fields.
void TipManager::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
  PutValue(out, uint32_t(mTipsList.size()));
  for (const auto& entry : mTipsList) {
    PutValue(out, entry.second.mEnabled);
    PutValue(out, entry.second.mTimesRemain);
    PutValue(out, entry.second.mLevelsRemain);
  }
}

bool TipManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
  struct Saved {
    bool enabled;
    uint32_t timesRemain, levelsRemain;
  };
  uint32_t count = 0;
  // 9 bytes a tip; read whole before anything changes.
  if (!GetCount(in, count, 9)) return false;
  // If the save holds fewer tips than the list, the remaining tips keep their present counts.
  std::vector<Saved> saved(std::min<size_t>(count, mTipsList.size()));
  for (Saved& s : saved)
    if (!GetValue(in, s.enabled) || !GetValue(in, s.timesRemain) || !GetValue(in, s.levelsRemain)) return false;
  if (count != mTipsList.size())
    a_log("TipManager::LoadSelf - the save holds %u tips, the tips file %u", count, unsigned(mTipsList.size()));

  // Values are matched by position: a save from other tips, or an edited one, may hold
  // counts the tips no longer allow. The checksum authenticates nothing.
  auto it = mTipsList.begin();
  for (const Saved& s : saved) {
    const std::string& name = it->first;
    Tip& tip = (it++)->second;
    tip.mEnabled = s.enabled;
    tip.mTimesRemain = s.timesRemain;
    tip.mLevelsRemain = s.levelsRemain;
    if (tip.mTimesRemain > tip.mTimesPerLevel) {
      a_log("TipManager::LoadSelf - tip '%s': %u showings left above %u a level, set to %u", name.c_str(),
            tip.mTimesRemain, tip.mTimesPerLevel, tip.mTimesPerLevel);
      tip.mTimesRemain = tip.mTimesPerLevel;
    }
    if (tip.mLevelsRemain > tip.mLevelsCount) {
      a_log("TipManager::LoadSelf - tip '%s': %u levels left above %u, set to %u", name.c_str(), tip.mLevelsRemain,
            tip.mLevelsCount, tip.mLevelsCount);
      tip.mLevelsRemain = tip.mLevelsCount;
    }
    // Spent showings with no level left would take the count below 0 at the level's end.
    if (tip.mLevelsRemain == 0 && tip.mTimesRemain != tip.mTimesPerLevel) {
      a_log("TipManager::LoadSelf - tip '%s' has no level left but was shown in this one, its showings set back",
            name.c_str());
      tip.mTimesRemain = tip.mTimesPerLevel;
    }
  }
  return true;
}
