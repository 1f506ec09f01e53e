/*
 * Letting go of the dial turns its angle into a symbol for the marked wheel, and the wheel then
 * rolls to it over the next frames. m_enteredCode holds the symbols at once, while m_digitRotPos
 * follows as what is seen; the safe opens only when the codes agree and no wheel is rolling. From
 * then on Update waits for a click on the case, which completes the round. m_codeDigitIndex is the
 * marked wheel, moved by a click or by a right symbol settling.
 */
#include "game/bonus/OpenSafe.h"

#include <cmath>
#include <list>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/particles/a_particlesmanager.h"

BONUS_REGISTER_ROUND_CLASS("OpenSafe", OpenSafe);

namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr float ONE_DEGREE = 0.017453292f;


}  // namespace

OpenSafe::OpenSafe(aOptionsFile& options) : BonusRound("safe", options) {
  InitSoundsList(*mApp->mSoundMan, "", "safe_dial_rotate_start", &m_sndDialRotateStart, "safe_dial_rotate_end",
                 &m_sndDialRotateEnd, "safe_dial_rotating", &m_sndDialRotating, "safe_digit_rotating",
                 &m_sndDigitRotating, "safe_digit_bad", &m_sndDigitBad, "safe_digit_good", &m_sndDigitGood,
                 "safe_thumb_move", &m_sndThumbMove, "safe_open", &m_sndOpen, "safe_case_open", &m_sndCaseOpen,
                 nullptr);
  InitImagesList(*mApp->mImageMan, "bonus", "background", &m_imgBack, "pistol_case_closed", &m_imgPistolCaseClosed,
                 "pistol_case_open", &m_imgPistolCaseOpen, "dial", &m_imgDial, "digits", &m_imgDigits, "thumb",
                 &m_imgThumb, nullptr);
  std::list<int> code;
  options.getIntList(&code, options.getCurrentSectionName(), "Code");
  m_openCode.assign(code.begin(), code.end());
  // A symbol off the dial could never be entered and the safe never opened: such a code is
  // not used, and the safe stands open from the start.
  bool refused = false;
  // The loop runs on after a bad symbol, so each one is logged.
  for (int symbol : m_openCode)
    if (symbol < 0 || symbol >= SYMBOLS) {
      a_log("OpenSafe - Code symbol %d is not on the dial (0 to 25): the code is refused", symbol);
      refused = true;
    }
  if (refused) m_openCode.clear();
  // Position p shows symbol p - 1. Position 0 is the blank start and agrees with -1, nothing
  // entered, so no wheel rolls at first.
  m_digitRotPos.assign(m_openCode.size(), 0.0f);
  m_enteredCode.assign(m_openCode.size(), -1);
}

OpenSafe::~OpenSafe() = default;

int OpenSafe::GetCurrentDialDigit() const {
  // The symbol number runs against the angle, and the half step rounds to the nearest: 22.6 steps
  // give 0.5 + 3.4 = 3.9, symbol 3. The remainder turns the 26 of an upright dial into 0.
  return int((DIAL_STEP / 2 + (TWO_PI - m_dialAngle)) / DIAL_STEP) % SYMBOLS;
}

// Compares what was entered, so it is already true while the wheel still rolls.
bool OpenSafe::IsDigitRight(int i) const { return m_enteredCode[size_t(i)] == m_openCode[size_t(i)]; }

bool OpenSafe::NextWrongDigit() {
  const int wheels = int(m_openCode.size());
  // Starts after the marked wheel and tries that one last: from 2 of 4 the order is 3, 0, 1, 2. If
  // all are right the marker ends where it was.
  for (int n = 0; n < wheels; ++n) {
    m_codeDigitIndex = (m_codeDigitIndex + 1) % wheels;
    if (!IsDigitRight(m_codeDigitIndex)) return true;
  }
  return false;
}

bool OpenSafe::RotateCodeDigits(float dt) {
  bool rolling = false, markerMoved = false;
  for (size_t i = 0; i < m_digitRotPos.size(); ++i) {
    float& pos = m_digitRotPos[i];
    const float target = float(m_enteredCode[i] + 1);
    // The exact comparison works because a wheel that arrives is set to the target itself.
    if (pos == target) continue;
    // Forwards only: a symbol behind the wheel's position is reached round the far side.
    const float end = target > pos ? target : target + SYMBOLS;
    // The speed is 5 symbols a second plus one for each symbol left: 15 with 10 to go, slowing
    // towards 5. Without the constant part the wheel would only creep closer to its end.
    pos += (5 + (end - pos)) * dt;
    if (pos < end) {
      rolling = true;
      continue;
    }
    // Also takes off the extra round: from 20 to target 4 the wheel runs up to 30 and is set back
    // to 4, the same symbol.
    pos = target;
    if (IsDigitRight(int(i))) {
      if (mApp->mParticlesMan)
        mApp->mParticlesMan->Add("safe_digit_lock", D3DXVECTOR2(float(WHEEL_X + WHEEL_STEP * int(i)), float(WHEEL_Y)), 0,
                                 true, true);
      PlayOnce(m_sndDigitGood);
      if (int(i) == m_codeDigitIndex && !markerMoved) {
        NextWrongDigit();
        markerMoved = true;
      }
    } else {
      PlayOnce(m_sndDigitBad);
    }
  }
  if (rolling)
    PlayLooped(m_sndDigitRotating);
  else
    StopPlaying(m_sndDigitRotating);
  return rolling;
}

