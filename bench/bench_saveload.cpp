// bench-libs: orvex_game
// Saving and loading a progress file of 40 rooms with 30 scene objects each, through the
// safe writer (temporary file, fsync, rename) and the checked reader.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../tests/game/progress_fixture.h"
#include "bench_support.h"

int main() {
  char dirTemplate[] = "/tmp/bench_saveload_XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const std::string path = std::string(dirTemplate) + "/en_506c61796572.dat";

  progresstest::App app;
  app.tipManager.tips.resize(40);
  progresstest::addRooms(app, 40, 30);
  SaveLoadSystem sl(1);
  std::vector<double> saves, loads;
  const int runs = 30;
  for (int i = 0; i < runs; ++i) {
    // A different level in each run lets the check after loading tell this run's data from that of
    // an earlier save.
    app.fields.level = i;
    auto t = bench::Clock::now();
    sl.BeginSave(path, SAVE_FORMAT_VERSION);
    sl.SaveEntity(&app);
    // Finish lies inside the timed span, so completing the file counts as part of the save.
    if (!sl.Finish()) return 1;
    saves.push_back(bench::msSince(t));

    // The target gets the same 40 tips and 40 x 30 room objects as the source, before the clock
    // restarts, so building it is not counted as loading.
    progresstest::App back;
    back.tipManager.tips.resize(40);
    progresstest::addRooms(back, 40, 30);
    t = bench::Clock::now();
    // The calls run in this order and the first failure ends the benchmark, so a partial load does
    // not become a sample.
    if (!sl.BeginLoad(path, SAVE_FORMAT_VERSION) || !sl.LoadEntity(&back) || !sl.Finish()) return 1;
    loads.push_back(bench::msSince(t));
    if (back.fields.level != i) return 1;
  }
  struct stat st;
  stat(path.c_str(), &st);
  // 2 + 40 + 1200 = 1242 blocks, the number written out in the load line below; change both
  // together with the room and object counts.
  std::printf("progress file: 40 rooms x 30 objects, %lld bytes, %d blocks\n", (long long)st.st_size, 2 + 40 + 40 * 30);
  std::printf("save (build + safe write): median %.3f ms, max %.3f ms\n", bench::median(saves),
              *std::max_element(saves.begin(), saves.end()));
  std::printf("load (read + check + 1242 entities): median %.3f ms, max %.3f ms\n", bench::median(loads),
              *std::max_element(loads.begin(), loads.end()));
  unlink(path.c_str());
  rmdir(dirTemplate);
  return 0;
}
