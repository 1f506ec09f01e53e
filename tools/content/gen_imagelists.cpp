// The image lists of the showcase: PNG, JPEG and JNG images (the JNG files assembled by our
// own encoder, with and without alpha), a name with a blank in a subfolder, an animation
// strip, and a second list in its own group.
#include <algorithm>
#include <cmath>
#include <string>

#include "content.h"
#include "image_encode.h"

namespace {

using content::RgbaImage;

// A round medal: gold ring, dark centre, star; antialiased rim.
RgbaImage badge() {
  RgbaImage img(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      float dx = float(x) + 0.5f - 48, dy = float(y) + 0.5f - 48, d = std::sqrt(dx * dx + dy * dy);
      // Opaque up to a distance of 45 and gone at 46, so the rim is one pixel wide.
      float a = std::clamp(46.0f - d, 0.0f, 1.0f);
      float angle = std::atan2(dy, dx);
      // The star's outline as a radius for each angle: it swings between 12 and 32 five times per
      // turn, with one point at angle 0, to the right. It stays below 38, so testing for the ring
      // first cuts no point off.
      float star = 22.0f + 10.0f * std::cos(5.0f * angle);
      if (d > 38)
        img.setUnit(x, y, 0.95f, 0.75f, 0.25f, a);
      else if (d < star)
        img.setUnit(x, y, 1.0f, 0.9f, 0.4f, 1);
      else
        img.setUnit(x, y, 0.35f, 0.15f, 0.1f, 1);
    }
  return img;
}

RgbaImage sky() {
  RgbaImage img(256, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 256; ++x) {
      float v = float(y) / 127.0f, u = float(x) / 255.0f;
      float cloud = 0.5f + 0.5f * std::sin(u * 12.0f + std::sin(v * 7.0f) * 2.0f) * std::sin(v * 5.0f + 1.0f);
      img.setUnit(x, y, 0.3f + 0.5f * v * cloud, 0.45f + 0.35f * v, 0.85f - 0.2f * v, 1);
    }
  return img;
}

// A lantern with a soft transparent halo (alpha in every step from 0 to 255).
RgbaImage lantern() {
  RgbaImage img(96, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 96; ++x) {
      // The halo is an ellipse around (48, 70) with half axes 48 and 58, and d = 1 is its edge.
      // Further out 1 - d is negative and its square would grow again, which is why it is cut at 0
      // before pow().
      float dx = (float(x) + 0.5f - 48) / 48, dy = (float(y) + 0.5f - 70) / 58;
      float d = std::sqrt(dx * dx + dy * dy);
      bool body = std::fabs(float(x) - 48) < 16 && y > 46 && y < 100;
      // The half width goes from 22 at y = 34 down to 14.8 at y = 46, so the cap narrows towards
      // the body.
      bool cap = std::fabs(float(x) - 48) < 22 - (float(y) - 34) * 0.6f && y >= 34 && y <= 46;
      if (body)
        img.setUnit(x, y, 1.0f, 0.8f, 0.3f + 0.2f * std::fabs(float(x) - 48) / 16, 1);
      else if (cap || (y > 100 && y < 106 && std::fabs(float(x) - 48) < 20))
        img.setUnit(x, y, 0.2f, 0.18f, 0.15f, 1);
      else
        img.setUnit(x, y, 1.0f, 0.85f, 0.5f, std::pow(std::max(0.0f, 1.0f - d), 2.0f) * 0.8f);
    }
  return img;
}

RgbaImage stone() {
  RgbaImage img(128, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x) {
      float n = 0.5f + 0.25f * std::sin(float(x) * 0.31f + float(y) * 0.17f) + 0.15f * std::sin(float(x * y) * 0.013f);
      // Two of every 32 rows are mortar, and two of every 64 columns, shifted by 32 from one
      // course to the next: the upright joints start at x = 0 and 64 in the first course and at 32
      // and 96 in the second.
      bool mortar = y % 32 < 2 || (x + (y / 32) * 32) % 64 < 2;
      float v = mortar ? 0.25f : 0.45f + 0.3f * n;
      img.setUnit(x, y, v, v * 0.95f, v * 0.85f, 1);
    }
  return img;
}

RgbaImage seaView() {
  RgbaImage img(160, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) {
      float v = float(y) / 99.0f;
      if (y < 50)
        img.setUnit(x, y, 0.6f + 0.3f * v, 0.75f + 0.2f * v, 0.95f, 1);
      else
        img.setUnit(x, y, 0.05f, 0.3f + 0.2f * std::sin(float(x) * 0.3f + float(y)) * 0.3f, 0.5f - 0.2f * v, 1);
    }
  return img;
}

// Eight frames of 64 x 64 in 4 columns and 2 rows: a ball that bounces and squashes.
RgbaImage walker() {
  RgbaImage img(256, 128);
  for (int f = 0; f < 8; ++f) {
    int ox = (f % 4) * 64, oy = (f / 4) * 64;
    float t = float(f) / 8.0f;
    // Rises from 0 in frame 0 to 1 in frame 4 and falls again, which moves the centre from y = 50
    // up to 16 and back.
    float height = std::fabs(std::sin(t * 3.14159265f));
    float cy = 50.0f - 34.0f * height, squash = f == 0 ? 0.7f : 1.0f;
    // Only frame 0, the lowest, is squashed: rx is about 14.3 and ry 8.4. Dividing by the root
    // keeps rx * rx * ry at 12 cubed, so the ball keeps its volume.
    float rx = 12.0f / std::sqrt(squash), ry = 12.0f * squash;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        float dx = (float(x) + 0.5f - 32) / rx, dy = (float(y) + 0.5f - cy) / ry;
        float d = std::sqrt(dx * dx + dy * dy);
        float a = std::clamp((1.0f - d) * 12.0f, 0.0f, 1.0f);
        float light = std::clamp(0.6f - 0.4f * (dx + dy), 0.0f, 1.0f);
        bool shadow = y >= 60 && y < 63 && std::fabs(float(x) - 32) < 14 - 6 * height;
        // The ball is tested first, so the shadow fills only pixels the ball leaves empty.
        if (a > 0)
          img.setUnit(ox + x, oy + y, 0.3f + 0.7f * light, 0.2f + 0.3f * light, 0.8f, a);
        else
          img.setUnit(ox + x, oy + y, 0, 0, 0, shadow ? 0.35f : 0);
      }
  }
  return img;
}

