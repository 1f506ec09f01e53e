/*
 * Takes a pair of birds through a wait, an arrival, a swing and a departure. m_animIndex names the
 * phase, and a stopped animation at index 0 means waiting. Create loads the animations, times and
 * base position, then Update drives the cycle until Reset draws new times for the next one. A find
 * sets mShowing, which freezes the cycle so that the zoomed draw keeps the current frame.
 */
#include "game/objects/SpyObjLoveBirds.h"

#include <strings.h>
#include <cmath>
#include <cstdio>

#include "game/GameApp.h"
#include "game/SpyObjectFactory.h"
#include "game/SpyRoom.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/util/a_random.h"

SPY_REGISTER_OBJECT_CLASS("LoveBirds", SpyObjLoveBirds);

namespace {

// The swing is the only time the birds can be found: one that ends at once (0 or less)
// would make them an item nobody can find.
constexpr float FALLBACK_LOOP_TIME = 1.0f;

}  // namespace

SpyObjLoveBirds::SpyObjLoveBirds(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjLoveBirds::~SpyObjLoveBirds() = default;

void SpyObjLoveBirds::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  CreatePhaseAnims(*this, "SpyObjLoveBirds::Create", ini, *mApp->mImageMan, m_anim);
  // The swing goes back and forth until its time is up.
  m_anim[1].setMode(aAnim::MODE_LOOP | aAnim::MODE_PINGPONG);
  m_animXY[0] = D3DXVECTOR2(0, 0);
  for (int i = 1; i < 3; ++i) {
    const std::string key = "Anim" + std::to_string(i + 1) + "xy";
    m_animXY[i] = D3DXVECTOR2(0, 0);
    if (ini.isKeyExistInCurrentSection(key))
      std::sscanf(ini.getFromCurrentSection(key).c_str(), "%f %f", &m_animXY[i].x, &m_animXY[i].y);
  }
  std::sscanf(ini.getFromCurrentSection("LoopTime").c_str(), "%f %f", &m_loopTime[0], &m_loopTime[1]);
  auto usable = [](float t) { return std::isfinite(t) && t > 0; };
  // Each bound is mended on its own: "0 3" becomes 1 and 3. NaN and infinity are refused as well
  // as zero and negative times.
  if (!usable(m_loopTime[0]) || !usable(m_loopTime[1])) {
    const float shortest = usable(m_loopTime[0]) ? m_loopTime[0] : FALLBACK_LOOP_TIME;
    const float longest = usable(m_loopTime[1]) ? m_loopTime[1] : FALLBACK_LOOP_TIME;
    LogObjectValue(*this, "SpyObjLoveBirds::Create", "LoopTime %g %g out of range, set to %g %g", double(m_loopTime[0]),
                   double(m_loopTime[1]), double(shortest), double(longest));
    m_loopTime[0] = shortest;
    m_loopTime[1] = longest;
  }
  std::sscanf(ini.getFromCurrentSection("OccurenceTime").c_str(), "%f %f", &m_occurTime[0], &m_occurTime[1]);
  m_sndAppear = mApp->mSoundMan->GetSound(mName, mRoom->GetName());
  // Update overwrites mX and mY, so the phase offsets need a fixed origin; added to the current
  // position they would pile up.
  m_baseX = mX;
  m_baseY = mY;
  Reset();
}

void SpyObjLoveBirds::Release() {
  for (aAnim& a : m_anim) a.clearFrames();
  SpyObject::Release();
}

bool SpyObjLoveBirds::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "LoveBirds") == 0;
}

// The first animation is left stopped on purpose: that is what sends Update into its countdown
// branch.
void SpyObjLoveBirds::Reset() {
  m_anim[0].goFirstFrame();
  m_anim[0].stop();
  m_animIndex = 0;
  m_loopRemain = a_randf(m_loopTime[0], m_loopTime[1]);
  m_occurRemain = a_randf(m_occurTime[0], m_occurTime[1]);
}

void SpyObjLoveBirds::Update(float elapsed) {
  SpyObject::Update(elapsed);
  // Neither the wait nor the swing time runs down while the birds are hidden or in their show.
  if (mVisible != V_VISIBLE || mShowing) return;
  aAnim& phase = m_anim[m_animIndex];
  if (phase.isPlaying()) {
    // The swing is held for its own time, stopping even in mid-swing.
    if (m_animIndex == 1 && (m_loopRemain -= elapsed) <= 0)
      phase.stop();
    else
      phase.update(elapsed);
    // Asked again because the phase may have ended just above, either by playing out or by the
    // swing's time running out. Leaving index 2 makes it 3, which ends the cycle.
    if (!phase.isPlaying()) {
      if (++m_animIndex > 2) {
        Reset();
      } else {
        m_anim[m_animIndex].goFirstFrame();
        m_anim[m_animIndex].play();
      }
    }
  } else if ((m_occurRemain -= elapsed) <= 0) {
    // The exit update may bring the birds out, but their sound would play over the map.
    if (m_sndAppear && !mLeavingRoom) m_sndAppear->play(false, -1, -2);
    phase.goFirstFrame();
    phase.play();
  }
  // Reads m_animIndex afresh, since it may have moved on above: a new phase then gets its own
  // offset in the same update as its first frame.
  mX = m_baseX + m_animXY[m_animIndex].x;
  mY = m_baseY + m_animXY[m_animIndex].y;
}

bool SpyObjLoveBirds::IsMouseOver(int x, int y) {
  return m_animIndex == 1 && (m_anim[1].getColorAt(x, y) >> 24) >= mAlphaThreshold;
}

bool SpyObjLoveBirds::OnMouseClick(bool pickup, SpyObject*) {
  if (!pickup) return false;
  if (m_sndAppear && m_sndAppear->isPlaying()) m_sndAppear->stop();
  mShowElapsed = 0;
  mShowing = true;
  return true;
}

void SpyObjLoveBirds::OnExitRoom() {
  SpyObject::OnExitRoom();
  if (m_sndAppear && m_sndAppear->isPlaying()) m_sndAppear->stop();
}

void SpyObjLoveBirds::OnHint(bool setting) {
  // Only the wait is cut short. If a phase is already playing, the zero goes unused and Reset
  // replaces it at the end of the cycle.
  if (setting) m_occurRemain = 0;
  SpyObject::OnHint(setting);
}

void SpyObjLoveBirds::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE) return;
  aAnim& phase = m_anim[m_animIndex];
  if (mShowing)
    DrawSpriteZoomed(phase, mX, mY, GetShowScale());
  else
    phase.drawf(mX, mY, unsigned(color), nullptr, 0, nullptr);
}
