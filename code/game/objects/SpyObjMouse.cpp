/*
 * Keeps a mouse waiting, then plays three phases in a row at a random place by the bottom of the
 * scene. Update counts the wait down, starts the first phase, steps on as each animation ends and
 * calls Reset after the last. Reset draws the spot and the wait from ranges read in Create, so
 * Create must come before Initialize. A find sets mShowing, which halts the cycle while the
 * current frame is drawn zoomed.
 */
#include "game/objects/SpyObjMouse.h"

#include <strings.h>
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

SPY_REGISTER_OBJECT_CLASS("Mouse", SpyObjMouse);

namespace {

constexpr float SCENE_LEFT = 179.0f;     // the scene's left edge on the screen
constexpr float SCREEN_BOTTOM = 768.0f;

}  // namespace

SpyObjMouse::SpyObjMouse(SpyRoom* room, const std::string& name) : SpyObject(room, name), mPosBase(0, 0) {}

SpyObjMouse::~SpyObjMouse() = default;

void SpyObjMouse::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  CreatePhaseAnims(*this, "SpyObjMouse::Create", ini, *mApp->mImageMan, mAnim);
  mAnimDX[0] = 0;
  mAnimDX[1] = float(ini.getIntFromCurrentSection("Anim2x"));
  mAnimDX[2] = float(ini.getIntFromCurrentSection("Anim3x"));
  std::sscanf(ini.getFromCurrentSection("XRange").c_str(), "%f %f", &mXRange[0], &mXRange[1]);
  mYRange = float(ini.getIntFromCurrentSection("YRange"));
  std::sscanf(ini.getFromCurrentSection("OccurenceTime").c_str(), "%f %f", &mOccurTime[0], &mOccurTime[1]);
  mSndAppear = mApp->mSoundMan->GetSound(mName, mRoom->GetName());
}

void SpyObjMouse::Release() {
  for (aAnim& a : mAnim) a.clearFrames();
  SpyObject::Release();
}

void SpyObjMouse::Initialize() {
  SpyObject::Initialize();
  Reset();
}

bool SpyObjMouse::IsClassA(const std::string& className) const { return strcasecmp(className.c_str(), "Mouse") == 0; }

// Only the base point moves here; mX and mY follow when Update next reaches its last lines, which
// a hidden or showing mouse does not.
void SpyObjMouse::Reset() {
  mAnim[0].goFirstFrame();
  mAnim[0].stop();
  mAnimIndex = 0;
  // An "XRange" of 100 to 500 gives a left edge between 279 and 679 on the screen.
  mPosBase.x = SCENE_LEFT + a_randf(mXRange[0], mXRange[1]);
  mPosBase.y = SCREEN_BOTTOM + a_randf(mYRange);
  mOccurRemain = a_randf(mOccurTime[0], mOccurTime[1]);
}

void SpyObjMouse::Update(float elapsed) {
  SpyObject::Update(elapsed);
  if (mVisible != V_VISIBLE || mShowing) return;
  aAnim& phase = mAnim[mAnimIndex];
  if (phase.isPlaying()) {
    phase.update(elapsed);
    if (!phase.isPlaying()) {
      if (++mAnimIndex > 2) {
        Reset();
      } else {
        mAnim[mAnimIndex].goFirstFrame();
        mAnim[mAnimIndex].play();
      }
    }
  } else if ((mOccurRemain -= elapsed) <= 0) {
    phase.goFirstFrame();
    phase.play();
    // The exit update may bring the mouse out, but its sound would play over the map.
    if (mSndAppear && !mLeavingRoom) mSndAppear->play(false, -1, -2);
  }
  mX = mPosBase.x + mAnimDX[mAnimIndex];
  // Subtracting the current height keeps the feet on one line when the phases differ in height:
  // with the base line at 768, a frame 60 high is drawn from 708.
  mY = mPosBase.y - float(mAnim[mAnimIndex].getHeight());
}

bool SpyObjMouse::IsMouseOver(int x, int y) {
  return !mShowing && (mAnim[mAnimIndex].getColorAt(x, y) >> 24) >= mAlphaThreshold;
}

bool SpyObjMouse::OnMouseClick(bool pickup, SpyObject*) {
  if (!pickup) return false;
  if (mSndAppear && mSndAppear->isPlaying()) mSndAppear->stop();
  mShowElapsed = 0;
  mShowing = true;
  return true;
}

void SpyObjMouse::OnExitRoom() {
  SpyObject::OnExitRoom();
  if (mSndAppear && mSndAppear->isPlaying()) mSndAppear->stop();
}

void SpyObjMouse::OnHint(bool setting) {
  // This ends a wait only; a phase already playing carries on, and the next Reset draws a new
  // wait.
  if (setting) mOccurRemain = 0;
  SpyObject::OnHint(setting);
}

void SpyObjMouse::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE) return;
  aAnim& phase = mAnim[mAnimIndex];
  if (mShowing)
    DrawSpriteZoomed(phase, mX, mY, GetShowScale());
  else
    phase.drawf(mX, mY, unsigned(color), nullptr, 0, nullptr);
}
