// The start-up splash screens: the studio's card (a candle flame over "Glimwick Games" in a
// display face, centred on black) and the engine's card ("orvex" on a slate screen,
// stretched), with the settings that time them.
#include <algorithm>
#include <cmath>
#include <string>

#include "content.h"
#include "image_encode.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::over;
using paint::put;



// 640x360, transparent around the emblem and the name, so the fade colour shows through.
RgbaImage studio() {
  paint::Typesetter type;
  RgbaImage img(640, 360);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) img.set(x, y, 0, 0, 0, 0);
  // The candle's halo and flame.
  const float fx = 320, fy = 120;
  for (int y = 0; y < 240; ++y)
    for (int x = 200; x < 440; ++x) {
      float dx = (float(x) - fx) / 60, dy = (float(y) - fy) / 90;
      float halo = std::exp(-(dx * dx + dy * dy) * 2.5f) * 0.35f;
      over(img, x, y, paint::hex(0xFFB347), halo);
      // The flame: a teardrop narrowing upwards, white-hot at its base.
      float t = (float(y) - 60) / 90;
      if (t < 0 || t > 1) continue;
      float half = 22 * std::sqrt(t) * (1 - t * t * t * 0.85f) * (1 + 0.15f * std::sin(t * 9));
      float d = std::fabs(float(x) + 0.5f - fx - 4 * std::sin(t * 3.0f));
      float cov = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
      Rgb c = paint::mix(paint::hex(0xFF7A1E), paint::hex(0xFFF3C4), std::pow(t, 1.5f) * (1 - d / (half + 1)));
      over(img, x, y, c, cov);
    }
  // The wick and the candle's top.
  for (int y = 148; y < 162; ++y) over(img, 320, y, paint::hex(0x2B1A10), 1);
  for (int y = 160; y < 214; ++y)
    for (int x = 296; x < 344; ++x) {
      float shade = 0.75f + 0.25f * std::cos((float(x) - 320) / 24 * 1.4f);
      over(img, x, y, paint::scale(paint::hex(0xEFE3CC), shade), y > 208 ? float(214 - y) / 6 : 1);
    }
  Mask name(640, 360), small(640, 360);
  const std::string display = paint::urw("P052-Bold.otf"), caps = paint::urw("P052-Roman.otf");
  type.setCentred(name, display, 64, "Glimwick", 320, 290, 2);
  type.setCentred(small, caps, 24, "G A M E S", 320, 334, 6);
  for (int y = 0; y < 360; ++y)
    for (int x = 0; x < 640; ++x) {
      float t = (float(y) - 240) / 60;
      over(img, x, y, paint::mix(paint::hex(0xF7E3B4), paint::hex(0xC9964E), std::clamp(t, 0.0f, 1.0f)),
           name.get(x, y));
      over(img, x, y, paint::hex(0xB8A68A), small.get(x, y));
    }
  return img;
}

// The engine's full-screen card: a slate gradient with a faint grid, the mark and the name.
RgbaImage engine() {
  paint::Typesetter type;
  RgbaImage img(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      float d = std::hypot((float(x) - 512) / 700, (float(y) - 384) / 500);
      Rgb c = paint::mix(paint::hex(0x25303C), paint::hex(0x0D1117), std::clamp(d, 0.0f, 1.0f));
      bool grid = (x % 48 == 0 || y % 48 == 0);
      c = paint::scale(c, (grid ? 1.12f : 1.0f) * (0.97f + 0.06f * paint::noise(float(x) / 3, float(y) / 3, 5)));
      put(img, x, y, c, 1);
    }
  // The mark: a ring broken by a small orbiting dot.
  for (int y = 220; y < 420; ++y)
    for (int x = 412; x < 612; ++x) {
      float dx = float(x) + 0.5f - 512, dy = float(y) + 0.5f - 320;
      float r = std::hypot(dx, dy), a = std::atan2(dy, dx);
      float ring = std::clamp(6 - std::fabs(r - 62) + 0.5f, 0.0f, 1.0f) * (std::fabs(a + 0.8f) > 0.5f ? 1.0f : 0.0f);
      float dot = std::clamp(11 - std::hypot(dx - 62 * std::cos(-0.8f), dy - 62 * std::sin(-0.8f)) + 0.5f, 0.0f, 1.0f);
      over(img, x, y, paint::hex(0x7FD3C8), ring);
      over(img, x, y, paint::hex(0xF2B84B), dot);
    }
  Mask name(1024, 768), by(1024, 768);
  const std::string face = paint::urw("URWGothic-Demi.otf"), book = paint::urw("URWGothic-Book.otf");
  type.setCentred(name, face, 96, "orvex", 512, 500, 4);
  type.setCentred(by, book, 22, "POWERED BY THE ENGINE", 512, 545, 4);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      over(img, x, y, paint::hex(0xEAF2F4), name.get(x, y));
      over(img, x, y, paint::hex(0x8FA3AE), by.get(x, y));
    }
  return img;
}

void generate(const std::string& root) {
  content::write(root, "splashscreens/glimwick.png", content::encodePng(studio()));
  content::write(root, "splashscreens/orvex.jpg", content::encodeJpeg(engine(), 92));
  // A click on the studio's card skips the whole sequence; on the engine's, just that card.
  content::write(root, "splashscreens/settings.ini",
                 "; The start-up splash screens, in order\n"
                 "[splash]\n"
                 "image = glimwick.png\n"
                 "centered = 1\n"
                 "skip = 2\n"
                 "fadeintime = 0.8\n"
                 "showtime = 2.2\n"
                 "fadeouttime = 0.8\n"
                 "fadeincolor = 0xFF000000\n"
                 "fadeoutcolor = 0xFF000000\n"
                 "\n"
                 "[splash]\n"
                 "image = orvex.jpg\n"
                 "centered = 0\n"
                 "skip = 1\n"
                 "fadeintime = 0.6\n"
                 "showtime = 1.8\n"
                 "fadeouttime = 0.5\n"
                 "fadeincolor = 0xFF000000\n"
                 "fadeoutcolor = 0xFF000000\n");
}

}  // namespace

CONTENT_GENERATOR(splash, generate);
