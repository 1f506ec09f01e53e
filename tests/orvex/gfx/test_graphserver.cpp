/*
 * Runs aGraphServer against a scripted desktop, clock and window system, and checks it through its
 * getters, the device state, back buffer pixels and the log. An aApplication is normally alive
 * before the server, which registers itself and its window there and withdraws when it goes. Scene
 * tests set state, call beginScene(), look at the result and call endScene(), because beginScene()
 * resets the blend mode and gamma but keeps the clip region. The window outlives the server, so
 * each test or the fixture disposes of it separately.
 */
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orvex/d3d/d3d8.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/d3d/gl_test_window.h"
#include "platform/double/test_clock.h"
#include "platform/double/test_display.h"
#include "platform/double/test_system.h"
#include "platform/double/test_windows.h"
#include "test_support.h"

using gltest::rgb;

namespace {

// The server on a scripted desktop, with the log in a temporary file.
class GraphServerTest : public ::testing::Test {
 protected:
  // The video driver, desktop size and log are all set up before create(), since the server reads
  // the desktop and logs its findings while it is being constructed. The scripted display and
  // desktopRect must agree on the size.
  explicit GraphServerTest(int w = 1280, int h = 1024) : display(w, h), scopedDisplay(display) {
    gltest::useOffscreenVideo();
    aApplication::desktopRect = {0, 0, w, h};
    a_logOpen(tmp.file("orvex.log"));
  }
  // The window handle is copied first because it can't be read from gs after the reset. The log
  // stays open until the server is gone, as its destructor still writes the average frame rate.
  // desktopRect is static and would otherwise leak into the next test.
  ~GraphServerTest() override {
    platform::WindowRef window = gs ? gs->hWnd : nullptr;
    gs.reset();
    if (window) platform::windows().dispose(window);
    a_logClose();
    aApplication::desktopRect = {0, 0, 0, 0};
  }
  // If the constructor throws its int32_t code, gs stays empty and the fixture has no window to
  // dispose of.
  void create(bool fullScreen = false) { gs = std::make_unique<aGraphServer>(1024, 768, fullScreen, true, nullptr, 102, false, false); }
  std::string log() { return testsupport::readFile(tmp.file("orvex.log")); }
  // Fetches the whole back buffer for one pixel, stored row by row, so it suits a few probes
  // rather than a scan. Call it before endScene() to see the current scene.
  uint32_t pixel(int x, int y) {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(px, w, h));
    return px[size_t(y) * size_t(w) + size_t(x)];
  }
  // The caller owns the texture and must Release it. The fill assumes four bytes a texel and rows
  // without padding: 64 x 64 takes 16384 bytes of 0xFF, which is opaque white.
  IDirect3DTexture8* whiteTexture(uint32_t size) {
    IDirect3DTexture8* t = nullptr;
    EXPECT_EQ(D3DXCreateTexture(gs->getDevice(), size, size, 1, 0, 21, 1, &t), D3D_OK);
    D3DLOCKED_RECT lr;
    t->LockRect(0, &lr, nullptr, 0);
    std::memset(lr.pBits, 0xFF, size_t(size) * size * 4);
    t->UnlockRect(0);
    return t;
  }

  // The order matters: scopedDisplay refers to display, and app has to exist before create()
  // builds the server.
  testsupport::TempDir tmp;
  platform::TestDisplay display;
  platform::ScopedDisplay scopedDisplay;
  aApplication app;
  std::unique_ptr<aGraphServer> gs;
};

}  // namespace

