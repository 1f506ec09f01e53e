#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/image_test_fixture.h"
#include "orvex/video/a_theoravideo.h"
#include "support/test_support.h"
#include "video_encode.h"

namespace {

// Six solid pictures at 10 frames a second (0.6 s), a key frame every third: seeking
// lands on a key frame and decodes forward to the wanted picture.
const uint32_t kColors[6] = {0x102030, 0xF0E0D0, 0x00FF00, 0x804020, 0x0000FF, 0xFFFFFF};
const int kW = 32, kH = 16;

std::string colorMovie() {
  return content::encodeQtrleMovie(kW, kH, 10, 6, 3, [](int f, int, int) { return kColors[f]; });
}

class VideoTest : public imagetest::ImageTest {
 protected:
  VideoTest() : movie(put("colors.mov", colorMovie())) {}
  // The frame image's picture, checked whole: one colour, opaque.
  static uint32_t shownColor(aTheoraVideo& v) {
    aImage* img = v.GetFrameImage();
    uint32_t c = img->getColorAt(0, 0);
    for (int y = 0; y < kH; y += 5)
      for (int x = 0; x < kW; x += 7) EXPECT_EQ(img->getColorAt(x, y), c) << x << "," << y;
    return c;
  }
  uint32_t screenPixel(int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(px, w, h));
    return px[size_t(y) * size_t(w) + size_t(x)];
  }

  std::string movie;
};

