// A mouse that comes out now and then at a random spot along the bottom of the scene: after
// a random wait it plays its three phases, standing on that spot's base line, and plays its
// sound. It can be found whenever it is not in its pick-up show; a hint on it brings it out
// on the next update.
#pragma once

#include <string>

#include "game/SpyObject.h"
#include "orvex/gfx/a_anim.h"

class SpyObjMouse : public SpyObject {
 public:
  SpyObjMouse(SpyRoom* room, const std::string& name);
  ~SpyObjMouse() override;

  // "Anim%dParams" of the pictures name_1 to name_3, "Anim%dx", "XRange", "YRange",
  // "OccurenceTime" and the sound named after the object.
  void Create(aOptionsFile& ini) override;
  void Release() override;
  // A fresh spot and wait.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  bool IsMouseOver(int x, int y) override;
  // Back to waiting on phase 1's first frame, at a new spot, with a new wait.
  void Reset() override;
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  void OnExitRoom() override;
  void OnHint(bool setting) override;
  float GetWidth() const override { return float(mAnim[mAnimIndex].getWidth()); }
  float GetHeight() const override { return float(mAnim[mAnimIndex].getHeight()); }

  int GetPhase() const { return mAnimIndex; }
  const aAnim& GetAnim(int phase) const { return mAnim[phase]; }
  const D3DXVECTOR2& GetPosBase() const { return mPosBase; }
  float GetOccurRemain() const { return mOccurRemain; }

 protected:
  void DrawImpl(unsigned long color) override;

 private:
  aAnim mAnim[3];
  float mAnimDX[3] = {0, 0, 0};  // the first is 0
  int mAnimIndex = 0;
  float mXRange[2] = {0, 0};     // from the scene's left edge
  float mYRange = 0;             // from the bottom of the screen
  float mOccurTime[2] = {0, 0};
  float mOccurRemain = 0;
  D3DXVECTOR2 mPosBase;          // left edge and base line of this appearance
  aSound* mSndAppear = nullptr;  // the sound manager's
};
