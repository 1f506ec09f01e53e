// The manor's map: a floor plan in sepia ink on parchment (walls, doors, windows, furniture,
// a compass rose, the title cartouche and a scale), the picture of each room that can be
// visited with its watercolour wash (group "map") and its 1-bit hit mask, the layers its
// button's children are cut from (a ribbon with the room's name and a medallion for the
// count; a red wax seal for a searched room), the note that carries the level's texts,
// and the script of "game_map" and "info_map".
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bmp_encode.h"
#include "content.h"
#include "image_encode.h"
#include "map_art.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::over;
using paint::put;
using namespace mapart;

struct Box {
  float x0, y0, x1, y1;
};

// Signed distance to a box (negative inside).
float boxDistance(float x, float y, const Box& b) {
  return paint::roundedBox(x, y, b.x0, b.y0, b.x1, b.y1, 0);
}

// A room of the plan that has a button: its floor (boxes and an optional bay), its wash,
// where its ribbon lies and what it says.
struct Room {
  const char* name;
  const char* title;
  std::vector<Box> floor;
  float bayX, bayY, bayR;  // a round bay window (radius 0: none)
  uint32_t wash;
  int ribbonX, ribbonY;
};

const int kRibbonW = 150, kRibbonH = 44, kMedallionR = 20, kSealR = 25;
// The walls reach this far out of a floor; a room's picture and mask take them in.
const float kWallReach = 5;

const Room kRooms[] = {
    {"study", "Study", {{250, 140, 410, 320}}, 0, 0, 0, 0xC8943E, 255, 238},
    {"kitchen", "Kitchen", {{50, 430, 250, 700}, {14, 580, 50, 690}}, 0, 0, 0, 0xC0704A, 75, 452},
    {"library", "Library", {{50, 140, 250, 430}}, 50, 285, 42, 0x5F8A78, 75, 338},
};

float roomDistance(const Room& r, float x, float y) {
  float d = 1e9f;
  for (const Box& b : r.floor) d = std::min(d, boxDistance(x, y, b));
  // The bay's inner half lies in the room's box anyway.
  if (r.bayR > 0) d = std::min(d, std::hypot(x - r.bayX, y - r.bayY) - r.bayR);
  return d;
}

// The picture's rectangle on the map: the floor's bounds with the walls.
Box roomBounds(const Room& r) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Box& f : r.floor) b = {std::min(b.x0, f.x0), std::min(b.y0, f.y0), std::max(b.x1, f.x1), std::max(b.y1, f.y1)};
  if (r.bayR > 0) b.x0 = std::min(b.x0, r.bayX - r.bayR);
  return {std::floor(b.x0 - kWallReach), std::floor(b.y0 - kWallReach), std::ceil(b.x1 + kWallReach),
          std::ceil(b.y1 + kWallReach)};
}

struct Rect {
  int x, y, w, h;
};
Rect ribbonRect(const Room& r) { return {r.ribbonX, r.ribbonY, kRibbonW, kRibbonH}; }
int medallionX(const Room& r) { return r.ribbonX + kRibbonW - kMedallionR - 2; }
int medallionY(const Room& r) { return r.ribbonY + kRibbonH / 2; }
Rect countRect(const Room& r) { return {medallionX(r) - kMedallionR, medallionY(r) - kMedallionR, 2 * kMedallionR, 2 * kMedallionR}; }
Rect sealRect(const Room& r) { return {medallionX(r) - kSealR - 3, medallionY(r) - kSealR - 3, 2 * kSealR + 6, 2 * kSealR + 6}; }

const Rgb kInk = paint::hex(0x3B2414);

// Old parchment: slow stains, a darker rim, two folds and a cup ring.
Rgb parchment(float x, float y) {
  float stain = paint::fbm(x / 180, y / 180, 41, 5), grain = paint::noise(x / 1.7f, y / 1.7f, 42);
  Rgb c = paint::mix(paint::hex(0xF0E1BC), paint::hex(0xD3B783), stain * 0.9f);
  c = paint::scale(c, 0.97f + 0.04f * grain);
  float ex = std::min(x, float(kMapW) - x), ey = std::min(y, float(kMapH) - y), edge = std::min(ex, ey);
  float burn = std::clamp(1 - edge / 60, 0.0f, 1.0f) * (0.6f + 0.4f * paint::fbm(x / 40, y / 40, 43, 3));
  c = paint::mix(c, paint::hex(0x8A5C2C), burn * burn * 0.75f);
  // A fold down the middle and one across: a dark crease with a lit ridge beside it.
  auto crease = [](float v, float at) {
    return 1 - 0.05f * std::exp(-std::pow((v - at) / 2.5f, 2.0f)) + 0.03f * std::exp(-std::pow((v - at - 4) / 4, 2.0f));
  };
  c = paint::scale(c, crease(x, 422) * crease(y, 384));
  float ring = std::hypot(x - 700, y - 300);
  c = paint::mix(c, paint::hex(0x9B7040), 0.18f * std::exp(-std::pow((ring - 44) / 3, 2.0f)) * stain);
  return c;
}

