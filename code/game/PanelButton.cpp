/*
 * Adds a pulse to an image button, driven by one clock that is negative while nothing runs.
 * SetBlinking starts the clock, UpdateSelf moves it on and wraps or ends it, and RenderSelf takes
 * the size and opacity of the copy from it.
 */
#include "game/PanelButton.h"

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

GUI_REGISTER_WIDGET_CLASS("panelbutton", PanelButton);

}  // namespace

PanelButton::PanelButton(const std::string& name) : ImageButton(name) {}

PanelButton::~PanelButton() = default;

void PanelButton::SetBlinking(bool setting) {
  mBlinking = setting;
  if (setting && mBlinkingElapsed < 0) mBlinkingElapsed = 0;
}

void PanelButton::UpdateSelf(float elapsed) {
  if (mBlinkingElapsed >= 0) {
    mBlinkingElapsed += elapsed;
    // The excess carries over, 2.1 s becoming 0.1 s, so the rhythm does not drift.
    if (mBlinkingElapsed >= PULSE_TIME) mBlinkingElapsed = mBlinking ? mBlinkingElapsed - PULSE_TIME : -1;
  }
  ImageButton::UpdateSelf(elapsed);
}

void PanelButton::RenderSelf() {
  ImageButton::RenderSelf();
  if (!IsEnabled(false) || mBlinkingElapsed < 0 || !mNormalImage) return;
  const float p = mBlinkingElapsed;
  // Halfway, at 1 s, the copy is 1.25 times the size and half faded.
  const float s = 1 + p / 4;
  const D3DXVECTOR2 zoom(s, s);
  // Moved by half the growth, so that the copy stays centred on the button.
  const float x = float(ClientToScreenX()) + (1 - s) * float(mNormalImageRect.width) / 2;
  const float y = float(ClientToScreenY()) + (1 - s) * float(mNormalImageRect.height) / 2;
  mNormalImage->drawRectf(x, y, mNormalImageRect, unsigned(D3DXCOLOR(1, 1, 1, 1 - p / 2)), &zoom, 0);
}
