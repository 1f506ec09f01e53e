#include "game/HintButton.h"

#include "game/GameApp.h"
#include "game/TipManager.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

GUI_REGISTER_WIDGET_CLASS("hintbutton", HintButton);

GameApp* app() { return static_cast<GameApp*>(aApplication::GetInstance()); }

int hintsCount() { return app() ? app()->GetHintsCount() : 0; }

HintsPermission hintsPermission() { return app() ? app()->GetHintsPermission() : HINTS_DISABLED_HERE; }

}  // namespace

HintButton::HintButton(const std::string& name) : ImageButton(name) {}

HintButton::~HintButton() = default;

void HintButton::Initialize() {
  mText = GetChildByIndex(0);
  if (mText) mText->SetVisible(false);
  ImageButton::Initialize();
}

void HintButton::UpdateSelf(float elapsed) {
  mElapsed += elapsed;
  const int count = hintsCount();
  if (mText) mText->SetText(L"%d", count);
  SetEnabled(count > 0 && hintsPermission() == HINTS_ENABLED);
  ImageButton::UpdateSelf(elapsed);
}

void HintButton::RenderSelf() {
  // The count lies under the button's picture, which frames it.
  if (mText) mText->RenderSelf();
  ImageButton::RenderSelf();
}

void HintButton::OnMouseClick(GUI::MouseEventArgs& e) {
  switch (hintsPermission()) {
    case HINTS_DISABLED_HERE:
      // The GUI sends no click to a disabled widget, and the button is disabled whenever
      // the permission is not HINTS_ENABLED: this tip shows only to a direct call.
      if (TipManager* tips = TipManager::getSingletonPtr()) {
        const GUI::Widget* at = mText ? mText : this;
        tips->ShowTip(at->ClientToScreenX() + int(at->GetWidth() / 2), at->ClientToScreenY() + int(at->GetHeight() / 2),
                      "hints_disabled_here", std::wstring());
      }
      break;
    case HINTS_ENABLED:
      if (mElapsed < CLICK_INTERVAL) break;
      mElapsed = 0;
      if (hintsCount() > 0) ImageButton::OnMouseClick(e);
      break;
    case HINTS_DISABLED:
      break;
  }
}
