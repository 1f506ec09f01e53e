/*
 * Feeds scripted keys, buttons, cursor positions and mouse deltas to aInputServer and checks what
 * it reports after each poll. A typical test changes the TestInput, calls readEvents() and then
 * asks the server, because key and button states step forward only in a poll. The cursor position
 * can also change between polls, when the pointer is set or the screen transform changes. The
 * transform and the last mouse deltas are globals of the platform layer, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "orvex/input/a_inputserver.h"
#include "platform/double/test_input.h"
#include "platform/p_window.h"
#include "platform/sdl/sdl_events.h"

using platform::BUTTON_PRIMARY;
using platform::BUTTON_SECONDARY;
using platform::BUTTON_TERTIARY;

namespace {

// Two cursor animations without images: the server keeps a playing copy of the one shown.
aAnim g_animA, g_animB;
aAnim* const kAnimA = &g_animA;
aAnim* const kAnimB = &g_animB;

platform::ScreenTransform transform(int lw, int lh, int dw, int dh) {
  platform::ScreenTransform t;
  t.logicalWidth = lw;
  t.logicalHeight = lh;
  t.drawableWidth = dw;
  t.drawableHeight = dh;
  return t;
}

// The member order matters: the scripted input is installed before the application and the server
// are built. Destruction runs the other way, so the server goes while the application it
// registered with still exists.
struct InputFixture : ::testing::Test {
  platform::TestInput input;
  platform::ScopedInput useInput{input};
  aApplication app;
  aInputServer is;

  // A transform left behind by one test would scale the cursor positions of the next.
  InputFixture() { platform::setScreenTransform(platform::ScreenTransform{}); }
  void SetUp() override { platform::lastMouseDeltaX = platform::lastMouseDeltaY = 0; }
  void TearDown() override { platform::setScreenTransform(platform::ScreenTransform{}); }
};

// The newest server takes over the application's pointer. Its destructor clears the pointer and
// does not put the earlier server back, which is why the result is null although `is` still lives.
TEST_F(InputFixture, RegistersWithTheApplication) {
  EXPECT_EQ(app.kernel_is, &is);
  EXPECT_TRUE(is.isCursorShowed());
  {
    aInputServer second;
    EXPECT_EQ(app.kernel_is, &second);
  }
  EXPECT_EQ(app.kernel_is, nullptr);
}

// A key is ks_down for the first poll that finds it held, ks_pressed while it stays held, ks_up
// for one poll after the release and then ks_none. isKeyPressed() covers both ks_down and
// ks_pressed, hence frames 0 to 2.
TEST_F(InputFixture, KeyHeldForThreeFramesThenReleased) {
  const bool held[] = {true, true, true, false, false};
  const aInputServer::KEY_STATE expected[] = {aInputServer::ks_down, aInputServer::ks_pressed,
                                              aInputServer::ks_pressed, aInputServer::ks_up, aInputServer::ks_none};
  for (int frame = 0; frame < 5; ++frame) {
    input.setKey(36, held[frame]);
    is.readEvents();
    EXPECT_EQ(is.keyStateBuffer[36], expected[frame]) << "frame " << frame;
    EXPECT_EQ(is.isKeyDownNow(36), frame == 0);
    EXPECT_EQ(is.isKeyDownNow(), frame == 0);
    EXPECT_EQ(is.isKeyPressed(36), frame < 3);
    // Key 1 is never held here, so the two-key forms must be satisfied by either of their keys.
    // The next line gives the pair in the other order.
    EXPECT_EQ(is.isKeyPressed(1, 36), frame < 3);
    EXPECT_EQ(is.isKeyDownNow(36, 1), frame == 0);
  }
}

// The second frame presses a button that is already down, which must not count as a new press.
// Index 2 is the tertiary button.
TEST_F(InputFixture, ButtonStepsLikeKeys) {
  const uint32_t held[] = {BUTTON_TERTIARY, BUTTON_TERTIARY, 0, 0};
  for (int frame = 0; frame < 4; ++frame) {
    if (held[frame])
      input.pressButtons(held[frame]);
    else
      input.releaseButtons(BUTTON_TERTIARY);
    is.readEvents();
    EXPECT_EQ(is.isMouseButtonDownNow(2), frame == 0) << frame;
    EXPECT_EQ(is.isMouseButtonDownNow(), frame == 0) << frame;
    EXPECT_EQ(is.isMouseButtonPressed(2), frame < 2) << frame;
    EXPECT_EQ(is.isMouseButtonUpNow(2), frame == 2) << frame;
    EXPECT_FALSE(is.isMouseButtonPressed(0));
  }
}

TEST_F(InputFixture, KeysWithoutAnIndexAreNeverReported) {
  // Both Option keys, right Command, unused codes and Help (127, which the shared index
  // ends with, no key produces).
  for (int code : {58, 61, 10, 52, 54, 63, 114}) {
    input.setKey(code, true);
    is.readEvents();
    EXPECT_FALSE(is.isKeyDownNow()) << code;
    // The whole buffer is searched, so a key without an index cannot slip in under some other one.
    for (int k = 0; k < 256; ++k) EXPECT_EQ(is.keyStateBuffer[k], aInputServer::ks_none) << code << " " << k;
    input.setKey(code, false);
  }
}

// Everything is held down first, so a false answer can only come from the range check and not from
// an idle key. 256 and 3 are the first indices past the keys and the buttons.
TEST_F(InputFixture, OutOfRangeQueriesAreFalse) {
  input.keys.fill(0xFF);
  input.pressButtons(BUTTON_PRIMARY | BUTTON_SECONDARY | BUTTON_TERTIARY);
  is.readEvents();
  for (int k : {-1, 256, 100000}) {
    EXPECT_FALSE(is.isKeyPressed(k));
    EXPECT_FALSE(is.isKeyDownNow(k));
  }
  for (int b : {-1, 3}) {
    EXPECT_FALSE(is.isMouseButtonPressed(b));
    EXPECT_FALSE(is.isMouseButtonDownNow(b));
    EXPECT_FALSE(is.isMouseButtonUpNow(b));
  }
}

// Codes 59 and 62 are the left and right Control keys. A primary click with either held reports
// button 1 as well as button 0, not instead of it.
TEST_F(InputFixture, ControlClickIsBothButtons) {
  for (int control : {59, 62}) {
    input.setKey(control, true);
    input.pressButtons(BUTTON_PRIMARY);
    is.readEvents();
    EXPECT_TRUE(is.isMouseButtonDownNow(0)) << control;
    EXPECT_TRUE(is.isMouseButtonDownNow(1)) << control;
    input.releaseButtons(BUTTON_PRIMARY);
    input.setKey(control, false);
    // This poll brings the button up, so the next Control key starts with a fresh press.
    is.readEvents();
    EXPECT_TRUE(is.isMouseButtonUpNow(1)) << control;
  }
  input.setKey(59, true);
  is.readEvents();
  EXPECT_FALSE(is.isMouseButtonPressed(1)) << "Control alone is no click";
}

// Sampling the buttons only at poll time would miss this click. The press is remembered for the
// next poll, and the release is reported one poll later, so the click passes through down and up
// like a slow one.
TEST_F(InputFixture, TapBetweenTwoPollsIsSeenOnce) {
  is.readEvents();
  input.pressButtons(BUTTON_PRIMARY);
  input.releaseButtons(BUTTON_PRIMARY);
  is.readEvents();
  EXPECT_TRUE(is.isMouseButtonDownNow(0));
  is.readEvents();
  EXPECT_TRUE(is.isMouseButtonUpNow(0));
  is.readEvents();
  EXPECT_FALSE(is.isMouseButtonPressed(0));
  EXPECT_FALSE(is.isMouseButtonUpNow(0));
}

// Code 0 is a real key on the Mac (the letter A), so it also shows that zero is not taken for "no
// key".
TEST_F(InputFixture, KeyTapBetweenTwoPollsIsSeenOnce) {
  is.readEvents();
  input.setKey(0, true);
  input.setKey(0, false);
  is.readEvents();
  EXPECT_TRUE(is.isKeyDownNow(0));
  is.readEvents();
  EXPECT_EQ(is.keyStateBuffer[0], aInputServer::ks_up);
  is.readEvents();
  EXPECT_EQ(is.keyStateBuffer[0], aInputServer::ks_none);
}

// Command goes down one poll earlier, so it is already ks_pressed when Return reaches ks_down. The
// chord therefore asks for one key held and the other newly down.
TEST_F(InputFixture, CommandReturnIsTheFullScreenChord) {
  input.setKey(55, true);
  is.readEvents();
  input.setKey(36, true);
  is.readEvents();
  EXPECT_TRUE(is.isKeyPressed(55));
  EXPECT_TRUE(is.isKeyDownNow(36));
}

// An inactive application freezes the states: the key stays at ks_down through two polls although
// it was released. The pending input is not consumed either, so the first active poll delivers the
// release, the click and the movement of 9 together.
TEST_F(InputFixture, NothingChangesWhileTheApplicationIsInactive) {
  input.setKey(0, true);
  is.readEvents();
  app.isActive = false;
  input.setKey(0, false);
  input.pressButtons(BUTTON_PRIMARY);
  platform::lastMouseDeltaX = 9;
  is.readEvents();
  is.readEvents();
  EXPECT_TRUE(is.isKeyDownNow(0));
  EXPECT_FALSE(is.isMouseButtonPressed(0));
  app.isActive = true;
  is.readEvents();
  EXPECT_EQ(is.keyStateBuffer[0], aInputServer::ks_up);
  EXPECT_TRUE(is.isMouseButtonDownNow(0));
  EXPECT_EQ(is.getMouseDx(), 9);
}

// The poll takes the accumulated movement and zeroes the globals. Without that, the same 5 and -3
// would be reported again by the next poll.
TEST_F(InputFixture, MouseMovementIsTakenOncePerPoll) {
  platform::lastMouseDeltaX = 5;
  platform::lastMouseDeltaY = -3;
  is.readEvents();
  EXPECT_EQ(is.getMouseDx(), 5);
  EXPECT_EQ(is.getMouseDy(), -3);
  EXPECT_EQ(platform::lastMouseDeltaX, 0);
  EXPECT_EQ(platform::lastMouseDeltaY, 0);
  is.readEvents();
  EXPECT_EQ(is.getMouseDx(), 0);
  EXPECT_EQ(is.getMouseDy(), 0);
  EXPECT_EQ(is.getMouseWheelDelta(), 0.0f);
}

// In full screen the picture is scaled by 1280 / 1024 = 1.25 to 1280 x 960, leaving bars of 32
// above and below. Content point (1279, 991) becomes 1279 / 1.25 = 1023 and (991 - 32) / 1.25 =
// 767, fractions dropped. The point in the upper bar gives -32 / 1.25 = -25.6, cut towards zero to
// -25. Positions outside the picture are not clamped.
TEST_F(InputFixture, CursorInGameCoordinates) {
  struct Case {
    const char* name;
    platform::ScreenTransform t;
    platform::Point content;
    int x, y;
  } const cases[] = {
      {"one to one", transform(1024, 768, 1024, 768), {100, 50}, 100, 50},
      {"half-size window", transform(1024, 768, 512, 384), {100, 50}, 200, 100},
      {"full screen 1280x1024, top of the picture", transform(1024, 768, 1280, 1024), {640, 32}, 512, 0},
      {"full screen, bottom-right pixel", transform(1024, 768, 1280, 1024), {1279, 991}, 1023, 767},
      {"full screen, in the bar above", transform(1024, 768, 1280, 1024), {0, 0}, 0, -25},
      {"left of the window", transform(1024, 768, 1024, 768), {-10, 800}, -10, 800},
  };
  for (const Case& c : cases) {
    platform::setScreenTransform(c.t);
    input.cursor = c.content;
    is.readEvents();
    int x = 0, y = 0;
    is.getMouseCursorPos(x, y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
  }
}

// The window is half the game's size, so (200, 100) moves the pointer to (100, 50). The game
// position is valid at once, before a poll, and the poll that reads the pointer back must arrive
// at the same numbers.
TEST_F(InputFixture, SetCursorPosMovesThePointerThroughTheTransform) {
  platform::setScreenTransform(transform(1024, 768, 512, 384));
  is.setMouseCursorPos(200, 100);
  ASSERT_EQ(input.moves.size(), 1u);
  EXPECT_EQ(input.moves[0].x, 100);
  EXPECT_EQ(input.moves[0].y, 50);
  int x = 0, y = 0;
  is.getMouseCursorPos(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  is.readEvents();
  is.getMouseCursorPos(x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
}

// The server recognises a repeated animation by the pointer it was given, not by its playing copy,
// whose address differs. The offsets 3 and 4 are subtracted from the position: 100 - 3 = 97 and 50
// - 4 = 46. The system cursor is hidden while an animation is shown.
TEST_F(InputFixture, SameAnimationTwiceRemovesTheCursor) {
  is.loadMouseCursor(kAnimA, 3, 4);
  ASSERT_NE(app.kernel_gfxCursor, nullptr);
  EXPECT_NE(app.kernel_gfxCursor, kAnimA);
  EXPECT_TRUE(app.kernel_gfxCursor->isPlaying());
  int cx = 0, cy = 0;
  is.setMouseCursorPos(100, 50);
  EXPECT_TRUE(is.gfxCursorPosition(cx, cy));
  EXPECT_EQ(cx, 97);
  EXPECT_EQ(cy, 46);
  EXPECT_EQ(is.curs_x, 3);
  EXPECT_EQ(is.curs_y, 4);
  EXPECT_FALSE(input.systemCursorShown);
  is.loadMouseCursor(kAnimA, 3, 4);
  EXPECT_EQ(app.kernel_gfxCursor, nullptr);
  EXPECT_TRUE(input.systemCursorShown);
  EXPECT_FALSE(is.gfxCursorPosition(cx, cy));
  is.loadMouseCursor(kAnimB, 0, 0);
  EXPECT_NE(app.kernel_gfxCursor, nullptr);
  // Null removes the cursor and also forgets the animation, so loading kAnimB again shows it
  // instead of switching it off.
  is.loadMouseCursor(nullptr, 0, 0);
  EXPECT_EQ(app.kernel_gfxCursor, nullptr);
  is.loadMouseCursor(kAnimB, 0, 0);
  EXPECT_NE(app.kernel_gfxCursor, nullptr);
}

TEST_F(InputFixture, SystemCursorReplacesTheAnimation) {
  is.loadMouseCursor(kAnimA, 0, 0);
  is.setSystemCursor(4);
  EXPECT_EQ(app.kernel_gfxCursor, nullptr);
  EXPECT_EQ(app.kernel_sysCursor, 4);
  // The number reaches the platform unchanged and only once.
  EXPECT_EQ(input.themeCursors, std::vector<int>{4});
  EXPECT_TRUE(input.systemCursorShown);
  // The animation counts as new again.
  is.loadMouseCursor(kAnimA, 0, 0);
  EXPECT_NE(app.kernel_gfxCursor, nullptr);
}

// A change of the screen transform (a mode change) moves the picture under a still
// pointer: the game position follows at once, so the cursor drawn in that frame is at the
// pointer, not where the old mapping put it.
TEST_F(InputFixture, TransformChangeFindsThePointerAnew) {
  is.loadMouseCursor(kAnimA, 1, 1);
  platform::setScreenTransform(transform(1024, 768, 1024, 768));
  input.cursor = {300, 200};
  is.readEvents();
  // Into full screen at 1280x1024: the window moved, the pointer stayed on the screen.
  input.cursor = {640, 512};
  // No readEvents() follows, so the new position has to be found without a poll. With bars of 32
  // and a scale of 1.25 it is 640 / 1.25 = 512 and (512 - 32) / 1.25 = 384; the cursor's offset of
  // 1 makes it 511 and 383.
  platform::setScreenTransform(transform(1024, 768, 1280, 1024));
  int x = 0, y = 0;
  ASSERT_TRUE(is.gfxCursorPosition(x, y));
  EXPECT_EQ(x, 511);
  EXPECT_EQ(y, 383);
  is.getMouseCursorPos(x, y);
  EXPECT_EQ(x, 512);
  EXPECT_EQ(y, 384);
}

// There is no expectation: a listener left behind would show as a crash or in a memory checker.
TEST_F(InputFixture, ADeletedServerHearsNoMoreTransformChanges) {
  {
    aInputServer second;
  }
  // The listener went with it; a change must not reach freed memory.
  platform::setScreenTransform(transform(1024, 768, 640, 480));
}

// A name typed at several speeds against the 30 Hz poll (and a loop slowed to 20 Hz)
// arrives whole, in order, capitals included: a press counts where its key goes down
// (ks_down), with Shift held or not.
TEST_F(InputFixture, TypedNameArrivesWholeAtEverySpeed) {
  const std::string name = "Mirra Abbott";
  // The Mac code of a letter, digit or space: the key whose Win32 virtual key it is.
  auto codeOf = [](char c) {
    // Letters, digits and the space have virtual keys equal to their upper-case ASCII codes, so
    // 'm' and 'M' find the same key and only Shift tells them apart.
    for (int code = 0; code < 128; ++code)
      if (platform::TranslatedCodes[code] == uint32_t(std::toupper(static_cast<unsigned char>(c)))) return code;
    return -1;
  };
  const int shift = 56;
  struct Speed {
    double interval, period;  // ms a key, ms a poll
  } const speeds[] = {{100, 1000.0 / 30}, {60, 1000.0 / 30}, {30, 1000.0 / 30}, {100, 50}, {60, 50}, {30, 50}};
  // At 30 ms a key and 50 ms a poll, the two r's go down at 60 and 90 ms, both between the polls
  // at 57 and 107 ms. One poll can report a key down only once, so the server has to spread such
  // taps over later polls without losing their order.
  for (const Speed& speed : speeds) {
    const double interval = speed.interval, period = speed.period;
    struct Event {
      double t;
      int code;
      bool down;
    };
    // Each key held for half the interval, Shift around a capital (as xdotool types).
    std::vector<Event> events;
    for (size_t i = 0; i < name.size(); ++i) {
      double t = double(i) * interval;
      bool capital = std::isupper(static_cast<unsigned char>(name[i])) != 0;
      if (capital) events.push_back({t - 2, shift, true});
      events.push_back({t, codeOf(name[i]), true});
      events.push_back({t + interval / 2, codeOf(name[i]), false});
      if (capital) events.push_back({t + interval / 2 + 2, shift, false});
    }
    std::string typed;
    size_t next = 0;
    // Polling goes on for a second after the last key, so presses still waiting in the server come
    // out before the comparison.
    for (double poll = 7; poll < double(name.size()) * interval + 1000; poll += period) {
      for (; next < events.size() && events[next].t < poll; ++next) input.setKey(events[next].code, events[next].down);
      is.readEvents();
      // Keys that go down in the same poll are appended in code order, not typing order, so the
      // name comes out right only if the server keeps the sequence across polls.
      for (int code = 0; code < 128; ++code) {
        // Shift goes down like any other key and would add a character of its own.
        if (code == shift || !is.isKeyDownNow(code)) continue;
        char c = char(platform::TranslatedCodes[code]);
        typed += is.isKeyPressed(shift) ? c : char(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    EXPECT_EQ(typed, name) << interval << " ms a key, a poll every " << period << " ms";
  }
}

// Without an application there is no active flag to ask and no cursor field to fill: polling must
// still work, and the two cursor calls at the end must simply return.
TEST(InputServerAlone, WorksWithoutAnApplication) {
  platform::TestInput input;
  platform::ScopedInput useInput{input};
  ASSERT_EQ(aApplication::GetInstance(), nullptr);
  aInputServer is;
  input.setKey(0, true);
  is.readEvents();
  EXPECT_TRUE(is.isKeyDownNow(0));
  is.setSystemCursor(0);
  is.loadMouseCursor(kAnimA, 0, 0);
}

}  // namespace
