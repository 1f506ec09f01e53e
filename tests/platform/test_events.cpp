/*
 * Builds SDL events by hand and checks which window messages translateEvent makes of them, without
 * a real window or video. Small builders fill in the event fields, the fixture's run passes a
 * sequence through one EventLayerState, and show turns the messages into text for comparison. The
 * state carries modifiers, focus and the main window from one event to the next, so the order of
 * events within a case matters. The last tests check the scancode to Mac key code mapping against
 * platform::TranslatedCodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/p_window.h"
#include "platform/sdl/sdl_events.h"

using platform::EventLayerState;
using platform::makeLParam;
using platform::translateEvent;
using platform::WindowMessage;

namespace {

// W is used as an opaque handle to compare, and kId is what ties an event to it.
int g_window;  // stands for the main window
const platform::WindowRef W = &g_window;
constexpr uint32_t kId = 7;

// sym is what SDL's keymap gives the key (the keymap itself needs the video subsystem).
SDL_Event key(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE, Uint8 repeat = 0, SDL_Keycode sym = 0) {
  // mod is the whole modifier state at the time of the event, as SDL reports it, so a case can
  // show Shift held without sending a Shift key event.
  SDL_Event e{};
  e.key.type = type;
  e.key.windowID = kId;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event button(Uint32 type, Uint8 which, Uint8 clicks, int x, int y, uint32_t windowId = kId) {
  SDL_Event e{};
  e.button.type = type;
  e.button.windowID = windowId;
  e.button.button = which;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = clicks;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = kId;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

SDL_Event window(SDL_WindowEventID id, int d1 = 0, int d2 = 0) {
  SDL_Event e{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.windowID = kId;
  // data1 and data2 carry the width and height for a size event and the x and y for a move; other
  // cases leave them 0.
  e.window.event = Uint8(id);
  e.window.data1 = d1;
  e.window.data2 = d2;
  return e;
}

SDL_Event quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

// Text makes a mismatch readable and compares order and count at once: {W, 5, 2, 0} becomes
// "{W,5,2,0}". A null window shows as 0 and a handle other than W as ?.
std::string show(const std::vector<WindowMessage>& ms) {
  std::string s;
  for (const WindowMessage& m : ms)
    s += "{" + std::string(m.window == W ? "W" : m.window ? "?" : "0") + "," + std::to_string(m.msg) + "," +
         std::to_string(m.wParam) + "," + std::to_string(m.lParam) + "}";
  return s;
}

struct EventsFixture : ::testing::Test {
  EventLayerState st;
  void SetUp() override {
    st.window = W;
    st.windowId = kId;
    platform::lastMouseDeltaX = platform::lastMouseDeltaY = 0;
  }
  // Uses the fixture's st without resetting it, so successive calls within a test continue from
  // the focus and modifiers the previous one left.
  std::vector<WindowMessage> run(const std::vector<SDL_Event>& events) {
    std::vector<WindowMessage> all;
    for (const SDL_Event& e : events)
      for (const WindowMessage& m : translateEvent(e, st)) all.push_back(m);
    return all;
  }
};

TEST_F(EventsFixture, EventsToMessagesTable) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<WindowMessage> expected;
  };
  // Modifier messages follow the change in modifier state, ahead of the key itself: A pressed with
  // Shift in mod gives 16 down, 0x41 down, then the character 'A'. An SDL button event has no
  // modifier field, so a control-click needs the earlier key event. Sizes and moves pack two
  // halves: 800 by 600 becomes 800 + 600 * 65536 = 39322400.
  const Case cases[] = {
      {"control-click is a right click with MK_CONTROL",
       {key(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, KMOD_LCTRL), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 10, 20)},
       {{nullptr, 256, 17, 0}, {W, 516, 10, makeLParam(10, 20)}}},
      {"double click",
       {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 3, 4), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 3, 4),
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 3, 4)},
       {{W, 513, 1, makeLParam(3, 4)}, {W, 514, 0, makeLParam(3, 4)}, {W, 515, 1, makeLParam(3, 4)}}},
      {"shift-click with the secondary button",
       {key(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT, KMOD_RSHIFT), button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 0, 0),
        button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 0, 0)},
       {{nullptr, 256, 16, 0}, {W, 516, 6, 0}, {W, 517, 4, 0}}},
      {"middle double click is a right double click",
       {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 1, 1)},
       {{W, 518, 2, makeLParam(1, 1)}}},
      {"extra buttons are not translated", {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1, 1)}, {}},
      {"shift down and up",
       {key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT), key(SDL_KEYUP, SDL_SCANCODE_LSHIFT)},
       {{nullptr, 256, 16, 0}, {nullptr, 257, 16, 0}}},
      {"A up", {key(SDL_KEYUP, SDL_SCANCODE_A)}, {{nullptr, 257, 0x41, 0}}},
      {"A down with its character", {key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 0, SDLK_a)}, {{nullptr, 256, 0x41, 0}, {nullptr, 258, 'a', 0}}},
      {"shifted A",
       {key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT, 0, SDLK_a)},
       {{nullptr, 256, 16, 0}, {nullptr, 256, 0x41, 0}, {nullptr, 258, 'A', 0}}},
      {"auto-repeat sends nothing", {key(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_NONE, 1)}, {}},
      {"return and keypad enter", {key(SDL_KEYUP, SDL_SCANCODE_RETURN), key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER)},
       {{nullptr, 257, 0x0D, 0}, {nullptr, 257, 0x0D, 0}}},
      {"alt is command", {key(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_RALT), key(SDL_KEYUP, SDL_SCANCODE_RALT)},
       {{nullptr, 256, 18, 0}, {nullptr, 257, 18, 0}}},
      {"caps lock follows the lock, not the key",
       {key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS), key(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS),
        key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK), key(SDL_KEYUP, SDL_SCANCODE_CAPSLOCK)},
       {{nullptr, 256, 20, 0}, {nullptr, 257, 20, 0}}},
      {"modifiers change in the order command, shift, control",
       {key(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT, 0, SDLK_b)},
       {{nullptr, 256, 18, 0}, {nullptr, 256, 16, 0}, {nullptr, 256, 17, 0}, {nullptr, 256, 0x42, 0},
        {nullptr, 258, 'B', 0}}},
      {"keys without a character", {key(SDL_KEYDOWN, SDL_SCANCODE_UP, KMOD_NONE, 0, SDLK_UP)},
       {{nullptr, 256, 0x26, 0}, {nullptr, 258, 0, 0}}},
      {"keys without a Mac code send nothing", {key(SDL_KEYDOWN, SDL_SCANCODE_F13)}, {}},
      {"maximise", {window(SDL_WINDOWEVENT_MAXIMIZED)}, {{W, 5, 2, 0}}},
      {"close button", {window(SDL_WINDOWEVENT_CLOSE)}, {{W, 16, 0, 0}}},
      {"focus lost", {window(SDL_WINDOWEVENT_FOCUS_LOST)}, {{W, 6, 0, 0}, {nullptr, 28, 0, 0}}},
      {"focus gained", {window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {{nullptr, 28, 1, 0}, {W, 6, 1, 0}}},
      {"exposed", {window(SDL_WINDOWEVENT_EXPOSED)}, {{W, 15, 0, 0}}},
      {"shown and hidden", {window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_HIDDEN)},
       {{W, 24, 1, 0}, {W, 24, 0, 0}}},
      {"size", {window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)}, {{W, 5, 0, 800 + (600L << 16)}}},
      {"move", {window(SDL_WINDOWEVENT_MOVED, 30, 40)}, {{W, 3, 0, 30 + (40L << 16)}}},
      {"enter and leave are not translated", {window(SDL_WINDOWEVENT_ENTER), window(SDL_WINDOWEVENT_LEAVE)}, {}},
      {"quit", {quit()}, {{nullptr, 18, 0, 0}}},
      {"motion", {motion(5, 7, 3, -2)}, {{W, 512, 0, makeLParam(5, 7)}}},
      {"another window's events", {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 1, 99)}, {}},
      {"no input while another application is in front",
       {window(SDL_WINDOWEVENT_FOCUS_LOST), key(SDL_KEYDOWN, SDL_SCANCODE_A),
        button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 1), window(SDL_WINDOWEVENT_EXPOSED)},
       {{W, 6, 0, 0}, {nullptr, 28, 0, 0}, {W, 15, 0, 0}}},
  };
  for (const Case& c : cases) {
    // The first case ends with Control still down; without a fresh state the double click after it
    // would come out as a control-click. SetUp then puts the window and its ID back.
    st = EventLayerState{};
    SetUp();
    EXPECT_EQ(show(run(c.events)), show(c.expected)) << c.name;
  }
}

TEST_F(EventsFixture, MouseMovementIsSummedOnlyWhileInFront) {
  run({motion(5, 7, 3, -2), motion(9, 1, 4, -6)});
  EXPECT_EQ(platform::lastMouseDeltaX, 7);
  EXPECT_EQ(platform::lastMouseDeltaY, -8);
  // The 50, 50 made without focus is dropped, not held back: after focus returns the next 1 gives
  // 7 + 1 = 8.
  run({window(SDL_WINDOWEVENT_FOCUS_LOST), motion(0, 0, 50, 50)});
  EXPECT_EQ(platform::lastMouseDeltaX, 7);
  run({window(SDL_WINDOWEVENT_FOCUS_GAINED), motion(0, 0, 1, 1)});
  EXPECT_EQ(platform::lastMouseDeltaX, 8);
}

TEST_F(EventsFixture, PointsOutsideTheContentKeepTheirLow16Bits) {
  // -1 keeps 0xFFFF in the low half and -2 keeps 0xFFFE in the high half. Where long has 64 bits
  // the expected value is positive, so the sign must not spread into the upper bits.
  auto ms = run({motion(-1, -2, 0, 0)});
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].lParam, 0xFFFEFFFFL);
}

TEST_F(EventsFixture, WithoutMainWindowOnlyQuitIsTranslated) {
  // SetUp has already installed W, so the default state is put back to leave no main window. The
  // close and the key then vanish, and the quit, which belongs to no window, remains.
  st = EventLayerState{};
  EXPECT_EQ(show(run({window(SDL_WINDOWEVENT_CLOSE), key(SDL_KEYDOWN, SDL_SCANCODE_A), quit()})),
            show({{nullptr, 18, 0, 0}}));
}

// Left and right Shift, and left and right Control, keep separate codes, while both Alt keys share
// 55. -1 marks a scancode without a Mac code; 0 can't do that, since it is the A key.
TEST(KeyCodes, ScancodesToMacCodes) {
  struct Case {
    SDL_Scancode sc;
    int mac;
  } const cases[] = {
      {SDL_SCANCODE_A, 0},        {SDL_SCANCODE_S, 1},         {SDL_SCANCODE_Z, 6},        {SDL_SCANCODE_EQUALS, 24},
      {SDL_SCANCODE_RETURN, 36},  {SDL_SCANCODE_KP_ENTER, 76}, {SDL_SCANCODE_TAB, 48},     {SDL_SCANCODE_SPACE, 49},
      {SDL_SCANCODE_BACKSPACE, 51}, {SDL_SCANCODE_ESCAPE, 53}, {SDL_SCANCODE_LALT, 55},    {SDL_SCANCODE_RALT, 55},
      {SDL_SCANCODE_LSHIFT, 56},  {SDL_SCANCODE_RSHIFT, 60},   {SDL_SCANCODE_CAPSLOCK, 57}, {SDL_SCANCODE_LCTRL, 59},
      {SDL_SCANCODE_RCTRL, 62},   {SDL_SCANCODE_KP_PLUS, 69},  {SDL_SCANCODE_KP_0, 82},    {SDL_SCANCODE_KP_9, 92},
      {SDL_SCANCODE_F1, 122},     {SDL_SCANCODE_F12, 111},     {SDL_SCANCODE_DELETE, 117}, {SDL_SCANCODE_UP, 126},
      {SDL_SCANCODE_LGUI, -1},    {SDL_SCANCODE_F13, -1},      {SDL_SCANCODE_UNKNOWN, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::macKeyCode(c.sc), c.mac) << SDL_GetScancodeName(c.sc);
}

// The scancode table is the Mac table read backwards: every mapped scancode lands on a
// code whose virtual key is its own, and every Mac key with a virtual key is reachable.
TEST(KeyCodes, InvertsTheMacTable) {
  bool reached[128] = {};
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    int mac = platform::macKeyCode(SDL_Scancode(sc));
    if (mac < 0) continue;
    // Must be fatal, because mac indexes TranslatedCodes and reached next.
    ASSERT_LT(mac, 128);
    EXPECT_NE(platform::TranslatedCodes[mac], 0u) << SDL_GetScancodeName(SDL_Scancode(sc));
    reached[mac] = true;
  }
  // Compares both ways: a code with a virtual key but no scancode fails here, as does one reached
  // without a virtual key.
  for (int c = 0; c < 128; ++c) EXPECT_EQ(reached[c], platform::TranslatedCodes[c] != 0) << "Mac code " << c;
}

}  // namespace
