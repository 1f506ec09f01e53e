// An object whose state goes into a save file: it has a fixed entity name, writes its own
// payload and may save further entities after itself (its children).
//
// The payload goes through a SaveWriter (the save buffer, which grows) and comes back
// through a SaveReader bounded to the entity's own block, both handed over by the
// SaveLoadSystem. A LoadSelf returns false when its payload is short or malformed (every
// GetValue reports that); the system then rejects the whole file.
#pragma once

#include <string>

#include "game/SaveReader.h"
#include "game/SaveWriter.h"

class SaveLoadSystem;

class SaveLoadEntity {
 public:
  explicit SaveLoadEntity(const std::string& entityName) : mEntityName(entityName) {}
  virtual ~SaveLoadEntity() = default;

  virtual bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) = 0;
  virtual void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) = 0;
  // Saves the owned entities through sl->SaveEntity, in order.
  virtual void SaveChildren(SaveLoadSystem*) {}
  // The mirror of SaveChildren, through sl->LoadEntity.
  virtual void LoadChildren(SaveLoadSystem*) {}

  const std::string& GetEntityName() const { return mEntityName; }

 protected:
  std::string mEntityName;  // never changed
};
