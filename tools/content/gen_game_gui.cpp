// The game's interface: "gameres/gui/main.agui" with the title menu, the map and the panel
// (map_art.h), the options dialog, the profile dialogs, the windows of play (play_art.h: the
// message boxes, the in-game menu, the help, the tip balloon), the click-catcher "empty" and
// the credits' back button; the pictures it draws with (brass plates, leather-framed paper,
// the slider's groove and knob, the check box and its tick, the cursor, the map's and the
// panel's) in the global list images/ImageList.txt with the shell's overlay images; the
// loading picture and bar of images/preload/; the lists of the image groups these screens
// do not use yet, empty; and the texts of gameres/loc/main.txt.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bonus_art.h"
#include "cards_art.h"
#include "content.h"
#include "image_encode.h"
#include "map_art.h"
#include "paint.h"
#include "play_art.h"
#include "puzzles_art.h"
#include "scenes_gui.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::over;
using paint::put;
using paint::roundedBox;

enum Face { Normal, Hover, Pushed, Disabled };
// An image button's glyph strip holds its faces in this order.
const Face kStripFaces[4] = {Normal, Pushed, Hover, Disabled};

// One brass plate of w x h at (ox, oy): a rounded bevelled rim, a brushed face lit from
// above (brighter under the pointer, reversed when pushed, grey when disabled) and a rivet
// in each corner.
void brassPlate(RgbaImage& img, int ox, int oy, int w, int h, Face face) {
  const Rgb light = paint::hex(0xF3D58A), mid = paint::hex(0xB8883A), dark = paint::hex(0x5E3F17);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 1, 1, float(w) - 1, float(h) - 1, 9);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0) {
        img.setUnit(ox + x, oy + y, 0, 0, 0, 0);
        continue;
      }
      float v = py / float(h);
      if (face == Pushed) v = 1 - v;
      float brushed = 0.06f * (paint::noise(px * 0.08f, py * 2.2f, 3) - 0.5f);
      Rgb c = v < 0.5f ? paint::mix(light, mid, v * 2) : paint::mix(mid, dark, (v - 0.5f) * 2 * 0.8f);
      c = paint::add(c, {brushed, brushed, brushed});
      // The bevel: a lit upper rim, a shaded lower one, a dark outline.
      float inset = -d;
      if (inset < 2.5f)
        c = paint::hex(0x3A2508);
      else if (inset < 5.5f)
        c = py < float(h) / 2 ? paint::mix(c, paint::hex(0xFFF1C4), 0.55f) : paint::mix(c, paint::hex(0x4A3010), 0.5f);
      // An engraved line round the face.
      if (inset > 7.5f && inset < 8.8f) c = paint::scale(c, 0.72f);
      if (face == Hover) c = paint::add(paint::scale(c, 1.08f), {0.08f, 0.06f, 0.0f});
      if (face == Disabled) {
        float g = (c.r + c.g + c.b) / 3;
        c = paint::mix(c, {g, g, g}, 0.7f);
        c = paint::scale(c, 0.8f);
      }
      put(img, ox + x, oy + y, c, cover);
    }
  for (float rx : {13.0f, float(w) - 13})
    for (float ry : {float(h) / 2}) {
      for (int y = -4; y <= 4; ++y)
        for (int x = -4; x <= 4; ++x) {
          float dd = std::sqrt(float(x * x + y * y));
          if (dd > 3.5f) continue;
          float lit = std::clamp(0.5f - (float(x) + float(y)) / 7, 0.0f, 1.0f);
          over(img, ox + int(rx) + x, oy + int(ry) + y, paint::mix(dark, light, lit), std::clamp(3.8f - dd, 0.0f, 1.0f));
        }
    }
}

// The menu buttons' faces side by side: normal, hover, pushed, disabled, each 120 x 48.
RgbaImage brassFaces() {
  RgbaImage img(480, 48);
  for (int f = 0; f < 4; ++f) brassPlate(img, f * 120, 0, 120, 48, Face(f));
  return img;
}

