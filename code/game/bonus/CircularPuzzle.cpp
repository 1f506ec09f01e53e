/*
 * Runs a puzzle of concentric rings that are turned by dragging until each stands upright and
 * locks. A press picks the ring by its distance from the centre, holding the button turns it, and
 * releasing it either locks the ring or leaves it at its new angle. Update completes the round
 * once all rings are locked, unless m_waitForSkip holds it back because the setup cannot be
 * played.
 */
#include "game/bonus/CircularPuzzle.h"

#include <cmath>
#include <cstdio>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/bonus/BonusRoundFactory.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/kernel/a_types.h"
#include "orvex/util/a_random.h"

BONUS_REGISTER_ROUND_CLASS("CircularPuzzle", CircularPuzzle);

namespace {

const float kTwoPi = 6.2831855f;


}  // namespace

CircularPuzzle::CircularPuzzle(aOptionsFile& level) : BonusRound("circular", level) {
  InitSoundsList(*mApp->mSoundMan, "", "circular_rotate_start", &m_sndRotateStart, "circular_rotate_end",
                 &m_sndRotateEnd, "circular_rotating", &m_sndRotating, "circular_lock", &m_sndLock, "circular_open",
                 &m_sndOpen, nullptr);
  aImageManager& im = *mApp->mImageMan;
  InitImagesList(im, "bonus", "background", &m_imgBack, "background_open", &m_imgBackOpen, "overlay", &m_imgOverlay,
                 nullptr);
  m_nCircles = level.getIntFromCurrentSection("CirclesCount");
  m_radius0 = level.getIntFromCurrentSection("Radius0");
  m_radiusDelta = level.getIntFromCurrentSection("RadiusDelta");

  // No ring would complete the round before play; rings of no width could never be grabbed.
  if (m_nCircles < 1) {
    a_log("CircularPuzzle - 'CirclesCount' %d refused: the round can only be skipped", m_nCircles);
    // With no rings the check in Update would find nothing unlocked; this flag keeps it from
    // completing until SetCompleted clears it.
    m_waitForSkip = true;
  } else if (m_nCircles > 1 && m_radiusDelta <= 0) {
    a_log("CircularPuzzle - 'RadiusDelta' %d refused: the round can only be skipped", m_radiusDelta);
    m_waitForSkip = true;
  }
  for (int i = 0; i < m_nCircles; ++i) {
    Circle c;
    // The first ring is fixed upright from the start; the others get a random angle.
    c.locked = i == 0;
    c.angle = c.locked ? 0.0f : a_randf(START_ANGLE_MIN, kTwoPi);
    c.startAngle = c.angle;
    char name[16];
    std::snprintf(name, sizeof name, "%02d", i + 1);
    c.image = im.GetImage(name, "bonus");
    // A ring no one can see cannot be turned upright (a listed file that failed to load
    // leaves a picture of no size).
    if ((!c.image || c.image->getWidth() == 0) && !c.locked) {
      a_log("CircularPuzzle - ring picture '%s' missing: the round can only be skipped", name);
      m_waitForSkip = true;
    }
    m_circles.push_back(c);
  }
  m_activeCircleIndex = -1;
}

// The rotating sound loops, so it must be stopped if the round goes while a ring is held.
CircularPuzzle::~CircularPuzzle() { StopPlaying(m_sndRotating); }

void CircularPuzzle::Update(float elapsed) {
  if (IsCompleted()) return;
  auto* input = static_cast<aInputServer*>(mApp->kernel_is);
  int mx = 0, my = 0;
  if (input) input->getMouseCursorPos(mx, my);
  const int dx = mx - CENTER_X, dy = my - CENTER_Y;

  if (m_activeCircleIndex == -1) {
    if (input && input->isMouseButtonDownNow(0)) {
      const int d2 = dx * dx + dy * dy;
      int r = m_radius0;
      for (size_t i = 0; i < m_circles.size(); ++i, r += m_radiusDelta) {
        // Radii grow with the index, so the first circle holding the point is the ring hit. With
        // radii 50 and 80, a click 60 away gives 3600, over 2500 but within 6400: the second ring.
        if (d2 > r * r) continue;
        if (!m_circles[i].locked) {
          m_cursorLastAngle = ScreenAngle(dx, dy);
          m_activeCircleIndex = int(i);
          PlayOnce(m_sndRotateStart);
        }
        // A locked ring ends the search too, or the click would fall through to a larger ring.
        break;
      }
    }
  } else {
    Circle& c = m_circles[size_t(m_activeCircleIndex)];
    if (input && input->isMouseButtonPressed(0)) {
      // The angle is worked out from the grab each time, not added up step by step, so rounding
      // does not build up.
      const float angle = NormalizeAngle(c.startAngle + ScreenAngle(dx, dy) - m_cursorLastAngle);
      // Compares with the angle of the previous update, so c.angle may be overwritten only
      // afterwards. A ring held still falls silent.
      if (std::fabs(angle - c.angle) > MOVE_ANGLE) {
        PlayLooped(m_sndRotating);
      } else {
        StopPlaying(m_sndRotating);
      }
      c.angle = angle;
    } else {
      StopPlaying(m_sndRotating);
      // Upright lies at the wrap of the circle: a ring slightly to one side has an angle near 0,
      // to the other side one near a full turn.
      if (c.angle <= LOCK_ANGLE_LOW || c.angle >= LOCK_ANGLE_HIGH) {
        c.locked = true;
        c.angle = 0;
        PlayOnce(m_sndLock);
      } else {
        PlayOnce(m_sndRotateEnd);
      }
      // The next grab turns the ring on from where it now rests.
      c.startAngle = c.angle;
      m_activeCircleIndex = -1;
    }
  }

  bool allLocked = true;
  for (Circle& c : m_circles) {
    if (c.locked)
      c.fadeState = std::fmin(1.0f, c.fadeState + FADE_SPEED * elapsed);
    else
      allLocked = false;
  }
  if (allLocked && !m_waitForSkip) BonusRound::SetCompleted();
}

void CircularPuzzle::Render() {
  if (IsCompleted()) {
    if (m_imgBackOpen) m_imgBackOpen->draw(SCENE_LEFT, 0);
    return;
  }
  if (m_imgBack) m_imgBack->draw(SCENE_LEFT, 0);
  // Drawn from the last ring to the first, so smaller rings lie over larger ones.
  for (auto it = m_circles.rbegin(); it != m_circles.rend(); ++it) {
    if (!it->image) continue;
    // A locked ring darkens from full brightness to half as its fade runs from 0 to 1.
    const float grey = 1 - 0.5f * it->fadeState;
    const int x = CENTER_X - it->image->getWidth() / 2, y = CENTER_Y - it->image->getHeight() / 2;
    it->image->draw(short(x), short(y), unsigned(D3DXCOLOR{grey, grey, grey, 1}), nullptr, it->angle);
  }
  if (m_imgOverlay) m_imgOverlay->draw(SCENE_LEFT, 0);
}

void CircularPuzzle::OnCompleteMessageAppear() { PlayOnce(m_sndOpen); }

void CircularPuzzle::SetCompleted() {
  // The skip comes by a click the round does not see: a ring still held is let go, or its
  // rotating sound would loop on after the round stops updating.
  StopPlaying(m_sndRotating);
  m_activeCircleIndex = -1;
  for (Circle& c : m_circles) {
    if (c.locked) continue;
    c.locked = true;
    c.angle = c.startAngle = 0;
  }
  // The round is not marked completed here: the next Update finds every ring locked and the flag
  // off, and completes it.
  m_waitForSkip = false;
}
