#pragma once
// A list box item that is one line of text, in its own font or else its list box's.
#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guilistboxitem.h"

class aFont;

namespace GUI {

class ListboxTextItem : public ListboxItem {
 public:
  ListboxTextItem(const std::wstring& text, int32_t id) : ListboxItem(text, id) {}

  // The line's width and the font's line height; (0, 0) without a font.
  D3DXVECTOR2 GetSize() const override;
  void Render(const aRect& box) override;

  void SetFont(aFont* font) { mFont = font; }
  void SetFontSize(float size) { mFontSize = size; }
  void SetTextColors(unsigned long normal, unsigned long disabled);

 private:
  // Its own font, else the list box's (inherited from the list box's parents).
  aFont* Font() const;
  float FontSize() const;

  aFont* mFont = nullptr;
  // 0: the list box's.
  float mFontSize = 0;
  D3DXCOLOR mTextNormalColor{1, 1, 1, 1};
  D3DXCOLOR mTextDisabledColor{0.5f, 0.5f, 0.5f, 1};
};

}  // namespace GUI
