#pragma once
// An animated mouse pointer of the GUI script: frames cut from an image, a frame rate and a
// hot spot, handed to the input server when it becomes the active cursor.
#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gui/a_guipropertyset.h"

namespace GUI {

class MouseCursor : public PropertySet {
 public:
  MouseCursor();
  ~MouseCursor() override {}

  void EndFillProperties() override;
  void SetActive(bool active);
  bool IsActive() const { return mActive; }
  void SetHotSpot(int x, int y);
  void SetHotSpot(const D3DXVECTOR2& hotSpot) { SetHotSpot(int(hotSpot.x), int(hotSpot.y)); }
  int GetHotSpotX() const { return mHotSpotX; }
  int GetHotSpotY() const { return mHotSpotY; }
  const aAnim& GetAnim() const { return mCursorAnim; }

 private:
  bool mActive = false;
  aAnim mCursorAnim;
  int mHotSpotX = 0, mHotSpotY = 0;
  Property mPropertyNumFrames, mPropertyFrameSize, mPropertyFPS, mPropertyImage, mPropertyImageRect,
      mPropertyHotSpot;
};

}  // namespace GUI
