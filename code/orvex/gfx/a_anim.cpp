#include "orvex/gfx/a_anim.h"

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
  for (int i = 0; i < numFrames; ++i) {
    aRect r(short(area.x + (i % columns) * frameWidth), short(area.y + (i / columns) * frameHeight),
            (unsigned short)frameWidth, (unsigned short)frameHeight);
    addFrame(image, r);
  }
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
  while (time >= frameTime) {
    time -= frameTime;
    const bool backwards = (mode & MODE_BACKWARDS) != 0;
    const bool atEnd = backwards ? isFirstFrame() && getCurrentDelay() <= 1 : isLastFrame() && getCurrentDelay() <= 1;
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
