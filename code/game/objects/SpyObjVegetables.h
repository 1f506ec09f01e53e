// A heap of layered pictures (vegetables in a basket): the image rectangle holds the layers
// side by side, all drawn at the object's place, and now and then one of them hops up and
// settles again. The whole box is hit.
#pragma once

#include <string>

#include "game/objects/SpyObjImage.h"

class SpyObjVegetables : public SpyObjImage {
 public:
  SpyObjVegetables(SpyRoom* room, const std::string& name);
  ~SpyObjVegetables() override;

  // "Amplitude", "Interval", "Count" (clamped, logged, to 1 up to one layer a pixel) and
  // "PeriodTime" (a time that is not positive is clamped, logged); then a rest begins.
  void Create(aOptionsFile& ini) override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  bool IsMouseOver(int, int) override { return true; }
  // A find starts the pick-up show; a free click is refused.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  float GetWidth() const override { return float(mImageRect.width) / float(m_count); }

 protected:
  void DrawImpl(unsigned long color) override;

  int m_count = 1;            // layers
  float m_periodTime = 1;     // seconds of one hop
  float m_amplitude[2] = {};  // smallest and largest hop height
  float m_interval[2] = {};   // shortest and longest rest between hops
  int m_vgtb = -1;            // the hopping layer, -1 while resting
  float m_ampl = 0;           // this hop's height
  float m_elapsed = 0;        // negative while resting, counting up to 0; 0 to 1 in a hop
};
