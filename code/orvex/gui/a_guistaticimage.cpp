/*
 * Shows part of an image scaled into the widget, with an optional second picture for the disabled
 * state. EndFillProperties turns the script properties into calls to the two image setters, which
 * keep a copy and its source rectangle in the widget. RenderSelf chooses between the two by the
 * enabled state.
 */
#include "orvex/gui/a_guistaticimage.h"

#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"

namespace GUI {

StaticImage::StaticImage(const std::string& name) : Widget(name) {
  AddProperty("NormalImage", &mPropertyNormalImage);
  AddProperty("NormalRect", &mPropertyNormalRect);
  AddProperty("DisabledImage", &mPropertyDisabledImage);
  AddProperty("DisabledRect", &mPropertyDisabledRect);
  AddProperty("Color", &mPropertyColor);
  AddProperty("RotAngle", &mPropertyRotAngle);
}

StaticImage::~StaticImage() {
  // Either pointer is null when no image was set, and deleting null does nothing.
  delete mNormalImage;
  delete mDisabledImage;
}

void StaticImage::SetNormalImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mNormalImage, &mNormalRect);
}

void StaticImage::SetDisabledImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mDisabledImage, &mDisabledRect);
}

void StaticImage::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyColor.IsModified()) SetColor(mPropertyColor.GetColor());
  if (mPropertyRotAngle.IsModified()) SetRotationAngle(mPropertyRotAngle.GetFloat());
  struct Look {
    Property& image;
    Property& rect;
    void (StaticImage::*set)(aImage*, aRect*);
  } looks[] = {
      {mPropertyNormalImage, mPropertyNormalRect, &StaticImage::SetNormalImage},
      {mPropertyDisabledImage, mPropertyDisabledRect, &StaticImage::SetDisabledImage},
  };
  for (Look& l : looks) {
    if (!l.image.IsModified()) continue;
    // Storage handed to OptionalRect; it must live until the setter, which takes a pointer, has
    // returned.
    aRect rect;
    (this->*l.set)(HelperFunctions::ServerImage(l.image.Get()), HelperFunctions::OptionalRect(l.rect, &rect));
  }
  // This has to follow the loop, where the setter fills mNormalRect. With a 64 by 32 rectangle and
  // only a width of 100 from the script, the widget becomes 100 by 32.
  if (mAreaRect.width == 0) mAreaRect.width = mNormalRect.width;
  if (mAreaRect.height == 0) mAreaRect.height = mNormalRect.height;
}

void StaticImage::RenderSelf() {
  const aRect dest = GetScreenRect();
  const float angle = mRotAngle * 3.1415927f / 180.0f;
  const float alpha = GetAlpha(false);
  // Without a disabled picture, a disabled widget shows the normal one, still tinted by mColor.
  if (!IsEnabled(false) && mDisabledImage)
    HelperFunctions::DrawImageIntoRect(mDisabledImage, mDisabledRect, dest, unsigned(D3DXCOLOR(1, 1, 1, alpha)),
                                       angle);
  else
    HelperFunctions::DrawImageIntoRect(mNormalImage, mNormalRect, dest,
                                       unsigned(D3DXCOLOR(mColor.r, mColor.g, mColor.b, alpha)), angle);
}

}  // namespace GUI
