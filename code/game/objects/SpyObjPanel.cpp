/*
 * Moves a clicked panel in two legs, a diagonal pop and then a sideways slide, while showing two
 * more bands of its picture. The click sets m_activated, and Update then advances MovePanel until
 * both times are used up. Positions are worked out from the base that Initialize records, so it
 * must run before a move or a load.
 */
#include "game/objects/SpyObjPanel.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "game/GameApp.h"
#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "game/SpyRoom.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/particles/a_particlesmanager.h"

SPY_REGISTER_OBJECT_CLASS("Panel", SpyObjPanel);

namespace {

// The shortest move: a time of 0 would divide by zero, so such a move is made in a frame.
constexpr float MIN_MOVE_TIME = 0.001f;

}  // namespace

SpyObjPanel::SpyObjPanel(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjPanel::~SpyObjPanel() = default;

void SpyObjPanel::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  const struct {
    const char* key;
    float& value;
    bool isTime;
  } keys[] = {{"PopDistance", m_popDistance, false},
              {"PopTime", m_popTime, true},
              {"SlideDistance", m_slideDistance, false},
              {"SlideTime", m_slideTime, true}};
  for (const auto& k : keys) {
    std::sscanf(ini.getFromCurrentSection(k.key).c_str(), "%f", &k.value);
    // Written as a negated test so that NaN is clamped too.
    if (k.isTime && !(k.value >= MIN_MOVE_TIME)) {
      LogObjectValue(*this, "SpyObjPanel", "\"%s\" %g is too short: clamped to %g s", k.key, double(k.value),
                     double(MIN_MOVE_TIME));
      k.value = MIN_MOVE_TIME;
    }
  }
  m_sndActivate = mApp->mSoundMan->GetSound(mName, mRoom->GetName());
}

void SpyObjPanel::Initialize() {
  m_baseX = mX;
  m_baseY = mY;
  m_elapsed = 0;
  m_activated = false;
  SpyObject::Initialize();
}

bool SpyObjPanel::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Panel") == 0 || SpyObjImage::IsClassA(className);
}

// Returns true only on the step that reaches the end. Later calls return false at once, so the
// closing effect cannot repeat until Initialize clears m_elapsed.
bool SpyObjPanel::MovePanel(float elapsed) {
  const float total = m_popTime + m_slideTime;
  if (!(m_elapsed < total)) return false;
  m_elapsed += elapsed;
  const bool ended = m_elapsed >= total;
  if (ended) m_elapsed = total;
  // With a pop of 10 pixels in 0.5 s and a slide of 200 in 1 s, the panel is 5 right and 5 up at
  // 0.25 s, and 110 right and 10 up at 1 s.
  if (m_elapsed < m_popTime) {
    const float d = m_popDistance * m_elapsed / m_popTime;
    mX = m_baseX + d;
    mY = m_baseY - d;
  } else {
    // At the end exactly at the final place, whatever the rounding of the times.
    const float slid = ended ? 1.0f : (m_elapsed - m_popTime) / m_slideTime;
    mX = m_baseX + m_popDistance + m_slideDistance * slid;
    mY = m_baseY - m_popDistance;
  }
  return ended;
}

void SpyObjPanel::Update(float elapsed) {
  // Leaving the room puts the panel at its end silently: the effect would play over the map.
  if (m_activated && MovePanel(elapsed) && !mLeavingRoom) {
    if (mApp->mParticlesMan) {
      const D3DXVECTOR2 hint = GetHotspot(HST_HINT, false);
      mApp->mParticlesMan->Add(mRoom->GetName() + "_" + mName, D3DXVECTOR2(m_baseX + hint.x, m_baseY + hint.y), 2,
                               true, true);
    }
    PlaySound(nullptr);
  }
  SpyObject::Update(elapsed);
}

// Any click is taken, pick-up or not, but only the first one plays the sound and starts the move.
bool SpyObjPanel::OnMouseClick(bool, SpyObject*) {
  if (!m_activated && m_sndActivate) m_sndActivate->play();
  m_activated = true;
  return true;
}

void SpyObjPanel::DrawImpl(unsigned long) {
  if (mVisible != V_VISIBLE || !mObjectImage) return;
  // The picture is three equal bands, one above the other: a height of 90 gives bands starting at
  // 0, 30 and 60.
  const unsigned short h = mImageRect.height / 3;
  auto band = [&](int i) { return aRect(mImageRect.x, short(mImageRect.y + i * h), mImageRect.width, h); };
  if (m_activated) {
    // The third band fades in during the pop, with alpha 127 halfway, and is drawn first so that
    // the other two lie over it.
    const float a = std::min(1.0f, m_elapsed / m_popTime);
    mObjectImage->drawRectf(mX, mY, band(2), (unsigned(255 * a) << 24) | 0xFFFFFFu);
  }
  mObjectImage->drawRectf(mX, mY, band(0), 0xFFFFFFFFu);
  if (m_activated) mObjectImage->drawRectf(mX, mY, band(1), 0xFFFFFFFFu);
}

bool SpyObjPanel::LoadSelf(SaveLoadSystem*, SaveReader& in) {
  bool activated = false;
  if (!GetValue(in, activated)) return false;
  m_activated = activated;
  // One step of the full time puts the panel at its final place. The result is ignored, so loading
  // plays no effect, and later updates find the move finished.
  if (m_activated) MovePanel(m_popTime + m_slideTime);
  return true;
}

void SpyObjPanel::SaveSelf(SaveLoadSystem*, SaveWriter& out) { PutValue(out, m_activated); }
