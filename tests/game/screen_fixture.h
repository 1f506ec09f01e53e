#pragma once
// The presentation screens' tests: a graph server on an offscreen GL window, the input
// server on the scripted input device, frame steps taken from the virtual clock, the log in
// a temporary folder, and solid-colour TGA pictures written there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "orvex/d3d/gl_test_window.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/kernel/a_time.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_input.h"
#include "support/test_support.h"

namespace screentest {

// An uncompressed 32-bit TGA, top row first; pixel(x, y) gives 0xAARRGGBB.
template <class Fn>
std::string tga(int w, int h, Fn pixel) {
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = char(w & 0xFF);
  s[13] = char(w >> 8);
  s[14] = char(h & 0xFF);
  s[15] = char(h >> 8);
  s[16] = 32;
  s[17] = 0x28;  // 8 alpha bits, rows from the top
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t c = pixel(x, y);
      s += char(c & 0xFF);
      s += char(c >> 8 & 0xFF);
      s += char(c >> 16 & 0xFF);
      s += char(c >> 24 & 0xFF);
    }
  return s;
}
inline std::string solidTga(int w, int h, uint32_t argb) {
  return tga(w, h, [argb](int, int) { return argb; });
}

// Channel-wise within a tolerance, alpha ignored.
inline bool near(uint32_t a, uint32_t b, int tolerance = 3) { return gltest::near(a | 0xFF000000u, b | 0xFF000000u, tolerance); }

// c over background bg at alpha a, as the blender mixes them.
inline uint32_t blend(uint32_t c, uint32_t bg, float a) {
  uint32_t out = 0xFF000000u;
  for (int s = 0; s < 24; s += 8) {
    float v = float(c >> s & 0xFF) * a + float(bg >> s & 0xFF) * (1 - a);
    out |= uint32_t(v + 0.5f) << s;
  }
  return out;
}

class ScreenTest : public ::testing::Test {
 protected:
  ScreenTest() : display(1280, 1024), scopedDisplay(display), scopedClock(clock), scopedInput(input) {
    gltest::useOffscreenVideo();
    aApplication::desktopRect = {0, 0, 1280, 1024};
    a_logOpen(tmp.file("orvex.log"));
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
    is = std::make_unique<aInputServer>();
    frameTimer.start();
  }
  ~ScreenTest() override {
    is.reset();
    gs.reset();
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }

  std::string log() { return testsupport::readFile(tmp.file("orvex.log")); }
  std::string put(const std::string& rel, const std::string& bytes) {
    testsupport::writeFile(tmp.file(rel), bytes);
    return tmp.file(rel);
  }

  // One frame of the loop: the clock moves by dt, the input is polled, and the frame's
  // step is measured as the application measures it.
  float tick(double dt) {
    clock.advanceSeconds(dt);
    is->readEvents();
    return frameTimer.GetElapsedTime();
  }
  void click() { input.pressButtons(1); }
  void releaseAll() { input.releaseButtons(7); }
  void pressKey(int macCode) { input.setKey(macCode, true); }

  // The frame last drawn, read back; pixels top row first as 0xAARRGGBB.
  void readFrame() { ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, frameWidth, frameHeight)); }
  uint32_t pixel(int x, int y) const { return frame[size_t(y) * size_t(frameWidth) + size_t(x)]; }

  // Writes the frame as a TGA under $WYCKHOLT_SHOT_DIR when that is set, for looking at.
  void saveShot(const std::string& name) {
    const char* dir = std::getenv("WYCKHOLT_SHOT_DIR");
    if (!dir) return;
    testsupport::writeFile(std::string(dir) + "/" + name + ".tga",
                           tga(frameWidth, frameHeight, [this](int x, int y) { return pixel(x, y) | 0xFF000000u; }));
  }

  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  platform::TestClock clock;
  platform::ScopedClock scopedClock;
  platform::TestInput input;
  platform::ScopedInput scopedInput;
  aApplication app;
  std::unique_ptr<aGraphServer> gs;
  std::unique_ptr<aInputServer> is;
  aTime frameTimer{false};
  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
};

}  // namespace screentest
