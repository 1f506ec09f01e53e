// Class keys of the level file's "BonusRound" section ("AssembleLetter", "OpenSafe" ...),
// compared without case, mapped to the functions that create the round.
#pragma once

#include <map>
#include <string>

#include "orvex/kernel/a_types.h"

class aOptionsFile;
class BonusRound;

class BonusRoundFactory {
 public:
  typedef BonusRound* (*CreatorFunction)(aOptionsFile& options);

  // Built empty by the first call; every round adds itself from its own unit.
  static BonusRoundFactory* Instance();

  // False, keeping the first, when the key is taken.
  bool RegisterBonusRoundClass(const std::string& key, CreatorFunction creator);
  // Null, logged, for an unregistered key. The caller owns the round.
  BonusRound* NewBonusRound(const std::string& key, aOptionsFile& options) const;

  virtual ~BonusRoundFactory() {}

 private:
  BonusRoundFactory() {}
  BonusRoundFactory(const BonusRoundFactory&) = delete;
  BonusRoundFactory& operator=(const BonusRoundFactory&) = delete;

  std::map<std::string, CreatorFunction, map_nocase_compare> mRoundClasses;
};

// Registers a round from a static initialiser of its own unit, with the unit's own
// creator. The game library is linked whole, so no unit is dropped.
#define BONUS_REGISTER_ROUND_CLASS(key, Class)                                                     \
  namespace {                                                                                      \
  BonusRound* Create(aOptionsFile& options) { return new Class(options); }                         \
  [[maybe_unused]] const bool kBonusRoundClassRegistered =                                         \
      BonusRoundFactory::Instance()->RegisterBonusRoundClass(key, &Create);                        \
  }
