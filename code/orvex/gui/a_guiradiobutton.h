#pragma once
// A check box with a group number: checking it unchecks the checked radio buttons of the
// same group among its siblings, and clicking a checked one leaves it checked.
#include <string>

#include "orvex/gui/a_guicheckbox.h"

namespace GUI {

class RadioButton : public Checkbox {
 public:
  explicit RadioButton(const std::string& name);
  ~RadioButton() override {}
  static Widget* Create(const std::string& name) { return new RadioButton(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "RadioButton"; }
  bool IsClassA(const std::string& name) const override { return name == "RadioButton" || Checkbox::IsClassA(name); }

  // 0: no group.
  void SetGroupID(int id) { mGroupID = id; }
  int GetGroupID() const { return mGroupID; }

 protected:
  void OnMouseClick(MouseEventArgs& args) override;
  void OnMouseDoubleClick(MouseEventArgs& args) override;
  void OnCheckChanged(WidgetEventArgs& args) override;

  int mGroupID = 0;
  Property mPropertyGroupID;
};

}  // namespace GUI
