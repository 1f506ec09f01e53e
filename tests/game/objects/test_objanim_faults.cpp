// Content values the animation, butterfly, clock and flag refuse or clamp, each with a log
// line naming the room and the object; and leaving the room starts nothing over the map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "anim_fixture.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"

namespace {

using animtest::AnimProbe;
using animtest::AnimRoomTest;
using animtest::ButterflyProbe;
using animtest::ClockProbe;
using animtest::FlagProbe;
using objtest::ObjectsTest;

// Creates animation, butterfly, clock and flag probes from bad content keys and checks what they
// log and what state they end up in. Each table row makes one object, looks for its message in the
// log written since, puts the object through Play and only then runs its check, so a check sees
// the state after both clicks. The log is shared and keeps growing, which is why each search
// starts at a remembered offset. The last test leaves a room while three of the classes stand in
// it and listens for sounds.
enum Kind { ANIM, BUTTERFLY, CLOCK, FLAG };

struct BadValue {
  const char* what;
  // Must name the class that check casts to: the casts are static, so a mismatch is undefined
  // behaviour and not a failed test.
  Kind kind;
  std::string keys;
  // Matched as a substring, so a row may give the whole message or just its tail.
  const char* logged;  // after "- room 'den' object 'probe': "
  // Runs after Play, when the object has had 10 s of updates, a free click and a find.
  std::function<void(SpyObject&)> check;
};

// A few seconds of play, clicked and found: nothing may hang, divide by zero or go NaN.
void Play(SpyObject& o) {
  // The free click comes before the find, so whatever a click starts gets 5 s (50 steps of 0.1 s)
  // to go wrong before the object is picked.
  o.Initialize();
  o.OnMouseClick(false, nullptr);
  for (int i = 0; i < 50; ++i) o.Update(0.1f);
  o.OnMouseClick(true, nullptr);
  for (int i = 0; i < 50; ++i) o.Update(0.1f);
  o.Draw();
}

TEST_F(ObjectsTest, BadContentValuesAreRefusedOrClampedAndLogged) {
  // A 32 x 32 rectangle cut into 16 x 16 frames holds 2 x 2 = 4, the limit that FrameCount=12 and
  // the huge VarFrames are brought down to.
  const std::string frames = "Image=sheet\nRect=0 0 32 32\nFrameSize=16 16\nX=0\nY=0\n";
  const std::string four = frames + "FrameCount=4\n";
  const std::string flag = "Image=sheet\nRect=0 0 32 16\nX=0\nY=0\nHorAmplitude=2\nVerAmplitude=2\nPeriodsCount=1\n";
  const BadValue cases[] = {
      {"FPS 0", ANIM, four + "FPS=0\nPlayMode=0\n", "SpyObjAnim::Create - room 'den' object 'probe': FPS: frame rate 0 out of range, set to 10",
       [](SpyObject& o) { EXPECT_FLOAT_EQ(static_cast<AnimProbe&>(o).Anim().getFrameTime(), 0.1f); }},
      {"FPS -5", ANIM, four + "FPS=-5\nPlayMode=0\n", "FPS: frame rate -5 out of range",
       [](SpyObject& o) { EXPECT_FLOAT_EQ(static_cast<AnimProbe&>(o).Anim().getFrameTime(), 0.1f); }},
      // Without frames a click animation would play, and keep the room waiting, for ever;
      // its hidden object shows at once instead.
      {"FrameCount 0, mode 2", ANIM, frames + "FrameCount=0\nPlayMode=2\nHiddenObj=pen\n",
       "SpyObjAnim::Create - room 'den' object 'probe': no frames (FrameSize '16 16', FrameCount 0)",
       [](SpyObject& o) {
         EXPECT_FALSE(o.IsStillActive());
         EXPECT_EQ(o.GetWidth(), 0.0f);
         EXPECT_FALSE(o.IsMouseOver(0, 0));
       }},
      {"no FrameSize, mode 2", ANIM, "Image=sheet\nFrameCount=4\nPlayMode=2\nHiddenObj=pen\nX=0\nY=0\n",
       "no frames (FrameSize '', FrameCount 4)", [](SpyObject& o) { EXPECT_FALSE(o.IsStillActive()); }},
      {"FrameCount beyond the rectangle", ANIM, frames + "FrameCount=12\nPlayMode=0\n",
       "FrameCount 12, the rectangle holds 4 frames",
       [](SpyObject& o) { EXPECT_EQ(static_cast<AnimProbe&>(o).Anim().getFrameCount(), 4); }},
      {"PlayMode 3", ANIM, four + "PlayMode=3\n", "PlayMode 3 is not 0, 1 or 2",
       [](SpyObject& o) { EXPECT_FALSE(static_cast<AnimProbe&>(o).Anim().isPlaying()); }},
      {"VarFrames -1", BUTTERFLY, four + "IdleTime=0.1 0.2\nVarFrames=-1\n", "VarFrames -1 out of range, set to 0",
       [](SpyObject& o) { EXPECT_EQ(static_cast<ButterflyProbe&>(o).VarFrames(), 0); }},
      {"VarFrames past the frames", BUTTERFLY, four + "IdleTime=0.1 0.2\nVarFrames=2147483647\n",
       "VarFrames 2147483647 out of range, set to 4",
       [](SpyObject& o) { EXPECT_EQ(static_cast<ButterflyProbe&>(o).VarFrames(), 4); }},
      {"MPS 0", BUTTERFLY, four + "IdleTime=0.1 0.2\nMPS=0\n", "SpyObjButterfly::Create - room 'den' object 'probe': MPS: frame rate 0",
       [](SpyObject& o) {
         // The frame time is not one fixed value here, so the check takes a range: 0.025 s to 0.1
         // s, which is 40 down to 10 frames a second.
         const float t = static_cast<ButterflyProbe&>(o).Anim().getFrameTime();
         EXPECT_GE(t, 0.025f);
         EXPECT_LE(t, 0.1f);
       }},
      {"Layers empty", CLOCK, "Image=sheet\nRect=0 0 32 16\nX=0\nY=0\nLayers=\n",
       "SpyObjClock::Create - room 'den' object 'probe': Layers '' names none of b, s, m, h",
       [](SpyObject& o) { EXPECT_EQ(o.GetWidth(), 0.0f); }},
      {"Layers absent", CLOCK, "Image=sheet\nRect=0 0 32 16\nX=0\nY=0\n", "Layers '' names none",
       [](SpyObject& o) { EXPECT_EQ(static_cast<ClockProbe&>(o).Count(), 0); }},
      {"DistColsCount 1", FLAG, flag + "LoopTime=2\nDistColsCount=1\n",
       "SpyObjFlag::Create - room 'den' object 'probe': DistColsCount 1 is below 2, set to 2",
       [](SpyObject& o) {
         // The assertion leaves just this lambda when it fails, but that is enough to keep the
         // next line from using a null grid.
         ASSERT_NE(static_cast<FlagProbe&>(o).Grid(), nullptr);
         EXPECT_EQ(static_cast<FlagProbe&>(o).Grid()->getColsCount(), 2u);
         EXPECT_EQ(o.GetWidth(), 32.0f);
       }},
      {"DistColsCount -4", FLAG, flag + "LoopTime=2\nDistColsCount=-4\n", "DistColsCount -4 is below 2, set to 2",
       [](SpyObject& o) { EXPECT_EQ(o.GetWidth(), 32.0f); }},
      {"LoopTime 0", FLAG, flag + "LoopTime=0\nDistColsCount=4\n",
       "SpyObjFlag::Create - room 'den' object 'probe': LoopTime 0: the flag does not wave",
       [](SpyObject& o) {
         // Ten seconds of updates have passed by now, so a phase still at 0 shows that the zero
         // period was never divided by.
         EXPECT_EQ(static_cast<FlagProbe&>(o).Phase(), 0.0f);
         EXPECT_EQ(static_cast<FlagProbe&>(o).Grid()->getNode(3, 0).x, 30.0f) << "at rest";
       }},
      {"LoopTime absent", FLAG, flag + "DistColsCount=4\n", "LoopTime 0: the flag does not wave",
       [](SpyObject& o) { EXPECT_EQ(static_cast<FlagProbe&>(o).Phase(), 0.0f); }},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.what);
    // Searching from here keeps an earlier row's message from passing this one: both LoopTime rows
    // expect the same "LoopTime 0" text.
    const size_t seen = log().size();
    SpyObject* o = nullptr;
    switch (c.kind) {
      case ANIM: o = make<AnimProbe>("probe", c.keys); break;
      case BUTTERFLY: o = make<ButterflyProbe>("probe", c.keys); break;
      case CLOCK: o = make<ClockProbe>("probe", c.keys); break;
      case FLAG: o = make<FlagProbe>("probe", c.keys); break;
    }
    EXPECT_NE(log().find(c.logged, seen), std::string::npos) << log().substr(seen);
    // Play ends with a Draw call, so the whole of it runs inside the drawing callback.
    draw([&] { Play(*o); });
    c.check(*o);
  }
  // The pen is the HiddenObj of the two mode 2 rows without frames, so it is looked at once, after
  // the loop.
  EXPECT_EQ(object("pen")->GetVisible(), SpyObject::V_VISIBLE) << "revealed by the frameless animations";
}

