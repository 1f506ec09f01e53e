/*
 * Draws a widget with separate normal, hover and disabled styles and lets the left button drag it
 * within its parent. A press records the grab point in parent coordinates, each move shifts the
 * window by the pointer's distance from that point and then renews it, and a release ends the
 * drag. Each mouse handler runs the base handler first.
 */
#include "orvex/gui/a_guiwindow.h"

#include <algorithm>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guistyle.h"

namespace GUI {

Window::Window(const std::string& name) : Widget(name) {
  AddProperty("Drag", &mPropertyDrag);
  AddProperty("NormalStyle", &mPropertyNormalStyle);
  AddProperty("HoverStyle", &mPropertyHoverStyle);
  AddProperty("DisabledStyle", &mPropertyDisabledStyle);
  AddEvent(EventDragStarted);
  AddEvent(EventDragging);
  AddEvent(EventDragFinished);
}

void Window::EndFillProperties() {
  Widget::EndFillProperties();
  // A style the script left unset is skipped, so it keeps its current value.
  if (mPropertyNormalStyle.IsModified()) SetNormalStyle(HelperFunctions::ServerStyle(mPropertyNormalStyle.Get()));
  if (mPropertyHoverStyle.IsModified()) SetHoverStyle(HelperFunctions::ServerStyle(mPropertyHoverStyle.Get()));
  if (mPropertyDisabledStyle.IsModified()) SetDisabledStyle(HelperFunctions::ServerStyle(mPropertyDisabledStyle.Get()));
  if (mPropertyDrag.IsModified()) SetDragEnabled(mPropertyDrag.GetBool());
}

void Window::OnMouseDown(MouseEventArgs& args) {
  Widget::OnMouseDown(args);
  if (!mDragEnabled || args.mouseButton != LeftButton || !mParent) return;
  // Parent coordinates are used because the window's own shift as it moves. If ClientToParentX()
  // gives 100, a press at 10 stores 110; a later pointer at 130 moves the window by 20.
  mDragX = ClientToParentX() + args.mouse_x;
  mDragY = ClientToParentY() + args.mouse_y;
  // A press on a part of the window that lies outside the parent starts no drag.
  if (!mParent->Contains(mDragX, mDragY)) return;
  mDragging = true;
  WidgetEventArgs drag(this);
  OnDragStarted(drag);
}

void Window::OnMouseMove(MouseEventArgs& args) {
  Widget::OnMouseMove(args);
  if (!mDragging || !mParent || (args.delta_x == 0 && args.delta_y == 0)) return;
  // Clamped to the parent first: the window follows the pointer only while it is inside.
  const int x = std::clamp(ClientToParentX() + args.mouse_x, 0, std::max(int(mParent->GetWidth()) - 1, 0));
  // The inner max keeps the upper bound at 0 for a parent of no size, since std::clamp needs
  // bounds in order.
  const int y = std::clamp(ClientToParentY() + args.mouse_y, 0, std::max(int(mParent->GetHeight()) - 1, 0));
  SetPosition(GetX() + x - mDragX, GetY() + y - mDragY);
  mDragX = x;
  mDragY = y;
  WidgetEventArgs drag(this);
  OnDragging(drag);
}

void Window::OnMouseUp(MouseEventArgs& args) {
  Widget::OnMouseUp(args);
  // Releasing another button leaves the drag running.
  if (!mDragging || args.mouseButton != LeftButton) return;
  mDragging = false;
  WidgetEventArgs drag(this);
  OnDragFinished(drag);
}

void Window::OnDragStarted(WidgetEventArgs& args) { LaunchEvent(EventDragStarted, args); }
void Window::OnDragging(WidgetEventArgs& args) { LaunchEvent(EventDragging, args); }
void Window::OnDragFinished(WidgetEventArgs& args) { LaunchEvent(EventDragFinished, args); }

void Window::RenderSelf() {
  const aRect rect = GetScreenRect();
  const D3DXCOLOR colour(1, 1, 1, GetAlpha(false));
  // Without a disabled style, a disabled window falls through to the normal and hover styles.
  if (!IsEnabled(false) && mDisabledStyle) {
    mDisabledStyle->Render(&rect, unsigned(colour));
    return;
  }
  if (mNormalStyle) mNormalStyle->Render(&rect, unsigned(colour));
  // Drawn over the normal style: alpha 0.8 at fade state 0.5 gives 0.4.
  if (mHoverStyle) mHoverStyle->Render(&rect, unsigned(D3DXCOLOR(1, 1, 1, colour.a * GetFadeState())));
}

}  // namespace GUI
