/*
 * Toggles a flag on left clicks and left double clicks and mirrors it in the visibility of a mark
 * child. Every change goes through SetChecked, which works before Initialize has bound the child.
 */
#include "orvex/gui/a_guicheckbox.h"

#include "orvex/kernel/a_types.h"

namespace GUI {

Checkbox::Checkbox(const std::string& name) : ImageButton(name) {
  AddProperty("Checked", &mPropertyChecked);
  AddEvent(EventCheckChanged);
}

void Checkbox::EndFillProperties() {
  ImageButton::EndFillProperties();
  if (mPropertyChecked.IsModified()) SetChecked(mPropertyChecked.GetBool());
}

void Checkbox::Initialize() {
  ImageButton::Initialize();
  // A flag set while mCheck was still null is kept, and the mark takes it over here.
  mCheck = GetChild(GetName() + "_auto_check", true);
  if (mCheck)
    mCheck->SetVisible(mChecked);
  else
    a_log("Checkbox::Initialize - Check widget for checkbox '%s' not found", GetName().c_str());
}

void Checkbox::SetChecked(bool checked) {
  if (mCheck) mCheck->SetVisible(checked);
  if (checked == mChecked) return;
  mChecked = checked;
  WidgetEventArgs args(this);
  OnCheckChanged(args);
}

void Checkbox::OnMouseClick(MouseEventArgs& args) {
  // The flag flips before the base class handles the click, so whatever that runs sees the new
  // state.
  if (args.mouseButton == LeftButton) SetChecked(!mChecked);
  ImageButton::OnMouseClick(args);
}

void Checkbox::OnMouseDoubleClick(MouseEventArgs& args) {
  if (args.mouseButton == LeftButton) SetChecked(!mChecked);
  ImageButton::OnMouseDoubleClick(args);
}

void Checkbox::OnCheckChanged(WidgetEventArgs& args) { LaunchEvent(EventCheckChanged, args); }

}  // namespace GUI
