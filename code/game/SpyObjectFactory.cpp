/*
 * Maps class keys to functions that build scene objects, so that a room can create them from the
 * class names in its settings.
 */
#include "game/SpyObjectFactory.h"

SpyObjectFactory& SpyObjectFactory::Instance() {
  // A local static is built on first use, so registrations from static initialisers work in
  // whatever order the units start.
  static SpyObjectFactory factory;
  return factory;
}

bool SpyObjectFactory::RegisterObjectClass(const std::string& key, CreatorFunction creator) {
  if (!creator || mObjectClasses.count(key)) return false;
  mObjectClasses[key] = creator;
  return true;
}

SpyObject* SpyObjectFactory::NewObject(const std::string& key, SpyRoom* room, const std::string& name) const {
  auto it = mObjectClasses.find(key);
  if (it == mObjectClasses.end()) {
    a_log("SpyObjectFactory::NewObject - object class '%s' not registered", key.c_str());
    return nullptr;
  }
  return it->second(room, name);
}
