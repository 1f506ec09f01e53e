// The trick watch of day eight: a gold hunter watch on green velvet, its enamel dial with
// Roman hours, the bow and crown of its winder, two blued-steel hands with their golden
// highlight frames, the glass with its reflection, the enamel lozenge that flashes at each
// hour mark (white, tinted by the game) over its setting on the velvet; and the watch sprung
// open on a sepia photograph hidden in its lid. The sounds: a bright tick and chime for a
// time set, the spring and a music-box run for the opening.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content.h"
#include "emoji.h"
#include "image_encode.h"
#include "paint.h"
#include "synth.h"
#include "trick_watch_art.h"

namespace {

using content::RgbaImage;
using paint::cover;
using paint::Mask;
using paint::Rgb;

constexpr float kPi = 3.14159265f;
constexpr int kSceneW = 845, kSceneH = 768;
// The watch centre in the scene (the screen's 601, 428 less the scene's left edge 179).
constexpr float kCx = 422, kCy = 428;
constexpr float kChipRadius = 265;
constexpr int kClockR = 240;

// Polished gold lit from the top left: t in -1..1 is the slope towards the light.
Rgb gold(float t) {
  return paint::ramp({{-1, 0x4A300A}, {-0.3f, 0x9A6E1E}, {0.3f, 0xD8A840}, {1, 0xFFF0B0}}, t * 0.5f + 0.5f);
}

// The watch face of radius R centred on (cx, cy) painted into img: the coin-edged case, the
// polished bezel, the enamel dial with its chapter ring, minute track and Roman hours.
void paintWatch(RgbaImage& img, paint::Typesetter& type, float cx, float cy, float R, bool hands) {
  const float dialR = R * 0.86f;
  Mask ink(img.width, img.height);
  const std::string face = paint::urw("C059-Roman.otf");
  const char* roman[] = {"XII", "I", "II", "III", "IIII", "V", "VI", "VII", "VIII", "IX", "X", "XI"};
  const int px = int(R * 0.14f);
  for (int h = 0; h < 12; ++h) {
    const float a = kPi / 2 - float(h) * kPi / 6;
    const float nx = cx + dialR * 0.7f * std::cos(a), ny = cy - dialR * 0.7f * std::sin(a);
    type.setCentred(ink, face, px, roman[h], int(nx), int(ny + float(px) * 0.36f));
  }
  type.setCentred(ink, paint::urw("C059-Italic.otf"), int(R * 0.07f), "Wyckholt", int(cx), int(cy - dialR * 0.34f));
  const int x0 = std::max(0, int(cx - R - 2)), x1 = std::min(img.width, int(cx + R + 2));
  const int y0 = std::max(0, int(cy - R - 2)), y1 = std::min(img.height, int(cy + R + 2));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy, r = std::hypot(dx, dy);
      if (r > R + 1) continue;
      const float theta = std::atan2(-dy, dx);
      // Towards the light (top left) on a rim: the rim's outward normal against the light.
      const float facing = (-dx - dy) / (r + 1e-3f) * 0.7071f;
      Rgb c;
      if (r > R * 0.95f) {
        // The coin edge: fine ridges round a rounded rim.
        const float across = (r - R * 0.975f) / (R * 0.025f);
        c = gold(facing * (1 - std::fabs(across)) * 0.9f - std::fabs(across) * 0.5f);
        c = paint::scale(c, 0.85f + 0.15f * std::sin(theta * 240));
      } else if (r > R * 0.885f) {
        // The bezel: a convex polished band.
        const float across = (r - R * 0.9175f) / (R * 0.0325f);
        c = gold(facing * std::cos(across * 1.2f) + 0.25f * (1 - across * across) - 0.2f);
      } else if (r > dialR) {
        c = paint::hex(0x3A260A);
      } else {
        // Enamel: warm white, faintly mottled, a touch darker at its edge.
        const float mottle = paint::fbm(dx * 0.03f, dy * 0.03f, 808, 3);
        c = paint::mix(paint::hex(0xFBF6E8), paint::hex(0xE6DCC0),
                       mottle * 0.6f + 0.4f * paint::smoothstep(dialR * 0.7f, dialR, r));
        auto ring = [&](float at, float w) { return std::clamp(w - std::fabs(r - at), 0.0f, 1.0f); };
        float line = std::max(ring(dialR * 0.93f, 1.0f), ring(dialR * 0.84f, 1.0f));
        // The minute track: a tick every minute, a longer one every five.
        const float minute = theta / (2 * kPi) * 60, nearest = std::round(minute);
        const float off = std::fabs(minute - nearest) * (2 * kPi / 60) * r;
        const bool five = int(std::lround(nearest)) % 5 == 0;
        if (r > dialR * (five ? 0.82f : 0.845f) && r < dialR * 0.93f)
          line = std::max(line, std::clamp((five ? 1.8f : 0.9f) - off, 0.0f, 1.0f));
        line = std::max(line, ink.get(x, y));
        c = paint::mix(c, paint::hex(0x1C1A26), line);
      }
      paint::over(img, x, y, c, cover(r - R));
    }
  if (!hands) return;
  // Still hands at five o'clock for the open watch.
  auto hand = [&](float angle, float length, float width) {
    const float ux = std::cos(angle), uy = -std::sin(angle);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
        const float along = dx * ux + dy * uy, side = std::fabs(-dx * uy + dy * ux);
        if (along < -length * 0.12f || along > length) continue;
        const float w = width * (1 - 0.7f * std::max(0.0f, along) / length);
        paint::over(img, x, y, paint::hex(0x1E2E70), cover(side - w));
      }
  };
  hand(kPi / 2 - 4 * kPi / 6 - kPi / 6, dialR * 0.5f, R * 0.022f);
  hand(kPi / 2, dialR * 0.8f, R * 0.014f);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      paint::over(img, x, y, gold(0.4f), cover(std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) - R * 0.035f));
}

