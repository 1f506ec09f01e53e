/*
 * Plays a frame animation inside a widget, with an optional second one for the disabled state.
 * EndFillProperties does the setup: it works out mode, rate, frame count and start frame once and
 * applies them to each animation whose image property was set. UpdateSelf advances both by the
 * same elapsed time unless paused, and RenderSelf picks one by the enabled state.
 */
#include "orvex/gui/a_guistaticanim.h"

#include <cstdio>
#include <strings.h>

#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/util/a_random.h"

namespace GUI {

StaticAnim::StaticAnim(const std::string& name) : Widget(name) {
  AddProperty("AnimType", &mPropertyAnimType);
  AddProperty("NumFrames", &mPropertyNumFrames);
  AddProperty("FrameSize", &mPropertyFrameSize);
  AddProperty("FPS", &mPropertyFPS);
  AddProperty("StartFrame", &mPropertyStartFrame);
  AddProperty("NormalImage", &mPropertyNormalImage);
  AddProperty("NormalRect", &mPropertyNormalRect);
  AddProperty("DisabledImage", &mPropertyDisabledImage);
  AddProperty("DisabledRect", &mPropertyDisabledRect);
  AddProperty("Color", &mPropertyColor);
  AddProperty("RotAngle", &mPropertyRotAngle);
}

void StaticAnim::EndFillProperties() {
  Widget::EndFillProperties();
  // Looping is the default and the words only change bits: "noloop pingpong" clears the loop bit
  // and sets the ping-pong one. Unknown words are ignored.
  int mode = aAnim::MODE_LOOP;
  if (mPropertyAnimType.IsModified()) {
    char words[3][50] = {"", "", ""};
    // The limit of 49 leaves room for the terminator in each 50-byte buffer. The words may come in
    // any order; those after the third are not read.
    std::sscanf(mPropertyAnimType.Get().c_str(), "%49s %49s %49s", words[0], words[1], words[2]);
    for (const char* word : words) {
      if (strcasecmp(word, "noloop") == 0)
        mode &= ~aAnim::MODE_LOOP;
      else if (strcasecmp(word, "back") == 0)
        mode |= aAnim::MODE_BACKWARDS;
      else if (strcasecmp(word, "pingpong") == 0)
        mode |= aAnim::MODE_PINGPONG;
    }
  }
  const float fps = mPropertyFPS.IsModified() ? mPropertyFPS.GetFloat() : 40.0f;
  int frames = mPropertyNumFrames.IsModified() ? mPropertyNumFrames.GetInt() : 1;
  // The random start frame is drawn from 0 .. frames - 1, which needs a frame.
  if (frames < 1) {
    a_log("StaticAnim::EndFillProperties - invalid NumFrames = %i in '%s', using 1", frames, GetName().c_str());
    frames = 1;
  }
  // Drawn once, before the loop, so that both looks start on the same frame. A StartFrame property
  // replaces the random one.
  int start = int(a_rand(unsigned(frames)));
  if (mPropertyStartFrame.IsModified()) start = mPropertyStartFrame.GetInt();
  D3DXVECTOR2 frameSize(1.0f, 1.0f);
  if (mPropertyFrameSize.IsModified()) frameSize = mPropertyFrameSize.GetVector();
  struct Look {
    Property& image;
    Property& rect;
    aAnim& anim;
  } looks[] = {
      {mPropertyNormalImage, mPropertyNormalRect, mNormalAnim},
      {mPropertyDisabledImage, mPropertyDisabledRect, mDisabledAnim},
  };
  for (Look& l : looks) {
    if (!l.image.IsModified()) continue;
    aRect area;
    l.anim.create(HelperFunctions::ServerImage(l.image.Get()), HelperFunctions::OptionalRect(l.rect, &area),
                  int(frameSize.x), int(frameSize.y), frames);
    // The rate becomes a time per frame: the default of 40 gives 0.025.
    l.anim.setFrameTime(1.0f / fps);
    l.anim.setMode(mode);
    // A start past the last frame leaves the animation where it is.
    if (start >= 0 && start < 65536) l.anim.goFrameByNumber((unsigned short)start, 0);
    l.anim.play();
  }
  if (mPropertyColor.IsModified()) SetColor(mPropertyColor.GetColor());
  if (mPropertyRotAngle.IsModified()) SetRotationAngle(mPropertyRotAngle.GetFloat());
  // This has to follow the loop, which creates the animation whose size is used. Each axis is
  // filled on its own, so a width from the script is kept while a height of 0 is replaced.
  if (mAreaRect.width == 0) mAreaRect.width = (unsigned short)mNormalAnim.getWidth();
  if (mAreaRect.height == 0) mAreaRect.height = (unsigned short)mNormalAnim.getHeight();
}

void StaticAnim::UpdateSelf(float elapsed) {
  Widget::UpdateSelf(elapsed);
  if (mPaused) return;
  mNormalAnim.update(elapsed);
  mDisabledAnim.update(elapsed);
}

void StaticAnim::RenderSelf() {
  const aRect dest = GetScreenRect();
  // Degrees to radians: 90 gives about 1.5708.
  const float angle = mRotAngle * 3.1415927f / 180.0f;
  const float alpha = GetAlpha(false);
  // The disabled look is drawn in white, so mColor does not tint it. Without one, a disabled
  // widget shows the normal animation.
  if (!IsEnabled(false) && !mDisabledAnim.isEmpty())
    HelperFunctions::DrawAnim(&mDisabledAnim, dest, unsigned(D3DXCOLOR(1, 1, 1, alpha)), angle);
  else if (!mNormalAnim.isEmpty())
    HelperFunctions::DrawAnim(&mNormalAnim, dest, unsigned(D3DXCOLOR(mColor.r, mColor.g, mColor.b, alpha)), angle);
}

}  // namespace GUI
