/*
 * Turns the polled keys, buttons and pointer into per-frame states that the query methods answer.
 * readEvents takes the keys first, because the control-click test in the button poll reads the
 * fresh key bytes, and the pointer last. The raw bytes feed the KEY_STATE buffers, where each new
 * state is derived from the one before, so a second poll within a frame would already turn ks_down
 * into ks_pressed. The constructor registers the object with the application and the screen
 * transform, and the destructor undoes both.
 */
#include "orvex/input/a_inputserver.h"

#include <array>
#include <cstring>

#include "platform/p_input.h"
#include "platform/p_window.h"

aAnim* aInputServer::lastGfxCursor = nullptr;

namespace {

// Fills the table with 254, then writes the code itself over the reported ranges: 36 maps to 36,
// while 10 lies in no range and stays 254.
constexpr std::array<uint8_t, 128> buildKeyIndices() {
  // The codes of letters, digits, punctuation, Return, Tab, Space, Delete, Escape, the
  // modifiers but Option, the keypad, the function keys and the navigation keys.
  constexpr struct {
    int first, last;
  } reported[] = {{0, 9},   {11, 51}, {53, 53}, {55, 57},  {59, 60},  {62, 62},   {69, 69},
                  {75, 76}, {78, 78}, {82, 89}, {91, 92},  {96, 101}, {103, 103}, {109, 109},
                  {111, 111}, {115, 126}};
  std::array<uint8_t, 128> t{};
  for (int c = 0; c < 128; ++c) t[size_t(c)] = 254;
  for (const auto& r : reported)
    for (int c = r.first; c <= r.last; ++c) t[size_t(c)] = uint8_t(c);
  return t;
}

// Both codes lie in ranges that map to themselves, so they index keyState directly.
constexpr int kControlLeft = 59, kControlRight = 62;

// Down in this frame or held since an earlier one.
bool isHeld(aInputServer::KEY_STATE s) { return s == aInputServer::ks_down || s == aInputServer::ks_pressed; }

}  // namespace

const std::array<uint8_t, 128> aInputServer::TranslatedDIKCodes = buildKeyIndices();


aInputServer::aInputServer() {
  if (aApplication* app = aApplication::GetInstance())
    app->kernel_is = this;
  else
    a_log("aInputServer. aApplication object not created!");
  // setKeyState reads the previous state, so the buffers need a defined start before the first
  // poll.
  for (KEY_STATE& s : keyStateBuffer) s = ks_none;
  std::memset(keyState, 0, sizeof keyState);
  createMouseDevice(true);
  loadMouseCursor(nullptr, 0, 0);
  platform::setScreenTransformListener(&aInputServer::onScreenTransformChanged, this);
}

aInputServer::~aInputServer() {
  // The listener holds a bare pointer to this object and must not outlive it.
  platform::removeScreenTransformListener(this);
  if (aApplication* app = aApplication::GetInstance()) {
    // Cleared only while it still names this object; another server may have taken the slot since.
    if (app->kernel_is == this) app->kernel_is = nullptr;
    delete app->kernel_gfxCursor;
    app->kernel_gfxCursor = nullptr;
  }
}

void aInputServer::createMouseDevice(bool showCursor) {
  std::memset(&mouseState, 0, sizeof mouseState);
  for (KEY_STATE& s : mouStateBuffer) s = ks_none;
  cursorShowed = showCursor;
}

void aInputServer::loadMouseCursor(aAnim* anim, short hotX, short hotY) {
  // Compares addresses: lastGfxCursor keeps the caller's pointer, not the application's copy.
  bool show = anim && anim != lastGfxCursor;
  if (aApplication* app = aApplication::GetInstance()) {
    // The application owns a copy of the animation, playing.
    if (show) {
      if (app->kernel_gfxCursor)
        *app->kernel_gfxCursor = *anim;
      else
        app->kernel_gfxCursor = new aAnim(*anim);
      app->kernel_gfxCursor->play();
    } else {
      delete app->kernel_gfxCursor;
      app->kernel_gfxCursor = nullptr;
    }
  }
  // The game draws its own pointer: the system one would show twice.
  platform::input().showSystemCursor(!show);
  lastGfxCursor = anim;
  curs_x = hotX;
  curs_y = hotY;
}

// The hot spot is taken off the pointer: at (100, 80) with hot spot (4, 2) the corner is (96, 78).
// When it returns false, x and y are left untouched.
bool aInputServer::gfxCursorPosition(int& x, int& y) {
  aApplication* app = aApplication::GetInstance();
  if (!cursorShowed || !app || !app->kernel_gfxCursor) return false;
  x = mouse_x - curs_x;
  y = mouse_y - curs_y;
  return true;
}

void aInputServer::setSystemCursor(int cursorId) {
  if (aApplication* app = aApplication::GetInstance()) {
    delete app->kernel_gfxCursor;
    app->kernel_gfxCursor = nullptr;
    app->kernel_sysCursor = cursorId;
  }
  // Forgotten so that loading the same animation later shows it again instead of counting as a
  // repeat.
  lastGfxCursor = nullptr;
  platform::input().setThemeCursor(cursorId);
}