// Deep green velvet: a soft nap, darker to the corners.
RgbaImage velvet(uint32_t seed) {
  RgbaImage img(kSceneW, kSceneH);
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float fx = float(x), fy = float(y);
      const float nap =
          paint::fbm(fx * 0.006f, fy * 0.006f, seed, 4) * 0.7f + paint::noise(fx * 0.7f, fy * 0.7f, seed + 5) * 0.3f;
      Rgb c = paint::mix(paint::hex(0x0A2418), paint::hex(0x24583C), nap);
      const float v = std::hypot((fx - kSceneW / 2.0f) / kSceneW, (fy - kSceneH / 2.0f) / kSceneH);
      paint::put(img, x, y, paint::scale(c, 1.05f - 0.9f * v * v), 1);
    }
  return img;
}

// A soft shadow: a disc of radius r at (cx, cy), blurred by `soft`.
void shadowDisc(RgbaImage& img, float cx, float cy, float rx, float ry, float soft, float strength) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float d = (std::hypot((float(x) - cx) / rx, (float(y) - cy) / ry) - 1) * std::min(rx, ry);
      const float a = strength * (1 - paint::smoothstep(-soft, soft, d));
      if (a > 0.002f) paint::over(img, x, y, {0, 0, 0}, a);
    }
}

// A lozenge along the radius: |u| / a + |v| / b <= 1, its coverage for a pixel.
float lozenge(float u, float v, float a, float b) {
  return cover((std::fabs(u) / a + std::fabs(v) / b - 1) * std::min(a, b) * 0.7f);
}

