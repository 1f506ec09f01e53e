/*
 * Shows a running clock made of up to four layers that lie side by side in one picture. Create
 * finds out which layers exist, Initialize picks a start time, and Update advances mTime and has
 * UpdateAngles turn it into one angle per hand. DrawImpl lays the cells over each other, with
 * layer i using bit i of the mask and mLayerAngle[i].
 */
#include "game/objects/SpyObjClock.h"

#include <strings.h>

#include <cmath>
#include <ctime>

#include "game/GameHelpers.h"
#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/util/a_random.h"

SPY_REGISTER_OBJECT_CLASS("Clock", SpyObjClock);

namespace {

constexpr float kMinusTwoPi = -6.2831855f;  // the hands turn clockwise
constexpr float kDialSeconds = 43200.0f;    // 12 hours

}  // namespace

SpyObjClock::SpyObjClock(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjClock::~SpyObjClock() = default;

void SpyObjClock::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  // Cleared so that a second Create does not add to the earlier count.
  mLayersExistMask = mLayersCount = 0;
  const std::string layers = ini.getFromCurrentSection("Layers");
  const struct {
    char letter;
    int bit;
  } kLetters[] = {{'b', LAYER_DIAL}, {'h', LAYER_HOURS}, {'m', LAYER_MINUTES}, {'s', LAYER_SECONDS}};
  for (const auto& l : kLetters) {
    // Order and repetition in the setting do not matter: "hmb" and "bmmh" both give three layers.
    if (layers.find(l.letter) == std::string::npos) continue;
    mLayersExistMask |= l.bit;
    ++mLayersCount;
  }
  // No cell to divide the picture into.
  if (mLayersCount == 0)
    LogObjectValue(*this, "SpyObjClock::Create", "Layers '%s' names none of b, s, m, h: nothing is drawn",
                   layers.c_str());
}

// Gives seconds after 12 from the minute alone; the hour plays no part. Minute 20 with draws 12,
// -2 and 30 gives 12 + 18 * 60 + 30 = 1122, shown as 18 min 42 s. Near minute 0 the result can be
// negative.
float SpyObjClock::StartTime(int minute) {
  const int seconds = a_rand(11, 15);
  const int shift = a_rand(-3, 4);
  const int within = a_rand(0, 60);
  return float(seconds + (minute + shift) * 60 + within);
}

void SpyObjClock::Initialize() {
  tm local{};
  GetLocalTime(local);
  mTime = StartTime(local.tm_min);
  UpdateAngles();
  // The dial does not turn.
  mLayerAngle[0] = 0;
  SpyObjImage::Initialize();
}

bool SpyObjClock::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Clock") == 0 || SpyObjImage::IsClassA(className);
}

void SpyObjClock::UpdateAngles() {
  // Truncated towards zero: a start a little before 12 shows the time before 12.
  const int t = int(mTime);
  // The hour hand creeps with each second, while the minute hand jumps once a minute. At 5400 s
  // they stand at an eighth of a turn and at half a turn, which is 1:30.
  mLayerAngle[3] = float(t) * kMinusTwoPi / kDialSeconds;
  mLayerAngle[2] = float(t / 60 % 60) * kMinusTwoPi / 60;
  mLayerAngle[1] = float(t % 60) * kMinusTwoPi / 60;
}

void SpyObjClock::Update(float elapsed) {
  if (!mShowing) {
    // Wraps after 12 hours. fmod keeps the sign, so a negative start counts up through 0. The
    // hands stand still during the show.
    mTime = std::fmod(mTime + elapsed, kDialSeconds);
    UpdateAngles();
  }
  SpyObjImage::Update(elapsed);
}

// Whole pixels, as in DrawImpl: 301 pixels in 3 layers give 100.
float SpyObjClock::GetWidth() const { return mLayersCount ? float(mImageRect.width / mLayersCount) : 0.0f; }

void SpyObjClock::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !mObjectImage || mLayersCount == 0) return;
  // One centre serves the layers in common, so the hands turn about the same point.
  D3DXVECTOR2 centre = GetHotspot(HST_DRAG, false);
  const unsigned short cellWidth = (unsigned short)(mImageRect.width / mLayersCount);
  // The cells begin at the rectangle's origin, where the hit test reads the dial.
  aRect cell(mImageRect.x, mImageRect.y, cellWidth, mImageRect.height);
  const float s = GetShowScale();
  const D3DXVECTOR2 zoom(s, s);
  for (int i = 0; i < kLayers; ++i) {
    // A missing layer takes no cell: layers 0, 2 and 3 in a 300 pixel wide picture are read at
    // offsets 0, 100 and 200. Later layers cover earlier ones.
    if (!(mLayersExistMask & (1 << i))) continue;
    if (mShowing)
      mObjectImage->drawRectf(mX + (1 - s) * GetWidth() / 2, mY + (1 - s) * GetHeight() / 2, cell, 0xFFFFFFFFu,
                              &zoom, mLayerAngle[i], &centre);
    else
      mObjectImage->drawRectf(mX, mY, cell, unsigned(color), nullptr, mLayerAngle[i], &centre);
    cell.x = short(cell.x + cellWidth);
  }
}
