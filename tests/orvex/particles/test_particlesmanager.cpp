/*
 * Checks the path from config.ini to running particle systems. The manager turns config sections
 * into templates, Add copies a template into a numbered group, and Update and Render walk the
 * groups they are given, in that order. Systems added with auto-erase leave the manager on an
 * Update after they have finished, and death callbacks may add or erase systems while that walk is
 * under way. One fixture runs without images and reads the log file; the other loads real images
 * and checks drawn pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/util/a_random.h"
#include "support/test_support.h"

namespace {

// With emitter_life 0, firing releases the three particles at once and the emitter is done. They
// live 0.2 s, which is four steps at 20 fps.
const char* kBurst = "fps 20\nemitter_life 0\nemit_per_sec 3\nparticle_life 0.2 0.2\nvelocity 0 0\n";
const char* kStream = "fps 20\nemit_per_sec 20\nparticle_life 1 1\n";

// A manager over templates written into a temporary folder, with the log captured.
class ManagerTest : public ::testing::Test {
 protected:
  // The files must exist before the manager is built, because its constructor reads them. The
  // second [stream] section points at burst.txt and [missing] names a file that is never written;
  // the first test depends on both.
  ManagerTest() {
    a_srand(7);
    a_logOpen(tmp.file("orvex.log"));
    testsupport::writeFile(tmp.file("burst.txt"), kBurst);
    testsupport::writeFile(tmp.file("stream.txt"), kStream);
    testsupport::writeFile(tmp.file("config.ini"),
                           "[burst]\nSystem = burst.txt\nImage = dot\n"
                           "[stream]\nSystem = stream.txt\nImage = dot\n"
                           "[stream]\nSystem = burst.txt\n"
                           "[missing]\nSystem = nothing.txt\n");
    manager = std::make_unique<aParticlesManager>(tmp.file("config.ini"), tmp.path() + "/", nullptr);
  }
  ~ManagerTest() override {
    // Members are destroyed after this body has run, so without the explicit reset the manager
    // would outlive the open log.
    manager.reset();
    a_logClose();
  }
  // The file is read while the log is still open, so this relies on lines reaching the disk as
  // they are written.
  std::string log() { return testsupport::readFile(tmp.file("orvex.log")); }

  testsupport::TempDir tmp;
  std::unique_ptr<aParticlesManager> manager;
};

}  // namespace

TEST_F(ManagerTest, TemplatesByExactName) {
  // A later section of the same name replaces the template.
  ASSERT_NE(manager->GetTemplate("stream"), nullptr);
  // Zero comes from burst.txt; stream.txt sets no emitter_life and would leave the default of -1.
  EXPECT_EQ(manager->GetTemplate("stream")->emitterLife, 0.0f);
  ASSERT_NE(manager->GetTemplate("missing"), nullptr);
  // A template whose file can't be read still exists, with fps 0.
  EXPECT_EQ(manager->GetTemplate("missing")->fps, 0u);

  EXPECT_EQ(manager->Add("BURST", D3DXVECTOR2(1, 1), 0, true, true), nullptr);
  EXPECT_NE(log().find("aParticlesManager::Add() - system template 'BURST' not found!"), std::string::npos);
  EXPECT_EQ(manager->GetSystemsCount(), 0u);

  // The arguments after the position are the group, whether to auto-erase, and whether to fire at
  // once.
  aParticleSystem* ps = manager->Add("burst", D3DXVECTOR2(30, 40), 0, false, true);
  ASSERT_NE(ps, nullptr);
  EXPECT_NE(ps, manager->GetTemplate("burst"));
  EXPECT_EQ(ps->GetEmitterPos().x, 30.0f);
  EXPECT_EQ(ps->GetParticlesAlive(), 3u);
  EXPECT_EQ(manager->GetTemplate("burst")->GetParticlesAlive(), 0u);

  // Erasing a system the manager doesn't run changes nothing.
  aParticleSystem foreign(tmp.file("burst.txt"));
  // This system lives on the stack, so the manager must leave it alone and not delete it.
  manager->EraseSystem(&foreign);
  manager->EraseSystem(nullptr);
  EXPECT_EQ(manager->GetSystemsCount(), 1u);
  manager->EraseSystem(ps);
  EXPECT_EQ(manager->GetSystemsCount(), 0u);
}

TEST_F(ManagerTest, UpdateStepsOnlyTheListedGroups) {
  // The fixture's own config maps stream to the burst file, so this test needs a new config and a
  // second manager. The new manager is built before the assignment destroys the old one.
  testsupport::writeFile(tmp.file("config.ini"), "[stream]\nSystem = stream.txt\n");
  manager = std::make_unique<aParticlesManager>(tmp.file("config.ini"), tmp.path() + "/", nullptr);
  aParticleSystem* g0 = manager->Add("stream", D3DXVECTOR2(0, 0), 0, true, true);
  aParticleSystem* g1 = manager->Add("stream", D3DXVECTOR2(0, 0), 1, true, true);
  aParticleSystem* g2 = manager->Add("stream", D3DXVECTOR2(0, 0), 2, true, true);
  // The group list has a varying length and must end with -1.
  manager->Update(0.5f, 0, 1, -1);
  EXPECT_NEAR(g0->GetCurrentTime(), 0.5, 1e-6);
  EXPECT_NEAR(g1->GetCurrentTime(), 0.5, 1e-6);
  EXPECT_EQ(g2->GetCurrentTime(), 0.0);
  // A group listed twice is stepped twice.
  manager->Update(0.25f, 2, 2, -1);
  // Five steps of 0.05 s for each mention of group 2 give 0.5, while group 0 keeps its earlier
  // time.
  EXPECT_NEAR(g2->GetCurrentTime(), 0.5, 1e-6);
  EXPECT_NEAR(g0->GetCurrentTime(), 0.5, 1e-6);
}

TEST_F(ManagerTest, AutoEraseOnceFinished) {
  aParticleSystem* burst = manager->Add("burst", D3DXVECTOR2(0, 0), 0, true, true);
  aParticleSystem* kept = manager->Add("burst", D3DXVECTOR2(0, 0), 0, false, true);
  manager->Add("burst", D3DXVECTOR2(0, 0), 0, true, false);  // never fired, no particles
  manager->Add("burst", D3DXVECTOR2(0, 0), 3, true, false);  // another group: untouched
  ASSERT_EQ(manager->GetSystemsCount(), 4u);
  manager->Update(0.05f, 0, -1);
  EXPECT_EQ(manager->GetSystemsCount(), 3u);
  // Erased on the first Update after the last particle died, not on the one it died in.
  int updates = 0;
  // burst can still be read here because its removal waits for the next Update. The limit of 100
  // turns an endless system into a failure instead of a hang.
  while (burst->GetParticlesAlive() > 0 && updates < 100) {
    manager->Update(0.05f, 0, -1);
    ++updates;
  }
  EXPECT_EQ(kept->GetParticlesAlive(), 0u);
  EXPECT_EQ(manager->GetSystemsCount(), 3u);
  manager->Update(0.05f, 0, -1);
  EXPECT_EQ(manager->GetSystemsCount(), 2u);
  // The one without auto-erase stays, idle, until fired again.
  manager->Update(0.05f, 0, -1);
  EXPECT_EQ(manager->GetSystemsCount(), 2u);
  kept->Fire();
  EXPECT_EQ(kept->GetParticlesAlive(), 3u);
}

TEST_F(ManagerTest, DeathCallbacksMayAddAndEraseDuringUpdate) {
  // Both callbacks get this through their data pointer, since the lambdas capture nothing.
  struct Ctx {
    aParticlesManager* manager;
    std::vector<aParticleSystem*> added;
    aParticleSystem* eraseMe = nullptr;
  } ctx{manager.get(), {}, nullptr};
  // Each dying particle of the first burst starts a new burst where it died (fireworks).
  auto spawn = [](aParticleSystem*, aParticle* particle, void* data) {
    Ctx* c = static_cast<Ctx*>(data);
    c->added.push_back(c->manager->Add("burst", particle->position, 0, true, true));
  };
  aParticleSystem* first = manager->Add("burst", D3DXVECTOR2(5, 5), 0, true, true);
  // Particles are already alive here, but none can die before Update, so setting the callback
  // after Add misses no death.
  first->OnParticleDead(spawn, &ctx);
  // A system that erases itself from its own death callback.
  aParticleSystem* selfErasing = manager->Add("burst", D3DXVECTOR2(9, 9), 0, true, true);
  ctx.eraseMe = selfErasing;
  selfErasing->OnParticleDead(
      [](aParticleSystem* system, aParticle*, void* data) {
        Ctx* c = static_cast<Ctx*>(data);
        if (system == c->eraseMe) {
          c->manager->EraseSystem(system);
          // Clearing the mark keeps a further death in the same system from erasing it a second
          // time.
          c->eraseMe = nullptr;
        }
      },
      &ctx);
  // Five steps outlast the 0.2 s life, so all three particles of first die in this one call. The
  // callback belongs to first and not to the template, so the new bursts don't spawn more.
  manager->Update(0.25f, 0, -1);
  ASSERT_EQ(ctx.added.size(), 3u);
  // first (finished, erased next time) and the three new bursts; selfErasing is gone.
  EXPECT_EQ(manager->GetSystemsCount(), 4u);
  for (aParticleSystem* ps : ctx.added) {
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->GetParticlesAlive(), 3u);
    // Added during the walk: first stepped by the next Update.
    EXPECT_EQ(ps->GetCurrentTime(), 0.0);
  }
  manager->Update(0.05f, 0, -1);
  EXPECT_EQ(manager->GetSystemsCount(), 3u);
  EXPECT_NEAR(ctx.added[0]->GetCurrentTime(), 0.05, 1e-6);
  for (int i = 0; i < 10; ++i) manager->Update(0.05f, 0, -1);
  EXPECT_EQ(manager->GetSystemsCount(), 0u);
}

namespace {

class ManagerDrawTest : public imagetest::ImageTest {};

}  // namespace

TEST_F(ManagerDrawTest, GroupsDrawInTheOrderListed) {
  put("red.png", content::encodePng(imagetest::solid(4, 4, 0xFFFF0000u)));
  put("green.png", content::encodePng(imagetest::solid(4, 4, 0xFF00FF00u)));
  // Left half white, right half blue: the rectangle shows only the blue half.
  content::RgbaImage halves(8, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) halves.set(x, y, x < 4 ? 255 : 0, x < 4 ? 255 : 0, 255, 255);
  put("halves.png", content::encodePng(halves));
  put("ImageList.txt", "red.png 8888 8888\ngreen.png 8888 8888\nhalves.png 8888 8888\n");
  // One motionless particle, three times the image size: a 4 x 4 image covers 12 x 12 pixels
  // around its position, far less than the 100 pixels between the probes.
  const std::string dot = "fps 10\nemitter_life 0\nemit_per_sec 1\nvelocity 0 0\nsize 3 3 0\n";
  put("dot.txt", dot);
  put("config.ini",
      "[red]\nSystem = dot.txt\nImage = red\n"
      "[green]\nSystem = dot.txt\nImage = green\n"
      "[blue]\nSystem = dot.txt\nImage = halves\nRect = 4 0 4 4\n"
      "[whole]\nSystem = dot.txt\nImage = halves\n"
      "[bad]\nSystem = dot.txt\nImage = halves\nRect = 1 2\n"
      "[none]\nSystem = dot.txt\nImage = nosuch\n");
  aImageManager images;
  images.LoadImages(tmp.file("ImageList.txt"), "");
  aParticlesManager manager(tmp.file("config.ini"), tmp.path() + "/", &images);
  EXPECT_EQ(manager.GetTemplate("blue")->GetTexRect(), aRect(4, 0, 4, 4));
  EXPECT_EQ(manager.GetTemplate("whole")->GetTexRect(), aRect(0, 0, 8, 4));
  // Two numbers are too few for a Rect, so the whole image is used and the log says so.
  EXPECT_EQ(manager.GetTemplate("bad")->GetTexRect(), aRect(0, 0, 8, 4));
  EXPECT_TRUE(logHas("aParticlesManager. Bad Rect in template 'bad'"));
  EXPECT_EQ(manager.GetTemplate("none")->GetImage(), nullptr);

  struct Case {
    int first, second;
    // The group listed last ends on top: 2, 0 leaves green over red, and 0, 2 leaves red over
    // green although red was added first.
    uint32_t rgb;
  } cases[] = {{2, 0, 0x00FF00u}, {0, 2, 0xFF0000u}};
  manager.Add("red", D3DXVECTOR2(100, 100), 2, false, true);
  manager.Add("green", D3DXVECTOR2(100, 100), 0, false, true);
  // In one group the oldest lies underneath; a group not listed is not drawn.
  manager.Add("green", D3DXVECTOR2(200, 100), 0, false, true);
  manager.Add("blue", D3DXVECTOR2(200, 100), 0, false, true);
  // Added last at this spot, so it would hide the blue one if group 5 were drawn.
  manager.Add("red", D3DXVECTOR2(200, 100), 5, false, true);
  manager.Add("none", D3DXVECTOR2(300, 100), 0, false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    begin();
    manager.Render(c.first, c.second, -1);
    EXPECT_EQ(imagetest::rgb(pixel(100, 100)), c.rgb);
    EXPECT_EQ(imagetest::rgb(pixel(200, 100)), 0x0000FFu);
    EXPECT_EQ(imagetest::rgb(pixel(300, 100)), 0u);
    end();
  }
}
