// One clue card: its name, the small preview drawn in a card-room slot, the card back and
// the large front, which is loaded only while the card is being shown.
#pragma once

#include <string>

#include "orvex/gfx/a_image.h"
#include "orvex/kernel/a_types.h"

class ClueCard {
 public:
  // Keeps copies of both pictures (they share the texture). A missing picture leaves an
  // empty copy, logged: the card then draws nothing in its place.
  ClueCard(const std::string& name, aImage* imgPreview, aImage* imgBack);
  virtual ~ClueCard();
  ClueCard(const ClueCard&) = delete;
  ClueCard& operator=(const ClueCard&) = delete;

  const std::string& GetName() const { return m_name; }
  // The card's size for the appearance effect: the width of its back.
  int GetWidth() const { return m_imgBack->getWidth(); }
  // The large front, "data:images/cluecards/large/" + name + ".jng".
  void Load();
  void Unload();
  bool IsLoaded() const { return m_imgCard.getWidth() > 0; }

  // The whole preview stretched over rect.
  void RenderPreview(const aRect& rect, unsigned long color);
  // Centred on (x, y) at every scale. angle_x and angle_y turn the card about its axes: past
  // a quarter turn it shows its back; angle_z rotates it in the screen's plane.
  void Render(float x, float y, float scale_h, float scale_v, float angle_z, float angle_x, float angle_y,
              unsigned long color);

 protected:
  std::string m_name;
  aImage* m_imgPreview;
  aImage* m_imgBack;
  aImage m_imgCard;
};
