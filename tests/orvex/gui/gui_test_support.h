#pragma once
// What the GUI tests share: the engine log read back, and a widget that records what the
// base class keeps protected.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "test_log.h"
#include "orvex/gui/a_guiwidget.h"

namespace guitest {

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Names of the widgets in a list, joined by blanks.
inline std::string names(const std::vector<GUI::Widget*>& widgets) {
  std::string s;
  for (const GUI::Widget* w : widgets) s += (s.empty() ? "" : " ") + w->GetName();
  return s;
}

// A widget whose protected handlers and draw list the tests can reach.
class ProbeWidget : public GUI::Widget {
 public:
  explicit ProbeWidget(const std::string& name) : Widget(name) {}
  using Widget::AddToDrawList;
  using Widget::RemoveFromDrawList;
  void Enter() {
    GUI::WidgetEventArgs args(this);
    OnMouseEnter(args);
  }
  void Leave() {
    GUI::WidgetEventArgs args(this);
    OnMouseLeave(args);
  }
  static void Hotkey(const char* text, int& scanCode, int& systemKeys) { StringToHotkey(text, scanCode, systemKeys); }
};

}  // namespace guitest