// Bare inherits the constructors and adds no grid, which leaves the base class to cope alone:
// Create must log it, the size must stay 0, and Play must get through updates, clicks and a draw.
TEST_F(ObjectsTest, ADistortionWithoutAGridIsLoggedAndDrawsNothing) {
  class Bare : public SpyObjDistortion {
   public:
    using SpyObjDistortion::SpyObjDistortion;
  };
  const size_t seen = log().size();
  auto* bare = make<Bare>("bare", "Image=sheet\nX=0\nY=0\n");
  EXPECT_NE(log().find("SpyObjDistortion::Create - m_dist is NULL for object 'bare'", seen), std::string::npos);
  EXPECT_EQ(bare->GetWidth(), 0.0f);
  draw([&] { Play(*bare); });
}

// The exit update (5 s) ends what runs: the drawer opens and shows its coin; nothing of the
// four classes may sound over the map.
TEST_F(AnimRoomTest, LeavingTheRoomStartsNothingOverTheMap) {
  auto* butterfly = make<ButterflyProbe>("fly", std::string(animtest::kFourFrames) + "IdleTime=0.1 0.2\nX=0\nY=0\n");
  auto* clock = make<ClockProbe>("clock", "Image=sheet\nRect=0 0 32 16\nLayers=bm\nX=0\nY=0\n");
  auto* flag = make<FlagProbe>("flag", "Image=sheet\nRect=0 0 32 16\nDistColsCount=4\nLoopTime=2\nX=0\nY=0\n");
  // The casts give the list a single element type, since the three pointers are of different
  // classes and could not be deduced together.
  for (SpyObject* o : {static_cast<SpyObject*>(butterfly), static_cast<SpyObject*>(clock), static_cast<SpyObject*>(flag)})
    o->Initialize();
  SpyObject* drawer = object("drawer");
  // The click sets the drawer going, so that there is something unfinished for the exit to end;
  // without it the coin check below would prove nothing.
  ASSERT_TRUE(drawer->OnMouseClick(false, nullptr));
  aSound* ding = app->mSoundMan->GetSound("ding", "den");
  ASSERT_NE(ding, nullptr);

  // All four objects are left before anything is checked, so a sound started by any one of them
  // would still be caught.
  for (SpyObject* o : {drawer, static_cast<SpyObject*>(butterfly), static_cast<SpyObject*>(clock),
                       static_cast<SpyObject*>(flag)})
    o->OnExitRoom();
  EXPECT_EQ(object("coin")->GetVisible(), SpyObject::V_VISIBLE) << "the drawer played out";
  EXPECT_FALSE(ding->isPlaying());
}

}  // namespace
