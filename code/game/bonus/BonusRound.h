// The base of the bonus rounds: the small puzzles that end each level in the bonus room.
// A round has its own image folder "data:images/bonus/<round>/" (its ImageList.txt loaded
// into the image group "bonus" for the round's life), the notebook text of the panel, the
// sound of the continue button and an empty save entity "b:<round>", so a resumed game
// always starts its round afresh. The bonus room drives it through the virtuals below.
#pragma once

#include <string>

#include "game/Room.h"
#include "game/SaveLoadEntity.h"
#include "orvex/gui/a_guiimagebutton.h"

class aOptionsFile;
class aSound;
class GameApp;

namespace GUI {
class Widget;
}

class BonusRound : public SaveLoadEntity {
 public:
  // The options file stands at the level's "BonusRound" section; each puzzle's
  // constructor reads its own keys from it.
  BonusRound(const std::string& roundName, aOptionsFile& options);
  virtual ~BonusRound() = 0;
  BonusRound(const BonusRound&) = delete;
  BonusRound& operator=(const BonusRound&) = delete;

  virtual void Update(float elapsed) { (void)elapsed; }
  virtual void Render() {}
  virtual bool IsCompleted() const { return mCompleted; }
  // Shows the notebook text of the round.
  virtual void OnEnterRoom();
  virtual void OnExitRoom();
  virtual void OnCompleteMessageAppear() {}
  // Fades the music out and plays "btn_finish_level".
  virtual void OnContinueButtonAppear();
  virtual void OnContinueButtonClicked();
  virtual bool IsTimePaused() const { return false; }
  virtual void ShowHint() = 0;
  // Puts the puzzle into its solved state; also how the player's skip ends it.
  virtual void SetCompleted() { mCompleted = true; }
  virtual HintsPermission GetHintsPermission() const;

 protected:
  bool LoadSelf(SaveLoadSystem*, SaveReader&) override { return true; }
  void SaveSelf(SaveLoadSystem*, SaveWriter&) override {}
  // The text of "lev<N>.bonus_desc" into the notebook.
  virtual void UpdateNotebookText() const;

  GameApp* mApp;
  std::string mRoundResDir;           // "data:images/bonus/" + round name + "/"
  GUI::Widget* mDescText = nullptr;   // "bonus_desc", not owned
  bool mCompleted = false;
  aSound* mSndContinueAppear = nullptr;  // "btn_finish_level", not owned
};

// An image button whose hover picture pulses without end, mouse or not.
class BlinkingButton : public GUI::ImageButton {
 public:
  explicit BlinkingButton(const std::string& name);
  static GUI::Widget* Create(const std::string& name) { return new BlinkingButton(name); }

  const char* GetClassName() const override { return "BlinkingButton"; }
  bool IsClassA(const std::string& name) const override {
    return name == "BlinkingButton" || GUI::ImageButton::IsClassA(name);
  }

 protected:
  void UpdateSelf(float elapsed) override;

  bool mFadeUp = true;
};
