/*
 * Draws a button's text, line by line, in a colour that follows the button's state. The
 * constructor registers the text properties by name, EndFillProperties passes those that were
 * modified to the setters, and RenderSelf lays the text out afresh at each draw. The mouse
 * handlers only set mPushed, which both the colour and the text offset read.
 */
#include "orvex/gui/a_guibuttonbase.h"

#include <algorithm>

#include "orvex/gfx/a_font.h"

namespace GUI {

ButtonBase::ButtonBase(const std::string& name) : Widget(name) {
  // Opaque white in all four states, until properties or setters change it.
  SetTextColor(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
  AddProperty("TextHorzAlign", &mPropertyTextHorzAlign);
  AddProperty("TextVertAlign", &mPropertyTextVertAlign);
  AddProperty("TextPushOffset", &mPropertyTextPushOffset);
  AddProperty("TextExtent", &mPropertyTextExtent);
  AddProperty("TextColor", &mPropertyTextColor);
  AddProperty("TextNormalColor", &mPropertyTextNormalColor);
  AddProperty("TextDisabledColor", &mPropertyTextDisabledColor);
  AddProperty("TextHoverColor", &mPropertyTextHoverColor);
  AddProperty("TextPushedColor", &mPropertyTextPushedColor);
  AddProperty("LineSpacing", &mPropertyLineSpacing);
  AddProperty("ForceIntXY", &mPropertyForceIntXY);
}

// The base class takes its own properties first. A property not modified leaves its setting alone.
void ButtonBase::EndFillProperties() {
  Widget::EndFillProperties();
  // Applied before the single colours, so that one of them can override its part: with TextColor
  // and TextHoverColor both given, the latter decides the hover colour. The four values come in
  // the order normal, hover, pushed, disabled.
  if (mPropertyTextColor.IsModified()) {
    unsigned long c[4];
    mPropertyTextColor.GetColor4(c);
    SetTextColor(c[0], c[1], c[2], c[3]);
  }
  if (mPropertyTextNormalColor.IsModified()) SetTextNormalColor(mPropertyTextNormalColor.GetColor());
  if (mPropertyTextDisabledColor.IsModified()) SetTextDisabledColor(mPropertyTextDisabledColor.GetColor());
  if (mPropertyTextHoverColor.IsModified()) SetTextHoverColor(mPropertyTextHoverColor.GetColor());
  if (mPropertyTextPushedColor.IsModified()) SetTextPushedColor(mPropertyTextPushedColor.GetColor());
  if (mPropertyTextExtent.IsModified()) SetTextExtent(mPropertyTextExtent.GetVector());
  if (mPropertyTextPushOffset.IsModified()) SetTextPushOffset(mPropertyTextPushOffset.GetVector());
  if (mPropertyTextHorzAlign.IsModified()) SetTextHorzAlign(StringToHorzAlign(mPropertyTextHorzAlign.Get().c_str()));
  if (mPropertyTextVertAlign.IsModified()) SetTextVertAlign(StringToVertAlign(mPropertyTextVertAlign.Get().c_str()));
  if (mPropertyLineSpacing.IsModified()) SetLineSpacing(mPropertyLineSpacing.GetFloat());
  if (mPropertyForceIntXY.IsModified()) SetForceIntXY(mPropertyForceIntXY.GetBool());
}

void ButtonBase::SetTextColor(unsigned long normal, unsigned long hover, unsigned long pushed,
                              unsigned long disabled) {
  SetTextNormalColor(normal);
  SetTextHoverColor(hover);
  SetTextPushedColor(pushed);
  SetTextDisabledColor(disabled);
}

// Disabled wins over pushed, and pushed over the hover fade. The fade runs from normal at 0 to
// hover at 1, alpha included: red 0.2 and 1.0 at a fade of 0.25 give 0.4.
unsigned long ButtonBase::CalculateTextColor() const {
  if (!IsEnabled(false)) return unsigned(mTextDisabledColor);
  if (mPushed) return unsigned(mTextPushedColor);
  const float f = mFadeState;
  const D3DXCOLOR& n = mTextNormalColor;
  const D3DXCOLOR& h = mTextHoverColor;
  return unsigned(D3DXCOLOR(n.r + (h.r - n.r) * f, n.g + (h.g - n.g) * f, n.b + (h.b - n.b) * f,
                            n.a + (h.a - n.a) * f));
}

// Sets the size on the font itself, so this has to come before anything is measured or printed
// with it.
aFont* ButtonBase::PreparedFont() const {
  aFont* font = GetFont(false);
  if (font) font->setSize(GetFontSize(false));
  return font;
}

void ButtonBase::RenderSelf() {
  if (mText.empty()) return;
  aFont* font = PreparedFont();
  if (!font) return;
  // A trailing line feed counts an empty last line.
  const size_t lines = size_t(std::count(mText.begin(), mText.end(), L'\n')) + 1;
  const float lineHeight = font->getFontHeight() * font->getCharScale() + mLineSpacing;
  // The spacing counts after the last line too. Two lines of 20 make a block of 40, which is
  // centred in a height of 100 by starting 30 down.
  const float blockHeight = float(lines) * lineHeight;
  const float sx = float(ClientToScreenX()), sy = float(ClientToScreenY());
  const float w = float(GetWidth()), h = float(GetHeight());
  // The extent is an inset from the top or, for bottom alignment, from the bottom; centring
  // ignores it. A block taller than the button starts above it when centred.
  float top = sy + mTextExtent.y;
  if (mTextVertAlign == VA_CENTER)
    top = sy + (h - blockHeight) / 2;
  else if (mTextVertAlign == VA_BOTTOM)
    top = sy + h - mTextExtent.y - blockHeight;
  font->setColor(CalculateTextColor());
  size_t start = 0;
  for (size_t i = 0; i < lines; ++i) {
    size_t end = mText.find(L'\n', start);
    if (end == std::wstring::npos) end = mText.size();
    // One buffer for every line of every button: a steady frame allocates nothing.
    static std::wstring line;
    line.assign(mText, start, end - start);
    // Skips the line feed. After the last line this is one past the end of the text, but the loop
    // is over by then, as lines was counted from the same line feeds.
    start = end + 1;
    const float tw = font->getTextRect(line).x;
    float x = sx + mTextExtent.x;
    if (mTextHorzAlign == HA_CENTER)
      x = sx + (w - tw) / 2;
    else if (mTextHorzAlign == HA_RIGHT)
      x = sx + w - mTextExtent.x - tw;
    float y = top + float(i) * lineHeight;
    // Moves only the text, after alignment, so the offset acts the same for all alignments.
    if (mPushed) {
      x += mTextPushOffset.x;
      y += mTextPushOffset.y;
    }
    font->print(x, y, line, mPrintAlign);
  }
}

void ButtonBase::OnMouseDown(MouseEventArgs& args) {
  // Pressing another button while the left one is held clears the state. It is set before the base
  // handler, so whatever that runs sees the new value.
  mPushed = args.mouseButton == LeftButton;
  Widget::OnMouseDown(args);
}

void ButtonBase::OnMouseUp(MouseEventArgs& args) {
  // The release of any button ends the pushed state, not just the left one.
  mPushed = false;
  Widget::OnMouseUp(args);
}

}  // namespace GUI
