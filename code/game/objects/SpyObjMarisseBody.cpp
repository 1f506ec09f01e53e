/*
 * Swaps a picture for a list of other room objects when it is picked up. Create collects the
 * objects by name, Initialize shows the body and hides them, and OnMouseClick reverses that
 * through SetBodyDragged.
 */
#include "game/objects/SpyObjMarisseBody.h"

#include <strings.h>
#include <list>

#include "game/SpyObjectFactory.h"
#include "game/SpyRoom.h"
#include "orvex/file/a_optionsfile.h"

SPY_REGISTER_OBJECT_CLASS("MarisseBody", SpyObjMarisseBody);

SpyObjMarisseBody::SpyObjMarisseBody(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjMarisseBody::~SpyObjMarisseBody() = default;

void SpyObjMarisseBody::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  // Every load of the room creates again: the list is built once.
  if (mObtained) return;
  std::list<std::string> names;
  ini.getList(&names, ini.getCurrentSectionName(), "Objects");
  // A name that finds no object is skipped, so mObjects holds no null and SetBodyDragged can use
  // each entry untested.
  for (const std::string& name : names)
    if (SpyObject* o = mRoom->FindObjectByName(name, false)) mObjects.push_back(o);
  mObtained = true;
}

void SpyObjMarisseBody::Initialize() {
  SetBodyDragged(false);
  SpyObjImage::Initialize();
}

bool SpyObjMarisseBody::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "MarisseBody") == 0 || SpyObjImage::IsClassA(className);
}

bool SpyObjMarisseBody::OnMouseClick(bool pickup, SpyObject*) {
  if (!pickup) return false;
  // Unlike the base class, this starts no show and treats a drop and a direct find alike.
  SetBodyDragged(true);
  return true;
}

void SpyObjMarisseBody::SetBodyDragged(bool setting) {
  SetVisible(setting ? V_HIDDEN : V_VISIBLE, true);
  for (SpyObject* o : mObjects) o->SetVisible(setting ? V_VISIBLE : V_HIDDEN, true);
}
