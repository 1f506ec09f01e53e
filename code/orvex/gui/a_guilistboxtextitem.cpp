/*
 * Measures and prints a one-line list item, taking the font and size from the owning list box
 * where the item has none of its own.
 */
#include "orvex/gui/a_guilistboxtextitem.h"

#include "orvex/gfx/a_font.h"
#include "orvex/gui/a_guilistbox.h"

namespace GUI {

void ListboxTextItem::SetTextColors(unsigned long normal, unsigned long disabled) {
  mTextNormalColor = unsigned(normal);
  mTextDisabledColor = unsigned(disabled);
}

aFont* ListboxTextItem::Font() const {
  if (mFont) return mFont;
  return mOwnerListbox ? mOwnerListbox->GetFont(false) : nullptr;
}

float ListboxTextItem::FontSize() const {
  // Without a size of its own and without an owner, the size is 1.
  if (mFontSize != 0 || !mOwnerListbox) return mFontSize != 0 ? mFontSize : 1.0f;
  return mOwnerListbox->GetFontSize(false);
}

D3DXVECTOR2 ListboxTextItem::GetSize() const {
  aFont* font = Font();
  if (!font) return D3DXVECTOR2(0, 0);
  // The font may be shared with other users, so the size is set before each measuring and
  // printing.
  font->setSize(FontSize());
  return font->getTextRect(mText);
}

void ListboxTextItem::Render(const aRect& box) {
  aFont* font = Font();
  if (!font) return;
  font->setSize(FontSize());
  D3DXCOLOR color = mEnabled ? mTextNormalColor : mTextDisabledColor;
  // The text fades along with its list box.
  if (mOwnerListbox) color.a *= mOwnerListbox->GetAlpha(false);
  font->setColor(unsigned(color));
  font->print(float(box.x), float(box.y), mText, aFont::ALIGN_SNAP);
}

}  // namespace GUI
