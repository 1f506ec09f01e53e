/*
 * Keeps what it shows as a 32-bit mask, one bit for a frame. Create reads the frame count and the
 * mask for the empty state, Initialize copies that mask into the fill mask, and an accepted drop
 * ORs in one more bit. Drawing and hit testing both walk the fill mask, so what is seen is what
 * can be hit. A drop never clears a bit; only Initialize or a load replaces the whole mask.
 */
#include "game/objects/SpyObjContainer.h"

#include <strings.h>
#include <list>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"

SPY_REGISTER_OBJECT_CLASS("Container", SpyObjContainer);

SpyObjContainer::SpyObjContainer(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjContainer::~SpyObjContainer() = default;

void SpyObjContainer::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  // GetWidth and Cell divide by this count, so it must never be zero.
  mFramesCount =
      CheckedFramesCount(*this, "SpyObjContainer::Create", "FramesCount", ini.getIntFromCurrentSection("FramesCount"), mImageRect);
  if (!ini.isKeyExistInCurrentSection("ContainerFrames")) {
    mContainerFramesMask = FrameBit(0);
    return;
  }
  std::list<int> frames;
  ini.getIntList(&frames, ini.getCurrentSectionName(), "ContainerFrames");
  // Starting from zero means a key that lists no usable frame leaves the empty container blank,
  // whereas a missing key shows frame 0.
  mContainerFramesMask = 0;
  for (int f : frames) {
    if (f < 0)
      LogObjectValue(*this, "SpyObjContainer::Create", "ContainerFrames %d is negative, left out", f);
    else
      mContainerFramesMask |= FrameBit(uint32_t(f));
  }
}

void SpyObjContainer::Initialize() {
  SpyObject::Initialize();
  mFillMask = mContainerFramesMask;
}

bool SpyObjContainer::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Container") == 0 || SpyObjImage::IsClassA(className);
}

float SpyObjContainer::GetWidth() const { return float(mImageRect.width / mFramesCount); }

aRect SpyObjContainer::Cell(uint32_t frame) const {
  // Integer division drops leftover pixels: a picture 100 wide with 3 frames has cells 33 wide at
  // offsets 0, 33 and 66.
  const uint32_t w = mImageRect.width / mFramesCount;
  return aRect(short(mImageRect.x + int(frame * w)), mImageRect.y, (unsigned short)w, mImageRect.height);
}

bool SpyObjContainer::IsMouseOver(int x, int y) {
  if (!mObjectImage) return false;
  // The unsigned counter is tested before it is lowered, so the loop runs from the last frame down
  // to 0 and ends without wrapping.
  for (uint32_t i = mFramesCount; i-- > 0;) {
    if (!(mFillMask & FrameBit(i))) continue;
    const aRect cell = Cell(i);
    if ((mObjectImage->getColorAt(cell.x + x, cell.y + y) >> 24) >= mAlphaThreshold) return true;
  }
  return false;
}

bool SpyObjContainer::OnMouseClick(bool pickup, SpyObject* otherObject) {
  if (!pickup || !otherObject) return false;
  const int frame = otherObject->GetPosInContainer();
  // A negative slot names no frame: the drop is taken, nothing more is shown.
  if (frame < 0)
    LogObjectValue(*this, "SpyObjContainer::OnMouseClick", "PosInContainer %d of '%s' is negative, not shown", frame,
                   otherObject->GetName().c_str());
  else
    mFillMask |= FrameBit(uint32_t(frame));
  return true;
}

void SpyObjContainer::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !mObjectImage) return;
  for (uint32_t i = 0; i < mFramesCount; ++i)
    if (mFillMask & FrameBit(i)) mObjectImage->drawRectf(mX, mY, Cell(i), unsigned(color));
}

bool SpyObjContainer::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  uint32_t fill = 0;
  // The new mask is stored only after the base payload has loaded too, so a failed read leaves the
  // old one in place.
  if (!GetValue(in, fill) || !SpyObjImage::LoadSelf(sl, in)) return false;
  mFillMask = fill;
  return true;
}

void SpyObjContainer::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  PutValue(out, mFillMask);
  SpyObjImage::SaveSelf(sl, out);
}
