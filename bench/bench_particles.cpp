// bench-libs: orvex_particles orvex_application orvex_platform
// Four particle systems of 1000 live particles each, through the graph server on SDL's
// offscreen driver (unless SDL_VIDEODRIVER says otherwise): the median time of one fixed
// step of all four (Update), and of filling the shared vertex buffer and drawing all four
// (Render, finished with glFinish), over 200 frames.
#include <GL/gl.h>
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/kernel/a_application.h"
#include "orvex/particles/a_particlesystem.h"
#include "orvex/util/a_random.h"

namespace {

// Both counts also feed the printed figures: four systems give the particle total each median is
// divided by, and 200 frames give 200 samples a series.
const int kFrames = 200;
const int kSystems = 4;

}  // namespace

int main() {
  // The final 0 leaves a driver already set in the environment alone; it has to be in place before
  // the graph server starts up.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  a_srand(1);
  aApplication app;
  aApplication::desktopRect = {0, 0, 1280, 1024};
  std::unique_ptr<aGraphServer> gs;
  // A failed start arrives as a thrown int32_t, not a null pointer. The pointer is declared
  // outside the block so that the server outlives it.
  try {
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
  } catch (int32_t code) {
    std::fprintf(stderr, "no graph server (%d)\n", code);
    return 1;
  }

  // A 16 x 16 soft white dot.
  aImage dot;
  dot.create(16, 16);
  aImage::LockInfo lock;
  if (!dot.lock(lock, nullptr, false)) return 1;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Coordinates are doubled because the centre, 7.5, lies between pixels. The four middle
      // pixels get d = 2 and alpha 239, a corner gets d = 30 and alpha 255 - 240 = 15, so the dot
      // fades outwards and the clamp at 0 is not reached at this size.
      int d = std::abs(2 * x - 15) + std::abs(2 * y - 15);
      // Alpha goes in the top byte over white; pitch steps through the data in elements here, not
      // in bytes.
      lock.data[y * lock.pitch + x] = uint32_t(std::max(0, 255 - d * 8)) << 24 | 0xFFFFFFu;
    }
  dot.GetImageValue()->iTexture[aImage::tNormal]->texture->UnlockRect(0);

  char dir[] = "/tmp/bench_particles_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string file = std::string(dir) + "/many.txt";
  if (FILE* f = std::fopen(file.c_str(), "w")) {
    // At 100000 particles a second, one step of 1/60 s is due about 1667, more than the maximum of
    // 1000, so a single step is enough to fill a system.
    std::fputs("max_particles 1000\nfps 60\nemit_per_sec 100000\nparticle_life 1000 1000\nvelocity 5 40\n"
               "gravity 2 6\nradial_acc -1 1\ntangential_acc -2 2\nspin 0 6 1\nsize 1 0.5 0.5\n"
               "emitter_size 0 50\ncolor ffffffff 00ff8040 0.5 0.5\nblend_mode 1\n",
               f);
    std::fclose(f);
  }
  std::vector<std::unique_ptr<aParticleSystem>> systems;
  for (int i = 0; i < kSystems; ++i) {
    systems.push_back(std::make_unique<aParticleSystem>(file));
    systems.back()->SetImage(&dot, nullptr);
    systems.back()->FireAt(D3DXVECTOR2(200.0f + 200.0f * float(i), 384.0f));
    // This first step does the filling before the clock starts, so the timed steps work on full
    // systems.
    systems.back()->Update(1.0f / 60);
  }
  std::remove(file.c_str());
  rmdir(dir);
  // The costs per particle below divide by the full count, so a system that is not full would make
  // them wrong; the run stops instead.
  for (auto& ps : systems)
    if (ps->GetParticlesAlive() != aParticleSystem::kMaxParticles) {
      std::fprintf(stderr, "only %u particles alive\n", ps->GetParticlesAlive());
      return 1;
    }

  std::vector<double> update, render;
  for (int f = 0; f < kFrames; ++f) {
    auto t0 = bench::Clock::now();
    for (auto& ps : systems) ps->Update(1.0f / 60);
    update.push_back(bench::msSince(t0));
    gs->beginScene();
    // Waits for the GL work issued so far, beginScene's included, so that it is not charged to the
    // drawing.
    glFinish();
    t0 = bench::Clock::now();
    for (auto& ps : systems) ps->Render();
    // Flush passes on what the device still holds and glFinish waits until it is drawn; stopping
    // the clock without them would miss part of the work.
    gs->getDevice()->Flush();
    glFinish();
    render.push_back(bench::msSince(t0));
    gs->endScene();
  }
  const double particles = kSystems * double(aParticleSystem::kMaxParticles);
  std::printf("particles: %d systems x %u particles, %d frames\n", kSystems, aParticleSystem::kMaxParticles, kFrames);
  // Milliseconds times 1e6 are nanoseconds, shared among 4000 particles: a median of 0.4 ms prints
  // as 100 ns.
  std::printf("  update (one step)  median %.3f ms  (%.1f ns a particle)\n", bench::median(update),
              bench::median(update) * 1e6 / particles);
  std::printf("  render (fill+draw) median %.3f ms  (%.1f ns a particle)\n", bench::median(render),
              bench::median(render) * 1e6 / particles);
  gs.reset();
  return 0;
}