// The rectangle's right and bottom are inclusive. On 1280 x 1024 the window is centred: (1280 -
// 1024) / 2 = 128 on the left and 128 + 1023 = 1151 on the right. A desktop smaller than the
// requested size shrinks the window to fit.
TEST(GraphServerLayout, WindowOnEachDesktopSize) {
  struct Case {
    int deskW, deskH;
    RECT out;
    int w, h;
  } cases[] = {
      {1024, 768, {0, 0, 1023, 767}, 1024, 768},
      {1280, 1024, {128, 128, 1151, 895}, 1024, 768},
      {800, 600, {0, 0, 799, 599}, 800, 600},
  };
  testsupport::TempDir tmp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deskW);
    gltest::useOffscreenVideo();
    platform::TestDisplay display(c.deskW, c.deskH);
    platform::ScopedDisplay scoped(display);
    aApplication app;
    aApplication::desktopRect = {0, 0, c.deskW, c.deskH};
    aGraphServer gs(1024, 768, false, true, nullptr, 102, false, false);
    RECT out{};
    gs.adjustWindowRect(1024, 768, out);
    EXPECT_EQ(out.left, c.out.left);
    EXPECT_EQ(out.top, c.out.top);
    EXPECT_EQ(out.right, c.out.right);
    EXPECT_EQ(out.bottom, c.out.bottom);
    EXPECT_EQ(gs.getWindowWidth(), c.w);
    EXPECT_EQ(gs.getWindowHeight(), c.h);
    platform::Size ds = platform::gl::drawableSize(gs.hWnd);
    EXPECT_EQ(ds.width, c.w);
    EXPECT_EQ(ds.height, c.h);
    // The mouse maps with the same transform as the drawing.
    EXPECT_EQ(platform::screenTransform().drawableWidth, c.w);
    // Logical coordinates stay 1024 wide whatever the window: in the 800-pixel window, pixel 800
    // maps to 1024.
    EXPECT_FLOAT_EQ(platform::screenTransform().toLogicalX(float(c.w)), 1024.0f);
    EXPECT_EQ(app.hwnd, gs.hWnd);
    EXPECT_EQ(app.kernel_gs, &gs);
    platform::windows().dispose(gs.hWnd);
  }
  aApplication::desktopRect = {0, 0, 0, 0};
}

TEST_F(GraphServerTest, ScenesAlternateStrictly) {
  create();
  EXPECT_TRUE(gs->beginScene());
  // A second begin is refused without ending the open scene, so the first endScene() still
  // succeeds and the second one logs the error.
  EXPECT_FALSE(gs->beginScene());
  gs->endScene();
  gs->endScene();
  std::string text = log();
  EXPECT_NE(text.find("aGraphServer::beginScene() - previous scene not finished"), std::string::npos);
  EXPECT_NE(text.find("aGraphServer::endScene() - scene not started"), std::string::npos);
  EXPECT_NE(text.find("aGraphServer. Detected  windowed  mode: 1280x1024  60Hz 21"), std::string::npos) << text;
}

TEST_F(GraphServerTest, BackgroundClearsEachSceneUnlessZero) {
  create();
  gs->setBgColor(0xFF00FF00u);
  ASSERT_TRUE(gs->beginScene());
  EXPECT_EQ(rgb(pixel(500, 400)), 0x00FF00u);
  gs->endScene();
  // Red is put in the buffer between scenes. With a background of 0 the next beginScene() must not
  // clear, so the red is still there.
  gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1, 0);
  gs->setBgColor(0);
  ASSERT_TRUE(gs->beginScene());
  EXPECT_EQ(rgb(pixel(500, 400)), 0xFF0000u);
  gs->endScene();
}

TEST_F(GraphServerTest, BlendModesAndTheSceneReset) {
  create();
  IDirect3DDevice8* dev = gs->getDevice();
  ASSERT_TRUE(gs->beginScene());
  gs->setBlendMode(BLEND_ADD);
  EXPECT_EQ(gs->getBlendMode(), BLEND_ADD);
  EXPECT_EQ(dev->m_src_blend, GLuint(GL_SRC_ALPHA));
  EXPECT_EQ(dev->m_dst_blend, GLuint(GL_ONE));
  // Unchanged mode: the device is left alone.
  dev->m_dst_blend = 0;
  // The 0 planted in the device acts as a marker: applying the mode again would replace it with
  // GL_ONE.
  gs->setBlendMode(BLEND_ADD);
  EXPECT_EQ(dev->m_dst_blend, 0u);
  gs->endScene();
  ASSERT_TRUE(gs->beginScene());
  EXPECT_EQ(gs->getBlendMode(), BLEND_NORMAL);
  // The reset to normal has to reach the device as well, replacing the planted 0, and not just the
  // server's own record of the mode.
  EXPECT_EQ(dev->m_dst_blend, GLuint(GL_ONE_MINUS_SRC_ALPHA));
  gs->endScene();
}

