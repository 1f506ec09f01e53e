// The rings: which ring a click grabs, the lock window on release, the turn following the
// mouse about the centre, completion and skip, the refused content, and the drawing (the
// turn's direction, the lock's darkening, the opened picture).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

#include "game/GameHelpers.h"
#include "game/bonus/CircularPuzzle.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/util/a_random.h"

namespace {

using puzzletest::png;
using puzzletest::solidPng;

// The using declarations make the inherited members public, so the tests can read the rings and
// set their angles directly. The inherited constructors let makeRound build a Probe just as it
// would the plain round.
class Probe : public CircularPuzzle {
 public:
  using CircularPuzzle::CircularPuzzle;
  using CircularPuzzle::m_activeCircleIndex;
  using CircularPuzzle::m_circles;
};

const float kPi = 3.1415927f;
float degrees(float d) { return d * kPi / 180; }

const char* kDir = "gameres/images/bonus/circular/";
// With these keys the rims lie 60, 110 and 160 px from the centre: ring 0 reaches to 60, ring 1 to
// 110 and ring 2 to 160. The offsets used for grabbing, such as 100 and 130, are chosen against
// these numbers.
const char* kThreeRings = "Class=CircularPuzzle\nCirclesCount=3\nRadius0=60\nRadiusDelta=50\n";
const uint32_t kBack = 0xFF102040u, kOpen = 0xFF40A040u, kRed = 0xFFFF0000u;

class CircularPuzzleTest : public puzzletest::PuzzleTest {
 protected:
  CircularPuzzleTest() {
    putSounds({"btn_finish_level", "circular_rotate_start", "circular_rotate_end", "circular_rotating", "circular_lock",
               "circular_open"});
    putPictures({"01", "02", "03"});
    put(std::string(kDir) + "background.png", solidPng(845, 768, kBack));
    put(std::string(kDir) + "background_open.png", solidPng(845, 768, kOpen));
    put(std::string(kDir) + "overlay.png", solidPng(10, 10, 0xFF0000FFu));
    // The innermost disc white; ring 2 clear but for a red mark at its top; ring 3 clear.
    put(std::string(kDir) + "01.png", solidPng(40, 40, 0xFFFFFFFFu));
    // The mark covers columns 50 to 69 and rows 0 to 19 of a 120 px picture whose middle is at 60,
    // so on an upright ring it lies 40 to 60 px above the centre. The drawing test looks for it 50
    // px out.
    put(std::string(kDir) + "02.png",
        png(120, 120, [](int x, int y) { return x >= 50 && x < 70 && y < 20 ? kRed : 0u; }));
    put(std::string(kDir) + "03.png", solidPng(320, 320, 0u));
  }
  // The fixture's constructor has already written the sounds, pictures and list, so they are in
  // place when loading starts.
  void SetUp() override { startAndLoad(); }

  // The round folder's list: the three fixed pictures and these rings.
  void putPictures(std::initializer_list<const char*> rings) {
    std::string list = "background.png 8888 8888\nbackground_open.png 8888 8888\noverlay.png 8888 8888\n";
    for (const char* r : rings) list += std::string(r) + ".png 8888 8888\n";
    put(std::string(kDir) + "ImageList.txt", list);
  }
  Probe* rings(const char* keys = kThreeRings) { return makeRound<Probe>(keys); }
  // The cast is valid only while the current round was made by rings(), which builds a Probe.
  Probe* probe() { return static_cast<Probe*>(round.get()); }
  // The left button goes down at the offset from the centre and stays down.
  void grabAt(int dx, int dy) {
    // The mouse is moved before the button goes down, because the ring is picked where the press
    // happens. Moving afterwards would turn a ring already grabbed.
    moveTo(CircularPuzzle::CENTER_X + dx, CircularPuzzle::CENTER_Y + dy);
    input.pressButtons(1);
    frame();
  }
  void release() {
    input.releaseButtons(1);
    frame();
  }
  // Ring i lying at the angle, as if it had been turned there and let go.
  void lay(size_t i, float angle) { probe()->m_circles[i].angle = probe()->m_circles[i].startAngle = angle; }

