// The clue cards and the evidence: each card a detective's sketch of what was found with a
// caption in the script face (a preview for its slot, the back and the large front the same
// size), the card room's baize table with its slots, the evidence pieces (normal and hover
// halves side by side, a 1-bit hit mask, a large picture), the evidence room's board and
// pages, and their texts.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string>

#include "bmp_encode.h"
#include "cards_art.h"
#include "cards_manifest.h"
#include "content.h"
#include "emoji.h"
#include "image_encode.h"

namespace {

using content::RgbaImage;
using paint::Rgb;

constexpr int kCardW = 300, kCardH = 450;
constexpr int kPreviewW = 90, kPreviewH = 135;
constexpr int kPieceSize = 120;
// A slot for every card of the game, six to a row: the cards stay in the room all game long.
constexpr int kSlots = int(std::size(cards_manifest::kCards));
static_assert(kSlots <= 24, "the card room's table holds four rows of slots");
// Slot i of the card room, in the room's coordinates (the scene right of the panel).
int slotX(int i) { return 30 + (i % 6) * 135; }
int slotY(int i) { return 40 + (i / 6) * 180; }
constexpr bool sameName(const char* a, const char* b) { return *a == *b && (*a == 0 || sameName(a + 1, b + 1)); }
constexpr int mostPiecesOnAPage() {
  int most = 0;
  for (const char* room : cards_manifest::kRooms) {
    int count = 0;
    for (const cards_manifest::Piece& p : cards_manifest::kPieces) count += sameName(p.room, room) ? 1 : 0;
    most = std::max(most, count);
  }
  return most;
}
static_assert(mostPiecesOnAPage() <= 16, "a room's page holds four rows of evidence");
// Evidence piece i of a room's page, four to a row right of the room list, every other one
// set lower.
int pieceX(int i) { return 280 + (i % 4) * 140; }
int pieceY(int i) { return 90 + (i / 4) * 160 + (i % 2) * 40; }

std::string n(int v) { return std::to_string(v); }

float roundedBox(float x, float y, float x0, float y0, float x1, float y1, float r) {
  float dx = std::max({x0 + r - x, x - (x1 - r), 0.0f}), dy = std::max({y0 + r - y, y - (y1 - r), 0.0f});
  float inside = std::max(x0 - x, std::max(x - x1, std::max(y0 - y, y - y1)));
  return dx > 0 || dy > 0 ? std::sqrt(dx * dx + dy * dy) - r : inside;
}

// A glyph drawn as a sepia sketch into img, centred at (cx, cy), its longer side `size`.
void sketch(RgbaImage& img, unsigned glyph, int size, int cx, int cy) {
  emoji::Picture g = emoji::resize(emoji::glyph(glyph), size);
  for (int y = 0; y < g.height; ++y)
    for (int x = 0; x < g.width; ++x) {
      const float* p = g.at(x, y);
      if (p[3] <= 0.01f) continue;
      float grey = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / p[3];
      Rgb ink = paint::mix(paint::hex(0x3A2412), paint::hex(0xB08A5A), grey);
      paint::over(img, cx - g.width / 2 + x, cy - g.height / 2 + y, ink, p[3] * 0.9f);
    }
}

// Aged paper with a ruled border inside a rounded card.
RgbaImage paper(int w, int h, uint32_t seed, uint32_t tone, uint32_t rule) {
  RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 1, 1, float(w) - 1, float(h) - 1, float(w) / 14);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = paint::mix(paint::hex(tone), paint::hex(0xC9AE7C), paint::fbm(px * 0.02f, py * 0.02f, seed, 4) * 0.7f);
      float inner = -d;
      if (inner < 3 || (inner > float(w) / 22 && inner < float(w) / 22 + 2)) c = paint::hex(rule);
      paint::put(img, x, y, c, cover);
    }
  return img;
}

RgbaImage cardFront(paint::Typesetter& type, const cards_manifest::Card& card, const std::string& caption) {
  RgbaImage img = paper(kCardW, kCardH, 11, 0xF1E2BE, 0x6A4A28);
  sketch(img, card.glyph, 180, kCardW / 2, 190);
  paint::Mask text(kCardW, kCardH);
  // A long caption is set smaller, to stay inside the card's ruled border.
  const std::string font = paint::urw("Z003-MediumItalic.otf");
  const int size = type.fit(font, 40, caption, kCardW - 64, 0, 24);
  type.setCentred(text, font, size, caption, kCardW / 2, 372);
  for (int y = 0; y < kCardH; ++y)
    for (int x = 0; x < kCardW; ++x)
      if (text.get(x, y) > 0) paint::over(img, x, y, paint::hex(0x2A160A), text.get(x, y));
  return img;
}

