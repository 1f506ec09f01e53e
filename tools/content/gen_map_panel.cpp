// The panel left of the scene: walnut with a leather inlay and a brass edge, a carriage
// clock at the top (its face a button, the hands, glass and low-time glow drawn by the
// game over it), the counters, the room's item list with its strike-through strokes, the
// bonus medallion with its balloon, and the hint star; and its script.
#include <algorithm>
#include <cmath>
#include <string>

#include "content.h"
#include "image_encode.h"
#include "map_art.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::roundedBox;
using paint::over;
using paint::put;
using namespace mapart;

// The clock's face and where the game's clock text and hands sit on it (panel coordinates).
const int kClockX = 14, kClockY = 8, kClockSize = 150;
const int kClockCX = kClockX + kClockSize / 2, kClockCY = kClockY + kClockSize / 2;
const int kTextBox = 120;
// The inlay that holds the counters and the item list.
const float kInlayTop = 166, kInlayBottom = 556;


// Walnut: long wavy grain running down the strip.
Rgb walnut(float x, float y) {
  float warp = paint::fbm(x / 30, y / 200, 81, 3) * 6;
  float grain = 0.5f + 0.5f * std::sin((x + warp * 4) * 0.9f + paint::fbm(x / 8, y / 60, 82, 3) * 5);
  Rgb c = paint::mix(paint::hex(0x2A160C), paint::hex(0x5A3420), 0.35f + 0.4f * grain * paint::fbm(x / 20, y / 90, 83, 3));
  return paint::scale(c, 0.9f + 0.1f * paint::noise(x / 1.5f, y / 1.5f, 84));
}

RgbaImage panelBack(paint::Typesetter& type) {
  RgbaImage img(kPanelW, kMapH);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      Rgb c = walnut(px, py);
      // The brass edge against the scene.
      if (px > float(kPanelW) - 7) {
        float u = (px - float(kPanelW) + 7) / 7;
        c = paint::mix(paint::hex(0xF3D58A), paint::hex(0x5E3F17), std::fabs(u - 0.35f) * 1.4f);
      }
      // The leather inlay, sunk into the wood: a dark bevel, stitches, a gilt line.
      float d = roundedBox(px, py, 8, kInlayTop, float(kPanelW) - 9, kInlayBottom, 8);
      if (d < 0) {
        float inset = -d;
        float grainL = paint::fbm(px * 0.25f, py * 0.25f, 85, 3);
        c = paint::mix(paint::hex(0x1E2A1C), paint::hex(0x34402A), grainL);
        if (inset < 3) c = paint::scale(c, 0.5f + 0.15f * inset);
        bool dash = int(py / 5) % 2 == 0 && int(px / 5) % 2 == 0;
        if (inset > 6 && inset < 7.2f && (dash || int((px + py) / 5) % 2 == 0)) c = paint::hex(0xC8B078);
        if (inset > 10 && inset < 11) c = paint::mix(c, paint::hex(0xC9A04A), 0.6f);
      } else if (d < 3) {
        c = paint::scale(c, 0.55f + 0.15f * d);
      }
      put(img, x, y, c, 1);
    }
  // The house's monogram pressed faintly into the leather, under the list.
  text(img, type, "Z003-MediumItalic.otf", 130, "W", kPanelW / 2 - 12, 410, paint::hex(0xC9A04A), 0.1f);
  return img;
}

