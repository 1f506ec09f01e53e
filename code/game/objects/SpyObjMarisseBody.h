// A picture that, once found, does not zoom away but vanishes at once and reveals a list of
// other objects of the room in its place.
#pragma once

#include <string>
#include <vector>

#include "game/objects/SpyObjImage.h"

class SpyObjMarisseBody : public SpyObjImage {
 public:
  SpyObjMarisseBody(SpyRoom* room, const std::string& name);
  ~SpyObjMarisseBody() override;

  // The list "Objects" is resolved on the first Create only.
  void Create(aOptionsFile& ini) override;
  // The body shown, its objects hidden.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;

  // True: the body hidden and its objects shown; false: the other way round. Shadows follow.
  void SetBodyDragged(bool setting);
  // The objects it reveals, in list order.
  const std::vector<SpyObject*>& GetObjects() const { return mObjects; }

 private:
  std::vector<SpyObject*> mObjects;  // the room's
  bool mObtained = false;
};
