// The letter decoding and the radio. The decoding: a coded letter in a hand-written face on
// parchment, some of its words blanked out, with decoy words written below its text; the
// word map "layout" painted from the words' measured rectangles (green blanks, red decoys)
// and "params.ini" with the letter's corner and the pieces' starts in the map's scan order.
// The radio: a workbench with the open chassis, its parts (speaker, dial, two valves, a
// knob) and two decoys (a bulb, a cog) as layers of "layout.txt", and the cabinet's front
// that closes over it. The voice: a radio bulletin of formant-filtered syllables, encoded
// as Ogg Vorbis, with its subtitles "loc/radio.srt" timed from the same phrase table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"
#include "puzzles_art.h"
#include "sound_encode.h"
#include "synth.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::roundedBox;

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 44100;
constexpr int kPlayLeft = 179;

// Dark planks of a desk or bench, w x h.
RgbaImage planks(int w, int h, uint32_t seed, float light) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int plank = y / 96;
      float grain = paint::fbm(float(x) * 0.01f + float(plank) * 7, float(y) * 0.15f, seed + uint32_t(plank), 4);
      Rgb c = paint::mix(paint::hex(0x2A160A), paint::hex(0x6A3E1E), grain);
      if (y % 96 < 2) c = paint::hex(0x140A04);
      c = paint::scale(c, light * (0.85f + 0.15f * std::sin(float(x) * 0.003f + float(plank))));
      paint::put(img, x, y, c, 1);
    }
  return img;
}

// ---- The coded letter ---------------------------------------------------------------

constexpr int kLetterW = 560, kLetterH = 580, kLetterX = 321, kLetterY = 24;
constexpr int kFontPx = 30, kLineStep = 46, kFirstBaseline = 76, kMargin = 44;
constexpr int kDecoyTop = 480;  // the letter's text ends above the decoys

// Words starting with '*' are blanked out. Each install writes the letter and its decoys in
// its own words ("letters" of the text tables, "decode" and "decoys"); the map is measured
// from them.
const std::vector<std::string> kLetterLines = {
    "My dear *Edmund,",
    "the *key you asked for lies where the",
    "old *clock stops at a quarter past.",
    "Meet me by the *boathouse at *midnight",
    "and trust no one, least of all the *butler.",
    "Burn this letter when you have read it.",
    "                            Yours, *M.",
};
// Decoys: words that fit no blank, written on the sheet below the letter's text.
const std::vector<std::string> kDecoys = {"garden", "noon", "cook", "ring"};

struct Box {
  int x, y, w, h;
  bool blank;
};

// Sets the letter's words into the ink mask and returns the boxes of the blanks and decoys.
std::vector<Box> setLetter(paint::Typesetter& type, Mask& ink, const std::string& lang) {
  const std::string face = paint::urw("Z003-MediumItalic.otf");
  const int space = type.set(nullptr, face, kFontPx, " ", 0, 0);
  std::vector<Box> boxes;
  auto word = [&](const std::string& text, int x, int baseline, bool boxed, bool blank) {
    const int w = type.set(&ink, face, kFontPx, text, x, baseline);
    if (boxed) boxes.push_back({x - 3, baseline - kFontPx + 4, w + 8, kFontPx + 6, blank});
    return w;
  };
  int baseline = kFirstBaseline;
  for (const std::string& s : content::paintedLines(lang, "letters", "decode", kLetterLines)) {
    int x = kMargin;
    size_t at = 0;
    while (at <= s.size()) {
      size_t end = s.find(' ', at);
      if (end == std::string::npos) end = s.size();
      std::string w = s.substr(at, end - at);
      if (w.empty()) {
        x += space;
      } else {
        const bool blank = w[0] == '*';
        if (blank) w.erase(0, 1);
        x += word(w, x, baseline, blank, true) + space;
      }
      at = end + 1;
    }
    baseline += kLineStep;
  }
  int x = kMargin;
  for (const std::string& d : content::paintedLines(lang, "letters", "decoys", kDecoys))
    x += word(d, x, kDecoyTop + 34, true, false) + 40;
  return boxes;
}