// The clock face, four glyphs one above the other (normal, pushed, hover, disabled): a
// brass bezel, an ivory dial with minute ticks and three numerals, and the dark window
// where the time is written.
RgbaImage clockFace(paint::Typesetter& type) {
  const int s = kClockSize;
  RgbaImage img(s, s * 4);
  RgbaImage dial(s, s);
  const float c = float(s) / 2;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c, d = std::hypot(dx, dy);
      float cover = std::clamp(c - 1 - d, 0.0f, 1.0f);
      Rgb col;
      if (d > c - 12) {
        float lit = std::clamp(0.5f - (dx + dy * 1.3f) / float(s), 0.0f, 1.0f);
        col = paint::mix(paint::hex(0x5E3F17), paint::hex(0xFBE3A0), lit);
        if (d > c - 3.5f || d < c - 10.5f) col = paint::scale(col, 0.6f);
      } else {
        col = paint::mix(paint::hex(0xFCF6E4), paint::hex(0xE8DDBE), d / (c - 12));
        col = paint::scale(col, 0.97f + 0.03f * paint::noise(float(x) / 3, float(y) / 3, 91));
      }
      put(dial, x, y, col, cover);
    }
  Mask ink(s, s);
  for (int k = 0; k < 60; ++k) {
    float a = float(k) * 3.14159f / 30, r0 = k % 5 == 0 ? c - 24 : c - 18, r1 = c - 14;
    if (k >= 27 && k <= 33) continue;  // the window takes the dial's foot
    strokeMask(ink, c + r0 * std::sin(a), c - r0 * std::cos(a), c + r1 * std::sin(a), c - r1 * std::cos(a),
               k % 5 == 0 ? 2.2f : 1.0f);
  }
  circleMask(ink, c, c, c - 13, 1.0f);
  paintMask(dial, ink, paint::hex(0x2A1A10));
  text(dial, type, "C059-Bold.otf", 18, "XII", int(c), 46, paint::hex(0x2A1A10));
  text(dial, type, "C059-Bold.otf", 18, "III", int(c) + 46, int(c) + 7, paint::hex(0x2A1A10));
  text(dial, type, "C059-Bold.otf", 18, "IX", int(c) - 46, int(c) + 7, paint::hex(0x2A1A10));
  // The window: a recess of dark lacquer with a gilt rim, under the clock text.
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float d = roundedBox(float(x) + 0.5f, float(y) + 0.5f, c - 36, c + 34, c + 36, c + 60, 5);
      if (d < 0) over(dial, x, y, -d < 1.6f ? paint::hex(0xC9A04A) : paint::hex(0x24140C), 1);
    }
  for (int g = 0; g < 4; ++g)
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const uint8_t* p = dial.at(x, y);
        Rgb col{float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255};
        if (g == 1) col = paint::scale(col, 0.85f);                         // pushed
        if (g == 2) col = paint::add(paint::scale(col, 1.04f), {0.05f, 0.04f, 0});  // hover
        if (g == 3) col = paint::scale(paint::mix(col, {0.6f, 0.6f, 0.6f}, 0.6f), 0.8f);
        put(img, x, g * s + y, col, float(p[3]) / 255);
      }
  return img;
}

// A hand of blued steel pointing along +x from its pivot at (4, 4): a tail, a spade and a
// fine tip.
RgbaImage hand(int length, float spadeAt, float spadeR) {
  RgbaImage img(length + 8, 9);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f, dy = std::fabs(py - 4.5f);
      float along = px - 4.5f;
      float half = along < 0 ? 1.8f : 2.0f * (1 - along / float(length)) + 0.5f;
      float d = dy - half;
      if (along < -4 || along > float(length) + 1) d = 9;
      d = std::min(d, std::hypot(px - 4.5f - spadeAt, py - 4.5f) - spadeR);
      d = std::min(d, std::hypot(px - 4.5f, py - 4.5f) - 3.2f);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = paint::mix(paint::hex(0x1A2440), paint::hex(0x3A5080), std::clamp(1 - dy / 3, 0.0f, 1.0f) * 0.6f);
      put(img, x, y, c, cover);
    }
  return img;
}

// The glass over the dial: a soft highlight and the brass boss that holds the hands.
RgbaImage clockOverlay() {
  const int s = kClockSize - 24;
  RgbaImage img(s, s);
  const float c = float(s) / 2;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c, d = std::hypot(dx, dy);
      float a = 0;
      if (d < c - 1) {
        float glint = std::exp(-std::pow((std::hypot(dx + 18, dy + 22) - 40) / 7, 2.0f));
        a = 0.22f * glint * std::clamp(-(dx + dy) / 40, 0.0f, 1.0f);
      }
      put(img, x, y, {1, 1, 0.95f}, a);
      if (d < 5.5f) {
        float lit = std::clamp(0.5f - (dx + dy) / 8, 0.0f, 1.0f);
        put(img, x, y, paint::mix(paint::hex(0x6B4616), paint::hex(0xFFEAB0), lit), std::clamp(5.5f - d, 0.0f, 1.0f));
      }
    }
  return img;
}

// A red glow round the face, pulsed by the game while the time runs low.
RgbaImage clockWarning() {
  const int s = kClockSize + 16;
  RgbaImage img(s, s);
  const float c = float(s) / 2;
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
      float a = std::exp(-std::pow((d - (c - 10)) / 5, 2.0f));
      put(img, x, y, paint::hex(0xFF3020), a);
    }
  return img;
}