// Stores the game position at once, so getMouseCursorPos agrees before the next poll; the platform
// gets the same point in drawable coordinates.
void aInputServer::setMouseCursorPos(int x, int y) {
  mouse_x = x;
  mouse_y = y;
  const platform::ScreenTransform& t = platform::screenTransform();
  platform::input().moveCursor(int(t.toDrawableX(float(x))), int(t.toDrawableY(float(y))));
}

void aInputServer::getMouseCursorPos(int& x, int& y) const {
  x = mouse_x;
  y = mouse_y;
}

bool aInputServer::appActive() {
  aApplication* app = aApplication::GetInstance();
  return !app || app->isActive;
}

// A key held for three polls and then let go reads ks_down, ks_pressed, ks_pressed, ks_up,
// ks_none.
void aInputServer::setKeyState(KEY_STATE* states, int index, bool isDown) {
  KEY_STATE& s = states[index];
  bool wasDown = isHeld(s);
  if (isDown)
    s = wasDown ? ks_pressed : ks_down;
  else
    s = wasDown ? ks_up : ks_none;
}

// An index outside the buffer reads as ks_none, so asking for key -1 or button 3 gives false and
// touches no memory beyond the array.
aInputServer::KEY_STATE aInputServer::stateOf(const KEY_STATE* states, int count, int index) {
  return index >= 0 && index < count ? states[index] : ks_none;
}

void aInputServer::readKeybEvents() {
  if (!appActive()) return;
  platform::KeyMap map = platform::input().pollKeyMap();
  // In code order, so the shared index 254 ends with the state of code 127 (never down).
  for (int code = 0; code < 128; ++code)
    keyState[TranslatedDIKCodes[size_t(code)]] = platform::keyMapHas(map, code) ? 0x80 : 0;
  for (int i = 0; i < 256; ++i) setKeyState(keyStateBuffer, i, (keyState[i] & 0x80) != 0);
}

void aInputServer::readMouseEvents() {
  if (!appActive()) return;
  uint32_t buttons = platform::input().pollButtons();
  mouseState.rgbButtons[0] = (buttons & platform::BUTTON_PRIMARY) ? 0x80 : 0;
  mouseState.rgbButtons[1] = (buttons & platform::BUTTON_SECONDARY) ? 0x80 : 0;
  mouseState.rgbButtons[2] = (buttons & platform::BUTTON_TERTIARY) ? 0x80 : 0;
  // Control-click is a right click; the left button stays down too.
  if (mouseState.rgbButtons[0] && (keyState[kControlLeft] & 0x80 || keyState[kControlRight] & 0x80))
    mouseState.rgbButtons[1] = 0x80;
  mouseState.lX = platform::lastMouseDeltaX;
  mouseState.lY = platform::lastMouseDeltaY;
  // Zeroed once taken, so a movement counts in one poll only.
  platform::lastMouseDeltaX = platform::lastMouseDeltaY = 0;
  mouseState.lZ = 0;
  for (int b = 0; b < 3; ++b) setKeyState(mouStateBuffer, b, (mouseState.rgbButtons[b] & 0x80) != 0);
}

void aInputServer::readEvents() {
  readKeybEvents();
  readMouseEvents();
  readMousePosition();
}

// Unlike the key and button polls this does not ask appActive, and the transform listener also
// calls it outside readEvents.
void aInputServer::readMousePosition() {
  platform::Point p = platform::input().cursorPosition();
  const platform::ScreenTransform& t = platform::screenTransform();
  // Truncated toward zero, like the integer scaling of a window the game fills.
  mouse_x = int32_t(t.toLogicalX(float(p.x)));
  mouse_y = int32_t(t.toLogicalY(float(p.y)));
}

// The pointer is the one the constructor registered, so the cast restores its own type.
void aInputServer::onScreenTransformChanged(void* self) { static_cast<aInputServer*>(self)->readMousePosition(); }

bool aInputServer::isKeyPressed(int k) { return isHeld(stateOf(keyStateBuffer, 256, k)); }

bool aInputServer::isKeyPressed(int k1, int k2) { return isKeyPressed(k1) || isKeyPressed(k2); }

bool aInputServer::isKeyDownNow(int k) { return stateOf(keyStateBuffer, 256, k) == ks_down; }

bool aInputServer::isKeyDownNow(int k1, int k2) { return isKeyDownNow(k1) || isKeyDownNow(k2); }

bool aInputServer::isKeyDownNow() {
  for (KEY_STATE s : keyStateBuffer)
    if (s == ks_down) return true;
  return false;
}

bool aInputServer::isMouseButtonPressed(int b) { return isHeld(stateOf(mouStateBuffer, 3, b)); }

bool aInputServer::isMouseButtonDownNow(int b) { return stateOf(mouStateBuffer, 3, b) == ks_down; }

// True for a single poll after the release; the next one turns ks_up into ks_none.
bool aInputServer::isMouseButtonUpNow(int b) { return stateOf(mouStateBuffer, 3, b) == ks_up; }

bool aInputServer::isMouseButtonDownNow() {
  for (KEY_STATE s : mouStateBuffer)
    if (s == ks_down) return true;
  return false;
}
