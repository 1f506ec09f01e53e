#pragma once
// The reserved base of the menu classes: a plain widget under its own class name.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class MenuBase : public Widget {
 public:
  explicit MenuBase(const std::string& name);
  ~MenuBase() override {}
  static Widget* Create(const std::string& name) { return new MenuBase(name); }

  const char* GetClassName() const override { return "MenuBase"; }
  bool IsClassA(const std::string& className) const override {
    return className == "MenuBase" || Widget::IsClassA(className);
  }
  void RenderSelf() override {}
};

}  // namespace GUI
