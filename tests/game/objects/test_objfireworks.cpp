// The fireworks: the show file's shot types and shots, the show clock, a rocket's life with
// its trails, burst and sounds, and leaving the room mid-show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decor_fixture.h"
#include "orvex/audio/a_sound.h"
#include "orvex/particles/a_particlesystem.h"

namespace {

using decortest::DecorTest;
using decortest::FireworksProbe;

// The show is read while the object is created, so show() writes the ini first and then makes the
// probe. Tests call Update alone to move the show clock with the particles frozen, and frame()
// when rockets must fly and die.
class FireworksTest : public DecorTest {
 protected:
  // The object "<name>" of the den with its show file.
  FireworksProbe* show(const std::string& name, const std::string& file) {
    put("gameres/rooms/den/" + name + ".ini", file);
    return make<FireworksProbe>(name, "X=0\nY=0\n");
  }
  // A room frame: the object, then the room's particles.
  void frame(SpyObject& o, float dt) {
    // The object runs before the particles, so it sees them as the last frame left them. A rocket
    // that dies in stepParticles gets its burst in the next frame.
    o.Update(dt);
    stepParticles(dt);
  }
};

// Types must precede their shots because names are resolved while the file is read: the first
// [red] is refused although the type red follows it.
TEST_F(FireworksTest, TheShowFileGivesTypesThenShotsInFileOrder) {
  FireworksProbe* f = show("show",
                           "[red]\ndelay=0.1\n"
                           "[shot_type]\nname=red\nps_bullet=rocket\nps_trail=trail\nps_trail2=burst\n"
                           "ps_explode=burst\n"
                           "snd_launch1=ding\nsnd_launch3=lid\nsnd_explode1=lid\nsnd_explode2=nosuch\n"
                           "[shot_type]\nname=dud\nps_bullet=rocket\n"
                           "[red]\ndelay=1.0\nangle=90\nx=100\ny=200\n"
                           "[green]\ndelay=1\n"
                           "[dud]\ndelay=0.5\nx=300\ny=400\n");
  const std::string l = log();
  EXPECT_NE(l.find("SpyObjFireworks - invalid shot type 'red' for object 'show'"), std::string::npos)
      << "a shot before its type: " << l;
  EXPECT_NE(l.find("SpyObjFireworks - invalid shot type 'green' for object 'show'"), std::string::npos) << l;
  EXPECT_NE(l.find("Cannot find sound \"nosuch:den\""), std::string::npos) << l;

  ASSERT_EQ(f->Types().size(), 2u);
  const auto& red = f->Types()[0];
  EXPECT_EQ(red.name, "red");
  EXPECT_EQ(red.psNameBullet, "rocket");
  EXPECT_EQ(red.psNameTrail1, "trail");
  EXPECT_EQ(red.psNameTrail2, "burst");
  EXPECT_EQ(red.psNameExplode, "burst");
  // sounds[0] holds the launch sounds and sounds[1] the burst sounds, both read by counting up
  // from 1 until a key is missing. Here snd_launch2 is absent, so snd_launch3 is not reached.
  ASSERT_EQ(red.sounds[0].size(), 1u) << "numbered 1 and 3: the gap stops the list";
  EXPECT_NE(red.sounds[0][0], nullptr);
  ASSERT_EQ(red.sounds[1].size(), 2u);
  EXPECT_NE(red.sounds[1][0], nullptr);
  // Code that picks from this list must expect null entries: a key that is present counts even
  // when its sound cannot be found.
  EXPECT_EQ(red.sounds[1][1], nullptr) << "a sound not found is kept as an empty entry";
  const auto& dud = f->Types()[1];
  EXPECT_TRUE(dud.psNameExplode.empty());
  EXPECT_TRUE(dud.psNameTrail1.empty());
  EXPECT_TRUE(dud.sounds[0].empty());

  // Of the four shot sections, the early [red] and the unknown [green] are dropped, which leaves
  // the second [red] and [dud].
  ASSERT_EQ(f->Shots().size(), 2u);
  // A shot keeps its type as an index into Types(), so 0 is red and 1 is dud.
  EXPECT_EQ(f->Shots()[0].type, 0);
  EXPECT_EQ(f->Shots()[0].delay, 1.0f);
  EXPECT_EQ(f->Shots()[0].angle, 90);
  EXPECT_EQ(f->Shots()[0].x, 100);
  EXPECT_EQ(f->Shots()[0].y, 200);
  EXPECT_EQ(f->Shots()[1].type, 1);
  EXPECT_EQ(f->Shots()[1].x, 300);
  EXPECT_EQ(f->FindShotType("dud"), 1);
  EXPECT_EQ(f->FindShotType("RED"), -1) << "names compare exactly";

  // Loading the room again reads the show afresh.
  put("gameres/rooms/den/show.ini", "[shot_type]\nname=dud\nps_bullet=rocket\n[dud]\ndelay=2\n");
  // Creating the same object again must clear both lists first; appending would give three types
  // and three shots here.
  create(*f, "X=0\nY=0\n");
  EXPECT_EQ(f->Types().size(), 1u);
  EXPECT_EQ(f->Shots().size(), 1u);
}

TEST_F(FireworksTest, AMissingShowFileMakesAnObjectThatDoesNothing) {
  auto* f = make<FireworksProbe>("noshow", "X=0\nY=0\n");
  const size_t systems = particles().GetSystemsCount();
  // Ten seconds pass with an empty shot list: the clock must cope with having no next shot to look
  // at.
  frame(*f, 10);
  EXPECT_TRUE(f->Shots().empty());
  EXPECT_EQ(particles().GetSystemsCount(), systems);
}

// Rockets in flight are counted: the room's particles are not stepped, so none dies.
TEST_F(FireworksTest, TheClockLaunchesWhenItPassesEachDelayStrictly) {
  // A delay counts from the shot before it, not from the start of the show: the second rocket is
  // due 0.5 s after the first, at 1.5 s, although its delay is the smaller one.
  const std::string file = "[shot_type]\nname=red\nps_bullet=rocket\n[red]\ndelay=1.0\n[red]\ndelay=0.5\n";
  // launched is the running total after the step, and index is the shot waiting to go next, which
  // returns to 0 when the round ends.
  struct Step {
    float dt;
    size_t launched;
    int index;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Time left over carries to the next shot but not into the next round. In the first case the
  // launch at 1.01 s leaves 0.01, so 0.49 more only reaches 0.5 and the next 0.01 launches. The
  // new round starts from zero: 1.0 is not past the delay, 1.001 is. In the last case 1.6 covers
  // 1.0 and 0.5, the remaining 0.1 is dropped, and 0.9 + 0.2 launches again.
  const Case cases[] = {
      {"one by one",
       {{0.5f, 0, 0}, {0.5f, 0, 0}, {0.01f, 1, 1}, {0.49f, 1, 1}, {0.01f, 2, 0}, {1.0f, 2, 0}, {0.001f, 3, 1}}},
      {"a long update ends the round once", {{100, 2, 0}, {0.5f, 2, 0}, {0.6f, 3, 1}}},
      {"a round ending mid-update drops the rest", {{1.6f, 2, 0}, {0.9f, 2, 0}, {0.2f, 3, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FireworksProbe* f = show("clock", file);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      f->Update(c.steps[i].dt);
      EXPECT_EQ(f->InFlight().size(), c.steps[i].launched) << "step " << i;
      EXPECT_EQ(f->Index(), c.steps[i].index) << "step " << i;
    }
  }
}

TEST_F(FireworksTest, ARocketRisesWithItsTrailsAndBurstsWhereItDies) {
  // The second shot, 100 s later, keeps the round open. With the zero delay alone the round would
  // end at once and the next update would launch another rocket, upsetting the counts below.
  FireworksProbe* f = show("show",
                           "[shot_type]\nname=red\nps_bullet=rocket\nps_trail=trail\nps_trail2=trail\n"
                           "ps_explode=burst\nsnd_launch1=ding\nsnd_explode1=lid\n"
                           "[red]\ndelay=0\nangle=90\nx=300\ny=500\n[red]\ndelay=100\n");
  const size_t systems = particles().GetSystemsCount();
  // The clock must be past the delay, so even a zero delay needs an update longer than 0.
  f->Update(0.01f);
  ASSERT_EQ(f->InFlight().size(), 1u);
  // This refers to the shot itself, so it stays usable over the coming frames, but not after the
  // shot has left InFlight() at the end of the test.
  const auto& shot = *f->InFlight().front();
  ASSERT_NE(shot.psBullet, nullptr);
  // The angle of 90 degrees arrives as pi / 2 radians, and equal limits send the rocket exactly
  // that way.
  EXPECT_NEAR(shot.psBullet->spreadMin, 1.5707963f, 1e-6);
  EXPECT_EQ(shot.psBullet->spreadMax, shot.psBullet->spreadMin);
  EXPECT_EQ(shot.psBullet->GetEmitterPos(), D3DXVECTOR2(300, 500));
  ASSERT_NE(shot.psTrail1, nullptr);
  ASSERT_NE(shot.psTrail2, nullptr);
  EXPECT_EQ(shot.psExplode, nullptr);
  ASSERT_NE(shot.sndLaunch, nullptr);
  EXPECT_TRUE(shot.sndLaunch->isPlaying()) << "a clone of the launch sound";
  EXPECT_EQ(shot.sndExplode, nullptr);
  // The rocket and its two trails; the burst's system is not added until the rocket dies.
  EXPECT_EQ(particles().GetSystemsCount(), systems + 3);

  // The rocket's one particle flies downwards (angle 90) at 100 pixels a second for 0.5 s.
  for (int i = 0; i < 4; ++i) frame(*f, 0.1f);
  ASSERT_NE(shot.psBullet->GetActiveParticles(), nullptr);
  const D3DXVECTOR2 head = shot.psBullet->GetActiveParticles()->position;
  EXPECT_GT(head.y, 530.0f);
  // Within a frame the trails are placed before the rocket moves, so they lag one step behind. An
  // update of zero seconds lets them catch up without moving the rocket.
  f->Update(0);
  EXPECT_EQ(shot.psTrail1->GetEmitterPos(), head) << "the trails follow the rocket";
  EXPECT_EQ(shot.psTrail2->GetEmitterPos(), head);
  EXPECT_TRUE(shot.psTrail1->IsEmitterAlive());

  // Stops at the first frame with a burst, so the checks see it while its particles are alive. The
  // limit of three frames keeps a missing burst from looping forever.
  for (int i = 0; i < 3 && !shot.psExplode; ++i) frame(*f, 0.1f);
  ASSERT_NE(shot.psExplode, nullptr) << "the burst, when the rocket's particle dies";
  EXPECT_GT(shot.psExplode->GetParticlesAlive(), 0u);
  ASSERT_NE(shot.sndExplode, nullptr);
  EXPECT_TRUE(shot.sndExplode->isPlaying());
  EXPECT_FALSE(shot.psTrail1->IsEmitterAlive()) << "the trails stop";
  EXPECT_FALSE(shot.psTrail2->IsEmitterAlive());
  // The dead rocket's system still counts: rocket, two trails and burst stay until the whole shot
  // is removed.
  EXPECT_EQ(particles().GetSystemsCount(), systems + 4);

  for (int i = 0; i < 10 && !f->InFlight().empty(); ++i) frame(*f, 0.1f);
  EXPECT_TRUE(f->InFlight().empty()) << "gone once nothing of it lives";
  EXPECT_EQ(particles().GetSystemsCount(), systems);
}

TEST_F(FireworksTest, ARocketWithoutBurstVanishesSilentlyAndItsTrailsStillStop) {
  FireworksProbe* f = show("show",
                           "[shot_type]\nname=dud\nps_bullet=rocket\nps_trail=trail\nsnd_explode1=lid\n"
                           "[dud]\ndelay=0\n[dud]\ndelay=100\n");
  f->Update(0.01f);
  ASSERT_EQ(f->InFlight().size(), 1u);
  const auto& shot = *f->InFlight().front();
  EXPECT_EQ(shot.sndLaunch, nullptr) << "no launch sounds";
  // 0.6 s in all outlasts the rocket's 0.5 s of flight and leaves the object an update in which to
  // notice the death.
  for (int i = 0; i < 6; ++i) frame(*f, 0.1f);
  ASSERT_EQ(f->InFlight().size(), 1u) << "the trail's sparks still live";
  EXPECT_EQ(shot.psBullet->GetParticlesAlive(), 0u);
  EXPECT_EQ(shot.psExplode, nullptr);
  // The type does name an explosion sound, but it belongs to the burst and is not played without
  // one.
  EXPECT_EQ(shot.sndExplode, nullptr);
  EXPECT_FALSE(shot.psTrail1->IsEmitterAlive());
}

TEST_F(FireworksTest, LeavingTheRoomLaunchesNothingAndRemovesTheRocketsInFlight) {
  FireworksProbe* f = show("show",
                           "[shot_type]\nname=red\nps_bullet=rocket\nps_trail=trail\nps_explode=burst\n"
                           "snd_launch1=ding\nsnd_explode1=lid\n"
                           "[red]\ndelay=0.1\n[red]\ndelay=0.2\n[red]\ndelay=0.3\n");
  const size_t systems = particles().GetSystemsCount();
  // 0.15 s passes the first delay of 0.1; the 0.05 left over is short of the second shot's 0.2.
  frame(*f, 0.15f);
  ASSERT_EQ(f->InFlight().size(), 1u);
  const int index = f->Index();
  f->OnExitRoom();
  EXPECT_TRUE(f->InFlight().empty());
  EXPECT_EQ(particles().GetSystemsCount(), systems) << "no rocket, trail or burst over the map";
  EXPECT_EQ(f->Index(), index) << "the shots due in the exit update are not launched";
  // A further second of particle time shows that nothing was left behind to appear after the exit.
  stepParticles(1);
  EXPECT_EQ(particles().GetSystemsCount(), systems);

  // 0.21 s is past the second delay of 0.2 by itself, and what remains does not reach the third
  // shot's 0.3, so one rocket flies.
  frame(*f, 0.21f);
  EXPECT_EQ(f->InFlight().size(), 1u) << "the show goes on when the player is back";
  // Release has to take the flying rocket's systems out of the room as well, or the count would
  // stay above the start.
  f->Release();
  EXPECT_TRUE(f->InFlight().empty());
  EXPECT_EQ(particles().GetSystemsCount(), systems);
}

}  // namespace