// The plan's furniture and fittings, in ink. Each room's pieces go into their own mask so
// that a room can be drawn stronger than the others.
void studyFurniture(Mask& m, float s) {
  rectMask(m, 285, 160, 375, 200, 2.2f, s);  // the desk, its chair and a lamp
  rectMask(m, 312, 206, 348, 226, 1.6f, s);
  circleMask(m, 360, 172, 6, 1.5f, s);
  for (int i = 0; i < 6; ++i) strokeMask(m, 296 + i * 8, 168, 300 + i * 8, 176, 1.0f, s * 0.7f);
  rectMask(m, 392, 180, 404, 240, 2.0f, s);  // the fireplace on the east wall
  strokeMask(m, 396, 190, 396, 230, 1.2f, s);
  rectMask(m, 262, 150, 274, 300, 1.8f, s);  // a bookcase
  for (int y = 158; y < 300; y += 9) strokeMask(m, 262, float(y), 274, float(y), 1.0f, s * 0.8f);
  circleMask(m, 388, 304, 9, 1.8f, s);  // a globe on its stand
  strokeMask(m, 379, 304, 397, 304, 1.0f, s);
}

void libraryFurniture(Mask& m, float s) {
  for (float y : {150.0f, 414.0f}) {  // shelves along the north and south walls
    rectMask(m, 62, y, 238, y + 12, 1.8f, s);
    for (float x = 66; x < 236; x += 7) strokeMask(m, x, y + 2, x, y + 10, 1.0f, s * 0.7f);
  }
  rectMask(m, 232, 170, 244, 240, 1.8f, s);  // and the east wall
  for (float y = 174; y < 238; y += 7) strokeMask(m, 232, y, 244, y, 1.0f, s * 0.7f);
  circleMask(m, 150, 285, 36, 2.2f, s);  // the round reading table and its chairs
  for (int k = 0; k < 6; ++k) {
    float a = float(k) * 1.0472f + 0.3f;
    circleMask(m, 150 + 50 * std::cos(a), 285 + 50 * std::sin(a), 8, 1.6f, s);
  }
  strokeMask(m, 20, 262, 20, 308, 2.0f, s);  // the window seat in the bay
  rectMask(m, 96, 228, 124, 246, 1.4f, s);     // a ladder against the shelves
  rectMask(m, 62, 318, 92, 396, 1.6f, s);      // a map chest
}

void kitchenFurniture(Mask& m, float s) {
  rectMask(m, 95, 565, 205, 625, 2.2f, s);  // the long table and its benches
  rectMask(m, 95, 548, 205, 556, 1.6f, s);
  rectMask(m, 95, 634, 205, 642, 1.6f, s);
  rectMask(m, 62, 506, 150, 530, 2.0f, s);  // the range with its hobs
  for (int i = 0; i < 3; ++i) circleMask(m, 78 + 28 * i, 518, 7, 1.5f, s);
  rectMask(m, 222, 460, 238, 560, 1.8f, s);  // the dresser
  for (float y = 470; y < 560; y += 14) strokeMask(m, 222, y, 238, y, 1.0f, s * 0.8f);
  rectMask(m, 20, 600, 44, 650, 1.8f, s);  // the sink in the scullery
  circleMask(m, 32, 625, 6, 1.2f, s);
  for (float bx : {210.0f, 233.0f}) circleMask(m, bx, 677, 10, 1.6f, s);  // barrels
  circleMask(m, 221, 656, 10, 1.6f, s);
}

