#pragma once
// A reserved tool tip class: a plain widget under its own class name.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Tooltip : public Widget {
 public:
  explicit Tooltip(const std::string& name);
  ~Tooltip() override {}
  static Widget* Create(const std::string& name) { return new Tooltip(name); }

  const char* GetClassName() const override { return "Tooltip"; }
  bool IsClassA(const std::string& className) const override {
    return className == "Tooltip" || Widget::IsClassA(className);
  }
  void RenderSelf() override {}

 protected:
  // Tool tips have no keys of their own yet.
  void AddTooltipProperties() {}
};

}  // namespace GUI
