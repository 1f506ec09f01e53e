// The demo's first images, painted procedurally: a checker, a colour gradient fading out,
// a soft round glow, a shaded ball (PNG with alpha) and a backdrop (JPEG).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "content.h"
#include "image_encode.h"

namespace {

using Image = content::RgbaImage;

Image checker() {
  Image img(256, 256);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Integer division numbers the squares of 32 pixels, and an odd sum is dark: (40, 10) gives
      // 1 + 0 and is dark, while the top left square is light.
      bool dark = ((x / 32) + (y / 32)) % 2 != 0;
      img.setUnit(x, y, dark ? 0.18f : 0.85f, dark ? 0.22f : 0.78f, dark ? 0.30f : 0.62f, 1.0f);
    }
  return img;
}

Image gradient() {
  Image img(256, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Dividing by the size minus one lets u and v reach exactly 1 in the last column and row, so
      // the bottom row ends at alpha 0.
      float u = float(x) / float(img.width - 1), v = float(y) / float(img.height - 1);
      img.setUnit(x, y, 1.0f - u, 0.5f + 0.5f * std::sin(u * 3.14159f), u, 1.0f - v);
    }
  return img;
}

Image glow() {
  Image img(128, 128);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float dx = (float(x) + 0.5f - 64.0f) / 64.0f, dy = (float(y) + 0.5f - 64.0f) / 64.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // The corners lie beyond d = 1; without the cut at 0, squaring a negative number would light
      // them up again.
      float a = std::pow(std::max(0.0f, 1.0f - d), 2.0f);
      img.setUnit(x, y, 1.0f, 0.85f, 0.45f + 0.5f * a, a);
    }
  return img;
}

Image ball() {
  Image img(64, 64);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float dx = (float(x) + 0.5f - 32.0f) / 30.0f, dy = (float(y) + 0.5f - 32.0f) / 30.0f;
      float d2 = dx * dx + dy * dy;
      // Lit from the top left; the rim is antialiased over one pixel.
      float z = std::sqrt(std::max(0.0f, 1.0f - d2));
      // On a unit sphere the point (dx, dy, z) is also the surface normal. This is its dot product
      // with the light direction (-1, -1, 1), divided by that vector's length, the root of 3, so
      // light is at most 1 on the ball.
      float light = std::max(0.0f, (-dx - dy + z) / 1.7320508f);
      float edge = std::clamp((1.0f - std::sqrt(d2)) * 30.0f, 0.0f, 1.0f);
      img.setUnit(x, y, 0.25f + 0.7f * light, 0.12f + 0.35f * light, 0.10f + 0.2f * light, edge);
    }
  return img;
}

Image backdrop() {
  Image img(845, 768);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float u = float(x) / float(img.width), v = float(y) / float(img.height);
      // The hill line as a share of the picture's height, between 0.53 and 0.71. v grows
      // downwards, so a smaller v is sky.
      float hill = 0.62f + 0.06f * std::sin(u * 9.0f) + 0.03f * std::sin(u * 23.0f + 1.3f);
      if (v < hill)
        img.setUnit(x, y, 0.20f + 0.35f * v, 0.28f + 0.40f * v, 0.55f + 0.25f * v, 1.0f);
      else
        img.setUnit(x, y, 0.16f + 0.1f * (1.0f - v), 0.30f + 0.15f * std::sin(u * 40.0f) * 0.2f, 0.14f, 1.0f);
    }
  return img;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/demo/";
  content::write(root, dir + "checker.png", content::encodePng(checker()));
  content::write(root, dir + "gradient.png", content::encodePng(gradient()));
  content::write(root, dir + "glow.png", content::encodePng(glow()));
  content::write(root, dir + "ball.png", content::encodePng(ball()));
  content::write(root, dir + "backdrop.jpg", content::encodeJpeg(backdrop(), 90));
}

}  // namespace

CONTENT_GENERATOR(images, generate);