void otherRooms(Mask& m, float s) {
  for (float y = 336; y <= 446; y += 10) strokeMask(m, 268, y, 392, y, 1.2f, s);  // the staircase
  strokeMask(m, 268, 336, 268, 446, 1.6f, s);
  strokeMask(m, 392, 336, 392, 446, 1.6f, s);
  strokeMask(m, 330, 440, 330, 350, 1.4f, s);
  strokeMask(m, 330, 350, 322, 362, 1.4f, s);
  strokeMask(m, 330, 350, 338, 362, 1.4f, s);
  for (float y = 480; y < 690; y += 20)  // the hall's chequered floor
    for (float x = 270; x < 392; x += 20) rectMask(m, x, y, x + 20, y + 20, 0.8f, s * 0.45f);
  strokeMask(m, 316, 712, 344, 712, 1.4f, s);  // the steps before the door
  strokeMask(m, 310, 722, 350, 722, 1.4f, s);
  rectMask(m, 440, 170, 520, 196, 2.0f, s);  // the drawing room: a sofa, chairs, a piano
  circleMask(m, 458, 240, 11, 1.6f, s);
  circleMask(m, 502, 240, 11, 1.6f, s);
  rectMask(m, 520, 300, 574, 360, 2.0f, s);
  strokeMask(m, 520, 345, 574, 345, 1.2f, s);
  rectMask(m, 572, 170, 584, 240, 1.8f, s);
  rectMask(m, 450, 470, 550, 630, 2.2f, s);  // the dining table and its chairs
  for (float y = 480; y < 625; y += 24) {
    rectMask(m, 434, y, 444, y + 12, 1.4f, s);
    rectMask(m, 556, y, 566, y + 12, 1.4f, s);
  }
  rectMask(m, 494, 452, 506, 462, 1.4f, s);
  rectMask(m, 494, 638, 506, 648, 1.4f, s);
}

// Walls, doors and windows of the whole ground floor.
Mask walls() {
  Mask m(kMapW, kMapH);
  const Box inner[] = {{250, 140, 410, 320}, {50, 140, 250, 430}, {50, 430, 250, 700}, {250, 320, 410, 700},
                       {410, 140, 590, 400}, {410, 400, 590, 700}};
  for (const Box& b : inner) rectMask(m, b.x0, b.y0, b.x1, b.y1, 6);
  rectMask(m, 50, 140, 590, 700, 9);
  rectMask(m, 14, 580, 50, 690, 7);
  circleMask(m, 50, 285, 42, 7);
  // Inside the bay there is floor, and the scullery opens into the kitchen.
  for (int y = 250; y < 321; ++y)
    for (int x = 44; x < 57; ++x) m.at(x, y) = 0;
  for (int y = 0; y < kMapH; ++y)
    for (int x = 54; x < 100; ++x)
      if (std::hypot(float(x) + 0.5f - 50, float(y) + 0.5f - 285) < 47) m.at(x, y) = 0;
  for (int y = 590; y < 681; ++y)
    for (int x = 44; x < 57; ++x) m.at(x, y) = 0;
  // Door openings, each with its swing drawn as a thin quarter circle.
  struct Door {
    float x, y;
    bool vertical;  // in a wall that runs up and down
  };
  const Door doors[] = {{300, 320, false}, {250, 370, true}, {250, 600, true}, {180, 430, false}, {410, 340, true},
                        {410, 560, true},  {480, 400, false}, {312, 700, false}, {250, 180, true}};
  const float w = 36;
  for (const Door& d : doors) {
    for (int y = 0; y < kMapH; ++y)
      for (int x = 0; x < kMapW; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        bool in = d.vertical ? std::fabs(px - d.x) < 6 && py > d.y && py < d.y + w
                             : std::fabs(py - d.y) < 6 && px > d.x && px < d.x + w;
        if (in) m.at(x, y) = 0;
      }
    strokeMask(m, d.x, d.y, d.vertical ? d.x + w : d.x, d.vertical ? d.y : d.y + w, 1.6f);
    for (int k = 0; k < 24; ++k) {
      float a0 = float(k) / 24 * 1.5708f, a1 = float(k + 1) / 24 * 1.5708f;
      if (d.vertical)
        strokeMask(m, d.x + w * std::cos(a0), d.y + w * std::sin(a0), d.x + w * std::cos(a1), d.y + w * std::sin(a1), 0.9f, 0.7f);
      else
        strokeMask(m, d.x + w * std::sin(a0), d.y + w * std::cos(a0), d.x + w * std::sin(a1), d.y + w * std::cos(a1), 0.9f, 0.7f);
    }
  }
  // Windows: the outer wall opened and two thin lines across it.
  const Box windows[] = {{100, 140, 160, 140}, {300, 140, 360, 140}, {460, 140, 540, 140}, {590, 480, 590, 560},
                         {590, 600, 590, 660}, {590, 200, 590, 300}, {90, 700, 150, 700},  {460, 700, 540, 700}};
  for (const Box& b : windows) {
    bool vertical = b.x0 == b.x1;
    for (int y = int(b.y0) - 6; y <= int(b.y1) + 6; ++y)
      for (int x = int(b.x0) - 6; x <= int(b.x1) + 6; ++x)
        if (x >= 0 && y >= 0 && x < kMapW && y < kMapH) m.at(x, y) = 0;
    for (float off : {-3.5f, 0.0f, 3.5f})
      strokeMask(m, b.x0 + (vertical ? off : 0), b.y0 + (vertical ? 0 : off), b.x1 + (vertical ? off : 0),
                 b.y1 + (vertical ? 0 : off), 1.1f);
    strokeMask(m, b.x0 - (vertical ? 5 : 0), b.y0 - (vertical ? 0 : 5), b.x0 + (vertical ? 5 : 0), b.y0 + (vertical ? 0 : 5), 2);
    strokeMask(m, b.x1 - (vertical ? 5 : 0), b.y1 - (vertical ? 0 : 5), b.x1 + (vertical ? 5 : 0), b.y1 + (vertical ? 0 : 5), 2);
  }
  return m;
}