TEST_F(GraphServerTest, ClipRegionClipsTheSpriteAndOffScreenPartsAreCut) {
  create();
  gs->setBgColor(0xFF000000u);
  IDirect3DTexture8* t = whiteTexture(64);
  ASSERT_TRUE(gs->beginScene());
  // Reaching past the top-left edge: the on-screen part still clips.
  aRect clip(-10, -10, 30, 30);
  gs->setClipRegion(clip);
  // The getter returns the region as it was given, uncut. On screen it covers 0 to 19 in both
  // directions, since -10 + 30 = 20 is the first pixel outside.
  EXPECT_TRUE(gs->getClipRegion() == clip);
  D3DXVECTOR2 at(0, 0);
  gs->getSprite()->Draw(t, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(0, 0)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(19, 19)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(20, 5)), 0u);
  EXPECT_EQ(rgb(pixel(5, 20)), 0u);
  gs->endScene();
  // The scene keeps the caller's clip region across beginScene.
  aRect inner(100, 100, 10, 10);
  gs->setClipRegion(inner);
  ASSERT_TRUE(gs->beginScene());
  EXPECT_TRUE(gs->getClipRegion() == inner);
  at = D3DXVECTOR2(90, 90);
  // The sprite covers 90 to 153, so pixels 99 and 110 lie under it and are dark purely because the
  // clip region is 100 to 109.
  gs->getSprite()->Draw(t, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(99, 105)), 0u);
  EXPECT_EQ(rgb(pixel(100, 100)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(110, 105)), 0u);
  gs->endScene();
  // Released here while the device still exists; the fixture destroys the server afterwards.
  t->Release();
}

TEST_F(GraphServerTest, GammaMultipliersTruncate) {
  create();
  // Each factor is multiplied by 255 and cut down: 0.5 gives 127.5 and so 127, 0.999 gives 254.7
  // and so 254.
  gs->setGamma(0.5f, 1.0f, 0.999f, 0.0f);
  EXPECT_EQ(gs->getGammaR(), 127);
  EXPECT_EQ(gs->getGammaG(), 255);
  EXPECT_EQ(gs->getGammaB(), 254);
  EXPECT_EQ(gs->getGammaA(), 0);
  ASSERT_TRUE(gs->beginScene());
  EXPECT_EQ(gs->getGammaR(), 255);
  gs->endScene();
}

// The test clock is installed before create(), so the server takes its times from it.
TEST_F(GraphServerTest, FrameStatisticsEveryThreeTenthsOfASecond) {
  platform::TestClock clock;
  platform::ScopedClock scoped(clock);
  create();
  auto frame = [&] {
    ASSERT_TRUE(gs->beginScene());
    gs->endScene();
  };
  frame();  // starts the clock
  for (int i = 0; i < 30; ++i) {
    clock.advanceSeconds(0.01);
    frame();
  }
  // 30 frames in exactly 0.3 s: not yet more than 0.3 s.
  EXPECT_EQ(gs->getFPS(), 0.0f);
  clock.advanceSeconds(0.01);
  frame();
  // 31 frames in 0.31 s make 100 frames a second. The report also restarts the count, so
  // framesCount is 1 and not the 32 frames drawn in all.
  EXPECT_NEAR(gs->getFPS(), 100.0f, 0.01f);
  EXPECT_EQ(gs->framesCount, 1u);
  gs.reset();
  EXPECT_NE(log().find("aGraphServer. Average fps 100.0"), std::string::npos);
  EXPECT_EQ(app.kernel_gs, nullptr);
}

TEST_F(GraphServerTest, FullScreenAndBack) {
  create();
  gs->setFullscreen(false);
  EXPECT_FALSE(gs->getFullscreen());
  gs->setFullscreen(true);
  EXPECT_TRUE(gs->getFullscreen());
  // The window width is still the logical size in full screen, so the transform is compared with
  // the real drawable size instead.
  EXPECT_EQ(gs->getWindowWidth(), 1024);
  ASSERT_TRUE(gs->beginScene());
  platform::Size ds = platform::gl::drawableSize(gs->hWnd);
  EXPECT_EQ(gs->getDevice()->GetScreenTransform().drawableWidth, ds.width);
  gs->endScene();
  gs->setFullscreen(false);
  ds = platform::gl::drawableSize(gs->hWnd);
  EXPECT_EQ(ds.width, 1024);
  EXPECT_EQ(ds.height, 768);
  gs->setVSync(true);
  EXPECT_TRUE(gs->getVSync());
  EXPECT_EQ(gs->d3dpp.SwapEffect, 3u);
  // One look at the log at the end covers every device reset made by the mode changes and the
  // vsync switch above.
  EXPECT_EQ(log().find("Device reset failed"), std::string::npos);
}

