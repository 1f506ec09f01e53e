// The animation object (frames cut from its rectangle, the three play modes, the click that
// reveals a hidden object, the remembered click and the payload) and the butterfly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "game/save_test_support.h"
#include "screen_fixture.h"

namespace {

using animtest::AnimProbe;
using animtest::AnimRoomTest;
using animtest::ButterflyProbe;
using animtest::kFourFrames;
using objtest::ObjectsTest;

using objtest::Loaded;
using objtest::Saved;

// What the room's own animations report through their payload: the remembered click and
// the current frame.
bool Clicked(SpyObject& o) { return Saved(o)[0] == 1; }
int Frame(SpyObject& o) {
  const std::string bytes = Saved(o);
  return uint8_t(bytes[3]) | uint8_t(bytes[4]) << 8;
}

TEST_F(ObjectsTest, FramesAreCutRowByRowFromTheRectangle) {
  struct Case {
    const char* keys;
    int frames;
    int probe;      // a frame number
    aRect rect;     // its rectangle of the sheet
  };
  const Case cases[] = {
      // Four frames a row, three rows, the last one partly used.
      {"Rect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\n", 10, 3, aRect(192, 0, 64, 64)},
      {"Rect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\n", 10, 4, aRect(0, 64, 64, 64)},
      {"Rect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\n", 10, 9, aRect(64, 128, 64, 64)},
      {"Rect=8 4 256 192\nFrameSize=64 64\nFrameCount=10\n", 10, 5, aRect(72, 68, 64, 64)},
      // No more than the rectangle holds.
      {"Rect=0 0 32 32\nFrameSize=16 16\nFrameCount=9\n", 4, 3, aRect(16, 16, 16, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    auto* a = make<AnimProbe>("probe", std::string("Image=sheet\nX=0\nY=0\nPlayMode=0\n") + c.keys);
    ASSERT_EQ(a->Anim().getFrameCount(), c.frames);
    a->Anim().goFrameByNumber((unsigned short)c.probe, 0);
    ASSERT_NE(a->Anim().getCurrentFrame(), nullptr);
    EXPECT_EQ(a->Anim().getCurrentFrame()->imgRect, c.rect);
    EXPECT_EQ(a->GetWidth(), float(c.rect.width));
    EXPECT_EQ(a->GetHeight(), float(c.rect.height));
  }
}

// Frame numbers after each 0.1 s from Initialize (mode 2 clicked after the third step).
TEST_F(ObjectsTest, ThePlayModesLoopSwingOrPlayOnceOnAClick) {
  struct Case {
    int mode;
    std::vector<int> frames;
    std::vector<bool> active;
  };
  const Case cases[] = {
      {0, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, std::vector<bool>(10, false)},
      // The turn at each end takes a step.
      {1, {1, 2, 3, 3, 2, 1, 0, 0, 1, 2}, std::vector<bool>(10, false)},
      {2, {0, 0, 0, 1, 2, 3, 3, 3, 3, 3}, {false, false, false, true, true, true, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto* a = make<AnimProbe>("probe", std::string(kFourFrames) + "X=0\nY=0\nPlayMode=" + std::to_string(c.mode) + "\n");
    a->Initialize();
    EXPECT_EQ(a->Anim().getCurrentFrameNumber(), 0);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      if (i == 3) {
        EXPECT_EQ(a->OnMouseClick(false, nullptr), c.mode == 2) << "a free click starts only mode 2";
      }
      a->Update(0.1f);
      EXPECT_EQ(a->Anim().getCurrentFrameNumber(), c.frames[i]) << "step " << i;
      EXPECT_EQ(a->IsStillActive(), c.active[i]) << "step " << i;
    }
    EXPECT_FALSE(a->OnMouseClick(false, nullptr)) << "a second click is not taken";
  }
}

TEST_F(AnimRoomTest, TheHiddenObjectAppearsOnTheLastFrameNotEarlier) {
  SpyObject* drawer = object("drawer");
  SpyObject* coin = object("coin");
  SpyObject* shadow = object("#s_coin");
  EXPECT_EQ(coin->GetVisible(), SpyObject::V_HIDDEN_HINT) << "a hint can point at it";
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_HIDDEN_HINT);
  drawer->Update(1.0f);
  EXPECT_EQ(coin->GetVisible(), SpyObject::V_HIDDEN_HINT) << "not before the click";

  ASSERT_TRUE(drawer->OnMouseClick(false, nullptr));
  drawer->Update(0.1f);
  drawer->Update(0.1f);
  EXPECT_EQ(coin->GetVisible(), SpyObject::V_HIDDEN_HINT) << "frame 2 of 4";
  drawer->Update(0.1f);
  EXPECT_EQ(coin->GetVisible(), SpyObject::V_VISIBLE) << "frame 3, the last";
  EXPECT_EQ(shadow->GetVisible(), SpyObject::V_VISIBLE);
  EXPECT_TRUE(drawer->IsStillActive()) << "the end is reached one step later";
  drawer->Update(0.1f);
  EXPECT_FALSE(drawer->IsStillActive());
}

TEST_F(ObjectsTest, AFoundClickAnimationPlaysOutBeforeItsZoom) {
  auto* a = make<AnimProbe>("probe", "Image=sheet\nRect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\nFPS=10\n"
                                     "PlayMode=2\nX=0\nY=0\n");
  a->Initialize();
  ASSERT_TRUE(a->OnMouseClick(true, nullptr));
  EXPECT_FLOAT_EQ(a->Elapsed(), -1.0f) << "10 frames of 0.1 s";
  for (int step = 1; step <= 23; ++step) {
    a->Update(0.1f);
    EXPECT_TRUE(a->IsStillActive()) << "step " << step;
    if (step == 9) {
      EXPECT_EQ(a->Anim().getCurrentFrameNumber(), 9);
    }
  }
  a->Update(0.2f);
  EXPECT_FALSE(a->IsStillActive());
  EXPECT_EQ(a->GetVisible(), SpyObject::V_HIDDEN) << "vanished after the 1.4 s zoom";
}

// The remembered click survives the room's reload for the next level; a new game forgets it.
TEST_F(AnimRoomTest, ARememberedClickIsReplayedWhenTheLevelIsInitialisedAgain) {
  struct Case {
    const char* drawer;
    const char* coin;
    bool replayed;
  };
  const Case cases[] = {{"drawer", "coin", true}, {"drawer1", "coin1", true}, {"drawer0", "coin0", false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(object(c.drawer)->OnMouseClick(false, nullptr));
    object(c.drawer)->Update(1.0f);
    ASSERT_EQ(object(c.coin)->GetVisible(), SpyObject::V_VISIBLE);
  }
  room->LoadResources(level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawer);
    EXPECT_EQ(Frame(*object(c.drawer)), c.replayed ? 3 : 0);
    EXPECT_EQ(object(c.coin)->GetVisible(), c.replayed ? SpyObject::V_VISIBLE : SpyObject::V_HIDDEN_HINT);
    EXPECT_EQ(object(c.drawer)->OnMouseClick(false, nullptr), !c.replayed) << "a replayed click is spent";
  }
  room->Reset();
  room->LoadResources(level);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawer);
    EXPECT_EQ(object(c.coin)->GetVisible(), SpyObject::V_HIDDEN_HINT) << "a new game starts closed";
  }
}

TEST_F(AnimRoomTest, ThePayloadCarriesTheClickTheFrameAndThePlay) {
  SpyObject* drawer = object("drawer");
  drawer->OnMouseClick(false, nullptr);
  drawer->Update(0.2f);
  const std::string bytes = Saved(*drawer);
  ASSERT_EQ(bytes.size(), 27u) << "6 bytes of its own, then the base payload";
  EXPECT_EQ(bytes.substr(0, 6), savetest::hexBytes("01 01 00 0200 01"));
  float x = 0;
  std::memcpy(&x, bytes.data() + 6, 4);
  EXPECT_EQ(x, 879.0f);

  // Loaded into the level as it stands after a fresh start: frame 2, playing on, and the
  // click remembered for the next level.
  room->Reset();
  room->LoadResources(level);
  ASSERT_TRUE(Loaded(*drawer, bytes));
  EXPECT_EQ(Frame(*drawer), 2);
  EXPECT_TRUE(drawer->IsStillActive());
  EXPECT_TRUE(Clicked(*drawer));
  EXPECT_EQ(Saved(*drawer), bytes);
  drawer->Update(0.1f);
  EXPECT_EQ(object("coin")->GetVisible(), SpyObject::V_VISIBLE);
  room->LoadResources(level);
  EXPECT_EQ(object("coin")->GetVisible(), SpyObject::V_VISIBLE) << "the loaded click is replayed";

  // A loop saved on frame 7 comes back on frame 7, playing.
  auto* loop = make<AnimProbe>("loop", "Image=sheet\nRect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\nFPS=10\n"
                                       "PlayMode=0\nX=0\nY=0\n");
  loop->Initialize();
  for (int step = 0; step < 7; ++step) loop->Update(0.1f);
  ASSERT_EQ(loop->Anim().getCurrentFrameNumber(), 7);
  auto* again = make<AnimProbe>("again", "Image=sheet\nRect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\nFPS=10\n"
                                         "PlayMode=0\nX=0\nY=0\n");
  ASSERT_TRUE(Loaded(*again, Saved(*loop)));
  EXPECT_EQ(again->Anim().getCurrentFrameNumber(), 7);
  EXPECT_TRUE(again->Anim().isPlaying());
}

TEST_F(AnimRoomTest, DamagedOrStalePayloadsAreRefusedOrTrimmed) {
  SpyObject* drawer0 = object("drawer0");
  const std::string base = Saved(*drawer0).substr(6);
  struct Case {
    const char* what;
    std::string own;
    bool accepted;
    int frame;
    bool clicked;
  };
  const Case cases[] = {
      {"no base payload", savetest::hexBytes("00 00 00 0000 00"), false, 0, false},
      {"a flag byte of 2", savetest::hexBytes("02 00 00 0000 00"), false, 0, false},
      {"a frame past the last is ignored", savetest::hexBytes("00 01 01 0900 00"), true, 0, false},
      // The content no longer remembers clicks ("SaveState" 0): the saved flag is dropped.
      {"a click where nothing is remembered", savetest::hexBytes("01 01 01 0300 00"), true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = std::strcmp(c.what, "no base payload") == 0 ? c.own : c.own + base;
    EXPECT_EQ(Loaded(*drawer0, bytes), c.accepted);
    EXPECT_EQ(Frame(*drawer0), c.frame);
    EXPECT_EQ(Clicked(*drawer0), c.clicked);
  }
}

TEST_F(ObjectsTest, TheCurrentFrameIsDrawnAtThePositionAndHitByItsAlpha) {
  auto* a = make<AnimProbe>("probe", std::string(kFourFrames) + "PlayMode=0\nX=100\nY=50\n");
  a->Initialize();
  a->Update(0.1f);
  draw([&] { a->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(279 + 8, 58), objtest::kBlue)) << "frame 1 is the blue square";
  EXPECT_TRUE(screentest::near(pixel(279 + 20, 58), 0)) << "one frame wide";
  EXPECT_TRUE(a->IsMouseOver(8, 8));

  auto* clear = make<AnimProbe>("clear", "Image=sheet\nRect=40 0 4 1\nFrameSize=1 1\nFrameCount=4\nPlayMode=0\nX=0\nY=0\n");
  clear->Initialize();
  EXPECT_TRUE(clear->IsMouseOver(0, 0)) << "alpha 16";
  clear->Anim().goFrameByNumber(1, 0);
  EXPECT_FALSE(clear->IsMouseOver(0, 0)) << "alpha 15";
}

// Rests of 0.95 s and flights of 0.1 s a frame; frame and play state every 0.1 s.
TEST_F(ObjectsTest, AButterflyRestsThenFliesEachWayInTurn) {
  auto* b = make<ButterflyProbe>("fly", std::string(kFourFrames) + "MPS=10\nIdleTime=0.95 0.95\nPlayMode=2\nX=0\nY=0\n");
  b->Initialize();
  EXPECT_FALSE(b->Anim().isPlaying()) << "resting on its first frame";
  std::string timeline;
  for (int step = 0; step < 36; ++step) {
    b->Update(0.1f);
    timeline += b->Anim().isPlaying() ? char('0' + b->Anim().getCurrentFrameNumber()) : '.';
  }
  // The first flight runs backwards from frame 0 and ends at once; then forwards to the
  // last frame, backwards to the first.
  EXPECT_EQ(timeline,
            "........." "0"  // a rest, then the first (backwards) flight starts
            "........." "0"  // it ended at once; a rest, then forwards
            "123"            // to the last frame, where it stops by itself
            "........." "3"  // a rest, then backwards
            "210");
}

TEST_F(ObjectsTest, AButterflyFlightStopsWithinVarFramesOfItsEndAtARandomSpeed) {
  std::set<int> forwardStops, backwardStops;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::srand(seed);
    auto* b = make<ButterflyProbe>("fly", "Image=sheet\nRect=0 0 256 192\nFrameSize=64 64\nFrameCount=10\nFPS=10\n"
                                          "MPS=40\nIdleTime=0.5 2\nVarFrames=3\nX=0\nY=0\n");
    b->Initialize();
    EXPECT_GE(b->IdleTime(), 0.5f);
    EXPECT_LE(b->IdleTime(), 2.0f);
    bool wasPlaying = false;
    for (int step = 0; step < 400; ++step) {
      b->Update(0.02f);
      const bool playing = b->Anim().isPlaying();
      if (playing) {
        EXPECT_GE(b->Anim().getFrameTime(), 0.025f);
        EXPECT_LE(b->Anim().getFrameTime(), 0.1f);
      }
      if (wasPlaying && !playing) {
        const bool backwards = (b->Anim().getMode() & aAnim::MODE_BACKWARDS) != 0;
        (backwards ? backwardStops : forwardStops).insert(b->Anim().getCurrentFrameNumber());
      }
      wasPlaying = playing;
    }
  }
  // Forwards it stops at frame count - r or later, backwards below r, r from 0 to 3.
  EXPECT_EQ(forwardStops, (std::set<int>{7, 8, 9}));
  EXPECT_EQ(backwardStops, (std::set<int>{0, 1, 2}));
}

TEST_F(ObjectsTest, AButterflyOutOfSightOrBeingFoundDoesNotFly) {
  auto* hidden = make<ButterflyProbe>("hidden", std::string(kFourFrames) + "IdleTime=0.1 0.1\nX=0\nY=0\n");
  auto* found = make<ButterflyProbe>("found", std::string(kFourFrames) + "IdleTime=0.1 0.1\nX=0\nY=0\n");
  hidden->Initialize();
  found->Initialize();
  hidden->SetVisible(SpyObject::V_HIDDEN_HINT, false);
  ASSERT_TRUE(found->OnMouseClick(true, nullptr));
  for (int step = 0; step < 10; ++step) {
    hidden->Update(0.1f);
    found->Update(0.1f);
    EXPECT_FALSE(hidden->Anim().isPlaying());
    EXPECT_FALSE(found->Anim().isPlaying());
  }
}

}  // namespace