void compassRose(Mask& m, float cx, float cy, float r) {
  circleMask(m, cx, cy, r, 2.0f);
  circleMask(m, cx, cy, r - 7, 1.2f);
  for (int k = 0; k < 32; ++k) {
    float a = float(k) * 3.14159f / 16, l = k % 4 == 0 ? 7.0f : 3.5f;
    strokeMask(m, cx + (r - 7) * std::cos(a), cy + (r - 7) * std::sin(a), cx + (r - 7 + l) * std::cos(a),
               cy + (r - 7 + l) * std::sin(a), 1.0f);
  }
  // Eight points, the four long ones half filled so they read as lit from one side.
  for (int k = 0; k < 8; ++k) {
    float a = float(k) * 0.7854f - 1.5708f, len = k % 2 == 0 ? r - 9 : (r - 9) * 0.55f, half = k % 2 == 0 ? 11.0f : 7.0f;
    float tx = cx + len * std::cos(a), ty = cy + len * std::sin(a);
    float lx = cx + half * std::cos(a - 0.7854f), ly = cy + half * std::sin(a - 0.7854f);
    float rx = cx + half * std::cos(a + 0.7854f), ry = cy + half * std::sin(a + 0.7854f);
    strokeMask(m, lx, ly, tx, ty, 1.4f);
    strokeMask(m, rx, ry, tx, ty, 1.4f);
    strokeMask(m, cx, cy, tx, ty, 0.9f);
    // Filled half: the triangle centre, left side, tip.
    for (int y = int(std::min({cy, ly, ty})) - 1; y <= int(std::max({cy, ly, ty})) + 1; ++y)
      for (int x = int(std::min({cx, lx, tx})) - 1; x <= int(std::max({cx, lx, tx})) + 1; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        auto side = [&](float ax, float ay, float bx, float by) { return (bx - ax) * (py - ay) - (by - ay) * (px - ax); };
        float s1 = side(cx, cy, lx, ly), s2 = side(lx, ly, tx, ty), s3 = side(tx, ty, cx, cy);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
          if (x >= 0 && y >= 0 && x < m.width && y < m.height) m.at(x, y) = std::max(m.at(x, y), 0.85f);
      }
  }
  circleMask(m, cx, cy, 4, 0);
}

