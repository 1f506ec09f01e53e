/*
 * Alternates between waiting and dancing on one countdown. While the animation is stopped, Update
 * runs mOccurRemain down; at zero it rewinds and plays the animation, draws the next wait and
 * starts the sound. Whether the couple can be hit follows from the animation playing, and a click
 * starts the show, which freezes the dance and switches drawing to the zoomed form.
 */
#include "game/objects/SpyObjCoupleDancing.h"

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

SPY_REGISTER_OBJECT_CLASS("CoupleDancing", SpyObjCoupleDancing);

SpyObjCoupleDancing::SpyObjCoupleDancing(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjCoupleDancing::~SpyObjCoupleDancing() = default;

void SpyObjCoupleDancing::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  int width = 0, height = 0, count = 0, fps = 0;
  // A number missing from the text keeps the zero set above.
  std::sscanf(ini.getFromCurrentSection("AnimParams").c_str(), "%d %d %d %d", &width, &height, &count, &fps);
  mAnim.create(mApp->mImageMan->GetImage(mName, mRoom->GetName()), nullptr, width, height, count);
  // The frame time is the inverse of the rate: 25 frames a second give 0.04 seconds.
  mAnim.setFrameTime(1 / CheckedFps(*this, "SpyObjCoupleDancing::Create", "AnimParams", float(fps)));
  mAnim.setMode(0);
  std::sscanf(ini.getFromCurrentSection("OccurenceTime").c_str(), "%f %f", &mOccurTimeMin, &mOccurTimeMax);
  mSndAppear = mApp->mSoundMan->GetSound(mName, mRoom->GetName());
}

void SpyObjCoupleDancing::Release() {
  mAnim.clearFrames();
  SpyObject::Release();
}

void SpyObjCoupleDancing::Initialize() {
  SpyObject::Initialize();
  mAnim.goFirstFrame();
  mAnim.stop();
  mOccurRemain = a_randf(mOccurTimeMin, mOccurTimeMax);
}

bool SpyObjCoupleDancing::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "CoupleDancing") == 0;
}

void SpyObjCoupleDancing::Update(float elapsed) {
  SpyObject::Update(elapsed);
  if (mVisible != V_VISIBLE) return;
  if (!mShowing) mAnim.update(elapsed);
  // The wait runs only between dances, so a drawn wait of 10 seconds after a dance of 3 puts about
  // 13 seconds between two starts. The animation has to end by itself for the countdown to go on.
  if (mAnim.isPlaying()) return;
  mOccurRemain -= elapsed;
  if (mOccurRemain > 0) return;
  mAnim.goFirstFrame();
  mAnim.play();
  mOccurRemain = a_randf(mOccurTimeMin, mOccurTimeMax);
  // The exit update may bring the couple out, but its sound would play over the map.
  if (mSndAppear && !mLeavingRoom) mSndAppear->play(false, -1, -2);
}

bool SpyObjCoupleDancing::IsMouseOver(int x, int y) {
  // The shift leaves the alpha byte of the pixel, which must reach the threshold.
  return !mShowing && mAnim.isPlaying() && (mAnim.getColorAt(x, y) >> 24) >= mAlphaThreshold;
}

bool SpyObjCoupleDancing::OnMouseClick(bool pickup, SpyObject*) {
  if (!pickup) return false;
  if (mSndAppear && mSndAppear->isPlaying()) mSndAppear->stop();
  mShowElapsed = 0;
  mShowing = true;
  return true;
}

void SpyObjCoupleDancing::OnExitRoom() {
  SpyObject::OnExitRoom();
  if (mSndAppear && mSndAppear->isPlaying()) mSndAppear->stop();
}

void SpyObjCoupleDancing::OnHint(bool setting) {
  // With no dance running, the next visible update finds the wait over. If a dance is under way it
  // finishes first, and then the couple comes out again at once.
  if (setting) mOccurRemain = 0;
  SpyObject::OnHint(setting);
}

void SpyObjCoupleDancing::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE) return;
  if (mShowing)
    DrawSpriteZoomed(mAnim, mX, mY, GetShowScale());
  else
    mAnim.drawf(mX, mY, unsigned(color), nullptr, 0, nullptr);
}
