// The demo hidden-object rooms: the painting kit their scenes share, and the writer of a room
// folder (pictures and their list, objects.ini, items.ini, the locale file, the sounds and the
// soundscape) and of the rooms' item comments and message pictures. With WYCKHOLT_ROOM_PREVIEW set to a folder, each scene is also written there
// with its objects laid in, once plain and once with every object framed, to be looked at.
#include "gen_rooms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "content.h"
#include "emoji.h"
#include "image_encode.h"
#include "sound_encode.h"

namespace rooms {

namespace {

// Row-major position shared by color_, light_ and selfLit_. It checks no bounds, so callers clip x
// and y to the scene first.
size_t index(int x, int y) { return size_t(y) * size_t(kWidth) + size_t(x); }

}  // namespace

// Paint and light are kept apart until finished() multiplies them, so lights may be added before
// or after the surfaces they fall on.
Scene::Scene()
    : color_(size_t(kWidth) * kHeight, Rgb{0, 0, 0}),
      light_(size_t(kWidth) * kHeight, Rgb{0, 0, 0}),
      selfLit_(size_t(kWidth) * kHeight, 0.0f) {}

// Paints a shape by testing 16 points in each pixel of its box, which smooths the edges. With 8
// hits and opacity 0.5, the pixel moves a quarter of the way to the shader's colour. The box must
// enclose the whole shape, since nothing outside it is tested. The shader is asked once per pixel,
// at its centre.
void Scene::cover(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                  const Shader& shader, float opacity) {
  // Rounding outwards keeps the partly covered edge pixels: a span from 10.6 to 12.2 visits
  // columns 10, 11 and 12.
  int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
  int ix1 = std::min(kWidth, int(std::ceil(x1))), iy1 = std::min(kHeight, int(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(float(x) + (float(sx) + 0.5f) / 4, float(y) + (float(sy) + 0.5f) / 4)) ++hits;
      if (!hits) continue;
      float a = float(hits) / 16 * opacity;
      Rgb& c = color_[index(x, y)];
      c = paint::mix(c, shader(float(x) + 0.5f, float(y) + 0.5f), a);
    }
}

// Fills by the even-odd rule, so a region the outline winds round twice stays unpainted. An empty
// list leaves the box inside out and paints nothing.
void Scene::polygon(const std::vector<Point>& pts, const Shader& shader, float opacity) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // An edge counts only if its ends lie on different sides of y. That skips horizontal edges,
  // which would divide by zero, and counts a corner shared by two edges once. Starting j at the
  // last point closes the outline.
  auto inside = [&pts](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
      if ((pts[i].y > y) != (pts[j].y > y) &&
          x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
        in = !in;
    return in;
  };
  cover(x0, y0, x1, y1, inside, shader, opacity);
}

// The right and bottom edges are excluded, so two rectangles that share an edge never both claim
// the same sample.
void Scene::rect(float x0, float y0, float x1, float y1, const Shader& shader, float opacity) {
  cover(x0, y0, x1, y1, [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, shader, opacity);
}

void Scene::ellipse(float cx, float cy, float rx, float ry, const Shader& shader, float opacity) {
  cover(cx - rx, cy - ry, cx + rx, cy + ry,
        [&](float x, float y) {
          float dx = (x - cx) / rx, dy = (y - cy) / ry;
          return dx * dx + dy * dy <= 1;
        },
        shader, opacity);
}

// Draws a thin four-cornered polygon, half the width to each side and square at the ends. A level
// line of width 2 reaches 1 above and 1 below. The least length avoids a division by zero; a line
// of no length has no area and leaves no mark.
void Scene::line(float x0, float y0, float x1, float y1, float width, Rgb c, float opacity) {
  float dx = x1 - x0, dy = y1 - y0, len = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  polygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}},
          [c](float, float) { return c; }, opacity);
}

// Darkens the paint already there, not the light, so call it after the surface is painted and
// before whatever should stay unshaded on top. With strength 0.5 the inside keeps half its
// brightness, rising back to full at soft pixels from the edge.
void Scene::shadeRect(float x0, float y0, float x1, float y1, float soft, float strength) {
  int ix0 = std::max(0, int(x0 - soft)), iy0 = std::max(0, int(y0 - soft));
  int ix1 = std::min(kWidth, int(x1 + soft) + 1), iy1 = std::min(kHeight, int(y1 + soft) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      // Distance from the pixel to the rectangle along each axis, zero between the two edges, so
      // the whole inside gets the full strength.
      float dx = std::max({x0 - float(x), 0.0f, float(x) - x1}), dy = std::max({y0 - float(y), 0.0f, float(y) - y1});
      float d = std::sqrt(dx * dx + dy * dy);
      float k = 1 - strength * (1 - paint::smoothstep(0, std::max(1.0f, soft), d));
      color_[index(x, y)] = paint::scale(color_[index(x, y)], k);
    }
}

