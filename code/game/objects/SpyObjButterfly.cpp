/*
 * Replaces the play modes of the base animation with rests and single flights. Create reads the
 * ranges, Initialize puts the object to rest, and Update counts the idle time, starts a flight
 * with a random frame time and ends it near its last frames. Whether mAnim is playing is the only
 * mark between rest and flight.
 */
#include "game/objects/SpyObjButterfly.h"

#include <strings.h>

#include <cstdio>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/util/a_random.h"

SPY_REGISTER_OBJECT_CLASS("Butterfly", SpyObjButterfly);

SpyObjButterfly::SpyObjButterfly(SpyRoom* room, const std::string& name) : SpyObjAnim(room, name) {}

SpyObjButterfly::~SpyObjButterfly() = default;

void SpyObjButterfly::Create(aOptionsFile& ini) {
  SpyObjAnim::Create(ini);
  // Both limits are seconds a frame, not speeds: FPS 10 and MPS 25 give 0.1 and 0.04, and each
  // flight draws a value between them.
  mSpeedMin = mAnim.getFrameTime();
  mSpeedMax = ini.isKeyExistInCurrentSection("MPS")
                  ? 1.0f / CheckedFps(*this, "SpyObjButterfly::Create", "MPS",
                                      float(ini.getIntFromCurrentSection("MPS")))
                  : mSpeedMin;
  std::sscanf(ini.getFromCurrentSection("IdleTime").c_str(), "%f %f", &mIdleTimeMin, &mIdleTimeMax);
  mVarFramesCount = ini.isKeyExistInCurrentSection("VarFrames") ? ini.getIntFromCurrentSection("VarFrames") : 0;
  // Drawn as a_rand(VarFrames + 1): a negative count would draw from the whole unsigned
  // range, the largest would overflow. Past the frame count every flight stops at once anyway.
  const int most = mAnim.getFrameCount();
  if (mVarFramesCount < 0 || mVarFramesCount > most) {
    const int count = mVarFramesCount < 0 ? 0 : most;
    LogObjectValue(*this, "SpyObjButterfly::Create", "VarFrames %d out of range, set to %d", mVarFramesCount, count);
    mVarFramesCount = count;
  }
}

void SpyObjButterfly::Initialize() {
  // Set before the base call, so that it takes the loop branch and clicks do not start the
  // animation. The base starts playing, hence the stop right after it.
  mPlayMode = PM_LOOP;
  SpyObjAnim::Initialize();
  mAnim.stop();
  mIdleTime = a_randf(mIdleTimeMin, mIdleTimeMax);
  mIdleElapsed = 0;
}

bool SpyObjButterfly::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Butterfly") == 0 || SpyObjAnim::IsClassA(className);
}

void SpyObjButterfly::Update(float elapsed) {
  SpyObjAnim::Update(elapsed);
  // A hidden or just found object neither counts its rest nor starts a flight.
  if (mVisible != V_VISIBLE || mShowing) return;
  if (!mAnim.isPlaying()) {
    mIdleElapsed += elapsed;
    if (mIdleElapsed < mIdleTime) return;
    mAnim.setFrameTime(a_randf(mSpeedMin, mSpeedMax));
    // Flips the direction and drops loop and back-and-forth: one flight, the other way.
    mAnim.setMode((mAnim.getMode() & aAnim::MODE_BACKWARDS) ^ aAnim::MODE_BACKWARDS);
    mAnim.play();
    mIdleTime = a_randf(mIdleTimeMin, mIdleTimeMax);
    mIdleElapsed = 0;
    return;
  }
  // Drawn anew on every update of a flight. With 10 frames and a draw of 3, a forward flight stops
  // from frame 7 on and a backward one below frame 3. A draw of 0 stops nothing, and the flight
  // runs on towards its natural end.
  const int r = int(a_rand(unsigned(mVarFramesCount + 1)));
  const int frame = mAnim.getCurrentFrameNumber();
  if (mAnim.getMode() & aAnim::MODE_BACKWARDS) {
    if (frame < r) mAnim.stop();
  } else if (frame >= mAnim.getFrameCount() - r) {
    mAnim.stop();
  }
}
