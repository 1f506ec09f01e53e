#pragma once
// A push button drawn from pictures, one per look (normal, pushed, hover, disabled), cut from
// one glyph strip or given one by one; the hover picture cross-fades over the normal one.
#include <string>

#include "orvex/gui/a_guibuttonbase.h"

class aImage;

namespace GUI {

class ImageButton : public ButtonBase {
 public:
  explicit ImageButton(const std::string& name);
  // Deletes the button's own image copies.
  ~ImageButton() override;
  static Widget* Create(const std::string& name) { return new ImageButton(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "ImageButton"; }
  bool IsClassA(const std::string& name) const override {
    return name == "ImageButton" || ButtonBase::IsClassA(name);
  }
  void RenderSelf() override;

  // Each keeps its own copy of the image handle; a null image changes nothing, a null
  // rectangle takes the whole image.
  void SetNormalImage(aImage* image, aRect* rect);
  void SetDisabledImage(aImage* image, aRect* rect);
  void SetHoverImage(aImage* image, aRect* rect);
  void SetPushedImage(aImage* image, aRect* rect);
  aImage* GetNormalImage() const { return mNormalImage; }
  aImage* GetDisabledImage() const { return mDisabledImage; }
  aImage* GetHoverImage() const { return mHoverImage; }
  aImage* GetPushedImage() const { return mPushedImage; }
  aRect GetNormalImageRect() const { return mNormalImageRect; }
  aRect GetDisabledImageRect() const { return mDisabledImageRect; }
  aRect GetHoverImageRect() const { return mHoverImageRect; }
  aRect GetPushedImageRect() const { return mPushedImageRect; }

 protected:
  aImage* mNormalImage = nullptr;
  aImage* mDisabledImage = nullptr;
  aImage* mHoverImage = nullptr;
  aImage* mPushedImage = nullptr;
  aRect mNormalImageRect{0, 0, 0, 0};
  aRect mDisabledImageRect{0, 0, 0, 0};
  aRect mHoverImageRect{0, 0, 0, 0};
  aRect mPushedImageRect{0, 0, 0, 0};
  Property mPropertyImage, mPropertyImageRect, mPropertyLayout, mPropertyGlyphCount, mPropertyNormalImage,
      mPropertyDisabledImage, mPropertyHoverImage, mPropertyPushedImage, mPropertyNormalImageRect,
      mPropertyDisabledImageRect, mPropertyHoverImageRect, mPropertyPushedImageRect;

 private:
  void TakeGlyphStrip();
};

}  // namespace GUI
