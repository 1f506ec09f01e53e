// Bitmap fonts rendered from Debian's DejaVu faces (the engine's demo) and URW faces (the
// game's menus and dialogs) with FreeType: a texture of white glyphs
// whose alpha is the coverage, and the description file ([General], [Charlist]) giving each
// character's rectangle and its advances before and after. Latin and Cyrillic.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "content.h"
#include "image_encode.h"

namespace {

// Turns each entry of kFonts into a texture and a matching description, all through one FreeType
// library handle that generate opens and closes. generateFont works in two passes: the first
// renders and places the glyphs of charset, keeping copies of their bitmaps, because the texture's
// height is known only after the last one is placed. The second copies coverage into the texture
// and writes the character lines from the same placements, so both outputs agree. A face that
// cannot be opened throws and ends the whole run.
struct FontSpec {
  const char* name;  // gameres/fonts/<name>.txt and .png
  const char* dir;
  const char* face;
  int pixels;
  bool underline;
};

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const char* const kUrw = "/usr/share/fonts/opentype/urw-base35/";

const FontSpec kFonts[] = {
    {"sans18", kDejaVu, "DejaVuSans.ttf", 18, true},
    {"serif28", kDejaVu, "DejaVuSerif.ttf", 28, false},
    {"sansbold22", kDejaVu, "DejaVuSans-Bold.ttf", 22, true},
    // The title menu's buttons, the dialogs' headings and texts, the player's name.
    {"menu30", kUrw, "URWBookman-Demi.otf", 30, false},
    {"heading28", kUrw, "C059-Bold.otf", 28, false},
    {"text21", kUrw, "C059-Roman.otf", 21, false},
    {"script36", kUrw, "Z003-MediumItalic.otf", 36, false},
    // The credits' letter tiles: one glyph on each 25 x 26 tile.
    {"credits19", kUrw, "C059-Bold.otf", 19, false},
};

// Codes come out in ascending order within each range, and that order sets both the packing and
// the [Charlist] lines. A code may be absent from a face; generateFont skips it.
std::vector<unsigned> charset() {
  std::vector<unsigned> codes;
  for (unsigned c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
  for (unsigned c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
  for (unsigned c = 0x400; c <= 0x45F; ++c) codes.push_back(c);
  for (unsigned c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x20ACu, 0x2116u})
    codes.push_back(c);
  return codes;
}

void generateFont(const std::string& root, FT_Library lib, const FontSpec& spec) {
  FT_Face face;
  if (FT_New_Face(lib, (std::string(spec.dir) + spec.face).c_str(), 0, &face))
    throw std::runtime_error(std::string("freetype: cannot open ") + spec.face);
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(spec.pixels));
  // FreeType metrics are in 1/64 pixel, hence the shifts. The descender is negative below the
  // baseline, so subtracting it adds: 20 and -5 give a line height of 25.
  const int ascender = int(face->size->metrics.ascender >> 6);
  const int lineHeight = ascender - int(face->size->metrics.descender >> 6);
  const int texWidth = 512, pad = 1;

  // Lay the glyphs out in rows of cells one line high.
  struct Placed {
    unsigned code;
    int x, y, w;
    int da, dc;
    std::vector<uint8_t> coverage;
    int left, top, rows, pitch;
  };
  std::vector<Placed> glyphs;
  int penX = 0, penY = 0;
  for (unsigned code : charset()) {
    // Index 0 means the face lacks the character; without this test its missing-glyph box would be
    // drawn instead.
    if (!FT_Get_Char_Index(face, code) || FT_Load_Char(face, code, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = face->glyph;
    Placed p;
    p.code = code;
    p.w = int(g->bitmap.width);
    p.left = g->bitmap_left;
    p.top = g->bitmap_top;
    p.rows = int(g->bitmap.rows);
    p.pitch = std::abs(g->bitmap.pitch);
    // The glyph slot is reused by the next FT_Load_Char, so the pixels must be copied now.
    p.coverage.assign(g->bitmap.buffer, g->bitmap.buffer + size_t(p.rows) * size_t(std::abs(p.pitch)));
    const int advance = int(g->advance.x >> 6);
    p.da = p.left;
    // da + w + dc equals the advance: advance 12, left 1 and width 9 leave dc 2. Either side may
    // be negative where a glyph overhangs.
    p.dc = advance - p.left - p.w;
    if (penX + p.w + pad > texWidth) {
      penX = 0;
      penY += lineHeight + pad;
    }
    p.x = penX;
    p.y = penY;
    penX += p.w + pad;
    glyphs.push_back(std::move(p));
  }
  int texHeight = penY + lineHeight;

  content::RgbaImage tex(texWidth, texHeight);
  // Transparent texels stay white, so filtering at glyph edges does not pull in a dark fringe.
  for (int y = 0; y < texHeight; ++y)
    for (int x = 0; x < texWidth; ++x) tex.set(x, y, 255, 255, 255, 0);
  std::string charlist;
  char line[96];
  for (const Placed& p : glyphs) {
    for (int r = 0; r < p.rows; ++r) {
      // The baseline sits ascender rows down the cell: with ascender 20 and top 14 the glyph
      // starts at row 6. Rows outside the cell are dropped, keeping them out of neighbouring rows.
      int y = ascender - p.top + r;
      if (y < 0 || y >= lineHeight) continue;
      for (int c = 0; c < p.w; ++c) tex.at(p.x + c, p.y + y)[3] = p.coverage[size_t(r) * size_t(p.pitch) + size_t(c)];
    }
    std::snprintf(line, sizeof line, "%X=%d %d %d %d %d %d\n", p.code, p.x, p.y, p.w, lineHeight, p.da, p.dc);
    charlist += line;
  }
  FT_Done_Face(face);

  const std::string base = std::string("gameres/fonts/") + spec.name;
  content::write(root, base + ".png", content::encodePng(tex));
  std::string desc = "; " + std::string(spec.face) + " at " + std::to_string(spec.pixels) + " pixels\n[General]\n" +
                     "Format16=4444\nFormat32=8888\nTexture=" + spec.name + ".png\nCharSpacing=0\n";
  if (spec.underline)
    desc += "UnderlineDY=" + std::to_string(ascender + 2) + "\nUnderlineColor=0xFFFFD040\n";
  content::write(root, base + ".txt", desc + "[Charlist]\n" + charlist);
}

void generate(const std::string& root) {
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) throw std::runtime_error("freetype: init failed");
  try {
    for (const FontSpec& f : kFonts) generateFont(root, lib, f);
  } catch (...) {
    // This also releases a face left open when generateFont throws before its FT_Done_Face.
    FT_Done_FreeType(lib);
    throw;
  }
  FT_Done_FreeType(lib);
}

}  // namespace

CONTENT_GENERATOR(fonts, generate);
