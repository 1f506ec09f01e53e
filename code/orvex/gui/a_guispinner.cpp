/*
 * Steps a number up and down and shows it in an edit box. Initialize looks up the edit box and the
 * two buttons and subscribes the handlers; a part that is absent or of another class leaves its
 * pointer null. A button press reads the number back with StringToValue, adds or subtracts the
 * step and hands the result to SetCurrentValue, which clamps it, rewrites the text through
 * ValueToString and launches the event.
 */
#include "orvex/gui/a_guispinner.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <sstream>

#include "orvex/gui/a_guibuttonbase.h"
#include "orvex/gui/a_guieditbox.h"

namespace GUI {

namespace {

// The value truncated toward zero, kept inside 32 bits (a float beyond them has no
// integer form to show).
int32_t truncated(float value) {
  // NaN fails both comparisons below and has no defined conversion to an integer, so it is caught
  // first.
  if (std::isnan(value)) return 0;
  // As a float this constant rounds up to 2147483648, so the test catches the first float that no
  // longer fits in int32_t.
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return int32_t(value);
}

}  // namespace

Spinner::Spinner(const std::string& name) : Widget(name) {
  AddProperty("Minimum", &mPropertyMinimumValue);
  AddProperty("Maximum", &mPropertyMaximumValue);
  AddProperty("Value", &mPropertyCurrentValue);
  AddProperty("Step", &mPropertyStepSize);
  AddProperty("InputMode", &mPropertyInputMode);
  for (const char* event : {EventMinimumValueChanged, EventMaximumValueChanged, EventValueChanged, EventStepChanged,
                            EventInputModeChanged})
    AddEvent(event);
}

Widget* Spinner::Create(const std::string& name) { return new Spinner(name); }

void Spinner::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyMinimumValue.IsModified()) SetMinimumValue(mPropertyMinimumValue.GetFloat());
  if (mPropertyMaximumValue.IsModified()) SetMaximumValue(mPropertyMaximumValue.GetFloat());
  if (mPropertyStepSize.IsModified()) SetStepSize(mPropertyStepSize.GetFloat());
  if (mPropertyInputMode.IsModified()) SetInputMode(StringToInputMode(mPropertyInputMode.Get().c_str()));
  // The value comes last because SetCurrentValue clamps to the limits and formats in the input
  // mode: with Maximum 500 and Value 300, applying it first would clamp it to the default maximum
  // of 100.
  if (mPropertyCurrentValue.IsModified()) SetCurrentValue(mPropertyCurrentValue.GetFloat());
}

// Text that matches no name goes through atoi: "1" gives Hexadecimal and "2" Float, while
// "integer", an unknown word or another number ends as Integer. The string must not be null.
Spinner::ValueInputMode Spinner::StringToInputMode(const char* str) {
  if (!strcasecmp(str, "hexadecimal") || !strcasecmp(str, "hex")) return Hexadecimal;
  if (!strcasecmp(str, "float")) return Float;
  const int n = std::atoi(str);
  return n == Hexadecimal || n == Float ? ValueInputMode(n) : Integer;
}

// Looks the part up by this widget's name plus the suffix. The static casts in Initialize rely on
// the class check made here.
Widget* Spinner::FindPart(const char* suffix, const char* className, const char* missing) {
  Widget* part = GetChild(GetName() + suffix, true);
  if (!part) {
    a_log("Spinner::Initialize - %s for spinner '%s' not found", missing, GetName().c_str());
    return nullptr;
  }
  // The script names the class: a part of another class is taken as absent.
  if (!part->IsClassA(className)) {
    a_log("Spinner::Initialize - '%s' of spinner '%s' is a %s, not a %s", part->GetName().c_str(),
          GetName().c_str(), part->GetClassName(), className);
    return nullptr;
  }
  return part;
}

void Spinner::Initialize() {
  Widget::Initialize();
  mEditbox = static_cast<Editbox*>(FindPart("_auto_editbox", "Editbox", "Editbox"));
  if (mEditbox) {
    mEditbox->SubscribeEvent(EventTextChanged, Subscriber(&Spinner::HandleEditTextChange, this));
    // A box the script left empty shows the starting value.
    if (mEditbox->GetText().empty()) mEditbox->SetText(ValueToString());
  }
  mIncButton = static_cast<ButtonBase*>(FindPart("_auto_incbtn", "ButtonBase", "Increment button"));
  if (mIncButton) {
    // The step hangs on mouse down, so a held button with auto-repeat on keeps stepping.
    mIncButton->SetMouseAutoRepeatEnabled(true);
    mIncButton->SubscribeEvent(EventMouseDown, Subscriber(&Spinner::HandleIncButtonClick, this));
  }
  mDecButton = static_cast<ButtonBase*>(FindPart("_auto_decbtn", "ButtonBase", "Decrement button"));
  if (mDecButton) {
    mDecButton->SetMouseAutoRepeatEnabled(true);
    mDecButton->SubscribeEvent(EventMouseDown, Subscriber(&Spinner::HandleDecButtonClick, this));
  }
}

