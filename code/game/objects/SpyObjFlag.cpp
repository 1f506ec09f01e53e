/*
 * Waves a picture by shifting the columns of a two-row grid. Create reads the wave settings and
 * makes the grid before the base class lays the picture over it. Update then advances one shared
 * phase and works out each free column's offset from it, giving both rows the same offset so that
 * a column moves as a whole.
 */
#include "game/objects/SpyObjFlag.h"

#include <strings.h>

#include <cmath>
#include <cstdlib>

#include "game/SpyObjectFactory.h"
#include "game/objects/ObjectHelpers.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_distortiongrid.h"

SPY_REGISTER_OBJECT_CLASS("Flag", SpyObjFlag);

namespace {

constexpr float kTwoPi = 6.2831855f;

float ReadFloat(aOptionsFile& ini, const char* key) {
  return float(std::atof(ini.getFromCurrentSection(key).c_str()));
}

}  // namespace

SpyObjFlag::SpyObjFlag(SpyRoom* room, const std::string& name) : SpyObjDistortion(room, name) {}

SpyObjFlag::~SpyObjFlag() = default;

void SpyObjFlag::Create(aOptionsFile& ini) {
  m_rightMount = ini.getIntFromCurrentSection("RightMount") != 0;
  m_horAmplitude = ReadFloat(ini, "HorAmplitude");
  m_verAmplitude = ReadFloat(ini, "VerAmplitude");
  m_periodsCount = ReadFloat(ini, "PeriodsCount");
  m_loopTime = ReadFloat(ini, "LoopTime");
  // The phase advances by elapsed / LoopTime.
  if (m_loopTime == 0 || !std::isfinite(m_loopTime)) {
    LogObjectValue(*this, "SpyObjFlag::Create", "LoopTime %g: the flag does not wave", double(m_loopTime));
    // Infinite and NaN values are folded into 0, the one value Update tests for before it divides.
    m_loopTime = 0;
  }
  int columns = ini.getIntFromCurrentSection("DistColsCount");
  // A grid needs two columns for one cell; the cell width divides by columns - 1.
  if (columns < 2) {
    LogObjectValue(*this, "SpyObjFlag::Create", "DistColsCount %d is below 2, set to 2", columns);
    columns = 2;
  }
  // The base Create needs a grid to lay the picture on, so this comes first. A grid left from an
  // earlier Create is kept until Release deletes it.
  if (!m_dist) m_dist = new aDistortionGrid(columns, 2);
  SpyObjDistortion::Create(ini);
}

bool SpyObjFlag::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Flag") == 0 || SpyObjDistortion::IsClassA(className);
}

void SpyObjFlag::Update(float elapsed) {
  SpyObjDistortion::Update(elapsed);
  if (mShowing || !m_dist || m_loopTime == 0) return;
  // The remainder keeps the phase within one turn, so it does not lose precision as it runs on.
  // With a loop time of 4, one second adds a quarter turn.
  m_t = std::fmod(kTwoPi * elapsed / m_loopTime + m_t, kTwoPi);
  const unsigned n = m_dist->getColsCount();
  // The mounted column is the last one for a right mount, otherwise the first.
  const unsigned held = m_rightMount ? n - 1 : 0;
  for (unsigned i = 0; i < n; ++i) {
    if (i == held) continue;
    // With 1 period and 8 columns, neighbours are an eighth of a turn apart. At phase 0, column 2
    // is at a quarter turn, so its dx is 0 and its dy is the full vertical amplitude.
    const float phi = m_periodsCount * kTwoPi * float(i) / float(n) + m_t;
    const float dx = m_horAmplitude * std::cos(phi), dy = m_verAmplitude * std::sin(phi);
    m_dist->setDisplacement(i, 0, dx, dy, aDistortionGrid::REF_NODE);
    m_dist->setDisplacement(i, 1, dx, dy, aDistortionGrid::REF_NODE);
  }
}
