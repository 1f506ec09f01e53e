// The place an item's object is dropped into. Its picture holds frames side by side, all
// drawn at the same place; each dropped object switches on the frame named by its
// "PosInContainer" (used modulo 32), over the frames shown while empty ("ContainerFrames").
#pragma once

#include <cstdint>
#include <string>

#include "game/objects/SpyObjImage.h"

class SpyObjContainer : public SpyObjImage {
 public:
  SpyObjContainer(SpyRoom* room, const std::string& name);
  ~SpyObjContainer() override;

  // The frames shown, then the base payload.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  void Create(aOptionsFile& ini) override;
  // Back to the frames shown while empty.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  // Any frame shown, the top one first; not blocked by a show or a shadow name.
  bool IsMouseOver(int x, int y) override;
  // Takes drops only: the dropped object's frame is shown from now on.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  bool IsEmpty() const override { return mFillMask == mContainerFramesMask; }
  // One cell.
  float GetWidth() const override;

  uint32_t GetFramesCount() const { return mFramesCount; }
  uint32_t GetContainerFramesMask() const { return mContainerFramesMask; }
  uint32_t GetFillMask() const { return mFillMask; }

 protected:
  void DrawImpl(unsigned long color) override;

 private:
  static uint32_t FrameBit(uint32_t frame) { return 1u << (frame % 32); }
  aRect Cell(uint32_t frame) const;

  uint32_t mFramesCount = 1;
  uint32_t mContainerFramesMask = 1;
  uint32_t mFillMask = 1;
};
