#pragma once
// A frame animation cut from one image (a grid of equal frames) played at a fixed rate with
// loop, backwards and ping-pong modes, scaled into the widget, tinted, faded by the widget's
// alpha and rotated; a second animation with the same timing may serve as the disabled look.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class StaticAnim : public Widget {
 public:
  explicit StaticAnim(const std::string& name);
  ~StaticAnim() override {}
  static Widget* Create(const std::string& name) { return new StaticAnim(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "StaticAnim"; }
  bool IsClassA(const std::string& name) const override { return name == "StaticAnim" || Widget::IsClassA(name); }
  void RenderSelf() override;
  // Advances both animations, whichever is shown.
  void UpdateSelf(float elapsed) override;

  // Only the colour channels tint; the widget's alpha gives the opacity.
  void SetColor(unsigned long argb) { mColor = unsigned(argb); }
  unsigned long GetColor() const { return unsigned(mColor); }
  void SetRotationAngle(float degrees) { mRotAngle = degrees; }
  float GetRotationAngle() const { return mRotAngle; }
  bool IsPaused() const { return mPaused; }
  void SetPaused(bool paused) { mPaused = paused; }
  const aAnim& GetNormalAnim() const { return mNormalAnim; }
  const aAnim& GetDisabledAnim() const { return mDisabledAnim; }

 protected:
  aAnim mNormalAnim;
  aAnim mDisabledAnim;
  D3DXCOLOR mColor{1, 1, 1, 1};
  bool mPaused = false;
  float mRotAngle = 0;
  Property mPropertyAnimType, mPropertyNumFrames, mPropertyFrameSize, mPropertyFPS, mPropertyStartFrame,
      mPropertyNormalImage, mPropertyNormalRect, mPropertyDisabledImage, mPropertyDisabledRect, mPropertyColor,
      mPropertyRotAngle;
};

}  // namespace GUI