// 96 x 96: a leather frame of 22 pixels with a stitched seam and a gilt inner line round
// a parchment face whose stains are slow noise (stretched, they stay soft).
RgbaImage paperPanel() {
  const int n = 96;
  RgbaImage img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 0.5f, 0.5f, float(n) - 0.5f, float(n) - 0.5f, 14);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      float inset = -d;
      Rgb c;
      if (inset < 22) {
        float grain = paint::fbm(px * 0.3f, py * 0.3f, 17, 3);
        c = paint::mix(paint::hex(0x3B1F12), paint::hex(0x6B3A20), grain);
        if (inset < 2) c = paint::hex(0x1E0E07);
        if (inset > 2 && inset < 4) c = paint::mix(c, paint::hex(0xA0633A), 0.5f);
        // The stitches: short dashes along the seam.
        bool dash = int((px + py) / 5) % 2 == 0;
        if (inset > 9 && inset < 10.6f && dash) c = paint::hex(0xD8B878);
        if (inset > 18.5f) c = paint::hex(0xC9A04A);
        if (inset > 20.5f) c = paint::hex(0x6E4A1C);
      } else {
        float stain = paint::fbm(px * 0.05f, py * 0.05f, 29, 4);
        c = paint::mix(paint::hex(0xF1E2BC), paint::hex(0xD9C28E), stain);
        // The parchment darkens towards the frame.
        c = paint::scale(c, 1 - 0.12f * std::clamp((30 - inset) / 8, 0.0f, 1.0f));
      }
      put(img, x, y, c, cover);
    }
  return img;
}

// The panel's buttons' faces side by side, each 155 x 36 and drawn unscaled.
RgbaImage panelBrassFaces() {
  RgbaImage img(620, 36);
  for (int f = 0; f < 4; ++f) brassPlate(img, f * 155, 0, 155, 36, Face(f));
  return img;
}

// The panel's image buttons, their faces one above the other in strip order.
RgbaImage panelStrip() {
  RgbaImage img(155, 36 * 4);
  for (int f = 0; f < 4; ++f) brassPlate(img, 0, f * 36, 155, 36, kStripFaces[f]);
  return img;
}

// The hint button: the panel's plate with a round window at its right end, through which
// the number of hints left shows (the button draws it first, then itself over it); a bevelled
// brass ring round the window.
const int kHintWindowX = 128, kHintWindowR = 12;
RgbaImage hintStrip() {
  RgbaImage img = panelStrip();
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < 36; ++y)
      for (int x = kHintWindowX - 18; x < kHintWindowX + 18; ++x) {
        float dx = float(x) + 0.5f - float(kHintWindowX), dy = float(y) + 0.5f - 18, d = std::hypot(dx, dy);
        if (d < float(kHintWindowR)) {
          img.set(x, f * 36 + y, 0, 0, 0, 0);
        } else if (d < float(kHintWindowR) + 4) {
          float lit = std::clamp(0.5f + (dx + dy) / 24, 0.0f, 1.0f);
          Rgb c = paint::mix(paint::hex(0x5E3F17), paint::hex(0xF3D58A), lit);
          if (kStripFaces[f] == Disabled) c = paint::scale(paint::mix(c, {0.55f, 0.55f, 0.55f}, 0.7f), 0.8f);
          put(img, x, f * 36 + y, c, std::clamp(float(kHintWindowR) + 0.5f - d + 4, 0.0f, 1.0f) *
                                         std::clamp(d - float(kHintWindowR) + 0.5f, 0.0f, 1.0f));
        }
      }
  return img;
}

// The slider's groove, w x h: a dark inlaid channel with a gilt rim.
RgbaImage groove(int w, int h) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 2, float(h) / 2 - 6, float(w) - 2, float(h) / 2 + 6, 6);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = -d < 1.5f ? paint::hex(0xB08838) : paint::mix(paint::hex(0x1C0F08), paint::hex(0x4A2E18), py / float(h));
      put(img, x, y, c, cover);
    }
  return img;
}

// The slider's knob, 30 x 30, its four faces one above the other in strip order: a domed
// brass disc.
RgbaImage knob() {
  const int s = 30;
  RgbaImage img(s, s * 4);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        float dx = float(x) + 0.5f - 15, dy = float(y) + 0.5f - 15, d = std::sqrt(dx * dx + dy * dy);
        float cover = std::clamp(14 - d, 0.0f, 1.0f);
        float lit = std::clamp(0.75f - (dx + dy * 1.4f) / 30, 0.0f, 1.0f);
        Rgb c = paint::mix(paint::hex(0x5A3B12), paint::hex(0xFBE3A0), lit);
        if (d > 11.5f) c = paint::hex(0x3A2508);
        const Face face = kStripFaces[f];
        if (face == Hover) c = paint::add(c, {0.1f, 0.08f, 0.02f});
        if (face == Pushed) c = paint::scale(c, 0.82f);
        if (face == Disabled) c = {0.5f, 0.5f, 0.5f};
        put(img, x, f * s + y, c, cover);
      }
  return img;
}

