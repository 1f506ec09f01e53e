// A frame animation cut from one room image: it loops, swings back and forth, or stands on
// its first frame until clicked and then plays once, revealing a hidden object of the room
// when it reaches its last frame. The click may be remembered ("SaveState") and replayed
// when the level is initialised again, so an opened drawer stays open.
#pragma once

#include <string>

#include "game/objects/SpyObjImage.h"
#include "orvex/gfx/a_anim.h"

class SpyObjAnim : public SpyObjImage {
 public:
  enum PlayMode { PM_LOOP = 0, PM_PING_PONG = 1, PM_ON_CLICK = 2 };

  SpyObjAnim(SpyRoom* room, const std::string& name);
  ~SpyObjAnim() override;

  // The click flags, the frame and whether it plays, then the base payload.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  void Create(aOptionsFile& ini) override;
  void Release() override;
  // Loops start; a click animation goes back to its first frame with its hidden object
  // unseen, unless a remembered click is replayed.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  bool IsMouseOver(int x, int y) override;
  // A new game forgets the remembered click.
  void Reset() override;
  // Busy during the show and while a started click animation plays.
  bool IsStillActive() const override;
  // A click starts a click animation once; a find then plays it out before the zoom.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  void OnEnterRoom() override;
  // The current frame's size.
  float GetWidth() const override { return float(mAnim.getWidth()); }
  float GetHeight() const override { return float(mAnim.getHeight()); }

 protected:
  void DrawImpl(unsigned long color) override;

  aAnim mAnim;
  int mPlayMode = PM_LOOP;
  bool mPlayStarted = false;
  bool mHiddenObjShowed = false;
  SpyObject* mHiddenObj = nullptr;  // the room's
  bool mSaveState = true;
  bool mAlreadyClicked = false;
};
