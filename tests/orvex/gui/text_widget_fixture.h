#pragma once
// What the scrolling and text widget tests share: a bitmap font made of a description file
// alone (no texture, so no window is needed) and event counters.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "gui_test_support.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"
#include "test_support.h"

namespace texttest {

// Every glyph 10 wide and 20 high without kerning, except the caret "|" (2 wide) and "W"
// (15 wide, da 1, dc 2): measures are easy sums.
class StubFont {
 public:
  explicit StubFont(float charSpacing = 0) {
    std::string text = "[General]\nTexture=none.png\nFormat16=8888\nFormat32=8888\nCharSpacing=" +
                       std::to_string(charSpacing) + "\n[Charlist]\n";
    char line[64];
    for (unsigned c = 0x20; c < 0x7F; ++c) {
      if (c == '|')
        snprintf(line, sizeof line, "%X=0 0 2 20 0 0\n", c);
      else if (c == 'W')
        snprintf(line, sizeof line, "%X=0 0 15 20 1 2\n", c);
      else
        snprintf(line, sizeof line, "%X=0 0 10 20 0 0\n", c);
      text += line;
    }
    testsupport::writeFile(dir_.file("stub.txt"), text);
    font_.reset(new aFont(dir_.file("stub.txt")));
  }
  aFont* get() { return font_.get(); }

 private:
  testsupport::TempDir dir_;
  std::unique_ptr<aFont> font_;
};

// Counts the firings of watched events by event name.
class Counter {
 public:
  void watch(GUI::Widget& widget, const std::string& event) {
    std::unique_ptr<Tally>& tally = mTallies[event];
    if (!tally) tally.reset(new Tally());
    widget.SubscribeEvent(event, GUI::Subscriber(&Tally::hit, tally.get()));
  }
  int operator[](const std::string& event) const {
    auto it = mTallies.find(event);
    return it == mTallies.end() ? 0 : it->second->count;
  }
  void reset() {
    for (auto& t : mTallies) t.second->count = 0;
  }

 private:
  struct Tally {
    bool hit(const GUI::EventArgs&) {
      ++count;
      return false;
    }
    int count = 0;
  };
  std::map<std::string, std::unique_ptr<Tally>> mTallies;
};

}  // namespace texttest