// The check box, 36 x 36, its four faces one above the other in strip order: an inlaid
// square with a brass rim.
RgbaImage checkBox() {
  const int s = 36;
  RgbaImage img(s, s * 4);
  for (int f = 0; f < 4; ++f)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        float px = float(x) + 0.5f, py = float(y) + 0.5f;
        float d = roundedBox(px, py, 1, 1, float(s) - 1, float(s) - 1, 6);
        float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        float inset = -d;
        Rgb c = inset < 4 ? paint::mix(paint::hex(0xE6C26A), paint::hex(0x6B4616), py / float(s))
                          : paint::mix(paint::hex(0xF6EBCF), paint::hex(0xE0CDA0), py / float(s));
        if (inset < 1.2f) c = paint::hex(0x3A2508);
        const Face face = kStripFaces[f];
        if (face == Hover && inset >= 4) c = paint::add(c, {0.03f, 0.02f, -0.05f});
        if (face == Pushed && inset >= 4) c = paint::scale(c, 0.9f);
        if (face == Disabled) c = paint::scale(paint::mix(c, {0.7f, 0.7f, 0.7f}, 0.7f), 0.8f);
        put(img, x, f * s + y, c, cover);
      }
  return img;
}

// A tick in dark red ink, 36 x 36, drawn as two thick strokes.
RgbaImage tick() {
  RgbaImage img(36, 36);
  auto segment = [](float px, float py, float ax, float ay, float bx, float by) {
    float vx = bx - ax, vy = by - ay, t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    float dx = px - ax - t * vx, dy = py - ay - t * vy;
    return std::sqrt(dx * dx + dy * dy) - (2.2f + 1.6f * t);
  };
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = std::min(segment(px, py, 8, 19, 15, 27), segment(px, py, 15, 27, 30, 6));
      put(img, x, y, paint::hex(0x7A1010), std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  return img;
}

// A soft band of light behind the chosen profile's name, stretched to the slot.
RgbaImage selection() {
  RgbaImage img(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      float u = std::fabs(float(x) + 0.5f - 32) / 32, v = std::fabs(float(y) + 0.5f - 16) / 16;
      float a = (1 - u * u * u * u) * (1 - v * v * v) * 0.55f;
      put(img, x, y, paint::hex(0xB8862E), a);
    }
  return img;
}

// The edit box's field: a sunken strip of lighter paper.
RgbaImage field(int w, int h) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 1, 1, float(w) - 1, float(h) - 1, 5);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = -d < 2 ? paint::hex(0x6B4616) : paint::mix(paint::hex(0xE9DAB4), paint::hex(0xFFF8E6), py / float(h));
      put(img, x, y, c, cover);
    }
  return img;
}

// Four frames of 32 x 32: an arrow with a tail whose outline pulses from white to gold.
// Each arrow keeps a clear column and row to the frame's edges, so a scaled draw of one
// frame never blends in its neighbour's outline.
RgbaImage cursor() {
  RgbaImage img(128, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 128; ++x) img.set(x, y, 0, 0, 0, 0);
  // Inside the arrow: the head is the wedge x <= 5y/8 down to row 17, the tail a slanted
  // bar below it.
  auto inside = [](int x, int y) {
    if (x < 0 || y < 0 || y > 26) return false;
    if (y <= 17) return x <= y * 5 / 8;
    return x >= (y - 17) / 2 + 3 && x <= (y - 17) / 2 + 6;
  };
  // (cx, cy): the pixel relative to the tip at (2, 2); the outline is the pixels next to
  // the inside.
  for (int f = 0; f < 4; ++f) {
    float glow = 0.5f + 0.5f * std::sin(float(f) * 1.5708f);
    for (int y = 0; y < 31; ++y)
      for (int x = 1; x < 31; ++x) {
        int cx = x - 2, cy = y - 2;
        bool in = inside(cx, cy);
        int around = inside(cx - 1, cy) + inside(cx + 1, cy) + inside(cx, cy - 1) + inside(cx, cy + 1);
        if (in && around == 4)
          img.set(f * 32 + x, y, 24, 20, 30, 235);
        else if (in || around > 0)
          img.set(f * 32 + x, y, 255, content::unitByte(1.0f - 0.2f * glow), content::unitByte(1.0f - 0.7f * glow), 255);
      }
  }
  return img;
}