// Like shadeRect, this darkens existing paint only, but the fade begins half of soft inside the
// rim.
void Scene::shadeEllipse(float cx, float cy, float rx, float ry, float soft, float strength) {
  int ix0 = std::max(0, int(cx - rx - soft)), iy0 = std::max(0, int(cy - ry - soft));
  int ix1 = std::min(kWidth, int(cx + rx + soft) + 1), iy1 = std::min(kHeight, int(cy + ry + soft) + 1);
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      float dx = (float(x) - cx) / rx, dy = (float(y) - cy) / ry;
      // Turns the relative radius into rough pixels by way of the shorter radius. For radii 10 and
      // 3 with soft 4, the centre has d = -3, which is below -2 and so takes the full strength; on
      // the rim d is 0 and the fade is about a quarter done.
      float d = (std::sqrt(dx * dx + dy * dy) - 1) * std::min(rx, ry);
      float k = 1 - strength * (1 - paint::smoothstep(-soft * 0.5f, soft, d));
      color_[index(x, y)] = paint::scale(color_[index(x, y)], k);
    }
}

// Replaces the base light rather than adding to it, so the last call counts. lightAt() and
// finished() add it to light_ when they are called.
void Scene::ambient(Rgb c) { ambient_ = c; }

// Light is at full strength in the centre, half at the radius and a fifth at twice the radius. It
// never reaches zero, hence the walk over the whole scene. A squashY above 1 makes the pool of
// light flatter. Lights add up, so their order does not matter.
void Scene::addLight(float cx, float cy, float radius, Rgb c, float strength, float squashY) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      float dx = (float(x) - cx) / radius, dy = (float(y) - cy) / radius * squashY;
      float f = strength / (1 + dx * dx + dy * dy);
      Rgb& l = light_[index(x, y)];
      l = paint::add(l, paint::scale(c, f));
    }
}

// Adds an even light inside a polygon with blurred edges. The outline is first drawn into a mask,
// by the same even-odd test as polygon() but with one sample per pixel, because the blur softens
// the steps.
void Scene::addBeam(const std::vector<Point>& pts, float soft, Rgb c, float strength) {
  paint::Mask m(kWidth, kHeight);
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Point& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  for (int y = std::max(0, int(y0)); y < std::min(kHeight, int(y1) + 1); ++y)
    for (int x = std::max(0, int(x0)); x < std::min(kWidth, int(x1) + 1); ++x) {
      bool in = false;
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
        if ((pts[i].y > py) != (pts[j].y > py) &&
            px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
          in = !in;
      m.at(x, y) = in ? 1.0f : 0.0f;
    }
  // The blur carries light beyond the polygon's box, so the loop below has to cover the whole
  // scene and not just that box.
  paint::Mask b = paint::blur(m, std::max(1, int(soft / 3)));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (float v = b.at(x, y); v > 0) light_[index(x, y)] = paint::add(light_[index(x, y)], paint::scale(c, v * strength));
}

// Marks pixels that finished() shows in their painted colour, whatever the light. Vignette, grain
// and the highlight roll-off still apply to them.
void Scene::glow(float x0, float y0, float x1, float y1) {
  for (int y = std::max(0, int(y0)); y < std::min(kHeight, int(y1)); ++y)
    for (int x = std::max(0, int(x0)); x < std::min(kWidth, int(x1)); ++x) selfLit_[index(x, y)] = 1;
}

// Averages the light over a square, so that an object takes on the light of its surroundings and
// not that of one pixel. The square is clipped to the scene; if none of it is left, the ambient
// light is the answer.
Rgb Scene::lightAt(int x, int y, int radius) const {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int yy = std::max(0, y - radius); yy <= std::min(kHeight - 1, y + radius); ++yy)
    for (int xx = std::max(0, x - radius); xx <= std::min(kWidth - 1, x + radius); ++xx) {
      sum = paint::add(sum, paint::add(ambient_, light_[index(xx, yy)]));
      ++n;
    }
  return n ? paint::scale(sum, 1.0f / float(n)) : ambient_;
}

