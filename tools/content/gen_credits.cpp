// The credits: "credits.ini" with its layout, timing and light, and screens in English and
// then in Russian (the Russian install's in Russian only); their texts in "loc/credits.txt";
// and the pictures of the image group
// "credits": the maple tiles (a 4 x 4 atlas of 27 x 28 cells), the tile's soft shadow, the
// green baize they lie on and the lamp's warm light added over it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"
#include "paint.h"

namespace {

using content::RgbaImage;
using paint::Rgb;
using paint::hex;
using paint::mix;

struct Screen {
  const char* id;
  const char* title;
  std::vector<const char*> speciality;
  std::vector<const char*> lines;
};

// At most 34 characters a line: a tile is 26 pixels wide.
const Screen kScreens[] = {
    {"en1", "Wyckholt", {"A detective story"}, {"Made by the Wyckholt team", "on the orvex engine"}},
    {"ru1", "Уикхолт", {"Детективная история"}, {"Сделано командой «Уикхолта»", "на движке orvex"}},
    {"en2",
     "The game",
     {"Parts of the game"},
     {"Title, map and hidden rooms", "Bonus rounds and clue cards", "Story scenes and credits"}},
    {"ru2",
     "Игра",
     {"Части игры"},
     {"Титульный экран, карта, комнаты", "Бонусные раунды и улики", "Сюжетные сцены и титры"}},
    {"en3",
     "Libraries",
     {"Built on"},
     {"SDL2 and SDL2_image", "OpenGL and Mesa", "FFmpeg: libavcodec, libavformat,", "libswscale",
      "libvorbis, libvorbisfile, libogg", "libpng, libjpeg, zlib, FreeType"}},
    {"ru3",
     "Библиотеки",
     {"На чём построена игра"},
     {"SDL2 и SDL2_image", "OpenGL и Mesa", "FFmpeg: libavcodec, libavformat,", "libswscale",
      "libvorbis, libvorbisfile, libogg", "libpng, libjpeg, zlib, FreeType"}},
    {"en4",
     "Fonts",
     {"URW base35 fonts"},
     {"C059, P052, URW Bookman,", "URW Gothic, Z003", "DejaVu Sans, DejaVu Serif", "Noto Color Emoji,",
      "SIL Open Font License 1.1"}},
    {"ru4",
     "Шрифты",
     {"Шрифты URW base35"},
     {"C059, P052, URW Bookman,", "URW Gothic, Z003", "DejaVu Sans, DejaVu Serif", "Noto Color Emoji,",
      "лицензия SIL Open Font 1.1"}},
    {"en5", "Tools", {"Made with"}, {"GCC, CMake, GoogleTest", "Xvfb, xdotool, ImageMagick", "Debian GNU/Linux"}},
    {"ru5", "Инструменты", {"Сделано с помощью"}, {"GCC, CMake, GoogleTest", "Xvfb, xdotool, ImageMagick", "Debian GNU/Linux"}},
    {"en6", "Thank you", {}, {"for playing!"}},
    {"ru6", "Спасибо", {}, {"за игру!"}},
};

const char* const kGlobal =
    "; The credits: layout in pixels, times in seconds, speeds in pixels a second.\n"
    "[Global]\n"
    "CenterTitleCoord=512 128\n"
    "CenterTextCoord=512 372\n"
    "HeapRect=112 598 800 150\n"
    "LineSpacingAfterSpeciality=22\n"
    "LineSpacing=6\n"
    "IntervalMoveLetterFromHeap=0.03\n"
    "IntervalMoveLetterToHeap=0.015\n"
    "SpeedMoveLetterFromHeap=1100\n"
    "SpeedMoveLetterToHeap=800\n"
    "TimeReposLetter=1.2\n"
    "PauseTime=3.5\n"
    "LightAlpha=0.3 0.65\n"
    "LightSpeed=0.15 0.5\n"
    "LightDelay=0.3 1.6\n";

// One maple tile in its cell: bevelled, grained, each cell its own shade and figure.
RgbaImage tiles() {
  RgbaImage img(108, 112);
  for (int cell = 0; cell < 16; ++cell) {
    const int ox = cell % 4 * 27, oy = cell / 4 * 28;
    const Rgb base = mix(hex(0xE9D2A4), hex(0xD6B47E), float(cell % 5) / 4.0f);
    for (int y = 0; y < 26; ++y)
      for (int x = 0; x < 25; ++x) {
        float grain = paint::fbm(float(x) * 0.15f + float(cell) * 7, float(y) * 0.9f, uint32_t(20 + cell), 3);
        Rgb c = mix(base, hex(0xA67C48), 0.35f * grain);
        // The bevel: lit top and left, shaded bottom and right.
        if (x < 2 || y < 2) c = mix(c, {1, 1, 1}, 0.35f);
        if (x > 22 || y > 23) c = mix(c, hex(0x5A3A18), 0.45f);
        paint::put(img, ox + 1 + x, oy + 1 + y, c, 1);
      }
  }
  return img;
}

// A soft dark blot a little down and right of the tile.
RgbaImage shadow() {
  RgbaImage img(33, 34);
  paint::Mask m(33, 34);
  for (int y = 7; y < 31; ++y)
    for (int x = 6; x < 30; ++x) m.at(x, y) = 1;
  paint::Mask soft = paint::blur(m, 2);
  for (int y = 0; y < 34; ++y)
    for (int x = 0; x < 33; ++x) paint::put(img, x, y, {0, 0, 0}, 0.65f * soft.get(x, y));
  return img;
}

// Green baize on a dark desk, darker towards the corners.
RgbaImage background() {
  RgbaImage img(1024, 768);
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      float nap = paint::fbm(float(x) * 0.08f, float(y) * 0.08f, 31, 3);
      float dx = (float(x) - 512) / 640, dy = (float(y) - 360) / 520;
      float vignette = std::clamp(1.1f - (dx * dx + dy * dy), 0.2f, 1.0f);
      Rgb c = mix(hex(0x143A24), hex(0x1E5232), nap);
      paint::put(img, x, y, paint::scale(c, vignette), 1);
    }
  return img;
}

