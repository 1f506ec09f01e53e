#pragma once
// The play screens' pieces that gen_game_gui.cpp puts into the global image list and the
// GUI script: the manor's map with its room buttons (gen_map.cpp) and the left-hand panel
// with its clock and item list (gen_map_panel.cpp).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"

namespace mapart {

struct NamedImage {
  std::string name;
  content::RgbaImage image;
  bool opaque = false;  // written as JPEG
  // A picture with words: its own picture for each other language (by language).
  std::map<std::string, content::RgbaImage> translated = {};
};

// A picture with words painted for every other language, by `paint(lang)`.
inline std::map<std::string, content::RgbaImage> paintOthers(
    const std::function<content::RgbaImage(const std::string& lang)>& paint) {
  std::map<std::string, content::RgbaImage> out;
  for (const std::string& lang : content::languages())
    if (lang != "en") out.emplace(lang, paint(lang));
  return out;
}

// The map is the scene's rectangle right of the panel.
const int kMapX = 179, kMapW = 845, kMapH = 768;
const int kPanelW = 179;

// The global pictures of the map (its background and the layers its buttons' children are
// cut from) and its script: "game_map" with a RoomButton per room and the note "info_map".
std::vector<NamedImage> mapImages(paint::Typesetter& type);
std::string mapScript();

// The panel's pictures (wood and leather, the clock's face, hands, glass and warning, the
// brass buttons, the strike-through strokes, the bonus medallion and balloon, the hint
// star) and its script: "panel" with "info_spy_room" inside.
std::vector<NamedImage> panelImages(paint::Typesetter& type);
std::string panelScript();

// Distance from (px, py) to the segment a-b.
inline float segmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  float vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
  float t = len2 > 0 ? std::clamp(((px - ax) * vx + (py - ay) * vy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - ax - t * vx, py - ay - t * vy);
}

// A line of the given width into a coverage mask (kept where it is already higher).
inline void strokeMask(paint::Mask& m, float ax, float ay, float bx, float by, float width, float strength = 1) {
  const int x0 = std::max(0, int(std::min(ax, bx) - width - 1)), x1 = std::min(m.width - 1, int(std::max(ax, bx) + width + 1));
  const int y0 = std::max(0, int(std::min(ay, by) - width - 1)), y1 = std::min(m.height - 1, int(std::max(ay, by) + width + 1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = segmentDistance(float(x) + 0.5f, float(y) + 0.5f, ax, ay, bx, by);
      float c = std::clamp(width / 2 + 0.5f - d, 0.0f, 1.0f) * strength;
      if (c > m.at(x, y)) m.at(x, y) = c;
    }
}

// A circle's outline (ring) or, with width 0, the whole disc, into a coverage mask.
inline void circleMask(paint::Mask& m, float cx, float cy, float r, float width, float strength = 1) {
  const float reach = r + width + 1;
  for (int y = std::max(0, int(cy - reach)); y <= std::min(m.height - 1, int(cy + reach)); ++y)
    for (int x = std::max(0, int(cx - reach)); x <= std::min(m.width - 1, int(cx + reach)); ++x) {
      float d = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
      float c = width > 0 ? std::clamp(width / 2 + 0.5f - std::fabs(d - r), 0.0f, 1.0f)
                          : std::clamp(r + 0.5f - d, 0.0f, 1.0f);
      c *= strength;
      if (c > m.at(x, y)) m.at(x, y) = c;
    }
}

// The outline of a rectangle's edges.
inline void rectMask(paint::Mask& m, float x0, float y0, float x1, float y1, float width, float strength = 1) {
  strokeMask(m, x0, y0, x1, y0, width, strength);
  strokeMask(m, x1, y0, x1, y1, width, strength);
  strokeMask(m, x1, y1, x0, y1, width, strength);
  strokeMask(m, x0, y1, x0, y0, width, strength);
}

// Colour c painted over the image through a mask laid at (ox, oy).
inline void paintMask(content::RgbaImage& img, const paint::Mask& m, paint::Rgb c, float alpha = 1, int ox = 0,
                      int oy = 0) {
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (float v = m.get(x, y); v > 0) paint::over(img, ox + x, oy + y, c, v * alpha);
}

// Text centred on centreX in a URW face, painted in c.
inline void text(content::RgbaImage& img, paint::Typesetter& type, const char* font, int pixels, const std::string& s,
                 int centreX, int baseline, paint::Rgb c, float alpha = 1, int tracking = 0) {
  paint::Mask m(img.width, img.height);
  type.setCentred(m, paint::urw(font), pixels, s, centreX, baseline, tracking);
  paintMask(img, m, c, alpha);
}

}  // namespace mapart