// The plan painted whole; with `lit` the rooms that can be visited get their washes and
// their furniture in full ink (the pictures of the buttons are cut from that version).
RgbaImage plan(paint::Typesetter& type, bool lit, const std::string& lang) {
  RgbaImage img(kMapW, kMapH);
  for (int y = 0; y < kMapH; ++y)
    for (int x = 0; x < kMapW; ++x) put(img, x, y, parchment(float(x) + 0.5f, float(y) + 0.5f), 1);
  // The other rooms keep a pale grey wash; the visited ones a watercolour that pools at
  // their walls.
  const Box others[] = {{250, 320, 410, 700}, {410, 140, 590, 400}, {410, 400, 590, 700}};
  for (int y = 0; y < kMapH; ++y)
    for (int x = 0; x < kMapW; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      for (const Box& b : others)
        if (boxDistance(px, py, b) < 0)
          over(img, x, y, paint::hex(0x8C7A62), 0.12f + 0.06f * paint::fbm(px / 50, py / 50, 51, 3));
      if (!lit) continue;
      for (const Room& r : kRooms) {
        float d = roomDistance(r, px, py);
        if (d >= 0) continue;
        float bloom = paint::fbm(px / 70, py / 70, 61, 4), pool = std::exp(d / 5);
        over(img, x, y, paint::hex(r.wash), 0.38f + 0.25f * bloom + 0.3f * pool);
      }
    }
  Mask ink(kMapW, kMapH);
  const float visited = lit ? 0.9f : 0.3f;
  studyFurniture(ink, visited);
  libraryFurniture(ink, visited);
  kitchenFurniture(ink, visited);
  otherRooms(ink, 0.6f);
  Mask wall = walls();
  for (size_t i = 0; i < ink.v.size(); ++i) ink.v[i] = std::max(ink.v[i], wall.v[i]);
  compassRose(ink, 722, 120, 68);
  // The frame: a double rule round the sheet.
  rectMask(ink, 16, 14, float(kMapW) - 16, float(kMapH) - 14, 2.2f);
  rectMask(ink, 23, 21, float(kMapW) - 23, float(kMapH) - 21, 1.0f);
  // The scale of feet.
  for (int i = 0; i < 5; ++i) {
    rectMask(ink, 60 + 40.0f * float(i), 736, 100 + 40.0f * float(i), 744, 1.0f);
    if (i % 2 == 0)
      for (float y = 737; y < 744; y += 1) strokeMask(ink, 60 + 40.0f * float(i), y, 100 + 40.0f * float(i), y, 1.0f, 0.8f);
  }
  paintMask(img, ink, kInk, 0.92f);
  // Titles and the names of the rooms that have no button, in the language's words, each
  // within its room or between its flourishes.
  const Rgb faded = paint::hex(0x5A3A22);
  auto words = [&](const char* font, int pixels, const char* key, const char* english, int maxWidth, int centreX,
                   int baseline, Rgb c, float alpha = 1) {
    const std::string s = content::paintedText(lang, "map", key, english);
    text(img, type, font, type.fit(paint::urw(font), pixels, s, maxWidth), s, centreX, baseline, c, alpha);
  };
  words("Z003-MediumItalic.otf", 64, "title", "Wyckholt Manor", 560, 320, 86, kInk);
  words("C059-Italic.otf", 21, "plan", "Plan of the Ground Floor", 250, 320, 116, faded);
  Mask flourish(kMapW, kMapH);
  strokeMask(flourish, 170, 110, 200, 110, 1.2f);
  strokeMask(flourish, 440, 110, 470, 110, 1.2f);
  circleMask(flourish, 166, 110, 2.5f, 0);
  circleMask(flourish, 474, 110, 2.5f, 0);
  paintMask(img, flourish, faded);
  words("C059-Bold.otf", 24, "north", "N", 60, 722, 44, kInk);
  words("Z003-MediumItalic.otf", 30, "drawing_room", "Drawing Room", 170, 500, 276, faded, 0.9f);
  words("Z003-MediumItalic.otf", 30, "dining_room", "Dining Room", 170, 500, 434, faded, 0.9f);
  words("Z003-MediumItalic.otf", 30, "hall", "Hall", 150, 330, 472, faded, 0.9f);
  words("C059-Italic.otf", 15, "scale", "Scale of Feet", 200, 160, 730, faded);
  text(img, type, "C059-Roman.otf", 13, "0", 60, 760, faded);
  text(img, type, "C059-Roman.otf", 13, "50", 160, 760, faded);
  text(img, type, "C059-Roman.otf", 13, "100", 260, 760, faded);
  words("C059-Italic.otf", 15, "terrace", "Garden Terrace", 200, 500, 724, faded);
  return img;
}

// How much of the map point belongs to the room's picture: its floor and its walls, soft at
// the edge, but nothing of a neighbour's floor (seen through a door).
float pictureCover(const Room& r, float px, float py) {
  for (const Room& other : kRooms)
    if (&other != &r && roomDistance(other, px, py) < 0) return 0;
  return std::clamp(kWallReach - roomDistance(r, px, py), 0.0f, 1.0f);
}

