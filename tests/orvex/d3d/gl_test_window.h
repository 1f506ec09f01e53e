#pragma once
// Rendering tests draw on real Mesa through SDL's offscreen driver (no X server) into a
// game window made by the window layer, and read the frame back exactly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "orvex/d3d/d3d8.h"
#include "platform/double/test_display.h"
#include "platform/p_window.h"

namespace gltest {

inline int32_t noMessages(platform::WindowRef, unsigned int, unsigned int, long) { return 0; }

// Selects the offscreen video driver before SDL's video starts, and keeps the GL library
// loaded for the whole run: unloaded with the last window, Mesa's own allocations would be
// reported as leaks of an unknown module.
inline void useOffscreenVideo() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("DISPLAY");
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_GL_LoadLibrary(nullptr);
}

// A 1024x768 window with a device reset on it, on a scripted display of the given size.
class DeviceTest : public ::testing::Test {
 protected:
  explicit DeviceTest(int displayWidth = 1280, int displayHeight = 1024)
      : display(displayWidth, displayHeight), scopedDisplay(display) {}

  void SetUp() override {
    useOffscreenVideo();
    ASSERT_EQ(platform::MacCreateWindow(0, 0, 1024, 768, "test", noMessages, nullptr, &window), 1)
        << platform::windowError();
    params = D3DPRESENT_PARAMETERS{};
    params.BackBufferWidth = 1024;
    params.BackBufferHeight = 768;
    params.Windowed = 1;
    d3d = Direct3DCreate8(220);
    ASSERT_EQ(d3d->CreateDevice(0, 1, window, 0, &params, &device), D3D_OK);
  }
  void TearDown() override {
    if (device) device->Release();
    if (d3d) d3d->Release();
    if (window) platform::windows().dispose(window);
  }

  // The frame as drawn so far, top row first.
  uint32_t pixel(int x, int y) {
    if (!frameRead) readFrame();
    return frame[size_t(y) * size_t(frameWidth) + size_t(x)];
  }
  void readFrame() {
    ASSERT_TRUE(device->ReadBackBuffer(frame, frameWidth, frameHeight));
    frameRead = true;
  }
  void clear(uint32_t color) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1.0f, 0);
    frameRead = false;
  }

  // A pre-transformed coloured quad as a triangle fan.
  void fillRect(float x0, float y0, float x1, float y1, uint32_t color) {
    struct V {
      float x, y, z, rhw;
      uint32_t c;
    } v[4] = {{x0, y0, 0, 1, color}, {x1, y0, 0, 1, color}, {x1, y1, 0, 1, color}, {x0, y1, 0, 1, color}};
    device->SetTexture(0, nullptr);
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(V)), D3D_OK);
    frameRead = false;
  }

  // A texture of w x h texels, each given by fn(x, y) as a packed colour.
  template <class Fn>
  IDirect3DTexture8* makeTexture(uint32_t w, uint32_t h, Fn fn) {
    IDirect3DTexture8* t = nullptr;
    EXPECT_EQ(D3DXCreateTexture(device, w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    D3DLOCKED_RECT lr;
    t->LockRect(0, &lr, nullptr, 0);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        uint32_t c = fn(x, y);
        std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * uint32_t(lr.Pitch) + x * 4, &c, 4);
      }
    t->UnlockRect(0);
    return t;
  }

  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  platform::WindowRef window = nullptr;
  D3DPRESENT_PARAMETERS params{};
  IDirect3D8* d3d = nullptr;
  IDirect3DDevice8* device = nullptr;
  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  bool frameRead = false;
};

// The colour without its alpha: what a pixel test compares.
inline uint32_t rgb(uint32_t c) { return c & 0x00FFFFFFu; }

// Channel-wise comparison allowing the blender's rounding of one step.
inline bool near(uint32_t a, uint32_t b, int tolerance = 1) {
  for (int s = 0; s < 32; s += 8) {
    int d = int((a >> s) & 0xFF) - int((b >> s) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

}  // namespace gltest
