#include "game/objects/SpyObjMovingClouds.h"

#include <strings.h>

#include <cstdlib>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"

SPY_REGISTER_OBJECT_CLASS("MovingClouds", SpyObjMovingClouds);

namespace {

// A coordinate as the whole pixel the clip rectangle takes, kept inside its range (a
// position loaded from a damaged save may be anything, NaN too).
short ClipPixel(float v) { return short(v > -32768.0f ? (v < 32767.0f ? v : 32767.0f) : -32768.0f); }
unsigned short ClipSize(float v) { return (unsigned short)(v > 0.0f ? (v < 65535.0f ? v : 65535.0f) : 0.0f); }

}  // namespace

SpyObjMovingClouds::SpyObjMovingClouds(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjMovingClouds::~SpyObjMovingClouds() = default;

void SpyObjMovingClouds::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  mAreaWidth = float(ini.getIntFromCurrentSection("AreaWidth"));
  mMoveSpeed = float(std::atof(ini.getFromCurrentSection("Speed").c_str()));
  // The tiles step by the width less 1.5 pixels: a narrower tile would never fill the strip.
  if (mImageRect.width <= 1) {
    LogObjectValue(*this, "SpyObjMovingClouds", "tile width %u is 1.5 pixels or less: the clouds are not drawn",
                   unsigned(mImageRect.width));
    mAreaWidth = 0;
  }
}

void SpyObjMovingClouds::Initialize() {
  SpyObject::Initialize();
  mPos = 0;
}

bool SpyObjMovingClouds::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "MovingClouds") == 0 || SpyObjImage::IsClassA(className);
}

void SpyObjMovingClouds::Update(float elapsed) {
  if (mShowing) SpyObject::Update(elapsed);
  const float w = float(mImageRect.width);
  if (w <= 0) return;
  mPos += mMoveSpeed * elapsed;
  // One wrap for a frame of normal length; a long one (the exit update) may pass several
  // tiles, and the remainder keeps the strip's left edge covered.
  if (mMoveSpeed >= 0 && mPos > 0) {
    mPos = std::fmod(mPos, w);
    if (mPos > 0) mPos -= w;
  } else if (mMoveSpeed < 0 && mPos <= -w) {
    mPos = std::fmod(mPos, w);
  }
}

bool SpyObjMovingClouds::IsMouseOver(int x, int y) {
  const int w = mImageRect.width;
  if (!mObjectImage || w == 0 || !std::isfinite(mPos)) return false;
  const int column = ((int(float(x) - mPos) % w) + w) % w;
  const unsigned argb = mObjectImage->getColorAt(mImageRect.x + column, mImageRect.y + y);
  return (argb >> 24) >= mAlphaThreshold;
}

bool SpyObjMovingClouds::OnMouseClick(bool pickup, SpyObject* otherObject) {
  if (pickup && !otherObject) LogObjectValue(*this, "SpyObjMovingClouds", "clouds picked as an item");
  return SpyObjImage::OnMouseClick(pickup, otherObject);
}

void SpyObjMovingClouds::DrawImpl(unsigned long color) {
  aGraphServer* gs = aGraphServer::GetInstance();
  if (!mObjectImage || !gs) return;
  const aRect saved = gs->getClipRegion();
  gs->setClipRegion(aRect(ClipPixel(mX), ClipPixel(mY), ClipSize(mAreaWidth), mImageRect.height));
  ForEachTile(-mX, float(gs->getScreenWidth()) - mX, [&](float p) {
    mObjectImage->drawRectf(mX + p, mY, mImageRect, unsigned(color));
  });
  gs->setClipRegion(saved);
}
