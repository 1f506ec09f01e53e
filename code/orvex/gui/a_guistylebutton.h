#pragma once
// A push button whose faces (normal, disabled, hover, pushed) are drawn with styles, so a
// button of any size gets a framed face from one small image.
#include <string>

#include "orvex/gui/a_guibuttonbase.h"

namespace GUI {

class Style;

class StyleButton : public ButtonBase {
 public:
  explicit StyleButton(const std::string& name);
  ~StyleButton() override {}
  static Widget* Create(const std::string& name) { return new StyleButton(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "StyleButton"; }
  bool IsClassA(const std::string& name) const override {
    return name == "StyleButton" || ButtonBase::IsClassA(name);
  }
  void RenderSelf() override;

  // The styles belong to the server's registry; null is allowed.
  void SetNormalStyle(Style* style) { mNormalStyle = style; }
  void SetDisabledStyle(Style* style) { mDisabledStyle = style; }
  void SetHoverStyle(Style* style) { mHoverStyle = style; }
  void SetPushedStyle(Style* style) { mPushedStyle = style; }

 protected:
  Style* mNormalStyle = nullptr;
  Style* mDisabledStyle = nullptr;
  Style* mHoverStyle = nullptr;
  Style* mPushedStyle = nullptr;
  Property mPropertyNormalStyle, mPropertyDisabledStyle, mPropertyHoverStyle, mPropertyPushedStyle;
};

}  // namespace GUI