RgbaImage cardBack() {
  RgbaImage img = paper(kCardW, kCardH, 23, 0x7A2E22, 0xD8B060);
  // A diamond lattice in gold.
  for (int y = 0; y < kCardH; ++y)
    for (int x = 0; x < kCardW; ++x) {
      if (img.at(x, y)[3] == 0) continue;
      float u = std::fmod(float(x + y) / 30.0f, 1.0f), v = std::fmod(float(x - y + 900) / 30.0f, 1.0f);
      if ((u < 0.07f || v < 0.07f) && x > 30 && x < kCardW - 30 && y > 30 && y < kCardH - 30)
        paint::over(img, x, y, paint::hex(0xC89A3C), 0.7f);
    }
  return img;
}

// Area average down to the preview's size.
RgbaImage shrink(const RgbaImage& in, int w, int h) {
  RgbaImage out(w, h);
  const int fx = in.width / w, fy = in.height / h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float s[4] = {0, 0, 0, 0};
      for (int j = 0; j < fy; ++j)
        for (int i = 0; i < fx; ++i) {
          const uint8_t* p = in.at(x * fx + i, y * fy + j);
          float a = float(p[3]) / 255;
          for (int c = 0; c < 3; ++c) s[c] += float(p[c]) / 255 * a;
          s[3] += a;
        }
      const float k = float(fx * fy);
      out.setUnit(x, y, s[3] > 0 ? s[0] / s[3] : 0, s[3] > 0 ? s[1] / s[3] : 0, s[3] > 0 ? s[2] / s[3] : 0, s[3] / k);
    }
  return out;
}

// The card room's table: green baize with the slots' frames where the GUI lays them.
RgbaImage cardTable() {
  RgbaImage img(845, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 845; ++x) {
      float px = float(x), py = float(y);
      Rgb c = paint::mix(paint::hex(0x1E4A2A), paint::hex(0x2E6A3C), paint::fbm(px * 0.01f, py * 0.01f, 5, 5));
      float vignette = std::hypot((px - 422) / 600, (py - 384) / 560);
      c = paint::scale(c, 1.0f - 0.45f * std::min(vignette, 1.0f));
      for (int i = 0; i < kSlots; ++i) {
        float d = roundedBox(px, py, float(slotX(i) - 4), float(slotY(i) - 4), float(slotX(i) + kPreviewW + 4),
                             float(slotY(i) + kPreviewH + 4), 8);
        if (d < 0 && d > -3) c = paint::hex(0xC89A3C);
        if (d <= -3) c = paint::scale(c, 0.7f);
      }
      paint::put(img, x, y, c, 1);
    }
  return img;
}

std::string pieceName(const cards_manifest::Piece& p) { return std::string("ev_") + p.room + "_" + p.item; }

void generate(const std::string& root) {
  paint::Typesetter type;
  const std::string cards = "gameres/images/cluecards/";
  std::string list = "back.png 8888 8888\n";
  content::write(root, cards + "back.png", content::encodePng(cardBack()));
  for (const cards_manifest::Card& c : cards_manifest::kCards) {
    // Each install's card carries the caption in its own words ("cards" of the text tables).
    std::map<std::string, RgbaImage> fronts;
    fronts.emplace("en", cardFront(type, c, c.caption));
    for (const char* const* lang = content::kOtherLanguages; *lang; ++lang) {
      const char* own = content::localText(*lang, "cards", c.name);
      fronts.emplace(*lang, cardFront(type, c, own ? own : c.caption));
    }
    content::writeEach(root, cards + "large/" + c.name + ".jng",
                       [&](const std::string& lang) { return content::encodeJng(fronts.at(lang), 90, true); });
    content::writeEach(root, cards + c.name + ".png", [&](const std::string& lang) {
      return content::encodePng(shrink(fronts.at(lang), kPreviewW, kPreviewH));
    });
    list += std::string(c.name) + ".png 8888 8888\n";
  }
  content::write(root, cards + "ImageList.txt", list);

  // The rooms' own folders: the card room's table; the evidence room has only its sounds.
  const std::string cardRoom = "gameres/rooms/#card_room/";
  content::write(root, cardRoom + "images/background.jpg", content::encodeJpeg(cardTable(), 90));
  content::write(root, cardRoom + "images/ImageList.txt", "background.jpg 0565 8888\n");
  for (const char* room : {"#card_room", "#evidence_room"}) {
    const std::string dir = std::string("gameres/rooms/") + room + "/";
    if (std::string(room) == "#evidence_room") content::write(root, dir + "images/ImageList.txt", "");
    content::write(root, dir + "sounds/SoundList.txt", "");
    content::write(root, dir + "sounds/ambient.ini", "[general]\nmusvolume=1\n");
  }

  // Each piece: normal and hover halves, the mask of its outline, and its large picture.
  const std::string evidences = "gameres/images/evidences/";
  std::string pieces;
  for (const cards_manifest::Piece& p : cards_manifest::kPieces) {
    const std::string name = pieceName(p);
    RgbaImage halves(2 * kPieceSize, kPieceSize);
    emoji::Picture g = emoji::resize(emoji::glyph(p.glyph), kPieceSize - 16);
    const int ox = (kPieceSize - g.width) / 2, oy = (kPieceSize - g.height) / 2;
    for (int half = 0; half < 2; ++half)
      for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
          const float* q = g.at(x, y);
          if (q[3] <= 0.01f) continue;
          Rgb c{q[0] / q[3], q[1] / q[3], q[2] / q[3]};
          // The hover look is lit warmer.
          if (half == 1) c = paint::mix(c, paint::hex(0xFFE6A0), 0.35f);
          paint::put(halves, half * kPieceSize + ox + x, oy + y, c, q[3]);
        }
    content::write(root, evidences + name + ".png", content::encodePng(halves));
    content::write(root, evidences + "regions/" + name + ".bmp",
                   content::encodeBmp1(kPieceSize, kPieceSize, [&](int x, int y) { return g.alpha(x - ox, y - oy) > 0.5f; }));
    RgbaImage large = paper(320, 320, 41, 0xF1E2BE, 0x6A4A28);
    sketch(large, p.glyph, 220, 160, 160);
    content::write(root, evidences + "large/" + name + ".jng", content::encodeJng(large, 90, true));
    pieces += name + ".png 8888 8888\n";
  }
  content::write(root, evidences + "ImageList.txt", pieces);
}

}  // namespace

