/*
 * Turns one SDL event into the Win32 messages the window procedure understands, in the order they
 * are to be delivered. translateEvent filters by focus and window, then hands over to the window,
 * key or button translator, which append to one list. The caller's EventLayerState carries focus
 * and modifier state from event to event, and mouse motion also adds to the global delta sums, so
 * an event should be translated once and in order of arrival. Keys go from scancode to Mac code to
 * virtual key, so a key without a Mac code yields no key message of its own.
 */
#include "sdl_events.h"

#include <array>

#include "../p_window.h"

namespace platform {

// Indexed by Mac virtual key code, giving the Win32 virtual key; 0 marks a code without one.
// buildMacCodes searches it in the other direction, so a changed entry alters both mappings.
const uint32_t TranslatedCodes[128] = {
    0x41, 0x53, 0x44, 0x46, 0x48, 0x47, 0x5A, 0x58, 0x43, 0x56, 0x00, 0x42, 0x51, 0x57, 0x45, 0x52,
    0x59, 0x54, 0x31, 0x32, 0x33, 0x34, 0x36, 0x35, 0x3D, 0x39, 0x37, 0xBD, 0x38, 0x30, 0xDD, 0x4F,
    0x55, 0xDB, 0x49, 0x50, 0x0D, 0x4C, 0x4A, 0xDE, 0x4B, 0xBA, 0xDC, 0xBC, 0xBF, 0x4E, 0x4D, 0xBE,
    0x09, 0x20, 0xC0, 0x08, 0x00, 0x1B, 0x00, 0xA4, 0xA0, 0x14, 0x00, 0xA2, 0xA1, 0x00, 0xA3, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x6B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6F, 0x0D, 0x00, 0x6D, 0x00,
    0x00, 0x00, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x00, 0x68, 0x69, 0x00, 0x00, 0x00,
    0x74, 0x75, 0x76, 0x72, 0x77, 0x78, 0x00, 0x7A, 0x00, 0x00, 0x00, 0x00, 0x00, 0x79, 0x00, 0x7B,
    0x00, 0x00, 0x00, 0x24, 0x21, 0x2E, 0x73, 0x23, 0x71, 0x22, 0x70, 0x25, 0x27, 0x28, 0x26, 0x00,
};

namespace {

struct ScancodeVk {
  SDL_Scancode scancode;
  uint32_t vk;
};

// Each key of a PC keyboard with the Win32 virtual key it produces.
const ScancodeVk kScancodeVks[] = {
    {SDL_SCANCODE_A, 0x41}, {SDL_SCANCODE_B, 0x42}, {SDL_SCANCODE_C, 0x43}, {SDL_SCANCODE_D, 0x44},
    {SDL_SCANCODE_E, 0x45}, {SDL_SCANCODE_F, 0x46}, {SDL_SCANCODE_G, 0x47}, {SDL_SCANCODE_H, 0x48},
    {SDL_SCANCODE_I, 0x49}, {SDL_SCANCODE_J, 0x4A}, {SDL_SCANCODE_K, 0x4B}, {SDL_SCANCODE_L, 0x4C},
    {SDL_SCANCODE_M, 0x4D}, {SDL_SCANCODE_N, 0x4E}, {SDL_SCANCODE_O, 0x4F}, {SDL_SCANCODE_P, 0x50},
    {SDL_SCANCODE_Q, 0x51}, {SDL_SCANCODE_R, 0x52}, {SDL_SCANCODE_S, 0x53}, {SDL_SCANCODE_T, 0x54},
    {SDL_SCANCODE_U, 0x55}, {SDL_SCANCODE_V, 0x56}, {SDL_SCANCODE_W, 0x57}, {SDL_SCANCODE_X, 0x58},
    {SDL_SCANCODE_Y, 0x59}, {SDL_SCANCODE_Z, 0x5A},
    {SDL_SCANCODE_0, 0x30}, {SDL_SCANCODE_1, 0x31}, {SDL_SCANCODE_2, 0x32}, {SDL_SCANCODE_3, 0x33},
    {SDL_SCANCODE_4, 0x34}, {SDL_SCANCODE_5, 0x35}, {SDL_SCANCODE_6, 0x36}, {SDL_SCANCODE_7, 0x37},
    {SDL_SCANCODE_8, 0x38}, {SDL_SCANCODE_9, 0x39},
    {SDL_SCANCODE_EQUALS, 0x3D}, {SDL_SCANCODE_MINUS, 0xBD}, {SDL_SCANCODE_LEFTBRACKET, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE}, {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_BACKSLASH, 0xDC}, {SDL_SCANCODE_COMMA, 0xBC}, {SDL_SCANCODE_SLASH, 0xBF},
    {SDL_SCANCODE_PERIOD, 0xBE}, {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_RETURN, 0x0D}, {SDL_SCANCODE_TAB, 0x09}, {SDL_SCANCODE_SPACE, 0x20},
    {SDL_SCANCODE_BACKSPACE, 0x08}, {SDL_SCANCODE_ESCAPE, 0x1B},
    {SDL_SCANCODE_LALT, 0xA4}, {SDL_SCANCODE_RALT, 0xA4}, {SDL_SCANCODE_LSHIFT, 0xA0},
    {SDL_SCANCODE_RSHIFT, 0xA1}, {SDL_SCANCODE_CAPSLOCK, 0x14}, {SDL_SCANCODE_LCTRL, 0xA2},
    {SDL_SCANCODE_RCTRL, 0xA3},
    {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D}, {SDL_SCANCODE_KP_DIVIDE, 0x6F},
    {SDL_SCANCODE_KP_ENTER, 0x0D}, {SDL_SCANCODE_KP_0, 0x60}, {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62}, {SDL_SCANCODE_KP_3, 0x63}, {SDL_SCANCODE_KP_4, 0x64},
    {SDL_SCANCODE_KP_5, 0x65}, {SDL_SCANCODE_KP_6, 0x66}, {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68}, {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_F1, 0x70}, {SDL_SCANCODE_F2, 0x71}, {SDL_SCANCODE_F3, 0x72}, {SDL_SCANCODE_F4, 0x73},
    {SDL_SCANCODE_F5, 0x74}, {SDL_SCANCODE_F6, 0x75}, {SDL_SCANCODE_F7, 0x76}, {SDL_SCANCODE_F8, 0x77},
    {SDL_SCANCODE_F9, 0x78}, {SDL_SCANCODE_F10, 0x79}, {SDL_SCANCODE_F11, 0x7A}, {SDL_SCANCODE_F12, 0x7B},
    {SDL_SCANCODE_HOME, 0x24}, {SDL_SCANCODE_END, 0x23}, {SDL_SCANCODE_PAGEUP, 0x21},
    {SDL_SCANCODE_PAGEDOWN, 0x22}, {SDL_SCANCODE_DELETE, 0x2E}, {SDL_SCANCODE_LEFT, 0x25},
    {SDL_SCANCODE_RIGHT, 0x27}, {SDL_SCANCODE_DOWN, 0x28}, {SDL_SCANCODE_UP, 0x26},
};

// Mac codes 65 to 92 are the keypad's; Return and keypad Enter share one virtual key.
bool isMacKeypad(int code) { return code >= 65 && code <= 92; }
// Relies on SDL numbering its keypad scancodes from divide to period without gaps; keypad Enter
// lies inside that range.
bool isSdlKeypad(SDL_Scancode sc) { return sc >= SDL_SCANCODE_KP_DIVIDE && sc <= SDL_SCANCODE_KP_PERIOD; }

// The Mac table read backwards: each scancode's virtual key back to the Mac code that gives it.
std::array<int8_t, SDL_NUM_SCANCODES> buildMacCodes() {
  std::array<int8_t, SDL_NUM_SCANCODES> codes;
  // -1 stands for no Mac code; 0 can't, because it is the code of the A key.
  codes.fill(-1);
  for (const ScancodeVk& e : kScancodeVks) {
    int fallback = -1;
    for (int c = 0; c < 128; ++c) {
      if (TranslatedCodes[c] != e.vk) continue;
      // A virtual key can occur twice in the Mac table, so the match on the same side of the
      // keypad divide wins. 0x0D stands at 36 and 76: Return takes 36, and keypad Enter passes
      // over 36 and takes 76.
      if (isMacKeypad(c) == isSdlKeypad(e.scancode)) {
        fallback = c;
        break;
      }
      // Keeps the first match from the other side, used if the search finds none on the right
      // side. The two Alt scancodes share 0xA4 and so both get code 55.
      if (fallback < 0) fallback = c;
    }
    codes[e.scancode] = int8_t(fallback);
  }
  return codes;
}

// Left Control to right GUI are consecutive scancodes in SDL; Caps Lock and Mode lie elsewhere and
// are tested by themselves.
bool isModifierKey(SDL_Scancode sc) {
  return (sc >= SDL_SCANCODE_LCTRL && sc <= SDL_SCANCODE_RGUI) || sc == SDL_SCANCODE_CAPSLOCK ||
         sc == SDL_SCANCODE_MODE;
}

// SDL's mouse events carry no modifiers, so these come from the state the last handled key event
// left. Button bits are not included; buttonMessages adds the one being pressed.
unsigned int mouseFlags(const EventLayerState& st) {
  return (st.control ? MK_CONTROL : 0u) | (st.shift ? MK_SHIFT : 0u);
}

// WM_KEYDOWN / WM_KEYUP for each modifier that changed, in the order Command, Shift,
// Caps Lock, Option, Control.
void modifierMessages(uint16_t mod, EventLayerState& st, std::vector<WindowMessage>& out) {
  struct Modifier {
    bool* last;
    bool now;
    unsigned int vk;
  };
  // Alt plays Command here, and the option entry is fixed at up, so pressing Alt gives one message
  // with key 18 instead of two. Caps Lock follows the lock, not the key: switching it on sends a
  // key-down, switching it off a key-up.
  const Modifier mods[] = {
      {&st.command, (mod & KMOD_ALT) != 0, 18},
      {&st.shift, (mod & KMOD_SHIFT) != 0, 16},
      {&st.capsLock, (mod & KMOD_CAPS) != 0, 20},
      {&st.option, false, 18},
      {&st.control, (mod & KMOD_CTRL) != 0, 17},
  };
  for (const Modifier& m : mods) {
    // Comparing with the stored state makes a held modifier report once: the first event with
    // Control sends key-down 17, later ones send nothing until the bit clears.
    if (*m.last == m.now) continue;
    *m.last = m.now;
    out.push_back({nullptr, m.now ? WM_KEYDOWN : WM_KEYUP, m.vk, 0});
  }
}

// The character byte of a key: its ASCII character, letters in capitals with Shift or
// Caps Lock; 0 for keys without one.
unsigned int charCode(const SDL_Keysym& k, const EventLayerState& st) {
  // SDL gives keys without a character, such as arrows and function keys, values far above 127, so
  // they end here with 0.
  if (k.sym <= 0 || k.sym >= 128) return 0;
  unsigned int c = unsigned(k.sym);
  // Exactly one of Shift and Caps Lock gives a capital, 'a' (0x61) becoming 'A' (0x41); both
  // together cancel out.
  if (c >= 'a' && c <= 'z' && st.shift != st.capsLock) c -= 'a' - 'A';
  return c;
}

void keyMessages(const SDL_KeyboardEvent& k, EventLayerState& st, std::vector<WindowMessage>& out) {
  // Must come first: charCode reads the Shift and Caps Lock state this updates. It also runs for
  // modifier keys and repeats, which go no further.
  modifierMessages(k.keysym.mod, st, out);
  // The Mac sends no raw key events for modifiers, nor for auto-repeat.
  if (isModifierKey(k.keysym.scancode) || k.repeat) return;
  int code = macKeyCode(k.keysym.scancode);
  if (code < 0) return;
  // Not 0: macKeyCode returns a code only where this table matched a listed virtual key.
  unsigned int vk = TranslatedCodes[code];
  if (k.type == SDL_KEYDOWN) {
    out.push_back({nullptr, WM_KEYDOWN, vk, 0});
    // Sent even for keys without a character, with 0 as the code.
    out.push_back({nullptr, WM_CHAR, charCode(k.keysym, st), 0});
  } else {
    out.push_back({nullptr, WM_KEYUP, vk, 0});
  }
}

// Middle button and Control with the left button count as the right one, as with a one-button
// mouse. Other extra buttons send nothing.
void buttonMessages(const SDL_MouseButtonEvent& b, EventLayerState& st, std::vector<WindowMessage>& out) {
  bool right = b.button == SDL_BUTTON_RIGHT || b.button == SDL_BUTTON_MIDDLE ||
               (b.button == SDL_BUTTON_LEFT && st.control);
  if (!right && b.button != SDL_BUTTON_LEFT) return;
  unsigned int flags = mouseFlags(st);
  unsigned int msg;
  if (b.type == SDL_MOUSEBUTTONUP) {
    msg = right ? WM_RBUTTONUP : WM_LBUTTONUP;
  } else {
    // The pressed button's own flag goes with a press; a release carries modifier flags alone.
    flags |= right ? MK_RBUTTON : MK_LBUTTON;
    // SDL counts clicks in a row, so a third quick press is reported as a double click too.
    if (b.clicks >= 2)
      msg = right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    else
      msg = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
  }
  out.push_back({st.window, msg, flags, makeLParam(b.x, b.y)});
}

void windowMessages(const SDL_WindowEvent& w, EventLayerState& st, std::vector<WindowMessage>& out) {
  WindowRef win = st.window;
  switch (w.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      out.push_back({win, WM_PAINT, 0, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Linux has no separate application activation: the window's focus is it.
      st.front = true;
      // The application becomes active before its window; on losing focus the order is reversed.
      out.push_back({nullptr, WM_ACTIVATEAPP, 1, 0});
      out.push_back({win, WM_ACTIVATE, 1, 0});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // From here translateEvent drops key and mouse input. Modifiers changed meanwhile are caught
      // up by the first key event after focus returns.
      st.front = false;
      out.push_back({win, WM_ACTIVATE, 0, 0});
      out.push_back({nullptr, WM_ACTIVATEAPP, 0, 0});
      break;
    case SDL_WINDOWEVENT_SHOWN:
      out.push_back({win, WM_SHOWWINDOW, 1, 0});
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      out.push_back({win, WM_SHOWWINDOW, 0, 0});
      break;
    case SDL_WINDOWEVENT_MOVED:
      out.push_back({win, WM_MOVE, 0, makeLParam(w.data1, w.data2)});
      break;
    // SDL sends this for size changes by the user and by the program alike.
    // SDL_WINDOWEVENT_RESIZED falls to the default, so a user's resize isn't reported twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.push_back({win, WM_SIZE, 0, makeLParam(w.data1, w.data2)});
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      // SDL gives no size with this event, so lParam stays 0.
      out.push_back({win, WM_SIZE, SIZE_MAXIMIZED, 0});
      break;
    case SDL_WINDOWEVENT_CLOSE:
      out.push_back({win, WM_CLOSE, 0, 0});
      break;
    default:
      break;
  }
}

}  // namespace

int macKeyCode(SDL_Scancode scancode) {
  // Built on the first call and kept, so later lookups are a single index.
  static const std::array<int8_t, SDL_NUM_SCANCODES> codes = buildMacCodes();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
  return codes[scancode];
}

// Packs two 16-bit halves, low first: (10, 20) gives 0x0014000A. The uint16_t casts stop a
// negative value spilling into the other half: (-1, 2) gives 0x0002FFFF.
long makeLParam(int lo, int hi) { return long(uint32_t(uint16_t(lo)) | uint32_t(uint16_t(hi)) << 16); }

std::vector<WindowMessage> translateEvent(const SDL_Event& ev, EventLayerState& st) {
  std::vector<WindowMessage> out;
  switch (ev.type) {
    case SDL_QUIT:
      out.push_back({nullptr, WM_QUIT, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      // A windowId of 0 means no window is set, and events of other windows are ignored.
      if (st.windowId != 0 && ev.window.windowID == st.windowId) windowMessages(ev.window, st, out);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (st.front && st.windowId != 0) keyMessages(ev.key, st, out);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (st.front && st.windowId != 0 && ev.button.windowID == st.windowId) buttonMessages(ev.button, st, out);
      break;
    case SDL_MOUSEMOTION:
      if (st.front && st.windowId != 0 && ev.motion.windowID == st.windowId) {
        // Movement adds up here until the reader zeroes it, while the message carries the absolute
        // position; several motions between two reads therefore lose nothing.
        lastMouseDeltaX += ev.motion.xrel;
        lastMouseDeltaY += ev.motion.yrel;
        out.push_back({st.window, WM_MOUSEMOVE, mouseFlags(st), makeLParam(ev.motion.x, ev.motion.y)});
      }
      break;
    default:
      break;
  }
  return out;
}

}  // namespace platform