RgbaImage whiteDot() {
  RgbaImage img(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) img.set(x, y, 255, 255, 255, 255);
  return img;
}

// Text centred in a w x h picture in a URW face, in colour c with a soft dark shadow.
void caption(RgbaImage& img, paint::Typesetter& type, const char* font, int pixels, const std::string& text, int baseline,
             Rgb c, int tracking = 0) {
  Mask m(img.width, img.height);
  type.setCentred(m, paint::urw(font), pixels, text, img.width / 2, baseline, tracking);
  Mask shadow = paint::blur(m, 3);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      over(img, x + 2, y + 3, {0, 0, 0}, 0.7f * shadow.get(x, y));
      over(img, x, y, c, m.get(x, y));
    }
}

// "Paused" on a brass plate.
RgbaImage pausePlate(paint::Typesetter& type, const std::string& lang) {
  RgbaImage img(360, 110);
  brassPlate(img, 0, 0, 360, 110, Normal);
  const std::string words = content::paintedText(lang, "gui", "paused", "Paused");
  caption(img, type, "URWBookman-Demi.otf", type.fit(paint::urw("URWBookman-Demi.otf"), 54, words, 320, 2), words, 74,
          paint::hex(0x3A2508), 2);
  return img;
}

// The end of a level: the words in gold on a dark ribbon.
RgbaImage levelCompleted(paint::Typesetter& type, const std::string& lang) {
  RgbaImage img(640, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 640; ++x) {
      float u = std::fabs(float(x) + 0.5f - 320) / 320, v = std::fabs(float(y) + 0.5f - 75) / 60;
      put(img, x, y, paint::hex(0x20100A), std::clamp((1 - u * u * u) * (1.2f - v), 0.0f, 0.85f));
    }
  const std::string words = content::paintedText(lang, "gui", "level_completed", "Level completed");
  caption(img, type, "C059-Bold.otf", type.fit(paint::urw("C059-Bold.otf"), 64, words, 600, 1), words, 98,
          paint::hex(0xF0C860), 1);
  return img;
}

// The loading picture: a dusk gradient, the game's name, "Loading" and the recessed slot
// of the bar at (355, 597).
RgbaImage loadingPicture(paint::Typesetter& type, const std::string& lang) {
  RgbaImage img(1024, 768);
  const std::vector<paint::Stop> stops = {{0.0f, 0x0C0E24}, {0.55f, 0x2A2048}, {0.8f, 0x5A3052}, {1.0f, 0x1A0E18}};
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      float dx = (float(x) - 512) / 512, dy = (float(y) - 384) / 384;
      Rgb c = paint::ramp(stops, float(y) / 767);
      c = paint::scale(c, 1 - 0.35f * std::min(1.0f, dx * dx * 0.6f + dy * dy * 0.4f));
      put(img, x, y, c, 1);
    }
  caption(img, type, "C059-Bold.otf", 120, content::paintedText(lang, "gui", "loading_name", "Wyckholt"), 360,
          paint::hex(0xE8C46A), 4);
  caption(img, type, "Z003-MediumItalic.otf", 40, content::paintedText(lang, "gui", "loading_line", "a mystery at the manor"),
          430, paint::hex(0xD8C8A8));
  caption(img, type, "C059-Roman.otf", 26, content::paintedText(lang, "gui", "loading", "Loading"), 580,
          paint::hex(0xD8C8A8), 3);
  for (int y = 593; y < 625; ++y)
    for (int x = 351; x < 673; ++x) {
      float d = roundedBox(float(x) + 0.5f, float(y) + 0.5f, 351, 593, 673, 625, 8);
      over(img, x, y, paint::hex(0x080408), std::clamp(0.5f - d, 0.0f, 1.0f) * 0.9f);
    }
  return img;
}

// The bar, 314 wide: the upper row of 24 is its glowing filling, the lower one the brass
// frame drawn over it.
RgbaImage loadingBar() {
  const int w = 314, h = 24;
  RgbaImage img(w, 2 * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 0, 0, float(w), float(h), 8);
      float v = std::fabs(py - float(h) / 2) / (float(h) / 2);
      Rgb fill = paint::mix(paint::hex(0xFFE9A8), paint::hex(0xA8661C), v);
      put(img, x, y, fill, std::clamp(0.5f - d, 0.0f, 1.0f));
      float rim = std::clamp(1.5f - std::fabs(d + 1.5f), 0.0f, 1.0f);
      put(img, x, h + y, paint::mix(paint::hex(0xF3D58A), paint::hex(0x6B4616), py / float(h)), rim);
    }
  return img;
}

