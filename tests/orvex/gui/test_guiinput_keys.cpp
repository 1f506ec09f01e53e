// The keyboard's side of the GUI dispatch: hotkeys before the focus widget, key repeats,
// the modifier mask, and the characters keys type.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "gui_input_fixture.h"
#include "platform/p_input.h"

using namespace inputtest;

namespace {

// The key codes of the focus widget's KeyDown events, in order.
std::vector<int> keyDowns(const std::vector<std::string>& events) {
  std::vector<int> codes;
  const std::string prefix = "edit:KeyDown ";
  for (const std::string& e : events)
    if (e.rfind(prefix, 0) == 0) codes.push_back(std::stoi(e.substr(prefix.size())));
  return codes;
}

TEST(GuiHotkey, AHotkeyClicksTheTopMostMatchingWidgetBeforeTheFocusSeesTheKey) {
  enum Tweak { None, Hidden, ModalAbove, HiddenModalAbove, Twin };
  struct Case {
    const char* hotkey;
    std::initializer_list<int> keys;
    bool capsLock;
    Tweak tweak;
    int clicks;  // of the widget "btn"
    bool focusSeesKey;  // the last key reaches the focus widget
  } cases[] = {
      {"ctrl|alt|f1", {kControl, kCommand, kF1}, false, None, 1, false},
      {"ctrl|alt|f1", {kControl, kCommand, kF1}, true, None, 1, false},
      {"ctrl|alt|f1", {kControl, kCommand, kShift, kF1}, false, None, 0, true},
      {"ctrl|alt|f1", {kF1}, false, None, 0, true},
      {"ctrl|alt", {kControl, kCommand}, false, None, 0, true},
      {"a", {kA}, false, None, 1, false},
      {"ctrl | f1", {kControl, kF1}, false, None, 1, false},
      {"ctrl||f1", {kControl, kF1}, false, None, 1, false},
      {"sh|f1", {kShift, kF1}, false, None, 1, false},
      {"f1", {kF1}, false, Hidden, 0, true},
      {"f1", {kF1}, false, ModalAbove, 0, true},
      {"f1", {kF1}, false, HiddenModalAbove, 1, false},
      {"f1", {kF1}, false, Twin, 0, false},
  };
  for (const Case& c : cases) {
    InputRig t;
    FocusWidget* edit = t.add<FocusWidget>("edit", aRect(0, 0, 10, 10));
    GUI::Widget* panel = t.add("panel", aRect(100, 100, 300, 300));
    GUI::Widget* btn = t.add("btn", aRect(10, 10, 50, 50), panel);
    // A widget without a hotkey above it must not take the key "a" (code 0).
    t.add("plain", aRect(10, 10, 50, 50), panel);
    btn->BeginFillProperties();
    btn->SetProperty("Hotkey", c.hotkey);
    btn->EndFillProperties();
    if (c.tweak == Hidden) btn->SetVisible(false);
    if (c.tweak == ModalAbove || c.tweak == HiddenModalAbove) {
      GUI::Widget* dialog = t.add("dialog", aRect(600, 0, 50, 50));
      dialog->SetModalState(true);
      dialog->SetVisible(c.tweak == ModalAbove);
    }
    if (c.tweak == Twin) {
      GUI::Widget* twin = t.add("twin", aRect(0, 0, 5, 5), panel);
      twin->SetHotkey(kF1, 0);
      t.record(twin, {"Click"});
    }
    t.server.SetInputWidget(edit);
    t.record(edit, {"KeyDown"});
    t.record(btn, {"Click"});
    t.input.capsLock = c.capsLock;
    for (int k : c.keys) t.key(k, true);
    t.frame();
    const int last = *(c.keys.end() - 1);
    std::vector<int> downs = keyDowns(t.events);
    const bool seen = std::find(downs.begin(), downs.end(), last) != downs.end();
    EXPECT_EQ(t.count("btn:Click"), c.clicks) << c.hotkey << " tweak " << c.tweak;
    EXPECT_EQ(seen, c.focusSeesKey) << c.hotkey << " tweak " << c.tweak;
    if (c.tweak == Twin) {
      EXPECT_EQ(t.count("twin:Click"), 1);
    }
  }
}

TEST_F(InputTest, AHotkeyReleaseStillReachesTheFocusAndTheKeyDoesNotRepeat) {
  FocusWidget* edit = add<FocusWidget>("edit", aRect(0, 0, 10, 10));
  GUI::Widget* btn = add("btn", aRect(100, 100, 50, 50));
  btn->SetHotkey(kReturn, 0);
  server.SetInputWidget(edit);
  record(edit, {"KeyDown", "KeyUp"});
  record(btn, {"Click"});
  key(kReturn, true);
  for (int i = 0; i < 20; ++i) frame();
  key(kReturn, false);
  frame();
  EXPECT_EQ(take(), "btn:Click edit:KeyUp 36");
}

TEST_F(InputTest, AHeldKeyRepeatsAfterTheDelayThenAtTheRateOncePerFrame) {
  FocusWidget* edit = add<FocusWidget>("edit", aRect(0, 0, 10, 10));
  server.SetInputWidget(edit);
  record(edit, {"KeyDown", "KeyUp"});
  key(kA, true);
  // Default delay 0.3 s and rate 0.05 s; the press frame's own time counts.
  struct Frame {
    float dt;
    int downs;  // KeyDown events in the frame
  } frames[] = {
      {0.1f, 1},   {0.1f, 0},   {0.11f, 1},  // 0.31 s held: the first repeat
      {0.02f, 0},  {0.04f, 1},               // 0.06 gathered, 0.01 left
      {0.03f, 0},  {0.02f, 1},               // 0.06 again
      {0.2f, 1},                             // one repeat, not four: 0.16 left
      {0.001f, 1}, {0.001f, 1}, {0.001f, 1}, {0.001f, 0},
  };
  for (size_t i = 0; i < std::size(frames); ++i) {
    frame(frames[i].dt);
    EXPECT_EQ(int(keyDowns(events).size()), frames[i].downs) << "frame " << i;
    events.clear();
  }
  key(kA, false);
  frame(0.5f);
  frame(0.5f);
  EXPECT_EQ(take(), "edit:KeyUp 0");
}

TEST_F(InputTest, KeysMeetButtonsAndFocusChanges) {
  FocusWidget* edit = add<FocusWidget>("edit", aRect(0, 0, 100, 100));
  FocusWidget* other = add<FocusWidget>("other", aRect(200, 0, 100, 100));
  server.SetInputWidget(edit);
  record(edit, {"KeyDown"});
  record(other, {"KeyDown"});
  moveTo(500, 500);
  frame();
  // Pressed while a button is held: delivered once the button is released.
  input.pressButtons(BUTTON_PRIMARY);
  frame();
  key(kA, true);
  frame();
  frame();
  EXPECT_EQ(take(), "");
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  EXPECT_EQ(take(), "edit:KeyDown 0");
  // A new focus gets the key still held as a new press.
  server.SetInputWidget(other);
  frame();
  EXPECT_EQ(take(), "other:KeyDown 0");
  // A button press stops the key's repeat.
  input.pressButtons(BUTTON_PRIMARY);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(take(), "");
}

TEST_F(InputTest, AHeldButtonRepeatsItsPressWhileThePointerStaysInside) {
  GUI::Widget* w = add("w", aRect(0, 0, 100, 100));
  w->SetMouseAutoRepeatEnabled(true);
  GUI::Widget* plain = add("plain", aRect(200, 0, 100, 100));
  record(w, {"MouseDown"});
  record(plain, {"MouseDown"});
  moveTo(10, 10);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  std::vector<int> perFrame;
  for (float dt : {0.1f, 0.1f, 0.11f, 0.06f, 0.06f}) {
    frame(dt);
    perFrame.push_back(count("w:MouseDown"));
    events.clear();
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 0, 1, 1, 1}));
  // Outside the widget the repeats are dropped.
  moveTo(150, 10);
  frame(0.06f);
  EXPECT_EQ(take(), "");
  input.releaseButtons(BUTTON_PRIMARY);
  frame();
  // Without mouse repeat a held button gives one press.
  moveTo(210, 10);
  frame();
  input.pressButtons(BUTTON_PRIMARY);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(take(), "plain:MouseDown");
}

