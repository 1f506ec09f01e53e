// A particle system kept running at the object's place (a fire, smoke), drawn among the
// room's objects. It has no size and is never hit.
#pragma once

#include <string>

#include "game/SpyObject.h"

class aParticleSystem;

class SpyObjParticles : public SpyObject {
 public:
  SpyObjParticles(SpyRoom* room, const std::string& name);
  ~SpyObjParticles() override;

  // Starts the "System" template (a missing one is logged and shows nothing), with the
  // optional "EmitterSize", and runs it for thirty seconds so that it is in full flow
  // when first seen.
  void Create(aOptionsFile& ini) override;
  void Release() override;
  bool IsClassA(const std::string& className) const override;
  float GetWidth() const override { return 0; }
  float GetHeight() const override { return 0; }

 protected:
  void DrawImpl(unsigned long color) override;
  void EraseSystem();

  aParticleSystem* mSystem = nullptr;  // the particle manager's
};