namespace cardsart {

// The card room's slots over its table and the popup that catches the click on a card shown
// large; the evidence room's list of rooms beside its board, and a page per room.
std::string cardsScript() {
  std::string s = "widget card_room\n{\n  AreaRect  179 0 845 768\n  Visible   0\n";
  for (int i = 0; i < kSlots; ++i)
    s += "  imagebutton slot_" + n(i) + "\n  {\n    AreaRect  " + n(slotX(i)) + " " + n(slotY(i)) + " " + n(kPreviewW) +
         " " + n(kPreviewH) + "\n    Tag       1\n  }\n";
  s += "  widget popup\n  {\n    AreaRect  0 0 845 768\n    Visible   0\n  }\n}\n";

  s += "staticimage evidence_room\n{\n  AreaRect     179 0 845 768\n  NormalImage  evidence_board\n  Visible      0\n";
  for (const char* room : cards_manifest::kRooms) {
    s += "  widget " + std::string(room) + "\n  {\n    AreaRect  0 0 845 768\n    Visible   0\n";
    int i = 0;
    for (const cards_manifest::Piece& p : cards_manifest::kPieces) {
      if (std::string(p.room) != room) continue;
      s += "    evidence " + std::string(p.item) + "\n    {\n      AreaRect  " + n(pieceX(i)) + " " + n(pieceY(i)) +
           " 0 0\n      Image     " + pieceName(p) + "\n    }\n";
      ++i;
    }
    s += "  }\n";
  }
  s += "}\n";
  s += "widget info_evidence_room\n{\n  AreaRect  199 80 230 600\n  Visible   0\n"
       "  statictext heading <boxheading>\n  {\n    AreaRect  10 0 210 40\n    Text      evidence.title\n  }\n";
  for (int i = 0; i < 3; ++i)
    s += "  crossbutton room_" + n(i) + " <listitem>\n  {\n    AreaRect  30 " + n(60 + 40 * i) + " 180 30\n  }\n";
  s += "  staticimage pointer\n  {\n    AreaRect     8 60 14 30\n    NormalImage  evidence_pointer\n    Tag          4\n"
       "    Static       1\n    Visible      0\n  }\n}\n";
  return s;
}

std::string cardsTexts() {
  std::string s = "card_room_empty \"No clue card yet. Clear a room to earn its card.\"\r\n"
                  "evidence_room_empty \"No evidence yet: what you find in the rooms comes here.\"\r\n"
                  "evidence.title \"Evidence\"\r\n"
                  "tip.evidence_room_click_room \"Choose a room to see what was found there.\"\r\n"
                  "tip.evidence_room_click_clue \"Click a piece to read the inspector's note.\"\r\n";
  for (const cards_manifest::Piece& p : cards_manifest::kPieces)
    s += std::string("evd.") + p.room + "." + p.item + " \"" + p.comment + "\"\r\n";
  return s;
}

// The evidence board, cork with a brass rim, and the pointer beside the chosen room.
std::vector<mapart::NamedImage> cardsImages() {
  std::vector<mapart::NamedImage> out;
  RgbaImage board(845, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 845; ++x) {
      float px = float(x), py = float(y);
      Rgb c = paint::mix(paint::hex(0x8A5A32), paint::hex(0xB8885A), paint::fbm(px * 0.05f, py * 0.05f, 17, 4));
      float d = roundedBox(px + 0.5f, py + 0.5f, 0, 0, 845, 768, 0);
      if (-d < 10) c = paint::hex(0x6A4A28);
      if (x < 250) c = paint::mix(c, paint::hex(0xE8D6AC), 0.85f);
      paint::put(board, x, y, c, 1);
    }
  out.push_back({"evidence_board", std::move(board), true});
  RgbaImage pointer(14, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 14; ++x)
      if (std::abs(y - 15) < 15 - x) paint::put(pointer, x, y, paint::hex(0x8A1E12), 1);
  out.push_back({"evidence_pointer", std::move(pointer), false});
  return out;
}

}  // namespace cardsart

CONTENT_GENERATOR(cards, generate);
