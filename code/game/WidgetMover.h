#pragma once
// Fades widgets in: a widget handed over turns fully transparent and grows opaque over
// half a second. Widgets stay in the map once handed over.
#include <map>

namespace GUI {
class Widget;
}

class WidgetMover {
 public:
  struct MD {
    float elapsed = 0;  // the fade-in progress, 0 to 1, used as the widget's alpha
  };

  WidgetMover() = default;
  virtual ~WidgetMover() = default;

  // Starts, or restarts from transparent, the fade-in of w.
  void PushWidget(GUI::Widget* w);
  void Update(float elapsed);

 private:
  std::map<GUI::Widget*, MD> m_widgetsMap;
};
