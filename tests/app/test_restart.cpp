// The program started and ended several times in one process, as the tests and the fuzz
// targets start it: each start plays from the title into a room. What a start leaves
// behind is printed after each; the later starts must leave no more than the first ones
// (each kept its GL context and all it held, some 12 MB, while devices lived forever).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app_rig.h"
#include "game/GameApp.h"
#include "game/ProfilesManager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/kernel/a_application.h"

namespace {

void playOnce(const std::string& home, bool newProfile) {
  apprig::AppRig rig(home, false);
  rig.system.ticks = 300;
  rig.system.beforeTick = [&](int i) {
    rig.clock.advanceSeconds(0.19);
    auto* app = static_cast<GameApp*>(aApplication::GetInstance());
    if (i == 0 && newProfile) {
      apprig::addTestProfile();
    } else if (i == 45) {
      // The title takes input from frame 38 on.
      GUI::WidgetEventArgs args(nullptr);
      app->HandleStartClick(args);
    } else if (i == 55) {
      app->GotoRoom("study");
    }
  };
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(rig.system.exits.empty());
  Profile::Current = Profile();
}

TEST(Restart, LaterStartsKeepNoMoreThanTheFirst) {
  testsupport::TempDir home;
  std::vector<size_t> heap;
  for (int n = 0; n < 4; ++n) {
    playOnce(home.path(), n == 0);
    heap.push_back(apprig::heapBytes());
    std::printf("restart: start %d ended, heap %zu KB\n", n + 1, heap.back() / 1024);
  }
  // The first start pays the one-time costs (the GL library's, the registries').
  EXPECT_LE(heap.back(), heap[1] + 1024 * 1024);
}

}  // namespace
