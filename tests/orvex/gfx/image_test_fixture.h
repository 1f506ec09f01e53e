#pragma once
// Image, font and primitive tests: a graph server on an offscreen GL window, the log in a
// temporary file, and fixture files written into a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "image_encode.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/gfx/a_graphserver.h"
#include "platform/double/test_display.h"
#include "support/test_support.h"

namespace imagetest {

// A w x h image of one colour given as 0xAARRGGBB.
inline content::RgbaImage solid(int w, int h, uint32_t argb) {
  content::RgbaImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24));
  return img;
}

class ImageTest : public ::testing::Test {
 protected:
  explicit ImageTest(int displayWidth = 1280, int displayHeight = 1024)
      : display(displayWidth, displayHeight), scopedDisplay(display) {
    gltest::useOffscreenVideo();
    aApplication::desktopRect = {0, 0, 1280, 1024};
    a_logOpen(tmp.file("orvex.log"));
    gs = std::make_unique<aGraphServer>(1024, 768, false, true, nullptr, 102, false, false);
  }
  ~ImageTest() override {
    gs.reset();
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }

  std::string log() { return testsupport::readFile(tmp.file("orvex.log")); }
  bool logHas(const std::string& text) { return log().find(text) != std::string::npos; }
  size_t logCount(const std::string& text) {
    std::string l = log();
    size_t n = 0;
    for (size_t p = l.find(text); p != std::string::npos; p = l.find(text, p + 1)) ++n;
    return n;
  }
  // Writes bytes into the temporary folder; returns the full path.
  std::string put(const std::string& rel, const std::string& bytes) {
    testsupport::writeFile(tmp.file(rel), bytes);
    return tmp.file(rel);
  }
  std::string putPng(const std::string& rel, int w, int h, uint32_t argb) {
    return put(rel, content::encodePng(solid(w, h, argb)));
  }

  // The frame drawn so far, top row first, as 0xAARRGGBB.
  uint32_t pixel(int x, int y) {
    if (frame.empty()) {
      int w = 0, h = 0;
      EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(frame, w, h));
      frameWidth = w;
    }
    return frame[size_t(y) * size_t(frameWidth) + size_t(x)];
  }
  // Starts a scene on a black background.
  void begin() {
    frame.clear();
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
  }
  void end() { gs->endScene(); }
  // Gives the window a drawing area of w x h (as full screen on such a desktop would): the
  // next scene draws the logical screen scaled into it.
  void resizeDrawable(int w, int h) { SDL_SetWindowSize(static_cast<SDL_Window*>(gs->hWnd), w, h); }

  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  aApplication app;
  std::unique_ptr<aGraphServer> gs;
  std::vector<uint32_t> frame;
  int frameWidth = 0;
};

inline uint32_t rgb(uint32_t c) { return c & 0x00FFFFFFu; }

}  // namespace imagetest