namespace {

// Highlights roll off instead of clipping.
float tone(float v) { return v < 0.8f ? v : 0.8f + 0.2f * (1 - std::exp(-(v - 0.8f) / 0.2f)); }

}  // namespace

// The order matters: paint times light, then the self-lit share put back, then vignette and grain,
// and the roll-off last so that it catches whatever the earlier steps pushed above 0.8.
Rgb Scene::finished(int x, int y, float vignette, float grain, uint32_t seed) const {
  size_t i = index(x, y);
  Rgb l = paint::add(ambient_, light_[i]);
  Rgb lit{color_[i].r * l.r, color_[i].g * l.g, color_[i].b * l.b};
  Rgb c = paint::mix(lit, color_[i], selfLit_[i]);
  // Both offsets run from -1 to 1, so a corner lies about 1.41 from the centre. Darkening starts
  // at 0.35 and is nearly complete in the corners.
  float dx = (float(x) - kWidth / 2.0f) / (kWidth / 2.0f), dy = (float(y) - kHeight / 2.0f) / (kHeight / 2.0f);
  float v = 1 - vignette * paint::smoothstep(0.35f, 1.45f, std::sqrt(dx * dx + dy * dy));
  // Grain depends only on the pixel and the seed, so the same spot gets the same grain in finish()
  // and in frames().
  float g = 1 + grain * (paint::lattice(x, y, seed) - 0.5f);
  return {tone(c.r * v * g), tone(c.g * v * g), tone(c.b * v * g)};
}

content::RgbaImage Scene::finish(float vignette, float grain, uint32_t seed) const {
  content::RgbaImage img(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgb c = finished(x, y, vignette, grain, seed);
      img.setUnit(x, y, c.r, c.g, c.b, 1);
    }
  return img;
}

// Makes an animation sheet from a window of the scene at x, y. The callback may change paint and
// light alike, as each frame is finished anew. keep takes positions within the frame, not the
// scene; pixels it refuses, or that lie off the scene, are not written.
content::RgbaImage Scene::frames(int x, int y, int w, int h, int count, int columns,
                                 const std::function<void(Scene&, int)>& paint,
                                 const std::function<bool(int, int)>& keep) const {
  // Rounds up so that a part-filled last row gets its space: 10 frames in 4 columns need 3 rows.
  // columns must be above zero.
  const int rows = (count + columns - 1) / columns;
  content::RgbaImage sheet(w * columns, h * rows);
  for (int k = 0; k < count; ++k) {
    // A fresh copy for each frame: what was painted for one does not show in the next.
    Scene s = *this;
    paint(s, k);
    // Frame 5 of a sheet with 4 columns lands in the second column of the second row.
    const int ox = k % columns * w, oy = k / columns * h;
    for (int fy = 0; fy < h; ++fy)
      for (int fx = 0; fx < w; ++fx) {
        int sx = x + fx, sy = y + fy;
        if (sx < 0 || sy < 0 || sx >= kWidth || sy >= kHeight || (keep && !keep(fx, fy))) continue;
        // The same settings as the background in writeRoom(), read at scene positions, so a frame
        // laid over the background blends with it.
        Rgb c = s.finished(sx, sy, kVignette, kGrain, kGrainSeed);
        sheet.setUnit(ox + fx, oy + fy, c.r, c.g, c.b, 1);
      }
  }
  return sheet;
}

// u runs along the grain and v across it. The noise changes slowly along u and quickly along v,
// which draws it out into fibres, and warp bends them. All of it varies the brightness about 1, so
// base stays the middle tone and a contrast of 0 returns it unchanged.
Rgb wood(float x, float y, Rgb base, uint32_t seed, bool vertical, float contrast) {
  float u = vertical ? y : x, v = vertical ? x : y;
  float warp = paint::fbm(u * 0.004f, v * 0.05f, seed, 3) * 9;
  float grain = 0.5f + 0.5f * std::sin((v + warp * 4) * 0.9f + paint::fbm(u * 0.02f, v * 0.2f, seed + 7, 2) * 3);
  float streak = paint::fbm(u * 0.01f, v * 0.35f, seed + 13, 3);
  float k = 1 + contrast * (0.16f * (grain - 0.5f) + 0.35f * (streak - 0.5f));
  return paint::scale(base, k);
}

