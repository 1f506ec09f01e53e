// A hidden panel or lid: clicked, it pops out along the diagonal, slides aside, and at the
// end of its way sets off a particle effect and its pick-up sound. The image rectangle
// holds three bands stacked vertically: the closed panel (always drawn), the open panel
// (drawn over it once clicked) and what lies behind (fading in beneath once clicked).
#pragma once

#include <string>

#include "game/objects/SpyObjImage.h"

class SpyObjPanel : public SpyObjImage {
 public:
  SpyObjPanel(SpyRoom* room, const std::string& name);
  ~SpyObjPanel() override;

  // One byte, whether the panel was clicked, and no base payload: a loaded open panel
  // stands at the end of its way at once, without effect or sound.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  // The four moves' "PopDistance", "PopTime", "SlideDistance", "SlideTime" (a time that is
  // not positive is clamped, logged) and the sound named after the object.
  void Create(aOptionsFile& ini) override;
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  // Any click opens the panel and is taken; no pick-up show.
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  float GetHeight() const override { return float(mImageRect.height / 3); }

  // Advances the way; true on the call on which it ends.
  bool MovePanel(float elapsed);

 protected:
  void DrawImpl(unsigned long color) override;

  float m_popDistance = 0, m_popTime = 0;      // pixels, seconds
  float m_slideDistance = 0, m_slideTime = 0;  // pixels, seconds
  bool m_activated = false;
  float m_baseX = 0, m_baseY = 0;  // the resting position
  float m_elapsed = 0;             // seconds since the click, held at the end
  aSound* m_sndActivate = nullptr;
};
