#pragma once
// The den with click animations that reveal objects (one for each "SaveState"), and probes
// that reach the protected state of the animation, clock and flag classes.
#include <string>

#include "game/objects/SpyObjAnim.h"
#include "game/objects/SpyObjButterfly.h"
#include "game/objects/SpyObjClock.h"
#include "game/objects/SpyObjFlag.h"
#include "objects_fixture.h"
#include "orvex/gfx/a_distortiongrid.h"

namespace animtest {

// The sheet's 32 x 32 corner cut into 16 x 16 frames: grey, blue, green, olive.
inline const char* kFourFrames = "Image=sheet\nRect=0 0 32 32\nFrameSize=16 16\nFrameCount=4\nFPS=10\n";

// Three drawers that open on a click (no "SaveState", 1 and 0), each revealing a coin with
// its shadow.
inline std::string animObjects() {
  std::string s = objtest::kObjects;
  const char* suffixes[] = {"", "1", "0"};
  for (const char* n : suffixes) {
    const std::string d = std::string("drawer") + n, c = std::string("coin") + n;
    s += "[" + d + "]\nClass=Animation\n" + kFourFrames + "PlayMode=2\nHiddenObj=" + c + "\nX=700\nY=100\n";
    if (*n) s += std::string("SaveState=") + n + "\n";
    s += "[" + c + "]\nClass=Image\nImage=sheet\nRect=16 0 16 16\nX=700\nY=150\n";
    s += "[#s_" + c + "]\nClass=Image\nImage=sheet\nRect=16 16 16 16\nX=702\nY=170\n";
  }
  return s;
}

class AnimRoomTest : public objtest::ObjectsTest {
 protected:
  AnimRoomTest() { put("gameres/rooms/den/objects.ini", animObjects()); }
};

class AnimProbe : public SpyObjAnim {
 public:
  using SpyObjAnim::DrawImpl;
  using SpyObjAnim::SpyObjAnim;
  aAnim& Anim() { return mAnim; }
  float Elapsed() const { return mShowElapsed; }
};

class ButterflyProbe : public SpyObjButterfly {
 public:
  using SpyObjButterfly::SpyObjButterfly;
  aAnim& Anim() { return mAnim; }
  float IdleTime() const { return mIdleTime; }
  int VarFrames() const { return mVarFramesCount; }
};

class ClockProbe : public SpyObjClock {
 public:
  using SpyObjClock::DrawImpl;
  using SpyObjClock::SpyObjClock;
  int Mask() const { return mLayersExistMask; }
  int Count() const { return mLayersCount; }
  float Time() const { return mTime; }
  void SetTime(float t) {
    mTime = t;
    UpdateAngles();
  }
  float Angle(int layer) const { return mLayerAngle[layer]; }
};

class FlagProbe : public SpyObjFlag {
 public:
  using SpyObjFlag::DrawImpl;
  using SpyObjFlag::SpyObjFlag;
  const aDistortionGrid* Grid() const { return m_dist; }
  float Phase() const { return m_t; }
};

}  // namespace animtest
