/*
 * Keeps one shared table from class key to creator function, filled by static initialisers and
 * read when a round is created.
 */
#include "game/bonus/BonusRoundFactory.h"

BonusRoundFactory* BonusRoundFactory::Instance() {
  // A function-local static exists from its first use, so registration works whatever order the
  // units initialise in.
  static BonusRoundFactory factory;
  return &factory;
}

bool BonusRoundFactory::RegisterBonusRoundClass(const std::string& key, CreatorFunction creator) {
  if (!creator || mRoundClasses.count(key)) return false;
  mRoundClasses[key] = creator;
  return true;
}

BonusRound* BonusRoundFactory::NewBonusRound(const std::string& key, aOptionsFile& options) const {
  auto it = mRoundClasses.find(key);
  if (it == mRoundClasses.end()) {
    a_log("BonusRoundFactory::NewBonusRound - bonus round class '%s' not registered", key.c_str());
    return nullptr;
  }
  return it->second(options);
}
