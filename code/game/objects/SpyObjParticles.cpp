/*
 * Starts one particle system for the object, runs it in before it is first seen and renders it
 * from the object's draw call. The system belongs to the particle manager, and mSystem is only a
 * handle to it. A repeated Create, Release and the destructor therefore all drop it through
 * EraseSystem.
 */
#include "game/objects/SpyObjParticles.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>

#include "game/GameApp.h"
#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/particles/a_particlesmanager.h"

SPY_REGISTER_OBJECT_CLASS("Particles", SpyObjParticles);

namespace {

constexpr uint64_t WARM_UP_SECONDS = 30;

}  // namespace

SpyObjParticles::SpyObjParticles(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjParticles::~SpyObjParticles() { EraseSystem(); }

void SpyObjParticles::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  EraseSystem();
  const std::string name = ini.getFromCurrentSection("System");
  if (mApp->mParticlesMan) mSystem = mApp->mParticlesMan->Add(name, D3DXVECTOR2(mX, mY), 3, false, true);
  if (!mSystem) {
    LogObjectValue(*this, "SpyObjParticles", "no particle system '%s': nothing is shown", name.c_str());
    return;
  }
  if (ini.isKeyExistInCurrentSection("EmitterSize"))
    std::sscanf(ini.getFromCurrentSection("EmitterSize").c_str(), "%f %f", &mSystem->emitterSize1,
                &mSystem->emitterSize2);
  // Step by step at the system's own rate: one long update would drop most of the steps.
  const uint32_t fps = mSystem->fps;
  // A rate of 0 would make the step length below a division by zero, so such a system starts
  // without the run-in.
  if (fps == 0) return;
  // At 25 steps a second this makes 750 updates of 0.04 s each.
  const uint64_t steps = uint64_t(fps) * WARM_UP_SECONDS;
  for (uint64_t i = 0; i < steps; ++i) mSystem->Update(1.0f / float(fps));
}

void SpyObjParticles::Release() {
  EraseSystem();
  SpyObject::Release();
}

void SpyObjParticles::EraseSystem() {
  // The pointer is cleared afterwards in every case, so the destructor's call after a Release
  // finds nothing left to erase.
  if (mSystem && mApp->mParticlesMan) mApp->mParticlesMan->EraseSystem(mSystem);
  mSystem = nullptr;
}

bool SpyObjParticles::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Particles") == 0 || SpyObject::IsClassA(className);
}

void SpyObjParticles::DrawImpl(unsigned long) {
  if (mVisible == V_VISIBLE && mSystem) mSystem->Render();
}