// Shared parts of the script: the fonts, styles, cursor and templates.
const char* const kHead = R"(; The game's interface: title menu, map, panel, options, profile dialogs and message boxes.
; Its pictures are in the global image group (data:images/ImageList.txt).
fontlist
{
  menu     data:fonts/menu30.txt
  heading  data:fonts/heading28.txt
  text     data:fonts/text21.txt
  script   data:fonts/script36.txt
}

style brass_normal
{
  Image       gui_brass
  AutoSlice   0 0 120 48
  EdgeGlobal  stretch
  FillType    stretch
}
style brass_hover
{
  Image       gui_brass
  AutoSlice   120 0 120 48
  EdgeGlobal  stretch
  FillType    stretch
}
style brass_pushed
{
  Image       gui_brass
  AutoSlice   240 0 120 48
  EdgeGlobal  stretch
  FillType    stretch
}
style brass_disabled
{
  Image       gui_brass
  AutoSlice   360 0 120 48
  EdgeGlobal  stretch
  FillType    stretch
}
style panel_normal
{
  Image       panel_brass
  AutoSlice   0 0 155 36
  EdgeGlobal  stretch
  FillType    stretch
}
style panel_hover
{
  Image       panel_brass
  AutoSlice   155 0 155 36
  EdgeGlobal  stretch
  FillType    stretch
}
style panel_pushed
{
  Image       panel_brass
  AutoSlice   310 0 155 36
  EdgeGlobal  stretch
  FillType    stretch
}
style panel_disabled
{
  Image       panel_brass
  AutoSlice   465 0 155 36
  EdgeGlobal  stretch
  FillType    stretch
}
style balloon
{
  Image       bonus_balloon
  AutoSlice   all
  EdgeGlobal  stretch
  FillType    stretch
}
style paper
{
  Image       gui_paper
  AutoSlice   all
  EdgeGlobal  stretch
  FillType    stretch
}

cursor default
{
  Image      gui_cursor
  NumFrames  4
  FrameSize  32 32
  FPS        8
  HotSpot    2 2
}

template brass
{
  NormalStyle     brass_normal
  HoverStyle      brass_hover
  PushedStyle     brass_pushed
  DisabledStyle   brass_disabled
  FadeInTime      0.15
  FadeOutTime     0.25
  Font            menu
  TextColor       FF3A2508 FF1E0E02 FF2A1804 FF6E6458
  TextPushOffset  1 2
  SoundClick      click
}
template small
{
  Font  heading
}
template dialog
{
  NormalStyle  paper
  Visible      0
}
template heading
{
  Font             heading
  TextNormalColor  FF4A2410
  HorzFormatting   center
  VertFormatting   center
  Static           1
}
template label
{
  Font             text
  TextNormalColor  FF3A2412
  VertFormatting   center
  Static           1
}
template panelbrass
{
  NormalStyle     panel_normal
  HoverStyle      panel_hover
  PushedStyle     panel_pushed
  DisabledStyle   panel_disabled
  FadeInTime      0.15
  FadeOutTime     0.25
  Font            heading
  TextColor       FF3A2508 FF1E0E02 FF2A1804 FF6E6458
  TextPushOffset  1 2
  SoundClick      click
}
template panelimage
{
  Image           panel_strip
  FadeInTime      0.15
  FadeOutTime     0.25
  Font            heading
  TextColor       FF3A2508 FF1E0E02 FF2A1804 FF6E6458
  TextPushOffset  1 2
  SoundClick      click
}
template counter
{
  Font             text
  TextNormalColor  FFE8D6A8
  HorzFormatting   center
  VertFormatting   center
  Static           1
}
template listitem
{
  Font         text
  FontSize     0.9
  NextSpacing  5
  TextColor    FFF4E6C4 FFFFF6DC FFF4E6C4 FF8A8070
}
template check
{
  Image       gui_check
  SoundClick  click
}
template tick
{
  AreaRect     0 0 0 0
  NormalImage  gui_tick
  Static       1
}
)";

const int kMenuX = 180, kMenuW = 272, kMenuH = 56;

