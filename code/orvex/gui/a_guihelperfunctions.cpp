/*
 * Stretches or tiles pictures into screen rectangles and does small lookups for the widgets. The
 * three drawing functions return without drawing when the picture is null, the colour's alpha byte
 * is 0 or the source has no size. SetImage gives a widget its own aImage copy, which the widget
 * must delete. ServerImage and OptionalRect supply the image and rectangle arguments that the
 * widgets' image setters pass on to SetImage.
 */
#include "orvex/gui/a_guihelperfunctions.h"

#include <algorithm>

#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guiproperty.h"
#include "orvex/gui/a_guiserver.h"

namespace GUI {
namespace HelperFunctions {

namespace {

bool invisible(unsigned long color) { return (color >> 24 & 0xFF) == 0; }

}  // namespace

void DrawImageIntoRect(aImage* image, const aRect& imageRect, const aRect& areaRect, unsigned long color,
                       float angle) {
  // An empty source has no scale.
  if (!image || invisible(color) || imageRect.width == 0 || imageRect.height == 0) return;
  D3DXVECTOR2 scale(float(areaRect.width) / float(imageRect.width), float(areaRect.height) / float(imageRect.height));
  D3DXVECTOR2 centre(0, 0);
  image->drawRect(areaRect.x, areaRect.y, imageRect, unsigned(color), &scale, angle, &centre);
}

void DrawAnim(aAnim* anim, const aRect& targetRect, unsigned long color, float angle) {
  if (!anim || invisible(color) || anim->getWidth() == 0 || anim->getHeight() == 0) return;
  D3DXVECTOR2 scale(float(targetRect.width) / float(anim->getWidth()),
                    float(targetRect.height) / float(anim->getHeight()));
  D3DXVECTOR2 centre(0, 0);
  anim->drawf(float(targetRect.x), float(targetRect.y), unsigned(color), &scale, angle, &centre);
}

void FillRectWithTexture(aImage* image, const aRect& imageRect, const aRect& areaRect, unsigned long color) {
  // A source of size 0 would never advance.
  if (!image || invisible(color) || imageRect.width == 0 || imageRect.height == 0) return;
  const int32_t right = int32_t(areaRect.x) + areaRect.width;
  const int32_t bottom = int32_t(areaRect.y) + areaRect.height;
  // Cut to the area from the start, so an area smaller than the source gets one partial tile.
  aRect tile(imageRect.x, imageRect.y, 0, std::min(areaRect.height, imageRect.height));
  for (int32_t y = areaRect.y; y < bottom;) {
    // Each row leaves the width at 0, and the next one would never advance without this reset.
    tile.width = std::min(areaRect.width, imageRect.width);
    for (int32_t x = areaRect.x; x < right;) {
      image->drawRectf(float(x), float(y), tile, unsigned(color));
      x += tile.width;
      // An area 100 wide with a source 40 wide gets tiles at 0 and 40, then one cut to 20 at 80.
      if (x + tile.width > right) tile.width = (unsigned short)(right - x);
    }
    y += tile.height;
    if (y + tile.height > bottom) tile.height = (unsigned short)(bottom - y);
  }
}

void SetImage(aImage* sourceImage, const aRect* sourceRect, aImage** targetImage, aRect* targetRect) {
  if (!sourceImage || !targetImage || !targetRect) return;
  // When both are the same object, deleting the target would free the source before it is copied;
  // only the rectangle is renewed then.
  if (*targetImage != sourceImage) {
    delete *targetImage;
    *targetImage = new aImage(*sourceImage);
  }
  *targetRect = sourceRect ? *sourceRect
                           : aRect(0, 0, (unsigned short)sourceImage->getWidth(), (unsigned short)sourceImage->getHeight());
}

aGDI& Drawer() {
  static aGDI gdi;
  return gdi;
}

unsigned WithAlpha(D3DXCOLOR color, float alpha) {
  // The colour came by value, so the caller's own stays as it was.
  color.a *= alpha;
  return unsigned(color);
}

aImage* ServerImage(const std::string& name) {
  const Server* server = Server::getSingletonPtr();
  return server ? server->GetImage(name) : nullptr;
}

Style* ServerStyle(const std::string& name) {
  const Server* server = Server::getSingletonPtr();
  return server ? server->GetStyle(name) : nullptr;
}

aRect* OptionalRect(const Property& property, aRect* storage) {
  if (!property.IsModified()) return nullptr;
  property.GetRect(*storage);
  return storage;
}

}  // namespace HelperFunctions
}  // namespace GUI
