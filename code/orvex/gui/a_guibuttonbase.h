#pragma once
// The base of every push button: a pushed state that follows the left mouse button and a
// caption of one or more lines drawn in the colour of the button's state, the normal colour
// fading towards the hover colour while the pointer rests on the button.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

class aFont;

namespace GUI {

class ButtonBase : public Widget {
 public:
  explicit ButtonBase(const std::string& name);
  ~ButtonBase() override {}

  void EndFillProperties() override;
  const char* GetClassName() const override { return "ButtonBase"; }
  bool IsClassA(const std::string& name) const override { return name == "ButtonBase" || Widget::IsClassA(name); }
  void RenderSelf() override;

  void SetTextColor(unsigned long normal, unsigned long hover, unsigned long pushed, unsigned long disabled);
  void SetTextNormalColor(unsigned long color) { mTextNormalColor = unsigned(color); }
  void SetTextDisabledColor(unsigned long color) { mTextDisabledColor = unsigned(color); }
  void SetTextHoverColor(unsigned long color) { mTextHoverColor = unsigned(color); }
  void SetTextPushedColor(unsigned long color) { mTextPushedColor = unsigned(color); }
  void SetTextPushOffset(D3DXVECTOR2 offset) { mTextPushOffset = offset; }
  void SetTextExtent(D3DXVECTOR2 extent) { mTextExtent = extent; }
  void SetTextHorzAlign(HorizontalAlign align) { mTextHorzAlign = align; }
  void SetTextVertAlign(VerticalAlign align) { mTextVertAlign = align; }
  void SetLineSpacing(float spacing) { mLineSpacing = spacing; }
  void SetForceIntXY(bool force) { mPrintAlign = force ? 16 : 0; }
  int GetPrintAlign() const { return mPrintAlign; }
  bool IsPushed() const { return mPushed; }
  // The packed caption colour of the current state: disabled, pushed, else the normal
  // colour blended towards the hover colour by the fade state.
  unsigned long CalculateTextColor() const;

 protected:
  void OnMouseDown(MouseEventArgs& args) override;
  void OnMouseUp(MouseEventArgs& args) override;

  // The widget's font sized for printing, inherited from the nearest ancestor; null when
  // there is none.
  aFont* PreparedFont() const;

  D3DXCOLOR mTextNormalColor, mTextDisabledColor, mTextHoverColor, mTextPushedColor;
  D3DXVECTOR2 mTextPushOffset;
  D3DXVECTOR2 mTextExtent;
  HorizontalAlign mTextHorzAlign = HA_CENTER;
  VerticalAlign mTextVertAlign = VA_CENTER;
  float mLineSpacing = 0;
  bool mPushed = false;
  int mPrintAlign = 16;
  Property mPropertyTextHorzAlign, mPropertyTextVertAlign, mPropertyTextPushOffset, mPropertyTextExtent,
      mPropertyTextColor, mPropertyTextNormalColor, mPropertyTextDisabledColor, mPropertyTextHoverColor,
      mPropertyTextPushedColor, mPropertyLineSpacing, mPropertyForceIntXY;
};

}  // namespace GUI
