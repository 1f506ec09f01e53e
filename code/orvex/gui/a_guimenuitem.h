#pragma once
// A reserved menu item class: a plain widget under its own class name.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class MenuItem : public Widget {
 public:
  explicit MenuItem(const std::string& name);
  ~MenuItem() override {}
  static Widget* Create(const std::string& name) { return new MenuItem(name); }

  const char* GetClassName() const override { return "MenuItem"; }
  bool IsClassA(const std::string& className) const override {
    return className == "MenuItem" || Widget::IsClassA(className);
  }
  void RenderSelf() override {}
};

}  // namespace GUI