// Three strokes of red ink, one above the other, each a line of the list high: drawn by
// hand, so each wavers and thins at its ends in its own way.
RgbaImage crossout() {
  const int w = 140, h = 23;
  RgbaImage img(w, 3 * h);
  for (int v = 0; v < 3; ++v) {
    Mask m(w, h);
    const float tilt = (float(v) - 1) * 2.5f, phase = float(v) * 1.9f;
    float px = 6, py = float(h) / 2 + 1 - tilt;
    for (int k = 1; k <= 60; ++k) {
      float u = float(k) / 60;
      float x = 6 + u * float(w - 12), y = float(h) / 2 + 1 - tilt + 2 * tilt * u + 1.6f * std::sin(u * 7 + phase);
      float width = 1.2f + 2.2f * std::sin(3.14159f * std::clamp(u * 1.1f, 0.0f, 1.0f));
      strokeMask(m, px, py, x, y, width);
      px = x;
      py = y;
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) put(img, x, v * h + y, paint::hex(0xB01818), m.get(x, y) * 0.9f);
  }
  return img;
}

// The bonus medallion, four glyphs one above the other (normal, pushed, hover, disabled):
// a gilt oval with a question mark.
RgbaImage bonusItem(paint::Typesetter& type) {
  const int w = 64, h = 40;
  RgbaImage img(w, 4 * h);
  for (int g = 0; g < 4; ++g) {
    RgbaImage face(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float dx = (float(x) + 0.5f - float(w) / 2) / (float(w) / 2 - 2), dy = (float(y) + 0.5f - float(h) / 2) / (float(h) / 2 - 2);
        float d = std::sqrt(dx * dx + dy * dy);
        float cover = std::clamp((1 - d) * 18, 0.0f, 1.0f);
        float lit = std::clamp(0.5f - (dx + dy) / 2.5f, 0.0f, 1.0f);
        Rgb c = paint::mix(paint::hex(0x6B4616), paint::hex(0xFBE3A0), lit);
        if (d > 0.82f) c = paint::scale(c, 0.7f);
        put(face, x, y, c, cover);
      }
    text(face, type, "C059-Bold.otf", 30, "?", w / 2, 31, paint::hex(0x4A1A0C));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = face.at(x, y);
        Rgb c{float(p[0]) / 255, float(p[1]) / 255, float(p[2]) / 255};
        if (g == 1) c = paint::scale(c, 0.82f);
        if (g == 2) c = paint::add(c, {0.08f, 0.06f, 0.0f});
        if (g == 3) c = paint::scale(paint::mix(c, {0.6f, 0.6f, 0.6f}, 0.7f), 0.8f);
        put(img, x, g * h + y, c, float(p[3]) / 255);
      }
  }
  return img;
}

// The balloon: cut in three by three by the style, the arrow in its lower left cell (its
// tip at x 28), the paper 16 pixels short of the bottom everywhere else.
RgbaImage balloon() {
  const int s = 120;
  RgbaImage img(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 1, 1, float(s) - 1, float(s) - 17, 10);
      // The arrow: a triangle from the paper's foot down to its tip at (28, 119).
      if (py > float(s) - 22 && px > 14 && px < 40) {
        float t = (py - (float(s) - 22)) / 22;
        float left = 16 + t * 12, right = 38 - t * 10;
        d = std::min(d, std::max(left - px, px - right));
      }
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = -d < 2 ? paint::hex(0x5A3A1C) : paint::mix(paint::hex(0xFFF8E6), paint::hex(0xEFE2C2), py / float(s));
      put(img, x, y, c, cover);
    }
  return img;
}

// A four-pointed sparkle for the hint ring.
RgbaImage star() {
  const int s = 32;
  RgbaImage img(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float dx = std::fabs(float(x) + 0.5f - 16), dy = std::fabs(float(y) + 0.5f - 16);
      float ray = std::max(std::exp(-dy * 1.1f) * std::clamp(1 - dx / 15, 0.0f, 1.0f),
                           std::exp(-dx * 1.1f) * std::clamp(1 - dy / 15, 0.0f, 1.0f));
      float glow = std::exp(-(dx * dx + dy * dy) / 30);
      float a = std::clamp(ray + 0.6f * glow, 0.0f, 1.0f);
      put(img, x, y, paint::mix(paint::hex(0xFFD060), paint::hex(0xFFFFF4), std::clamp(ray * 1.3f, 0.0f, 1.0f)), a);
    }
  return img;
}

}  // namespace

