#pragma once
// A button with a checked flag. It draws nothing itself: its look is its children, one of
// which, named after the box with "_auto_check", is shown exactly while the box is checked.
#include <string>

#include "orvex/gui/a_guiimagebutton.h"

namespace GUI {

class Checkbox : public ImageButton {
 public:
  static constexpr const char* EventCheckChanged = "CheckChanged";

  explicit Checkbox(const std::string& name);
  ~Checkbox() override {}
  static Widget* Create(const std::string& name) { return new Checkbox(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Checkbox"; }
  bool IsClassA(const std::string& name) const override { return name == "Checkbox" || ImageButton::IsClassA(name); }
  // Binds the check mark child.
  void Initialize() override;
  void RenderSelf() override {}

  // Shows or hides the mark on every call; "CheckChanged" only on a change.
  virtual void SetChecked(bool checked);
  bool IsChecked() const { return mChecked; }
  Widget* GetCheckWidget() const { return mCheck; }

 protected:
  void OnMouseClick(MouseEventArgs& args) override;
  void OnMouseDoubleClick(MouseEventArgs& args) override;
  virtual void OnCheckChanged(WidgetEventArgs& args);

  Widget* mCheck = nullptr;
  bool mChecked = false;
  bool mRightAlign = false;
  Property mPropertyChecked;
};

}  // namespace GUI