// The pictures and starts of one install's letter; the paper is the same in every install.
struct DecodeFiles {
  RgbaImage paper{kLetterW, kLetterH}, text{kLetterW, kLetterH}, placement{kLetterW, kLetterH},
      layout{kLetterW, kLetterH};
  std::string params;
};

DecodeFiles decodeLetter(paint::Typesetter& type, const std::string& lang) {
  DecodeFiles f;
  RgbaImage &paper = f.paper, &text = f.text, &placement = f.placement, &layout = f.layout;
  Mask ink(kLetterW, kLetterH);
  std::vector<Box> boxes = setLetter(type, ink, lang);
  // The scan meets the words by their top-left pixels, row by row.
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });

  for (int y = 0; y < kLetterH; ++y)
    for (int x = 0; x < kLetterW; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float stain = paint::fbm(px * 0.02f, py * 0.02f, 71, 4);
      Rgb c = paint::mix(paint::hex(0xF2E4C0), paint::hex(0xD8BE88), stain);
      // The sheet darkens and browns towards its edges (the text part's bottom included).
      const float edge = std::min({px, py, float(kLetterW) - px, float(kDecoyTop) - py + 6});
      c = paint::scale(c, 1 - 0.25f * std::clamp((14 - edge) / 14, 0.0f, 1.0f));
      if (py > kDecoyTop) c = paint::mix(paint::hex(0xF2E4C0), paint::hex(0xD8BE88), stain);
      paint::put(paper, x, y, c, 1);
      const float a = ink.get(x, y);
      paint::put(text, x, y, paint::hex(0x1E2A5A), a);
      paint::put(placement, x, y, {0, 0, 0}, 0);
      layout.set(x, y, 0, 0, 0, 0);
    }
  // A blank: a smudged wash with a dashed pencil frame; the map paints each word's box.
  for (const Box& b : boxes) {
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x) {
        const bool rim = x == b.x || y == b.y || x == b.x + b.w - 1 || y == b.y + b.h - 1;
        if (b.blank) {
          float smudge = 0.55f + 0.2f * paint::noise(float(x) * 0.2f, float(y) * 0.2f, 5);
          paint::put(placement, x, y, rim && (x + y) / 3 % 2 ? paint::hex(0x4A3A2A) : paint::hex(0xB49A70),
                     rim ? 0.9f : smudge);
        }
        layout.set(x, y, b.blank ? 0 : 255, b.blank ? 255 : 0, 0, 255);
      }
  }
  // The pieces lie in rows on the desk below the letter, blanks and decoys mixed.
  f.params = "; The letter's top-left corner on the screen.\n[letter]\nx=" + std::to_string(kLetterX) +
             "\ny=" + std::to_string(kLetterY) + "\n; Each word's piece starts here, in scan order.\n[words]\n";
  const int rowY[] = {548, 612, 676};
  std::vector<int> order(boxes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = int((i * 5) % boxes.size());
  int x = 200, row = 0;
  std::vector<std::pair<int, int>> starts(boxes.size());
  for (size_t k = 0; k < boxes.size(); ++k) {
    const Box& b = boxes[size_t(order[k])];
    if (x + b.w > 1010) {
      x = 200;
      ++row;
    }
    starts[size_t(order[k])] = {x, rowY[row % 3] + (int(k) % 2) * 6};
    x += b.w + 22;
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    f.params += "w" + std::to_string(i) + "=" + std::to_string(starts[i].first) + "," + std::to_string(starts[i].second) + "\n";
  return f;
}

void generateLetter(const std::string& root) {
  const std::string dir = "gameres/images/bonus/letter_decode/";
  paint::Typesetter type;
  std::map<std::string, DecodeFiles> files;
  for (const std::string& lang : content::languages()) files.emplace(lang, decodeLetter(type, lang));
  const std::string letter = dir + "letter2/";
  content::write(root, letter + "paper.png", content::encodePng(files.at("en").paper));
  content::writeEach(root, letter + "text.png", [&](const std::string& lang) { return content::encodePng(files.at(lang).text); });
  content::writeEach(root, letter + "placement.png",
                     [&](const std::string& lang) { return content::encodePng(files.at(lang).placement); });
  content::writeEach(root, letter + "layout.png",
                     [&](const std::string& lang) { return content::encodePng(files.at(lang).layout); });
  content::write(root, letter + "ImageList.txt",
                 "layout.png 8888 8888\npaper.png 8888 8888\nplacement.png 8888 8888\ntext.png 8888 8888\n");
  content::writeEach(root, letter + "params.ini", [&](const std::string& lang) { return files.at(lang).params; });

  content::write(root, dir + "background.jpg", content::encodeJpeg(planks(845, 768, 11, 0.8f), 90));
  content::write(root, dir + "ImageList.txt", "background.jpg 0565 8888\n");
}

// ---- The radio ------------------------------------------------------------------------

struct RadioPart {
  const char* name;  // "#<name>" + role; a decoy's name ends in "_"
  int outX, outY;    // lying on the bench
  int inX, inY;      // its place in the set
  int w, h;
};

// Scene coordinates (x from the scene's left edge).
const RadioPart kRadioParts[] = {
    {"speaker", 40, 520, 270, 150, 150, 150},  {"dial", 250, 560, 450, 158, 140, 70},
    {"valvea", 430, 540, 455, 262, 40, 92},    {"valveb", 510, 560, 525, 262, 40, 92},
    {"knob", 600, 600, 300, 340, 56, 56},      {"bulb_", 690, 540, 0, 0, 60, 84},
    {"cog_", 760, 620, 0, 0, 70, 70},
};
constexpr int kSetX = 240, kSetY = 120, kSetW = 360, kSetH = 320;

// Coverage of a part's own shape at (x, y) of its w x h box.
float partShape(const std::string& name, float x, float y, int w, int h) {
  const float fw = float(w), fh = float(h);
  if (name.rfind("valve", 0) == 0) {
    // A glass tube: round top, straight sides, a black base.
    float d = roundedBox(x, y, 3, 2, fw - 3, fh - 1, fw / 2 - 3);
    return std::clamp(0.5f - d, 0.0f, 1.0f);
  }
  if (name == "knob" || name == "cog_" || name == "speaker") {
    const float cx = fw / 2, cy = fh / 2, r = std::hypot(x - cx, y - cy);
    float rim = fw / 2 - 2;
    if (name == "cog_") rim -= (std::sin(std::atan2(y - cy, x - cx) * 10) > 0 ? 0 : 7);
    return std::clamp(rim - r + 0.5f, 0.0f, 1.0f);
  }
  if (name == "bulb_") {
    const float cx = fw / 2, r = std::hypot(x - cx, y - fw / 2);
    float bulb = std::clamp(fw / 2 - 2 - r, 0.0f, 1.0f);
    float base = (y > fh * 0.6f && std::fabs(x - cx) < fw * 0.2f) ? 1.0f : 0.0f;
    return std::max(bulb, base);
  }
  float d = roundedBox(x, y, 1, 1, fw - 1, fh - 1, 8);
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

Rgb partColour(const std::string& name, float x, float y, int w, int h) {
  const float fw = float(w), fh = float(h), u = x / fw, v = y / fh;
  if (name.rfind("valve", 0) == 0) {
    if (v > 0.8f) return paint::hex(0x1A1A1A);
    Rgb glass = paint::mix(paint::hex(0x9AB0B8), paint::hex(0xE8F4F8), 0.5f + 0.5f * std::sin(u * 3.1f));
    if (std::fabs(u - 0.5f) < 0.18f && v > 0.25f && v < 0.75f) glass = paint::hex(0x6A5A4A);  // the plates
    return glass;
  }
  if (name == "speaker") {
    const float r = std::hypot(x - fw / 2, y - fh / 2) / (fw / 2);
    if (r > 0.88f) return paint::hex(0x3A2410);
    float weave = 0.5f + 0.25f * std::sin(x * 1.6f) * std::sin(y * 1.6f);
    return paint::mix(paint::hex(0x7A6440), paint::hex(0xC8B080), weave * (1 - r * 0.4f));
  }
  if (name == "dial") {
    const float d = -roundedBox(x, y, 1, 1, fw - 1, fh - 1, 8);
    if (d < 6) return paint::hex(0xB88A3A);
    Rgb face = paint::mix(paint::hex(0xF4E2B0), paint::hex(0xD8C088), v);
    if (int(x) % 12 == 0 && v > 0.55f) face = paint::hex(0x3A2A10);  // the scale's strokes
    if (std::fabs(x - fw * 0.62f) < 1.2f) face = paint::hex(0xA01010);  // the needle
    return face;
  }
  if (name == "knob" || name == "cog_") {
    const float r = std::hypot(x - fw / 2, y - fh / 2) / (fw / 2);
    // An ivory knob: a dark one would vanish on the dark bench and the dark back board.
    Rgb metal = name == "knob" ? paint::mix(paint::hex(0x9A8A68), paint::hex(0xF0E6CC), 1 - r)
                               : paint::mix(paint::hex(0x505860), paint::hex(0xA8B0B8), 1 - r);
    if (name == "knob" && std::fabs(x - fw / 2) < 2 && y < fh / 2) metal = paint::hex(0x3A2410);
    return metal;
  }
  if (name == "bulb_") return v > 0.6f ? paint::hex(0x9A9080) : paint::hex(0xF4F0D8);
  return paint::hex(0x808080);
}

// The part's picture in one of its roles: 'o', 'i', 'h' plain (the hand a little lighter),
// 'm' an opaque silhouette, 'g' a warm halo round the shape.
RgbaImage partPicture(const RadioPart& p, char role) {
  const int pad = role == 'g' ? 12 : 0;
  RgbaImage img(p.w + 2 * pad, p.h + 2 * pad);
  Mask shape(img.width, img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) shape.at(x, y) = partShape(p.name, float(x - pad) + 0.5f, float(y - pad) + 0.5f, p.w, p.h);
  const Mask halo = role == 'g' ? paint::blur(shape, 6) : shape;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const float a = shape.get(x, y);
      if (role == 'm') {
        paint::put(img, x, y, {1, 1, 1}, a);
      } else if (role == 'g') {
        paint::put(img, x, y, paint::hex(0xFFE070), std::min(1.0f, halo.get(x, y) * 2.2f) * (1 - a * 0.6f));
      } else {
        Rgb c = partColour(p.name, float(x) + 0.5f, float(y) + 0.5f, p.w, p.h);
        if (role == 'h') c = paint::add(paint::scale(c, 1.05f), {0.05f, 0.05f, 0.03f});
        paint::put(img, x, y, c, a);
      }
    }
  return img;
}

// The bench with the open chassis: a walnut box, its dark back board and brass rails.
RgbaImage radioBench() {
  RgbaImage img = planks(845, 768, 23, 0.75f);
  for (int y = kSetY - 14; y < kSetY + kSetH + 14; ++y)
    for (int x = kSetX - 14; x < kSetX + kSetW + 14; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float d = roundedBox(px, py, float(kSetX - 14), float(kSetY - 14), float(kSetX + kSetW + 14),
                                 float(kSetY + kSetH + 14), 16);
      if (d > 0.5f) continue;
      Rgb c;
      if (d > -14) {
        c = paint::mix(paint::hex(0x4A2810), paint::hex(0x8A5428), paint::fbm(px * 0.04f, py * 0.4f, 31, 3));
      } else {
        c = paint::mix(paint::hex(0x1A140E), paint::hex(0x2E241A), paint::noise(px * 0.05f, py * 0.05f, 9));
        // Brass rails and the sockets the parts sit in.
        if ((int(py) - kSetY) % 100 < 3) c = paint::hex(0x9A7A3A);
      }
      paint::put(img, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  for (const RadioPart& p : kRadioParts) {
    if (std::string(p.name).back() == '_') continue;
    // Each part's place: a faint outline on the back board, the shape's rim 3 px wide on
    // every side (the shape less the shape shrunk by 3 px in all directions).
    const int ring[][2] = {{3, 0}, {-3, 0}, {0, 3}, {0, -3}, {2, 2}, {-2, 2}, {2, -2}, {-2, -2}};
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const float px = float(x) + 0.5f, py = float(y) + 0.5f;
        const float a = partShape(p.name, px, py, p.w, p.h);
        float inner = a;
        for (const auto& d : ring)
          inner = std::min(inner, partShape(p.name, px + float(d[0]), py + float(d[1]), p.w, p.h));
        if (a > 0.5f && inner < 0.5f) paint::over(img, p.inX + x, p.inY + y, paint::hex(0x8A7A5A), 0.6f);
      }
  }
  return img;
}

// The cabinet's front: walnut with a cloth-covered speaker opening, a dial window and knobs.
RgbaImage radioCover() {
  const int w = kSetW + 28, h = kSetH + 28;
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = float(x) + 0.5f, py = float(y) + 0.5f;
      const float d = roundedBox(px, py, 0, 0, float(w), float(h), 22);
      Rgb c = paint::mix(paint::hex(0x5A3214), paint::hex(0xA0642C), paint::fbm(px * 0.03f, py * 0.5f, 41, 4));
      // The arched speaker opening with its cloth and three fret bars.
      const float sx = px - 125, sy = py - 170;
      const bool arch = std::fabs(sx) < 95 && sy < 120 && (sy > -40 || std::hypot(sx, sy + 40) < 95);
      if (arch) {
        float weave = 0.5f + 0.25f * std::sin(px * 1.7f) * std::sin(py * 1.7f);
        c = paint::mix(paint::hex(0x6A5434), paint::hex(0xB89C6C), weave);
        if (std::fabs(std::fmod(sx + 200, 48.0f) - 24) < 4) c = paint::hex(0x4A2A10);
      }
      // The dial window.
      if (-roundedBox(px, py, 235, 60, 360, 130, 10) > 0) {
        c = paint::mix(paint::hex(0xF8E8B8), paint::hex(0xDCC088), (py - 60) / 70);
        if (int(px) % 10 == 0 && py > 100) c = paint::hex(0x3A2A10);
        if (std::fabs(px - 300) < 1.2f) c = paint::hex(0xA01010);
      }
      for (float kx : {260.0f, 330.0f}) {
        const float r = std::hypot(px - kx, py - 250);
        if (r < 24) c = paint::mix(paint::hex(0x2A1A10), paint::hex(0x7A5A38), 1 - r / 24);
      }
      if (-d < 4) c = paint::hex(0x2A160A);
      paint::put(img, x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  return img;
}

void generateRadio(const std::string& root) {
  const std::string dir = "gameres/images/bonus/radio/";
  std::string list = "background.jpg 0565 8888\ncover.png 8888 8888\nhint.png 8888 8888\n";
  std::string layout;
  content::write(root, dir + "background.jpg", content::encodeJpeg(radioBench(), 90));
  content::write(root, dir + "cover.png", content::encodePng(radioCover()));
  RgbaImage hint(4, 4);
  content::write(root, dir + "hint.png", content::encodePng(hint));
  // Parts first in file order, then their siblings: the glows under the loose parts.
  for (const RadioPart& p : kRadioParts) {
    const bool decoy = std::string(p.name).back() == '_';
    for (char role : {'g', 'o', 'm', 'i', 'h'}) {
      const std::string name = std::string("#") + p.name + role;
      const int pad = role == 'g' ? 12 : 0;
      int x = p.outX - pad, y = p.outY - pad;
      if (role == 'i' || role == 'h') {
        x = decoy ? p.outX : p.inX;
        y = decoy ? p.outY : p.inY;
      }
      content::write(root, dir + name + ".png", content::encodePng(partPicture(p, role)));
      list += name + ".png 8888 8888\n";
      layout += name + "\n" + std::to_string(x) + "\n" + std::to_string(y) + "\n";
    }
  }
  // The cabinet's front closes over everything.
  layout += "cover\n" + std::to_string(kSetX - 14) + "\n" + std::to_string(kSetY - 14) + "\nhint\n0\n0\n";
  content::write(root, dir + "layout.txt", layout);
  content::write(root, dir + "ImageList.txt", list);
}

// ---- The bulletin ----------------------------------------------------------------------

struct Phrase {
  const char* text;
  int syllables;
};
const Phrase kBulletin[] = {
    {"Good evening. This is the late bulletin of the county wireless.", 17},
    {"The police are still looking for the driver of a black motor car", 17},
    {"seen at the gates of Wyckholt Manor on the night of the storm.", 15},
    {"Anyone who saw the car is asked to call the station at once.", 15},
};
constexpr double kSyllable = 0.19, kLead = 0.6, kPause = 0.7;

// A two-pole resonator: one formant.
struct Resonator {
  double y1 = 0, y2 = 0;
  double step(double x, double hz, double bw) {
    const double r = std::exp(-kPi * bw / kRate), c = 2 * r * std::cos(2 * kPi * hz / kRate);
    const double y = (1 - r) * x + c * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Glottal pulses at a falling-rising pitch through three formants that glide from vowel to
// vowel, syllable by syllable, with a bandpass and crackle of an old set.
std::vector<int16_t> bulletin(std::vector<std::pair<double, double>>& spans) {
  const double vowels[][3] = {{730, 1090, 2440}, {270, 2290, 3010}, {530, 1840, 2480},
                              {570, 840, 2410},  {300, 870, 2240},  {660, 1720, 2410}};
  double total = kLead;
  for (const Phrase& p : kBulletin) total += p.syllables * kSyllable + kPause;
  std::vector<double> s(size_t(total * kRate), 0.0);
  uint32_t noise = 0x1234567u;
  auto rnd = [&noise] {
    noise = noise * 1664525u + 1013904223u;
    return double(noise >> 8) / double(1u << 23) - 1.0;
  };
  Resonator f1, f2, f3;
  double t = kLead, phase = 0;
  int syl = 0;
  for (const Phrase& p : kBulletin) {
    const double start = t, length = p.syllables * kSyllable;
    spans.push_back({start, start + length});
    for (size_t i = size_t(start * kRate); i < size_t((start + length) * kRate) && i < s.size(); ++i) {
      const double lt = double(i) / kRate - start, u = lt / length;
      const int k = int(lt / kSyllable);
      const double in = std::fmod(lt, kSyllable) / kSyllable;
      const double* a = vowels[(syl + k * 7) % 6];
      const double* b = vowels[(syl + k * 7 + 7) % 6];
      const double glide = paint::smoothstep(0.55f, 1.0f, float(in));
      const double pitch = 128 * (1.1 - 0.25 * u + 0.06 * std::sin(2 * kPi * u * 3)) * (1 + 0.05 * std::sin(k * 1.7));
      phase += pitch / kRate;
      double source = 0;
      if (phase >= 1) {
        phase -= 1;
        source = 1;
      }
      // Consonant onsets: a short hiss at each syllable's start.
      source += (in < 0.12 ? 0.25 : 0.02) * rnd();
      const double env = std::sin(kPi * std::min(1.0, in / 0.9)) * (0.75 + 0.25 * std::sin(k * 2.3));
      double v = 0;
      v += f1.step(source, a[0] + (b[0] - a[0]) * glide, 90);
      v += 0.6 * f2.step(source, a[1] + (b[1] - a[1]) * glide, 110);
      v += 0.3 * f3.step(source, a[2] + (b[2] - a[2]) * glide, 160);
      s[i] += v * env;
    }
    syl += p.syllables;
    t = start + length + kPause;
  }
  // The set's band and crackle.
  double lp = 0, hp = 0, prev = 0, top = 1e-9;
  for (size_t i = 0; i < s.size(); ++i) {
    lp += 0.35 * (s[i] - lp);
    hp = 0.97 * (hp + lp - prev);
    prev = lp;
    s[i] = hp + 0.004 * rnd() + (rnd() > 0.9995 ? 0.2 * rnd() : 0);
    top = std::max(top, std::fabs(s[i]));
  }
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = int16_t(std::lrint(s[i] / top * 0.8 * 32767));
  return out;
}

std::string srtTime(double t) {
  const int ms = int(std::lround(t * 1000));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return buf;
}

// ---- Effects ---------------------------------------------------------------------------

using synth::Effect;
using synth::Signal;
using synth::noiseBurst;
using synth::silence;

// A damped sine: a knock or a ring.
constexpr synth::Ringer ping{0.001};

std::vector<Effect> effects() {
  std::vector<Effect> out;
  Signal grab = silence(0.3);
  noiseBurst(grab, 0, 0.45, 0.01, 14, 1, 101);
  out.push_back({"letter_decode_grab", "0.7", grab});
  Signal lock = silence(0.6);
  noiseBurst(lock, 0, 0.6, 0.002, 40, 0.8, 103);
  ping(lock, 0.03, 1480, 7, 0.4);
  ping(lock, 0.03, 2220, 9, 0.2);
  out.push_back({"letter_decode_lock", "0.8", lock});
  Signal back = silence(0.35);
  noiseBurst(back, 0, 0.2, 0.004, 18, 1, 107);
  ping(back, 0, 170, 30, 0.5);
  out.push_back({"letter_decode_placeback", "0.7", back});
  Signal select = silence(0.2);
  ping(select, 0, 2900, 60, 0.6);
  ping(select, 0.035, 2100, 70, 0.5);
  out.push_back({"radio_select", "0.7", select});
  Signal rlock = silence(0.5);
  ping(rlock, 0, 95, 18, 1);
  noiseBurst(rlock, 0, 0.5, 0.001, 50, 0.5, 109);
  ping(rlock, 0.06, 3200, 40, 0.3);
  out.push_back({"radio_lock", "0.8", rlock});
  Signal rback = silence(0.4);
  ping(rback, 0, 130, 22, 0.8);
  noiseBurst(rback, 0, 0.15, 0.003, 25, 0.6, 113);
  out.push_back({"radio_placeback", "0.7", rback});
  // The set warms up: a rising hum, then a chord of valves coming to life.
  Signal done = silence(2.2);
  for (size_t i = 0; i < done.size(); ++i) {
    const double t = double(i) / kRate;
    done[i] += 0.3 * std::sin(2 * kPi * (50 + 10 * t) * t) * std::min(1.0, t / 0.8) * std::exp(-t * 0.6);
  }
  for (double hz : {392.0, 493.9, 587.3, 784.0}) ping(done, 0.7, hz, 1.6, 0.25);
  out.push_back({"radio_completed", "1", done});
  return out;
}

void generate(const std::string& root) {
  generateLetter(root);
  generateRadio(root);
  std::vector<std::pair<double, double>> spans;
  content::write(root, "gameres/sounds/radio_voice.ogg", content::oggBytes(bulletin(spans), kRate, 1, 0.3f));
  std::string srt = "\xEF\xBB\xBF";
  for (size_t i = 0; i < spans.size(); ++i)
    srt += std::to_string(i + 1) + "\r\n" + srtTime(spans[i].first) + " --> " + srtTime(spans[i].second) + "\r\n" +
           kBulletin[i].text + "\r\n\r\n";
  content::write(root, "gameres/loc/radio.srt", srt);
}

}  // namespace

namespace puzzlesart {

std::vector<mapart::NamedImage> puzzleImages() {
  // A soft dark rounded shadow; stretched by its slices under every loose word piece.
  RgbaImage img(24, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const float d = roundedBox(float(x) + 0.5f, float(y) + 0.5f, 0, 0, 24, 24, 10);
      img.setUnit(x, y, 0, 0, 0, std::clamp(-d / 8, 0.0f, 1.0f) * 0.55f);
    }
  return {{"puzzle_shadow", img}};
}

std::string puzzleScript() {
  return R"(style shadow
{
  Image       puzzle_shadow
  AutoSlice   all
  EdgeGlobal  stretch
  FillType    stretch
}
; The radio's subtitles: two lines over the bench, below the set.
template assemble_radio_subtitles
{
  AreaRect         229 470 745 84
  Font             text
  TextNormalColor  FFF8ECC8
  HorzFormatting   center
  VertFormatting   center
  WordWrap         1
}
)";
}

std::string puzzleSounds(const std::string& root) {
  return synth::writeEffects(root, effects()) + "radio_voice.ogg 1\n";
}

}  // namespace puzzlesart

CONTENT_GENERATOR(bonus_puzzles, generate);
