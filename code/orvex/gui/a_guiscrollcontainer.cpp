/*
 * Keeps a two-axis document position in step with up to two scroll bars. Sizes and positions set
 * on the container are pushed to the bars, and a bar moved by the user reports back through its
 * handler. mChangingPosition is set during a push so that the handlers ignore the events it
 * causes. SetDocumentPos then launches one event for both axes.
 */
#include "orvex/gui/a_guiscrollcontainer.h"

#include <cmath>

#include "orvex/gui/a_guiscrollbar.h"

namespace GUI {

ScrollContainer::ScrollContainer(const std::string& name) : Widget(name) { AddEvent(EventPositionChanged); }

Scrollbar* ScrollContainer::FindScrollbar(const std::string& suffix,
                                          bool (ScrollContainer::*handler)(const EventArgs&)) {
  Widget* found = GetChild(GetName() + suffix, true);
  if (!found) return nullptr;
  // The script names the class: a part of another class is taken as absent.
  if (!found->IsClassA("Scrollbar")) {
    a_log("ScrollContainer::Initialize - '%s' of container '%s' is a %s, not a scrollbar", found->GetName().c_str(),
          GetName().c_str(), found->GetClassName());
    return nullptr;
  }
  // The cast relies on the class test above: a class that answers to "Scrollbar" must derive from
  // it.
  Scrollbar* bar = static_cast<Scrollbar*>(found);
  bar->SubscribeEvent(Scrollbar::EventPositionChanged, Subscriber(handler, this));
  bar->SetClipByParentEnabled(false);
  return bar;
}

void ScrollContainer::Initialize() {
  Widget::Initialize();
  // A bar that is absent stays null and is skipped everywhere; its axis can still be moved through
  // SetDocumentPos.
  mHorzScrollbar = FindScrollbar("_auto_hscroll", &ScrollContainer::HandleHorzScrollChange);
  mVertScrollbar = FindScrollbar("_auto_vscroll", &ScrollContainer::HandleVertScrollChange);
}

void ScrollContainer::UpdatePageSizes() {
  mChangingPosition = true;
  if (mHorzScrollbar) mHorzScrollbar->SetPageSize(float(GetWidth()));
  if (mVertScrollbar) mVertScrollbar->SetPageSize(float(GetHeight()));
  mChangingPosition = false;
}

void ScrollContainer::OnSized(WidgetEventArgs& args) {
  UpdatePageSizes();
  // The bars have clamped themselves, but the stored position has not followed. With a document
  // 1000 wide, growing from 200 to 400 moves x from 800 to 600.
  SetDocumentPos(mDocumentPosition);
  Widget::OnSized(args);
}

void ScrollContainer::SetDocumentSize(D3DXVECTOR2 size) {
  mDocumentSize = size;
  // Each bar may clamp and report at once; unguarded, subscribers would see one axis updated
  // before the other.
  mChangingPosition = true;
  if (mHorzScrollbar) mHorzScrollbar->SetDocumentSize(size.x);
  if (mVertScrollbar) mVertScrollbar->SetDocumentSize(size.y);
  mChangingPosition = false;
  SetDocumentPos(mDocumentPosition);
}

bool ScrollContainer::HandleHorzScrollChange(const EventArgs&) {
  if (mChangingPosition || !mHorzScrollbar) return false;
  // Only this axis is taken over; y keeps its value.
  mDocumentPosition.x = mHorzScrollbar->GetPosition();
  WidgetEventArgs args(this);
  OnPositionChanged(args);
  return true;
}

bool ScrollContainer::HandleVertScrollChange(const EventArgs&) {
  if (mChangingPosition || !mVertScrollbar) return false;
  mDocumentPosition.y = mVertScrollbar->GetPosition();
  WidgetEventArgs args(this);
  OnPositionChanged(args);
  return true;
}

void ScrollContainer::SetDocumentPos(D3DXVECTOR2 position) {
  // Negative when the document is narrower than the container; the position is then 0, since
  // a_clamp would get a reversed range.
  const float mx = mDocumentSize.x - float(GetWidth());
  const float my = mDocumentSize.y - float(GetHeight());
  // a_clamp passes a NaN through: it is taken as 0.
  const float x = mx < 0 || std::isnan(position.x) ? 0 : a_clamp(position.x, 0.0f, mx);
  const float y = my < 0 || std::isnan(position.y) ? 0 : a_clamp(position.y, 0.0f, my);
  if (x == mDocumentPosition.x && y == mDocumentPosition.y) return;
  mChangingPosition = true;
  if (mHorzScrollbar) mHorzScrollbar->SetPosition(x);
  if (mVertScrollbar) mVertScrollbar->SetPosition(y);
  mDocumentPosition = D3DXVECTOR2(x, y);
  // Cleared before the event, so a subscriber that moves a bar in response is not ignored.
  mChangingPosition = false;
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

void ScrollContainer::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

}  // namespace GUI
