/*
 * Registers the class and reads its one key beyond the common ones, the hit distance, which is
 * only stored here.
 */
#include "game/objects/SpyObjZaloupe.h"

#include <strings.h>

#include <cstdlib>

#include "game/SpyObjectFactory.h"
#include "orvex/file/a_optionsfile.h"

SPY_REGISTER_OBJECT_CLASS("Zaloupe", SpyObjZaloupe);

SpyObjZaloupe::SpyObjZaloupe(SpyRoom* room, const std::string& name) : SpyObject(room, name) {}

SpyObjZaloupe::~SpyObjZaloupe() = default;

void SpyObjZaloupe::Create(aOptionsFile& ini) {
  SpyObject::Create(ini);
  // Text that does not begin with a number gives a distance of 0.
  mHitDistance = float(std::atof(ini.getFromCurrentSection("HitDistance").c_str()));
}

bool SpyObjZaloupe::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Zaloupe") == 0 || SpyObject::IsClassA(className);
}