  std::vector<uint32_t> draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    // A black clear colour lets a test tell pixels the round never drew from its background
    // picture.
    gs->setBgColor(0xFF000000u);
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(gs->beginScene());
    round->Render();
    // The pixels are read before endScene, while the frame just drawn is still the current one.
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(pixels, frameWidth, frameHeight));
    gs->endScene();
    return pixels;
  }
  uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const {
    // Alpha is forced to opaque so that comparisons depend on the colour channels alone.
    return pixels[size_t(y) * size_t(frameWidth) + size_t(x)] | 0xFF000000u;
  }
  int frameWidth = 0, frameHeight = 0;
};

TEST_F(CircularPuzzleTest, StartAnglesLeaveEveryLooseRingAtLeastThirtyDegreesFromUpright) {
  for (unsigned seed : {1u, 2u, 3u, 17u, 4242u}) {
    SCOPED_TRACE(seed);
    // The seed has to be set before the round is made, since the start angles are drawn while it
    // is being built.
    a_srand(seed);
    Probe* p = rings();
    ASSERT_EQ(p->m_circles.size(), 3u);
    // Ring 0 is the fixed disc: it starts locked and upright, and the player only has to turn the
    // rings around it.
    EXPECT_TRUE(p->m_circles[0].locked);
    EXPECT_EQ(p->m_circles[0].angle, 0);
    for (size_t i = 1; i < 3; ++i) {
      const CircularPuzzle::Circle& c = p->m_circles[i];
      EXPECT_FALSE(c.locked);
      EXPECT_GE(c.angle, CircularPuzzle::START_ANGLE_MIN);
      EXPECT_LT(c.angle, 2 * kPi);
      EXPECT_EQ(c.startAngle, c.angle);
      EXPECT_NE(c.image, nullptr);
    }
    EXPECT_EQ(p->m_activeCircleIndex, -1);
  }
  a_srand(5);
  const float first = rings()->m_circles[1].angle;
  a_srand(5);
  EXPECT_EQ(rings()->m_circles[1].angle, first) << "the seed gives the shuffle";
}

