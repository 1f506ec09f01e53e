#pragma once
// A reserved popup menu class: a plain widget under its own class name.
#include <string>

#include "orvex/gui/a_guimenubase.h"

namespace GUI {

class PopupMenu : public MenuBase {
 public:
  explicit PopupMenu(const std::string& name);
  ~PopupMenu() override {}
  static Widget* Create(const std::string& name) { return new PopupMenu(name); }

  const char* GetClassName() const override { return "PopupMenu"; }
  bool IsClassA(const std::string& className) const override {
    return className == "PopupMenu" || MenuBase::IsClassA(className);
  }
  void RenderSelf() override {}
};

}  // namespace GUI
