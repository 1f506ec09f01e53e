#pragma once
// The GUI input tests: the scripted input double under a real input server and GUI server,
// frames stepped by hand, and the events widgets fire written to one log.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "platform/double/test_input.h"
#include "platform/p_window.h"

namespace inputtest {

using platform::BUTTON_PRIMARY;
using platform::BUTTON_SECONDARY;

// Key codes the tests press.
enum : int { kA = 0, kReturn = 36, kCommand = 55, kShift = 56, kCapsLock = 57, kControl = 59, kF1 = 122 };

// A widget that takes the keyboard focus, as an edit box does.
class FocusWidget : public GUI::Widget {
 public:
  explicit FocusWidget(const std::string& name) : Widget(name) {}
  bool CanReceiveInputFocus() const override { return true; }
};

// One GUI under scripted input; a table test builds a fresh one per case.
struct InputRig {
  // One subscription: writes "widget:Event" (and what the arguments carry) to the log.
  struct Recorder {
    InputRig* test;
    std::string label;
    bool On(const GUI::EventArgs& args) {
      std::string line = label;
      if (auto* m = dynamic_cast<const GUI::MouseEventArgs*>(&args)) test->lastMouse.push_back(*m);
      if (auto* k = dynamic_cast<const GUI::KeybEventArgs*>(&args)) {
        line += " " + std::to_string(k->scanCode);
        test->lastKeyb.push_back(*k);
      }
      test->events.push_back(line);
      return true;
    }
  };

  InputRig() { platform::lastMouseDeltaX = platform::lastMouseDeltaY = 0; }

  // A widget at a rectangle of its parent (the root when none).
  template <class W = GUI::Widget>
  W* add(const std::string& name, aRect rect, GUI::Widget* parent = nullptr) {
    W* w = new W(name);
    (parent ? parent : server.GetRoot())->AddChildWidget(w);
    w->SetAreaRect(rect);
    return w;
  }
  void record(GUI::Widget* w, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      recorders.push_back({this, w->GetName() + ":" + name});
      w->SubscribeEvent(name, GUI::Subscriber(&Recorder::On, &recorders.back()));
    }
  }
  // One frame: the input server polls the double, then the GUI dispatches.
  void frame(float dt = 0.1f) {
    is.readEvents();
    server.Update(dt);
  }
  void moveTo(int x, int y) { input.cursor = {x, y}; }
  void key(int code, bool down) { input.setKey(code, down); }
  int count(const std::string& line) const { return int(std::count(events.begin(), events.end(), line)); }
  std::string take() {
    std::string s;
    for (const std::string& e : events) s += (s.empty() ? "" : " ") + e;
    events.clear();
    return s;
  }

  platform::TestInput input;
  platform::ScopedInput useInput{input};
  aApplication app;
  aInputServer is;
  GUI::Server server{nullptr, nullptr};
  std::deque<Recorder> recorders;
  std::vector<std::string> events;
  std::vector<GUI::MouseEventArgs> lastMouse;
  std::vector<GUI::KeybEventArgs> lastKeyb;
};

class InputTest : public ::testing::Test, public InputRig {};

}  // namespace inputtest
