/*
 * Builds a looping pointer animation from script settings and hands its address to the input
 * server. A fill marks the properties it names, and EndFillProperties turns them into frames, a
 * frame time and a hot spot. SetActive then chooses between no pointer, the system cursor and the
 * animation. NumFrames, FrameSize, FPS and ImageRect take effect only in a fill that also names
 * Image.
 */
#include "orvex/gui/a_guimousecursor.h"

#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/input/a_inputserver.h"

namespace GUI {

namespace {

aInputServer* inputServer() {
  aApplication* app = aApplication::GetInstance();
  // Looked up on each call and null without an application; SetActive then only records the flag.
  return app ? static_cast<aInputServer*>(app->kernel_is) : nullptr;
}

}  // namespace

MouseCursor::MouseCursor() {
  mCursorAnim.setMode(aAnim::MODE_LOOP);
  AddProperty("NumFrames", &mPropertyNumFrames);
  AddProperty("FrameSize", &mPropertyFrameSize);
  AddProperty("FPS", &mPropertyFPS);
  AddProperty("Image", &mPropertyImage);
  AddProperty("ImageRect", &mPropertyImageRect);
  AddProperty("HotSpot", &mPropertyHotSpot);
}

void MouseCursor::EndFillProperties() {
  // What this fill leaves out falls back to one frame of 1 x 1 at 40 per second, a frame time of
  // 0.025; values of an earlier fill are not reused.
  const int frames = mPropertyNumFrames.IsModified() ? mPropertyNumFrames.GetInt() : 1;
  const float fps = mPropertyFPS.IsModified() ? mPropertyFPS.GetFloat() : 40.0f;
  const D3DXVECTOR2 size = mPropertyFrameSize.IsModified() ? mPropertyFrameSize.GetVector() : D3DXVECTOR2(1, 1);
  if (mPropertyImage.IsModified()) {
    aImage* image = HelperFunctions::ServerImage(mPropertyImage.Get());
    aRect rect;
    aRect* area = HelperFunctions::OptionalRect(mPropertyImageRect, &rect);
    const int frameWidth = int(size.x), frameHeight = int(size.y);
    // Without an image the area is 0 x 0, so no frame fits and the old frames are dropped below.
    const int areaWidth = area ? area->width : (image ? image->getWidth() : 0);
    const int areaHeight = area ? area->height : (image ? image->getHeight() : 0);
    // A frame of size 0 or larger than the area has no layout: no frames then.
    const bool fits = frames > 0 && frameWidth > 0 && frameHeight > 0 && frameWidth <= areaWidth &&
                      frameHeight <= areaHeight;
    if (image && fits) {
      mCursorAnim.create(image, area, frameWidth, frameHeight, frames);
    } else {
      if (image)
        a_log("MouseCursor - %d frames of %d x %d do not fit image '%s' (%d x %d), no frames built", frames,
              frameWidth, frameHeight, mPropertyImage.Get().c_str(), areaWidth, areaHeight);
      mCursorAnim.clearFrames();
    }
    // A rate of 0 or less keeps the previous frame time.
    if (fps > 0) mCursorAnim.setFrameTime(1.0f / fps);
  }
  if (mPropertyHotSpot.IsModified()) SetHotSpot(mPropertyHotSpot.GetVector());
}

void MouseCursor::SetActive(bool active) {
  mActive = active;
  aInputServer* input = inputServer();
  if (!input) return;
  if (!active) {
    input->loadMouseCursor(nullptr, 0, 0);
  } else if (mCursorAnim.isEmpty()) {
    input->setSystemCursor(0);
  } else if (aInputServer::lastGfxCursor == &mCursorAnim && aApplication::GetInstance()->kernel_gfxCursor) {
    // Handing the same animation over again would remove the pointer: the drawn one stays
    // and takes the hot spot.
    input->curs_x = short(mHotSpotX);
    input->curs_y = short(mHotSpotY);
  } else {
    // Handed over before and since removed: the input server must forget it first.
    if (aInputServer::lastGfxCursor == &mCursorAnim) input->loadMouseCursor(nullptr, 0, 0);
    input->loadMouseCursor(&mCursorAnim, short(mHotSpotX), short(mHotSpotY));
  }
}

void MouseCursor::SetHotSpot(int x, int y) {
  mHotSpotX = x;
  mHotSpotY = y;
  // The new values are stored first because SetActive reads them.
  if (mActive) SetActive(true);
}

}  // namespace GUI
