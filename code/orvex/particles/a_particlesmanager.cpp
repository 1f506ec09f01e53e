/*
 * Keeps template particle systems by name and a list of running copies. Add clones a template into
 * a new record; Update and Render walk the record list once for each group they are given.
 * Callbacks that run inside a system's step may add or erase systems: serial numbers hold new ones
 * back until the next Update, and the updating and eraseUpdating fields put off deleting the one
 * being stepped.
 */
#include "orvex/particles/a_particlesmanager.h"

#include <cstdarg>
#include <cstdio>

#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_imagemanager.h"

aParticlesManager::aParticlesManager(const std::string& configFile, const std::string& folder,
                                     aImageManager* images) {
  aOptionsFile config(configFile);
  for (config.firstSection(); !config.isEndOfSections(); config.nextSection()) {
    const std::string name = config.getCurrentSectionName();
    aParticleSystem* system = new aParticleSystem(folder + config.getFromCurrentSection("System"));
    // A later section of the same name replaces the earlier template.
    aParticleSystem*& slot = templates[name];
    delete slot;
    slot = system;
    aRect rect;
    bool hasRect = false;
    if (config.isKeyExistInCurrentSection("Rect")) {
      short x = 0, y = 0, w = 0, h = 0;
      // Reading signed numbers lets the next check catch a negative size; as an unsigned short, -1
      // would pass for 65535.
      hasRect = std::sscanf(config.getFromCurrentSection("Rect").c_str(), "%hi %hi %hi %hi", &x, &y, &w, &h) == 4;
      // An incomplete or negative-sized rectangle would show garbage: the whole image instead.
      if (hasRect && (w < 0 || h < 0)) hasRect = false;
      if (!hasRect) a_log("aParticlesManager. Bad Rect in template '%s', the whole image is used", name.c_str());
      rect = aRect(x, y, (unsigned short)w, (unsigned short)h);
    }
    aImage* image = images ? images->GetImage(config.getFromCurrentSection("Image"), "") : nullptr;
    system->SetImage(image, hasRect ? &rect : nullptr);
  }
}

aParticlesManager::~aParticlesManager() {
  for (PS& record : systemsList) delete record.system;
  systemsList.clear();
  for (auto& entry : templates) delete entry.second;
  templates.clear();
}

const aParticleSystem* aParticlesManager::GetTemplate(const std::string& name) const {
  auto it = templates.find(name);
  return it == templates.end() ? nullptr : it->second;
}

aParticleSystem* aParticlesManager::Add(const std::string& name, const D3DXVECTOR2& position, int group,
                                        bool autoErase, bool fire) {
  auto it = templates.find(name);
  if (it == templates.end()) {
    a_log("aParticlesManager::Add() - system template '%s' not found!", name.c_str());
    return nullptr;
  }
  // The copy brings settings, callbacks and its own image, but no live particles.
  aParticleSystem* system = new aParticleSystem(*it->second);
  system->Restart();
  if (fire)
    system->FireAt(position);
  else
    system->MoveTo(position);
  PS record;
  record.system = system;
  record.autoErase = autoErase;
  record.group = group;
  record.serial = nextSerial++;
  systemsList.push_back(record);
  return system;
}

void aParticlesManager::Update(float dt, int group, ...) {
  // Taken once, before the first group: with nextSerial at 5, a system that a callback adds to a
  // later group gets serial 5 and is skipped in this call.
  const uint64_t limit = nextSerial;
  va_list groups;
  va_start(groups, group);
  for (int g = group; g != -1; g = va_arg(groups, int)) updateGroup(dt, g, limit);
  va_end(groups);
}

void aParticlesManager::updateGroup(float dt, int32_t group, uint64_t serialLimit) {
  for (Records::iterator it = systemsList.begin(); it != systemsList.end();) {
    if (it->group != group || it->serial >= serialLimit) {
      ++it;
      continue;
    }
    aParticleSystem* system = it->system;
    // A finished system is dealt with in a later walk, not right after its last step. Without
    // autoErase its record stays, so it can be fired again.
    if (!system->IsEmitterAlive() && system->GetParticlesAlive() == 0) {
      it = it->autoErase ? Erase(it) : std::next(it);
      continue;
    }
    // EraseSystem compares against this while the step runs; deleting the system then would pull
    // it out from under its own Update.
    updating = system;
    eraseUpdating = false;
    system->Update(dt);
    updating = nullptr;
    // Callbacks may have erased other records but never this one: `it` is still valid.
    it = eraseUpdating ? Erase(it) : std::next(it);
  }
}

// The argument order is the drawing order; within a group it is the order of addition.
void aParticlesManager::Render(int group, ...) {
  va_list groups;
  va_start(groups, group);
  for (int g = group; g != -1; g = va_arg(groups, int))
    for (PS& record : systemsList)
      if (record.group == g) record.system->Render();
  va_end(groups);
}

// Matches by address only, so null or a pointer the manager doesn't hold is ignored.
void aParticlesManager::EraseSystem(aParticleSystem* system) {
  if (system && system == updating) {
    eraseUpdating = true;
    return;
  }
  Records::iterator it = FindSystem(system);
  if (it != systemsList.end()) Erase(it);
}

aParticlesManager::Records::iterator aParticlesManager::FindSystem(aParticleSystem* system) {
  for (Records::iterator it = systemsList.begin(); it != systemsList.end(); ++it)
    if (it->system == system) return it;
  return systemsList.end();
}

aParticlesManager::Records::iterator aParticlesManager::Erase(Records::iterator record) {
  delete record->system;
  return systemsList.erase(record);
}
