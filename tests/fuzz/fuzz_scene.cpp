// Particle files and the particle template file, GUI scripts, region bitmaps and movies:
// the readers above the graph server, each stepped (and the GUI drawn) after its load.
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/particles/a_particlesmanager.h"
#include "orvex/particles/a_particlesystem.h"
#include "orvex/video/a_theoravideo.h"

namespace {

// A few frames of 1/60 s and one long stall.
void stepParticles(aParticleSystem& system) {
  system.Fire();
  for (int i = 0; i < 4; ++i) system.Update(1.0f / 60);
  // One step of two seconds, 120 times the step before it, makes the system catch up at once.
  system.Update(2.0f);
}

}  // namespace

int fuzz_particlefile(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  aParticleSystem system(fuzz::put("particles/system.txt", data, size));
  stepParticles(system);
  // Copied only after stepping, so the copy is taken from a system that has already run. It is
  // then updated by itself while the original still exists.
  aParticleSystem copy(system);
  copy.Update(1.0f / 60);
  return 0;
}

int fuzz_particletemplates(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  std::string config = fuzz::put("particles/config.ini", data, size);
  aImageManager images;
  aParticlesManager manager(config, fuzz::workDir() + "particles/", &images);
  manager.Add("sparkles", D3DXVECTOR2(100, 100), 1, true, true);
  manager.Update(1.0f / 60, 1, -1);
  return 0;
}

int fuzz_guiscript(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  // Made on the first run and kept for the life of the process, so later inputs share one input
  // server.
  static aInputServer* input = new aInputServer();
  (void)input;
  aImageManager images;
  aSoundManager sounds;
  // Declared after both managers, whose addresses it is given, so it is destroyed before them.
  GUI::Server server(&images, &sounds);
  server.LoadScript(fuzz::put("gui/main.agui", data, size));
  server.Initialize();
  server.Update(1.0f / 60);
  aGraphServer* graph = aGraphServer::GetInstance();
  // Drawing and endScene happen only if the scene was begun.
  if (graph->beginScene()) {
    server.Render();
    graph->endScene();
  }
  return 0;
}

int fuzz_region(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  GUI::Region region;
  region.LoadFromBitmap(fuzz::put("regions/mask.bmp", data, size));
  unsigned w = region.GetWidth(), h = region.GetHeight();
  // First, middle, last, one past the end and the largest unsigned value: a height of 8 gives 0,
  // 4, 7, 8 and 4294967295. An empty region gives 0 for the last row instead of wrapping below
  // zero.
  for (unsigned y : {0u, h / 2, h ? h - 1 : 0u, h, ~0u})
    for (unsigned x : {0u, w / 2, w ? w - 1 : 0u, w, ~0u}) region.GetMaskBitAt(x, y);
  return 0;
}

int fuzz_movie(const uint8_t* data, size_t size) {
  fuzz::needGraphServer();
  aTheoraVideo movie;
  // Frames are stepped only when playback starts, about half a second and then a 30 second jump;
  // Stop runs either way.
  if (movie.Play(fuzz::put("video/movie.mov", data, size), true)) {
    for (int i = 0; i < 8; ++i) movie.Update(1.0f / 15);
    movie.Update(30.0f);
  }
  movie.Stop();
  return 0;
}
