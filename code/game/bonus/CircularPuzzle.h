// The rings: concentric rings about one centre, each its own picture turned by a random
// angle; the innermost disc is already in place. The player grabs a ring with the button
// held and turns it by moving the mouse about the centre; let go near upright, it locks
// and darkens. With every ring locked the set gives way to the opened picture.
//
// The round folder "circular/" holds "background", "background_open", "overlay" and the
// rings "01" (innermost) to "NN"; the level gives "CirclesCount", "Radius0" (the outer
// radius of ring 0) and "RadiusDelta" (the width of each further ring), in pixels.
#pragma once

#include <vector>

#include "game/bonus/BonusRound.h"

class aImage;
class aSound;

class CircularPuzzle : public BonusRound {
 public:
  static constexpr int CENTER_X = 585, CENTER_Y = 428;
  static constexpr int SCENE_LEFT = 179;
  // Released within 6 degrees of upright, a ring locks.
  static constexpr float LOCK_ANGLE_LOW = 0.10471976f, LOCK_ANGLE_HIGH = 6.178466f;
  // A frame's turn above 1 degree counts as moving (the rotating sound).
  static constexpr float MOVE_ANGLE = 0.017453292f;
  static constexpr float START_ANGLE_MIN = 0.5235988f;
  // A locked ring darkens to half brightness in a third of a second.
  static constexpr float FADE_SPEED = 3.0f;

  struct Circle {
    aImage* image = nullptr;  // not owned
    float startAngle = 0;     // the angle when grabbed; equal to angle while not held
    float angle = 0;          // counter-clockwise, 0 upright
    float fadeState = 0;
    bool locked = false;
  };

  explicit CircularPuzzle(aOptionsFile& level);
  ~CircularPuzzle() override;

  void Update(float elapsed) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  void ShowHint() override {}
  // Locks every loose ring upright; the next Update completes the round.
  void SetCompleted() override;

 protected:
  aImage* m_imgBack = nullptr;
  aImage* m_imgBackOpen = nullptr;
  aImage* m_imgOverlay = nullptr;
  aSound* m_sndRotateStart = nullptr;
  aSound* m_sndRotateEnd = nullptr;
  aSound* m_sndRotating = nullptr;
  aSound* m_sndLock = nullptr;
  aSound* m_sndOpen = nullptr;
  int m_radius0 = 0;
  int m_radiusDelta = 0;
  int m_nCircles = 0;
  std::vector<Circle> m_circles;
  int m_activeCircleIndex = -1;
  float m_cursorLastAngle = 0;
  // Content that leaves the rings unsolvable (or solved before play) was refused: only the
  // player's skip ends the round.
  bool m_waitForSkip = false;
};