RgbaImage background() {
  RgbaImage img = velvet(1808);
  shadowDisc(img, kCx + 10, kCy + 14, kClockR + 4, kClockR + 4, 18, 0.6f);
  shadowDisc(img, kCx + 8, kCy - kClockR - 46, 70, 50, 12, 0.45f);
  // A thin gold track joins the twelve settings where the chips light up.
  for (int y = 0; y < kSceneH; ++y)
    for (int x = 0; x < kSceneW; ++x) {
      const float r = std::hypot(float(x) + 0.5f - kCx, float(y) + 0.5f - kCy);
      const float a = std::clamp(1.2f - std::fabs(r - kChipRadius), 0.0f, 1.0f) * 0.55f;
      if (a > 0) paint::over(img, x, y, paint::hex(0xB08A3A), a);
    }
  for (int h = 0; h < 12; ++h) {
    const float ang = kPi / 3 - float(h) * kPi / 6;
    const float ux = std::cos(ang), uy = -std::sin(ang);
    const float sx = kCx + kChipRadius * ux, sy = kCy + kChipRadius * uy;
    for (int y = int(sy) - 30; y < int(sy) + 30; ++y)
      for (int x = int(sx) - 30; x < int(sx) + 30; ++x) {
        const float dx = float(x) + 0.5f - sx, dy = float(y) + 0.5f - sy;
        const float u = dx * ux + dy * uy, v = -dx * uy + dy * ux;
        const float rim = lozenge(u, v, 24, 16), well = lozenge(u, v, 19, 12);
        if (rim <= 0) continue;
        const Rgb brass = gold((-dx - dy) / 30);
        const Rgb enamel = paint::mix(paint::hex(0x161A22), paint::hex(0x2C3444), paint::smoothstep(-12, 12, -dy));
        paint::over(img, x + 2, y + 3, {0, 0, 0}, rim * 0.35f);
        paint::over(img, x, y, paint::mix(brass, enamel, well), rim);
      }
  }
  return img;
}

RgbaImage clockPicture(paint::Typesetter& type) {
  RgbaImage img(2 * kClockR, 2 * kClockR);
  paintWatch(img, type, float(kClockR), float(kClockR), float(kClockR), false);
  return img;
}

// The bow (an oval ring), the knurled crown over it and the stem below, 204 x 200.
RgbaImage winderPicture() {
  RgbaImage img(204, 200);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      // The bow: a tube of radius 8 round an ellipse, shaded across the tube.
      const float ex = (fx - 102) / 60, ey = (fy - 52) / 40, er = std::hypot(ex, ey);
      const float across = (er - 1) * 48 / 8;
      if (std::fabs(across) < 1.2f) {
        const float nx = ex / (er + 1e-4f), ny = ey / (er + 1e-4f);
        paint::over(img, x, y,
                    gold(-(nx + ny) * 0.7f * across + std::sqrt(std::max(0.0f, 1 - across * across)) * 0.5f - 0.1f),
                    cover((std::fabs(across) - 1) * 8));
      }
      // The stem, a gold cylinder into the case.
      if (fy > 100) {
        const float s = (fx - 102) / 11;
        if (std::fabs(s) < 1.1f) paint::over(img, x, y, gold(-s * 0.8f + 0.1f), cover((std::fabs(s) - 1) * 11));
      }
      // The crown: a knurled barrel with rounded ends.
      const float cs = (fx - 102) / 24, ct = (fy - 88) / 20;
      const float d =
          std::max(std::fabs(cs) * 24 - 24, std::fabs(ct) * 20 - 20 + std::max(0.0f, std::fabs(cs) - 0.7f) * 10);
      if (d < 1) {
        Rgb c = gold(-cs * 0.9f + 0.15f - ct * 0.2f);
        c = paint::scale(c, 0.78f + 0.22f * std::fabs(std::sin(cs * 14)));
        if (std::fabs(std::fabs(ct) - 0.85f) < 0.08f) c = gold(-0.6f);
        paint::over(img, x, y, c, cover(d));
      }
    }
  return img;
}