namespace mapart {

std::vector<NamedImage> panelImages(paint::Typesetter& type) {
  std::vector<NamedImage> out;
  out.push_back({"panel_back", panelBack(type), true});
  out.push_back({"clock_face", clockFace(type)});
  out.push_back({"clock_hand_h", hand(30, 20, 4.5f)});
  out.push_back({"clock_hand_m", hand(48, 34, 3.5f)});
  out.push_back({"clock_overlay", clockOverlay()});
  out.push_back({"clock_warning", clockWarning()});
  out.push_back({"crossout", crossout()});
  out.push_back({"bonus_item", bonusItem(type)});
  out.push_back({"bonus_balloon", balloon()});
  out.push_back({"star", star()});
  return out;
}

std::string panelScript() {
  const auto n = [](int v) { return std::to_string(v); };
  std::string s = "; The panel: shown on the map and in the rooms.\nstaticimage panel\n{\n  AreaRect     0 0 " + n(kPanelW) +
                  " " + n(kMapH) + "\n  NormalImage  panel_back\n  Visible      0\n";
  s += "  imagebutton clock\n  {\n    AreaRect    " + n(kClockX) + " " + n(kClockY) + " " + n(kClockSize) + " " +
       n(kClockSize) + "\n    Image       clock_face\n    SoundClick  click\n  }\n";
  // Centred on the face, where the hands turn; the text sits in the window at its foot.
  s += "  statictext clock_text\n  {\n    AreaRect         " + n(kClockCX - kTextBox / 2) + " " + n(kClockCY - kTextBox / 2) +
       " " + n(kTextBox) + " " + n(kTextBox) +
       "\n    Font             text\n    TextNormalColor  FFF4E2B0\n    HorzFormatting   center\n"
       "    VertFormatting   bottom\n    Static           1\n  }\n";
  s += R"(  statictext items_remain <counter>
  {
    AreaRect  14 172 150 26
  }
  statictext clues_remain <counter>
  {
    AreaRect  14 198 150 26
  }
  statictext bonus_desc
  {
    AreaRect         14 240 150 300
    Font             text
    TextNormalColor  FFF4E2B0
    HorzFormatting   center
    VertFormatting   top
    WordWrap         1
    Static           1
    Visible          0
  }
  widget info_spy_room
  {
    AreaRect  0 228 179 326
    Visible   0
    statictext room_name
    {
      AreaRect         14 0 150 34
      Font             heading
      TextNormalColor  FFF0C860
      HorzFormatting   center
      VertFormatting   center
      Static           1
    }
)";
  for (int i = 0; i < 11; ++i)
    s += "    crossbutton item_" + n(i + 1) + " <listitem>\n    {\n      AreaRect  19 " + n(38 + 25 * i) +
         " 140 25\n    }\n";
  s += R"(    imagebutton bonus_item
    {
      AreaRect    57 286 64 40
      Image       bonus_item
      Visible     0
    }
    window bonus_item_hint
    {
      AreaRect      28 16 180 64
      NormalStyle   balloon
      ClipByParent  0
      Static        1
      Visible       0
      statictext text
      {
        AreaRect         14 10 152 30
        Font             text
        TextNormalColor  FF2E1C10
        HorzFormatting   center
        WordWrap         1
        Static           1
      }
    }
  }
)";
  // The evidence room opens on day two: its place is the one left empty before. The room
  // buttons pulse when something new waits there; the hint button shows the hints left
  // through the window in its plate (its first child, drawn by the button).
  struct Button {
    const char* cls;
    const char* name;
    const char* text;
    int y;
  };
  const Button buttons[] = {{"panelbutton", "btn_evidroom", "panel.evidence", 562},
                            {"panelbutton", "btn_evidroom_b", "panel.back", 562},
                            {"panelbutton", "btn_cardroom", "panel.cards", 604},
                            {"panelbutton", "btn_cardroom_b", "panel.back", 604},
                            {"hintbutton", "btn_hint", "panel.hint", 646},
                            {"stylebutton", "btn_map", "panel.map", 688},
                            {"stylebutton", "btn_menu", "panel.menu", 728}};
  for (const Button& b : buttons) {
    const std::string cls = b.cls, name = b.name;
    s += "  " + cls + " " + name + (cls == "stylebutton" ? " <panelbrass>" : " <panelimage>") +
         "\n  {\n    AreaRect  12 " + n(b.y) + " 155 36\n    Text      " + b.text + "\n";
    if (name == "btn_evidroom_b" || name == "btn_cardroom_b") s += "    Visible   0\n";
    // The hint count's window takes the plate's right end: the label ends clear of its ring.
    if (cls == "hintbutton")
      s += "    TextHorzAlign  right\n    TextExtent     56 0\n"
           "    Image     hint_strip\n    statictext hints_left\n    {\n"
           "      AreaRect         104 6 48 24\n      Font             text\n      TextNormalColor  FFF4E2B0\n"
           "      HorzFormatting   center\n      VertFormatting   center\n      Static           1\n    }\n";
    s += "  }\n";
  }
  s += "}\n";
  return s;
}

}  // namespace mapart