// Varies brightness only, never hue. scale is the size of the blotches in pixels, and amount the
// largest swing: 0.12 means about 12 percent either way.
Rgb mottle(float x, float y, Rgb base, float amount, float scale, uint32_t seed) {
  float n = paint::fbm(x / scale, y / scale, seed, 4);
  return paint::scale(base, 1 + amount * (n - 0.5f) * 2);
}

// Fills a shelf from left to right and returns the stretches left empty, as pairs of left and
// right x, for the caller to use. All choices draw on one noise sequence, so one more or one fewer
// draw changes every book after it.
std::vector<std::pair<float, float>> books(Scene& s, float x0, float x1, float baseY, float maxHeight, uint32_t seed,
                                           float gapChance) {
  const uint32_t palette[] = {0x5a1c16, 0x1f3a26, 0x23304a, 0x6b4a24, 0x3b1a2a, 0x2d2a22, 0x7a2a1a, 0x445032, 0x1d2836,
                              0x5e3a1a};
  std::vector<std::pair<float, float>> gaps;
  Noise n(seed);
  float x = x0;
  // Stops when 6 pixels or fewer remain, so the last book, which is cut to fit, never becomes a
  // sliver.
  while (x < x1 - 6) {
    float r = float(n.next() * 0.5 + 0.5);
    // A gap is 30 to 55 pixels wide and is only begun with more than 40 left on the shelf.
    if (r < gapChance && x + 40 < x1) {
      float w = 30 + float(n.next() * 0.5 + 0.5) * 25;
      gaps.push_back({x, x + w});
      x += w;
      continue;
    }
    float w = std::min(x1 - x, 9 + float(n.next() * 0.5 + 0.5) * 15);
    float h = maxHeight * (0.68f + 0.3f * float(n.next() * 0.5 + 0.5));
    // The factor 9.99, not 10, keeps the index at 9 or below even when the draw is at its top, as
    // the palette has ten colours.
    Rgb c = paint::hex(palette[size_t((n.next() * 0.5 + 0.5) * 9.99)]);
    c = paint::scale(c, 0.8f + 0.4f * float(n.next() * 0.5 + 0.5));
    float top = baseY - h, left = x, right = x + w;
    bool band = n.next() > -0.2;
    s.rect(left, top, right, baseY, [=](float px, float py) {
      // A rounded spine: darker towards its edges, a little grain of leather.
      float u = (px - left) / (right - left);
      // Brightness goes from 0.55 at either edge to 1.15 in the middle of the spine.
      float shade = 0.55f + 0.6f * std::sin(u * 3.14159f);
      Rgb k = paint::scale(mottle(px, py, c, 0.12f, 6, seed), shade);
      float fromTop = py - top;
      // Gilt bands, two near the top and one near the foot. They take the same shade as the
      // leather, so they seem to curve with the spine.
      if (band && ((fromTop > 6 && fromTop < 9) || (fromTop > 13 && fromTop < 15) || (baseY - py > 6 && baseY - py < 9)))
        k = paint::scale(paint::hex(0xb08a3a), shade);
      return k;
    });
    // A dark seam on the right edge keeps neighbours of a like colour apart.
    s.line(right - 0.5f, top, right - 0.5f, baseY, 1, paint::hex(0x0c0806), 0.7f);
    x += w;
  }
  return gaps;
}

// baseY is where the candle stands and height includes its holder. The parts are painted from the
// back forwards, so their order counts.
void litCandle(Scene& s, float x, float baseY, float height, float strength) {
  const float top = baseY - height;
  s.shadeEllipse(x, baseY, 10, 3, 4, 0.5f);
  s.rect(x - 9, baseY - 4, x + 9, baseY, [x](float px, float) {
    return paint::scale(paint::hex(0x8a6a2a), 0.7f + 0.5f * std::sin((px - x + 9) / 18 * 3.14159f));
  });
  s.rect(x - 4, top, x + 4, baseY - 4, [x](float px, float py) {
    return mottle(px, py, paint::scale(paint::hex(0xe8dcc0), 0.75f + 0.35f * std::sin((px - x + 4) / 8 * 3.14159f)), 0.05f, 4, 97);
  });
  // A drip of wax down one side, the wick, then the flame: white at its root, gold at its tip.
  s.rect(x + 1, top, x + 4, top + height * 0.4f, paint::hex(0xf4ecd8));
  s.line(x, top, x, top - 4, 1.2f, paint::hex(0x1a1008));
  // The flame's colours run upwards from 2 pixels above the candle's top.
  s.ellipse(x, top - 10, 4, 9, [top](float, float py) {
    return paint::ramp({{0, 0xfff4c0}, {0.5f, 0xffd060}, {1, 0xff9a30}}, std::clamp((top - 2 - py) / 18, 0.0f, 1.0f));
  });
  // Without this the flame would be multiplied by the room's light and change colour with it. The
  // box just encloses the flame's ellipse.
  s.glow(x - 5, top - 20, x + 5, top);
  s.addLight(x, top - 8, 70, {1.0f, 0.72f, 0.38f}, strength);
}

