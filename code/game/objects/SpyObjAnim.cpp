/*
 * Plays frames cut from the object's image and ties a click animation to a hidden object and to
 * the pick-up show. Create cuts the frames and reads the mode, and Initialize starts a loop or
 * arms the click. OnMouseClick then starts playback, and Update reveals the hidden object at the
 * last frame. mShowElapsed links click, update and drawing: while it is negative the animation
 * plays out, and from 0 on it is frozen and zoomed.
 */
#include "game/objects/SpyObjAnim.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>

#include "game/SpyObjectFactory.h"
#include "game/SpyRoom.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"

SPY_REGISTER_OBJECT_CLASS("Animation", SpyObjAnim);

namespace {

// Engine modes of the play modes: loop; loop back and forth; once.
constexpr int kEngineModes[] = {aAnim::MODE_LOOP, aAnim::MODE_LOOP | aAnim::MODE_PINGPONG, 0};

}  // namespace

SpyObjAnim::SpyObjAnim(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjAnim::~SpyObjAnim() = default;

void SpyObjAnim::Create(aOptionsFile& ini) {
  // The base has to run first, because the frames are cut from its image and rectangle.
  SpyObjImage::Create(ini);
  int frameWidth = 0, frameHeight = 0;
  const std::string frameSize = ini.getFromCurrentSection("FrameSize");
  std::sscanf(frameSize.c_str(), "%d %d", &frameWidth, &frameHeight);
  const int frameCount = ini.getIntFromCurrentSection("FrameCount");
  mAnim.create(mObjectImage, &mImageRect, frameWidth, frameHeight, frameCount);
  if (mAnim.isEmpty())
    LogObjectValue(*this, "SpyObjAnim::Create", "no frames (FrameSize '%s', FrameCount %d): nothing is drawn",
                   frameSize.c_str(), frameCount);
  else if (mAnim.getFrameCount() < frameCount)
    LogObjectValue(*this, "SpyObjAnim::Create", "FrameCount %d, the rectangle holds %d frames", frameCount,
                   mAnim.getFrameCount());

  if (ini.isKeyExistInCurrentSection("FPS"))
    mAnim.setFrameTime(
        1.0f / CheckedFps(*this, "SpyObjAnim::Create", "FPS", float(ini.getIntFromCurrentSection("FPS"))));
  if (ini.isKeyExistInCurrentSection("PlayMode")) {
    mPlayMode = ini.getIntFromCurrentSection("PlayMode");
    // The test also guards the table index. Any other mode stays stored, and Initialize and
    // OnMouseClick then start nothing.
    if (mPlayMode >= PM_LOOP && mPlayMode <= PM_ON_CLICK)
      mAnim.setMode(kEngineModes[mPlayMode]);
    else
      LogObjectValue(*this, "SpyObjAnim::Create", "PlayMode %d is not 0, 1 or 2: the animation never plays",
                     mPlayMode);
  }
  mHiddenObj =
      ini.isKeyExistInCurrentSection("HiddenObj") ? mRoom->FindObjectByName(ini.getFromCurrentSection("HiddenObj"), false)
                                                  : nullptr;
  // A missing key counts as yes.
  mSaveState = !ini.isKeyExistInCurrentSection("SaveState") || ini.getIntFromCurrentSection("SaveState") != 0;
  // The remembered click survives the reload of the room for the next level: only a new
  // game (Reset) forgets it.
}

// The frames go before the base lets go of what they were cut from.
void SpyObjAnim::Release() {
  mAnim.clearFrames();
  SpyObjImage::Release();
}

void SpyObjAnim::Initialize() {
  SpyObjImage::Initialize();
  mAnim.goFirstFrame();
  if (mPlayMode == PM_LOOP || mPlayMode == PM_PING_PONG) {
    mAnim.play();
    mPlayStarted = true;
    return;
  }
  if (mPlayMode != PM_ON_CLICK) return;
  mAnim.stop();
  // Must be cleared before the replay below, since OnMouseClick ignores an animation that has
  // already started.
  mPlayStarted = mHiddenObjShowed = false;
  if (mHiddenObj) mHiddenObj->SetVisible(V_HIDDEN_HINT, true);
  // Replays the click without a pick-up, so no show begins. The single step of 5 seconds is more
  // than, say, 20 frames at 10 a second need, so the end and the hidden object are reached at
  // once.
  if (mAlreadyClicked) {
    OnMouseClick(false, nullptr);
    Update(5.0f);
  }
}

bool SpyObjAnim::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Animation") == 0 || SpyObjImage::IsClassA(className);
}

