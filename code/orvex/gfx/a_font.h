#pragma once
// A bitmap font: one texture of glyphs and a description file ([General] and [Charlist])
// giving each character's rectangle and advances. Measures and prints one line, aligned,
// scaled, optionally snapped to pixels, underlining characters marked with "_".
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/kernel/a_types.h"

class aGDI;
class aImage;

class aFont : public aRoot {
 public:
  struct Char {
    aRect rect;
    float da = 0;
    float dc = 0;
  };
  enum {
    ALIGN_HCENTER = 1,
    ALIGN_RIGHT = 2,
    ALIGN_VCENTER = 4,
    ALIGN_BOTTOM = 8,
    ALIGN_SNAP = 16,
  };
  static const unsigned kCharCount = 65536;

  explicit aFont(const std::string& fileName);
  ~aFont();
  aFont(const aFont&) = delete;
  aFont& operator=(const aFont&) = delete;

  void Create(const std::string& fileName);
  void Destroy();

  void setSize(float value);
  float getSize() const { return fontSize; }
  void setColor(unsigned long color) { fontColor = unsigned(color); }
  aImage* getImage() const { return fontImage; }
  float getCharScale() const { return charScale; }
  float getFontHeight() const { return fontHeight; }
  float getCharSpacing() const { return charSpacing; }
  float getUnderlineDY() const { return ulineDY; }
  unsigned getUnderlineColor() const { return ulineColor; }

  bool isCharValid(wchar_t chr) const { return glyph(unsigned(chr)) != nullptr; }
  aRect getCharRect(wchar_t chr) const;
  float getCharDA(wchar_t chr) const;
  float getCharDC(wchar_t chr) const;

  D3DXVECTOR2 getTextRect(const std::wstring& text) const;
  D3DXVECTOR2 getTextRect(const std::string& text) const;
  void print(float x, float y, const std::wstring& text, int align);
  void print(float x, float y, const std::string& text, int align);

  // The glyphs' shared underline drawer while any font lives, and the live font count.
  static aGDI* getGDI() { return gdi; }
  static int getObjCount() { return objCount; }

 private:
  const Char* glyph(unsigned code) const { return code < kCharCount ? charArray[code] : nullptr; }
  bool isMarker(unsigned code) const { return ulineDY != 0 && code == '_'; }
  template <class Text>
  D3DXVECTOR2 measure(const Text& text) const;
  template <class Text>
  void printText(float x, float y, const Text& text, int align);

  aImage* fontImage = nullptr;
  float fontSize = 1;
  unsigned fontColor = 0xFFFFFFFF;
  float fontHeight = 0;
  float charSpacing = 0;
  // Empty between Destroy() and Create().
  Char* charArray[kCharCount] = {};
  float charScale = 1;
  float ulineDY = 0;
  unsigned ulineColor = 0xFFFFFFFF;
  bool counted = false;

  static aGDI* gdi;
  static int objCount;
};
