// A still picture in the scene: one rectangle of one of the room's images, hit where its
// pixels are opaque enough, zoomed away when found. The base of most other scene objects,
// which reuse its picture, its hit test and its zoomed draw.
#pragma once

#include <string>

#include "game/SpyObject.h"
#include "orvex/kernel/a_types.h"

class aImage;

class SpyObjImage : public SpyObject {
 public:
  SpyObjImage(SpyRoom* room, const std::string& name);
  ~SpyObjImage() override;

  // "Image" from the room's group and "Rect" inside it (the whole image without one).
  void Create(aOptionsFile& ini) override;
  bool IsClassA(const std::string& className) const override;
  // Never during the show, never for a shadow or without an image.
  bool IsMouseOver(int x, int y) override;
  // A free click is refused; a drop into a container hides the object and its shadow at
  // once; a direct find starts the show and hides the shadow.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  float GetWidth() const override { return float(mImageRect.width); }
  float GetHeight() const override { return float(mImageRect.height); }

 protected:
  void DrawImpl(unsigned long color) override;
  // The picture during the show, grown about its centre by GetShowScale, opaque white.
  void DrawZoomed(aImage* image, const aRect& rect) const;

  aImage* mObjectImage = nullptr;  // the image manager's
  aRect mImageRect{0, 0, 0, 0};
};