TEST_F(GraphServerTest, ChoosesTheFastest32BitModeOfTheScreenSize) {
  // The list has to be in place before create(), which picks the mode. Entry 2 is faster but 16
  // bits deep, and entry 3 is faster but the wrong size. Entries 1 and 4 tie at 75 Hz, and the
  // later one wins.
  display.list = {{1024, 768, 60, 32}, {1024, 768, 75, 32}, {1024, 768, 85, 16}, {800, 600, 100, 32},
                  {1024, 768, 75, 32}};
  create();
  EXPECT_EQ(gs->bit32_mode, 4);
  EXPECT_EQ(gs->bit16_mode, -1);
  std::string text = log();
  EXPECT_NE(text.find("Selected fullscreen 32 bit mode: 1024x 768  75Hz 21"), std::string::npos) << text;
  EXPECT_NE(text.find("aGraphServer. 16 bit fullscreen mode not found"), std::string::npos);
}

TEST_F(GraphServerTest, WithoutAnApplicationTheServerStillWorks) {
  aApplication::lpSingleton = nullptr;
  create();
  EXPECT_NE(gs->getDevice(), nullptr);
  EXPECT_NE(gs->getSprite(), nullptr);
  EXPECT_NE(log().find("aGraphServer. Error, aApplication object not created!"), std::string::npos);
  // The server is destroyed while the singleton is still null, so its destructor is covered too.
  // The pointer is put back afterwards for the fixture's own app.
  gs.reset();
  aApplication::lpSingleton = &app;
}

namespace {

// Windows whose new window has no GL support, so the device can't make a context.
class PlainWindows : public platform::TestWindows {
 public:
  // Passing no flags leaves out SDL's OpenGL flag. The window is also kept in a member, because
  // the caller's server won't survive to hand it back.
  int createWindow(int, int, int w, int h, const char*, platform::WindowProc, void*,
                   platform::WindowRef* out) override {
    *out = window = SDL_CreateWindow("plain", 0, 0, w, h, 0);
    return window ? 1 : 0;
  }
  SDL_Window* window = nullptr;
};

}  // namespace

TEST_F(GraphServerTest, FailuresThrowTheirCodes) {
  {
    platform::TestWindows windows;
    windows.failCreate = true;
    platform::ScopedWindows scoped(windows);
    // The inner catch checks the value and throws again, so that EXPECT_THROW can check the type.
    // The codes have the top bit set, hence the casts to a signed type.
    EXPECT_THROW(
        try { create(); } catch (int32_t code) {
          EXPECT_EQ(code, int32_t(0x82000001u));
          throw;
        },
        int32_t);
  }
  {
    PlainWindows windows;
    platform::ScopedWindows scoped(windows);
    EXPECT_THROW(
        try { create(); } catch (int32_t code) {
          EXPECT_EQ(code, int32_t(0x82000003u));
          throw;
        },
        int32_t);
    // The constructor threw after the window was made and gs is empty, so the fixture's destructor
    // can't dispose of this window.
    SDL_DestroyWindow(windows.window);
  }
  EXPECT_NE(log().find("aGraphServer. Error create window (no display)"), std::string::npos) << log();
  EXPECT_NE(log().find("aGraphServer. Error create device object (fffffffe)"), std::string::npos) << log();
  // The failed server is not left behind for the error alert to use.
  EXPECT_EQ(app.kernel_gs, nullptr);
  platform::TestSystem system;
  platform::ScopedSystem scopedSystem(system);
  app.DisplayErrorMsg(int32_t(0x82000003u));
  ASSERT_EQ(system.alerts.size(), 1u);
  // rfind with position 0 tests whether the message starts with the text; whatever follows it is
  // ignored.
  EXPECT_EQ(system.alerts[0].message.rfind("Could not initialize Direct3D.", 0), 0u);
}