// A room's picture: the lit plan cut out along its walls.
RgbaImage roomPicture(const RgbaImage& litPlan, const Room& r) {
  Box b = roomBounds(r);
  RgbaImage img(int(b.x1 - b.x0), int(b.y1 - b.y0));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float px = b.x0 + float(x) + 0.5f, py = b.y0 + float(y) + 0.5f;
      float a = pictureCover(r, px, py);
      const uint8_t* p = litPlan.at(int(b.x0) + x, int(b.y0) + y);
      img.set(x, y, p[0], p[1], p[2], uint8_t(std::lround(a * 255)));
    }
  return img;
}

// The ribbons with the rooms' names and their count medallions, each where its room is; for
// the night rooms' buttons the ribbons are midnight blue with silver edges and a crescent moon.
RgbaImage iconLayer(paint::Typesetter& type, bool night, const std::string& lang) {
  RgbaImage img(kMapW, kMapH);
  for (const Room& r : kRooms) {
    const Rect q = ribbonRect(r);
    const float x0 = float(q.x) + 2, x1 = float(medallionX(r)), y0 = float(q.y) + 7, y1 = float(q.y + q.h) - 7;
    for (int y = q.y; y < q.y + q.h; ++y)
      for (int x = q.x; x < q.x + q.w; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        // The band with a swallow tail at its left end, and a shadow below it.
        float notch = 10 - std::fabs(py - (y0 + y1) / 2) * 20 / (y1 - y0);
        bool band = px > x0 + std::max(0.0f, notch) && px < x1 && py > y0 && py < y1;
        if (band) {
          float edge = std::min({py - y0, y1 - py, px - x0 - std::max(0.0f, notch)});
          Rgb c = night ? paint::mix(paint::hex(0x2A3A6A), paint::hex(0x141C3A), (py - y0) / (y1 - y0))
                        : paint::mix(paint::hex(0xF6EBCB), paint::hex(0xE2CC98), (py - y0) / (y1 - y0));
          if (edge < 1.6f) c = night ? paint::hex(0x0A0E20) : paint::hex(0x5A2E14);
          else if (edge < 3.5f) c = night ? paint::hex(0xC8D0E0) : paint::hex(0xA0301E);
          put(img, x, y, c, 1);
        }
      }
    // The name the room's list bears, between the swallow tail and the medallion; a name too
    // long for it is set smaller, clear of the moon too.
    const std::string title = content::paintedText(lang, "main.txt", "list." + std::string(r.name), r.title);
    const std::string face = paint::urw("Z003-MediumItalic.otf");
    const int right = medallionX(r) - kMedallionR - 4;
    int left = q.x + 13, pixels = type.fit(face, 30, title, right - left);
    if (pixels < 30 && night) pixels = type.fit(face, 30, title, right - (left = q.x + 28));
    const int width = type.set(nullptr, face, pixels, title, 0, 0);
    const int centre = std::clamp((q.x + medallionX(r) - kMedallionR) / 2 + (night ? 6 : 4), left + width / 2,
                                  std::max(left + width / 2, right - width / 2));
    text(img, type, "Z003-MediumItalic.otf", pixels, title, centre, q.y + 31,
         night ? paint::hex(0xF4ECD0) : paint::hex(0x4A1A0C));
    if (night) {
      // The crescent: a disc with a second disc taken out of its right side.
      const float mx = float(q.x) + 18, my = float(q.y + q.h / 2);
      for (int y = int(my) - 10; y <= int(my) + 10; ++y)
        for (int x = int(mx) - 10; x <= int(mx) + 10; ++x) {
          float px = float(x) + 0.5f, py = float(y) + 0.5f;
          float a = std::clamp(7.5f - std::hypot(px - mx, py - my), 0.0f, 1.0f) *
                    std::clamp(std::hypot(px - mx - 4, py - my + 2) - 6.0f, 0.0f, 1.0f);
          if (a > 0) over(img, x, y, paint::hex(0xF3E6A8), a);
        }
    }
    // The medallion: a brass ring round a paper disc.
    const float cx = float(medallionX(r)) + 0.5f, cy = float(medallionY(r)) + 0.5f;
    for (int y = int(cy) - kMedallionR - 3; y <= int(cy) + kMedallionR + 3; ++y)
      for (int x = int(cx) - kMedallionR - 3; x <= int(cx) + kMedallionR + 3; ++x) {
        float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy, d = std::hypot(dx, dy);
        float cover = std::clamp(float(kMedallionR) + 2.5f - d, 0.0f, 1.0f);
        if (cover <= 0) continue;
        float lit = std::clamp(0.5f - (dx + dy) / 40, 0.0f, 1.0f);
        Rgb c = d > kMedallionR - 2.5f ? paint::mix(paint::hex(0x6B4616), paint::hex(0xF3D58A), lit)
                                       : paint::mix(paint::hex(0xFBF3DC), paint::hex(0xE6D3A6), (dy + kMedallionR) / 40);
        over(img, x, y, c, cover);
      }
  }
  return img;
}