// A hand pointing right from its pivot: a boss, a counterweight tail, a tapering shaft with
// a pierced ring near its tip (the minute hand) or a pierced spade (the hour hand). The top
// frame is the blued steel hand; the bottom frame a golden glow round the same shape.
RgbaImage handPicture(int w, int frameH, float pivotX, bool minute) {
  const float py = float(frameH) / 2;
  Mask shape(w, frameH), metal(w, frameH);
  for (int y = 0; y < frameH; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f, side = std::fabs(fy - py), along = fx - pivotX;
      const float len = float(w) - pivotX - 3;
      float c = cover(std::hypot(along, fy - py) - (minute ? 8.0f : 9.5f));
      c = std::max(c, cover(std::hypot(along + pivotX * 0.7f, fy - py) - 4.5f));
      if (along < 0 && along > -pivotX * 0.7f) c = std::max(c, cover(side - 2.2f));
      if (along > 0) {
        const float u = along / len;
        c = std::max(c, cover(side - (minute ? 3.4f - 1.8f * u : 4.6f - 2.2f * u)));
        const float headAt = minute ? 0.78f : 0.68f, headR = minute ? 8.0f : 11.0f, hole = minute ? 4.5f : 5.0f;
        const float hr = std::hypot(along - len * headAt, fy - py);
        c = std::max(c, std::min(cover(hr - headR), 1 - cover(hr - hole)));
        // The lance tip.
        const float tipFrom = len * (headAt + 0.04f);
        if (along > tipFrom) {
          const float t = (along - tipFrom) / (len - tipFrom);
          c = std::max(c, cover(side - (minute ? 3.2f : 5.5f) * (1 - t)));
        }
      }
      shape.at(x, y) = c;
      metal.at(x, y) = fy < py ? 1 : 0;
    }
  const Mask glow = paint::blur(shape, 3);
  RgbaImage img(w, frameH * 2);
  for (int y = 0; y < frameH; ++y)
    for (int x = 0; x < w; ++x) {
      const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
      const bool boss = std::hypot(fx - pivotX, fy - py) < (minute ? 4.0f : 5.0f);
      Rgb steel = paint::mix(paint::hex(0x101C52), paint::hex(0x4A6CC8), metal.get(x, y) * 0.8f + 0.1f);
      if (boss) steel = gold(0.5f - (fy - py) / 5);
      paint::put(img, x, y, steel, shape.get(x, y));
      paint::put(img, x, y + frameH, paint::hex(0xFFD860), std::min(1.0f, glow.get(x, y) * 2.8f));
    }
  return img;
}

// Clear glass with a crescent of reflected light at its top left and a glint.
RgbaImage glassPicture() {
  const int R = 206;
  RgbaImage img(2 * R, 2 * R);
  for (int y = 0; y < 2 * R; ++y)
    for (int x = 0; x < 2 * R; ++x) {
      const float dx = float(x) + 0.5f - R, dy = float(y) + 0.5f - R, r = std::hypot(dx, dy);
      const float inside = cover(r - float(R));
      const float crescent = paint::smoothstep(-10, 30, std::hypot(dx - 50, dy - 50) - (R - 12)) *
                             paint::smoothstep(0, 20, float(R) - 8 - r);
      const float glint = std::exp(-std::pow(std::hypot((dx + 95) / 34, (dy + 110) / 16), 2.0f));
      const float a = inside * std::min(1.0f, 0.04f + crescent * 0.3f + glint * 0.55f);
      paint::put(img, x, y, {1, 1, 0.97f}, a);
    }
  return img;
}

// The enamel lozenge, white so that the game's tint gives its colour: four facets, a bright
// rim and a glint.
RgbaImage chipPicture() {
  const int w = 26, h = 40;
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = float(y) + 0.5f - h / 2.0f, v = float(x) + 0.5f - w / 2.0f;
      const float a = lozenge(u, v, 19, 12);
      if (a <= 0) continue;
      const float edge = std::fabs(u) / 19 + std::fabs(v) / 12;
      float light = (u < 0 ? 0.95f : 0.72f) + (v < 0 ? 0.05f : -0.06f);
      if (edge > 0.8f) light = 1;
      light += 0.5f * std::exp(-std::pow(std::hypot((u + 8) / 4, (v + 3) / 2.5f), 2.0f));
      light = std::min(1.0f, light);
      paint::put(img, x, y, {light, light, light}, a);
    }
  return img;
}

