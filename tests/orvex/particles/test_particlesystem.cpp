/*
 * Checks a single particle system from its text file to its pixels. The make helpers write a
 * parameter file and build a system from it; Fire or FireAt starts emission, Update advances a
 * clock in fixed steps of 1/fps, and the active particles are then read through their linked list.
 * Burst, stream and timed emitters, death callbacks, long running times and copying are covered.
 * The last two tests render into a frame and probe pixels. Random values are seeded, so a run
 * repeats, and expectations on random properties are given as ranges.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orvex/gfx/a_image.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/particles/a_particlesystem.h"
#include "orvex/util/a_random.h"
#include "support/test_support.h"

namespace {

// Systems built from particle-file text in a temporary folder, with a fixed seed.
class ParticleFileTest : public ::testing::Test {
 protected:
  ParticleFileTest() { a_srand(1234); }
  // The counter gives each system its own file, so a test can build several without overwriting an
  // earlier one.
  std::unique_ptr<aParticleSystem> make(const std::string& text) {
    const std::string path = tmp.file("p" + std::to_string(count++) + ".txt");
    testsupport::writeFile(path, text);
    return std::make_unique<aParticleSystem>(path);
  }
  testsupport::TempDir tmp;
  int count = 0;
};

// Converts the float channels to one 0xAARRGGBB number, so colours compare exactly with the hex
// digits in the file.
uint32_t packed(const D3DXCOLOR& c) { return unsigned(c); }

// Walks the list itself, as a check on the counter behind GetParticlesAlive.
int countParticles(const aParticleSystem& ps) {
  int n = 0;
  for (const aParticle* p = ps.GetActiveParticles(); p; p = p->pNext) ++n;
  return n;
}

}  // namespace

// Each row is a file text with a check of the parsed parameters. The first row pins down the
// defaults that hold when a key is absent, and later rows lean on them.
TEST_F(ParticleFileTest, FileTable) {
  const std::string longWord(5000, 'f');
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const aParticleSystem&)> check;
  } cases[] = {
      {"only fps", "fps 30\n",
       [](const aParticleSystem& ps) {
         EXPECT_EQ(ps.fps, 30u);
         EXPECT_EQ(ps.maxParticles, 100u);
         EXPECT_EQ(ps.emitPerSecond, 30u);
         EXPECT_EQ(ps.blendMode, BLEND_NORMAL);
         EXPECT_EQ(ps.emitterType, 0);
         // A negative life means the emitter never stops by itself; 0 means a single burst.
         EXPECT_EQ(ps.emitterLife, -1.0f);
         EXPECT_EQ(ps.emitterSize1, 0.0f);
         EXPECT_EQ(ps.emitterSize2, 0.0f);
         EXPECT_EQ(ps.emitterAngle, 0.0f);
         EXPECT_EQ(ps.spreadMin, 0.0f);
         // A full turn, so particles leave in any direction by default.
         EXPECT_EQ(ps.spreadMax, 6.2831855f);
         EXPECT_FALSE(ps.spreadRelative);
         EXPECT_FALSE(ps.spinByDir);
         EXPECT_EQ(ps.particleLifeMin, 2.0f);
         EXPECT_EQ(ps.particleLifeMax, 3.0f);
         EXPECT_EQ(ps.velocityMin, 0.5f);
         EXPECT_EQ(ps.velocityMax, 1.0f);
         EXPECT_EQ(ps.sizeStart, 1.0f);
         EXPECT_EQ(ps.sizeEnd, 0.0f);
         EXPECT_EQ(packed(ps.colorStart), 0xFFFFFFFFu);
         EXPECT_EQ(packed(ps.colorEnd), 0x00FFFFFFu);
         EXPECT_EQ(ps.gravityMax, 0.0f);
         EXPECT_EQ(ps.windMax, 0.0f);
       }},
      {"every key",
       "max_particles 500\nfps 60\nemitter_type 2\nemitter_life 1.5\nemitter_size 3 4\nemitter_angle 0.25\n"
       "emit_per_sec 200\nblend_mode 1\nspread 0.5 1.5\nspread_relative 7\nspin_by_dir 1\n"
       "particle_life 0.5 0.75\ngravity 10 20\nwind -1 -2\nradial_acc 3 4\ntangential_acc 5 6\n"
       "velocity 7 8\nspin 0.1 0.2 0.3\nsize 2 3 0.5\ncolor 80ff0000 4000ff00 0.25 0.75\n",
       [](const aParticleSystem& ps) {
         EXPECT_EQ(ps.maxParticles, 500u);
         EXPECT_EQ(ps.fps, 60u);
         EXPECT_EQ(ps.emitterType, 2);
         EXPECT_EQ(ps.emitterLife, 1.5f);
         EXPECT_EQ(ps.emitterSize1, 3.0f);
         EXPECT_EQ(ps.emitterSize2, 4.0f);
         EXPECT_EQ(ps.emitterAngle, 0.25f);
         EXPECT_EQ(ps.emitPerSecond, 200u);
         EXPECT_EQ(ps.blendMode, BLEND_ADD);
         EXPECT_EQ(ps.spreadMin, 0.5f);
         EXPECT_EQ(ps.spreadMax, 1.5f);
         // The file says 7: a value other than 1 also switches the flag on.
         EXPECT_TRUE(ps.spreadRelative);
         EXPECT_TRUE(ps.spinByDir);
         EXPECT_EQ(ps.particleLifeMin, 0.5f);
         EXPECT_EQ(ps.particleLifeMax, 0.75f);
         EXPECT_EQ(ps.gravityMin, 10.0f);
         EXPECT_EQ(ps.gravityMax, 20.0f);
         EXPECT_EQ(ps.windMin, -1.0f);
         // The pair is kept in file order, even with the second value below the first.
         EXPECT_EQ(ps.windMax, -2.0f);
         EXPECT_EQ(ps.radAccelMin, 3.0f);
         EXPECT_EQ(ps.radAccelMax, 4.0f);
         EXPECT_EQ(ps.tanAccelMin, 5.0f);
         EXPECT_EQ(ps.tanAccelMax, 6.0f);
         EXPECT_EQ(ps.velocityMin, 7.0f);
         EXPECT_EQ(ps.velocityMax, 8.0f);
         EXPECT_EQ(ps.spinStart, 0.1f);
         EXPECT_EQ(ps.spinEnd, 0.2f);
         EXPECT_EQ(ps.spinVar, 0.3f);
         EXPECT_EQ(ps.sizeStart, 2.0f);
         EXPECT_EQ(ps.sizeEnd, 3.0f);
         EXPECT_EQ(ps.sizeVar, 0.5f);
         // Colours are hex with alpha first and no 0x prefix: 80ff0000 is half-transparent red.
         EXPECT_EQ(packed(ps.colorStart), 0x80FF0000u);
         EXPECT_EQ(packed(ps.colorEnd), 0x4000FF00u);
         EXPECT_EQ(ps.colorVar, 0.25f);
         EXPECT_EQ(ps.alphaVar, 0.75f);
       }},
      {"keys compare with case", "Fps 30\nFPS 40\n", [](const aParticleSystem& ps) { EXPECT_EQ(ps.fps, 0u); }},
      {"overlong first word matches nothing", longWord + " 30\nfps" + std::string(97, 'x') + " 9\nfps 12\n",
       [](const aParticleSystem& ps) {
         EXPECT_EQ(ps.fps, 12u);
         EXPECT_EQ(ps.maxParticles, 100u);
       }},
      {"later line wins, missing values keep theirs", "fps 10\nfps 20\nvelocity 4\ncolor ff00ff00\n",
       [](const aParticleSystem& ps) {
         EXPECT_EQ(ps.fps, 20u);
         EXPECT_EQ(ps.velocityMin, 4.0f);
         // The line gives one number, so it sets the minimum and the maximum keeps its default,
         // here below the minimum.
         EXPECT_EQ(ps.velocityMax, 1.0f);
         EXPECT_EQ(packed(ps.colorStart), 0xFF00FF00u);
         EXPECT_EQ(packed(ps.colorEnd), 0x00FFFFFFu);
         EXPECT_EQ(ps.colorVar, 0.0f);
       }},
      {"negative counts read as none", "fps -5\nemit_per_sec -3\nmax_particles -1\nblend_mode 7\n",
       [](const aParticleSystem& ps) {
         // The counts are unsigned; a negative number becomes 0 and doesn't wrap round to a huge
         // one. An unknown blend mode falls back to normal.
         EXPECT_EQ(ps.fps, 0u);
         EXPECT_EQ(ps.emitPerSecond, 0u);
         EXPECT_EQ(ps.maxParticles, 0u);
         EXPECT_EQ(ps.blendMode, BLEND_NORMAL);
       }},
      {"values that are no numbers are ignored", "fps many\nsize big 2\n\n   \n",
       [](const aParticleSystem& ps) {
         EXPECT_EQ(ps.fps, 0u);
         // The first value is no number, so the default start size stays.
         EXPECT_EQ(ps.sizeStart, 1.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary system lives until the end of this full expression, long enough for the check
    // to use it.
    c.check(*make(c.text));
  }
  aParticleSystem missing(tmp.file("none.txt"));
  // An absent file gives the same defaults as an empty one would, with fps 0.
  EXPECT_EQ(missing.fps, 0u);
  EXPECT_EQ(missing.emitPerSecond, 30u);
}

// Without a positive fps there is no step length. Firing must then leave nothing alive, for the
// stream as well as for the burst, and a long Update must return at once with the clock at 0.
TEST_F(ParticleFileTest, NegativeFpsNeverMovesAndReturnsPromptly) {
  for (const char* text : {"fps -5\n", "fps 0\nemitter_life 0\n"}) {
    SCOPED_TRACE(text);
    auto ps = make(text);
    ps->FireAt(D3DXVECTOR2(5, 5));
    const auto start = std::chrono::steady_clock::now();
    ps->Update(1000.0f);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(ps->GetParticlesAlive(), 0u);
    EXPECT_FALSE(ps->IsEmitterAlive());
    EXPECT_EQ(ps->GetCurrentTime(), 0.0);
  }
}

TEST_F(ParticleFileTest, FixedStepsCarryTheRest) {
  auto ps = make("fps 20\n");
  ps->Update(0.12f);
  // One step is 0.05 s, so 0.12 s runs two steps and leaves 0.02 s pending. The next 0.03 s
  // completes exactly one more.
  EXPECT_NEAR(ps->GetCurrentTime(), 0.1, 1e-6);
  EXPECT_NEAR(ps->GetPendingTime(), 0.02, 1e-6);
  ps->Update(0.03f);
  EXPECT_NEAR(ps->GetCurrentTime(), 0.15, 1e-6);
  EXPECT_NEAR(ps->GetPendingTime(), 0.0, 1e-6);
  // Non-positive frame times change nothing.
  ps->Update(-1.0f);
  // NaN fails every ordered comparison, so it needs care to be turned away.
  ps->Update(std::nanf(""));
  EXPECT_NEAR(ps->GetCurrentTime(), 0.15, 1e-6);
  // A further step of the normal size shows that neither bad value reached the pending time; a NaN
  // there would stick.
  ps->Update(0.05f);
  EXPECT_NEAR(ps->GetCurrentTime(), 0.2, 1e-6);

  // A huge backlog runs a bounded number of steps and keeps less than one step.
  auto fast = make("fps 1000\n");
  fast->Update(1e6f);
  // 1e6 s would be a thousand million steps. The clock shows how many really ran, and the rest of
  // the backlog is dropped instead of being left for later calls.
  EXPECT_NEAR(fast->GetCurrentTime(), aParticleSystem::kMaxStepsPerUpdate / 1000.0, 1e-3);
  EXPECT_LT(fast->GetPendingTime(), 0.001);
}

TEST_F(ParticleFileTest, EmissionCarriesFractions) {
  auto ps = make("fps 100\nemit_per_sec 30\nparticle_life 10 10\n");
  ps->Fire();
  EXPECT_TRUE(ps->IsEmitterAlive());
  EXPECT_EQ(ps->GetParticlesAlive(), 0u);
  // Each step earns 30 / 100 = 0.3 of a particle. The sum passes 1 in the fourth step (1.2) and 2
  // in the seventh (2.1); dropping the fraction each time would never emit any.
  const uint32_t expected[] = {0, 0, 0, 1, 1, 1, 2};
  for (uint32_t want : expected) {
    ps->Update(0.01f);
    EXPECT_EQ(ps->GetParticlesAlive(), want);
  }
  // Fire on an active emitter leaves it alone; Stop ends emission, particles go on.
  ps->Fire();
  ps->Stop();
  EXPECT_FALSE(ps->IsEmitterAlive());
  // A running emitter would add about 30 particles in this second. Their life of 10 s keeps the
  // two existing ones alive throughout.
  for (int i = 0; i < 100; ++i) ps->Update(0.01f);
  EXPECT_EQ(ps->GetParticlesAlive(), 2u);
  EXPECT_EQ(countParticles(*ps), 2);
}

TEST_F(ParticleFileTest, DefaultRingStreamFromOneFpsLine) {
  auto ps = make("fps 30\n");
  ps->FireAt(D3DXVECTOR2(100, 200));
  for (int i = 0; i < 30; ++i) ps->Update(1.0f / 30);
  // One particle is due per step, and rounding in the frame times may hold the last one back.
  EXPECT_GE(ps->GetParticlesAlive(), 29u);
  EXPECT_LE(ps->GetParticlesAlive(), 30u);
  for (const aParticle* p = ps->GetActiveParticles(); p; p = p->pNext) {
    EXPECT_GE(p->lifeTime, 2.0f);
    EXPECT_LE(p->lifeTime, 3.0f);
    const float dx = p->position.x - 100, dy = p->position.y - 200;
    // The speed is at most 1 and no particle is older than 1 s, so none can be farther than 1 from
    // the emitter.
    EXPECT_LE(std::sqrt(dx * dx + dy * dy), 1.0f + 1e-4f);
    EXPECT_LE(p->color.a, 1.0f);
    EXPECT_LE(p->size, 1.0f);
  }
  // Endless: still emitting after the first particles died.
  for (int i = 0; i < 120; ++i) ps->Update(1.0f / 30);
  EXPECT_TRUE(ps->IsEmitterAlive());
  // After 5 s the list is in balance: 30 births a second times a life of 2 to 3 s gives 60 to 90
  // particles, with some room for rounding.
  EXPECT_GE(ps->GetParticlesAlive(), 55u);
  EXPECT_LE(ps->GetParticlesAlive(), 91u);
}

TEST_F(ParticleFileTest, BurstAndLimits) {
  // A burst releases emit_per_sec particles at once. The second row shows that a system never goes
  // above 1000 even when the file allows 5000, and the third that a smaller max_particles wins.
  struct Case {
    const char* text;
    uint32_t alive;
  } cases[] = {
      {"fps 10\nemitter_life 0\nemit_per_sec 25\n", 25},
      {"fps 10\nemitter_life 0\nemit_per_sec 5000\nmax_particles 5000\n", 1000},
      {"fps 10\nemitter_life 0\nemit_per_sec 50\nmax_particles 7\n", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto ps = make(c.text);
    ps->Fire();
    EXPECT_EQ(ps->GetParticlesAlive(), c.alive);
    EXPECT_FALSE(ps->IsEmitterAlive());
    // Particles born at once, all alive until the shortest life has passed.
    ps->Update(0.1f);
    EXPECT_EQ(ps->GetParticlesAlive(), c.alive);
    // With the step before, this is 4.1 s, past the longest default life of 3 s.
    for (int i = 0; i < 40; ++i) ps->Update(0.1f);
    EXPECT_EQ(ps->GetParticlesAlive(), 0u);
    // Dead particles are recycled: a second burst reuses them.
    ps->Fire();
    EXPECT_EQ(ps->GetParticlesAlive(), c.alive);
    // Unlike Stop, this removes the living particles too and sets the clock back to 0.
    ps->Restart();
    EXPECT_EQ(ps->GetParticlesAlive(), 0u);
    EXPECT_EQ(ps->GetActiveParticles(), nullptr);
    EXPECT_EQ(ps->GetCurrentTime(), 0.0);
  }
}

TEST_F(ParticleFileTest, EmitterLifeStopsTheEmitter) {
  auto ps = make("fps 10\nemitter_life 0.5\nemit_per_sec 10\nparticle_life 5 5\n");
  ps->Fire();
  for (int i = 0; i < 4; ++i) ps->Update(0.1f);
  // After 0.4 s the emitter has time left; after 0.7 s its 0.5 s are over.
  EXPECT_TRUE(ps->IsEmitterAlive());
  for (int i = 0; i < 3; ++i) ps->Update(0.1f);
  EXPECT_FALSE(ps->IsEmitterAlive());
  // One particle is due per step, and rounding decides whether the step at 0.5 s still emits. The
  // life of 5 s means none has died yet.
  EXPECT_GE(ps->GetParticlesAlive(), 4u);
  EXPECT_LE(ps->GetParticlesAlive(), 5u);
}

TEST_F(ParticleFileTest, ColourFadesToItsEnd) {
  auto ps = make("fps 10\nemitter_life 0\nemit_per_sec 1\nparticle_life 2 2\ncolor ffff0000 000000ff\n");
  ps->Fire();
  for (int i = 0; i < 10; ++i) ps->Update(0.1f);
  const aParticle* p = ps->GetActiveParticles();
  ASSERT_NE(p, nullptr);
  // Ten steps are 1 s, half of the 2 s life, so every channel is midway between ffff0000 and
  // 000000ff: red and alpha fall from 1 to 0.5 while blue rises from 0.
  EXPECT_NEAR(p->color.r, 0.5f, 1e-4f);
  EXPECT_NEAR(p->color.g, 0.0f, 1e-4f);
  EXPECT_NEAR(p->color.b, 0.5f, 1e-4f);
  EXPECT_NEAR(p->color.a, 0.5f, 1e-4f);
}

TEST_F(ParticleFileTest, TransposeCarriesParticlesMoveToDoesNot) {
  auto ps = make("fps 10\nemitter_life 0\nemit_per_sec 3\nparticle_life 9 9\nvelocity 0 0\n");
  ps->FireAt(D3DXVECTOR2(10, 10));
  ps->MoveTo(D3DXVECTOR2(50, 10));
  for (const aParticle* p = ps->GetActiveParticles(); p; p = p->pNext) EXPECT_EQ(p->position.x, 10.0f);
  ps->transpose(D3DXVECTOR2(80, 30));
  EXPECT_EQ(ps->GetEmitterPos().x, 80.0f);
  for (const aParticle* p = ps->GetActiveParticles(); p; p = p->pNext) {
    // The shift is measured from where the emitter is now, (50, 10), and not from where it fired:
    // +30 and +20 take the particles from (10, 10) to (40, 30). Their stored emit position moves
    // along.
    EXPECT_EQ(p->position.x, 40.0f);
    EXPECT_EQ(p->position.y, 30.0f);
    EXPECT_EQ(p->emitPos.x, 40.0f);
  }
}

TEST_F(ParticleFileTest, DeathCallbackMayEmitIntoTheSameSystem) {
  auto ps = make("fps 10\nemitter_life 0\nemit_per_sec 4\nparticle_life 0.25 0.25\nvelocity 0 0\n");
  struct Seen {
    int deaths = 0;
    int refires = 0;
  } seen;
  ps->OnParticleDead(
      [](aParticleSystem* system, aParticle* particle, void* data) {
        Seen* s = static_cast<Seen*>(data);
        ++s->deaths;
        EXPECT_EQ(particle->lifeTime, 0.25f);
        // The first wave's deaths start a second burst, once.
        if (s->refires++ == 0) system->FireAt(D3DXVECTOR2(1, 2));
      },
      &seen);
  ps->Fire();
  ps->Update(0.3f);
  // Steps are 0.1 s, so the age first passes 0.25 in the third one, and the four particles die
  // together there. The four now alive come from the callback and weren't aged in that same step.
  EXPECT_EQ(seen.deaths, 4);
  EXPECT_EQ(ps->GetParticlesAlive(), 4u);
  EXPECT_EQ(countParticles(*ps), 4);
  // The newborns first age in the next step.
  for (const aParticle* p = ps->GetActiveParticles(); p; p = p->pNext) EXPECT_NEAR(p->initTime, 0.3, 1e-6);
  ps->Update(0.3f);
  // Four more deaths at an age of 0.3 s, with no new burst this time.
  EXPECT_EQ(seen.deaths, 8);
  EXPECT_EQ(ps->GetParticlesAlive(), 0u);
}

TEST_F(ParticleFileTest, ClockKeepsTimeAfterDaysOfRunning) {
  // At 100 steps a second a float clock stops advancing after about 73 hours.
  auto ps = make("fps 100\nemitter_life 0\nemit_per_sec 5\nparticle_life 1 1\n");
  // From 2^18 s, about 72.8 hours, neighbouring floats lie 1/32 s apart. A step of 0.01 s is less
  // than half of that and would be rounded away, so 74 hours is past the point where a float clock
  // stands still.
  const double hours74 = 74.0 * 3600.0;
  while (ps->GetCurrentTime() < hours74) ps->Update(10.0f);
  const double before = ps->GetCurrentTime();
  ps->Fire();
  ps->Update(0.5f);
  // 50 steps, or 51 with the time left over before.
  EXPECT_NEAR(ps->GetCurrentTime() - before, 0.505, 0.0051);
  EXPECT_EQ(ps->GetParticlesAlive(), 5u);
  ps->Update(0.6f);
  // 1.1 s after firing, the life of 1 s has passed. With a stuck clock the particles would never
  // age.
  EXPECT_EQ(ps->GetParticlesAlive(), 0u);
}

TEST_F(ParticleFileTest, CopyTakesParametersNotState) {
  auto ps = make("fps 25\nemit_per_sec 9\nemitter_life 0\n");
  ps->FireAt(D3DXVECTOR2(3, 4));
  ps->Update(0.2f);
  // The source has a clock, a position and living particles at this point, so the zeros below show
  // that none of them are copied.
  aParticleSystem copy(*ps);
  EXPECT_EQ(copy.fps, 25u);
  EXPECT_EQ(copy.emitPerSecond, 9u);
  EXPECT_EQ(copy.GetParticlesAlive(), 0u);
  EXPECT_EQ(copy.GetCurrentTime(), 0.0);
  EXPECT_EQ(copy.GetEmitterPos().x, 0.0f);
  EXPECT_EQ(copy.GetImage(), nullptr);
}

namespace {

// Drawing through the graph server onto the black test frame.
class ParticleDrawTest : public imagetest::ImageTest {
 protected:
  ParticleDrawTest() { a_srand(99); }
  std::unique_ptr<aParticleSystem> make(const std::string& text) {
    const std::string path = put("p" + std::to_string(count++) + ".txt", text);
    return std::make_unique<aParticleSystem>(path);
  }
  int count = 0;
};

}  // namespace

TEST_F(ParticleDrawTest, TurnedQuadCoversItsRotatedRectangle) {
  aImage white(putPng("white.png", 10, 4, 0xFFFFFFFFu), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  auto ps = make("fps 10\nemitter_life 0\nemit_per_sec 1\nvelocity 0 0\nparticle_life 50 50\n"
                 "spin 1.5707964 1.5707964 0\nsize 2 2 0\n");
  ps->SetImage(&white, nullptr);
  // Without a rectangle the whole image is used.
  EXPECT_EQ(ps->GetTexRect(), aRect(0, 0, 10, 4));
  ps->FireAt(D3DXVECTOR2(100, 100));
  begin();
  ps->Render();
  // A quarter turn of 10 x 4 scaled by 2: 8 pixels across, 20 down, about (100, 100).
  struct Probe {
    int x, y;
    uint32_t rgb;
  } probes[] = {{96, 100, 0xFFFFFF}, {103, 100, 0xFFFFFF}, {95, 100, 0}, {104, 100, 0},
                {100, 90, 0xFFFFFF}, {100, 109, 0xFFFFFF}, {100, 89, 0}, {100, 110, 0}};
  for (const Probe& p : probes) EXPECT_EQ(imagetest::rgb(pixel(p.x, p.y)), p.rgb) << p.x << "," << p.y;
  end();
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
}

TEST_F(ParticleDrawTest, ImageRectangleAndBlendMode) {
  // Left half red, right half green: the rectangle picks the green half.
  content::RgbaImage img(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) img.set(x, y, x < 4 ? 255 : 0, x < 4 ? 0 : 255, 0, 255);
  aImage halves(put("halves.png", content::encodePng(img)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  auto ps = make("fps 10\nemitter_life 0\nemit_per_sec 2\nvelocity 0 0\nsize 4 4 0\nblend_mode 1\n"
                 "color ff808080 ff808080\n");
  const aRect greenHalf(4, 0, 4, 4);
  ps->SetImage(&halves, &greenHalf);
  ps->FireAt(D3DXVECTOR2(50, 50));
  begin();
  ps->Render();
  // Two grey-tinted green particles added on black: 0x80 twice.
  uint32_t c = pixel(50, 50);
  // Half grey times full green is about 0x7F or 0x80 per particle, so two added give roughly 0xFE.
  // Normal blending would show a single layer, near 0x80. The tolerance of 3 absorbs rounding.
  EXPECT_TRUE(gltest::near(imagetest::rgb(c), 0x00FE00u, 3)) << std::hex << c;
  // Render put the mode back after drawing additively, so later drawing isn't affected.
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
  end();
  // Without an image nothing is drawn, and nothing fails.
  ps->SetImage(nullptr, nullptr);
  begin();
  ps->Render();
  EXPECT_EQ(imagetest::rgb(pixel(50, 50)), 0u);
  end();
}