// The handlers are virtual, and a call through a member pointer still reaches an override in a
// derived class.
void Spinner::Notify(void (Spinner::*handler)(WidgetEventArgs&)) {
  WidgetEventArgs args(this);
  (this->*handler)(args);
}

void Spinner::SetCurrentValue(float value) {
  if (value == mCurrentValue) return;
  // With the value at a maximum of 100, a request for 101 gets past the test above, is clamped
  // back to 100, and still rewrites the text and launches the event.
  mCurrentValue = a_clamp(value, mMinValue, mMaxValue);
  if (mEditbox) mEditbox->SetText(ValueToString());
  Notify(&Spinner::OnValueChanged);
}

void Spinner::SetMinimumValue(float value) {
  if (value == mMinValue) return;
  // The new limit acts from the next SetCurrentValue on; the current value and the shown text stay
  // as they are.
  mMinValue = value;
  Notify(&Spinner::OnMinimumValueChanged);
}

void Spinner::SetMaximumValue(float value) {
  if (value == mMaxValue) return;
  mMaxValue = value;
  Notify(&Spinner::OnMaximumValueChanged);
}

void Spinner::SetStepSize(float step) {
  if (step == mStepSize) return;
  mStepSize = step;
  Notify(&Spinner::OnStepChanged);
}

void Spinner::SetInputMode(ValueInputMode mode) {
  if (mode == mInputMode) return;
  mInputMode = mode;
  Notify(&Spinner::OnInputModeChanged);
}

float Spinner::StringToValue() const {
  if (!mEditbox) return 0;
  const wchar_t* text = mEditbox->GetText().c_str();
  switch (mInputMode) {
    case Integer: {
      int value = 0;
      // swscanf skips leading white space and stops at the first character that does not fit, so
      // "12abc" reads as 12.
      return swscanf(text, L"%d", &value) == 1 ? float(value) : 0;
    }
    case Hexadecimal: {
      unsigned value = 0;
      // The 0x prefix is optional: "1F" and "0x1F" both read as 31.
      return swscanf(text, L"%x", &value) == 1 ? float(value) : 0;
    }
    case Float: {
      float value = 0;
      return swscanf(text, L"%f", &value) == 1 ? value : 0;
    }
  }
  return 0;
}

std::wstring Spinner::ValueToString() const {
  std::wostringstream out;
  switch (mInputMode) {
    case Integer: out << truncated(mCurrentValue); break;
    // The unsigned cast shows a negative value in two's complement: 255 gives FF and -1 gives
    // FFFFFFFF.
    case Hexadecimal: out << std::uppercase << std::hex << uint32_t(truncated(mCurrentValue)); break;
    // The stream's default of six significant digits applies, so 0.1f shows as 0.1.
    case Float: out << mCurrentValue; break;
  }
  return out.str();
}

bool Spinner::HandleIncButtonClick(const EventArgs&) {
  // The text is the base, not mCurrentValue: with 50 typed over a value of 10, a step of 5 gives
  // 55.
  SetCurrentValue(mStepSize + StringToValue());
  return true;
}

bool Spinner::HandleDecButtonClick(const EventArgs&) {
  SetCurrentValue(StringToValue() - mStepSize);
  return true;
}

// Typing alone does not change the value: the next step reads the text.
bool Spinner::HandleEditTextChange(const EventArgs&) { return true; }

void Spinner::OnMinimumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMinimumValueChanged, args); }
void Spinner::OnMaximumValueChanged(WidgetEventArgs& args) { LaunchEvent(EventMaximumValueChanged, args); }
void Spinner::OnValueChanged(WidgetEventArgs& args) { LaunchEvent(EventValueChanged, args); }
void Spinner::OnStepChanged(WidgetEventArgs& args) { LaunchEvent(EventStepChanged, args); }
void Spinner::OnInputModeChanged(WidgetEventArgs& args) { LaunchEvent(EventInputModeChanged, args); }

}  // namespace GUI
