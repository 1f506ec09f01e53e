// Class keys of "objects.ini" ("Image", "Container" ...), compared without case, mapped to
// the functions that create a scene object of the class for a room.
#pragma once

#include <map>
#include <string>

#include "orvex/kernel/a_types.h"

class SpyObject;
class SpyRoom;

class SpyObjectFactory {
 public:
  typedef SpyObject* (*CreatorFunction)(SpyRoom* room, const std::string& name);

  // Built empty by the first call; every class adds itself from its own unit.
  static SpyObjectFactory& Instance();

  // False, keeping the first, when the key is taken.
  bool RegisterObjectClass(const std::string& key, CreatorFunction creator);
  // Null, logged, for an unregistered key. The caller owns the object.
  SpyObject* NewObject(const std::string& key, SpyRoom* room, const std::string& name) const;

  // The creator of every class: a new instance built with the room and the name.
  template <class T>
  static SpyObject* Create(SpyRoom* room, const std::string& name) {
    return new T(room, name);
  }

 private:
  SpyObjectFactory() {}
  virtual ~SpyObjectFactory() {}
  SpyObjectFactory(const SpyObjectFactory&) = delete;
  SpyObjectFactory& operator=(const SpyObjectFactory&) = delete;

  std::map<std::string, CreatorFunction, map_nocase_compare> mObjectClasses;
};

// Registers a scene-object class from a static initialiser of its own unit. A unit no code
// refers to is dropped by the linker from a static library: the game library is linked
// whole (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,orvex_game>).
#define SPY_REGISTER_OBJECT_CLASS(key, Class)                    \
  [[maybe_unused]] static const bool kSpyObjectClassRegistered = \
      SpyObjectFactory::Instance().RegisterObjectClass(key, &SpyObjectFactory::Create<Class>)
