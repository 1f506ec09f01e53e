// A dancing couple that comes out now and then: after a random wait it plays its sound and
// its dance once, in place, and can be found only while dancing. A hint on it brings it out
// on the next update.
#pragma once

#include <string>

#include "game/SpyObject.h"
#include "orvex/gfx/a_anim.h"

class SpyObjCoupleDancing : public SpyObject {
 public:
  SpyObjCoupleDancing(SpyRoom* room, const std::string& name);
  ~SpyObjCoupleDancing() override;

  // "AnimParams" (w h count fps) cut from the picture named after the object,
  // "OccurenceTime" and the sound named after the object.
  void Create(aOptionsFile& ini) override;
  void Release() override;
  // Stopped on the first frame, a fresh wait.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  bool IsMouseOver(int x, int y) override;
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  void OnExitRoom() override;
  void OnHint(bool setting) override;
  float GetWidth() const override { return float(mAnim.getWidth()); }
  float GetHeight() const override { return float(mAnim.getHeight()); }

  const aAnim& GetAnim() const { return mAnim; }
  float GetOccurRemain() const { return mOccurRemain; }

 protected:
  void DrawImpl(unsigned long color) override;

 private:
  aAnim mAnim;
  float mOccurTimeMin = 0;
  float mOccurTimeMax = 0;
  float mOccurRemain = 0;
  aSound* mSndAppear = nullptr;  // the sound manager's
};