void OpenSafe::Update(float elapsed) {
  if (IsCompleted()) return;
  int mx = 0, my = 0;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (input) input->getMouseCursorPos(mx, my);
  const bool clicked = input && input->isMouseButtonDownNow(0);
  if (m_safeOpened) {
    if (clicked && mx >= CASE_X && mx < CASE_X + CASE_W && my >= CASE_Y && my < CASE_Y + CASE_H) {
      m_caseOpened = true;
      BonusRound::SetCompleted();
    }
    return;
  }
  const int wheels = int(m_openCode.size());
  // Without the digits picture the size is 0 and no wheel can be hit.
  const int w = m_imgDigits ? m_imgDigits->getWidth() / SYMBOLS : 0, h = m_imgDigits ? m_imgDigits->getHeight() / 2 : 0;
  for (int i = 0; i < wheels; ++i) {
    const int left = WHEEL_X - w / 2 + WHEEL_STEP * i, top = WHEEL_Y - h / 2;
    if (mx < left || mx >= left + w || my < top || my >= top + h) continue;
    // A wheel with the right symbol cannot be marked, which guards it from being overwritten by
    // the next turn.
    if (clicked && i != m_codeDigitIndex && !IsDigitRight(i)) {
      m_codeDigitIndex = i;
      PlayOnce(m_sndThumbMove);
    }
    break;
  }
  const int dx = mx - DIAL_X, dy = my - DIAL_Y;
  if (!m_rotating) {
    const int distSq = dx * dx + dy * dy;
    if (clicked && distSq >= GRAB_MIN_SQ && distSq <= GRAB_MAX_SQ) {
      // Both angles are kept so that the dial turns by the mouse's change and does not jump to it:
      // from 1.0, a move from 0.5 to 0.7 gives 1.2.
      m_cursorStartAngle = ScreenAngle(dx, dy);
      m_dialStartAngle = m_dialAngle;
      m_rotating = true;
      PlayOnce(m_sndDialRotateStart);
    }
  } else if (input && input->isMouseButtonPressed(0)) {
    const float a = NormalizeAngle(m_dialStartAngle + ScreenAngle(dx, dy) - m_cursorStartAngle);
    if (std::fabs(a - m_dialAngle) > ONE_DEGREE)
      PlayLooped(m_sndDialRotating);
    else
      StopPlaying(m_sndDialRotating);
    m_dialAngle = a;
  } else {
    StopPlaying(m_sndDialRotating);
    PlayOnce(m_sndDialRotateEnd);
    // Read before the angle is snapped below. Symbol 3 then rests at 23 steps, and symbol 0 at 26,
    // a full turn that is normalized.
    const int symbol = GetCurrentDialDigit();
    if (m_codeDigitIndex < wheels) m_enteredCode[size_t(m_codeDigitIndex)] = symbol;
    m_dialAngle = NormalizeAngle(DIAL_STEP * float(SYMBOLS - symbol));
    m_rotating = false;
  }
  // After the dial, so a symbol entered in this frame starts to roll at once and holds the opening
  // back until it settles.
  const bool rolling = RotateCodeDigits(elapsed);
  if (!rolling && m_enteredCode == m_openCode) {
    // The dial may have been grabbed again while the last wheel rolled; later updates return
    // before the dial code and would leave its loop playing.
    StopPlaying(m_sndDialRotating);
    PlayOnce(m_sndOpen);
    m_safeOpened = true;
  }
}

void OpenSafe::RenderCodeDigits() {
  if (!m_imgDigits) return;
  const int w = m_imgDigits->getWidth() / SYMBOLS, h = m_imgDigits->getHeight() / 2;
  for (size_t i = 0; i < m_digitRotPos.size(); ++i) {
    const float p = m_digitRotPos[i];
    const int whole = int(p);
    // Below position 1 this is -1, the blank start, and only the incoming symbol is drawn.
    const int d = (whole - 1) % SYMBOLS;
    // The part rolled out at the top. At p = 3.25 and h = 40 it is 10: the lower 30 rows of symbol
    // 2 are drawn, then the top 10 of symbol 3 beneath them.
    const int off = int(float(h) * (p - float(whole)));
    const short left = short(WHEEL_X - w / 2 + WHEEL_STEP * int(i)), top = short(WHEEL_Y - h / 2);
    if (d >= 0) {
      // The second row of the picture is for a right symbol at rest; a rolling wheel keeps the
      // first, so the result does not show early.
      const int row = IsDigitRight(int(i)) && p == float(m_enteredCode[i] + 1) ? 1 : 0;
      m_imgDigits->drawRect(left, top, aRect(short(d * w), short(row * h + off), (unsigned short)w, (unsigned short)(h - off)));
    }
    if (off > 0)
      m_imgDigits->drawRect(left, short(top + h - off),
                            aRect(short((d + 1) % SYMBOLS * w), 0, (unsigned short)w, (unsigned short)off));
  }
}

void OpenSafe::Render() {
  if (m_safeOpened) {
    aImage* image = m_caseOpened ? m_imgPistolCaseOpen : m_imgPistolCaseClosed;
    if (image) image->draw(SCENE_LEFT, 0);
    return;
  }
  if (m_imgBack) m_imgBack->draw(SCENE_LEFT, 0);
  if (m_imgDial)
    m_imgDial->draw(short(DIAL_X - m_imgDial->getWidth() / 2), short(DIAL_Y - m_imgDial->getHeight() / 2), 0xFFFFFFFFu,
                    nullptr, m_dialAngle);
  RenderCodeDigits();
  if (m_imgThumb) m_imgThumb->draw(short(THUMB_X + WHEEL_STEP * m_codeDigitIndex), THUMB_Y);
}

void OpenSafe::OnCompleteMessageAppear() { PlayOnce(m_sndCaseOpen); }

void OpenSafe::SetCompleted() {
  // Both flags are needed, as Render looks at the case only once the safe is open.
  m_safeOpened = m_caseOpened = true;
  BonusRound::SetCompleted();
}
