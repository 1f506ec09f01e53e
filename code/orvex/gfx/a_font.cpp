/*
 * Loads a bitmap font, one picture plus a rectangle and spacing for each character, and measures
 * and draws text with it. Create() fills the glyph table and finds the tallest glyph; setSize()
 * turns a requested size into the scale that measuring and drawing both use. Aligned printing
 * measures the text first and then moves the pen glyph by glyph. Narrow and wide strings share the
 * same templates, and all loaded fonts share one counted aGDI for underlines.
 */
#include "orvex/gfx/a_font.h"

#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_image.h"

aGDI* aFont::gdi = nullptr;
int aFont::objCount = 0;

namespace {

D3DFORMAT formatOfNumber(int n) {
  switch (n) {
    case 1555: return D3DFMT_A1R5G5B5;
    case 565: return D3DFMT_R5G6B5;
    case 4444: return D3DFMT_A4R4G4B4;
    case 8888: return D3DFMT_A8R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

// A narrow string's characters are its bytes as 0 to 255; a wide one's its code units.
template <class Ch>
unsigned codeOf(Ch c) {
  // Plain char may be signed: byte 0xE9 would be -23 and turn into a huge code, while the unsigned
  // type gives 233.
  return unsigned(std::make_unsigned_t<Ch>(c));
}

// A snapped pen that no short holds is far off any screen (or not a number): its glyph is
// left out rather than wrapped back onto the screen.
bool snapsToShort(float v) { return v + 0.5f > -32769.0f && v + 0.5f < 32768.0f; }

}  // namespace

aFont::aFont(const std::string& fileName) { Create(fileName); }

aFont::~aFont() { Destroy(); }

void aFont::Create(const std::string& fileName) {
  // Loading again must first give back this font's share in the common aGDI, or the count would
  // never return to zero.
  if (counted) Destroy();
  fontHeight = 0;
  ulineDY = 0;
  ulineColor = 0xFFFFFFFF;
  fontColor = 0xFFFFFFFF;
  counted = true;
  if (++objCount == 1) gdi = new aGDI();

  aOptionsFile opts(fileName);
  opts.goSectionByName("General");
  D3DFORMAT low = formatOfNumber(opts.getIntFromCurrentSection("Format16"));
  D3DFORMAT high = formatOfNumber(opts.getIntFromCurrentSection("Format32"));
  if (low == D3DFMT_UNKNOWN || high == D3DFMT_UNKNOWN) a_log("aFont. Unknown texture format: %s", fileName.c_str());
  fontImage = new aImage(file_extractDir(fileName) + opts.getFromCurrentSection("Texture"), low, high);
  charSpacing = float(std::atof(opts.getFromCurrentSection("CharSpacing").c_str()));
  if (opts.isKeyExistInCurrentSection("UnderlineDY"))
    ulineDY = float(std::atof(opts.getFromCurrentSection("UnderlineDY").c_str()));
  if (opts.isKeyExistInCurrentSection("UnderlineColor")) {
    unsigned c = ulineColor;
    if (std::sscanf(opts.getFromCurrentSection("UnderlineColor").c_str(), "%x", &c) == 1) ulineColor = c;
  }

  if (opts.goSectionByName("Charlist") && opts.firstKeyInCurrentSection()) {
    for (; !opts.isEndOfKeysInCurrentSection(); opts.nextKeyInCurrentSection()) {
      unsigned code = 0;
      // Key names are hexadecimal codes, so 41 is character 65; the range test keeps the index
      // inside charArray.
      if (std::sscanf(opts.getCurrentKeyNameInCurrentSection().c_str(), "%X", &code) != 1 || code >= kCharCount)
        continue;
      Char*& rec = charArray[code];
      if (!rec) rec = new Char();
      // Fields that fail to parse keep their values.
      short x = rec->rect.x, y = rec->rect.y, w = short(rec->rect.width), h = short(rec->rect.height);
      // A value of "10 20 8 16 1 0.5" means an 8x16 glyph at (10, 20) with da 1 and dc 0.5.
      std::sscanf(opts.getCurrentKeyValueInCurrentSection().c_str(), "%hi %hi %hi %hi %f %f", &x, &y, &w, &h,
                  &rec->da, &rec->dc);
      rec->rect = aRect(x, y, (unsigned short)w, (unsigned short)h);
      if (float(rec->rect.height) > fontHeight) fontHeight = float(rec->rect.height);
    }
  }
  setSize(1);
}

void aFont::Destroy() {
  if (!counted) return;
  counted = false;
  for (auto& c : charArray) {
    delete c;
    c = nullptr;
  }
  delete fontImage;
  fontImage = nullptr;
  if (--objCount == 0) {
    delete gdi;
    gdi = nullptr;
  }
}

// Zero or more is the scale itself; a negative value asks for a height of the tallest glyph: with
// fontHeight 20, -30 gives 1.5.
void aFont::setSize(float value) {
  fontSize = value;
  if (value >= 0)
    charScale = value;
  else if (fontHeight > 0)
    charScale = -value / fontHeight;
  // A font without glyphs has no height to scale to: the old scale stays.
}

aRect aFont::getCharRect(wchar_t chr) const {
  const Char* c = glyph(unsigned(chr));
  return c ? c->rect : aRect(0, 0, 0, 0);
}

float aFont::getCharDA(wchar_t chr) const {
  const Char* c = glyph(unsigned(chr));
  return c ? c->da : 0.0f;
}

float aFont::getCharDC(wchar_t chr) const {
  const Char* c = glyph(unsigned(chr));
  return c ? c->dc : 0.0f;
}

// The first character's da and the last one's dc and charSpacing are left out. Two glyphs 10 wide
// with da 1, dc 2 and charSpacing 3 measure 10 + 2 + 3 + 1 + 10 = 26 before scaling. Positions
// count the whole string, markers included.
template <class Text>
D3DXVECTOR2 aFont::measure(const Text& text) const {
  float w = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned code = codeOf(text[i]);
    const Char* c = glyph(code);
    if (!c || isMarker(code)) continue;
    w += float(c->rect.width);
    if (i > 0) w += c->da;
    if (i + 1 < n) w += c->dc + charSpacing;
  }
  return D3DXVECTOR2(charScale * w, charScale * fontHeight);
}

template <class Text>
void aFont::printText(float x, float y, const Text& text, int align) {
  if (align & (ALIGN_HCENTER | ALIGN_RIGHT | ALIGN_VCENTER | ALIGN_BOTTOM)) {
    D3DXVECTOR2 size = measure(text);
    if (align & ALIGN_RIGHT)
      x -= size.x;
    else if (align & ALIGN_HCENTER)
      x -= size.x / 2;
    if (align & ALIGN_BOTTOM)
      y -= size.y;
    else if (align & ALIGN_VCENTER)
      y -= size.y / 2;
  }
  if (gdi) gdi->SetColor(ulineColor ? ulineColor : fontColor);
  D3DXVECTOR2 scale(charScale, charScale);
  bool pending = false;
  float start = 0;
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned code = codeOf(text[i]);
    if (isMarker(code)) {
      pending = true;
      // The line starts at the pen before da is added. The flag outlives characters without a
      // glyph, so the next one that has a glyph gets the underline.
      start = x;
      continue;
    }
    const Char* c = glyph(code);
    if (!c) continue;
    if (i > 0) x += charScale * c->da;
    if (align & ALIGN_SNAP) {
      // Only the drawing position is rounded; the pen keeps its fraction so that errors do not
      // pile up. From 10.4 an advance of 5.4 draws at 10 and then at 16.
      if (snapsToShort(x) && snapsToShort(y))
        fontImage->drawRect(short(x + 0.5f), short(y + 0.5f), c->rect, fontColor, &scale, 0, nullptr);
    } else
      fontImage->drawRectf(x, y, c->rect, fontColor, &scale, 0, nullptr);
    // Unlike measure(), the pen also moves past dc and charSpacing after the last character, which
    // shows only in the length of an underline there.
    x += charScale * (charSpacing + float(c->rect.width) + c->dc);
    if (pending) {
      float ly = y + ulineDY * charScale;
      if (gdi) gdi->Line(start - 0.5f, ly, x + 0.5f, ly);
      pending = false;
    }
  }
}

D3DXVECTOR2 aFont::getTextRect(const std::wstring& text) const { return measure(text); }
D3DXVECTOR2 aFont::getTextRect(const std::string& text) const { return measure(text); }
void aFont::print(float x, float y, const std::wstring& text, int align) { printText(x, y, text, align); }
void aFont::print(float x, float y, const std::string& text, int align) { printText(x, y, text, align); }
