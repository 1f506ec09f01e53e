#pragma once
// One picture: a rectangle of an image scaled into the widget, tinted, faded by the widget's
// alpha and rotated; a second picture may serve as the disabled look.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

class aImage;

namespace GUI {

class StaticImage : public Widget {
 public:
  explicit StaticImage(const std::string& name);
  // Deletes the widget's own image copies.
  ~StaticImage() override;
  static Widget* Create(const std::string& name) { return new StaticImage(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "StaticImage"; }
  bool IsClassA(const std::string& name) const override { return name == "StaticImage" || Widget::IsClassA(name); }
  void RenderSelf() override;

  // A null image changes nothing; the held copy itself keeps the picture and only takes
  // the rectangle; a null rectangle is the whole image.
  void SetNormalImage(aImage* image, aRect* rect);
  void SetDisabledImage(aImage* image, aRect* rect);
  aImage* GetNormalImage() const { return mNormalImage; }
  aRect GetNormalImageRect() const { return mNormalRect; }
  aImage* GetDisabledImage() const { return mDisabledImage; }
  aRect GetDisabledImageRect() const { return mDisabledRect; }
  // Only the colour channels tint; the widget's alpha gives the opacity.
  void SetColor(unsigned long argb) { mColor = unsigned(argb); }
  unsigned long GetColor() const { return unsigned(mColor); }
  void SetRotationAngle(float degrees) { mRotAngle = degrees; }
  float GetRotationAngle() const { return mRotAngle; }

 protected:
  aImage* mNormalImage = nullptr;
  aImage* mDisabledImage = nullptr;
  aRect mNormalRect{0, 0, 0, 0};
  aRect mDisabledRect{0, 0, 0, 0};
  D3DXCOLOR mColor{1, 1, 1, 1};
  float mRotAngle = 0;
  Property mPropertyNormalImage, mPropertyNormalRect, mPropertyDisabledImage, mPropertyDisabledRect, mPropertyColor,
      mPropertyRotAngle;
};

}  // namespace GUI