// The lamp's pool of light from above the middle, warm and fading out.
RgbaImage light() {
  RgbaImage img(512, 384);
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 512; ++x) {
      float dx = (float(x) - 256) / 300, dy = (float(y) - 120) / 260;
      float k = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      k = k * k;
      paint::put(img, x, y, {0.55f * k, 0.45f * k, 0.25f * k}, 1);
    }
  return img;
}

void generate(const std::string& root) {
  // The Russian install rolls the Russian screens only.
  std::string ini = kGlobal, iniRu = kGlobal, texts = "\xEF\xBB\xBF; The credits' texts\r\n";
  for (const Screen& s : kScreens) {
    const std::string id = std::string("credits.") + s.id;
    const size_t screenStart = ini.size();
    ini += "[Screen]\nTitle=" + id + ".title\n";
    texts += id + ".title \"" + s.title + "\"\r\n";
    for (size_t i = 0; i < s.speciality.size(); ++i) {
      const std::string key = id + ".speciality" + std::to_string(i + 1);
      ini += "Speciality=" + key + "\n";
      texts += key + " \"" + s.speciality[i] + "\"\r\n";
    }
    for (size_t i = 0; i < s.lines.size(); ++i) {
      const std::string key = id + ".text" + std::to_string(i + 1);
      ini += "Text=" + key + "\n";
      texts += key + " \"" + s.lines[i] + "\"\r\n";
    }
    if (std::string(s.id).compare(0, 2, "ru") == 0) iniRu += ini.substr(screenStart);
  }
  content::writeEach(root, "gameres/credits.ini", [&](const std::string& lang) { return lang == "ru" ? iniRu : ini; });
  content::writeEach(root, "gameres/loc/credits.txt", [&](const std::string&) { return texts; });
  const std::string dir = "gameres/images/credits/";
  content::write(root, dir + "background.jpg", content::encodeJpeg(background(), 90));
  content::write(root, dir + "light.png", content::encodePng(light()));
  content::write(root, dir + "tiles.png", content::encodePng(tiles()));
  content::write(root, dir + "tile_shadow.png", content::encodePng(shadow()));
  content::write(root, dir + "ImageList.txt",
                 "background.jpg 0565 8888\nlight.png 8888 8888\ntiles.png 8888 8888\ntile_shadow.png 8888 8888\n");
}

}  // namespace

CONTENT_GENERATOR(credits, generate);
