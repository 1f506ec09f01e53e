// The bonus room's widgets and pictures: a brass continue plate whose glowing face pulses
// over the plain one, the skip button with its yes/no confirmation, a framed "Bonus round"
// card for the intro, and a dark walnut frame that the torn letter lies in; and the room's own
// folder.
#include <algorithm>
#include <cmath>
#include <string>

#include "bonus_art.h"
#include "content.h"
#include "image_encode.h"

namespace {

using content::RgbaImage;
using paint::Mask;
using paint::Rgb;
using paint::roundedBox;

const int kContW = 220, kContH = 60;


// The continue plate; `glow` lights the brass and the letters.
RgbaImage continuePlate(paint::Typesetter& type, bool glow, const std::string& lang) {
  RgbaImage img(kContW, kContH);
  Mask text(kContW, kContH);
  const std::string face = paint::urw("C059-Bold.otf");
  const std::string words = content::paintedText(lang, "gui", "continue", "Continue");
  type.setCentred(text, face, type.fit(face, 28, words, kContW - 36), words, kContW / 2, 40);
  for (int y = 0; y < kContH; ++y)
    for (int x = 0; x < kContW; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 1, 1, float(kContW) - 1, float(kContH) - 1, 14);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      float shade = 0.55f + 0.45f * std::cos((py / float(kContH) - 0.3f) * 2.6f);
      Rgb brass = paint::mix(paint::hex(0x6E4A16), paint::hex(glow ? 0xFFE9A0 : 0xD6A84A), shade);
      if (-d < 3) brass = paint::hex(glow ? 0xFFF4C8 : 0x4A300C);
      Rgb ink = glow ? paint::hex(0x5A2A00) : paint::hex(0x2E1C08);
      Rgb c = paint::mix(brass, ink, text.get(x, y));
      paint::put(img, x, y, c, cover);
    }
  return img;
}

// The intro card: "Bonus round" in the script face on parchment with a gold rule.
RgbaImage introCard(paint::Typesetter& type, const std::string& lang) {
  const int w = 520, h = 200;
  RgbaImage img(w, h);
  Mask text(w, h), sub(w, h);
  const std::string script = paint::urw("Z003-MediumItalic.otf"), roman = paint::urw("C059-Roman.otf");
  const std::string title = content::paintedText(lang, "gui", "bonus_round", "Bonus round");
  const std::string line = content::paintedText(lang, "gui", "bonus_line", "a puzzle to close the day");
  type.setCentred(text, script, type.fit(script, 84, title, w - 60), title, w / 2, 118);
  type.setCentred(sub, roman, type.fit(roman, 22, line, w - 60), line, w / 2, 164);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float d = roundedBox(px, py, 2, 2, float(w) - 2, float(h) - 2, 24);
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      float stain = paint::fbm(px * 0.03f, py * 0.03f, 71, 4);
      Rgb c = paint::mix(paint::hex(0xF3E4C0), paint::hex(0xD8BE88), stain);
      if (-d < 6) c = paint::hex(0x8A6420);
      if (-d > 10 && -d < 12) c = paint::hex(0xC89A3C);
      c = paint::mix(c, paint::hex(0x3A1E0A), text.get(x, y));
      c = paint::mix(c, paint::hex(0x6A4A28), sub.get(x, y));
      paint::put(img, x, y, c, cover);
    }
  return img;
}

// A 3 x 3 sliced frame of walnut, its middle cell empty.
RgbaImage letterFrame() {
  const int s = 48, band = 16;
  RgbaImage img(s, s);
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float px = float(x) + 0.5f, py = float(y) + 0.5f;
      float inset = std::min(std::min(px, float(s) - px), std::min(py, float(s) - py));
      if (inset > float(band)) continue;
      float grain = paint::fbm(px * 0.4f, py * 0.08f, 13, 3);
      Rgb c = paint::mix(paint::hex(0x3A2212), paint::hex(0x6A4026), grain);
      if (inset < 1.5f || inset > float(band) - 2) c = paint::hex(0x1E120A);
      if (inset > 5 && inset < 6.5f) c = paint::hex(0xB08A48);
      paint::put(img, x, y, c, 1);
    }
  return img;
}

}  // namespace

namespace bonusart {

std::vector<mapart::NamedImage> bonusImages(paint::Typesetter& type) {
  std::vector<mapart::NamedImage> out;
  for (bool glow : {false, true})
    out.push_back({glow ? "bonus_continue_glow" : "bonus_continue", continuePlate(type, glow, "en"), false,
                   mapart::paintOthers([&](const std::string& lang) { return continuePlate(type, glow, lang); })});
  out.push_back({"bonus_round", introCard(type, "en"), false,
                 mapart::paintOthers([&](const std::string& lang) { return introCard(type, lang); })});
  out.push_back({"assemble_letter_frame", letterFrame()});
  return out;
}

std::string bonusStyles() {
  return R"(style assemble_letter_frame
{
  Image       assemble_letter_frame
  AutoSlice   all
  EdgeGlobal  stretch
  FillType    none
}
)";
}

std::string bonusScript() {
  return R"(; The bonus room: the continue button pulses until it is clicked.
blinkingbutton finalize_bonus_round
{
  AreaRect     790 690 220 60
  NormalImage  bonus_continue
  HoverImage   bonus_continue_glow
  PushedImage  bonus_continue_glow
  FadeInTime   0.6
  FadeOutTime  0.9
  SoundClick   click
  Visible      0
}
stylebutton skip_bonus_round <brass> <small>
{
  AreaRect  190 700 220 52
  Text      bonus.skip
  Visible   0
}
window confirm_skip_dialog <dialog>
{
  AreaRect  332 264 460 250
  Modal     1
  statictext skip_title <heading>
  {
    AreaRect  0 28 460 44
    Text      bonus.skip_title
  }
  statictext skip_text <label>
  {
    AreaRect        40 76 380 70
    Text            bonus.skip_text
    WordWrap        1
    HorzFormatting  center
  }
  stylebutton yes <brass> <small>
  {
    AreaRect  50 166 170 52
    Text      dialog.yes
    Tag       1
  }
  stylebutton no <brass> <small>
  {
    AreaRect  240 166 170 52
    Text      dialog.no
    Tag       0
  }
}
)";
}

std::string bonusTexts() {
  return "bonus.skip \"Skip puzzle\"\r\n"
         "bonus.skip_title \"Skip the puzzle?\"\r\n"
         "bonus.skip_text \"The puzzle will be solved for you, and the day ends.\"\r\n";
}

}  // namespace bonusart

namespace {

// The bonus room's own folder, which every room has: empty lists (the round brings its own
// pictures and sounds), no ambience, the level's music at its usual volume.
void generateRoom(const std::string& root) {
  const std::string dir = "gameres/rooms/#bonus_room/";
  content::write(root, dir + "images/ImageList.txt", "");
  content::write(root, dir + "sounds/SoundList.txt", "");
  content::write(root, dir + "sounds/ambient.ini", "; the bonus room: no ambience\n[general]\nmusvolume=0.7\n");
}

}  // namespace

CONTENT_GENERATOR(bonus_room, generateRoom);
