// The context tips: short texts in a speech balloon pointing at what they are about, each
// limited in how often it may appear per level and in how many levels. The balloon lies on
// the side of its point that keeps it on screen, fades in and out, and can be closed or
// used to turn tips off in the profile. The counters go into the progress file as the
// entity "<tip_manager>".
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/SaveLoadEntity.h"
#include "orvex/util/a_singleton.h"

class GameApp;
class aSound;

namespace GUI {
class EventArgs;
class StaticText;
class Style;
class Widget;
class Window;
}  // namespace GUI

class TipManager : public aSingleton<TipManager>, public SaveLoadEntity {
 public:
  struct Tip {
    bool mEnabled = true;
    // 0 to 3, or -1: chosen from the point.
    int mQuarter = -1;
    // 0xFFFFFFFF (-1 in the file) is unlimited in practice.
    uint32_t mLevelsCount = 0xFFFFFFFFu;
    uint32_t mLevelsRemain = 0;
    uint32_t mTimesPerLevel = 0xFFFFFFFFu;
    uint32_t mTimesRemain = 0;
  };

  // Finds its widgets in the GUI tree and reads "data:tips.ini".
  TipManager();
  ~TipManager() override;

  // Asks for the tip at a point of the 1024 x 768 layout; an empty customText shows the
  // locale text "tip." + tipName. False when the tip is unknown or its showings are spent;
  // true when a showing was spent, also when the profile's tips are off and nothing shows.
  bool ShowTip(int x, int y, const std::string& tipName, const std::wstring& customText);
  // The fades, every frame of play.
  void Update(float elapsed);
  // The tip is drawn with the GUI tree.
  void Render() {}
  bool IsAnyTipShowed() const { return mActiveTip != nullptr; }
  // Hides the tip at once, without its fade.
  void HideAllTips();
  // The tips shown in the level count one level each and get their showings back.
  void OnLevelCompleted();
  // Every tip's showings come back; a new game also brings back its levels and enables it.
  void Reset(bool newGame);

  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;

  // Whole quarters of the screen: bit 0 puts the balloon left of its point, bit 1 above it.
  static int QuarterOf(int x, int y) { return (x > 511 ? 1 : 0) + (y > 384 ? 2 : 0); }

  const Tip* GetTip(const std::string& name) const;
  float GetElapsed() const { return mElapsed; }
  float GetFadeTime() const { return mFadeTime; }
  float GetCloseAnywhereTime() const { return mCloseAnywhereTime; }

 private:
  Tip* FindTip(const std::string& name);
  bool HandleCloseClick(const GUI::EventArgs& e);
  bool HandleCheckboxClick(const GUI::EventArgs& e);
  void ReadTips();
  void StartFadeOut();

  GameApp* mApp;
  GUI::Style* mStyle[4] = {};
  GUI::Widget* mTipWidget = nullptr;
  GUI::Window* mTipBalloon = nullptr;
  GUI::StaticText* mTipText = nullptr;
  GUI::Widget* mCloseBtn = nullptr;
  GUI::Widget* mCheckbox = nullptr;
  int mArrowHeight = 0;
  int mTipMinHeight = 0;
  int mHotspotX = 0;
  int mTextBound = 0;
  int mCheckboxDY = 0;
  float mFadeTime = 0;
  float mCloseAnywhereTime = 0;
  std::map<std::string, Tip> mTipsList;
  Tip* mActiveTip = nullptr;
  float mElapsed = 0;
  aSound* mSndTip = nullptr;
};
