/*
 * Draws an image object through the grid in m_dist, which a derived class must set before it calls
 * Create here. Create lays the picture's rectangle over the grid, and DrawImpl tints and draws it.
 * With no grid the size is zero and nothing is drawn.
 */
#include "game/objects/SpyObjDistortion.h"

#include <strings.h>

#include "orvex/gfx/a_distortiongrid.h"

SpyObjDistortion::SpyObjDistortion(SpyRoom* room, const std::string& name) : SpyObjImage(room, name) {}

SpyObjDistortion::~SpyObjDistortion() { delete m_dist; }

void SpyObjDistortion::Create(aOptionsFile& ini) {
  SpyObjImage::Create(ini);
  if (m_dist)
    m_dist->setImage(mObjectImage, &mImageRect);
  else
    a_log("SpyObjDistortion::Create - m_dist is NULL for object '%s'", mName.c_str());
}

void SpyObjDistortion::Release() {
  delete m_dist;
  // Clearing the pointer keeps the destructor from deleting the grid again and tells a derived
  // Create to make a new one.
  m_dist = nullptr;
  SpyObjImage::Release();
}

bool SpyObjDistortion::IsClassA(const std::string& className) const {
  return strcasecmp(className.c_str(), "Distortion") == 0 || SpyObjImage::IsClassA(className);
}

float SpyObjDistortion::GetWidth() const { return m_dist ? float(m_dist->getWidth()) : 0.0f; }

float SpyObjDistortion::GetHeight() const { return m_dist ? float(m_dist->getHeight()) : 0.0f; }

void SpyObjDistortion::DrawImpl(unsigned long color) {
  if (mVisible != V_VISIBLE || !m_dist) return;
  // The draw calls below take no colour, so the tint is set on the nodes first.
  for (unsigned row = 0; row < m_dist->getRowsCount(); ++row)
    for (unsigned col = 0; col < m_dist->getColsCount(); ++col) m_dist->setColor(col, row, color);
  if (!mShowing) {
    m_dist->draw(mX, mY, 1.0f);
    return;
  }
  const float s = GetShowScale();
  // Moving the corner back by the extra half size makes the picture grow about its centre: at
  // scale 1.5 a width of 100 shifts x left by 25.
  const int hw = int(m_dist->getWidth()) / 2, hh = int(m_dist->getHeight()) / 2;
  m_dist->draw(mX - (s - 1) * float(hw), mY - (s - 1) * float(hh), s, s);
}
