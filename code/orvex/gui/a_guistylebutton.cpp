/*
 * Picks a Style for the button's current state and draws it over the button's screen rectangle.
 * EndFillProperties resolves the style names through the server, and RenderSelf chooses among the
 * resulting pointers, each of which may be null.
 */
#include "orvex/gui/a_guistylebutton.h"

#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guistyle.h"

namespace GUI {

StyleButton::StyleButton(const std::string& name) : ButtonBase(name) {
  AddProperty("NormalStyle", &mPropertyNormalStyle);
  AddProperty("DisabledStyle", &mPropertyDisabledStyle);
  AddProperty("HoverStyle", &mPropertyHoverStyle);
  AddProperty("PushedStyle", &mPropertyPushedStyle);
}

void StyleButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  struct Key {
    Property& property;
    void (StyleButton::*set)(Style*);
  } keys[] = {
      {mPropertyNormalStyle, &StyleButton::SetNormalStyle},
      {mPropertyDisabledStyle, &StyleButton::SetDisabledStyle},
      {mPropertyHoverStyle, &StyleButton::SetHoverStyle},
      {mPropertyPushedStyle, &StyleButton::SetPushedStyle},
  };
  // A key that was not given leaves its style as it was.
  for (Key& k : keys)
    if (k.property.IsModified()) (this->*k.set)(HelperFunctions::ServerStyle(k.property.Get()));
}

void StyleButton::RenderSelf() {
  const D3DXCOLOR colour(1, 1, 1, GetAlpha(false));
  const aRect rect = GetScreenRect();
  // Disabled wins over pushed, and pushed over hover. A missing style falls through to the next
  // case.
  if (!IsEnabled(false) && mDisabledStyle) {
    mDisabledStyle->Render(&rect, unsigned(colour));
  } else if (IsPushed() && mPushedStyle) {
    mPushedStyle->Render(&rect, unsigned(colour));
  } else if (GetFadeInTime() != 0 || GetFadeOutTime() != 0) {
    // With a fade time the hover face is blended over the normal one: alpha 0.8 at fade state 0.25
    // draws it at 0.2.
    if (mNormalStyle) mNormalStyle->Render(&rect, unsigned(colour));
    if (mHoverStyle) mHoverStyle->Render(&rect, unsigned(D3DXCOLOR(1, 1, 1, colour.a * GetFadeState())));
  } else if (GetFadeState() == 1 && mHoverStyle) {
    mHoverStyle->Render(&rect, unsigned(colour));
  } else if (mNormalStyle) {
    mNormalStyle->Render(&rect, unsigned(colour));
  }
  ButtonBase::RenderSelf();
}

}  // namespace GUI
