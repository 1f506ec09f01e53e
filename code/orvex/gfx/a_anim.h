#pragma once
// A sprite on a clock: a frame time in seconds and the play modes (loop, backwards,
// ping-pong), started and stopped.
#include "orvex/gfx/a_sprite.h"

class aAnim : public aSprite {
 public:
  enum { MODE_LOOP = 1, MODE_BACKWARDS = 2, MODE_PINGPONG = 4 };
  static const int kMaxFrames = 65535;
  static const unsigned kMaxTicksPerUpdate = 65536;

  aAnim();
  aAnim(const aAnim& anim);
  ~aAnim() override;

  void copyObjectState(const aAnim& obj);
  aAnim& operator=(const aAnim& anim);

  // Replaces the frames by numFrames frames of frameWidth x frameHeight cut from the
  // image's area (the whole image without a rectangle), left to right, then row by row;
  // no more than the area holds.
  void create(aImage* image, aRect* imageRect, int frameWidth, int frameHeight, int numFrames);
  // The frames an area holds: whole columns times the rows begun in it, at most kMaxFrames
  // (frame numbers are 16-bit).
  static int framesHeld(const aRect& area, int frameWidth, int frameHeight);
  void play();
  void stop() { stopped = true; }
  bool isPlaying() const { return !stopped; }
  void update(float t);
  void setMode(int m) { playMode = m; }
  int getMode() const { return playMode; }
  void setFrameTime(float t);
  float getFrameTime() const { return frameTime; }
  float getTime() const { return time; }

 private:
  bool stopped = true;
  float frameTime = 0.025f;
  float time = 0;
  int playMode = MODE_LOOP;
  int mode = MODE_LOOP;
};
