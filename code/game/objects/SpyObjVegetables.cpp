/*
 * Draws the layers and runs a two-state clock, a rest and then the hop of one layer. While m_vgtb
 * is -1, m_elapsed climbs in seconds from a negative random rest to 0. After that the same field
 * runs from 0 to 1 as the fraction of the hop done. Update moves the clock and DrawImpl turns it
 * into a height, until a pick-up click switches the drawing to the zoomed show.
 */
#include "game/objects/SpyObjVegetables.h"

#include <strings.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_image.h"
#include "orvex/util/a_random.h"

SPY_REGISTER_OBJECT_CLASS("Vegetables", SpyObjVegetables);

namespace {

constexpr float PI = 3.14159265358979f;
// The shortest hop: a period of 0 would divide by zero.
constexpr float MIN_PERIOD_TIME = 0.001f;

}  // namespace

SpyObjVegetables::SpyObjVegetables(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjVegetables::~SpyObjVegetables() = default;

void SpyObjVegetables::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  std::sscanf(ini.getFromCurrentSection("Amplitude").c_str(), "%f %f", &m_amplitude[0], &m_amplitude[1]);
  std::sscanf(ini.getFromCurrentSection("Interval").c_str(), "%f %f", &m_interval[0], &m_interval[1]);
  m_count = int(CheckedFramesCount(*this, "SpyObjVegetables", "Count", ini.getIntFromCurrentSection("Count"), mImageRect));
  m_periodTime = float(std::atof(ini.getFromCurrentSection("PeriodTime").c_str()));
  // Written as a negated comparison so that a NaN from atof is clamped too.
  if (!(m_periodTime >= MIN_PERIOD_TIME)) {
    LogObjectValue(*this, "SpyObjVegetables", "\"PeriodTime\" %g is too short: clamped to %g s",
                   double(m_periodTime), double(MIN_PERIOD_TIME));
    m_periodTime = MIN_PERIOD_TIME;
  }
  m_vgtb = -1;
  m_elapsed = -a_randf(m_interval[0], m_interval[1]);
}

bool SpyObjVegetables::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Vegetables") == 0 || SpyObjImage::IsClassA(className);
}

void SpyObjVegetables::Update(float elapsed) {
  if (m_vgtb == -1) {
    m_elapsed += elapsed;
    if (m_elapsed >= 0) {
      m_vgtb = int(a_rand(unsigned(m_count)));
      m_ampl = a_randf(m_amplitude[0], m_amplitude[1]);
      m_elapsed = 0;
    }
  } else {
    // With a period of 0.5 s a frame of 0.1 s adds 0.2, so the hop lasts about five such frames.
    m_elapsed += elapsed / m_periodTime;
    if (m_elapsed >= 1) {
      m_vgtb = -1;
      m_elapsed = -a_randf(m_interval[0], m_interval[1]);
    }
  }
  SpyObject::Update(elapsed);
}

bool SpyObjVegetables::OnMouseClick(bool pickup, SpyObject*) {
  if (!pickup) return false;
  mShowElapsed = 0;
  mShowing = true;
  SetShadowVisible(V_HIDDEN);
  return true;
}

void SpyObjVegetables::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !mObjectImage) return;
  // Whole pixels: an image 100 wide with 3 layers gives layers of 33. The clamped count keeps the
  // divisor above zero.
  const unsigned short w = (unsigned short)(mImageRect.width / m_count);
  for (int i = 0; i < m_count; ++i) {
    const aRect layer(short(mImageRect.x + i * w), mImageRect.y, w, mImageRect.height);
    if (mShowing) {
      DrawZoomed(mObjectImage, layer);
      continue;
    }
    // Half a sine wave, negated because y grows downwards: a height of 20 gives mY - 20 at 0.5 and
    // mY again at both ends.
    const float y = i == m_vgtb ? mY + m_ampl * std::sin(-PI * m_elapsed) : mY;
    mObjectImage->drawRectf(mX, y, layer, unsigned(color));
  }
}