void SpyObjAnim::Update(float elapsed) {
  // A click animation found as an item plays out (show time below 0) before the zoom.
  if (!(mShowing && mShowElapsed >= 0)) mAnim.update(elapsed);
  // Without frames there is nothing to wait for: the object shows at once.
  const bool atEnd = mAnim.isEmpty() || mAnim.isLastFrame();
  // Tested after the animation has moved, so the reveal comes in the same frame as the last
  // picture; mHiddenObjShowed makes it happen once per start.
  if (mPlayMode == PM_ON_CLICK && mPlayStarted && mHiddenObj && !mHiddenObjShowed && atEnd) {
    mHiddenObjShowed = true;
    mHiddenObj->SetVisible(V_VISIBLE, true);
  }
  SpyObjImage::Update(elapsed);
}

bool SpyObjAnim::IsMouseOver(int x, int y) {
  if (mShowing || mAnim.isEmpty()) return false;
  // The top byte of the colour is its alpha: 0x40FFFFFF gives 64, a hit when the threshold is 64
  // or less.
  return (mAnim.getColorAt(x, y) >> 24) >= mAlphaThreshold;
}

void SpyObjAnim::Reset() {
  SpyObjImage::Reset();
  mAlreadyClicked = false;
}

// Loops do not count as busy outside the show, since they play without end.
bool SpyObjAnim::IsStillActive() const {
  return mShowing || (mPlayMode == PM_ON_CLICK && mPlayStarted && mAnim.isPlaying());
}

// Returns whether the click had an effect: it started the animation, began the show, or both. A
// later click without a pick-up gives false.
bool SpyObjAnim::OnMouseClick(bool pickup, SpyObject*) {
  bool taken = false;
  if (!mPlayStarted && mPlayMode == PM_ON_CLICK) {
    // A frameless animation would play for ever and keep the room waiting on it.
    if (!mAnim.isEmpty()) mAnim.play();
    mPlayStarted = true;
    taken = true;
    mAlreadyClicked = mSaveState;
  }
  if (!pickup || !mMustVanish) return taken;
  mShowing = true;
  // Starts the show time below zero by the length of the animation: 12 frames of 0.1 s give -1.2,
  // so the zoom waits 1.2 s. Loops zoom at once.
  mShowElapsed = mPlayMode == PM_ON_CLICK ? -float(mAnim.getFrameCount()) * mAnim.getFrameTime() : 0.0f;
  SetShadowVisible(V_HIDDEN);
  return true;
}

void SpyObjAnim::OnEnterRoom() {
  SpyObjImage::OnEnterRoom();
  // A click animation keeps its frame, so what was opened stays open on return.
  if (mPlayMode == PM_LOOP || mPlayMode == PM_PING_PONG) mAnim.goFirstFrame();
}

void SpyObjAnim::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE) return;
  // The zoom ignores the given colour and the angle; before it, both apply, with the drag hotspot
  // as the centre.
  if (mShowing && mShowElapsed >= 0) {
    DrawSpriteZoomed(mAnim, mX, mY, GetShowScale());
    return;
  }
  D3DXVECTOR2 centre = GetHotspot(HST_DRAG, false);
  mAnim.drawf(mX, mY, unsigned(color), nullptr, GetAngle(), &centre);
}

// LoadSelf reads these values in the same order and sizes, so a change here needs the same change
// there. The frame number is stored in 16 bits.
void SpyObjAnim::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  PutValue(out, mAlreadyClicked);
  PutValue(out, mPlayStarted);
  PutValue(out, mHiddenObjShowed);
  PutValue(out, uint16_t(mAnim.getCurrentFrameNumber()));
  PutValue(out, mAnim.isPlaying());
  SpyObjImage::SaveSelf(sl, out);
}

bool SpyObjAnim::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  // Read into locals first, so a failed read leaves this class's own fields as they were.
  bool clicked = false, started = false, showed = false, playing = false;
  uint16_t frame = 0;
  if (!GetValue(in, clicked) || !GetValue(in, started) || !GetValue(in, showed) || !GetValue(in, frame) ||
      !GetValue(in, playing) || !SpyObjImage::LoadSelf(sl, in))
    return false;
  // A click is remembered only where the content asks for it, whatever an older save says.
  mAlreadyClicked = clicked && mSaveState;
  mPlayStarted = started;
  mHiddenObjShowed = showed;
  // The frame is set before playback is resumed or stopped, so the animation goes on from the
  // saved picture.
  mAnim.goFrameByNumber(frame, 0);
  if (playing)
    mAnim.play();
  else
    mAnim.stop();
  return true;
}
