// An animation that rests for a random time, then plays once at a random speed, forwards
// and backwards in turn, stopping at a random frame near the end: a butterfly opening and
// closing its wings now and then.
#pragma once

#include <string>

#include "game/objects/SpyObjAnim.h"

class SpyObjButterfly : public SpyObjAnim {
 public:
  SpyObjButterfly(SpyRoom* room, const std::string& name);
  ~SpyObjButterfly() override;

  void Create(aOptionsFile& ini) override;
  // Resting on the first frame, whatever "PlayMode" said.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;

 protected:
  float mIdleElapsed = 0;
  float mIdleTime = 0;
  float mIdleTimeMin = 0, mIdleTimeMax = 0;
  float mSpeedMin = 0, mSpeedMax = 0;  // seconds a frame
  int mVarFramesCount = 0;
};
