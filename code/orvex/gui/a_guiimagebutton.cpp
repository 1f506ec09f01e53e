/*
 * Shows a button as one of four pictures, chosen by its state. EndFillProperties turns the
 * script's properties into image copies and source rectangles: first the glyph strip, then the
 * single images, which replace the glyphs cut before them. RenderSelf then picks from these by the
 * enabled, pushed and fade state, and stretches the picture over the button's screen rectangle.
 */
#include "orvex/gui/a_guiimagebutton.h"

#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/kernel/a_types.h"

namespace GUI {

ImageButton::ImageButton(const std::string& name) : ButtonBase(name) {
  AddProperty("Image", &mPropertyImage);
  AddProperty("ImageRect", &mPropertyImageRect);
  AddProperty("Layout", &mPropertyLayout);
  AddProperty("GlyphCount", &mPropertyGlyphCount);
  AddProperty("NormalImage", &mPropertyNormalImage);
  AddProperty("DisabledImage", &mPropertyDisabledImage);
  AddProperty("HoverImage", &mPropertyHoverImage);
  AddProperty("PushedImage", &mPropertyPushedImage);
  AddProperty("NormalRect", &mPropertyNormalImageRect);
  AddProperty("DisabledRect", &mPropertyDisabledImageRect);
  AddProperty("HoverRect", &mPropertyHoverImageRect);
  AddProperty("PushedRect", &mPropertyPushedImageRect);
}

ImageButton::~ImageButton() {
  delete mNormalImage;
  delete mDisabledImage;
  delete mHoverImage;
  delete mPushedImage;
}

void ImageButton::SetNormalImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mNormalImage, &mNormalImageRect);
}
void ImageButton::SetDisabledImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mDisabledImage, &mDisabledImageRect);
}
void ImageButton::SetHoverImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mHoverImage, &mHoverImageRect);
}
void ImageButton::SetPushedImage(aImage* image, aRect* rect) {
  HelperFunctions::SetImage(image, rect, &mPushedImage, &mPushedImageRect);
}

// Cuts the strip into equal cells and hands them out by look. Each look gets its own copy of the
// whole strip image; only the rectangles differ.
void ImageButton::TakeGlyphStrip() {
  aImage* strip = HelperFunctions::ServerImage(mPropertyImage.Get());
  aRect r(0, 0, 0, 0);
  if (mPropertyImageRect.IsModified())
    mPropertyImageRect.GetRect(r);
  else if (strip)
    r = aRect(0, 0, (unsigned short)strip->getWidth(), (unsigned short)strip->getHeight());
  bool horizontal = false;
  if (mPropertyLayout.IsModified()) {
    const std::string& word = mPropertyLayout.Get();
    horizontal = strcasecmp(word.c_str(), "horizontal") == 0;
    // An unknown word is logged and then treated as vertical, which is also the layout when the
    // property is left out.
    if (!horizontal && strcasecmp(word.c_str(), "vertical") != 0)
      a_log("ImageButton::EndFillProperties - invalid layout type '%s'", word.c_str());
  }
  const int count = mPropertyGlyphCount.IsModified() ? mPropertyGlyphCount.GetInt() : 4;
  // A count below 1 must stop here, before the divisions below.
  if (!strip || count < 1) return;
  short dx = 0, dy = 0;
  if (horizontal) {
    r.width = (unsigned short)(r.width / count);
    dx = short(r.width);
  } else {
    // The remainder is dropped: a strip 130 high with 4 glyphs gives cells 32 high, at offsets 0,
    // 32, 64 and 96.
    r.height = (unsigned short)(r.height / count);
    dy = short(r.height);
  }
  // Glyph order in the strip: normal, pushed, hover, disabled.
  aImage** const images[] = {&mNormalImage, &mPushedImage, &mHoverImage, &mDisabledImage};
  aRect* const rects[] = {&mNormalImageRect, &mPushedImageRect, &mHoverImageRect, &mDisabledImageRect};
  // A larger count still sets the cell size, but glyphs past the fourth are ignored. With a count
  // of 2 only the normal and pushed looks are set.
  for (int i = 0; i < count && i < 4; ++i) {
    HelperFunctions::SetImage(strip, &r, images[i], rects[i]);
    r.x = short(r.x + dx);
    r.y = short(r.y + dy);
  }
}

void ImageButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  if (mPropertyImage.IsModified()) TakeGlyphStrip();
  // Pairs each image property with its rectangle and setter, so that one loop serves the four
  // looks.
  struct Single {
    Property& image;
    Property& rect;
    void (ImageButton::*set)(aImage*, aRect*);
  } singles[] = {
      {mPropertyNormalImage, mPropertyNormalImageRect, &ImageButton::SetNormalImage},
      {mPropertyDisabledImage, mPropertyDisabledImageRect, &ImageButton::SetDisabledImage},
      {mPropertyHoverImage, mPropertyHoverImageRect, &ImageButton::SetHoverImage},
      {mPropertyPushedImage, mPropertyPushedImageRect, &ImageButton::SetPushedImage},
  };
  for (Single& s : singles) {
    // A look without its own property keeps the glyph from the strip. So does one whose name the
    // server doesn't find, as the setters ignore a null image.
    if (!s.image.IsModified()) continue;
    aRect rect;
    (this->*s.set)(HelperFunctions::ServerImage(s.image.Get()), HelperFunctions::OptionalRect(s.rect, &rect));
  }
  // A width or height of 0 is taken from the normal picture, so this has to follow all the image
  // setters.
  if (mAreaRect.width == 0) mAreaRect.width = mNormalImageRect.width;
  if (mAreaRect.height == 0) mAreaRect.height = mNormalImageRect.height;
}

void ImageButton::RenderSelf() {
  const aRect dest = GetScreenRect();
  const float alpha = GetAlpha(false);
  const unsigned long colour = unsigned(D3DXCOLOR(1, 1, 1, alpha));
  // A disabled button without a disabled picture falls through to the looks below.
  if (!IsEnabled(false) && mDisabledImage) {
    HelperFunctions::DrawImageIntoRect(mDisabledImage, mDisabledImageRect, dest, colour, 0);
  } else if (mPushed && mPushedImage) {
    HelperFunctions::DrawImageIntoRect(mPushedImage, mPushedImageRect, dest, colour, 0);
  } else if (mFadeInTime != 0 || mFadeOutTime != 0) {
    // With a fade time set, both pictures are drawn: the normal one at the widget's alpha, the
    // hover one over it scaled by the fade state. Alpha 0.8 and fade state 0.5 draw the hover
    // picture at 0.4; at fade state 0, or without a hover picture, that second call draws nothing.
    HelperFunctions::DrawImageIntoRect(mNormalImage, mNormalImageRect, dest, colour, 0);
    HelperFunctions::DrawImageIntoRect(mHoverImage, mHoverImageRect, dest,
                                       unsigned(D3DXCOLOR(1, 1, 1, alpha * mFadeState)), 0);
  } else if (mFadeState == 1 && mHoverImage) {
    // Without fade times the look switches at once, when the state is exactly 1.
    HelperFunctions::DrawImageIntoRect(mHoverImage, mHoverImageRect, dest, colour, 0);
  } else {
    HelperFunctions::DrawImageIntoRect(mNormalImage, mNormalImageRect, dest, colour, 0);
  }
  // Comes last, so whatever the base draws lies over the picture.
  ButtonBase::RenderSelf();
}

}  // namespace GUI
