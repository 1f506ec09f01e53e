// The torn letter of day one: a note in a hand-written script face on aged, stained paper,
// torn into nine pieces along ragged lines with white fibres at the tears, laid on a green
// leather desk blotter. The pieces' places in the letter (layout.txt) and their scattered,
// partly turned start positions (params.ini) are written beside them.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;

const int kLetterW = 480, kLetterH = 600, kCols = 3, kRows = 3;
const int kLetterX = 300, kLetterY = 84;

const std::vector<std::string> kLines = {
    "Sir,",
    "",
    "You will forgive me for writing",
    "when I should have spoken. What",
    "happened in the library on the",
    "night of the storm was no accident,",
    "and you know it as well as I do.",
    "The key was where it always hangs;",
    "someone moved it, then put it back.",
    "Ask who came down the back stairs",
    "after the clock struck eleven.",
    "",
    "        A friend of the house",
};

// Where the tears run: a vertical cut's x for each row, a horizontal cut's y for each column.
float cutX(int k, float y) {
  return float(kLetterW) * float(k) / kCols + 22 * (paint::fbm(y * 0.012f, float(k) * 7, 101, 3) - 0.5f) +
         3 * (paint::noise(y * 0.35f, float(k), 103) - 0.5f);
}
float cutY(int k, float x) {
  return float(kLetterH) * float(k) / kRows + 26 * (paint::fbm(x * 0.01f, float(k) * 5, 107, 3) - 0.5f) +
         3 * (paint::noise(x * 0.35f, float(k), 109) - 0.5f);
}

// The whole letter with its own ragged outline, written in the language's words ("letters"
// of the text tables): the tears and so the pieces' places are the same in every install.
RgbaImage letter(paint::Typesetter& type, const std::string& lang) {
  RgbaImage img(kLetterW, kLetterH);
  Mask ink(kLetterW, kLetterH);
  const std::string face = paint::urw("Z003-MediumItalic.otf");
  int baseline = 70;
  for (const std::string& line : content::paintedLines(lang, "letters", "torn", kLines)) {
    type.set(&ink, face, 31, line, 34, baseline);
    baseline += 40;
  }
  for (int y = 0; y < kLetterH; ++y)
    for (int x = 0; x < kLetterW; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float edge = std::min(std::min(px, float(kLetterW) - px), std::min(py, float(kLetterH) - py));
      float rag = 4 + 3 * paint::noise(px * 0.2f + py * 0.2f, 0, 113);
      float cover = std::clamp(edge - rag + 0.5f, 0.0f, 1.0f);
      float stain = paint::fbm(px * 0.012f, py * 0.012f, 117, 4);
      float fibre = paint::noise(px * 0.8f, py * 0.05f, 119);
      Rgb c = paint::mix(paint::hex(0xF0E0B8), paint::hex(0xCDAE74), stain * 0.8f + 0.1f * fibre);
      // Brown at the edges and a tea ring near the foot.
      c = paint::mix(c, paint::hex(0x9A7040), std::clamp((30 - edge) / 30, 0.0f, 1.0f) * 0.35f);
      float ring = std::fabs(std::hypot(px - 360, py - 500) - 52);
      c = paint::mix(c, paint::hex(0xA07848), std::clamp(1 - ring / 5, 0.0f, 1.0f) * 0.3f);
      c = paint::mix(c, paint::hex(0x1E2848), ink.get(x, y) * 0.92f);
      paint::put(img, x, y, c, cover);
    }
  return img;
}

struct Piece {
  std::string name;
  int x0, y0;  // place in the letter
  RgbaImage image;
};

// Which piece each pixel of the letter falls in, row by row: the tears cut every install's
// letter alike, so they are traced once.
std::vector<int> pieceMap() {
  std::vector<int> map(size_t(kLetterW) * kLetterH);
  for (int y = 0; y < kLetterH; ++y)
    for (int x = 0; x < kLetterW; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      int col = 0, row = 0;
      while (col + 1 < kCols && px >= cutX(col + 1, py)) ++col;
      while (row + 1 < kRows && py >= cutY(row + 1, px)) ++row;
      map[size_t(y) * kLetterW + size_t(x)] = row * kCols + col;
    }
  return map;
}

