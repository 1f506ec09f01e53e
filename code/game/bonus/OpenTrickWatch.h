// The trick watch: a pocket watch that springs open when its hands are set to a hidden
// series of times. Twelve chips round the dial, one at each hour mark, flash the times not
// yet set one after another, then the show pauses and starts again. The player turns the
// minute hand with the mouse (the hour hand follows at a twelfth of its speed); letting go
// at the right time makes that time's chip swell and fade and raises the winder. Once the
// whole series is set the watch opens.
// Angles are radians counter-clockwise round the watch centre, 3 o'clock 0, in [0, 2 pi).
#pragma once

#include <vector>

#include "game/bonus/BonusRound.h"

class aImage;
class aSound;

class OpenTrickWatch : public BonusRound {
 public:
  struct ClockHand {
    void Create(aImage* img, float dx, float dy, float angle);
    // The mouse lies within 5 degrees of the hand's direction, at any distance.
    bool IsMouseOver(int x, int y) const;
    void Select(bool selected) { m_selected = selected; }
    void Draw() const;

    aImage* m_image = nullptr;  // the hand above its highlight, two frames of equal height
    float m_angle = 0;
    float m_dx = 0, m_dy = 0;  // the pivot in the picture
    bool m_selected = false;
  };

  struct Chip {
    // The chip's centre CHIP_RADIUS from the watch centre in that direction.
    void Create(aImage* img, float angle);
    void Flash(unsigned long color, aSound* sound);
    void FadeOut(unsigned long color);
    // In the first half of its flash: the show waits that long before the next chip.
    bool IsFlashing() const { return m_flashElapsed >= 0 && m_flashElapsed < FLASH_TIME / 2; }
    void Update(float dt);
    void Draw() const;

    aImage* m_image = nullptr;
    float m_x = 0, m_y = 0;
    float m_angle = 0;
    float m_flashElapsed = -1;
    unsigned long m_flashColor = 0;
    float m_fadeElapsed = -1;
    unsigned long m_fadeColor = 0;
  };

  // Hour and minute stored minus 1, as the hands read.
  struct SequenceEntry {
    int m_hour;
    int m_minute;
    unsigned long m_color;
    aSound* m_sound;
  };

  explicit OpenTrickWatch(aOptionsFile& params);
  ~OpenTrickWatch() override = default;

  void Update(float dt) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  void ShowHint() override {}
  // The skip: the watch shows open at once.
  void SetCompleted() override;

  // The screen angle of the point round the watch centre.
  static float GetAngle(int x, int y);
  // The hour mark nearest the angle: 0 for 1 o'clock to 11 for 12 o'clock.
  static int Reading(float angle);

  static constexpr int CENTER_X = 601;
  static constexpr int CENTER_Y = 428;
  static constexpr int SCENE_LEFT = 179;
  static constexpr float CHIP_RADIUS = 265;
  static constexpr float FLASH_TIME = 2.5f;
  static constexpr float FADE_TIME = 1.0f;
  static constexpr float PAUSE_TIME = 3.0f;
  static constexpr float HAND_GRAB_ANGLE = 0.08726647f;
  static constexpr int WINDER_X = 499;
  static constexpr int WINDER_RISE = 10;

 protected:
  std::vector<std::vector<SequenceEntry>> m_sequences;
  Chip m_chip[12];
  ClockHand m_clockHand[2];  // [0] the minute hand, [1] the hour hand
  int m_activeHand = -1;
  int m_playIndex = 0;
  int m_curSeq = 0;
  int m_curSeqEntry = 0;
  float m_pauseElapsed = -1;
  float m_lastAngle = 0;
  int m_lastDM = -1, m_lastDH = -1;
  bool m_watchOpened = false;
  aImage* m_imgBack = nullptr;
  aImage* m_imgBackOpen = nullptr;
  aImage* m_imgClock = nullptr;
  aImage* m_imgWinder = nullptr;
  aImage* m_imgGlass = nullptr;
  aSound* m_sndOpen = nullptr;
  aSound* m_sndMatch = nullptr;
  // The reading changed since the minute hand was last let go: only a new setting counts.
  // Kept by the round, so a new round or a new test starts without the last one's.
  bool m_hourChanged = false;
};