// Each whole pixel is a star or not by its own noise value, so the same seed puts the stars in the
// same places. Only values above 0.997 count, and stars grow fainter from top to bottom. The two
// must differ, as their distance is a divisor.
Rgb starry(float x, float y, Rgb sky, float top, float bottom, uint32_t seed) {
  float v = paint::lattice(int(x), int(y), seed), fade = 1 - std::clamp((y - top) / (bottom - top), 0.0f, 1.0f);
  if (v > 0.997f) return paint::mix(sky, paint::hex(0xe8ecff), (0.5f + 0.5f * fade) * (v - 0.997f) / 0.003f + 0.3f);
  return sky;
}

// A low rumble with short snaps on top, the same for the same seed. The clip must be at least 2000
// samples long, because the fades below touch that many at each end.
std::vector<int16_t> crackle(uint32_t seed, double seconds) {
  std::vector<double> s(size_t(seconds * kSoundRate), 0.0);
  Noise n(seed);
  double lp = 0;
  for (double& v : s) {
    // A simple low-pass filter: each sample moves 2 percent of the way to the new noise, which
    // leaves only the deep part.
    lp += 0.02 * (n.next() - lp);
    v = lp * 2.5;
  }
  // Eight snaps a second, so 24 in three seconds. Each dies away by a factor of e every 60 samples
  // and is almost silent when cut at 600.
  for (int k = 0; k < int(seconds * 8); ++k) {
    size_t at = size_t((n.next() * 0.5 + 0.5) * (double(s.size()) - 2000));
    double amp = 0.2 + 0.6 * (n.next() * 0.5 + 0.5);
    for (size_t i = 0; i < 600 && at + i < s.size(); ++i) s[at + i] += amp * n.next() * std::exp(-double(i) / 60);
  }
  // Fades in and out to exactly zero at the first and last sample, so that the clip neither starts
  // nor ends with a click, even when repeated.
  for (size_t i = 0; i < 2000; ++i) {
    s[i] *= double(i) / 2000;
    s[s.size() - 1 - i] *= double(i) / 2000;
  }
  return toPcm(s, 0.45);
}

// Mirroring comes before the rotation, so angle turns the picture as already mirrored. cx and cy
// are scene positions and serve only to sample the light there.
emoji::Picture litGlyph(const Scene& scene, uint32_t glyph, int size, float angle, int cx, int cy, bool mirror,
                        float lit) {
  emoji::Picture p = emoji::glyph(glyph);
  if (mirror)
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width / 2; ++x)
        for (int c = 0; c < 4; ++c) std::swap(p.at(x, y)[c], p.at(p.width - 1 - x, y)[c]);
  // Rotated at the strike's size, then scaled down: the filter smooths the rotation's edges.
  if (angle != 0) p = emoji::rotate(p, angle);
  p = emoji::resize(p, size);
  Rgb l = scene.lightAt(cx, cy, 12);
  // lit chooses how far the room's light counts: 0 leaves the colours alone, 1 applies it in full.
  // Light of 0.4 at lit 0.5 gives a factor of 0.7. The floor of 0.25 keeps objects visible in the
  // dark, and the cap stops strong light from overbrightening them.
  auto tinted = [lit](float v) { return std::clamp(paint::mix(1.0f, v, lit), 0.25f, 1.0f); };
  // Emoji colours are brighter than any old room: a quarter of the saturation goes first.
  for (size_t i = 0; i < p.px.size(); i += 4) {
    float grey = 0.3f * p.px[i] + 0.59f * p.px[i + 1] + 0.11f * p.px[i + 2];
    for (int c = 0; c < 3; ++c) p.px[i + size_t(c)] = paint::mix(p.px[i + size_t(c)], grey, 0.25f);
  }
  emoji::tint(p, tinted(l.r), tinted(l.g), tinted(l.b));
  // Colours here are already multiplied by alpha, so none may exceed it. blit() and composite()
  // add them as they are, and an excess would show as bright fringes.
  for (size_t i = 0; i < p.px.size(); i += 4)
    for (int c = 0; c < 3; ++c) p.px[i + size_t(c)] = std::min(p.px[i + size_t(c)], p.px[i + 3]);
  return p;
}

