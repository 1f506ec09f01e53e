#include <gtest/gtest.h>

#include "game/LoadingBar.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/image_test_fixture.h"
#include "platform/double/test_clock.h"

using imagetest::rgb;

namespace {

constexpr uint32_t kPicture = 0xFF0000u, kFill = 0x00FF00u, kFrame = 0xFFFF00u;

// Each frame the graph server presents asks the input server for the game's cursor just
// before it goes out: the frame is read back there.
struct FrameCapture : aInputServerBase {
  void readEvents() override {}
  bool isKeyPressed(int) override { return false; }
  bool isKeyDownNow(int) override { return false; }
  bool gfxCursorPosition(int&, int&) override {
    ++frames;
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(last, width, height));
    return false;
  }
  aGraphServer* gs = nullptr;
  int frames = 0, width = 0, height = 0;
  std::vector<uint32_t> last;
};

// A 400 x 300 red picture, centred at (312, 234); the progress image 200 x 20 at offset
// (100, 200): its upper row green, its lower row clear but for a yellow last column.
class LoadingBarTest : public imagetest::ImageTest {
 protected:
  LoadingBarTest() : scopedClock(clock) {
    picture.load(putPng("load_image.png", 400, 300, 0xFFFF0000u), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    content::RgbaImage bar = imagetest::solid(200, 20, 0xFF00FF00u);
    for (int y = 10; y < 20; ++y)
      for (int x = 0; x < 200; ++x) bar.set(x, y, 255, 255, 0, x == 199 ? 255 : 0);
    progress.load(put("load_progress.png", content::encodePng(bar)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
    LoadingBar::Create(gs.get(), &picture, &progress, 100, 200);
    capture.gs = gs.get();
    app.kernel_is = &capture;
    app.kernel_gfxCursor = &cursor;
  }
  ~LoadingBarTest() override {
    LoadingBar::Create(nullptr, nullptr, nullptr, 0, 0);
    app.kernel_is = nullptr;
    app.kernel_gfxCursor = nullptr;
  }

  // Whether the call presented a frame of its own; that frame is then the one read.
  bool draws(int filesLeft) {
    const int before = capture.frames;
    EXPECT_TRUE(LoadingBar::UpdateRender(filesLeft));
    frame = capture.last;
    frameWidth = capture.width;
    return capture.frames > before;
  }
  // Filled pixels of the bar's upper row in the last frame.
  int filledWidth() {
    int n = 0;
    while (n < 200 && rgb(pixel(412 + n, 435)) == kFill) ++n;
    return n;
  }

  FrameCapture capture;
  aAnim cursor;
  platform::TestClock clock;
  platform::ScopedClock scopedClock;
  aImage picture, progress;
};

TEST_F(LoadingBarTest, DrawsThePictureAndTheFilledPartOfTheBar) {
  LoadingBar::Reset(20);
  ASSERT_TRUE(draws(-1));
  EXPECT_EQ(rgb(pixel(312, 234)), kPicture);
  EXPECT_EQ(rgb(pixel(311, 234)), 0u);
  EXPECT_EQ(rgb(pixel(711, 533)), kPicture);
  EXPECT_EQ(filledWidth(), 0);
  EXPECT_EQ(rgb(pixel(611, 435)), kFrame);
  for (int left = 19; left >= 15; --left) {
    clock.advanceSeconds(0.1);
    ASSERT_TRUE(draws(left));
  }
  EXPECT_EQ(filledWidth(), 50);
  EXPECT_EQ(rgb(pixel(462, 435)), kPicture);
  EXPECT_EQ(rgb(pixel(611, 435)), kFrame);

  LoadingBar::Reset(0);
  ASSERT_TRUE(draws(-1));
  EXPECT_EQ(filledWidth(), 199);
  EXPECT_EQ(rgb(pixel(611, 435)), kFrame);
}

TEST_F(LoadingBarTest, AtMostOneFrameEveryTenthOfASecondButTheFirstAndTheLast) {
  LoadingBar::Reset(10);
  EXPECT_TRUE(draws(-1));
  EXPECT_FALSE(draws(9));
  clock.advanceSeconds(0.05);
  EXPECT_FALSE(draws(8));
  clock.advanceSeconds(0.05);
  EXPECT_TRUE(draws(7));
  EXPECT_EQ(filledWidth(), 60);
  for (int left = 6; left >= 1; --left) EXPECT_FALSE(draws(left));
  EXPECT_TRUE(draws(0));
  EXPECT_EQ(filledWidth(), 199);
  // Past the announced total nothing more is drawn.
  clock.advanceSeconds(1);
  EXPECT_FALSE(draws(0));
  EXPECT_FALSE(draws(-1));
}

TEST_F(LoadingBarTest, OnlyDrawingDoesNotCount) {
  LoadingBar::Reset(2);
  EXPECT_TRUE(draws(-1));
  EXPECT_TRUE(draws(-1));
  EXPECT_FALSE(draws(1));
  EXPECT_FALSE(draws(-1));
  EXPECT_TRUE(draws(0));
  EXPECT_TRUE(draws(-1));
}

}  // namespace