std::string menuButton(const char* name, const char* text, int y) {
  return "  stylebutton " + std::string(name) + " <brass>\n  {\n    AreaRect  " + std::to_string(kMenuX) + " " +
         std::to_string(y) + " " + std::to_string(kMenuW) + " " + std::to_string(kMenuH) + "\n    Text      " + text +
         "\n  }\n";
}

std::string titleScreen() {
  std::string s = "widget title_screen\n{\n  AreaRect  0 0 1024 768\n";
  s += R"(  statictext welcome <label>
  {
    AreaRect         660 24 340 30
    Text             title.welcome
    TextNormalColor  FFD8C8A8
    HorzFormatting   center
  }
  statictext user_name
  {
    AreaRect         660 50 340 52
    Font             script
    TextNormalColor  FFF0C860
    HorzFormatting   center
    VertFormatting   center
    Static           1
  }
  stylebutton change_profile <brass> <small>
  {
    AreaRect  705 106 250 44
    Text      title.change_profile
  }
)";
  const char* buttons[][2] = {{"btn_start", "title.start"},
                              {"btn_options", "title.options"},
                              {"btn_help", "title.help"},
                              {"btn_credits", "title.credits"},
                              {"btn_quit", "title.quit"}};
  for (int i = 0; i < 5; ++i) s += menuButton(buttons[i][0], buttons[i][1], 226 + i * 62);
  s += R"(  stylebutton survey <brass> <small>
  {
    AreaRect  24 712 220 40
    Text      title.survey
  }
}
)";
  return s;
}

// A volume row of the options: its label and a slider with groove and knob.
std::string volumeRow(const char* name, const char* text, int y) {
  std::string n = name, ys = std::to_string(y);
  return "  statictext " + n + "_label <label>\n  {\n    AreaRect  56 " + ys + " 160 40\n    Text      " + text +
         "\n  }\n  slider " + n + "\n  {\n    AreaRect  220 " + ys + " 260 40\n    staticimage " + n +
         "_groove\n    {\n      AreaRect     0 0 0 0\n      NormalImage  gui_groove\n      Static       1\n    }\n"
         "    imagebutton " + n + "_auto_thumb\n    {\n      AreaRect  0 5 30 30\n      Image     gui_knob\n"
         "    }\n  }\n";
}

std::string checkRow(const char* name, const char* text, int y) {
  std::string n = name, ys = std::to_string(y);
  return "  imagebutton " + n + " <check>\n  {\n    AreaRect  64 " + ys + " 36 36\n    staticimage " + n +
         "_auto_check <tick>\n    {\n    }\n  }\n  statictext " + n + "_label <label>\n  {\n    AreaRect  116 " + ys +
         " 300 36\n    Text      " + text + "\n  }\n";
}

std::string options() {
  std::string s = R"(window options <dialog>
{
  AreaRect  252 154 520 460
  statictext options_title <heading>
  {
    AreaRect  0 30 520 44
    Text      options.title
  }
)";
  s += volumeRow("sound_vol", "options.sound", 100);
  s += volumeRow("music_vol", "options.music", 160);
  s += checkRow("fullscreen", "options.fullscreen", 228);
  s += checkRow("show_tips", "options.tips", 284);
  s += R"(  stylebutton btn_apply <brass>
  {
    AreaRect  52 366 200 56
    Text      options.apply
  }
  stylebutton btn_cancel <brass>
  {
    AreaRect  268 366 200 56
    Text      options.cancel
  }
}
)";
  return s;
}

std::string profilesList() {
  std::string s = R"(window profiles_list <dialog>
{
  AreaRect  262 130 500 508
  statictext profiles_title <heading>
  {
    AreaRect  0 30 500 44
    Text      profiles.title
  }
  staticimage selection
  {
    AreaRect     70 90 360 40
    NormalImage  gui_selection
    Static       1
  }
)";
  for (int i = 0; i < 6; ++i)
    s += "  statictext slot_" + std::to_string(i + 1) + "\n  {\n    AreaRect         70 " + std::to_string(90 + 46 * i) +
         " 360 40\n    Tag              1\n    Font             text\n    TextNormalColor  FF2A160A\n"
         "    HorzFormatting   center\n    VertFormatting   center\n  }\n";
  s += R"(  stylebutton new_profile <brass> <small>
  {
    AreaRect  34 388 136 50
    Text      profiles.new
  }
  stylebutton del_profile <brass> <small>
  {
    AreaRect  182 388 136 50
    Text      profiles.delete
  }
  stylebutton close <brass> <small>
  {
    AreaRect  330 388 136 50
    Text      profiles.close
  }
}
)";
  return s;
}

