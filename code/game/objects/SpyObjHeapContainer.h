// A container that piles the dropped objects up. Its picture holds frames side by side:
// frame 0 is the container itself, the last one a marker frame that is never drawn, the
// ones between the pictures of the objects dropped on it. The i-th object dropped is drawn
// with the top-left of its frame at the i-th anchor: the marker pixels, magenta-like ones
// first, then yellow-like ones, each from the bottom row up and left to right.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/objects/SpyObjImage.h"

class SpyObjHeapContainer : public SpyObjImage {
 public:
  // The marker colours: the top bits of alpha, red and blue, or of alpha, red and green.
  static const uint32_t colorMask[2];

  SpyObjHeapContainer(SpyRoom* room, const std::string& name);
  ~SpyObjHeapContainer() override;

  // The frames on the heap, the last dropped first, then the base payload.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  // The anchors are found on the first Create only.
  void Create(aOptionsFile& ini) override;
  // Empties the heap.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  // The base frame, then each object on the heap.
  bool IsMouseOver(int x, int y) override;
  // Takes drops only; a drop on a full heap is taken but not drawn.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  bool IsEmpty() const override { return mPosList.empty(); }
  // One cell.
  float GetWidth() const override;

  const std::vector<int>& GetPosList() const { return mPosList; }
  const std::vector<std::pair<int, int>>& GetCoordsList() const { return mCoordsList; }
  uint32_t GetFramesCount() const { return mFramesCount; }

 protected:
  void DrawImpl(unsigned long color) override;

 private:
  aRect Cell(uint32_t frame) const;
  // A frame of the picture: a slot outside the frames would show or test another picture.
  bool HasFrame(int frame) const { return frame >= 0 && uint32_t(frame) < mFramesCount; }
  // The objects with an anchor, in dropping order (a loaded save may hold more).
  size_t DrawnCount() const { return mPosList.size() < mCoordsList.size() ? mPosList.size() : mCoordsList.size(); }
  void FindAnchors();

  std::vector<int> mPosList;                        // frames, in dropping order
  std::vector<std::pair<int, int>> mCoordsList;     // anchors relative to a cell
  bool mHeapInFront = false;
  uint32_t mFramesCount = 1;
};
