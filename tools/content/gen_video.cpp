// The title screen's looping waves movie: rows of sea bands whose crests travel and
// sway, periodic over the movie's length so that the loop has no seam.
#include <cmath>
#include <cstdint>

#include "content.h"
#include "video_encode.h"

namespace {

const int kWidth = 320, kHeight = 240, kFps = 15, kFrames = 45;

uint32_t wavePixel(int f, int x, int y) {
  const double twoPi = 6.283185307179586;
  double phase = twoPi * f / kFrames;
  double depth = double(y) / kHeight;
  // Nearer bands are taller and move faster; whole cycles per loop keep it seamless.
  double crest = std::sin(x * (0.05 - 0.03 * depth) + phase * (1 + int(depth * 3)) + y * 0.21) +
                 0.5 * std::sin(x * 0.013 - phase * 2 + y * 0.07);
  double light = 0.5 + 0.25 * crest;
  double foam = crest > 1.2 ? (crest - 1.2) * 2.5 : 0;
  auto channel = [&](double base, double gain) {
    double v = base + gain * light + 255 * foam;
    return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  // Posterised to few levels: qtrle stores runs, and the movie stays small.
  auto level = [](uint32_t v) { return v & 0xE0u; };
  return level(channel(10, 60 - 30 * depth)) << 16 | level(channel(60, 90)) << 8 | level(channel(110, 120));
}

void generate(const std::string& root) {
  content::write(root, "gameres/video/waves.mov",
                 content::encodeQtrleMovie(kWidth, kHeight, kFps, kFrames, 15, wavePixel));
}

}  // namespace

CONTENT_GENERATOR(video, generate);
