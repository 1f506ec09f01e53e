// Every kept fuzz finding goes through its target's entry again, with a few small inputs
// that every reader must survive; and the game's harness keeps its frames from piling up.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "orvex/gui/a_guiwidget.h"
#include "platform/p_gl.h"

namespace {

class FuzzReplay : public ::testing::TestWithParam<size_t> {};

std::vector<uint8_t> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_P(FuzzReplay, KeptInputsAndSmallInputsPass) {
  const FuzzTarget& target = kFuzzTargets[GetParam()];
  std::vector<std::vector<uint8_t>> inputs = {
      {}, {0}, {'\n'}, {0xFF, 0xFE, 0xFD}, {'[', ']', '=', '#', '{', '}', '$', '\r'}};
  std::vector<std::string> names(inputs.size(), "built-in");
  std::filesystem::path dir = std::filesystem::path(ORVEX_FUZZ_REGRESSIONS) / target.name;
  if (std::filesystem::is_directory(dir)) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      inputs.push_back(readAll(f));
      names.push_back(f.string());
    }
  }
  for (size_t i = 0; i < inputs.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(target.entry(inputs[i].data(), inputs[i].size()), 0);
  }
}

// The offscreen surface's swap flushes nothing: without the harness finishing each frame,
// the credits' frames queued in the software GL until they took 2 GB.
TEST(FuzzGame, EachFrameIsDoneBeforeTheNext) {
  fuzz::needGame();
  auto fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(platform::gl::procAddress("glFenceSync"));
  auto getSynciv = reinterpret_cast<PFNGLGETSYNCIVPROC>(platform::gl::procAddress("glGetSynciv"));
  auto deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(platform::gl::procAddress("glDeleteSync"));
  ASSERT_TRUE(fenceSync && getSynciv && deleteSync);
  for (int frame = 0; frame < 3; ++frame) {
    GLsync fence = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fuzz::gameTick();
    GLint status = 0;
    getSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    EXPECT_EQ(status, GL_SIGNALED) << frame;
    deleteSync(fence);
  }
}

// Every tips input meets the same layout: the tip's close button lies where the same tips
// put it the time before.
TEST(FuzzGame, EachTipsInputMeetsTheSameLayout) {
  const std::string ini = "[General]\nFadeTime=0.5\n[item]\n";
  const auto* data = reinterpret_cast<const uint8_t*>(ini.data());
  GUI::Widget* close = FindWidget(FindWidget(fuzz::needGame().mRootWidget, "game_tip"), "close");
  ASSERT_NE(close, nullptr);
  std::vector<int> ys;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(fuzz_tips(data, ini.size()), 0);
    ys.push_back(close->GetY());
  }
  EXPECT_EQ(ys[1], ys[0]);
  EXPECT_EQ(ys[2], ys[0]);
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzReplay, ::testing::Range(size_t(0), kFuzzTargetCount),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(kFuzzTargets[info.param].name);
                         });

}  // namespace
