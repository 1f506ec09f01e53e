// The combination safe: a dial of 26 letters above a row of code wheels, one per symbol of
// the level's "Code", with a thumb marker over the wheel being set. Dragging the dial round
// and letting go sets the marked wheel to the letter under the dial's index; the wheel rolls
// forwards up to it. A wheel that lands right lights up, sparkles and is passed over; the
// marker moves on to the next wrong wheel. With every wheel right the door opens on a pistol
// case, and a click on the case opens it and ends the round.
//
// The round folder "safe/" holds "background", "dial", "digits" (26 cells side by side in two
// rows: plain letters, then the letters of a right wheel), "thumb", "pistol_case_closed" and
// "pistol_case_open".
#pragma once

#include <vector>

#include "game/bonus/BonusRound.h"

class aImage;
class aSound;

class OpenSafe : public BonusRound {
 public:
  static constexpr int SYMBOLS = 26;
  // One dial step, 2 pi / 26.
  static constexpr float DIAL_STEP = 0.24166098f;
  static constexpr int DIAL_X = 493, DIAL_Y = 296;
  // The dial is grabbed between these squared distances from its centre (57 to 120 px).
  static constexpr int GRAB_MIN_SQ = 3249, GRAB_MAX_SQ = 14400;
  static constexpr int WHEEL_X = 385, WHEEL_Y = 484, WHEEL_STEP = 18;
  static constexpr int THUMB_X = 371, THUMB_Y = 455;
  static constexpr int CASE_X = 298, CASE_Y = 549, CASE_W = 406, CASE_H = 154;
  static constexpr int SCENE_LEFT = 179;

  explicit OpenSafe(aOptionsFile& options);
  ~OpenSafe() override;

  void Update(float elapsed) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  void ShowHint() override {}
  // The skip: the safe and the case stand open at once.
  void SetCompleted() override;
  HintsPermission GetHintsPermission() const override { return HINTS_DISABLED; }

 protected:
  // The symbol under the dial's index: the nearest whole step.
  int GetCurrentDialDigit() const;
  bool IsDigitRight(int i) const;
  // Moves the marker on to the next wheel that is not right; false when all are.
  bool NextWrongDigit();
  // Rolls the wheels towards their entered symbols; true while any still rolls.
  bool RotateCodeDigits(float dt);
  void RenderCodeDigits();

  std::vector<int> m_openCode;
  std::vector<int> m_enteredCode;
  // Symbol k shows at position k + 1; 0 is the blank start.
  std::vector<float> m_digitRotPos;
  float m_cursorStartAngle = 0;
  float m_dialStartAngle = 0;
  float m_dialAngle = 0;
  int m_codeDigitIndex = 0;
  bool m_rotating = false;
  bool m_safeOpened = false;
  bool m_caseOpened = false;
  aImage* m_imgBack = nullptr;
  aImage* m_imgPistolCaseClosed = nullptr;
  aImage* m_imgPistolCaseOpen = nullptr;
  aImage* m_imgDial = nullptr;
  aImage* m_imgDigits = nullptr;
  aImage* m_imgThumb = nullptr;
  aSound* m_sndDialRotateStart = nullptr;
  aSound* m_sndDialRotateEnd = nullptr;
  aSound* m_sndDialRotating = nullptr;
  aSound* m_sndDigitRotating = nullptr;
  aSound* m_sndDigitBad = nullptr;
  aSound* m_sndDigitGood = nullptr;
  aSound* m_sndThumbMove = nullptr;
  aSound* m_sndOpen = nullptr;
  aSound* m_sndCaseOpen = nullptr;
};
