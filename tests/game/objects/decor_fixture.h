#pragma once
// The den of objects_fixture.h with what the decorative objects and the fireworks need: a
// second sound ("lid"), a banded panel picture, particle templates (a steady glow, one that
// never steps, the panel's effect, a rocket with its trail and burst) and probes that open
// the classes' state to the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/objects/SpyObjFireworks.h"
#include "game/objects/SpyObjMovingClouds.h"
#include "game/objects/SpyObjPanel.h"
#include "game/objects/SpyObjParticles.h"
#include "game/objects/SpyObjVegetables.h"
#include "objects_fixture.h"
#include "orvex/particles/a_particlesmanager.h"

namespace decortest {

constexpr uint32_t kRed = 0xFFFF0000u, kPanelGreen = 0xFF00FF00u, kPanelBlue = 0xFF0000FFu;

// 16 x 48, three bands of 16 rows: the closed panel red in columns 0-3, the open panel
// green in columns 4-7, what lies behind blue all over; clear elsewhere.
inline std::string panelPng() {
  content::RgbaImage img(16, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 16; ++x) {
      const int band = y / 16;
      const bool on = band == 2 || (band == 0 && x < 4) || (band == 1 && x >= 4 && x < 8);
      const uint32_t c = band == 0 ? kRed : band == 1 ? kPanelGreen : kPanelBlue;
      img.set(x, y, uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), on ? 255 : 0);
    }
  return content::encodePng(img);
}

class DecorTest : public objtest::ObjectsTest {
 protected:
  DecorTest() {
    put("gameres/rooms/den/images/ImageList.txt", "sheet.png 8888 8888\npanel.png 8888 8888\n");
    put("gameres/rooms/den/images/panel.png", panelPng());
    put("gameres/rooms/den/sounds/SoundList.txt", "ding.wav 1\nlid.wav 1\n");
    put("gameres/rooms/den/sounds/lid.wav",
        content::wavBytes(std::vector<int16_t>(size_t(44100) * 2, 6000), 44100, 2));
    put("gameres/particles/config.ini",
        "[glow]\nSystem=glow.txt\n[frozen]\nSystem=frozen.txt\n[den_lid]\nSystem=glow.txt\n"
        "[rocket]\nSystem=rocket.txt\n[trail]\nSystem=trail.txt\n[burst]\nSystem=burst.txt\n");
    put("gameres/particles/glow.txt",
        "max_particles 50\nfps 30\nemitter_life -1\nemit_per_sec 10\nparticle_life 1 1\n");
    put("gameres/particles/frozen.txt", "fps 0\nemitter_life -1\n");
    // One particle that rises for half a second.
    put("gameres/particles/rocket.txt",
        "max_particles 1\nfps 20\nemitter_life 0\nemit_per_sec 1\nparticle_life 0.5 0.5\nvelocity 100 100\n");
    put("gameres/particles/trail.txt", "fps 20\nemitter_life -1\nemit_per_sec 20\nparticle_life 0.2 0.2\n");
    put("gameres/particles/burst.txt", "fps 20\nemitter_life 0\nemit_per_sec 10\nparticle_life 0.3 0.3\n");
  }

  aParticlesManager& particles() { return *app->mParticlesMan; }
  // Steps the room's own particles (group 3) and the effects (group 2) as a room frame does.
  void stepParticles(float dt) { particles().Update(dt, 2, 3, -1); }
  // The log line of a refused or clamped value of the object: "<where> - <text>" as
  // "<where> - room 'den' object '<object>': <text>".
  static std::string fault(const std::string& line, const std::string& object) {
    const size_t dash = line.find(" - ");
    return line.substr(0, dash) + " - room 'den' object '" + object + "': " + line.substr(dash + 3);
  }
};

struct CloudsProbe : SpyObjMovingClouds {
  using SpyObjMovingClouds::SpyObjMovingClouds;
  float Pos() const { return mPos; }
  std::vector<float> Tiles(float left, float right) const {
    std::vector<float> offsets;
    ForEachTile(left, right, [&](float p) { offsets.push_back(p); });
    return offsets;
  }
  float HintClock() const { return mShowElapsed; }
};

struct PanelProbe : SpyObjPanel {
  using SpyObjPanel::SpyObjPanel;
  bool Activated() const { return m_activated; }
  aSound* ActivateSound() const { return m_sndActivate; }
  aSound* Pickup() const { return mPickupSound; }
};

struct ParticlesProbe : SpyObjParticles {
  using SpyObjParticles::SpyObjParticles;
  aParticleSystem* System() const { return mSystem; }
};

struct VegetablesProbe : SpyObjVegetables {
  using SpyObjVegetables::SpyObjVegetables;
  int Hopping() const { return m_vgtb; }
  float Elapsed() const { return m_elapsed; }
  float Height() const { return m_ampl; }
  int Count() const { return m_count; }
  void Hop(int layer, float height, float elapsed) {
    m_vgtb = layer;
    m_ampl = height;
    m_elapsed = elapsed;
  }
};

struct FireworksProbe : SpyObjFireworks {
  using SpyObjFireworks::SpyObjFireworks;
  const std::vector<ShotType>& Types() const { return m_shotTypes; }
  const std::vector<Shot>& Shots() const { return m_shotsOrder; }
  const std::list<std::unique_ptr<ActiveShot>>& InFlight() const { return m_activeShots; }
  float Time() const { return m_time; }
  int Index() const { return m_shotIndex; }
};

}  // namespace decortest
