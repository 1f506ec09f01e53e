/*
 * Turns a widget laid out in map coordinates into a shaped button that lights up. Initialize moves
 * the children to positions relative to their parents, then loads the hit mask and the picture.
 * Each UpdateSelf picks the overlay alpha from the mouse and the blink clock, and RenderSelf draws
 * the picture a second time when that alpha is not 0. Clicks on the icon or the caption are passed
 * on as clicks of the button.
 */
#include "game/RoomButton.h"

#include <cmath>

#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

GUI_REGISTER_WIDGET_CLASS("roombutton", RoomButton);

// The first child of a disabled button is dimmed to this.
const float kDisabledChildAlpha = 0.32f;

GUI::StaticImage* imageChild(GUI::Widget& parent, unsigned index) {
  GUI::Widget* child = parent.GetChildByIndex(index);
  return child ? child->GetPtrCast<GUI::StaticImage>() : nullptr;
}

// The picture's own rectangle moved by (dx, dy) becomes the widget's area.
void placeOnImage(GUI::StaticImage& w, int dx, int dy) {
  aRect r = w.GetNormalImageRect();
  r.x = short(r.x + dx);
  r.y = short(r.y + dy);
  w.SetAreaRect(r);
}

}  // namespace

RoomButton::RoomButton(const std::string& name) : StaticImage(name) {}

RoomButton::~RoomButton() { delete mOwnRegion; }

std::string RoomButton::GetBaseName() const {
  return DayRoomName(GetName());
}

void RoomButton::Initialize() {
  const int bx = GetX(), by = GetY();
  // Subtracting the button's corner makes the position relative to it: with the button at (200,
  // 150), a caption at (230, 170) moves to (30, 20).
  if (GUI::Widget* caption = GetChildByIndex(2)) {
    caption->SetPosition(caption->GetX() - bx, caption->GetY() - by);
    caption->SubscribeEvent(EventClick, GUI::Subscriber(&RoomButton::HandleTextClick, this));
  }
  if (GUI::StaticImage* mark = imageChild(*this, 1)) placeOnImage(*mark, -bx, -by);
  if (GUI::StaticImage* icon = imageChild(*this, 0)) {
    placeOnImage(*icon, -bx, -by);
    icon->SubscribeEvent(EventClick, GUI::Subscriber(&RoomButton::HandleTextClick, this));
    if (icon->GetChildCount() > 0)
      if (GUI::StaticImage* inner = imageChild(*icon, 0)) {
        // The inner picture's parent is the icon, so its offset is taken from the icon's picture
        // and not from the button: (225, 168) inside an icon at (220, 160) becomes (5, 8).
        const aRect outer = icon->GetNormalImageRect();
        placeOnImage(*inner, -outer.x, -outer.y);
      }
  }

  const std::string base = GetBaseName();
  delete mOwnRegion;
  mOwnRegion = new GUI::Region();
  mOwnRegion->LoadFromBitmap("data:images/map/regions/" + base + ".bmp");
  SetRegion(mOwnRegion);

  auto* app = static_cast<GameApp*>(aApplication::GetInstance());
  if (app && app->mImageMan) SetNormalImage(app->mImageMan->GetImage(base, "map"), nullptr);
  SetSize(mNormalRect.width, mNormalRect.height);

  StaticImage::Initialize();
}

void RoomButton::SetBlinking(bool setting) {
  // A repeated call with the same setting must not restart the clock, or a caller that sets it
  // every frame would hold the button lit.
  if (setting == mBlinking) return;
  mBlinking = setting;
  if (setting) mBlinkingElapsed = 0;
}

void RoomButton::UpdateSelf(float elapsed) {
  // Without a period there is nothing to cycle through, and the button stays dark.
  const float period = mFadeInTime + mFadeOutTime;
  // fmod carries the remainder into the next period: with 0.5 s in and 0.5 s out, 0.9 + 0.2 wraps
  // to 0.1, which is lit again. The clock also runs under the mouse, so the blinking resumes in
  // step.
  if (mBlinking && period > 0) mBlinkingElapsed = std::fmod(mBlinkingElapsed + elapsed, period);
  if (mMouseOver)
    mOverlayAlpha = OVERLAY_ALPHA;
  else if (mBlinking && mBlinkingElapsed < mFadeInTime)
    mOverlayAlpha = OVERLAY_ALPHA;
  else
    mOverlayAlpha = 0;
  StaticImage::UpdateSelf(elapsed);
}

void RoomButton::RenderSelf() {
  if (!IsEnabled(false)) return;
  StaticImage::RenderSelf();
  aGraphServer* gs = aGraphServer::GetInstance();
  if (mOverlayAlpha == 0 || !gs) return;
  // The alpha and the blend mode are put back after the second pass, so the overlay does not leak
  // into the next frame or into later drawing.
  const float alpha = mAlpha;
  const A_BLENDMODE blend = gs->getBlendMode();
  SetAlpha(mOverlayAlpha);
  gs->setBlendMode(BLEND_ADD);
  StaticImage::RenderSelf();
  SetAlpha(alpha);
  gs->setBlendMode(blend);
}

void RoomButton::OnEnabled(GUI::WidgetEventArgs& e) {
  if (GUI::Widget* icon = GetChildByIndex(0)) {
    icon->SetAlpha(1.0f);
    icon->SetStatic(false);
  }
  StaticImage::OnEnabled(e);
}

void RoomButton::OnDisabled(GUI::WidgetEventArgs& e) {
  if (GUI::Widget* icon = GetChildByIndex(0)) {
    icon->SetAlpha(kDisabledChildAlpha);
    icon->SetStatic(true);
  }
  StaticImage::OnDisabled(e);
}

bool RoomButton::HandleTextClick(const GUI::EventArgs&) {
  GUI::MouseEventArgs args(this);
  LaunchEvent(EventClick, args);
  return true;
}