// A red wax seal with a tick pressed into it, over the medallion of a searched room.
RgbaImage markLayer() {
  RgbaImage img(kMapW, kMapH);
  for (const Room& r : kRooms) {
    const float cx = float(medallionX(r)) + 0.5f, cy = float(medallionY(r)) + 0.5f;
    const Rect q = sealRect(r);
    for (int y = q.y; y < q.y + q.h; ++y)
      for (int x = q.x; x < q.x + q.w; ++x) {
        float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy, d = std::hypot(dx, dy);
        float a = std::atan2(dy, dx);
        float rim = float(kSealR) - 2 + 2.2f * std::sin(a * 7 + 1) + 1.2f * std::sin(a * 13);
        float cover = std::clamp(rim + 0.5f - d, 0.0f, 1.0f);
        if (cover <= 0) continue;
        float lit = std::clamp(0.55f - (dx + dy) / 50, 0.0f, 1.0f);
        Rgb c = paint::mix(paint::hex(0x5E0A0A), paint::hex(0xD23A2A), lit);
        if (d > rim - 4) c = paint::scale(c, 0.82f);
        if (std::fabs(d - (kSealR - 9)) < 0.9f) c = paint::scale(c, 0.7f);
        float tick = std::min(segmentDistance(float(x) + 0.5f, float(y) + 0.5f, cx - 9, cy + 1, cx - 2, cy + 8),
                              segmentDistance(float(x) + 0.5f, float(y) + 0.5f, cx - 2, cy + 8, cx + 11, cy - 9));
        if (tick < 2.6f) c = paint::mix(paint::hex(0xF8D68A), c, std::clamp(tick - 1.6f, 0.0f, 1.0f));
        over(img, x, y, c, cover);
      }
  }
  return img;
}

// The pinned note for the level's texts: a sheet of writing paper with a shadow.
RgbaImage note() {
  const int w = 236, h = 356;
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float shadow = std::clamp(1 - boxDistance(px - 5, py - 6, {8, 10, float(w) - 8, float(h) - 4}) / 6, 0.0f, 1.0f);
      put(img, x, y, {0.1f, 0.06f, 0.02f}, 0.35f * shadow * shadow);
      float d = boxDistance(px, py, {4, 6, float(w) - 12, float(h) - 10});
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0) continue;
      float stain = paint::fbm(px / 60, py / 60, 71, 4);
      Rgb c = paint::mix(paint::hex(0xFBF5E4), paint::hex(0xE9DCBC), stain);
      c = paint::scale(c, 1 - 0.08f * std::clamp(1 + d / 8, 0.0f, 1.0f));
      // A rule under the heading and a red margin line.
      if (std::fabs(py - 58) < 0.7f && px > 18 && px < float(w) - 26) c = paint::mix(c, paint::hex(0x6A4A30), 0.6f);
      if (std::fabs(px - 20) < 0.6f) c = paint::mix(c, paint::hex(0xC05050), 0.35f);
      over(img, x, y, c, cover);
    }
  // A brass pin at the top.
  for (int y = 0; y < 22; ++y)
    for (int x = w / 2 - 12; x < w / 2 + 12; ++x) {
      float dx = float(x) + 0.5f - float(w / 2 - 2), dy = float(y) + 0.5f - 12, d = std::hypot(dx, dy);
      float lit = std::clamp(0.6f - (dx + dy) / 14, 0.0f, 1.0f);
      over(img, x + 2, y + 3, {0, 0, 0}, 0.3f * std::clamp(7.5f - d, 0.0f, 1.0f));
      over(img, x, y, paint::mix(paint::hex(0x6B4616), paint::hex(0xFFEAB0), lit), std::clamp(7.5f - d, 0.0f, 1.0f));
    }
  return img;
}