// Lays p over the sheet, clipped at its edges. As colours carry their alpha already, one formula
// serves all four channels: half-covered over opaque gives 0.5 + 1 * 0.5, still opaque.
void blit(emoji::Picture& sheet, const emoji::Picture& p, int x, int y) {
  for (int py = 0; py < p.height; ++py)
    for (int px = 0; px < p.width; ++px) {
      int sx = x + px, sy = y + py;
      if (sx < 0 || sy < 0 || sx >= sheet.width || sy >= sheet.height) continue;
      const float* s = p.at(px, py);
      float* d = sheet.at(sx, sy);
      for (int c = 0; c < 4; ++c) d[c] = s[c] + d[c] * (1 - s[3]);
    }
}

namespace {

// A placed object: its picture and position in the scene.
struct Laid {
  // image is empty for an object without a picture file. picture is empty for those too, and for
  // objects that bring their own art.
  std::string name, image;
  emoji::Picture picture;
  // The top-left corner in the scene, as written to objects.ini.
  int x, y;
};

// Names become file names and ini section names, hence the narrow set of characters; # is allowed
// for names such as the shadows' "#s_". The casts are needed because the character tests are
// undefined for negative values.
bool plainName(const std::string& n) {
  if (n.empty()) return false;
  for (char c : n)
    if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
          c == '#'))
      return false;
  return true;
}

emoji::Picture objectPicture(const SceneObject& o, const Scene& scene) {
  return litGlyph(scene, o.glyph, o.size, o.angle, o.cx, o.cy, o.mirror, o.lit);
}

// The boxes are in scene positions and x, y is the picture's corner: a box starting at 120 cuts a
// picture placed at 100 from its column 20.
void cutBehind(emoji::Picture& p, int x, int y, const std::vector<SceneObject::Box>& boxes) {
  for (const SceneObject::Box& b : boxes) emoji::cut(p, b.x0 - x, b.y0 - y, b.x1 - x, b.y1 - y);
}

// For the preview only. The picture's colours already carry their alpha, while the image below is
// opaque bytes, so only the latter are scaled.
void composite(content::RgbaImage& img, const Laid& l) {
  for (int y = 0; y < l.picture.height; ++y)
    for (int x = 0; x < l.picture.width; ++x) {
      int sx = l.x + x, sy = l.y + y;
      if (sx < 0 || sy < 0 || sx >= img.width || sy >= img.height) continue;
      const float* s = l.picture.at(x, y);
      uint8_t* d = img.at(sx, sy);
      for (int c = 0; c < 3; ++c) d[c] = content::unitByte(s[c] + float(d[c]) / 255 * (1 - s[3]));
    }
}

void frame(content::RgbaImage& img, const Laid& l) {
  auto dot = [&img](int x, int y) {
    if (x >= 0 && y >= 0 && x < img.width && y < img.height) img.set(x, y, 255, 40, 200, 255);
  };
  for (int x = l.x; x < l.x + l.picture.width; ++x) {
    dot(x, l.y);
    dot(x, l.y + l.picture.height - 1);
  }
  for (int y = l.y; y < l.y + l.picture.height; ++y) {
    dot(l.x, y);
    dot(l.x + l.picture.width - 1, y);
  }
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& e : v) s += (s.empty() ? "" : ", ") + e;
  return s;
}

