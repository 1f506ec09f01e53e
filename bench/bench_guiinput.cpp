// bench-libs: orvex_gui orvex_application orvex_platform
// The GUI's input dispatch without a window, on 5000 widgets (100 overlapping panels of 50
// each): a frame with the pointer moving (the hover search), a frame pressing a key that
// no hotkey takes (the hotkey walk over the whole tree), and an idle frame. Prints the mean
// time of each kind of frame.
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/input/a_inputserver.h"
#include "platform/double/test_input.h"

int main() {
  platform::TestInput input;
  platform::ScopedInput useInput(input);
  aApplication app;
  aInputServer is;
  GUI::Server server(nullptr, nullptr);
  for (int p = 0; p < 100; ++p) {
    GUI::Widget* panel = new GUI::Widget("panel" + std::to_string(p));
    server.GetRoot()->AddChildWidget(panel);
    panel->SetAreaRect(aRect(short(p * 3), short(p * 2), 600, 500));
    for (int b = 0; b < 50; ++b) {
      GUI::Widget* w = new GUI::Widget("w" + std::to_string(p) + "_" + std::to_string(b));
      panel->AddChildWidget(w);
      w->SetAreaRect(aRect(short(b * 10), short(b * 8), 80, 20));
      w->SetHotkey(122, 2);
    }
  }
  server.Initialize();

  const int kFrames = 2000;
  double moving = 0, keys = 0, idle = 0;
  for (int i = 0; i < kFrames; ++i) {
    input.cursor = {i % 1000, (i * 7) % 760};
    auto t0 = bench::Clock::now();
    is.readEvents();
    server.Update(1.0f / 30);
    moving += bench::seconds(t0);

    input.setKey(i % 2 ? 0 : 11, true);
    t0 = bench::Clock::now();
    is.readEvents();
    server.Update(1.0f / 30);
    keys += bench::seconds(t0);
    input.setKey(i % 2 ? 0 : 11, false);

    t0 = bench::Clock::now();
    is.readEvents();
    server.Update(1.0f / 30);
    idle += bench::seconds(t0);
  }
  std::printf("GUI input dispatch, 5000 widgets, mean over %d frames each:\n", kFrames);
  std::printf("  pointer moving (hover search): %8.1f us\n", moving / kFrames * 1e6);
  std::printf("  key press (hotkey walk):       %8.1f us\n", keys / kFrames * 1e6);
  std::printf("  idle:                          %8.1f us\n", idle / kFrames * 1e6);
  return 0;
}