// A rim belongs to the ring inside it. The offset (66, 88) is exactly 110 px out, as 66 * 66 + 88
// * 88 = 12100, and still grabs ring 1, while 115 px falls to ring 2. In the same way 160 px is
// the last grab and 161 px is outside.
TEST_F(CircularPuzzleTest, AClickGrabsTheRingUnderItWalkingOutwardsFromTheCentre) {
  struct Case {
    const char* what;
    int dx, dy;
    int grabbed;
  };
  const Case cases[] = {
      {"100 px right: ring 1", 100, 0, 1},
      {"100 px up: ring 1", 0, -100, 1},
      {"110 px on the diagonal (66, 88): ring 1's rim", 66, 88, 1},
      {"115 px left: ring 2", -115, 0, 2},
      {"160 px down: ring 2's rim", 0, 160, 2},
      {"60 px: ring 0, locked", 60, 0, -1},
      {"at the centre: ring 0", 0, 0, -1},
      {"161 px: outside every ring", 161, 0, -1},
      {"far off in the corner", -500, -400, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new round for each case keeps a lock or a turn from one click out of the next.
    Probe* p = rings();
    stopAllSounds();
    // The expected index is -1 when nothing is grabbed, so it must not be used to look up a ring.
    const float before = c.grabbed >= 0 ? p->m_circles[size_t(c.grabbed)].angle : 0;
    grabAt(c.dx, c.dy);
    EXPECT_EQ(p->m_activeCircleIndex, c.grabbed);
    EXPECT_EQ(playing("circular_rotate_start"), c.grabbed >= 0);
    if (c.grabbed >= 0) {
      // Grabbing and holding still leave the ring where it lay.
      frame();
      EXPECT_NEAR(p->m_circles[size_t(c.grabbed)].angle, before, 1e-5f);
      EXPECT_FALSE(playing("circular_rotating"));
    }
    release();
  }
}

// A ring is chosen only at the moment of the press. The button goes down 300 px out, beyond the
// last rim, and then reaches ring 1's place still held, which must not count as a new press.
TEST_F(CircularPuzzleTest, AButtonPressedOffTheRingsAndCarriedOntoOneGrabsNothing) {
  Probe* p = rings();
  grabAt(300, 0);
  moveTo(CircularPuzzle::CENTER_X + 100, CircularPuzzle::CENTER_Y);
  frame();
  EXPECT_EQ(p->m_activeCircleIndex, -1);
}

// The window lies on both sides of upright and so has to work across the wrap: 355 degrees is 5
// short of a full turn and locks, while 7 and 353 are both 7 away and do not.
TEST_F(CircularPuzzleTest, ReleasedWithinSixDegreesOfUprightARingLocksElseItStays) {
  struct Case {
    float angle;
    bool locks;
  };
  const Case cases[] = {{5, true}, {355, true}, {0.5f, true}, {7, false}, {353, false}, {180, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Probe* p = rings();
    // The ring is laid at the angle and then grabbed and released without moving the mouse, so the
    // release judges exactly this angle.
    lay(1, degrees(c.angle));
    stopAllSounds();
    grabAt(100, 0);
    ASSERT_EQ(p->m_activeCircleIndex, 1);
    release();
    const CircularPuzzle::Circle& ring = p->m_circles[1];
    EXPECT_EQ(p->m_activeCircleIndex, -1);
    EXPECT_EQ(ring.locked, c.locks);
    // Locking snaps the ring to exactly 0, whereas a ring outside the window keeps the angle it
    // was let go at.
    EXPECT_FLOAT_EQ(ring.angle, c.locks ? 0 : degrees(c.angle));
    EXPECT_EQ(ring.startAngle, ring.angle);
    EXPECT_EQ(playing("circular_lock"), c.locks);
    EXPECT_EQ(playing("circular_rotate_end"), !c.locks);
    // A locked ring cannot be grabbed again.
    grabAt(100, 0);
    EXPECT_EQ(p->m_activeCircleIndex, c.locks ? -1 : 1);
    release();
  }
}

TEST_F(CircularPuzzleTest, HalfACircleOfTheMouseTurnsTheRingHalfACircleAtAnyDistance) {
  Probe* p = rings();
  // The angle is in radians. Starting at 4.0 leaves less than half a turn before 2 pi, so the
  // moves below carry the ring through the wrap.
  lay(2, 4.0f);
  grabAt(130, 0);
  ASSERT_EQ(p->m_activeCircleIndex, 2);
  stopAllSounds();
  // Counter-clockwise on the screen (up is counter-clockwise of right), near and far.
  moveTo(CircularPuzzle::CENTER_X + 20, CircularPuzzle::CENTER_Y - 20);
  // The grab was straight to the right and the mouse is now at 45 degrees up, so the ring gains pi
  // / 4. The mouse is only about 28 px from the centre, over ring 0, yet ring 2 stays in the hand:
  // distance plays no part in the turn.
  EXPECT_NEAR(p->m_circles[2].angle, 4.0f + kPi / 4, 1e-4f);
  EXPECT_TRUE(playing("circular_rotating")) << "turning";
  moveTo(CircularPuzzle::CENTER_X, CircularPuzzle::CENTER_Y - 300);
  // A frame without mouse movement is what silences the turning sound, though the button is still
  // down.
  frame();
  EXPECT_FALSE(playing("circular_rotating")) << "held still";
  moveTo(CircularPuzzle::CENTER_X - 5, CircularPuzzle::CENTER_Y);
  // Past a full turn the angle wraps into [0, 2 pi).
  EXPECT_NEAR(p->m_circles[2].angle, 4.0f + kPi - 2 * kPi, 1e-4f);
  EXPECT_TRUE(playing("circular_rotating"));
  EXPECT_EQ(p->m_circles[2].startAngle, 4.0f) << "the grab's angle, until let go";
  EXPECT_EQ(p->m_circles[1].angle, p->m_circles[1].startAngle) << "the other rings stay";
  release();
  EXPECT_FALSE(playing("circular_rotating"));
  // Letting go stores the turned angle, 4.0 - pi or about 0.858, as the start of the next turn.
  EXPECT_NEAR(p->m_circles[2].startAngle, 4.0f - kPi, 1e-4f);
  EXPECT_FALSE(p->m_circles[2].locked);
  // Clockwise by a quarter turn from a fresh grab, back through upright.
  grabAt(0, -140);
  ASSERT_EQ(p->m_activeCircleIndex, 2);
  moveTo(CircularPuzzle::CENTER_X + 200, CircularPuzzle::CENTER_Y);
  // From 0.858 a quarter turn clockwise gives about -0.712, which wraps to about 5.571, so the
  // angle stays in range in this direction too.
  EXPECT_NEAR(p->m_circles[2].angle, 4.0f - kPi - kPi / 2 + 2 * kPi, 1e-4f);
}

TEST_F(CircularPuzzleTest, TheRoundCompletesInTheFrameTheLastRingLocks) {
  Probe* p = rings();
  // Both rings are laid 2 degrees from upright, one on each side, so a grab and a release are
  // enough to lock each.
  lay(1, degrees(2));
  lay(2, degrees(358));
  grabAt(100, 0);
  release();
  // One more frame shows that a single locked ring does not complete the round, even when the
  // update has had time to notice it.
  frame();
  EXPECT_FALSE(p->IsCompleted());
  grabAt(130, 0);
  release();
  EXPECT_TRUE(p->m_circles[2].locked);
  EXPECT_TRUE(p->IsCompleted());
  // A completed round takes no more input.
  lay(2, 1.0f);
  grabAt(130, 0);
  EXPECT_EQ(p->m_activeCircleIndex, -1);

  // The only ring here is the disc that starts locked. The round is not complete when built,
  // because completion is found by the update in the first frame. A RadiusDelta of 0 is accepted
  // since there is no second ring to need a width.
  Probe* one = rings("Class=CircularPuzzle\nCirclesCount=1\nRadius0=60\nRadiusDelta=0\n");
  EXPECT_FALSE(one->IsCompleted());
  frame();
  EXPECT_TRUE(one->IsCompleted()) << "the disc alone is already in place";
  EXPECT_EQ(log().find("refused"), std::string::npos) << "one ring needs no width";
}

TEST_F(CircularPuzzleTest, SkipLocksEveryRingAndTheNextUpdateCompletes) {
  Probe* p = rings();
  grabAt(130, 0);
  // The skip is called in the middle of a turn, the state in which a ring in the hand and a
  // looping sound could be left behind.
  moveTo(CircularPuzzle::CENTER_X, CircularPuzzle::CENTER_Y - 130);
  ASSERT_TRUE(playing("circular_rotating"));
  p->SetCompleted();
  EXPECT_FALSE(playing("circular_rotating")) << "the ring in the hand is let go";
  EXPECT_EQ(p->m_activeCircleIndex, -1);
  for (const CircularPuzzle::Circle& c : p->m_circles) {
    EXPECT_TRUE(c.locked);
    EXPECT_EQ(c.angle, 0);
    EXPECT_EQ(c.startAngle, 0);
  }
  // SetCompleted only puts the rings in place; the round reports completion after the next update
  // has seen them all locked.
  EXPECT_FALSE(p->IsCompleted());
  frame();
  EXPECT_TRUE(p->IsCompleted());
  // With all sounds stopped first, the opening sound can only come from the message call.
  stopAllSounds();
  p->OnCompleteMessageAppear();
  EXPECT_TRUE(playing("circular_open"));
}

// Each refused round must stay open however the rings lie, and must still end through the skip, or
// the player would be stuck in it. A count that is absent is treated as 0 and refused with the
// same message.
TEST_F(CircularPuzzleTest, ContentThatCannotBeSolvedIsRefusedAndOnlyTheSkipEndsTheRound) {
  struct Case {
    const char* what;
    const char* keys;
    bool ringThreeMissing;
    const char* logged;
  };
  const Case cases[] = {
      {"no rings", "Class=CircularPuzzle\nCirclesCount=0\nRadius0=60\nRadiusDelta=50\n", false,
       "CircularPuzzle - 'CirclesCount' 0 refused: the round can only be skipped"},
      {"no count at all", "Class=CircularPuzzle\nRadius0=60\nRadiusDelta=50\n", false,
       "CircularPuzzle - 'CirclesCount' 0 refused"},
      {"rings of no width", "Class=CircularPuzzle\nCirclesCount=3\nRadius0=60\nRadiusDelta=0\n", false,
       "CircularPuzzle - 'RadiusDelta' 0 refused: the round can only be skipped"},
      {"rings narrowing inwards", "Class=CircularPuzzle\nCirclesCount=3\nRadius0=60\nRadiusDelta=-20\n", false,
       "CircularPuzzle - 'RadiusDelta' -20 refused"},
      {"a ring's picture missing", kThreeRings, true,
       "CircularPuzzle - ring picture '03' missing: the round can only be skipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Listed, but its file is not there.
    if (c.ringThreeMissing) std::remove(content.file(std::string(kDir) + "03.png").c_str());
    // Only the text logged from here on is searched, so a message from an earlier case cannot
    // satisfy this one.
    const size_t logStart = log().size();
    Probe* p = rings(c.keys);
    EXPECT_NE(log().substr(logStart).find(c.logged), std::string::npos) << log().substr(logStart);
    // Every ring there is turned upright by hand: the round still waits.
    for (size_t i = 1; i < p->m_circles.size(); ++i) lay(i, 0);
    // In a sound round these two grabs and releases would lock rings 1 and 2 and complete it in
    // the same frame, as the completion test shows.
    grabAt(100, 0);
    release();
    grabAt(130, 0);
    release();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(p->IsCompleted());
    p->SetCompleted();
    // The skip still needs its one update, as in a round that was accepted.
    frame();
    EXPECT_TRUE(p->IsCompleted());
  }
}

TEST_F(CircularPuzzleTest, RingsAreDrawnTurnedCounterClockwiseAboutTheCentreAndDarkenWhenLocked) {
  const int cx = CircularPuzzle::CENTER_X, cy = CircularPuzzle::CENTER_Y;
  Probe* p = rings();
  // A quarter turn counter-clockwise carries the red mark from above the centre to its left, so
  // the mark is expected at (-50, 0) and plain background at (0, -50), where it would lie upright.
  // A clockwise turn would put it on the right.
  lay(1, kPi / 2);
  std::vector<uint32_t> f = draw();
  EXPECT_EQ(at(f, cx + 2, cy + 2), 0xFFFFFFFFu) << "the disc, not yet darkened";
  EXPECT_TRUE(gltest::near(at(f, cx - 50, cy), kRed, 3)) << std::hex << at(f, cx - 50, cy) << ": the mark turned to the left";
  EXPECT_TRUE(gltest::near(at(f, cx, cy - 50), kBack, 3)) << std::hex << at(f, cx, cy - 50);
  EXPECT_TRUE(gltest::near(at(f, 184, 5), 0xFF0000FFu, 3)) << "the overlay above all";
  EXPECT_TRUE(gltest::near(at(f, 600, 700), kBack, 3)) << "the background";
  EXPECT_EQ(at(f, 100, 100), 0xFF000000u) << "nothing over the panel";

  // The locked disc darkens at 3 a second, to half brightness, no further.
  struct Step {
    float dt;
    int grey;
  };
  // White falls to half over a third of a second. After 0.1 s the darkening is 0.3, giving 255 *
  // (1 - 0.15), about 217; after 0.2 s it is 0.6, about 179; the third step just passes 1 and
  // gives 128. The last step checks that it stops there.
  for (const Step& s : {Step{0.1f, 217}, Step{0.1f, 179}, Step{0.1334f, 128}, Step{0.2f, 128}}) {
    frame(s.dt);
    f = draw();
    // Multiplying by 0x010101 copies the grey level into red, green and blue.
    const uint32_t want = 0xFF000000u | uint32_t(s.grey) * 0x010101u;
    EXPECT_TRUE(gltest::near(at(f, cx, cy), want, 2)) << std::hex << at(f, cx, cy) << " for " << want;
  }

  p->SetCompleted();
  frame();
  ASSERT_TRUE(p->IsCompleted());
  f = draw();
  // These are the places where the disc, the turned mark, the overlay and the background showed
  // before. All must now have the opened picture's colour.
  for (auto [x, y] : {std::pair{cx, cy}, std::pair{cx - 50, cy}, std::pair{184, 5}, std::pair{600, 700}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(gltest::near(at(f, x, y), kOpen, 3)) << std::hex << at(f, x, y) << ": only the opened picture";
  }
}

}  // namespace
