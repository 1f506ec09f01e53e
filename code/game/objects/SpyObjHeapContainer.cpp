/*
 * Piles dropped objects onto anchor points that are marked in the picture itself. Create scans the
 * last frame for marker pixels and stores them in mCoordsList, and an accepted drop appends its
 * frame number to mPosList. The two lists are paired by index: the first drop sits on the first
 * anchor, and so on. Drawing and hit testing use that pairing together with frame 0, which stands
 * at the object's own place.
 */
#include "game/objects/SpyObjHeapContainer.h"

#include <strings.h>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"

SPY_REGISTER_OBJECT_CLASS("HeapContainer", SpyObjHeapContainer);

// A pixel matches when the top bit is set in alpha and in the two other bytes named by the mask.
// 0xFFFF00FF fits the first mask and 0xFFFFFF00 the second, while 0xFFFFFFFF fits both and would
// give two anchors.
const uint32_t SpyObjHeapContainer::colorMask[2] = {0x80800080u, 0x80808000u};

SpyObjHeapContainer::SpyObjHeapContainer(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjHeapContainer::~SpyObjHeapContainer() = default;

void SpyObjHeapContainer::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  mFramesCount = CheckedFramesCount(*this, "SpyObjHeapContainer::Create", "FramesCount", ini.getIntFromCurrentSection("FramesCount"),
                                    mImageRect);
  mHeapInFront =
      ini.isKeyExistInCurrentSection("HeapInFront") && ini.getIntFromCurrentSection("HeapInFront") != 0;
  // FindAnchors appends, so it runs only while the list is empty; a second scan would double the
  // anchors.
  if (mCoordsList.empty()) FindAnchors();
}

void SpyObjHeapContainer::FindAnchors() {
  if (!mObjectImage) return;
  const aRect marker = Cell(mFramesCount - 1);
  // The scan order is the filling order: all matches of the first mask, then those of the second,
  // each from the bottom row up and from left to right.
  for (uint32_t mask : colorMask)
    for (int y = int(marker.height) - 1; y >= 0; --y)
      for (int x = 0; x < int(marker.width); ++x)
        if ((mObjectImage->getColorAt(marker.x + x, marker.y + y) & mask) == mask) mCoordsList.emplace_back(x, y);
}

void SpyObjHeapContainer::Initialize() {
  SpyObject::Initialize();
  // Only the drops are forgotten; the anchors come from the picture and stay.
  mPosList.clear();
}

bool SpyObjHeapContainer::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "HeapContainer") == 0 || SpyObjImage::IsClassA(className);
}

float SpyObjHeapContainer::GetWidth() const { return float(mImageRect.width / mFramesCount); }

aRect SpyObjHeapContainer::Cell(uint32_t frame) const {
  const uint32_t w = mImageRect.width / mFramesCount;
  return aRect(short(mImageRect.x + int(frame * w)), mImageRect.y, (unsigned short)w, mImageRect.height);
}

bool SpyObjHeapContainer::IsMouseOver(int x, int y) {
  if (!mObjectImage) return false;
  auto opaque = [this](const aRect& cell, int px, int py) {
    return (mObjectImage->getColorAt(cell.x + px, cell.y + py) >> 24) >= mAlphaThreshold;
  };
  if (opaque(Cell(0), x, y)) return true;
  for (size_t i = 0; i < DrawnCount(); ++i) {
    const int ax = mCoordsList[i].first, ay = mCoordsList[i].second;
    // The mouse position is made relative to the anchor: (50, 40) over an anchor at (30, 25) tests
    // pixel (20, 15) of the frame. A position left of or above the anchor would reach outside the
    // cell, so it is ruled out first.
    if (ax <= x && ay <= y && HasFrame(mPosList[i]) && opaque(Cell(uint32_t(mPosList[i])), x - ax, y - ay))
      return true;
  }
  return false;
}

bool SpyObjHeapContainer::OnMouseClick(bool pickup, SpyObject* otherObject) {
  if (!pickup) return false;
  if (otherObject && mPosList.size() < mCoordsList.size()) {
    const int frame = otherObject->GetPosInContainer();
    if (HasFrame(frame))
      mPosList.push_back(frame);
    else
      LogObjectValue(*this, "SpyObjHeapContainer::OnMouseClick",
                     "PosInContainer %d of '%s' is not one of its %u frames, not shown", frame,
                     otherObject->GetName().c_str(), mFramesCount);
  }
  // A pickup click is taken even with no object, with all anchors used or with an unknown frame;
  // the list just stays as it was.
  return true;
}

void SpyObjHeapContainer::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !mObjectImage) return;
  const unsigned c = unsigned(color);
  // When the flag is set, frame 0 is drawn first and the dropped objects cover it; when it is not,
  // frame 0 is drawn last and covers them.
  if (mHeapInFront) mObjectImage->drawRectf(mX, mY, Cell(0), c);
  for (size_t i = 0; i < DrawnCount(); ++i)
    if (HasFrame(mPosList[i]))
      mObjectImage->drawRectf(mX + float(mCoordsList[i].first), mY + float(mCoordsList[i].second),
                              Cell(uint32_t(mPosList[i])), c);
  if (!mHeapInFront) mObjectImage->drawRectf(mX, mY, Cell(0), c);
}

bool SpyObjHeapContainer::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  uint32_t n = 0;
  if (!GetCount(in, n, sizeof(int32_t))) return false;
  std::vector<int> frames(n);
  // SaveSelf writes the newest drop first, so the vector is filled from its end: three entries go
  // to indexes 2, 1 and 0, which restores the drop order and with it the anchors.
  for (uint32_t i = n; i-- > 0;) {
    int32_t frame = 0;
    if (!GetValue(in, frame)) return false;
    frames[i] = frame;
  }
  if (!SpyObjImage::LoadSelf(sl, in)) return false;
  // The list is replaced only after every read has succeeded, so a failed load keeps the current
  // heap.
  mPosList = std::move(frames);
  return true;
}

void SpyObjHeapContainer::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  PutValue(out, uint32_t(mPosList.size()));
  for (auto it = mPosList.rbegin(); it != mPosList.rend(); ++it) PutValue(out, int32_t(*it));
  SpyObjImage::SaveSelf(sl, out);
}
