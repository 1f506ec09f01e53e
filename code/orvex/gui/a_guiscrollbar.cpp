/*
 * Converts document size, page size and position into the length and place of a thumb, and drags
 * and button clicks back into a position. Size changes go through UpdateParams, which refits the
 * thumb, shows or hides parts and clamps the position. SetPosition goes from position to thumb,
 * while a drag goes from thumb to position. Initialize looks up the child parts; until then their
 * pointers are null and the sizes and position are merely stored.
 */
#include "orvex/gui/a_guiscrollbar.h"

#include <algorithm>
#include <cmath>

namespace GUI {

Scrollbar::Scrollbar(const std::string& name) : Widget(name) {
  AddProperty("Vertical", &mPropertyVertical);
  AddProperty("StepValue", &mPropertyStepValue);
  AddProperty("Stretch", &mPropertyStretch);
  AddProperty("AutoHide", &mPropertyAutoHide);
  for (const char* event : {EventThumbTrackStarted, EventThumbTrackFinished, EventPositionChanged}) AddEvent(event);
}

Widget* Scrollbar::Create(const std::string& name) { return new Scrollbar(name); }

void Scrollbar::EndFillProperties() {
  Widget::EndFillProperties();
  // These setters only store their values; the thumb is laid out again by Initialize or the next
  // size change.
  if (mPropertyStretch.IsModified()) SetThumbStretchEnabled(mPropertyStretch.GetBool());
  if (mPropertyAutoHide.IsModified()) SetAutoHideEnabled(mPropertyAutoHide.GetBool());
  if (mPropertyVertical.IsModified()) SetVertical(mPropertyVertical.GetBool());
  if (mPropertyStepValue.IsModified()) SetStepValue(mPropertyStepValue.GetFloat());
}

void Scrollbar::Initialize() {
  Widget::Initialize();
  // A bar named "list" looks for "list_auto_thumb". Without a thumb the bar still tracks its
  // position.
  mThumb = GetChild(GetName() + "_auto_thumb", true);
  if (!mThumb) {
    a_log("Scrollbar::Initialize - Thumb for scrollbar '%s' not found", GetName().c_str());
  } else {
    mThumb->SubscribeEvent(EventMouseDown, Subscriber(&Scrollbar::HandleThumbMouseDown, this));
    mThumb->SubscribeEvent(EventMouseUp, Subscriber(&Scrollbar::HandleThumbMouseUp, this));
    mThumb->SubscribeEvent(EventMouseMove, Subscriber(&Scrollbar::HandleThumbMouseMove, this));
    mThumb->SetClipByParentEnabled(false);
  }
  mIncButton = GetChild(GetName() + "_auto_incbtn", true);
  if (mIncButton) {
    mIncButton->SubscribeEvent(EventClick, Subscriber(&Scrollbar::HandleIncButtonClick, this));
    mIncButton->SetClipByParentEnabled(false);
  }
  mDecButton = GetChild(GetName() + "_auto_decbtn", true);
  if (mDecButton) {
    mDecButton->SubscribeEvent(EventClick, Subscriber(&Scrollbar::HandleDecButtonClick, this));
    mDecButton->SetClipByParentEnabled(false);
  }
  // An owner initialized first may have given the sizes before the thumb was known.
  if (mPageSize != 0) UpdateParams();
}

void Scrollbar::SetDocumentSize(float size) {
  mDocumentSize = size;
  UpdateParams();
}

void Scrollbar::SetPageSize(float size) {
  // UpdateParams divides by the page size.
  a_assert(size);
  mPageSize = size;
  UpdateParams();
}

float Scrollbar::MaxPosition() const {
  // A document of 1000 with a page of 200 allows positions from 0 to 800.
  const float m = mDocumentSize - mPageSize;
  // A document that fits has only the position 0 (an infinite page gives NaN here).
  return m > 0 ? m : 0;
}

// A bar of 200 with a thumb of 40 leaves 160 to travel; a thumb longer than the bar leaves 0.
int Scrollbar::ThumbRange() const { return std::max(0, Length() - ThumbLength()); }

void Scrollbar::SetThumbCoordinate(int c) {
  if (mVertical)
    mThumb->SetY(c);
  else
    mThumb->SetX(c);
}

void Scrollbar::SetThumbLength(int length) {
  if (mVertical)
    mThumb->SetHeight(unsigned(length));
  else
    mThumb->SetWidth(unsigned(length));
}

void Scrollbar::PlaceThumb() {
  if (!mThumb) return;
  const float m = MaxPosition();
  // Position 400 of 800 over a range of 160 puts the thumb at 80. The fraction is cut off, and the
  // test on m avoids a division by 0.
  SetThumbCoordinate(m > 0 ? int(float(ThumbRange()) * (mPosition / m)) : 0);
}

void Scrollbar::UpdateParams() {
  const float ratio = mDocumentSize / mPageSize;
  // NaN fails every comparison, so it is tested separately to count as a document that does not
  // fit.
  if (ratio > 1 || std::isnan(ratio)) {
    // A ratio of 5 on a bar of 200 gives a thumb of 40. Converting a NaN to int would be
    // undefined, hence the finite test.
    if (mThumb && mStretchEnabled) SetThumbLength(std::isfinite(ratio) ? int(float(Length()) / ratio) : 0);
    if (mPartsHiddenByFit) {
      mPartsHiddenByFit = false;
      if (mThumb) mThumb->SetVisible(true);
      if (mIncButton) mIncButton->SetEnabled(true);
      if (mDecButton) mDecButton->SetEnabled(true);
    }
    SetVisible(true);
  } else if (mAutoHideEnabled) {
    SetVisible(false);
  } else if (mThumb && mStretchEnabled) {
    // A thumb as long as the bar leaves a range of 0, so it cannot be dragged.
    SetThumbLength(Length());
  } else if (mThumb && !mPartsHiddenByFit) {
    mPartsHiddenByFit = true;
    mThumb->SetVisible(false);
    // Only buttons this bar disables are enabled again later.
    if (mIncButton) mIncButton->SetEnabled(false);
    if (mDecButton) mDecButton->SetEnabled(false);
  }
  // With a page of 200, shrinking the document from 1000 to 500 pulls position 400 back to 300.
  const float clamped = std::min(std::max(mPosition, 0.0f), MaxPosition());
  const bool changed = clamped != mPosition;
  mPosition = clamped;
  // Needed even when the position is unchanged, because the range or the thumb length may have
  // changed. It precedes the event, so subscribers find the thumb in place.
  PlaceThumb();
  if (changed) {
    WidgetEventArgs args(this);
    OnPositionChanged(args);
  }
}

void Scrollbar::SetPosition(float position) {
  // a_clamp passes a NaN through.
  const float p = std::isnan(position) ? 0.0f : a_clamp(position, 0.0f, MaxPosition());
  // This also ends the loop when a subscriber writes the same position back.
  if (p == mPosition) return;
  mPosition = p;
  PlaceThumb();
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

bool ThumbDrag::press(const EventArgs& args, bool vertical) {
  // The pointer form of the cast gives null for other event arguments, which are then ignored.
  const MouseEventArgs* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || mouse->mouseButton != LeftButton) return false;
  mPressed = true;
  // Later moves are compared with this coordinate, so press and move must be given the same axis.
  mGrab = vertical ? mouse->mouse_y : mouse->mouse_x;
  return true;
}

bool ThumbDrag::release(const EventArgs& args) {
  const MouseEventArgs* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || mouse->mouseButton != LeftButton) return false;
  mPressed = false;
  return true;
}

