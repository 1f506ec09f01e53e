// An invisible object of no size: it is never seen and never hit, and keeps only the common
// state of a scene object (position, visibility, hotspots).
#pragma once

#include <string>

#include "game/SpyObject.h"

class SpyObjZaloupe : public SpyObject {
 public:
  SpyObjZaloupe(SpyRoom* room, const std::string& name);
  ~SpyObjZaloupe() override;

  // The common keys and "HitDistance".
  void Create(aOptionsFile& ini) override;
  bool IsClassA(const std::string& className) const override;
  float GetWidth() const override { return 0; }
  float GetHeight() const override { return 0; }

 protected:
  void DrawImpl(unsigned long) override {}

  float mHitDistance = 0;
};
