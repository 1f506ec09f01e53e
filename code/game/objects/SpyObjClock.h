// A clock with moving hands. Its picture holds the dial and up to three hands side by side,
// all drawn at the same place, the hands turned to a running time on a 12-hour dial that
// starts just past noon with the minute hand near the player's own minute.
#pragma once

#include <string>

#include "game/objects/SpyObjImage.h"

class SpyObjClock : public SpyObjImage {
 public:
  enum { LAYER_DIAL = 1, LAYER_SECONDS = 2, LAYER_MINUTES = 4, LAYER_HOURS = 8 };
  static constexpr int kLayers = 4;

  SpyObjClock(SpyRoom* room, const std::string& name);
  ~SpyObjClock() override;

  void Create(aOptionsFile& ini) override;
  // A new start time, drawn from the local minute.
  void Initialize() override;
  bool IsClassA(const std::string& className) const override;
  // The time stands still during the show.
  void Update(float elapsed) override;
  // One cell.
  float GetWidth() const override;

  // Seconds on the dial for a local minute: 11 to 14 seconds past 12, plus the minute moved
  // by -3 to +3, plus 0 to 59 seconds; the three random values drawn in that order.
  static float StartTime(int minute);

 protected:
  void DrawImpl(unsigned long color) override;
  // The hands' angles from mTime.
  void UpdateAngles();

  int mLayersExistMask = 0;
  int mLayersCount = 0;
  float mTime = 0;                  // seconds on the dial, 0 at 12 o'clock
  float mLayerAngle[kLayers] = {};  // radians: dial, seconds, minutes, hours
};
