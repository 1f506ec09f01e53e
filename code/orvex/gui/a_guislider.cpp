/*
 * Maps the place of a thumb child to a value from 0 to 1 and back. Initialize finds the thumb and
 * subscribes to its mouse events; press and release bracket a drag kept in mDrag, and an accepted
 * move turns the thumb's new coordinate into mPosition. SetPosition goes the other way, from value
 * to coordinate, and both paths end in OnPositionChanged.
 */
#include "orvex/gui/a_guislider.h"

#include <algorithm>
#include <cmath>

#include "orvex/gui/a_guiscrollbar.h"

namespace GUI {

Slider::Slider(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &mPropertyVertical);
  for (const char* event : {EventThumbTrackStarted, EventThumbTrackFinished, EventPositionChanged}) AddEvent(event);
}

Widget* Slider::Create(const std::string& name) { return new Slider(name); }

void Slider::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyVertical.IsModified()) SetVertical(mPropertyVertical.GetBool());
}

void Slider::Initialize() {
  Widget::Initialize();
  mThumb = GetChild(GetName() + "_auto_thumb", true);
  if (!mThumb) {
    a_log("Slider::Initialize - Thumb for slider '%s' not found", GetName().c_str());
    return;
  }
  mThumb->SubscribeEvent(EventMouseDown, Subscriber(&Slider::HandleThumbMouseDown, this));
  mThumb->SubscribeEvent(EventMouseUp, Subscriber(&Slider::HandleThumbMouseUp, this));
  mThumb->SubscribeEvent(EventMouseMove, Subscriber(&Slider::HandleThumbMouseMove, this));
}

// The thumb's travel is the slider's length less the thumb's own: 200 with a thumb of 20 gives
// 180. A thumb longer than the slider gives 0, not a negative range.
int Slider::ThumbRange() const {
  const int length = int(mVertical ? GetHeight() : GetWidth());
  const int thumb = int(mVertical ? mThumb->GetHeight() : mThumb->GetWidth());
  return std::max(0, length - thumb);
}

void Slider::SetThumbCoordinate(int c) {
  if (mVertical)
    mThumb->SetY(c);
  else
    mThumb->SetX(c);
}

void Slider::SetPosition(float value) {
  if (value != mPosition) {
    // a_clamp passes a NaN through; a volume must stay a number.
    mPosition = std::isnan(value) ? 0.0f : a_clamp(value, 0.0f, 1.0f);
    // The product is truncated to a whole coordinate: 0.5 over a range of 181 puts the thumb at
    // 90.
    if (mThumb) SetThumbCoordinate(int(mPosition * float(ThumbRange())));
  }
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

bool Slider::HandleThumbMouseDown(const EventArgs& args) {
  if (mDrag.press(args, mVertical)) {
    WidgetEventArgs e(this);
    OnThumbTrackStarted(e);
  }
  return true;
}

bool Slider::HandleThumbMouseUp(const EventArgs& args) {
  if (mDrag.release(args)) {
    WidgetEventArgs e(this);
    OnThumbTrackFinished(e);
  }
  return true;
}

bool Slider::HandleThumbMouseMove(const EventArgs& args) {
  const int range = ThumbRange();
  int next = 0;
  if (!mThumb || !mDrag.move(args, mVertical, ThumbCoordinate(), range, &next)) return true;
  SetThumbCoordinate(next);
  // The inverse of the mapping in SetPosition: coordinate 45 of 180 gives 0.25. A range of 0
  // leaves nothing to divide by, so the value is 0.
  mPosition = range > 0 ? float(next) / float(range) : 0;
  WidgetEventArgs e(this);
  OnPositionChanged(e);
  return true;
}

void Slider::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }
void Slider::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }
void Slider::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

}  // namespace GUI
