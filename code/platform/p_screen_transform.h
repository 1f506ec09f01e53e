#pragma once
// The one mapping between the logical screen (1024x768) and the window's drawable pixels:
// at one pixel per unit when the drawable is the logical size, otherwise scaled to fit
// with letterbox bars. Projection, viewport/scissor and the mouse all use it.
#include <algorithm>

namespace platform {

struct ScreenTransform {
  int logicalWidth = 1024, logicalHeight = 768;
  int drawableWidth = 1024, drawableHeight = 768;

  float scale() const {
    return std::min(float(drawableWidth) / float(logicalWidth), float(drawableHeight) / float(logicalHeight));
  }
  // Top-left of the logical screen in drawable pixels.
  float offsetX() const { return (float(drawableWidth) - float(logicalWidth) * scale()) * 0.5f; }
  float offsetY() const { return (float(drawableHeight) - float(logicalHeight) * scale()) * 0.5f; }

  float toDrawableX(float lx) const { return offsetX() + lx * scale(); }
  float toDrawableY(float ly) const { return offsetY() + ly * scale(); }
  float toLogicalX(float px) const { return (px - offsetX()) / scale(); }
  float toLogicalY(float py) const { return (py - offsetY()) / scale(); }

  bool operator==(const ScreenTransform& o) const {
    return logicalWidth == o.logicalWidth && logicalHeight == o.logicalHeight && drawableWidth == o.drawableWidth &&
           drawableHeight == o.drawableHeight;
  }
  bool operator!=(const ScreenTransform& o) const { return !(*this == o); }
};

}  // namespace platform
