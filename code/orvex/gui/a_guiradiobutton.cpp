/*
 * Turns a check box into one choice out of a group. A left click checks the button, and the
 * check-changed handler then clears the other checked buttons of its group under the same parent.
 * Group 0 or a missing parent leaves the siblings alone.
 */
#include "orvex/gui/a_guiradiobutton.h"

namespace GUI {

RadioButton::RadioButton(const std::string& name) : Checkbox(name) { AddProperty("GroupID", &mPropertyGroupID); }

void RadioButton::EndFillProperties() {
  Checkbox::EndFillProperties();
  if (mPropertyGroupID.IsModified()) SetGroupID(mPropertyGroupID.GetInt());
}

// The widget base's handlers, not the check box's: a click never unchecks a radio button.
void RadioButton::OnMouseClick(MouseEventArgs& args) {
  if (args.mouseButton == LeftButton && !mChecked) SetChecked(true);
  Widget::OnMouseClick(args);
}

void RadioButton::OnMouseDoubleClick(MouseEventArgs& args) {
  if (args.mouseButton == LeftButton && !mChecked) SetChecked(true);
  Widget::OnMouseDoubleClick(args);
}

void RadioButton::OnCheckChanged(WidgetEventArgs& args) {
  // A sibling being unchecked has mChecked false, so its own handler skips this loop and does not
  // recurse.
  if (mChecked && mGroupID != 0 && mParent) {
    for (unsigned i = 0; i < mParent->GetChildCount(); ++i) {
      Widget* child = mParent->GetChildByIndex(i);
      RadioButton* sibling = child->IsClassA("RadioButton") ? dynamic_cast<RadioButton*>(child) : nullptr;
      if (sibling && sibling != this && sibling->mGroupID == mGroupID && sibling->mChecked) sibling->SetChecked(false);
    }
  }
  Checkbox::OnCheckChanged(args);
}

}  // namespace GUI
