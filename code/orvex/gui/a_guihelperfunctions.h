#pragma once
// Drawing and image bookkeeping several widget classes share.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

class aAnim;
class aGDI;
class aImage;

namespace GUI {

class Property;
class Style;

namespace HelperFunctions {

// The source rectangle stretched over the screen rectangle, turned about its top-left corner.
void DrawImageIntoRect(aImage* image, const aRect& imageRect, const aRect& areaRect, unsigned long color,
                       float angle);
// The animation's current frame stretched over the rectangle.
void DrawAnim(aAnim* anim, const aRect& targetRect, unsigned long color, float angle);
// Unscaled copies of the source rectangle laid from the top-left corner, the last column
// and row cut.
void FillRectWithTexture(aImage* image, const aRect& imageRect, const aRect& areaRect, unsigned long color);
// Makes *targetImage a copy of sourceImage (kept when it already is that very copy) and
// *targetRect the source rectangle, the whole image without one. The caller owns the copy.
void SetImage(aImage* sourceImage, const aRect* sourceRect, aImage** targetImage, aRect* targetRect);
// One drawer of untextured primitives for every widget, made on first use; it finds the
// device at each draw.
aGDI& Drawer();
// The colour with its alpha scaled by the widget's.
unsigned WithAlpha(D3DXCOLOR color, float alpha);
// The GUI server's image or style of that name; null without a server or such an entry.
aImage* ServerImage(const std::string& name);
Style* ServerStyle(const std::string& name);
// The rectangle property read into *storage, or null when the script left it out, which
// the image setters take as the whole image.
aRect* OptionalRect(const Property& property, aRect* storage);

}  // namespace HelperFunctions
}  // namespace GUI
