/*
 * Runs the SDL side of the platform layer against a real window on SDL's offscreen driver. The
 * fixture creates a window whose procedure, recordingProc, stores messages in globals; tests then
 * inject SDL events, directly through dispatchSdlEvent or by way of the queue that runEventLoop
 * reads, and look at the recorded messages or at SdlInput's polls. SDL's video, the recorded
 * messages, the screen transform and the cursor are shared between tests, so what one leaves
 * behind can reach the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/p_window.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/sdl_windows.h"
#include "test_support.h"

namespace {

struct Received {
  platform::WindowRef window;
  unsigned int msg, wParam;
  long lParam;
};

std::vector<Received> g_received;
platform::CreateStruct g_created;
std::string g_createdTitle;
platform::SdlSystem* g_loop = nullptr;

int32_t recordingProc(platform::WindowRef w, unsigned int msg, unsigned int wParam, long lParam) {
  g_received.push_back({w, msg, wParam, lParam});
  if (msg == platform::WM_CREATE) {
    // The struct is copied while WM_CREATE is being handled, because lParam carries a pointer to
    // it; the title goes into its own string for the same reason.
    g_created = *reinterpret_cast<const platform::CreateStruct*>(lParam);
    g_createdTitle = g_created.lpszName;
  }
  // The application ends the loop on close, as its message handler does.
  if (msg == platform::WM_CLOSE && g_loop) g_loop->quitEventLoop();
  return 0;
}

// A real SDL window on the offscreen driver (EGL on Mesa, no X server).
struct SdlWindowFixture : ::testing::Test {
  // Set when the fixture is built, so the driver is chosen before SetUp starts SDL's video, which
  // reads the variable at that point.
  testsupport::ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  testsupport::ScopedEnv display{"DISPLAY", nullptr};
  platform::SdlWindows windows;
  platform::WindowRef window = nullptr;

  void SetUp() override {
    g_received.clear();
    // Video stays up after the first test of the fixture, so later ones pass over the start and
    // just make a window. A skip here leaves window null, which TearDown allows for.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
      SDL_GL_LoadLibrary(nullptr);
    }
    // Its address is handed over as the creation parameter and must come back unchanged in
    // lpCreateParams.
    int marker = 0;
    ASSERT_EQ(windows.createWindow(40, 30, 320, 240, "Wyckholt", recordingProc, &marker, &window), 1)
        << platform::windowError();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(g_created.lpCreateParams, &marker);
  }
  // SDL's video and the GL library stay loaded for the process: unloaded, Mesa's own
  // allocations would be reported as leaks of an unknown module.
  void TearDown() override {
    if (window) windows.dispose(window);
  }
  SDL_Window* sdl() { return static_cast<SDL_Window*>(window); }
  std::vector<unsigned int> messages() {
    std::vector<unsigned int> ms;
    for (const Received& r : g_received) ms.push_back(r.msg);
    return ms;
  }
  SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(sdl());
    e.window.event = Uint8(id);
    return e;
  }
};

TEST_F(SdlWindowFixture, CreatesTheWindowForAGl21CompatibilityContext) {
  ASSERT_FALSE(g_received.empty());
  EXPECT_EQ(g_received[0].msg, platform::WM_CREATE);
  EXPECT_EQ(g_received[0].window, window);
  EXPECT_EQ(g_created.cx, 320);
  EXPECT_EQ(g_created.cy, 240);
  EXPECT_EQ(g_created.x, 40);
  EXPECT_EQ(g_created.y, 30);
  EXPECT_EQ(g_createdTitle, "Wyckholt");
  EXPECT_STREQ(SDL_GetWindowTitle(sdl()), "Wyckholt");
  int w = 0, h = 0;
  SDL_GetWindowSize(sdl(), &w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  Uint32 flags = SDL_GetWindowFlags(sdl());
  EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
  EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(platform::sdlMainWindow(), sdl());

  SDL_GLContext ctx = SDL_GL_CreateContext(sdl());
  ASSERT_NE(ctx, nullptr) << SDL_GetError();
  // (The offscreen driver draws into a single-buffered pbuffer, so double buffering
  // can't be read back here.)
  int profile = 0, depth = -1, stencil = -1;
  // SDL_GL_CreateContext has made ctx current, which these queries need. Depth and stencil start
  // at -1, so a query that writes nothing can't pass for 0.
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth);
  SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
  EXPECT_EQ(profile, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  EXPECT_EQ(depth, 0);
  EXPECT_EQ(stencil, 0);
  SDL_GL_DeleteContext(ctx);
}

TEST_F(SdlWindowFixture, DisposeSendsDestroyAndStopsTheMessages) {
  g_received.clear();
  windows.dispose(window);
  EXPECT_EQ(messages(), std::vector<unsigned int>{platform::WM_DESTROY});
  EXPECT_EQ(platform::sdlMainWindow(), nullptr);
  SDL_Event e = windowEvent(SDL_WINDOWEVENT_CLOSE);
  // Keeps TearDown from disposing of the window a second time.
  window = nullptr;
  platform::dispatchSdlEvent(e);
  EXPECT_EQ(g_received.size(), 1u);
}

TEST_F(SdlWindowFixture, EventLoopDeliversMessagesAndEndsOnClose) {
  platform::SdlSystem loop;
  // Lets recordingProc end the loop when WM_CLOSE arrives. It points to a local, so it is cleared
  // once the loop has returned.
  g_loop = &loop;
  g_received.clear();
  SDL_Event expose = windowEvent(SDL_WINDOWEVENT_EXPOSED), close = windowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_PushEvent(&expose);
  SDL_PushEvent(&close);
  int ticks = 0;
  loop.runEventLoop(10.0, 1.0, [&] { ++ticks; });
  g_loop = nullptr;
  EXPECT_EQ(ticks, 0);
  std::vector<unsigned int> ms = messages();
  // Events left from creating the window may come first, so the last two messages are compared
  // rather than the whole list.
  ASSERT_GE(ms.size(), 2u);
  EXPECT_EQ(ms[ms.size() - 2], platform::WM_PAINT);
  EXPECT_EQ(ms.back(), platform::WM_CLOSE);
}

TEST_F(SdlWindowFixture, QuitReachesTheWindowThenEndsTheLoop) {
  platform::SdlSystem loop;
  g_received.clear();
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  // g_loop is null here: SDL_QUIT has to end the loop without recordingProc's help, after WM_QUIT
  // has been passed to it with a null window.
  loop.runEventLoop(10.0, 1.0, [] {});
  ASSERT_FALSE(g_received.empty());
  EXPECT_EQ(g_received.back().msg, platform::WM_QUIT);
  EXPECT_EQ(g_received.back().window, nullptr);
}

// A tap delivers press and release between two polls: the polls still see both.
TEST_F(SdlWindowFixture, ButtonTapBetweenTwoPollsReachesThePolls) {
  platform::SdlInput input;
  input.pollButtons();
  SDL_Event down{}, up{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.windowID = SDL_GetWindowID(sdl());
  down.button.button = SDL_BUTTON_RIGHT;
  down.button.clicks = 1;
  up = down;
  up.type = SDL_MOUSEBUTTONUP;
  platform::dispatchSdlEvent(down);
  platform::dispatchSdlEvent(up);
  // The first poll shows the press although the release has already been dispatched; the release
  // waits for the second.
  EXPECT_EQ(input.pollButtons(), uint32_t(platform::BUTTON_SECONDARY));
  EXPECT_EQ(input.pollButtons(), 0u);
}

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc) {
  SDL_Event e{};
  // No window ID is filled in, so the key polls have to take these events without matching them to
  // the window.
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = sc;
  return e;
}

TEST_F(SdlWindowFixture, KeyPressesAndReleasesReachThePollsInOrder) {
  platform::SdlInput input;
  input.pollKeyMap();
  // Right Alt is Command (55); a release and a press of A (0) between two polls.
  platform::dispatchSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT));
  platform::dispatchSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  EXPECT_FALSE(platform::keyMapHas(input.keyMap(), 55)) << "the live map knows no injected events";
  platform::KeyMap m = input.pollKeyMap();
  EXPECT_TRUE(platform::keyMapHas(m, 55));
  EXPECT_TRUE(platform::keyMapHas(m, 0));
  // A is down at this point, so its release, press and release need three polls to be seen; the
  // release of Alt is out by the fourth.
  platform::dispatchSdlEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  platform::dispatchSdlEvent(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
  platform::dispatchSdlEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_A));
  platform::dispatchSdlEvent(keyEvent(SDL_KEYUP, SDL_SCANCODE_RALT));
  std::vector<bool> a;
  for (int i = 0; i < 3; ++i) a.push_back(platform::keyMapHas(input.pollKeyMap(), 0));
  EXPECT_EQ(a, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(platform::keyMapHas(input.pollKeyMap(), 55));
  // Auto-repeat is no new press.
  SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_B);
  repeat.key.repeat = 1;
  platform::dispatchSdlEvent(repeat);
  EXPECT_FALSE(platform::keyMapHas(input.pollKeyMap(), 11));
}

// A size event: the pointer is mapped with the window's new drawable from then on, before
// the device's next scene.
TEST_F(SdlWindowFixture, SizeEventsCarryTheDrawableToTheScreenTransform) {
  platform::setScreenTransform(platform::ScreenTransform{});
  // The window itself is resized as well as the event being filled in, so both say 400 by 300. The
  // logical width stays 1024, as a size event changes the drawable alone.
  SDL_SetWindowSize(sdl(), 400, 300);
  SDL_Event e = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  e.window.data1 = 400;
  e.window.data2 = 300;
  platform::dispatchSdlEvent(e);
  EXPECT_EQ(platform::screenTransform().drawableWidth, 400);
  EXPECT_EQ(platform::screenTransform().drawableHeight, 300);
  EXPECT_EQ(platform::screenTransform().logicalWidth, 1024);
  platform::setScreenTransform(platform::ScreenTransform{});
}

TEST_F(SdlWindowFixture, MovedPointerIsReadBackInContentPixels) {
  platform::SdlInput input;
  input.moveCursor(123, 45);
  // The window was created at 40, 30; that offset must be applied in both directions or in neither
  // for 123, 45 to come back.
  platform::Point p = input.cursorPosition();
  EXPECT_EQ(p.x, 123);
  EXPECT_EQ(p.y, 45);
  input.setThemeCursor(0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  input.showSystemCursor(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  // Cursor visibility belongs to SDL as a whole, so it is turned on again for later tests.
  input.showSystemCursor(true);
}

TEST(SdlLoop, RunsAndQuitsWithoutAWindow) {
  platform::SdlSystem loop;
  // The events subsystem is enough for SDL_PushEvent; with no window to receive a message, the
  // quit must still end the loop.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  loop.runEventLoop(10.0, 1.0, [] {});
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SdlInput, ButtonBits) {
  // SDL numbers the middle button before the right one, so its mask can't be copied over: right is
  // 4 in SDL and 2 in the platform's bits, while middle is 2 and becomes 4. The first extra button
  // gives no bit.
  EXPECT_EQ(platform::buttonBits(SDL_BUTTON_LMASK), uint32_t(platform::BUTTON_PRIMARY));
  EXPECT_EQ(platform::buttonBits(SDL_BUTTON_RMASK), uint32_t(platform::BUTTON_SECONDARY));
  EXPECT_EQ(platform::buttonBits(SDL_BUTTON_MMASK), uint32_t(platform::BUTTON_TERTIARY));
  EXPECT_EQ(platform::buttonBits(SDL_BUTTON_X1MASK), 0u);
}

}  // namespace