const char* const kProfileDialogs = R"(window create_new_profile <dialog>
{
  AreaRect  262 244 500 280
  statictext new_title <heading>
  {
    AreaRect  0 28 500 44
    Text      profiles.new_title
  }
  statictext new_prompt <label>
  {
    AreaRect        0 74 500 30
    Text            profiles.new_prompt
    HorzFormatting  center
  }
  staticimage name_field
  {
    AreaRect     60 112 380 48
    NormalImage  gui_field
    Static       1
  }
  editbox name
  {
    AreaRect         72 116 356 40
    Font             text
    NormalTextColor  FF2A160A
    CursorColor      FF7A1010
    MaxLength        24
  }
  stylebutton btn_ok <brass> <small>
  {
    AreaRect  74 192 164 52
    Text      dialog.ok
    Tag       1
  }
  stylebutton btn_cancel <brass> <small>
  {
    AreaRect  262 192 164 52
    Text      dialog.cancel
    Tag       0
  }
}
window confirm_profile_delete <dialog>
{
  AreaRect  262 254 500 260
  statictext delete_title <heading>
  {
    AreaRect  0 28 500 44
    Text      profiles.delete_title
  }
  statictext name
  {
    AreaRect         0 84 500 56
    Font             script
    TextNormalColor  FF7A1010
    HorzFormatting   center
    VertFormatting   center
    Static           1
  }
  stylebutton btn_yes <brass> <small>
  {
    AreaRect  74 172 164 52
    Text      dialog.yes
    Tag       1
  }
  stylebutton btn_no <brass> <small>
  {
    AreaRect  262 172 164 52
    Text      dialog.no
    Tag       0
  }
}
)";

const char* const kTail = R"(stylebutton credits_back <brass> <small>
{
  AreaRect  820 704 180 48
  Text      title.back
  Visible   0
}
; Shown over everything while the interface is blocked: it takes every click.
widget empty
{
  AreaRect  0 0 1024 768
  Visible   0
}
)";

const char* const kTexts =
    "\xEF\xBB\xBF; Wyckholt: the texts of the menus and dialogs\r\n"
    "title.welcome \"Welcome back,\"\r\n"
    "title.change_profile \"Change player\"\r\n"
    "title.start \"Play\"\r\n"
    "title.options \"Options\"\r\n"
    "title.help \"How to play\"\r\n"
    "title.credits \"Credits\"\r\n"
    "title.quit \"Quit\"\r\n"
    "title.survey \"Your opinion\"\r\n"
    "title.back \"Back\"\r\n"
    "options.title \"Options\"\r\n"
    "options.sound \"Sound\"\r\n"
    "options.music \"Music\"\r\n"
    "options.fullscreen \"Full screen\"\r\n"
    "options.tips \"Show tips\"\r\n"
    "options.apply \"Apply\"\r\n"
    "options.cancel \"Cancel\"\r\n"
    "profiles.title \"Players\"\r\n"
    "profiles.new \"New\"\r\n"
    "profiles.delete \"Delete\"\r\n"
    "profiles.close \"Done\"\r\n"
    "profiles.new_title \"A new player\"\r\n"
    "profiles.new_prompt \"Please enter your name:\"\r\n"
    "profiles.delete_title \"Delete this player?\"\r\n"
    "dialog.ok \"OK\"\r\n"
    "dialog.cancel \"Cancel\"\r\n"
    "dialog.yes \"Yes\"\r\n"
    "dialog.no \"No\"\r\n"
    "dialog.close \"Close\"\r\n"
    "map_first_time \"Welcome to Wyckholt, %s. The manor awaits you: the rooms you may search today are marked "
    "on the map. Click one to begin.\"\r\n"
    "level_header \"Day %d\"\r\n"
    "fmt_items_remain \"Items left: %d\"\r\n"
    "fmt_clues_remain \"Clues left: %d\"\r\n"
    "fmt_n_items \"Items found: %d/%d\"\r\n"
    "fmt_n_clues \"Clues found: %d/%d\"\r\n"
    "list.study \"Study\"\r\n"
    "list.kitchen \"Kitchen\"\r\n"
    "list.library \"Library\"\r\n"
    // A night room keeps its day room's title: the panel's title line holds one word.
    "list.study_night \"Study\"\r\n"
    "list.kitchen_night \"Kitchen\"\r\n"
    "list.library_night \"Library\"\r\n"
    "new_rooms_available \"A locked door has been opened: a new room waits for you on the map.\"\r\n"
    "time_paused \"paused\"\r\n"
    "panel.cards \"Clues\"\r\n"
    "panel.evidence \"Evidence\"\r\n"
    "panel.back \"Back\"\r\n"
    "panel.hint \"Hint\"\r\n"
    "panel.map \"Map\"\r\n"
    "panel.menu \"Menu\"\r\n";

