// The room of each level's bonus round: it frames the round with an intro picture after
// entry, a skip button and its confirmation dialog, the completion message and the
// blinking continue button, whose click ends the level. The level clock stands still here.
// The room is the entity "r:#bonus_room"; the round is saved after it as its child.
#pragma once

#include <string>

#include "game/Room.h"

class aImage;
class BonusRound;

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class BonusRoom : public Room {
 public:
  static constexpr float INTRO_SHOW_TIME = 3.0f;
  static constexpr float INTRO_CENTER_X = 600.0f, INTRO_CENTER_Y = 384.0f;

  BonusRoom();
  ~BonusRoom() override;

  void SaveChildren(SaveLoadSystem* sl) override;
  void LoadChildren(SaveLoadSystem* sl) override;
  bool IsRoomA(Type type) const override { return type == ROOM_BONUS; }
  // A new round from the level's "BonusRound" section; none, logged, for an unknown class.
  void LoadResources(aOptionsFile& level) override;
  void UnloadResources() override;
  void Render() override;
  void Update(float elapsed) override;
  void Enter(aSound* snd) override;
  void Exit(aSound* snd) override;
  bool IsTimePaused() const override { return true; }

  // The application keeps the game running on a loss of focus while this holds.
  bool IsContinueButtonShown() const;
  void ShowIntroAfterEntry(bool show) { mShowIntro = show; }

  bool HandleContinueClick(const GUI::EventArgs& e);
  bool HandleSkipClick(const GUI::EventArgs& e);
  // "yes" (a non-zero tag) ends the round, "no" (tag 0) resumes it.
  bool HandleConfirmButtonClick(const GUI::EventArgs& e);

 protected:
  // A room without a round counts as done: only its continue button is left to click.
  bool IsRoundCompleted() const;
  void ShowContinueButton();

  BonusRound* mBonusRound = nullptr;
  GUI::Widget* mSkipDialog = nullptr;
  GUI::Widget* mSkipButton = nullptr;
  GUI::Widget* mContButton = nullptr;
  bool mContClicked = false;
  bool mShowIntro = false;
  bool mEndMsgShowed = false;
  // "bonus_round" of the global group, fetched on its first draw; it lives as long as the
  // application's image manager, which outlives the room.
  aImage* mImgIntro = nullptr;
  bool mImgIntroFetched = false;
};