TEST_F(VideoTest, PictureAtEachTimeLoopedOrHeld) {
  struct Step {
    float elapsed;
    int frame;        // the picture expected after the update
    double timeAfter; // the movie clock after it
  };
  struct Case {
    const char* name;
    bool loop;
    std::vector<Step> steps;
  } cases[] = {
      {"looped",
       true,
       {{0.05f, 0, 0.05},
        {0.1f, 1, 0.15},
        // Across the key frame at 0.3 s.
        {0.3f, 4, 0.45},
        {0.1f, 5, 0.55},
        // Past the end: the last picture once, the clock back to the start...
        {0.1f, 5, 0.0},
        // ...and on from there.
        {0.12f, 1, 0.12},
        {0.2f, 3, 0.32}}},
      {"held",
       false,
       {{0.05f, 0, 0.05},
        {0.52f, 5, 0.57},
        {0.1f, 5, 0.67},
        {10.0f, 5, 10.67},
        {0.1f, 5, 10.77}}},
      {"a clock that steps back or breaks is ignored",
       false,
       {{0.15f, 1, 0.15}, {-0.1f, 1, 0.15}, {std::nanf(""), 1, 0.15}, {0.1f, 2, 0.25}}},
      {"a clock of many short frames advances",
       false,
       {{1.0f / 64, 0, 1.0 / 64}, {1.0f / 64, 0, 2.0 / 64}, {1.0f / 64, 0, 3.0 / 64}, {1.0f / 64, 0, 4.0 / 64},
        {1.0f / 64, 0, 5.0 / 64}, {1.0f / 64, 0, 6.0 / 64}, {1.0f / 64, 1, 7.0 / 64}, {1.0f / 64, 1, 8.0 / 64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aTheoraVideo video;
    ASSERT_TRUE(video.Play(movie, c.loop));
    EXPECT_EQ(video.GetHeight(), kH);
    EXPECT_EQ(video.GetFrameImage()->getWidth(), kW);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      video.Update(c.steps[i].elapsed);
      EXPECT_EQ(shownColor(video), 0xFF000000u | kColors[c.steps[i].frame]);
      EXPECT_NEAR(video.GetMovieTime(), c.steps[i].timeAfter, 1e-5);
    }
    EXPECT_TRUE(video.IsPlaying());
  }
}

TEST_F(VideoTest, EachPlayerKeepsItsOwnClockAndPlayRestartsIt) {
  aTheoraVideo a, b;
  ASSERT_TRUE(a.Play(movie, true));
  ASSERT_TRUE(b.Play(movie, true));
  a.Update(0.35f);
  b.Update(0.12f);
  EXPECT_EQ(shownColor(a), 0xFF000000u | kColors[3]);
  EXPECT_EQ(shownColor(b), 0xFF000000u | kColors[1]);
  ASSERT_TRUE(a.Play(movie, false));
  EXPECT_EQ(a.GetMovieTime(), 0.0);
  a.Update(0.01f);
  EXPECT_EQ(shownColor(a), 0xFF000000u | kColors[0]);
  b.Update(0.01f);
  EXPECT_NEAR(b.GetMovieTime(), 0.13, 1e-6);
}

TEST_F(VideoTest, FilesThatMakeNoMovieFailAndLeaveThePlayerStopped) {
  std::string bytes = colorMovie();
  struct Case {
    const char* name;
    std::string file;
    const char* logged;
  } cases[] = {
      {"missing", tmp.file("none.mov"), "File open error!"},
      {"empty", tmp.file("empty.mov"), "aTheoraVideo. Cannot read: "},
      {"text", tmp.file("text.mov"), "aTheoraVideo. Not a movie: "},
      // The movie header comes last: without it nothing can be made of the media.
      {"truncated", tmp.file("half.mov"), "aTheoraVideo. No video that decodes: "},
  };
  testsupport::writeFile(tmp.file("empty.mov"), "");
  testsupport::writeFile(tmp.file("text.mov"), "this is not a movie at all, just some words\n");
  testsupport::writeFile(tmp.file("half.mov"), bytes.substr(0, bytes.size() / 2));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aTheoraVideo video;
    // A movie that played before is stopped by the failed Play.
    ASSERT_TRUE(video.Play(movie, true));
    video.Update(0.2f);
    EXPECT_FALSE(video.Play(c.file, true));
    EXPECT_FALSE(video.IsPlaying());
    EXPECT_EQ(video.GetHeight(), 0);
    EXPECT_NE(log().find(std::string(c.logged) + (c.logged[0] == 'F' ? "" : c.file)), std::string::npos) << log();
    // Updating and drawing a stopped player is harmless.
    video.Update(0.1f);
    ASSERT_TRUE(gs->beginScene());
    video.Draw(0, 0);
    gs->endScene();
  }
}

TEST_F(VideoTest, DrawnFrameOnScreenFollowsTheMovie) {
  aTheoraVideo video;
  ASSERT_TRUE(video.Play(movie, true));
  const struct {
    float elapsed;
    int frame;
  } steps[] = {{0.05f, 0}, {0.1f, 1}, {0.2f, 3}};
  for (const auto& s : steps) {
    video.Update(s.elapsed);
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    video.Draw(100, 200);
    EXPECT_EQ(screenPixel(100, 200) & 0xFFFFFFu, kColors[s.frame]);
    EXPECT_EQ(screenPixel(100 + kW - 1, 200 + kH - 1) & 0xFFFFFFu, kColors[s.frame]);
    EXPECT_EQ(screenPixel(100 + kW, 200) & 0xFFFFFFu, 0u);
    gs->endScene();
  }
  // A source rectangle and a tint reach the image's drawing.
  ASSERT_TRUE(gs->beginScene());
  aRect part(0, 0, 4, 4);
  video.Draw(300, 300, 0xFF0000FFu, &part);
  EXPECT_EQ(screenPixel(303, 303) & 0xFFFFFFu, kColors[3] & 0x0000FFu);
  EXPECT_EQ(screenPixel(304, 303) & 0xFFFFFFu, 0u);
  gs->endScene();
}

TEST_F(VideoTest, DemoWavesMovieLoops) {
  aFileServer::instance()->setAssign("data", "home:gameres/");
  aTheoraVideo video;
  ASSERT_TRUE(video.Play("data:video/waves.mov", true)) << log();
  EXPECT_EQ(video.GetHeight(), 208);
  EXPECT_EQ(video.GetFrameImage()->getWidth(), 1024);
  video.Update(0.01f);
  uint32_t first = video.GetFrameImage()->getColorAt(10, 10);
  EXPECT_EQ(first >> 24, 0xFFu);
  // Three seconds and a bit: around the loop and back near the start.
  for (int i = 0; i < 47; ++i) video.Update(1.0f / 15);
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_LT(video.GetMovieTime(), 0.2);
}

}  // namespace
