/*
 * Draws one rectangle of a shared image as a scene object and tests the mouse against the alpha of
 * its pixels. Create settles the image and rectangle on which the hit test, the size and both ways
 * of drawing rest. A direct find sets mShowing, which turns the hit test off and switches DrawImpl
 * to the zoomed picture.
 */
#include "game/objects/SpyObjImage.h"

#include <strings.h>

#include "game/GameApp.h"
#include "game/SpyObjectFactory.h"
#include "game/SpyRoom.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiproperty.h"

SPY_REGISTER_OBJECT_CLASS("Image", SpyObjImage);

SpyObjImage::SpyObjImage(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjImage::~SpyObjImage() = default;

void SpyObjImage::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  mObjectImage = mApp->mImageMan->GetImage(ini.getFromCurrentSection("Image"), mRoom->GetName());
  // "Rect" counts even when the image is missing, so a size above zero does not prove that there
  // is a picture.
  if (ini.isKeyExistInCurrentSection("Rect")) {
    GUI::Property rect;
    rect.Set(ini.getFromCurrentSection("Rect"));
    rect.GetRect(mImageRect);
  } else if (mObjectImage) {
    mImageRect = aRect(0, 0, (unsigned short)mObjectImage->getWidth(), (unsigned short)mObjectImage->getHeight());
  } else {
    mImageRect = aRect(0, 0, 0, 0);
  }
}

bool SpyObjImage::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Image") == 0 || SpyObject::IsClassA(className);
}

bool SpyObjImage::IsMouseOver(int x, int y) {
  if (mShowing || mIsShadow || !mObjectImage) return false;
  const unsigned argb = mObjectImage->getColorAt(mImageRect.x + x, mImageRect.y + y);
  return (argb >> 24) >= mAlphaThreshold;
}

bool SpyObjImage::OnMouseClick(bool pickup, SpyObject* otherObject) {
  if (!pickup) return false;
  if (otherObject) {
    SetVisible(V_HIDDEN, true);
  } else {
    mShowElapsed = 0;
    mShowing = true;
    SetShadowVisible(V_HIDDEN);
  }
  return true;
}

void SpyObjImage::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !mObjectImage) return;
  if (mShowing) {
    DrawZoomed(mObjectImage, mImageRect);
    return;
  }
  const D3DXVECTOR2 centre = GetHotspot(HST_DRAG, false);
  mObjectImage->drawRectf(mX, mY, mImageRect, unsigned(color), nullptr, GetAngle(), &centre);
}

void SpyObjImage::DrawZoomed(aImage* image, const aRect& rect) const {
  const float s = GetShowScale();
  const D3DXVECTOR2 zoom(s, s);
  // Shifting by half the change in size keeps the centre still: at scale 1.5 a picture 100 pixels
  // wide starts 25 pixels further left.
  image->drawRectf(mX + (1 - s) * GetWidth() / 2, mY + (1 - s) * GetHeight() / 2, rect, 0xFFFFFFFFu, &zoom);
}