bool ThumbDrag::move(const EventArgs& args, bool vertical, int c, int range, int* next) const {
  const MouseEventArgs* mouse = dynamic_cast<const MouseEventArgs*>(&args);
  if (!mouse || !mPressed) return false;
  const int d = vertical ? mouse->delta_y : mouse->delta_x;
  const int q = vertical ? mouse->mouse_y : mouse->mouse_x;
  // At c 5 a delta of -8 gives 0, not -3. Once c is 0, further moves this way report nothing.
  if (d < 0 && q <= mGrab && c > 0) {
    *next = std::max(0, c + d);
    return true;
  }
  // The mirror case: at c 150 with a range of 160, a delta of 20 gives 160.
  if (d > 0 && q >= mGrab && c < range) {
    *next = std::min(range, c + d);
    return true;
  }
  return false;
}

bool Scrollbar::HandleThumbMouseDown(const EventArgs& args) {
  if (mDrag.press(args, mVertical)) {
    WidgetEventArgs e(this);
    OnThumbTrackStarted(e);
  }
  return true;
}

bool Scrollbar::HandleThumbMouseUp(const EventArgs& args) {
  if (mDrag.release(args)) {
    WidgetEventArgs e(this);
    OnThumbTrackFinished(e);
  }
  return true;
}

bool Scrollbar::HandleThumbMouseMove(const EventArgs& args) {
  const int range = ThumbRange();
  int next = 0;
  if (!mThumb || !mDrag.move(args, mVertical, ThumbCoordinate(), range, &next)) return true;
  // Set directly, not through SetPosition: the rounding in PlaceThumb could leave the thumb a
  // pixel short of the pointer.
  SetThumbCoordinate(next);
  // With a range of 160 and a largest position of 800, coordinate 80 gives position 400.
  mPosition = range > 0 ? MaxPosition() * float(next) / float(range) : 0;
  WidgetEventArgs e(this);
  OnPositionChanged(e);
  return true;
}

// The buttons step the position by "StepValue"; a step of 0 leaves them inert.
bool Scrollbar::HandleIncButtonClick(const EventArgs&) {
  // SetPosition does the clamping: from 790 a step of 50 ends at 800 if that is the largest
  // position. Negative steps are inert too.
  if (mStepValue > 0) SetPosition(mPosition + mStepValue);
  return true;
}

bool Scrollbar::HandleDecButtonClick(const EventArgs&) {
  if (mStepValue > 0) SetPosition(mPosition - mStepValue);
  return true;
}

// In these three hooks the base call launches the event, so an override that leaves it out
// silences the subscribers.
void Scrollbar::OnThumbTrackStarted(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackStarted, args); }
void Scrollbar::OnThumbTrackFinished(WidgetEventArgs& args) { LaunchEvent(EventThumbTrackFinished, args); }
void Scrollbar::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

}  // namespace GUI