RgbaImage coin() {
  RgbaImage img(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      float dx = float(x) + 0.5f - 16, dy = float(y) + 0.5f - 16, d = std::sqrt(dx * dx + dy * dy);
      img.setUnit(x, y, 0.95f, 0.8f - 0.01f * d, 0.2f, std::clamp(15.0f - d, 0.0f, 1.0f));
    }
  return img;
}

RgbaImage key() {
  RgbaImage img(48, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 48; ++x) {
      float dx = float(x) - 10, dy = float(y) - 12, d = std::sqrt(dx * dx + dy * dy);
      bool ring = d < 9 && d > 4;
      bool shaft = x > 18 && x < 46 && y > 10 && y < 14;
      bool teeth = (x > 36 && x < 40 && y >= 14 && y < 19) || (x > 42 && x < 46 && y >= 14 && y < 20);
      // The outline is hard, with alpha either 0 or 1. The colour is the same for every pixel,
      // transparent ones included, so lossy coding of it has no edge to blur.
      img.setUnit(x, y, 0.8f, 0.7f, 0.5f, ring || shaft || teeth ? 1.0f : 0.0f);
    }
  return img;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/showcase/";
  content::write(root, dir + "badge.png", content::encodePng(badge()));
  content::write(root, dir + "sky.jpg", content::encodeJpeg(sky(), 90));
  content::write(root, dir + "lantern.jng", content::encodeJng(lantern(), 92, true));
  content::write(root, dir + "stone.jng", content::encodeJng(stone(), 90, false));
  content::write(root, dir + "walker.png", content::encodePng(walker()));
  content::write(root, dir + "photos/sea view.jpg", content::encodeJpeg(seaView(), 88));
  // Written by hand, so each name has to match a file written above, relative to the list's own
  // folder. The line for walker.png says nothing of its 64 x 64 frames; whoever plays the strip
  // has to supply that layout.
  content::write(root, dir + "ImageList.txt",
                 "badge.png 8888 8888\n"
                 "sky.jpg 0565 8888\n"
                 "lantern.jng 8888 8888\n"
                 "stone.jng 0565 0565\n"
                 "walker.png 8888 8888\n"
                 "photos/sea view.jpg 0565 0565\n");
  content::write(root, dir + "icons/coin.png", content::encodePng(coin()));
  content::write(root, dir + "icons/key.jng", content::encodeJng(key(), 95, true));
  content::write(root, dir + "icons/ImageList.txt",
                 "coin.png 4444 8888\n"
                 "key.jng 1555 8888\n");
}

}  // namespace

CONTENT_GENERATOR(imagelists, generate);
