/*
 * Runs a watch puzzle in which the player drags the minute hand to a fixed series of times, each
 * shown by a chip flashing at its hour mark. Update drives two things that share m_curSeqEntry,
 * the next time to set: the flashing show, which restarts from that entry, and the dragging, which
 * advances it when the hand is let go on the right reading. Reading turns hand angles into the
 * same 0 to 11 numbers that index the chips and fill the sequence entries. Setting the last entry
 * raises m_watchOpened, after which Render draws the open picture alone.
 */
#include "game/bonus/OpenTrickWatch.h"

#include <cmath>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/input/a_inputserver.h"

BONUS_REGISTER_ROUND_CLASS("OpenTrickWatch", OpenTrickWatch);

namespace {

constexpr float kPi = 3.14159265358979f;

// Replaces the top byte and keeps the RGB below it: alpha 0.5 gives int(127.5) = 127, or 0x7F. The
// mask wraps a value outside 0 to 1 instead of clamping it, so callers keep alpha in that range.
unsigned withAlpha(unsigned long color, float alpha) {
  return unsigned((color & 0xFFFFFFu) | (unsigned(int(255 * alpha)) & 0xFFu) << 24);
}

}  // namespace

void OpenTrickWatch::ClockHand::Create(aImage* img, float dx, float dy, float angle) {
  m_image = img;
  m_dx = dx;
  m_dy = dy;
  m_angle = angle;
  m_selected = false;
}

bool OpenTrickWatch::ClockHand::IsMouseOver(int x, int y) const {
  return std::fabs(NormalizeAngleDelta(GetAngle(x, y) - m_angle)) < HAND_GRAB_ANGLE;
}

void OpenTrickWatch::ClockHand::Draw() const {
  if (!m_image) return;
  const unsigned short w = (unsigned short)m_image->getWidth(), h = (unsigned short)(m_image->getHeight() / 2);
  // Placing the picture's corner at the centre minus the pivot puts the pivot itself on the watch
  // centre, so the hand turns about it.
  const float x = float(CENTER_X) - m_dx, y = float(CENTER_Y) - m_dy;
  const D3DXVECTOR2 pivot(m_dx, m_dy);
  // The highlight is the lower frame and is drawn first, so the hand lies over it.
  if (m_selected) m_image->drawRectf(x, y, aRect(0, short(h), w, h), 0xFFFFFFFFu, nullptr, m_angle, &pivot);
  m_image->drawRectf(x, y, aRect(0, 0, w, h), 0xFFFFFFFFu, nullptr, m_angle, &pivot);
}

void OpenTrickWatch::Chip::Create(aImage* img, float angle) {
  m_image = img;
  const int w = img ? img->getWidth() : 0, h = img ? img->getHeight() : 0;
  m_x = float(CENTER_X) + CHIP_RADIUS * std::cos(angle) - float(w / 2);
  // Screen y grows downwards while angles run counter-clockwise, so the sine is subtracted.
  m_y = float(CENTER_Y) - CHIP_RADIUS * std::sin(angle) - float(h / 2);
  // The picture is turned a quarter less than its direction, so the chip at 12 o'clock (pi / 2) is
  // drawn unrotated.
  m_angle = angle - kPi / 2;
  m_flashElapsed = -1;
  m_fadeElapsed = -1;
}

void OpenTrickWatch::Chip::Flash(unsigned long color, aSound* sound) {
  (void)sound;
  m_flashColor = color;
  m_flashElapsed = 0;
}

void OpenTrickWatch::Chip::FadeOut(unsigned long color) {
  m_fadeColor = color;
  m_fadeElapsed = 0;
}

void OpenTrickWatch::Chip::Update(float dt) {
  if (m_flashElapsed >= 0) {
    m_flashElapsed += dt;
    if (m_flashElapsed >= FLASH_TIME) m_flashElapsed = -1;
  }
  if (m_fadeElapsed >= 0) {
    m_fadeElapsed += dt;
    if (m_fadeElapsed >= FADE_TIME) m_fadeElapsed = -1;
  }
}