void generate(const std::string& root) {
  paint::Typesetter type;
  RgbaImage lit = plan(type, true, "en");
  std::string list;
  for (const Room& r : kRooms) {
    RgbaImage pic = roomPicture(lit, r);
    content::write(root, "gameres/images/map/" + std::string(r.name) + ".png", content::encodePng(pic));
    list += std::string(r.name) + ".png 8888 8888\n";
    const Box b = roomBounds(r);
    content::write(root, "gameres/images/map/regions/" + std::string(r.name) + ".bmp",
                   content::encodeBmp1(pic.width, pic.height, [&](int x, int y) {
                     return pictureCover(r, b.x0 + float(x) + 0.5f, b.y0 + float(y) + 0.5f) >= 0.5f;
                   }));
  }
  content::write(root, "gameres/images/map/ImageList.txt", list);
}

std::string rect(const Rect& r) {
  return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h);
}

}  // namespace

namespace mapart {

std::vector<NamedImage> mapImages(paint::Typesetter& type) {
  std::vector<NamedImage> out;
  out.push_back({"map_back", plan(type, false, "en"), true,
                 paintOthers([&](const std::string& lang) { return plan(type, false, lang); })});
  for (bool night : {false, true})
    out.push_back({night ? "map_icons_night" : "map_icons", iconLayer(type, night, "en"), false,
                   paintOthers([&](const std::string& lang) { return iconLayer(type, night, lang); })});
  out.push_back({"map_marks", markLayer()});
  out.push_back({"map_note", note()});
  return out;
}

std::string mapScript() {
  std::string s = "; The map: the room buttons' children are laid out in map coordinates.\n"
                  "staticimage game_map\n{\n  AreaRect     " +
                  std::to_string(kMapX) + " 0 " + std::to_string(kMapW) + " " + std::to_string(kMapH) +
                  "\n  NormalImage  map_back\n  Visible      0\n";
  // Each room's night button lies on its day button, with the night's caption: the level
  // shows the one of its rooms.
  for (const Room& r : kRooms)
    for (bool night : {false, true}) {
      const Box b = roomBounds(r);
      const std::string n = std::string(r.name) + (night ? "_night" : "");
      // The button takes its picture's size and its children's places from their pictures'
      // rectangles; the script states them too, for whoever reads it.
      const Rect area{int(b.x0), int(b.y0), int(b.x1 - b.x0), int(b.y1 - b.y0)};
      s += "  roombutton " + n + "\n  {\n    AreaRect     " + rect(area) +
           "\n    FadeInTime   0.5\n    FadeOutTime  0.5\n    SoundClick   click\n";
      s += "    staticimage " + n + "_label\n    {\n      AreaRect     " + rect(ribbonRect(r)) +
           "\n      NormalImage  " + (night ? "map_icons_night" : "map_icons") + "\n      NormalRect   " + rect(ribbonRect(r)) +
           "\n    }\n";
      s += "    staticimage " + n + "_searched\n    {\n      AreaRect     " + rect(sealRect(r)) +
           "\n      NormalImage  map_marks\n      NormalRect   " + rect(sealRect(r)) +
           "\n      Static       1\n      Visible      0\n    }\n";
      s += "    statictext " + n + "_count\n    {\n      AreaRect         " + rect(countRect(r)) +
           "\n      Font             heading\n      TextNormalColor  FF4A1A0C\n      HorzFormatting   center\n"
           "      VertFormatting   center\n      Visible          0\n    }\n  }\n";
    }
  s += "}\n";
  // The note pinned to the map's lower right: the day, the detective's comment, the counts.
  s += R"(staticimage info_map
{
  AreaRect     784 396 236 356
  NormalImage  map_note
  Visible      0
  statictext level_num
  {
    AreaRect         24 18 196 40
    Font             script
    TextNormalColor  FF4A1A0C
    HorzFormatting   center
    VertFormatting   center
    Static           1
  }
  statictext pellard_comment
  {
    AreaRect         28 66 184 212
    Font             text
    TextNormalColor  FF2E1C10
    HorzFormatting   center
    VertFormatting   top
    WordWrap         1
    LineSpacing      2
    Tag              -3
    Static           1
  }
  statictext n_items
  {
    AreaRect         12 284 210 26
    Font             text
    TextNormalColor  FF5A2A12
    HorzFormatting   center
    VertFormatting   center
    Static           1
  }
  statictext n_clues
  {
    AreaRect         12 310 210 26
    Font             text
    TextNormalColor  FF5A2A12
    HorzFormatting   center
    VertFormatting   center
    Static           1
  }
}
)";
  return s;
}

}  // namespace mapart

CONTENT_GENERATOR(map, generate);
