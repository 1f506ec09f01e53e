// An endless strip of clouds: the image rectangle is one tile, repeated to the right across
// the strip's width and scrolled at a steady speed, neighbouring tiles overlapping by one
// and a half pixels so that no seam shows.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/objects/SpyObjImage.h"

class SpyObjMovingClouds : public SpyObjImage {
 public:
  SpyObjMovingClouds(SpyRoom* room, const std::string& name);
  ~SpyObjMovingClouds() override;

  // "AreaWidth" and "Speed"; a tile of 1.5 pixels or less is refused (logged): the strip
  // then has no width.
  void Create(aOptionsFile& ini) override;
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  // Scrolls and wraps the strip. The base update runs only while a pick-up show does, so
  // that clouds picked as an item still finish their show.
  void Update(float elapsed) override;
  bool IsMouseOver(int x, int y) override;
  // Clouds are no item to find: a pick-up is logged, then shown as an image's.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  float GetWidth() const override { return mAreaWidth; }

 protected:
  void DrawImpl(unsigned long color) override;
  // Calls fn(p) with the offset from the strip's left edge of each tile that reaches into
  // [left, right), in drawing order: p starts at mPos and steps by the tile width less 1.5.
  // In doubles and counted, so that far from the origin a step still moves on.
  template <class Fn>
  void ForEachTile(float left, float right, Fn fn) const {
    const double w = mImageRect.width, step = w - 1.5;
    if (!(step > 0) || !std::isfinite(left) || !std::isfinite(right)) return;
    const double end = std::min(double(mAreaWidth), double(right));
    double first = mPos;
    // Tiles that end before `left` are not seen: skip them in one go.
    if (first + w <= left) first += (std::floor((left - w - first) / step) + 1) * step;
    for (int64_t k = 0; first + double(k) * step < end; ++k) fn(float(first + double(k) * step));
  }

  float mAreaWidth = 0;  // pixels
  float mMoveSpeed = 0;  // pixels a second; negative moves left
  float mPos = 0;        // offset of the first tile, in (-tile width, 0]
};