TEST_F(InputTest, KeysTypeTheirCharactersWithShiftAndCapsLock) {
  struct Case {
    int scanCode;
    uint32_t systemKeys;
    uint8_t expected;
  } cases[] = {
      {kA, 0, 'a'},   {kA, 1, 'A'},   {kA, 8, 'A'},   {kA, 9, 'a'},    {kA, 2, 'a'},  {kA, 4, 'a'},
      {kReturn, 0, 0}, {kF1, 1, 0},    {18, 0, '1'},   {18, 1, '!'},   {18, 8, '1'},  {43, 0, ','},
      {43, 1, '<'},   {49, 0, ' '},   {49, 1, 0},     {50, 1, '~'},    {42, 0, '\\'}, {39, 1, '"'},
      {6, 1, 'Z'},    {-1, 0, 0},     {300, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(server.ScanCodeToChar(c.scanCode, c.systemKeys), c.expected) << c.scanCode << " " << c.systemKeys;
  // Every printable character is typed by exactly the key and Shift state of its row.
  for (int ch = 0x20; ch <= 0x7E; ++ch) {
    const GUI::ScanToCharEntry& row = GUI::ScanToCharTable[ch - 0x20];
    EXPECT_EQ(server.ScanCodeToChar(row.scanCode, uint32_t(row.shift)), ch) << ch;
  }
  // The focus widget's arguments carry the character.
  FocusWidget* edit = add<FocusWidget>("edit", aRect(0, 0, 10, 10));
  server.SetInputWidget(edit);
  record(edit, {"KeyDown"});
  key(kShift, true);
  frame();
  key(kA, true);
  frame();
  ASSERT_EQ(lastKeyb.size(), 2u);
  EXPECT_EQ(lastKeyb[1].charCode, 'A');
  EXPECT_EQ(lastKeyb[1].systemKeys, 1);
}

TEST_F(InputTest, TheModifierMaskComesFromTheHeldKeysAndTheLockState) {
  struct Case {
    std::initializer_list<int> keys;
    bool capsLock;
    uint32_t expected;
  } cases[] = {
      {{}, false, 0},   {{56}, false, 1}, {{60}, false, 1}, {{59}, false, 2},          {{62}, false, 2},
      {{55}, false, 4}, {{}, true, 8},    {{58}, false, 0}, {{56, 62, 55}, true, 15},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) key(k, true);
    input.capsLock = c.capsLock;
    is.readEvents();
    EXPECT_EQ(server.GetSystemKeysState(), c.expected);
    for (int k : c.keys) key(k, false);
    is.readEvents();
  }
  // The lock, not the key: Caps Lock held with the lock off sets nothing.
  key(kCapsLock, true);
  input.capsLock = false;
  is.readEvents();
  EXPECT_FALSE(platform::macIsKeyDown(12));
  EXPECT_FALSE(platform::macIsKeyDown(kCapsLock));
  EXPECT_EQ(server.GetSystemKeysState(), 0u);
  key(12, true);
  EXPECT_TRUE(platform::macIsKeyDown(12));
}

}  // namespace
