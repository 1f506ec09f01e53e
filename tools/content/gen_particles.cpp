// The demo particle systems: three templates (sparkles, smoke, a one-shot burst) in
// "data:particles/config.ini", their particle files, and their procedurally painted
// particle images with the image list the game loads them by.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "content.h"
#include "image_encode.h"

namespace {

// White with an alpha falling off from the centre: shape(d) for d the distance from the
// centre, 1 at the rim.
template <class Shape>
content::RgbaImage whiteShape(int size, Shape shape) {
  content::RgbaImage img(size, size);
  const float half = float(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
      img.set(x, y, 255, 255, 255, content::unitByte(shape(dx, dy)));
    }
  return img;
}

content::RgbaImage softDot() {
  return whiteShape(32, [](float dx, float dy) {
    float d = std::sqrt(dx * dx + dy * dy);
    return std::pow(std::max(0.0f, 1.0f - d), 1.5f);
  });
}

// A four-pointed glint: thin bright rays over a small core.
content::RgbaImage spark() {
  return whiteShape(32, [](float dx, float dy) {
    float d = std::sqrt(dx * dx + dy * dy);
    float rays = std::max(0.0f, 1.0f - std::fabs(dx) * 12.0f) * (1.0f - std::fabs(dy)) +
                 std::max(0.0f, 1.0f - std::fabs(dy) * 12.0f) * (1.0f - std::fabs(dx));
    return std::max(rays, std::pow(std::max(0.0f, 1.0f - d * 2.5f), 1.2f));
  });
}

// A cloudy puff: a soft disc broken up by a few fixed waves so that it isn't a clean dot.
content::RgbaImage puff() {
  return whiteShape(64, [](float dx, float dy) {
    float d = std::sqrt(dx * dx + dy * dy);
    float lumps = 0.75f + 0.25f * std::sin(dx * 7.0f + 1.3f) * std::sin(dy * 6.0f + 0.4f);
    return std::pow(std::max(0.0f, 1.0f - d), 1.2f) * lumps * 0.8f;
  });
}

void generate(const std::string& root) {
  const std::string dir = "gameres/particles/";
  content::write(root, dir + "dot.png", content::encodePng(softDot()));
  content::write(root, dir + "spark.png", content::encodePng(spark()));
  content::write(root, dir + "puff.png", content::encodePng(puff()));
  content::write(root, dir + "ImageList.txt", "dot.png 8888 8888\nspark.png 8888 8888\npuff.png 8888 8888\n");

  // Gold glints drifting up from a small ring, added to the scene, for ever.
  content::write(root, dir + "sparkles.txt",
                 "max_particles 200\nfps 60\nemitter_type 0\nemitter_size 0 12\nemitter_life -1\n"
                 "emit_per_sec 40\nblend_mode 1\nspread 0 6.2831855\nparticle_life 0.6 1.2\n"
                 "gravity -30 -10\nvelocity 10 30\nspin 0 3 1\nsize 1 0.2 0.5\n"
                 "color ffffe080 00ffa020 0.5 0.3\n");
  // Grey puffs rising from a line, growing and fading, blown a little to the right.
  content::write(root, dir + "smoke.txt",
                 "max_particles 150\nfps 30\nemitter_type 2\nemitter_size 20 20\nemitter_angle 0\n"
                 "emit_per_sec 12\nblend_mode 0\nspread 4.4 5.0\nparticle_life 2.5 4\ngravity -12 -6\n"
                 "wind 4 10\nvelocity 15 30\nspin 0 1.5 1\nsize 0.4 1.6 0.3\n"
                 "color a0b0b0b0 00606060 0.3 0.4\n");
  // One shot of 120 dots flung out in all directions, falling and fading: a firework.
  content::write(root, dir + "burst.txt",
                 "max_particles 120\nfps 60\nemitter_life 0\nemit_per_sec 120\nblend_mode 1\n"
                 "spread 0 6.2831855\nparticle_life 0.8 1.6\ngravity 60 90\nvelocity 60 220\n"
                 "radial_acc -40 -20\nsize 0.5 0.15 0.4\ncolor ffffffff 00ff4020 0.6 0.2\n");
  // Gold glints all along the bonus room's continue button, a shower rising as it appears
  // (the game sets the rectangle's half sizes to the button's).
  content::write(root, dir + "btn_finish_level.txt",
                 "max_particles 240\nfps 60\nemitter_type 1\nemitter_size 80 24\nemitter_life 2.5\n"
                 "emit_per_sec 120\nblend_mode 1\nspread 0 6.2831855\nparticle_life 0.6 1.4\n"
                 "gravity -40 -15\nvelocity 15 50\nspin 0 4 1\nsize 1.1 0.2 0.4\n"
                 "color ffffe890 00ffb030 0.4 0.2\n");
  // The rooms' own systems. Embers rising from the study's fire along a line.
  content::write(root, dir + "embers.txt",
                 "max_particles 120\nfps 30\nemitter_type 2\nemitter_size 50 50\nemitter_angle 0\n"
                 "emit_per_sec 14\nblend_mode 1\nspread 4.4 5.0\nparticle_life 0.8 1.6\ngravity -20 -5\n"
                 "wind -6 6\nvelocity 30 70\nsize 0.3 0.08 0.3\ncolor ffffb040 00ff4000 0.3 0.2\n");
  // A thin wisp of smoke from a candle, and steam from a spout.
  content::write(root, dir + "candle_smoke.txt",
                 "max_particles 60\nfps 30\nemitter_type 0\nemitter_size 0 2\nemit_per_sec 9\nblend_mode 0\n"
                 "spread 4.6 4.8\nparticle_life 2 3\ngravity -8 -4\nwind -4 4\nvelocity 12 20\n"
                 "spin 0 1 1\nsize 0.08 0.45 0.2\ncolor 70a8a8a8 00808080 0.2 0.3\n");
  content::write(root, dir + "steam.txt",
                 "max_particles 60\nfps 30\nemitter_type 0\nemitter_size 0 4\nemit_per_sec 7\nblend_mode 0\n"
                 "spread 4.5 4.9\nparticle_life 1.5 2.5\ngravity -10 -5\nwind 3 8\nvelocity 10 20\n"
                 "spin 0 1 1\nsize 0.2 0.8 0.2\ncolor 60e8e8e8 00ffffff 0.2 0.3\n");
  // Fireworks: the rocket, one spark shot along the shot's angle (it bursts where it dies),
  // the trail of sparks that follows it, and a gold and a red burst.
  content::write(root, dir + "fw_rocket.txt",
                 "max_particles 1\nfps 60\nemitter_life 0\nemit_per_sec 1\nblend_mode 1\nspread 4.71 4.71\n"
                 "particle_life 0.9 1.1\ngravity 60 70\nvelocity 170 190\nsize 0.25 0.15 0\n"
                 "color ffffe0a0 ffffc060 0 0\n");
  content::write(root, dir + "fw_trail.txt",
                 "max_particles 80\nfps 60\nemitter_type 0\nemitter_size 0 1\nemitter_life -1\nemit_per_sec 50\n"
                 "blend_mode 1\nspread 0 6.2831855\nparticle_life 0.3 0.6\ngravity 20 40\nvelocity 2 8\n"
                 "size 0.18 0.05 0.2\ncolor ffffd080 00a04010 0.3 0.2\n");
  for (const auto& [kind, colors] : {std::pair<const char*, const char*>{"gold", "ffffe070 00ff9010"}, {"red", "ffff6050 00ff2060"}})
    content::write(root, dir + "fw_burst_" + kind + ".txt",
                   std::string("max_particles 90\nfps 60\nemitter_life 0\nemit_per_sec 90\nblend_mode 1\n"
                               "spread 0 6.2831855\nparticle_life 0.7 1.3\ngravity 25 40\nvelocity 25 65\n"
                               "radial_acc -20 -10\nsize 0.3 0.1 0.3\ncolor ") + colors + " 0.4 0.2\n");
  // The library's secret panel: a puff of dust where it opens.
  content::write(root, dir + "library_panel.txt",
                 "max_particles 40\nfps 30\nemitter_life 0\nemit_per_sec 40\nblend_mode 0\nspread 0 6.2831855\n"
                 "particle_life 0.8 1.5\ngravity 10 20\nvelocity 10 40\nspin 0 1 1\nsize 0.2 0.7 0.3\n"
                 "color 90b0a080 00706050 0.2 0.3\n");
  // The safe's wheel landing on its right letter: a small one-shot shower of gold glints.
  content::write(root, dir + "safe_digit_lock.txt",
                 "max_particles 28\nfps 60\nemitter_type 1\nemitter_size 8 12\nemitter_life 0\nemit_per_sec 28\n"
                 "blend_mode 1\nspread 0 6.2831855\nparticle_life 0.4 0.9\ngravity -20 -5\nvelocity 15 45\n"
                 "spin 0 4 1\nsize 0.55 0.1 0.4\ncolor ffffe890 00ffc040 0.4 0.2\n");
  content::write(root, dir + "config.ini",
                 "; The demo particle templates: particle file, image, optional image rectangle.\n"
                 "[sparkles]\nSystem = sparkles.txt\nImage = spark\n"
                 "[smoke]\nSystem = smoke.txt\nImage = puff\n"
                 "[burst]\nSystem = burst.txt\nImage = dot\nRect = 0 0 32 32\n"
                 "[btn_finish_level]\nSystem = btn_finish_level.txt\nImage = spark\n"
                 "[embers]\nSystem = embers.txt\nImage = spark\n"
                 "[candle_smoke]\nSystem = candle_smoke.txt\nImage = puff\n"
                 "[steam]\nSystem = steam.txt\nImage = puff\n"
                 "[fw_rocket]\nSystem = fw_rocket.txt\nImage = dot\n"
                 "[fw_trail]\nSystem = fw_trail.txt\nImage = spark\n"
                 "[fw_burst_gold]\nSystem = fw_burst_gold.txt\nImage = dot\n"
                 "[fw_burst_red]\nSystem = fw_burst_red.txt\nImage = dot\n"
                 "[library_panel]\nSystem = library_panel.txt\nImage = puff\n"
                 "[safe_digit_lock]\nSystem = safe_digit_lock.txt\nImage = spark\n");
}

}  // namespace

CONTENT_GENERATOR(particles, generate);
