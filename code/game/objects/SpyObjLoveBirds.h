// A pair of love birds that comes out now and then: after a random wait it plays its sound,
// arrives, swings back and forth for a random time and leaves, each phase at its own offset
// from the object's position. It can be found only while it swings; a hint on it brings it
// out on the next update.
#pragma once

#include <string>

#include "game/SpyObject.h"
#include "orvex/gfx/a_anim.h"

class SpyObjLoveBirds : public SpyObject {
 public:
  SpyObjLoveBirds(SpyRoom* room, const std::string& name);
  ~SpyObjLoveBirds() override;

  // "Anim%dParams" of the pictures name_1 to name_3, "Anim%dxy", "LoopTime",
  // "OccurenceTime", the sound named after the object; then a fresh wait.
  void Create(aOptionsFile& ini) override;
  void Release() override;
  bool IsClassA(const std::string& className) const override;
  void Update(float elapsed) override;
  bool IsMouseOver(int x, int y) override;
  // Back to waiting, with a fresh swing time and wait.
  void Reset() override;
  bool OnMouseClick(bool pickup, SpyObject* otherObject) override;
  void OnExitRoom() override;
  void OnHint(bool setting) override;
  float GetWidth() const override { return float(m_anim[m_animIndex].getWidth()); }
  float GetHeight() const override { return float(m_anim[m_animIndex].getHeight()); }

  int GetPhase() const { return m_animIndex; }
  const aAnim& GetAnim(int phase) const { return m_anim[phase]; }
  float GetLoopRemain() const { return m_loopRemain; }
  float GetOccurRemain() const { return m_occurRemain; }
  float GetLoopTime(int i) const { return m_loopTime[i]; }

 protected:
  void DrawImpl(unsigned long color) override;

 private:
  aAnim m_anim[3];             // arrival, swing, departure
  D3DXVECTOR2 m_animXY[3];     // offsets from the base; the first is (0, 0)
  int m_animIndex = 0;
  float m_loopTime[2] = {0, 0};
  float m_loopRemain = 0;
  float m_occurTime[2] = {0, 0};
  float m_occurRemain = 0;
  float m_baseX = 0;
  float m_baseY = 0;
  aSound* m_sndAppear = nullptr;  // the sound manager's
};
