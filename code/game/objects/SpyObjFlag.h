// A waving flag: its picture on a grid of two rows, every column but the mounted one
// travelling along an ellipse, each a little behind its neighbour, so a wave runs along it.
#pragma once

#include <string>

#include "game/objects/SpyObjDistortion.h"

class SpyObjFlag : public SpyObjDistortion {
 public:
  SpyObjFlag(SpyRoom* room, const std::string& name);
  ~SpyObjFlag() override;

  // The wave's keys, then the grid ("DistColsCount" columns, made once) under the picture.
  void Create(aOptionsFile& ini) override;
  bool IsClassA(const std::string& className) const override;
  // Moves the wave on; it stands still during the show.
  void Update(float elapsed) override;

 protected:
  float m_t = 0;  // phase, radians
  float m_verAmplitude = 0;
  float m_horAmplitude = 0;
  float m_periodsCount = 0;
  float m_loopTime = 0;  // seconds a cycle; 0: the flag hangs still
  bool m_rightMount = false;
};