// The portrait's glyph enlarged to fill the photograph: a bilinear sample of its
// premultiplied pixels, clear outside it.
constexpr float kPortraitScale = 1.7f;
void portrait(const emoji::Picture& pic, float x, float y, float out[4]) {
  const int x0 = int(std::floor(x - 0.5f)), y0 = int(std::floor(y - 0.5f));
  const float fx = x - 0.5f - float(x0), fy = y - 0.5f - float(y0);
  for (int c = 0; c < 4; ++c) out[c] = 0;
  for (int k = 0; k < 4; ++k) {
    const int sx = x0 + k % 2, sy = y0 + k / 2;
    if (sx < 0 || sy < 0 || sx >= pic.width || sy >= pic.height) continue;
    const float w = (k % 2 ? fx : 1 - fx) * (k / 2 ? fy : 1 - fy);
    for (int c = 0; c < 4; ++c) out[c] += w * pic.at(sx, sy)[c];
  }
}

// The watch sprung open: the lid up, a sepia photograph of a young woman in its oval and
// "E. from M." engraved below it; the case below with its dial, stopped at five.
RgbaImage openPicture(paint::Typesetter& type, const std::string& lang) {
  RgbaImage img = velvet(1809);
  const float lidX = kCx, lidY = 218, lidR = 182, caseY = 566, caseR = 170;
  shadowDisc(img, lidX + 10, lidY + 14, lidR, lidR, 16, 0.55f);
  shadowDisc(img, kCx + 10, caseY + 14, caseR, caseR, 16, 0.55f);
  emoji::Picture woman = emoji::glyph(0x1F469);
  const float photoRx = 92, photoRy = 118;
  Mask words(img.width, img.height);
  const std::string face = paint::urw("C059-Italic.otf");
  const std::string inscription = content::paintedText(lang, "rounds", "watch_inscription", "E. from M.");
  type.setCentred(words, face, type.fit(face, 24, inscription, 2 * int(photoRx) + 40), inscription, int(lidX),
                  int(lidY + photoRy + 40));
  for (int y = int(lidY - lidR - 2); y < int(lidY + lidR + 2); ++y)
    for (int x = int(lidX - lidR - 2); x < int(lidX + lidR + 2); ++x) {
      const float dx = float(x) + 0.5f - lidX, dy = float(y) + 0.5f - lidY, r = std::hypot(dx, dy);
      const float facing = (-dx - dy) / (r + 1e-3f) * 0.7071f;
      Rgb c;
      if (r > lidR * 0.93f) {
        c = gold(facing * 0.8f);
      } else {
        // The inside of the lid: a shallow polished dish, its brushed rings catching light.
        c = gold(-facing * 0.6f * r / lidR + 0.1f + 0.08f * std::sin(r * 0.9f));
        const float e = std::hypot(dx / photoRx, dy / photoRy);
        if (e < 1.09f) c = gold(0.9f - e * 0.4f);
        if (e < 1) {
          // The photograph: sepia paper, the portrait's glyph in tones of brown, a vignette.
          const float grain = paint::noise(dx * 0.9f, dy * 0.9f, 77);
          Rgb photo = paint::mix(paint::hex(0xE8D2A6), paint::hex(0xB8925C), 0.3f + 0.2f * grain + 0.4f * e * e);
          float p[4];
          portrait(woman, dx / kPortraitScale + float(woman.width) / 2,
                   (dy - 10) / kPortraitScale + float(woman.height) / 2, p);
          if (p[3] > 0.01f) {
            const float lum = (p[0] * 0.3f + p[1] * 0.55f + p[2] * 0.15f) / p[3];
            photo = paint::mix(photo, paint::mix(paint::hex(0x3A2412), paint::hex(0xF0DCB0), lum), p[3]);
          }
          c = paint::scale(photo, 1 - 0.35f * paint::smoothstep(0.6f, 1, e));
        }
        c = paint::mix(c, gold(-0.9f), words.get(x, y));
      }
      paint::over(img, x, y, c, cover(r - lidR));
    }
  // The hinge between lid and case.
  for (int y = int(lidY + lidR - 8); y < int(caseY - caseR + 10); ++y)
    for (int x = int(kCx - 30); x < int(kCx + 30); ++x) {
      const float s = (float(y) + 0.5f - (lidY + lidR + caseY - caseR) / 2) / 12;
      if (std::fabs(s) < 1) paint::over(img, x, y, gold(-s * 0.9f), cover(std::fabs(float(x) + 0.5f - kCx) - 28));
    }
  paintWatch(img, type, kCx, caseY, caseR, true);
  return img;
}

