// bench-libs: orvex_gui orvex_application orvex_platform
// The GUI core without a window: script loading and Initialize of a large tree, the
// per-frame update and drawing walk, name lookups and event firing.
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

int g_calls = 0;
// The total printed at the end shows how many subscriber calls were made: if all ten subscribers
// run on each of the 100000 launches it reads 1000000.
bool count(const GUI::EventArgs&) {
  ++g_calls;
  return false;
}

}  // namespace

int main() {
  // A writable array, since mkdtemp replaces the X's in place; the same buffer then names the
  // folder for the script path and for rmdir.
  char dirTemplate[] = "/tmp/bench_gui_XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const std::string path = std::string(dirTemplate) + "/big.agui";

  // 100 panels of 50 buttons each, every button with a template and six keys.
  std::string script = "template caption\n{\n  FontSize 1\n  Cursor default\n  Alpha 0.9\n}\n";
  // 100 panels plus 100 x 50 buttons make the 5100 widgets that the report below has as a fixed
  // number; change the counts and that number together.
  for (int p = 0; p < 100; ++p) {
    script += "widget panel" + std::to_string(p) + "\n{\n  AreaRect 0 0 400 300\n  HorizontalAlign center\n";
    for (int b = 0; b < 50; ++b)
      script += "  widget button" + std::to_string(p) + "_" + std::to_string(b) +
                " <caption>\n  {\n    AreaRect 10 " + std::to_string(b * 6) +
                " 100 20\n    Tag 3\n    FadeInTime 0.2\n    AlwaysOnTop " + std::to_string(b % 2) +
                "\n    Text \"Button text\"\n    Hotkey ctrl|f1\n  }\n";
    script += "}\n";
  }
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadScript opens it.
  std::ofstream(path, std::ios::binary) << script;

  GUI::Server server(nullptr, nullptr);
  // Started after the server is constructed, so only the loading of the script is measured.
  auto t = bench::Clock::now();
  server.LoadScript(path);
  double s = bench::seconds(t);
  std::printf("LoadScript: 5100 widgets, %.1f KB in %.3f s (%.1f us a widget)\n", script.size() / 1e3, s,
              s / 5100 * 1e6);

  t = bench::Clock::now();
  server.Initialize();
  std::printf("Initialize: %.3f ms\n", bench::seconds(t) * 1e3);

  const int frames = 200;
  t = bench::Clock::now();
  for (int i = 0; i < frames; ++i) server.Update(0.016f);
  std::printf("Update: %.1f us a frame\n", bench::seconds(t) / frames * 1e6);

  t = bench::Clock::now();
  for (int i = 0; i < frames; ++i) server.Render();
  std::printf("Render walk (no device): %.1f us a frame\n", bench::seconds(t) / frames * 1e6);

  t = bench::Clock::now();
  int found = 0;
  // The script spells this name in lower case, so the lookup also depends on case being ignored;
  // the printed count reads 1000 if every lookup succeeds.
  for (int i = 0; i < 1000; ++i) found += server.GetRoot()->GetChild("BUTTON99_49", true) != nullptr;
  std::printf("GetChild of the last widget, recursive: %.1f us (%d found)\n", bench::seconds(t) / 1000 * 1e6, found);

  GUI::Widget* target = server.GetRoot()->GetChild("button0_0", true);
  // Subscribed as "Click" but launched as "click": the printed number of calls tells whether both
  // spellings reach the same event.
  for (int i = 0; i < 10; ++i) target->SubscribeEvent("Click", GUI::Subscriber(count));
  GUI::EventArgs args;
  t = bench::Clock::now();
  for (int i = 0; i < 100000; ++i) target->LaunchEvent("click", args);
  std::printf("LaunchEvent with 10 subscribers: %.3f us (%d calls)\n", bench::seconds(t) / 100000 * 1e6, g_calls);

  // rmdir removes only an empty folder, so the script has to go first.
  unlink(path.c_str());
  rmdir(dirTemplate);
  return 0;
}