void OpenTrickWatch::Chip::Draw() const {
  if (!m_image) return;
  // The flash dims evenly from opaque to nothing over FLASH_TIME. The show moves on at half of it,
  // so a chip is still dimming while the next one lights.
  if (m_flashElapsed >= 0)
    m_image->drawf(m_x, m_y, withAlpha(m_flashColor, 1 - m_flashElapsed / FLASH_TIME), nullptr, m_angle);
  if (m_fadeElapsed >= 0) {
    const float scale = 1 + m_fadeElapsed;
    const D3DXVECTOR2 zoom(scale, scale);
    // Half the growth is taken off each coordinate to keep the chip centred: an 80 pixel wide chip
    // at scale 1.5 moves 20 pixels left. Scale and alpha use the elapsed seconds directly, which
    // fits a FADE_TIME of 1; a longer time would drive alpha below zero.
    m_image->drawf(m_x - (scale - 1) * float(m_image->getWidth()) / 2,
                   m_y - (scale - 1) * float(m_image->getHeight()) / 2, withAlpha(m_fadeColor, 1 - m_fadeElapsed),
                   &zoom, m_angle);
  }
}

OpenTrickWatch::OpenTrickWatch(aOptionsFile& params) : BonusRound("trick_watch", params) {
  aImage* hand1 = nullptr;
  aImage* hand2 = nullptr;
  aImage* chip = nullptr;
  InitImagesList(*mApp->mImageMan, "bonus", "background", &m_imgBack, "background_open", &m_imgBackOpen, "clock",
                 &m_imgClock, "winder", &m_imgWinder, "glass", &m_imgGlass, "clock_hand_1", &hand1, "clock_hand_2",
                 &hand2, "chip", &chip, nullptr);
  // The watch starts at 2:00.
  m_clockHand[0].Create(hand1, 16, 17, kPi / 2);
  // An hour hand at pi / 6 reads 1, which is 2 o'clock, and the minute hand at pi / 2 reads 11,
  // which is 12.
  m_clockHand[1].Create(hand2, 15, 16, kPi / 6);
  InitSoundsList(*mApp->mSoundMan, "", "trick_watch_open", &m_sndOpen, "trick_watch_match", &m_sndMatch, nullptr);
  // Chip 0 sits at pi / 3, the 1 o'clock mark, and each next chip a twelfth of a turn clockwise,
  // so a chip's index equals the stored hour.
  for (int i = 0; i < 12; ++i) m_chip[i].Create(chip, kPi / 3 - float(i) * kPi / 6);
  const unsigned long red = 0xFFFF0000u, green = 0xFF00FF00u, magenta = 0xFFFF00FFu, cyan = 0xFF00FFFFu;
  m_sequences.push_back({{3 - 1, 12 - 1, red, nullptr},
                         {1 - 1, 12 - 1, red, nullptr},
                         {7 - 1, 12 - 1, green, nullptr},
                         {10 - 1, 12 - 1, magenta, nullptr},
                         {5 - 1, 12 - 1, cyan, nullptr}});
}

float OpenTrickWatch::GetAngle(int x, int y) { return ScreenAngle(x - CENTER_X, y - CENTER_Y); }

// The offset is 9.5 twelfths of a turn: the half rounds to the nearest mark and the 9 lines up the
// numbering. Angle 0 gives int(9.5) = 9 and so 2, which is 3 o'clock; pi / 2 gives int(12.5) % 12
// = 0 and so 11, which is 12 o'clock.
int OpenTrickWatch::Reading(float angle) { return 11 - int((angle + 4.9741883f) / 0.5235988f) % 12; }