void generate(const std::string& root) {
  const std::string dir = "gameres/images/bonus/trick_watch/";
  paint::Typesetter type;
  content::write(root, dir + "background.jpg", content::encodeJpeg(background(), 92));
  content::writeEach(root, dir + "background_open.jpg",
                     [&](const std::string& lang) { return content::encodeJpeg(openPicture(type, lang), 92); });
  content::write(root, dir + "clock.png", content::encodePng(clockPicture(type)));
  content::write(root, dir + "winder.png", content::encodePng(winderPicture()));
  content::write(root, dir + "glass.png", content::encodePng(glassPicture()));
  // The pivots (16, 17) and (15, 16) are the game's.
  content::write(root, dir + "clock_hand_1.png", content::encodePng(handPicture(212, 34, 16, true)));
  content::write(root, dir + "clock_hand_2.png", content::encodePng(handPicture(146, 32, 15, false)));
  content::write(root, dir + "chip.png", content::encodePng(chipPicture()));
  content::write(root, dir + "ImageList.txt",
                 "background.jpg 0565 8888\nbackground_open.jpg 0565 8888\nclock.png 8888 8888\nwinder.png 8888 8888\n"
                 "glass.png 8888 8888\nclock_hand_1.png 8888 8888\nclock_hand_2.png 8888 8888\nchip.png 8888 8888\n");
}

// ---- Sounds ----------------------------------------------------------------------------

using synth::kRate;
using synth::Signal;

// A damped sine: a tick, a ring, a comb tooth.
constexpr synth::Ringer ring{0.0015};

// A crisp tick of the hand settling, then a small bell.
Signal matchSound() {
  Signal s = synth::silence(1.2);
  ring(s, 0, 4200, 180, 0.6);
  ring(s, 0, 2600, 140, 0.4);
  for (double hz : {1568.0, 2349.3, 3136.0}) ring(s, 0.05, hz, 4.5, 0.3);
  return s;
}

// The catch releasing, the lid springing up with a clack, and a rising music-box run.
Signal openSound() {
  Signal s = synth::silence(3.0);
  ring(s, 0, 3800, 220, 0.7);
  ring(s, 0.02, 900, 60, 0.5);
  ring(s, 0.16, 240, 30, 0.8);
  ring(s, 0.16, 3100, 90, 0.3);
  const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0, 1568.0, 2637.0};
  for (int i = 0; i < 6; ++i) {
    ring(s, 0.45 + 0.22 * i, notes[i], 2.2, 0.35);
    ring(s, 0.45 + 0.22 * i, notes[i] * 2.76, 6, 0.08);
  }
  return s;
}

}  // namespace

namespace trickwatchart {

std::string trickWatchSounds(const std::string& root) {
  return synth::writeEffects(root, {{"trick_watch_match", "0.8", matchSound()}, {"trick_watch_open", "1", openSound()}});
}

}  // namespace trickwatchart

CONTENT_GENERATOR(bonus_trick_watch, generate);