void generate(const std::string& root) {
  paint::Typesetter type;
  const std::string images = "gameres/images/";
  std::vector<mapart::NamedImage> global;
  global.push_back({"gui_brass", brassFaces()});
  global.push_back({"panel_brass", panelBrassFaces()});
  global.push_back({"gui_paper", paperPanel()});
  global.push_back({"gui_groove", groove(260, 40)});
  global.push_back({"gui_knob", knob()});
  global.push_back({"gui_check", checkBox()});
  global.push_back({"gui_tick", tick()});
  global.push_back({"gui_selection", selection()});
  global.push_back({"gui_field", field(380, 48)});
  global.push_back({"gui_cursor", cursor()});
  global.push_back({"white_dot", whiteDot()});
  global.push_back({"pause", pausePlate(type, "en"), false,
                    mapart::paintOthers([&](const std::string& lang) { return pausePlate(type, lang); })});
  global.push_back({"level_completed", levelCompleted(type, "en"), false,
                    mapart::paintOthers([&](const std::string& lang) { return levelCompleted(type, lang); })});
  global.push_back({"panel_strip", panelStrip()});
  global.push_back({"hint_strip", hintStrip()});
  for (mapart::NamedImage& n : playart::playImages()) global.push_back(std::move(n));
  for (mapart::NamedImage& n : bonusart::bonusImages(type)) global.push_back(std::move(n));
  for (mapart::NamedImage& n : cardsart::cardsImages()) global.push_back(std::move(n));
  for (mapart::NamedImage& n : puzzlesart::puzzleImages()) global.push_back(std::move(n));
  for (auto* art : {&mapart::mapImages, &mapart::panelImages})
    for (mapart::NamedImage& n : art(type)) global.push_back(std::move(n));
  std::string list;
  for (const mapart::NamedImage& n : global) {
    const std::string file = n.name + (n.opaque ? ".jpg" : ".png");
    auto encode = [&](const RgbaImage& img) { return n.opaque ? content::encodeJpeg(img, 92) : content::encodePng(img); };
    if (n.translated.empty()) {
      content::write(root, images + file, encode(n.image));
    } else {
      content::writeEach(root, images + file, [&](const std::string& lang) {
        const auto own = n.translated.find(lang);
        return encode(own == n.translated.end() ? n.image : own->second);
      });
    }
    list += file + (n.opaque ? " 0565 8888\n" : " 8888 8888\n");
  }
  content::write(root, images + "ImageList.txt", list);
  content::writeEach(root, images + "preload/load_image.jpg",
                     [&](const std::string& lang) { return content::encodeJpeg(loadingPicture(type, lang), 92); });
  content::write(root, images + "preload/load_progress.png", content::encodePng(loadingBar()));
  content::write(root, images + "preload/ImageList.txt", "load_image.jpg 0565 8888\nload_progress.png 8888 8888\n");
  // The evidences and clue cards are gen_cards.cpp's, the credits' gen_credits.cpp's, the
  // map's rooms gen_map.cpp's.

  content::write(root, "gameres/gui/main.agui",
                 kHead + playart::playStyles() + bonusart::bonusStyles() + puzzlesart::puzzleScript() + titleScreen() + mapart::mapScript() + mapart::panelScript() +
                     options() + profilesList() + kProfileDialogs + playart::playScript() + bonusart::bonusScript() + scenesgui::storySceneScript() + cardsart::cardsScript() + kTail);
  content::write(root, "gameres/loc/main.txt",
                 kTexts + playart::playTexts() + bonusart::bonusTexts() + cardsart::cardsTexts() + scenesgui::storySceneTexts());
  // The levels' texts are gen_levels.cpp's, the item comments gen_rooms.cpp's, the credits'
  // gen_credits.cpp's.
}

}  // namespace

CONTENT_GENERATOR(game_gui, generate);
