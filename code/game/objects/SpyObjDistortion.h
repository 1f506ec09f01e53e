// An image object drawn through a distortion grid instead of directly, so that moving the
// grid's nodes bends the picture. A derived class makes the grid and moves its nodes; this
// class lays the picture over it, draws it and owns it.
#pragma once

#include <string>

#include "game/objects/SpyObjImage.h"

class aDistortionGrid;

class SpyObjDistortion : public SpyObjImage {
 public:
  SpyObjDistortion(SpyRoom* room, const std::string& name);
  ~SpyObjDistortion() override;

  // Lays the picture over the grid the derived class has made.
  void Create(aOptionsFile& ini) override;
  // The grid goes; the next Create makes a new one.
  void Release() override;
  bool IsClassA(const std::string& className) const override;
  // The whole box is hit, transparent pixels too.
  bool IsMouseOver(int, int) override { return true; }
  // The grid at rest.
  float GetWidth() const override;
  float GetHeight() const override;

 protected:
  void DrawImpl(unsigned long color) override;

  aDistortionGrid* m_dist = nullptr;
};
