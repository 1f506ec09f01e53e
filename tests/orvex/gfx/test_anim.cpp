/*
 * Checks the timing and play modes of animations, the frame stepping of sprites, and how frames
 * are cut from an image and drawn. The timing tests use frames without an image, so they need no
 * graph server; those that load or draw pictures run on the ImageTest fixture. Time enters through
 * update(), which turns elapsed time into ticks, and each tick moves the current frame or stops
 * the animation. play() has to come first, since update() does nothing on an animation that is not
 * playing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "image_test_fixture.h"
#include "orvex/gfx/a_anim.h"
#include "orvex/gfx/a_image.h"

using imagetest::ImageTest;

namespace {

// Three frames of delay 1 on no image.
void threeFrames(aSprite& s) {
  for (short i = 0; i < 3; ++i) s.addFrame(nullptr, aRect(short(i * 10), 0, 10, 10));
}

// The frame after each of `ticks` frame times, "S" once stopped.
std::string run(int mode, int ticks) {
  // A fresh animation starts on frame 0, in the backward modes too. That is why mode 2 stops on
  // its first tick and gives "S0". The frame held at the stop is appended after the "S": mode 0
  // shows 1, 2, then stops on 2, giving "12S2".
  aAnim a;
  threeFrames(a);
  a.setMode(mode);
  a.setFrameTime(0.1f);
  a.play();
  std::string out;
  for (int i = 0; i < ticks && a.isPlaying(); ++i) {
    a.update(0.1f);
    out += a.isPlaying() ? char('0' + a.getCurrentFrameNumber()) : 'S';
  }
  if (!a.isPlaying()) out += char('0' + a.getCurrentFrameNumber());
  return out;
}

}  // namespace

TEST(Anim, PlayModesOnThreeFrames) {
  // The mode is a set of bits: 1 loops, 2 runs backwards, 4 turns round at the ends. A turn costs
  // one tick on the end frame, so mode 4 shows 1, 2, 2, 1, 0 before it stops. Mode 6 starts
  // backwards on frame 0, so its first tick only turns it round.
  struct Case {
    int mode;
    const char* frames;
  } cases[] = {
      {0, "12S2"},
      {1, "120120120"},
      {2, "S0"},
      {3, "210210210"},
      {4, "12210S0"},
      {5, "122100122"},
      {6, "012S2"},
      {7, "012210012"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.mode, 9), c.frames) << "mode " << c.mode;
}

TEST(Anim, BackwardsFromTheLastFrame) {
  aAnim a;
  threeFrames(a);
  a.goFrameByNumber(2, 0);
  a.setMode(6);
  a.setFrameTime(0.1f);
  a.play();
  std::string out;
  // The frame is added after every update, the stopping one included, so the closing 2 of "100122"
  // comes from the tick that ended play. The limit of 12 keeps a run that never stops from hanging
  // the test.
  while (a.isPlaying() && out.size() < 12) {
    a.update(0.1f);
    out += char('0' + a.getCurrentFrameNumber());
  }
  EXPECT_EQ(out, "100122");
}

TEST(Anim, LongStepsKeepTheRemainder) {
  aAnim a;
  threeFrames(a);
  a.setMode(0);
  a.setFrameTime(0.1f);
  EXPECT_FALSE(a.isPlaying());
  // Not playing yet: a whole second passes without moving the frame or saving up time.
  a.update(1.0f);
  EXPECT_EQ(a.getCurrentFrameNumber(), 0);
  a.play();
  // 0.25 holds two ticks of 0.1, which lead to frame 2, and 0.05 is carried over. The next 0.1
  // makes 0.15, enough for the one tick that ends a one-shot animation on its last frame.
  a.update(0.25f);
  EXPECT_EQ(a.getCurrentFrameNumber(), 2);
  EXPECT_NEAR(a.getTime(), 0.05f, 1e-5f);
  a.update(0.1f);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_EQ(a.getCurrentFrameNumber(), 2);
  // play() neither rewinds nor moves.
  a.play();
  EXPECT_EQ(a.getCurrentFrameNumber(), 2);
  EXPECT_FLOAT_EQ(aAnim().getFrameTime(), 0.025f);
  EXPECT_EQ(aAnim().getMode(), 1);
}

TEST(Anim, NoFrameTimeOrStepHangsAnUpdate) {
  // Frame times below the float precision of the elapsed time, and steps without end.
  const float inf = std::numeric_limits<float>::infinity();
  for (float frameTime : {1e-9f, 1e-30f, std::numeric_limits<float>::denorm_min(), 0.025f}) {
    // A step of 0.016 at a frame time of 1e-9 would already mean 16 million ticks, and an infinite
    // step has no tick count at all. Whatever is dropped, the time left must stay below one frame
    // time and the frame number within the three frames.
    for (float step : {0.016f, 1e6f, inf}) {
      SCOPED_TRACE(std::to_string(frameTime) + " " + std::to_string(step));
      aAnim a;
      threeFrames(a);
      a.setMode(aAnim::MODE_LOOP | aAnim::MODE_PINGPONG);
      a.setFrameTime(frameTime);
      a.play();
      a.update(step);
      a.update(step);
      EXPECT_TRUE(a.isPlaying());
      EXPECT_LT(a.getTime(), frameTime);
      EXPECT_LT(a.getCurrentFrameNumber(), 3);
    }
  }
  // Up to the cap the ticks all run: 3 frames looped, 65535 ticks end on frame 65535 mod 3.
  aAnim a;
  threeFrames(a);
  // No mode is set, so the default looping mode applies. 65535 is 3 times 21845, which brings the
  // loop back to frame 0 with 0.25 left over.
  a.setFrameTime(0.5f);
  a.play();
  a.update(0.5f * 65535 + 0.25f);
  EXPECT_EQ(a.getCurrentFrameNumber(), 0);
  EXPECT_NEAR(a.getTime(), 0.25f, 1e-3f);
}

// A picture that failed to load leaves no frames: a one-shot animation ends at its first
// tick in either direction, a looping one keeps "playing" without hanging.
TEST(Anim, WithoutFramesAOneShotEndsAtOnce) {
  for (int mode : {0, int(aAnim::MODE_BACKWARDS), int(aAnim::MODE_PINGPONG)}) {
    aAnim a;
    a.setMode(mode);
    a.setFrameTime(0.1f);
    a.play();
    // Half a frame time gives no tick yet, so even an empty one-shot animation is still playing
    // here.
    a.update(0.05f);
    EXPECT_TRUE(a.isPlaying()) << mode;
    a.update(0.1f);
    a.update(0.1f);
    EXPECT_FALSE(a.isPlaying()) << mode;
  }
  aAnim looping;
  looping.setMode(aAnim::MODE_LOOP);
  looping.setFrameTime(0.1f);
  looping.play();
  looping.update(10);
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_EQ(looping.getCurrentFrame(), nullptr);
}

TEST(Anim, DelaysAndFrameNumbers) {
  aSprite s;
  EXPECT_FALSE(s.goNextFrame());
  EXPECT_EQ(s.getWidth(), 0);
  for (unsigned short d : {1, 3, 1, 1, 7}) s.addFrame(d, nullptr, aRect(0, 0, 4, 4));
  s.goFrameByNumber(1, 0);
  EXPECT_EQ(s.getCurrentDelay(), 3);
  // Frame 1 has a delay of 3: two calls only count and return false, and the third moves on and
  // returns true.
  EXPECT_FALSE(s.goNextFrame());
  EXPECT_FALSE(s.goNextFrame());
  EXPECT_TRUE(s.goNextFrame());
  EXPECT_EQ(s.getCurrentFrameNumber(), 2);
  // With five frames the highest number is 4; asking for 5 leaves the sprite on frame 2.
  s.goFrameByNumber(5, 0);
  EXPECT_EQ(s.getCurrentFrameNumber(), 2);
  s.goFrameByNumber(4, 0);
  EXPECT_EQ(s.getCurrentDelay(), 7);
  EXPECT_TRUE(s.isLastFrame());
  s.goFrameByNumber(0, 0);
  // Stepping back from frame 0 wraps to the last frame, and the delay of 1 lets it happen on the
  // first call.
  EXPECT_TRUE(s.goPreviousFrame());
  EXPECT_EQ(s.getCurrentFrameNumber(), 4);
}

TEST(Anim, CopiesShareFramesUntilCleared) {
  aAnim a;
  threeFrames(a);
  a.goFrameByNumber(1, 0);
  // The copy takes its own current frame number but shares the frame list, so a frame added
  // through b shows up in a. clearFrames() detaches only the object it is called on and leaves the
  // list to the others; what b adds after that is its own until the assignment makes it share
  // again.
  aAnim b(a);
  EXPECT_EQ(b.getFrameCount(), 3);
  EXPECT_EQ(b.getCurrentFrameNumber(), 1);
  b.addFrame(nullptr, aRect(0, 0, 1, 1));
  EXPECT_EQ(a.getFrameCount(), 4);
  b.clearFrames();
  EXPECT_EQ(a.getFrameCount(), 4);
  EXPECT_EQ(b.getFrameCount(), 0);
  b.addFrame(nullptr, aRect(0, 0, 1, 1));
  EXPECT_EQ(a.getFrameCount(), 4);
  b = a;
  EXPECT_EQ(b.getFrameCount(), 4);
  a.clearFrames();
  EXPECT_EQ(b.getFrameCount(), 4);
}

TEST_F(ImageTest, StripsAreCutLeftToRightThenDown) {
  content::RgbaImage strip = imagetest::solid(256, 64, 0xFF000000u);
  strip.set(32, 16, 1, 2, 3, 255);
  aImage img(put("strip.png", content::encodePng(strip)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aAnim a;
  // The image holds 4 columns by 2 rows of 64 x 32, and only the first 6 of those 8 cells are
  // taken.
  a.create(&img, nullptr, 64, 32, 6);
  ASSERT_EQ(a.getFrameCount(), 6);
  const short expected[6][2] = {{0, 0}, {64, 0}, {128, 0}, {192, 0}, {0, 32}, {64, 32}};
  for (int i = 0; i < 6; ++i) {
    a.goFrameByNumber((unsigned short)i, 0);
    EXPECT_EQ(a.getCurrentFrame()->imgRect, aRect(expected[i][0], expected[i][1], 64, 32)) << i;
  }
  // One reference for img and one for each of the six frames. The count is read before further
  // animations are made from the same image.
  EXPECT_EQ(img.GetImageValue()->refCount, 7);

  aRect area(0, 0, 64, 32);
  aAnim one;
  one.create(&img, &area, 32, 16, 1);
  one.goFrameByNumber(0, 0);
  // Coordinates are relative to the frame's rectangle.
  aAnim shifted;
  aRect at(32, 16, 32, 32);
  shifted.create(&img, &at, 32, 32, 1);
  EXPECT_EQ(shifted.getColorAt(0, 0), 0xFF010203u);
  aAnim none;
  // No frame fits a width of 0 or one wider than the 256-pixel image, and without an image there
  // is nothing to cut; each leaves an empty animation.
  none.create(&img, nullptr, 0, 32, 4);
  EXPECT_TRUE(none.isEmpty());
  none.create(&img, nullptr, 300, 32, 4);
  EXPECT_TRUE(none.isEmpty());
  none.create(nullptr, nullptr, 8, 8, 4);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(ImageTest, SpritesDrawTheirCurrentFrame) {
  content::RgbaImage strip = imagetest::solid(8, 4, 0xFFFF0000u);
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) strip.set(x, y, 0, 255, 0, 255);
  aImage img(put("two.png", content::encodePng(strip)), D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  aAnim a;
  a.create(&img, nullptr, 4, 4, 2);
  a.goFrameByNumber(1, 0);
  begin();
  a.draw(10, 10, 0xFFFFFFFFu, nullptr, 0, nullptr);
  // The first pixel() call copies the back buffer and later ones reuse that copy, so drawing has
  // to be finished before it. Frame 1 is the green half and covers x 10 to 13, which leaves x 14
  // black.
  EXPECT_EQ(imagetest::rgb(pixel(11, 11)), 0x00FF00u);
  EXPECT_EQ(imagetest::rgb(pixel(14, 11)), 0u);
  end();
}