// Cuts the letter along the tears; each piece is its bounding box, white where it was torn.
std::vector<Piece> tear(const RgbaImage& whole, const std::vector<int>& map) {
  std::vector<Piece> pieces;
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kLetterW && y < kLetterH &&
               map[size_t(y) * kLetterW + size_t(x)] == row * kCols + col;
      };
      int x0 = kLetterW, y0 = kLetterH, x1 = 0, y1 = 0;
      for (int y = 0; y < kLetterH; ++y)
        for (int x = 0; x < kLetterW; ++x)
          if (inside(x, y) && whole.at(x, y)[3] > 0) {
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
          }
      Piece p{"piece_" + std::to_string(row * kCols + col + 1), x0, y0, RgbaImage(x1 - x0 + 1, y1 - y0 + 1)};
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          if (!inside(x, y)) continue;
          const uint8_t* s = whole.at(x, y);
          // A pixel beside another piece's is a torn edge: its fibres show white.
          bool torn = !inside(x - 2, y) || !inside(x + 2, y) || !inside(x, y - 2) || !inside(x, y + 2);
          torn = torn && x > 6 && y > 6 && x < kLetterW - 7 && y < kLetterH - 7;
          uint8_t r = s[0], g = s[1], b = s[2];
          if (torn) r = uint8_t(std::min(255, r + 30)), g = uint8_t(std::min(255, g + 34)), b = uint8_t(std::min(255, b + 44));
          p.image.set(x - x0, y - y0, r, g, b, s[3]);
        }
      pieces.push_back(std::move(p));
    }
  return pieces;
}

// The green leather blotter in its walnut border, the scene right of the panel.
RgbaImage desk() {
  const int w = 845, h = 768;
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float inset = std::min(std::min(px, float(w) - px), std::min(py, float(h) - py));
      Rgb c;
      if (inset < 40) {
        float grain = paint::fbm(px * 0.02f + py * 0.3f * (px < 40 || px > float(w) - 40 ? 0 : 1), py * 0.02f, 127, 4);
        c = paint::mix(paint::hex(0x3A2010), paint::hex(0x6E4424), grain);
        if (inset > 36) c = paint::hex(0x24140A);
      } else {
        float leather = paint::fbm(px * 0.05f, py * 0.05f, 131, 5);
        c = paint::mix(paint::hex(0x1E3A2A), paint::hex(0x2E5A40), leather);
        if (inset < 52 && inset > 48) c = paint::hex(0xA08040);
      }
      paint::put(img, x, y, c, 1);
    }
  return img;
}

void generate(const std::string& root) {
  paint::Typesetter type;
  const std::string dir = "gameres/images/bonus/letter_assemble/";
  content::write(root, dir + "background.jpg", content::encodeJpeg(desk(), 90));
  content::write(root, dir + "ImageList.txt", "background.jpg 0565 8888\n");

  // Start places: scattered over the blotter, the ones marked turned a quarter, half or
  // three quarters round; listed first is on top.
  struct Start {
    int x, y, turns;
  };
  const Start starts[kRows * kCols] = {{230, 80, 1}, {800, 70, 0}, {600, 520, 2}, {250, 500, 0}, {820, 300, 3},
                                       {520, 60, 0}, {790, 540, 1}, {420, 300, 0}, {230, 280, 2}};
  std::map<std::string, std::vector<Piece>> torn;
  const std::vector<int> map = pieceMap();
  for (const std::string& lang : content::languages()) torn[lang] = tear(letter(type, lang), map);
  const std::vector<Piece>& pieces = torn.at("en");
  std::string list, layout, params = "[letter]\nx=" + std::to_string(kLetterX) + "\ny=" + std::to_string(kLetterY) +
                                     "\n[layout0]\n";
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    content::writeEach(root, dir + "letter1/" + p.name + ".png",
                       [&](const std::string& lang) { return content::encodePng(torn.at(lang)[i].image); });
    list += p.name + ".png 8888 8888\n";
    layout += p.name + "\n" + std::to_string(p.x0) + "\n" + std::to_string(p.y0) + "\n";
    const Start& s = starts[i];
    const int x = std::min(s.x, 1024 - p.image.width), y = std::min(s.y, 768 - p.image.height);
    params += p.name + "=" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(s.turns) + "\n";
  }
  content::write(root, dir + "letter1/ImageList.txt", list);
  content::write(root, dir + "letter1/layout.txt", layout);
  content::write(root, dir + "letter1/params.ini", params);
}

}  // namespace

CONTENT_GENERATOR(bonus_letter, generate);
