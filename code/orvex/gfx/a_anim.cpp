#include "orvex/gfx/a_anim.h"

#include <algorithm>
#include <cstdint>

#include "orvex/gfx/a_image.h"

aAnim::aAnim() {}

aAnim::aAnim(const aAnim& anim) : aSprite() {
  aSprite::copyObjectState(anim);
  copyObjectState(anim);
}

aAnim::~aAnim() {}

void aAnim::copyObjectState(const aAnim& obj) {
  frameTime = obj.frameTime;
  time = obj.time;
  playMode = obj.playMode;
  mode = obj.mode;
  stopped = obj.stopped;
  goFrameByNumber((unsigned short)obj.getCurrentFrameNumber(), 0);
}

aAnim& aAnim::operator=(const aAnim& anim) {
  if (&anim == this) return *this;
  aSprite::operator=(anim);
  copyObjectState(anim);
  return *this;
}

void aAnim::create(aImage* image, aRect* imageRect, int frameWidth, int frameHeight, int numFrames) {
  clearFrames();
  if (!image) return;
  aRect area = imageRect ? *imageRect : aRect(0, 0, (unsigned short)image->getWidth(), (unsigned short)image->getHeight());
  if (frameWidth <= 0 || frameWidth > area.width || frameHeight < 0) return;
  const int columns = area.width / frameWidth;
  const int count = std::min(numFrames, framesHeld(area, frameWidth, frameHeight));
  for (int i = 0; i < count; ++i) {
    aRect r(short(area.x + (i % columns) * frameWidth), short(area.y + (i / columns) * frameHeight),
            (unsigned short)frameWidth, (unsigned short)frameHeight);
    addFrame(image, r);
  }
}

int aAnim::framesHeld(const aRect& area, int frameWidth, int frameHeight) {
  if (frameWidth <= 0 || frameWidth > area.width || frameHeight < 0) return 0;
  const int64_t columns = area.width / frameWidth;
  const int64_t rows = frameHeight == 0 ? 1 : (area.height + frameHeight - 1) / frameHeight;
  return int(std::min<int64_t>(columns * rows, kMaxFrames));
}

void aAnim::play() {
  mode = playMode;
  stopped = false;
  time = 0;
}

void aAnim::setFrameTime(float t) {
  a_assert(t>0);
  frameTime = t;
}

void aAnim::update(float t) {
  if (stopped || !(frameTime > 0)) return;
  time += t;
  // A frame time below the float precision of `time` would never use it up: past this many
  // ticks in one update the rest of the time is dropped.
  for (unsigned ticks = 0; time >= frameTime; ++ticks) {
    if (ticks == kMaxTicksPerUpdate) {
      time = 0;
      return;
    }
    time -= frameTime;
    const bool backwards = (mode & MODE_BACKWARDS) != 0;
    // Without frames (a missing picture) there is nothing to play: the end is reached at
    // once, so a one-shot animation stops instead of playing for ever.
    const bool atEnd = isEmpty() || (backwards ? isFirstFrame() && getCurrentDelay() <= 1
                                               : isLastFrame() && getCurrentDelay() <= 1);
    if (atEnd) {
      if (mode & MODE_PINGPONG) {
        mode ^= MODE_BACKWARDS;
        if (!(mode & MODE_LOOP)) mode &= ~MODE_PINGPONG;
        continue;
      }
      if (!(mode & MODE_LOOP)) {
        stop();
        return;
      }
    }
    if (backwards)
      goPreviousFrame();
    else
      goNextFrame();
  }
}