// Writes the room; returns its lines of "loc/items_comments.txt".
std::string writeRoom(const std::string& root, const Room& room) {
  // Objects and items are all checked before the first file is written, so a bad name there stops
  // the run with the room's folder as it was.
  const std::string dir = "gameres/rooms/" + room.name + "/";
  std::set<std::string> names;
  for (const SceneObject& o : room.objects) {
    if (!plainName(o.name) || !names.insert(o.name).second) throw std::runtime_error("rooms: bad object " + o.name);
    // Shadows become objects of their own further down, so their names are entered too and items
    // may refer to them.
    if (o.shadow) names.insert("#s_" + o.name);
  }
  for (const Item& it : room.items) {
    if (!plainName(it.name)) throw std::runtime_error("rooms: bad item " + it.name);
    // An item that lists no objects stands for the object of its own name.
    std::vector<std::string> objects = it.objects.empty() ? std::vector<std::string>{it.name} : it.objects;
    for (const std::string& o : objects)
      if (!names.count(o)) throw std::runtime_error("rooms: item " + it.name + " names no object " + o);
    if (!it.container.empty() && !names.count(it.container))
      throw std::runtime_error("rooms: item " + it.name + " names no container " + it.container);
    // Either one text serves the whole item or every object has its own.
    if (it.texts.size() != 1 && it.texts.size() != objects.size())
      throw std::runtime_error("rooms: item " + it.name + " has texts for another count");
  }

  content::RgbaImage background = room.scene.finish(kVignette, kGrain, kGrainSeed);
  std::vector<Laid> laid;
  std::string images = "background.jpg 0565 8888\n", objectsIni;
  std::vector<std::pair<std::string, const content::RgbaImage*>> arts;
  for (const SceneObject& o : room.objects) {
    // These are not drawn from a glyph, so cx and cy are taken as the top-left corner, without
    // centring. Light, shadow and cutting do not apply to them.
    if (o.imageless || o.art.width > 0) {
      laid.push_back({o.name, o.imageless ? "" : o.name, emoji::Picture(), o.cx, o.cy});
      if (!o.imageless) arts.push_back({o.name, &o.art});
      continue;
    }
    emoji::Picture p = objectPicture(o, room.scene);
    int x = o.cx - p.width / 2, y = o.cy - p.height / 2;
    if (o.shadow) {
      const int radius = 3;
      // Made from the whole object, before it is cut, and then cut by the same boxes from its own
      // corner. Pushing it ahead of the object puts it underneath, since laid is the drawing
      // order.
      emoji::Picture sh = emoji::shadowOf(p, radius, 0.75f);
      // Cast down and to the right, away from the room's lamps.
      int sx = x - 2 * radius + 5, sy = y - 2 * radius + 4;
      cutBehind(sh, sx, sy, o.behind);
      std::string sn = "shadow_" + o.name;
      laid.push_back({"#s_" + o.name, sn, sh, sx, sy});
    }
    cutBehind(p, x, y, o.behind);
    laid.push_back({o.name, o.name, p, x, y});
  }
  for (size_t i = 0; i < laid.size(); ++i) {
    const Laid& l = laid[i];
    // Objects with their own art have no picture here; theirs is written from arts below.
    if (l.picture.width > 0) {
      content::write(root, dir + "images/" + l.image + ".png", content::encodePng(emoji::toRgba(l.picture)));
      images += l.image + ".png 8888 8888\n";
    }
    // A shadow usually matches no object, and then gets the class Image and no further keys.
    const SceneObject* o = nullptr;
    for (const SceneObject& so : room.objects)
      if (so.name == l.name) o = &so;
    objectsIni += "[" + l.name + "]\n";
    objectsIni += "Class=" + std::string(o ? o->objectClass : "Image") + "\n";
    if (!l.image.empty()) objectsIni += "Image=" + l.image + "\n";
    objectsIni += "X=" + std::to_string(l.x) + "\nY=" + std::to_string(l.y) + "\n";
    // Pasted in as it stands, so the keys must bring their own line ends.
    if (o) objectsIni += o->keys;
    objectsIni += "\n";
  }
  // Pictures that no object owns join the objects' art, so both are written and listed the same
  // way. arts holds only pointers, which stay good because room outlives it.
  for (const auto& [name, img] : room.images) arts.push_back({name, &img});
  for (const auto& [name, img] : arts) {
    content::write(root, dir + "images/" + name + ".png", content::encodePng(*img));
    images += name + ".png 8888 8888\n";
  }
  for (const auto& [name, bytes] : room.files) content::write(root, dir + name, bytes);
  content::write(root, dir + "images/background.jpg", content::encodeJpeg(background, 90));
  content::write(root, dir + "images/ImageList.txt", images);
  content::write(root, dir + "objects.ini", "; " + room.title + ": objects in drawing order, X from the scene's left edge\n\n" + objectsIni);

  std::string itemsIni = "; " + room.title + ": the items to find\n\n";
  std::string loc = "\xEF\xBB\xBF; " + room.title + ": list texts\r\n";
  for (const Item& it : room.items) {
    itemsIni += "[" + it.name + "]\n";
    itemsIni += "Object=" + (it.objects.empty() ? it.name : joined(it.objects)) + "\n";
    if (!it.container.empty()) itemsIni += "Container=" + it.container + "\n";
    itemsIni += it.keys + "\n";
    // A single text is filed under the item's name. Several get numbers from 1: an item "key" with
    // two texts yields key_1 and key_2.
    if (it.texts.size() == 1)
      loc += it.name + " \"" + it.texts[0] + "\"\r\n";
    else
      for (size_t k = 0; k < it.texts.size(); ++k)
        loc += it.name + "_" + std::to_string(k + 1) + " \"" + it.texts[k] + "\"\r\n";
  }
  content::write(root, dir + "items.ini", itemsIni);
  content::write(root, "gameres/loc/room_" + room.name + ".txt", loc);

  std::string comments;
  for (const Comment& c : room.comments) {
    // A comment is found by kind, room and item, so one for an unknown item would never match
    // anything; it stops the run instead.
    bool known = std::any_of(room.items.begin(), room.items.end(), [&c](const Item& it) { return it.name == c.item; });
    if (!known) throw std::runtime_error("rooms: comment for no item " + c.item);
    comments += c.kind + "." + room.name + "." + c.item + " \"" + c.text + "\"\r\n";
  }
  for (const MessagePicture& p : room.pictures) {
    emoji::Picture g = emoji::resize(emoji::glyph(p.glyph), p.size);
    // Aged towards sepia, like the paper it lies on.
    for (size_t i = 0; i < g.px.size(); i += 4) {
      float grey = 0.3f * g.px[i] + 0.59f * g.px[i + 1] + 0.11f * g.px[i + 2];
      const float sepia[3] = {grey * 1.0f, grey * 0.86f, grey * 0.66f};
      // Goes 55 percent of the way to sepia: pure white becomes about 1, 0.92, 0.81. Alpha is left
      // alone, and no colour can rise above it.
      for (int c = 0; c < 3; ++c) g.px[i + size_t(c)] = paint::mix(g.px[i + size_t(c)], sepia[c], 0.55f);
    }
    content::write(root, "gameres/images/evidences/large/" + p.name + ".jng",
                   content::encodeJng(emoji::toRgba(g), 92, true));
  }

  std::string soundList, ambient = "; " + room.title + ": the soundscape\n[general]\nmusvolume=" + room.musVolume + "\n";
  for (const Sound& s : room.sounds) {
    content::write(root, dir + "sounds/" + s.name + ".ogg", content::oggBytes(s.samples, kSoundRate, 1, 0.3f));
    soundList += s.name + ".ogg " + s.volume + "\n";
    // Every sound is listed in SoundList.txt, but only those with ambient settings enter the
    // soundscape.
    if (!s.ambient.empty()) ambient += "[" + s.name + "]\n" + s.ambient;
  }
  content::write(root, dir + "sounds/SoundList.txt", soundList);
  content::write(root, dir + "sounds/ambient.ini", ambient);

  // Previews are written only when the variable is set; they go to that folder and not to root.
  if (const char* preview = std::getenv("WYCKHOLT_ROOM_PREVIEW")) {
    content::RgbaImage plain = background;
    for (const Laid& l : laid) composite(plain, l);
    content::write(preview, room.name + ".png", content::encodePng(plain));
    // The frames are drawn over the finished plain picture, so it has to be encoded before this
    // loop.
    for (const Laid& l : laid) frame(plain, l);
    content::write(preview, room.name + "_framed.png", content::encodePng(plain));
  }
  return comments;
}

// All rooms share one comments file, so it is gathered over the loop and written once, with a
// single byte order mark at its start.
void generate(const std::string& root) {
  std::string comments = "\xEF\xBB\xBF; The rooms' item messages and tips\r\n";
  // Holding functions rather than rooms means each room, with its full-size buffers, is built,
  // written and freed before the next.
  for (Room (*make)() : {study, kitchen, library, studyNight, kitchenNight, libraryNight})
    comments += writeRoom(root, make());
  content::write(root, "gameres/loc/items_comments.txt", comments);
}

}  // namespace

}  // namespace rooms

CONTENT_GENERATOR(rooms, rooms::generate);
