// The visitors (dancing couple, love birds, mouse): their timelines with a seeded rand (the
// wait, the phases, the birds' swing, the mouse's base line), hints that bring a waiting
// visitor out, clicks taken only while out, sounds on leaving the room, the mouse drawn on
// its base line, and the bad content values of the containers and visitors in one table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "game/objects/SpyObjContainer.h"
#include "game/objects/SpyObjCoupleDancing.h"
#include "game/objects/SpyObjHeapContainer.h"
#include "game/objects/SpyObjLoveBirds.h"
#include "game/objects/SpyObjMouse.h"
#include "holders_fixture.h"
#include "orvex/util/a_random.h"

namespace {

using holdtest::HoldersTest;
using holdtest::kBlue;
using holdtest::kRed;

// The colour expected where nothing was drawn. Pixel checks against kRed and kBlue mask those
// constants with 0xFFFFFF, so the comparison leaves the alpha byte out.
constexpr uint32_t kBlack = 0x000000u;
// A quarter is exact in binary floating point, so repeated steps add up without drift: eight of
// them are exactly the two seconds the birds swing.
constexpr float kStep = 0.25f;  // one frame of every phase

// The argument of each helper replaces the whole timing text while the rest of the section's keys
// stay, so a test can shorten a wait without restating the pictures and positions.
class VisitorsTest : public HoldersTest {
 protected:
  // Each with its section's keys and these times.
  SpyObjCoupleDancing* couple(const std::string& times = holdtest::kWait) {
    return make<SpyObjCoupleDancing>("couple", holdtest::kCouple + times);
  }
  // The birds need two timings. A test that passes its own text must supply the loop time as well
  // as the wait, as the room-exit test does with kLoop + soon.
  SpyObjLoveBirds* birds(const std::string& times = std::string(holdtest::kLoop) + holdtest::kWait) {
    return make<SpyObjLoveBirds>("birds", holdtest::kBirds + times);
  }
  SpyObjMouse* mouse(const std::string& times = holdtest::kWait) {
    return make<SpyObjMouse>("mouse", holdtest::kMouse + times);
  }
  // Sends n separate updates, not one of n * kStep, so that each frame change and phase switch
  // falls in an update of its own.
  static void steps(SpyObject* o, int n) {
    for (int i = 0; i < n; ++i) o->Update(kStep);
  }
};

TEST_F(VisitorsTest, TheCoupleDancesOnceAfterItsWaitAndOnlyThenCanBeFound) {
  // The test takes its draws first and then seeds again with the same number, so the object
  // receives the same values. This holds while the object draws in the same order; an extra draw
  // anywhere would shift the later ones.
  std::srand(11);
  const float wait1 = a_randf(5, 10), wait2 = a_randf(5, 10);
  SpyObjCoupleDancing* c = couple();
  // Seeded after creation and right before Initialize, because the couple's first wait is drawn
  // there.
  std::srand(11);
  c->Initialize();
  EXPECT_FLOAT_EQ(c->GetOccurRemain(), wait1);
  EXPECT_EQ(c->GetWidth(), 20.0f);
  EXPECT_EQ(c->GetHeight(), 10.0f);

  // Stops 0.125 s before the end of the wait; the next step of 0.25 s passes it by 0.125 s. The
  // margin on both sides keeps float rounding from deciding the result.
  c->Update(wait1 - kStep / 2);
  EXPECT_FALSE(c->GetAnim().isPlaying());
  EXPECT_FALSE(c->IsMouseOver(5, 5)) << "not while waiting";
  EXPECT_FALSE(played(sound("couple")));

  c->Update(kStep);
  EXPECT_TRUE(c->GetAnim().isPlaying());
  EXPECT_TRUE(played(sound("couple")));
  EXPECT_TRUE(c->IsMouseOver(5, 5));
  // The full wait2 is still there although the update overshot by 0.125 s: the excess is not taken
  // from the next wait.
  EXPECT_FLOAT_EQ(c->GetOccurRemain(), wait2) << "the next wait is drawn as the dance starts";

  // Frames count from 0, so two steps reach frame 2, the last of three, and a third step ends the
  // dance.
  steps(c, 2);
  EXPECT_EQ(c->GetAnim().getCurrentFrameNumber(), 2);
  EXPECT_TRUE(c->GetAnim().isPlaying());
  c->Update(kStep);
  EXPECT_FALSE(c->GetAnim().isPlaying()) << "three frames, played once";
  EXPECT_FALSE(c->IsMouseOver(5, 5));
  // The wait stood still during the dance, but the update that ends the dance already counts
  // towards it, which takes off one step.
  EXPECT_FLOAT_EQ(c->GetOccurRemain(), wait2 - kStep);
}

TEST_F(VisitorsTest, TheBirdsArriveSwingForTheirLoopTimeAndLeave) {
  std::srand(5);
  // Both bounds of the loop time are 2, yet the call is made all the same: it has to stand in the
  // sequence where the birds make theirs, loop time before wait.
  const float loop1 = a_randf(2, 2), wait1 = a_randf(5, 10);
  const float loop2 = a_randf(2, 2), wait2 = a_randf(5, 10);
  // Here the seed comes before creation, since the birds take both draws when they are made and
  // this test does not call Initialize.
  std::srand(5);
  SpyObjLoveBirds* b = birds();  // the wait counts from creation
  EXPECT_FLOAT_EQ(b->GetLoopRemain(), loop1);
  EXPECT_FLOAT_EQ(b->GetOccurRemain(), wait1);

  b->Update(wait1 - kStep / 2);
  EXPECT_EQ(b->GetPhase(), 0);
  EXPECT_FALSE(b->GetAnim(0).isPlaying());
  EXPECT_FALSE(played(sound("birds")));
  b->Update(kStep);
  EXPECT_TRUE(b->GetAnim(0).isPlaying());
  EXPECT_TRUE(played(sound("birds")));
  // The phases have their own positions: x goes from 279 to 309 to 339, 30 further right each
  // time, and returns to 279 when the visit is over.
  EXPECT_FLOAT_EQ(b->GetX(), 279);
  EXPECT_FALSE(b->IsMouseOver(5, 5)) << "not while arriving";

  steps(b, 2);  // two frames of arrival
  ASSERT_EQ(b->GetPhase(), 1);
  EXPECT_FLOAT_EQ(b->GetX(), 309);
  EXPECT_FLOAT_EQ(b->GetY(), 100);
  EXPECT_TRUE(b->IsMouseOver(5, 5));
  steps(b, 7);  // 1.75 of the 2 seconds: the swing goes on, back and forth
  EXPECT_EQ(b->GetPhase(), 1);
  EXPECT_TRUE(b->GetAnim(1).isPlaying());
  // The eighth step brings the swing to exactly 2 s, and reaching the time is enough to end it.
  // The update that entered the swing did not count towards it, or the seventh step would have
  // ended it.
  b->Update(kStep);
  ASSERT_EQ(b->GetPhase(), 2) << "the swing stops after its loop time";
  EXPECT_FLOAT_EQ(b->GetX(), 339);
  EXPECT_FLOAT_EQ(b->GetY(), 90);
  EXPECT_FALSE(b->IsMouseOver(5, 5)) << "not while leaving";

  steps(b, 2);
  EXPECT_EQ(b->GetPhase(), 0) << "back to waiting";
  EXPECT_FALSE(b->GetAnim(0).isPlaying());
  EXPECT_FLOAT_EQ(b->GetX(), 279);
  // The values for the next visit are drawn on the return to waiting. Unlike the couple, the birds
  // take nothing off the new wait in that same update.
  EXPECT_FLOAT_EQ(b->GetLoopRemain(), loop2);
  EXPECT_FLOAT_EQ(b->GetOccurRemain(), wait2);
}

TEST_F(VisitorsTest, TheMouseRunsItsPhasesStandingOnItsBaseLine) {
  SpyObjMouse* m = mouse();
  // Seeded after the mouse is made, so draws during creation do not matter. Initialize then draws
  // x offset, y offset and wait, in that order.
  std::srand(3);
  // a_randf(-100) gives an offset from -100 up to 0, which puts the base line between 668 and 768,
  // at or above the bottom of the screen.
  const float x1 = a_randf(100, 200), y1 = a_randf(-100), wait1 = a_randf(5, 10);
  const float x2 = a_randf(100, 200), y2 = a_randf(-100), wait2 = a_randf(5, 10);
  std::srand(3);
  m->Initialize();
  EXPECT_FLOAT_EQ(m->GetPosBase().x, 179 + x1);
  EXPECT_FLOAT_EQ(m->GetPosBase().y, 768 + y1);
  EXPECT_GT(m->GetPosBase().y, 668.0f);
  EXPECT_LE(m->GetPosBase().y, 768.0f);
  EXPECT_FLOAT_EQ(m->GetOccurRemain(), wait1);

  m->Update(wait1 - kStep / 2);
  EXPECT_FALSE(m->GetAnim(0).isPlaying());
  EXPECT_FLOAT_EQ(m->GetX(), 179 + x1);
  // GetY is the top edge: base line minus the frame height, here 40. The base position itself does
  // not depend on the height.
  EXPECT_FLOAT_EQ(m->GetY(), 768 + y1 - 40);
  // The waiting couple and birds refuse the same hit. The point is relative to the object's own
  // corner, which is why 5, 5 works wherever the mouse stands.
  EXPECT_TRUE(m->IsMouseOver(5, 5)) << "a waiting mouse can be found";
  EXPECT_FALSE(played(sound("mouse")));
  m->Update(kStep);
  EXPECT_TRUE(m->GetAnim(0).isPlaying());
  EXPECT_TRUE(played(sound("mouse")));

  steps(m, 2);
  ASSERT_EQ(m->GetPhase(), 1);
  EXPECT_FLOAT_EQ(m->GetX(), 179 + x1 + 5);
  EXPECT_FLOAT_EQ(m->GetY(), 768 + y1 - 60) << "a taller frame stands on the same line";
  EXPECT_EQ(m->GetHeight(), 60.0f);
  steps(m, 2);
  ASSERT_EQ(m->GetPhase(), 2);
  // The offset of a phase counts from the base x, not from the phase before: 5 in the second
  // phase, 10 in the third.
  EXPECT_FLOAT_EQ(m->GetX(), 179 + x1 + 10);
  EXPECT_FLOAT_EQ(m->GetY(), 768 + y1 - 40);
  steps(m, 2);
  EXPECT_EQ(m->GetPhase(), 0);
  // The new spot is drawn as the visit ends, so it is already settled throughout the following
  // wait.
  EXPECT_FLOAT_EQ(m->GetPosBase().x, 179 + x2) << "a new spot";
  EXPECT_FLOAT_EQ(m->GetPosBase().y, 768 + y2);
  EXPECT_FLOAT_EQ(m->GetOccurRemain(), wait2);
}

// Pictures that failed to load leave the phases without frames: the visit ends at once and
// the visitor waits again, instead of appearing for ever.
TEST_F(VisitorsTest, AVisitorWithoutItsPicturesFinishesEveryVisit) {
  // The keys are the same as in mouse() and birds(); the changed names are what leaves these two
  // without pictures.
  SpyObjMouse* m = make<SpyObjMouse>("ghost_mouse", std::string(holdtest::kMouse) + holdtest::kWait);
  SpyObjLoveBirds* b =
      make<SpyObjLoveBirds>("ghost_birds", std::string(holdtest::kBirds) + holdtest::kLoop + holdtest::kWait);
  m->Initialize();
  for (SpyObject* o : {static_cast<SpyObject*>(m), static_cast<SpyObject*>(b)}) {
    o->Update(10);  // past the longest wait: the visit starts
    // Sixteen steps are 4 s: longer than the 2 s swing, yet shorter than the shortest wait of 5 s,
    // so a second visit cannot have begun when the phases are checked.
    steps(o, 16);  // the birds hold their swing for its loop time (2 s)
  }
  EXPECT_EQ(m->GetPhase(), 0);
  EXPECT_FALSE(m->GetAnim(0).isPlaying());
  EXPECT_EQ(b->GetPhase(), 0);
  EXPECT_FALSE(b->GetAnim(0).isPlaying());
}

TEST_F(VisitorsTest, AHintBringsAWaitingVisitorOutOnTheNextUpdate) {
  SpyObjCoupleDancing* c = couple();
  c->Initialize();
  SpyObjLoveBirds* b = birds();
  SpyObjMouse* m = mouse();
  m->Initialize();
  // Remembered before the hint, to show that coming out early does not draw a new position.
  const D3DXVECTOR2 spot = m->GetPosBase();
  // The element type is written out because a braced list of three different pointer types gives
  // the compiler no common type to deduce.
  for (SpyObject* o : std::initializer_list<SpyObject*>{c, b, m}) {
    SCOPED_TRACE(o->GetName());
    // One second is well short of the 5 s minimum, so the visitor is still waiting when the hint
    // arrives. The hint is acted on in the update after it, even one of 0.01 s.
    o->Update(1);
    o->OnHint(true);
    o->Update(0.01f);
    EXPECT_TRUE(played(sound(o->GetName().c_str()))) << "out at once";
  }
  EXPECT_TRUE(c->GetAnim().isPlaying());
  EXPECT_TRUE(b->GetAnim(0).isPlaying());
  EXPECT_TRUE(m->GetAnim(0).isPlaying());
  EXPECT_EQ(m->GetPosBase(), spot) << "at the spot of its last reset";
  EXPECT_FLOAT_EQ(m->GetX(), spot.x);
}

TEST_F(VisitorsTest, AFoundVisitorStopsItsSoundZoomsAndVanishes) {
  SpyObjCoupleDancing* c = couple();
  c->Initialize();
  SpyObjLoveBirds* b = birds();
  SpyObjMouse* m = mouse();
  m->Initialize();
  // Each one out (the birds in their swing).
  for (SpyObject* o : std::initializer_list<SpyObject*>{c, b, m}) o->OnHint(true);
  for (SpyObject* o : std::initializer_list<SpyObject*>{c, b, m}) o->Update(0.01f);
  // Arriving birds cannot be hit, so they are taken through their two arrival frames into the
  // swing before the clicks.
  steps(b, 2);
  ASSERT_EQ(b->GetPhase(), 1);
  for (SpyObject* o : std::initializer_list<SpyObject*>{c, b, m}) {
    SCOPED_TRACE(o->GetName());
    aSound* s = sound(o->GetName().c_str());
    ASSERT_TRUE(s->isPlaying());
    // The refused click goes first: once a click is accepted, the sound is stopped and the show is
    // running, and a refusal would prove nothing.
    EXPECT_FALSE(o->OnMouseClick(false, nullptr)) << "a free click is refused";
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(o->OnMouseClick(true, nullptr));
    EXPECT_FALSE(s->isPlaying()) << "the sound stops with the find";
    EXPECT_TRUE(o->IsStillActive());
    // The show lasts 1.4 s. After 1.0 s the visitor is still visible, and the further 0.4 s
    // reaches the end and hides it.
    o->Update(1.0f);
    EXPECT_EQ(o->GetVisible(), SpyObject::V_VISIBLE);
    o->Update(0.4f);
    EXPECT_EQ(o->GetVisible(), SpyObject::V_HIDDEN);
    EXPECT_FALSE(o->IsStillActive());
  }
  // Three frames of 0.25 s last 0.75 s, so a dance that went on under the 1.4 s show would have
  // run to its end.
  EXPECT_EQ(c->GetAnim().getCurrentFrameNumber(), 0) << "the dance holds still during the show";
  EXPECT_EQ(b->GetPhase(), 1) << "so do the birds";
}

TEST_F(VisitorsTest, NoHitDuringTheShowForTheCoupleAndTheMouse) {
  SpyObjCoupleDancing* c = couple();
  c->Initialize();
  SpyObjMouse* m = mouse();
  m->Initialize();
  for (SpyObject* o : std::initializer_list<SpyObject*>{c, m}) {
    SCOPED_TRACE(o->GetName());
    o->OnHint(true);
    o->Update(0.01f);
    // Checked before the click, so that the refused hit afterwards can be put down to the show and
    // not to a visitor that was not out.
    ASSERT_TRUE(o->IsMouseOver(5, 5));
    o->OnMouseClick(true, nullptr);
    EXPECT_FALSE(o->IsMouseOver(5, 5));
  }
}

// The exit update of five seconds may bring a visitor out; its sound must not follow the
// player onto the map, nor a sound that was already playing.
TEST_F(VisitorsTest, LeavingARoomStartsNoVisitorSoundOverTheMap) {
  // Equal bounds fix the wait at one second, which makes seeding unnecessary and lies well inside
  // the exit update.
  const std::string soon = "OccurenceTime=1 1\n";
  for (bool outBefore : {false, true}) {
    SCOPED_TRACE(outBefore ? "already out" : "out in the exit update");
    SpyObjCoupleDancing* c = couple(soon);
    c->Initialize();
    SpyObjLoveBirds* b = birds(holdtest::kLoop + soon);
    SpyObjMouse* m = mouse(soon);
    m->Initialize();
    for (SpyObject* o : std::initializer_list<SpyObject*>{c, b, m}) {
      SCOPED_TRACE(o->GetName());
      aSound* s = sound(o->GetName().c_str());
      // Sounds are looked up by object name, and both rounds use the same names. Stopping first
      // means that a sound heard later in the round was started in it.
      s->stop();
      if (outBefore) {
        o->Update(1.0f);
        ASSERT_TRUE(s->isPlaying());
      }
      o->OnExitRoom();
      EXPECT_FALSE(s->isPlaying());
    }
    // One update of five seconds starts the visit but does not play it through, although the dance
    // itself lasts only 0.75 s. So the animations still run here while their sounds are silent.
    if (!outBefore) {
      EXPECT_TRUE(c->GetAnim().isPlaying()) << "the couple came out all the same";
      EXPECT_TRUE(b->GetAnim(0).isPlaying());
      EXPECT_TRUE(m->GetAnim(0).isPlaying());
    }
  }
}

TEST_F(VisitorsTest, TheMouseIsDrawnOnItsBaseLine) {
  SpyObjMouse* m = make<SpyObjMouse>(
      "mouse", "Anim1Params=10 40 2 4\nAnim2Params=10 60 2 4\nAnim3Params=10 40 2 4\nAnim2x=5\nAnim3x=10\n"
               "XRange=100 100\nYRange=0\nOccurenceTime=5 10\nX=0\nY=0\n");
  m->Initialize();  // base (279, 768): the bottom of the screen
  m->OnHint(true);
  m->Update(0.01f);
  // The hint was needed just to start the visit. It is switched off before drawing so that its
  // glow stays out of the compared pixels, and the visit goes on without it.
  m->OnHint(false);
  draw([&] { m->Draw(); });
  EXPECT_TRUE(screentest::near(pixel(283, 767), kRed & 0xFFFFFF)) << std::hex << pixel(283, 767);
  EXPECT_TRUE(screentest::near(pixel(283, 729), kRed & 0xFFFFFF)) << std::hex << pixel(283, 729);
  EXPECT_EQ(pixel(283, 726), kBlack);
  EXPECT_EQ(pixel(277, 750), kBlack);

  steps(m, 2);  // phase 2: 60 high, 5 to the right
  draw([&] { m->Draw(); });
  // Now the left edge is 279 + 5 = 284 and the top row 768 - 60 = 708, so row 709 is inside, row
  // 706 above and column 282 to the left.
  EXPECT_TRUE(screentest::near(pixel(288, 709), kBlue & 0xFFFFFF)) << std::hex << pixel(288, 709);
  EXPECT_TRUE(screentest::near(pixel(288, 767), kBlue & 0xFFFFFF));
  EXPECT_EQ(pixel(288, 706), kBlack);
  EXPECT_EQ(pixel(282, 750), kBlack);
}

// Content values that would divide by zero, loop for ever, read outside the picture or make
// an item that can never be found: refused or changed, with a line naming room and object.
TEST_F(VisitorsTest, BadContentValuesAreRefusedOrClampedAndLogged) {
  // Makes an item with the given slot and clicks the container with it. The click must return true
  // even for a bad slot: the item is taken and merely not shown.
  auto dropped = [this](SpyObject* container, int pos) {
    SpyObject* o = make("thing", "Image=sheet\nX=0\nY=0\nPosInContainer=" + std::to_string(pos) + "\n");
    EXPECT_TRUE(container->OnMouseClick(true, o)) << "the drop itself is taken";
  };
  const std::string container = "Image=chest\nX=0\nY=0\n", heapKeys = "Image=heap\nX=0\nY=0\n";
  struct Case {
    const char* what;
    const char* key;
    const char* name;
    std::string keys;
    // Searched for as a part of the log text, so some rows give the whole message with its
    // function name and others just the end of it.
    std::string line;
    // Runs after Create and Initialize. It returns void because the ASSERT macros need that; a
    // failed ASSERT leaves this function, not the whole test.
    std::function<void(SpyObject*)> check;
  };
  // The widths follow from a picture 64 wide: one frame is 64 wide, and 100 frames are cut to 64
  // frames of one pixel, so no frame has zero width. A missing FramesCount reads as 0 and is
  // handled like it.
  const Case cases[] = {
      {"container FramesCount 0", "Container", "chest", container + "FramesCount=0\n",
       "SpyObjContainer::Create - room 'den' object 'chest': FramesCount 0 out of range, set to 1",
       [](SpyObject* o) { EXPECT_EQ(o->GetWidth(), 64.0f); }},
      {"container FramesCount missing", "Container", "chest", container,
       "object 'chest': FramesCount 0 out of range, set to 1", [](SpyObject* o) { EXPECT_EQ(o->GetWidth(), 64.0f); }},
      {"container FramesCount -1", "Container", "chest", container + "FramesCount=-1\n",
       "object 'chest': FramesCount -1 out of range, set to 1", [](SpyObject* o) { EXPECT_EQ(o->GetWidth(), 64.0f); }},
      {"container FramesCount wider than its picture", "Container", "chest", container + "FramesCount=100\n",
       "object 'chest': FramesCount 100 out of range, set to 64", [](SpyObject* o) { EXPECT_EQ(o->GetWidth(), 1.0f); }},
      {"heap FramesCount 0", "HeapContainer", "heap", heapKeys + "FramesCount=0\n",
       "SpyObjHeapContainer::Create - room 'den' object 'heap': FramesCount 0 out of range, set to 1",
       [](SpyObject* o) { EXPECT_EQ(o->GetWidth(), 64.0f); }},
      {"negative ContainerFrames", "Container", "chest", container + "FramesCount=4\nContainerFrames=1 -2\n",
       "SpyObjContainer::Create - room 'den' object 'chest': ContainerFrames -2 is negative, left out",
       [](SpyObject* o) { EXPECT_EQ(static_cast<SpyObjContainer*>(o)->GetContainerFramesMask(), 0x2u); }},
      {"negative PosInContainer into a container", "Container", "chest", container + "FramesCount=4\n",
       "SpyObjContainer::OnMouseClick - room 'den' object 'chest': PosInContainer -3 of 'thing' is negative, not shown",
       [&](SpyObject* o) {
         dropped(o, -3);
         // Bit 0 is set even though the container counts as empty, so the mask must still be
         // exactly 0x1 after the refused slot.
         EXPECT_EQ(static_cast<SpyObjContainer*>(o)->GetFillMask(), 0x1u);
         EXPECT_TRUE(o->IsEmpty());
       }},
      {"heap frame past the frame count", "HeapContainer", "heap", heapKeys + "FramesCount=4\n",
       "SpyObjHeapContainer::OnMouseClick - room 'den' object 'heap': PosInContainer 4 of 'thing' is not one of its 4 "
       "frames, not shown",
       [&](SpyObject* o) {
         // With four frames the valid slots are 0 to 3, so 4 is the first one past the end; the
         // next row tries -1 at the other end.
         dropped(o, 4);
         EXPECT_TRUE(o->IsEmpty());
       }},
      {"negative heap frame", "HeapContainer", "heap", heapKeys + "FramesCount=4\n",
       "object 'heap': PosInContainer -1 of 'thing' is not one of its 4 frames, not shown",
       [&](SpyObject* o) {
         dropped(o, -1);
         EXPECT_TRUE(o->IsEmpty());
       }},
      {"couple FPS 0", "CoupleDancing", "couple", "AnimParams=20 10 3 0\nOccurenceTime=1 1\nX=0\nY=0\n",
       "SpyObjCoupleDancing::Create - room 'den' object 'couple': AnimParams: frame rate 0 out of range, set to 10",
       [](SpyObject* o) {
         auto* c = static_cast<SpyObjCoupleDancing*>(o);
         EXPECT_FLOAT_EQ(c->GetAnim().getFrameTime(), 0.1f);
         c->Update(1.0f);
         ASSERT_TRUE(c->GetAnim().isPlaying());
         // At the substituted rate of 10 the three frames last 0.3 s, so 0.35 s ends the dance. It
         // is also less than the next one-second wait, so a new dance cannot have started.
         c->Update(0.35f);
         EXPECT_FALSE(c->GetAnim().isPlaying()) << "the dance ends";
       }},
      {"couple FPS negative", "CoupleDancing", "couple", "AnimParams=20 10 3 -4\nOccurenceTime=1 1\nX=0\nY=0\n",
       "object 'couple': AnimParams: frame rate -4 out of range, set to 10",
       [](SpyObject* o) { EXPECT_FLOAT_EQ(static_cast<SpyObjCoupleDancing*>(o)->GetAnim().getFrameTime(), 0.1f); }},
      {"birds FPS 0 in the swing", "LoveBirds", "birds",
       "Anim1Params=10 10 2 4\nAnim2Params=10 10 3 0\nAnim3Params=10 10 2 4\nLoopTime=2 2\nOccurenceTime=1 1\nX=0\nY=0\n",
       "SpyObjLoveBirds::Create - room 'den' object 'birds': Anim2Params: frame rate 0 out of range, set to 10",
       [](SpyObject* o) { EXPECT_FLOAT_EQ(static_cast<SpyObjLoveBirds*>(o)->GetAnim(1).getFrameTime(), 0.1f); }},
      {"mouse FPS negative", "Mouse", "mouse",
       "Anim1Params=10 40 2 -1\nAnim2Params=10 60 2 4\nAnim3Params=10 40 2 4\nAnim2x=0\nAnim3x=0\nXRange=0 0\n"
       "YRange=0\nOccurenceTime=1 1\nX=0\nY=0\n",
       "SpyObjMouse::Create - room 'den' object 'mouse': Anim1Params: frame rate -1 out of range, set to 10",
       [](SpyObject* o) { EXPECT_FLOAT_EQ(static_cast<SpyObjMouse*>(o)->GetAnim(0).getFrameTime(), 0.1f); }},
      {"birds LoopTime 0", "LoveBirds", "birds", std::string(holdtest::kBirds) + holdtest::kWait + "LoopTime=0 0\n",
       "SpyObjLoveBirds::Create - room 'den' object 'birds': LoopTime 0 0 out of range, set to 1 1",
       [](SpyObject* o) {
         auto* b = static_cast<SpyObjLoveBirds*>(o);
         EXPECT_FLOAT_EQ(b->GetLoopRemain(), 1.0f);
         o->OnHint(true);
         o->Update(0.01f);
         // Two steps for the two arrival frames; the step after them uses 0.25 s of the
         // substituted one-second swing.
         for (int i = 0; i < 2; ++i) o->Update(kStep);
         ASSERT_EQ(b->GetPhase(), 1);
         o->Update(kStep);
         EXPECT_EQ(b->GetPhase(), 1) << "the swing lasts long enough to be found";
         EXPECT_TRUE(o->IsMouseOver(5, 5));
       }},
      {"birds LoopTime partly negative", "LoveBirds", "birds", std::string(holdtest::kBirds) + holdtest::kWait + "LoopTime=-2 3\n",
       "object 'birds': LoopTime -2 3 out of range, set to 1 3",
       [](SpyObject* o) {
         // The bounds are repaired one by one: -2 becomes 1 while the valid 3 is kept.
         EXPECT_FLOAT_EQ(static_cast<SpyObjLoveBirds*>(o)->GetLoopTime(0), 1.0f);
         EXPECT_FLOAT_EQ(static_cast<SpyObjLoveBirds*>(o)->GetLoopTime(1), 3.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks the log before the object is made, so that a row cannot pass on a line from an earlier
    // one. The second row's text, for example, is also the end of the first row's message.
    markLog();
    probes.emplace_back(SpyObjectFactory::Instance().NewObject(c.key, room.get(), c.name));
    SpyObject* o = probes.back().get();
    ASSERT_NE(o, nullptr);
    create(*o, c.keys);
    o->Initialize();
    c.check(o);
    EXPECT_TRUE(logged(c.line)) << log().substr(logSeen);
    // Drawn and hit over its whole box without harm.
    draw([&] { o->Draw(); });
    for (int y = 0; y < int(o->GetHeight()); ++y)
      for (int x = 0; x < int(o->GetWidth()); ++x) o->IsMouseOver(x, y);
    probes.pop_back();
  }
}

}  // namespace
