#pragma once
// The game's particle-system templates, loaded once from an option file (one section per
// template: its particle file, image and image rectangle), and the running copies made
// from them, stepped and drawn by numbered group.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "orvex/d3d/d3d8.h"
#include "orvex/kernel/a_types.h"
#include "orvex/particles/a_particlesystem.h"

class aImageManager;

class aParticlesManager : public aRoot {
 public:
  struct PS {
    aParticleSystem* system = nullptr;
    bool autoErase = false;
    bool attached = false;
    int32_t group = 0;
    float* x = nullptr;
    float* y = nullptr;
    float dx = 0, dy = 0;
    // Order of addition: an Update walk leaves systems added during it for the next one.
    uint64_t serial = 0;
  };

  aParticlesManager(const std::string& configFile, const std::string& folder, aImageManager* images);
  ~aParticlesManager();
  aParticlesManager(const aParticlesManager&) = delete;
  aParticlesManager& operator=(const aParticlesManager&) = delete;

  // A running copy of the template, owned by the manager; null (logged) for an unknown
  // name. Without `fire` the copy only moves to the position, stopped.
  aParticleSystem* Add(const std::string& name, const D3DXVECTOR2& position, int group, bool autoErase, bool fire);
  // The group lists end with -1. Death callbacks may Add and EraseSystem meanwhile.
  void Update(float dt, int group, ...);
  void Render(int group, ...);
  void EraseSystem(aParticleSystem* system);

  size_t GetSystemsCount() const { return systemsList.size(); }
  const aParticleSystem* GetTemplate(const std::string& name) const;

 private:
  using Records = std::list<PS>;

  Records::iterator FindSystem(aParticleSystem* system);
  Records::iterator Erase(Records::iterator record);
  void updateGroup(float dt, int32_t group, uint64_t serialLimit);

  Records systemsList;
  std::map<std::string, aParticleSystem*> templates;
  uint64_t nextSerial = 0;
  // The record Update is stepping: erasing it then waits until its step has returned.
  aParticleSystem* updating = nullptr;
  bool eraseUpdating = false;
};
