#pragma once
// The one mapping between the logical screen (1024x768) and the window's drawable pixels:
// at one pixel per unit when the drawable is the logical size, otherwise scaled to fit
// with letterbox bars. Projection, viewport/scissor and the mouse all use it.
#include <algorithm>
#include <cmath>
#include <utility>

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

  // The texture coordinates for the two ends of a quad side drawn from logical l0 to l1
  // (x when `vertical` is false, else y) over texels t0..t1 (t0 < t1): the first and the
  // last drawable pixel it covers sample the middles of the first and the last texel. So
  // bilinear filtering never reaches past t0..t1 (a frame of a strip shows nothing of its
  // neighbour) and edge texels stay whole at any scale (a 1-px outline keeps its edges).
  // Exactly t0..t1 at one pixel a unit on whole positions. Positions follow the viewport,
  // which covers the logical screen rounded to whole pixels.
  void sampleSpan(float l0, float l1, bool vertical, float& t0, float& t1) const {
    const float a = viewportStart(vertical), k = pixelsPerUnit(vertical);
    float p0 = a + l0 * k, p1 = a + l1 * k;
    const bool mirrored = p1 < p0;
    if (mirrored) std::swap(p0, p1);
    // The centres of the first and the last pixel inside p0..p1, a centre on an end counted
    // in (whether GL draws such a pixel depends on the edge).
    const float c0 = std::ceil(p0 - 0.5f) + 0.5f, c1 = std::floor(p1 - 0.5f) + 0.5f;
    if (c1 < c0) return;
    float first = t0 + 0.5f, last = t1 - 0.5f;
    if (mirrored) std::swap(first, last);
    if (c1 == c0) {
      t0 = t1 = (first + last) * 0.5f;
      return;
    }
    const float perPixel = (last - first) / (c1 - c0);
    const float u0 = first + (p0 - c0) * perPixel, u1 = first + (p1 - c0) * perPixel;
    t0 = mirrored ? u1 : u0;
    t1 = mirrored ? u0 : u1;
  }

  // Widens a logical span l0..l1 (either order) thinner than a drawable pixel that covers no
  // pixel centre, and would so draw nothing, to the pixel under its middle: scaled down, a
  // 1-px band (an outline's edge) stays one pixel wide. Other spans, and empty ones, stay.
  void coverPixel(float& l0, float& l1, bool vertical) const {
    const float a = viewportStart(vertical), k = pixelsPerUnit(vertical);
    const float p0 = a + std::min(l0, l1) * k, p1 = a + std::max(l0, l1) * k;
    // A centre on an end doesn't count: whether GL draws it depends on the edge.
    if (!(p0 < p1) || p1 - p0 >= 1 || std::ceil(p1 - 0.5f) - 0.5f > p0) return;
    const float pixel = std::floor((p0 + p1) * 0.5f);
    const float lo = (pixel - a) / k, hi = (pixel + 1 - a) / k;
    const bool forward = l0 < l1;
    l0 = forward ? lo : hi;
    l1 = forward ? hi : lo;
  }

  // Drawable pixels a logical unit covers along x (or y when `vertical`), and where the
  // logical screen starts: the viewport covers the logical screen rounded to whole pixels.
  float pixelsPerUnit(bool vertical) const {
    const float size = float(vertical ? logicalHeight : logicalWidth);
    return (std::round(vertical ? toDrawableY(size) : toDrawableX(size)) - viewportStart(vertical)) / size;
  }
  float viewportStart(bool vertical) const { return std::round(vertical ? toDrawableY(0) : toDrawableX(0)); }

  bool operator==(const ScreenTransform& o) const {
    return logicalWidth == o.logicalWidth && logicalHeight == o.logicalHeight && drawableWidth == o.drawableWidth &&
           drawableHeight == o.drawableHeight;
  }
  bool operator!=(const ScreenTransform& o) const { return !(*this == o); }
};

}  // namespace platform
