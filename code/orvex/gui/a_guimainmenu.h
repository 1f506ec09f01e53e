#pragma once
// A reserved main menu class: a plain widget under its own class name.
#include <string>

#include "orvex/gui/a_guimenubase.h"

namespace GUI {

class MainMenu : public MenuBase {
 public:
  explicit MainMenu(const std::string& name);
  ~MainMenu() override {}
  static Widget* Create(const std::string& name) { return new MainMenu(name); }

  const char* GetClassName() const override { return "MainMenu"; }
  bool IsClassA(const std::string& className) const override {
    return className == "MainMenu" || MenuBase::IsClassA(className);
  }
  void RenderSelf() override {}
};

}  // namespace GUI
