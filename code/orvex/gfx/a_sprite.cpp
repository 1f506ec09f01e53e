/*
 * Plays a list of timed frames and draws the current one. Sprites that share a list each keep
 * their own frame number and remaining delay, so they can play it independently. A frame added
 * through one shows up in all that share the list, while clearing detaches just the one cleared.
 */
#include "orvex/gfx/a_sprite.h"

#include "orvex/gfx/a_image.h"

// The frame takes its own copy of the image, so the caller keeps p_img; null is allowed.
aSprite::FRAME::FRAME(const aImage* p_img, const aRect& p_imgRect, unsigned short p_delay, bool p_isBlank)
    : delay(p_delay), imgRect(p_imgRect), isBlankFrame(p_isBlank), img(p_img ? new aImage(*p_img) : nullptr) {}

aSprite::FRAME::FRAME(const FRAME& o)
    : delay(o.delay), imgRect(o.imgRect), isBlankFrame(o.isBlankFrame), img(o.img ? new aImage(*o.img) : nullptr) {}

aSprite::FRAME& aSprite::FRAME::operator=(const FRAME& o) {
  if (&o == this) return *this;
  // Copied before the old image is deleted, so a failed copy leaves this frame as it was.
  aImage* copy = o.img ? new aImage(*o.img) : nullptr;
  delete img;
  img = copy;
  delay = o.delay;
  imgRect = o.imgRect;
  isBlankFrame = o.isBlankFrame;
  return *this;
}

aSprite::FRAME::~FRAME() { delete img; }

aSprite::aSprite() : frameList(new FRAMELIST()) {}

aSprite::aSprite(const aSprite& p_spr) : aRoot(p_spr), frameList(new FRAMELIST()) { copyObjectState(p_spr); }

aSprite::~aSprite() { releaseList(); }

void aSprite::releaseList() {
  if (frameList && --frameList->refCount == 0) delete frameList;
  frameList = nullptr;
}

// When both share a list already, only the position is copied and the count stays.
void aSprite::copyObjectState(const aSprite& p_spr) {
  if (frameList != p_spr.frameList) {
    releaseList();
    frameList = p_spr.frameList;
    ++frameList->refCount;
  }
  currentFrame = p_spr.currentFrame;
  currentDelay = p_spr.currentDelay;
}

aSprite& aSprite::operator=(const aSprite& p_spr) {
  if (&p_spr != this) copyObjectState(p_spr);
  return *this;
}

void aSprite::addFrame(unsigned short p_delay, aImage* p_img, const aRect& p_imgRect) {
  frameList->frames.emplace_back(p_img, p_imgRect, p_delay, false);
  goFirstFrame();
}

// A shared list is left to its other users, and this sprite starts a new one.
void aSprite::clearFrames() {
  if (frameList->refCount != 1) {
    --frameList->refCount;
    frameList = new FRAMELIST();
  } else {
    frameList->frames.clear();
  }
}

void aSprite::goFirstFrame() {
  if (isEmpty()) return;
  currentFrame = 0;
  currentDelay = frameList->frames[0].delay;
}

// A number past the end is ignored, and a delay of 0 means the frame's own.
void aSprite::goFrameByNumber(unsigned short p_number, unsigned short p_delay) {
  if (isEmpty() || p_number > frameList->lastFrameNumber()) return;
  currentFrame = p_number;
  currentDelay = p_delay ? p_delay : frameList->frames[p_number].delay;
}

// With a delay of 3, two calls return false and the third moves on; 0 or 1 moves on at each call.
bool aSprite::step(int direction) {
  if (isEmpty()) return false;
  if (currentDelay > 0 && --currentDelay > 0) return false;
  const int count = frameList->frameCount();
  // Adding count keeps the step back from frame 0 positive: (0 - 1 + 4) % 4 is 3.
  currentFrame = (unsigned short)((currentFrame + direction + count) % count);
  currentDelay = current().delay;
  return true;
}

bool aSprite::goNextFrame() { return step(1); }

bool aSprite::goPreviousFrame() { return step(-1); }

// x and y count from the corner of the frame's rectangle, not of the image.
unsigned aSprite::getColorAt(int x, int y) {
  if (isEmpty() || !current().img) return 0;
  const FRAME& f = current();
  return f.img->getColorAt(f.imgRect.x + x, f.imgRect.y + y);
}

void aSprite::drawf(D3DXVECTOR2& pos, unsigned color, D3DXVECTOR2* zoom, float angle, D3DXVECTOR2* vcenter) {
  if (isEmpty()) return;
  const FRAME& f = current();
  // A blank frame takes up its delay but draws nothing.
  if (f.isBlankFrame || !f.img) return;
  f.img->drawRectf(pos, f.imgRect, color, zoom, angle, vcenter);
}
