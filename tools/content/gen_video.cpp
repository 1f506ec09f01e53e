// The title screen's looping waves movie: the evening sea below the horizon, long crests
// travelling under the low sun's glitter path, periodic over the movie's length so that the
// loop has no seam. The title screen draws it at full width along the bottom of the screen.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content.h"
#include "video_encode.h"

namespace {

const int kWidth = 1024, kHeight = 208, kFps = 15, kFrames = 45;
// The sun stands over this column of the sky picture.
const double kSunX = 610;

uint32_t wavePixel(int f, int x, int y) {
  const double twoPi = 6.283185307179586;
  double phase = twoPi * f / kFrames;
  double v = double(y) / (kHeight - 1);
  // Rows near the horizon each carry their own thin crests; nearer, a crest spans a few
  // rows and is longer.
  int band = y / (1 + int(4 * v * v));
  auto hash = [](double n) {
    double h = std::sin(n * 12.9898 + 78.233) * 43758.5453;
    return h - std::floor(h);
  };
  double j1 = hash(band), j2 = hash(band + 0.5);
  double k = 0.09 / (0.35 + 2.5 * v);
  // Whole cycles per loop keep it seamless.
  double crest = std::sin(x * k + phase * (1 + int(j1 * 2)) + j1 * twoPi) +
                 0.7 * std::sin(x * k * 2.7 - phase * (1 + int(j2 * 2)) + j2 * twoPi);
  // The sea darkens from the glowing horizon towards the viewer.
  double r = std::max(26.0, 215 - 480 * v), g = std::max(24.0, 135 - 290 * v), b = std::max(58.0, 122 - 100 * v);
  double sun = std::exp(-std::pow((x - kSunX) / (24 + 200 * v), 2.0));
  if (crest > 1.05) {
    // Lit crests: gold in the sun's path, violet elsewhere.
    r += 60 + 150 * sun;
    g += 40 + 120 * sun;
    b += 50 + 30 * sun;
  } else if (crest > 0.6) {
    r += 25 + 70 * sun;
    g += 15 + 50 * sun;
    b += 25 + 10 * sun;
  } else if (crest < -1.1) {
    r *= 0.72;
    g *= 0.72;
    b *= 0.8;
  }
  auto channel = [](double c) { return uint32_t(c < 0 ? 0 : c > 255 ? 255 : c) & 0xF8u; };
  return channel(r) << 16 | channel(g) << 8 | channel(b);
}

void generate(const std::string& root) {
  content::write(root, "gameres/video/waves.mov",
                 content::encodeQtrleMovie(kWidth, kHeight, kFps, kFrames, 15, wavePixel));
}

}  // namespace

CONTENT_GENERATOR(video, generate);
