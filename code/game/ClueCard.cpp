/*
 * Draws a card either as a small preview or as a large picture that can turn over. The preview and
 * the back exist for the card's whole life, while the large front comes and goes with Load and
 * Unload, and Render copes with its absence.
 */
#include "game/ClueCard.h"

#include "game/GameHelpers.h"
#include "orvex/gui/a_guihelperfunctions.h"

namespace {

// The result is never null, which is why the drawing code uses both pictures unchecked. The caller
// owns the copy.
aImage* copyOf(aImage* image, const std::string& card, const char* what) {
  if (image) return new aImage(*image);
  a_log("ClueCard - card '%s' has no %s picture", card.c_str(), what);
  return new aImage();
}

}  // namespace

ClueCard::ClueCard(const std::string& name, aImage* imgPreview, aImage* imgBack)
    : m_name(name), m_imgPreview(copyOf(imgPreview, name, "preview")), m_imgBack(copyOf(imgBack, name, "back")) {}

ClueCard::~ClueCard() {
  delete m_imgPreview;
  delete m_imgBack;
  m_imgCard.clear();
}

void ClueCard::Load() {
  m_imgCard.load("data:images/cluecards/large/" + m_name + ".jng", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
}

void ClueCard::Unload() { m_imgCard.clear(); }

void ClueCard::RenderPreview(const aRect& rect, unsigned long color) {
  const aRect whole(0, 0, (unsigned short)m_imgPreview->getWidth(), (unsigned short)m_imgPreview->getHeight());
  GUI::HelperFunctions::DrawImageIntoRect(m_imgPreview, whole, rect, color, 0);
}

void ClueCard::Render(float x, float y, float scale_h, float scale_v, float angle_z, float angle_x, float angle_y,
                      unsigned long color) {
  const bool backV = ModifyScale(scale_v, angle_x);
  const bool backH = ModifyScale(scale_h, angle_y);
  aImage* picture = &m_imgCard;
  // A front that could not be loaded shows the preview at the card's size.
  float fit = 1;
  if (backV || backH) {
    picture = m_imgBack;
  } else if (!IsLoaded() && m_imgPreview->getWidth() > 0) {
    picture = m_imgPreview;
    fit = float(m_imgBack->getWidth()) / float(m_imgPreview->getWidth());
  }
  scale_h *= fit;
  scale_v *= fit;
  const int halfW = picture->getWidth() / 2, halfH = picture->getHeight() / 2;
  const D3DXVECTOR2 zoom(scale_h, scale_v);
  picture->drawf(x - float(halfW) * scale_h, y - float(halfH) * scale_v, unsigned(color), &zoom, angle_z);
}