void OpenTrickWatch::Update(float dt) {
  // Past the last time set the watch is open and m_curSeq is one past the sequences: the
  // show and its chips are read only while it is closed.
  const std::vector<SequenceEntry>* seq = m_watchOpened ? nullptr : &m_sequences[size_t(m_curSeq)];
  // Taken before the chips advance, so that the test below can tell a flash that has just passed
  // its half from a chip that has not been lit yet. Only the former moves m_playIndex on.
  const bool wasFlashing = seq && m_chip[(*seq)[size_t(m_playIndex)].m_hour].IsFlashing();
  for (Chip& chip : m_chip) chip.Update(dt);
  if (m_pauseElapsed >= 0) {
    m_pauseElapsed += dt;
    if (m_pauseElapsed > PAUSE_TIME) {
      m_pauseElapsed = -1;
      m_playIndex = m_curSeqEntry;
    }
  }
  if (seq && m_pauseElapsed < 0 && !m_chip[(*seq)[size_t(m_playIndex)].m_hour].IsFlashing()) {
    if (wasFlashing) ++m_playIndex;
    if (m_playIndex >= int(seq->size())) {
      m_pauseElapsed = 0;
      m_playIndex = m_curSeqEntry;
    } else {
      const SequenceEntry& entry = (*seq)[size_t(m_playIndex)];
      m_chip[entry.m_hour].Flash(entry.m_color, entry.m_sound);
    }
  }
  // The chips above keep moving behind a message, while the hands stop. The release branch below
  // reads through seq, which is null once the watch is open, so it relies on this return after
  // completion.
  if (IsCompleted() || mApp->IsMessageOpen()) return;

  int mx = 0, my = 0;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  if (input) input->getMouseCursorPos(mx, my);
  ClockHand& minute = m_clockHand[0];
  ClockHand& hour = m_clockHand[1];
  // These are read before any dragging in this update. The hand does not move in the update that
  // sees the release, so they then match where it was left.
  const int dm = Reading(minute.m_angle), dh = Reading(hour.m_angle);
  if (dh != m_lastDH || dm != m_lastDM) {
    m_lastDH = dh;
    m_lastDM = dm;
    m_hourChanged = true;
  }
  if (m_activeHand == -1) {
    if (minute.IsMouseOver(mx, my)) {
      minute.Select(true);
      if (input && input->isMouseButtonDownNow(0)) {
        m_activeHand = 0;
        m_lastAngle = minute.m_angle;
      }
    } else {
      minute.Select(false);
      hour.Select(false);
    }
  }
  if (m_activeHand == 0) {
    if (input && input->isMouseButtonPressed(0)) {
      // The hand takes the mouse's angle, and the hour hand a twelfth of the same signed change.
      // One full clockwise turn from 2:00 adds up to -2 pi, which carries the hour hand from pi /
      // 6 to 0, reading 3:00.
      const float da = NormalizeAngleDelta(GetAngle(mx, my) - m_lastAngle);
      minute.m_angle = NormalizeAngle(minute.m_angle + da);
      m_lastAngle = minute.m_angle;
      hour.m_angle = NormalizeAngle(hour.m_angle + da / 12);
    } else {
      const SequenceEntry& entry = (*seq)[size_t(m_curSeqEntry)];
      // Only the next entry is compared, so the times count in order; a wrong time costs nothing
      // and leaves the progress as it was.
      if (m_hourChanged && dh == entry.m_hour && dm == entry.m_minute) {
        PlayOnce(m_sndMatch);
        m_chip[entry.m_hour].FadeOut(entry.m_color);
        if (++m_curSeqEntry == int(seq->size())) {
          if (++m_curSeq == int(m_sequences.size())) {
            m_watchOpened = true;
          } else {
            m_pauseElapsed = -1;
            m_curSeqEntry = m_playIndex = 0;
          }
        }
      }
      m_activeHand = -1;
      m_hourChanged = false;
    }
  }
  if (m_watchOpened) BonusRound::SetCompleted();
}

void OpenTrickWatch::Render() {
  if (m_watchOpened) {
    if (m_imgBackOpen) m_imgBackOpen->draw(SCENE_LEFT, 0);
    return;
  }
  if (m_imgBack) m_imgBack->draw(SCENE_LEFT, 0);
  const int clockTop = CENTER_Y - (m_imgClock ? m_imgClock->getHeight() / 2 : 0);
  // Each time set lifts the winder by WINDER_RISE: after three it stands 30 pixels higher. It is
  // drawn before the clock, which covers any part they share.
  if (m_imgWinder) m_imgWinder->drawf(float(WINDER_X), float(clockTop - 110 - WINDER_RISE * m_curSeqEntry));
  if (m_imgClock) m_imgClock->drawf(float(CENTER_X - m_imgClock->getWidth() / 2), float(clockTop));
  m_clockHand[1].Draw();
  m_clockHand[0].Draw();
  if (m_imgGlass)
    m_imgGlass->drawf(float(CENTER_X - m_imgGlass->getWidth() / 2), float(CENTER_Y - m_imgGlass->getHeight() / 2));
  for (const Chip& chip : m_chip) chip.Draw();
}

void OpenTrickWatch::OnCompleteMessageAppear() { PlayOnce(m_sndOpen); }

void OpenTrickWatch::SetCompleted() {
  m_watchOpened = true;
  BonusRound::SetCompleted();
}
