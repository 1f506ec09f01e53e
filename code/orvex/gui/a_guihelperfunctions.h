#pragma once
// Drawing and image bookkeeping several widget classes share.
#include "orvex/kernel/a_types.h"

class aAnim;
class aImage;

namespace GUI {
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

}  // namespace HelperFunctions
}  // namespace GUI
