/*
 * Builds a widget tree and its named resources from script callbacks, then feeds it mouse and key
 * events and draws it. The loader's section and entry calls fill mCurrentStyle, mCurrentCursor,
 * mCurrentTemlate or mCurrentWidget, with mWidgetStack remembering the enclosing widgets.
 * Initialize then prepares the finished tree and clears the input state. Each Update samples the
 * input once into members, from which the event arguments are built, and sends events to
 * mActiveWidget under the pointer and mInputWidget with the keyboard focus. Handlers may destroy
 * widgets at any point, so removal goes through a queue that is emptied only between steps.
 */
#include "orvex/gui/a_guiserver.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>

#include "orvex/audio/a_soundmanager.h"
#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guimousecursor.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guistyle.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/input/a_inputserver.h"
#include "platform/p_input.h"

namespace GUI {

// Code 0 is a real key here ("a"), so a missing key has to be marked -1 and not 0.
const KeyNameEntry KeyNameToScanCodeTable[99] = {
    {29, "0"},          {18, "1"},         {19, "2"},        {20, "3"},          {21, "4"},
    {23, "5"},          {22, "6"},         {26, "7"},        {28, "8"},          {25, "9"},
    {0, "a"},           {11, "b"},         {8, "c"},         {2, "d"},           {14, "e"},
    {3, "f"},           {5, "g"},          {4, "h"},         {34, "i"},          {38, "j"},
    {40, "k"},          {37, "l"},         {46, "m"},        {45, "n"},          {31, "o"},
    {35, "p"},          {12, "q"},         {15, "r"},        {1, "s"},           {17, "t"},
    {32, "u"},          {9, "v"},          {13, "w"},        {7, "x"},           {16, "y"},
    {6, "z"},           {122, "f1"},       {120, "f2"},      {99, "f3"},         {118, "f4"},
    {96, "f5"},         {97, "f6"},        {98, "f7"},       {100, "f8"},        {101, "f9"},
    {109, "f10"},       {103, "f11"},      {111, "f12"},     {82, "num0"},       {83, "num1"},
    {84, "num2"},       {85, "num3"},      {86, "num4"},     {87, "num5"},       {88, "num6"},
    {89, "num7"},       {91, "num8"},      {92, "num9"},     {76, "numenter"},   {69, "num+"},
    {75, "num/"},       {65, "num."},      {67, "num*"},     {78, "num-"},       {39, "'"},
    {50, "`"},          {44, "/"},         {42, "\\"},       {47, "."},          {27, "-"},
    {24, "="},          {33, "["},         {30, "]"},        {41, ";"},          {51, "backspace"},
    {57, "capslock"},   {-1, "scrolllock"}, {-1, "numlock"}, {-1, "insert"},      {117, "delete"},
    {123, "left"},      {124, "right"},    {126, "up"},      {125, "down"},      {119, "end"},
    {53, "esc"},        {115, "home"},     {36, "enter"},    {116, "pageup"},    {121, "pagedown"},
    {-1, "pause"},      {59, "lctrl"},     {62, "rctrl"},    {55, "lalt"},       {-1, "ralt"},
    {56, "lshift"},     {60, "rshift"},    {48, "tab"},      {49, "space"},
};

// The position is the character: entry i types 0x20 + i, so entries can't be reordered or left
// out. For example 'A' is 0x41, entry 33, which holds Shift and code 0, the key named "a" in the
// table above.
const ScanToCharEntry ScanToCharTable[95] = {
    {0, 49}, {1, 18}, {1, 39}, {1, 20}, {1, 21}, {1, 23}, {1, 26}, {0, 39},  // blank ! " # $ % & '
    {1, 25}, {1, 29}, {1, 28}, {1, 24}, {0, 43}, {0, 27}, {0, 47}, {0, 44},  // ( ) * + , - . /
    {0, 29}, {0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 23}, {0, 22}, {0, 26},  // 0 to 7
    {0, 28}, {0, 25}, {1, 41}, {0, 41}, {1, 43}, {0, 24}, {1, 47}, {1, 44},  // 8 9 : ; < = > ?
    {1, 19}, {1, 0},  {1, 11}, {1, 8},  {1, 2},  {1, 14}, {1, 3},  {1, 5},   // @ A to G
    {1, 4},  {1, 34}, {1, 38}, {1, 40}, {1, 37}, {1, 46}, {1, 45}, {1, 31},  // H to O
    {1, 35}, {1, 12}, {1, 15}, {1, 1},  {1, 17}, {1, 32}, {1, 9},  {1, 13},  // P to W
    {1, 7},  {1, 16}, {1, 6},  {0, 33}, {0, 42}, {0, 30}, {1, 22}, {1, 27},  // X Y Z [ \ ] ^ _
    {0, 50}, {0, 0},  {0, 11}, {0, 8},  {0, 2},  {0, 14}, {0, 3},  {0, 5},   // ` a to g
    {0, 4},  {0, 34}, {0, 38}, {0, 40}, {0, 37}, {0, 46}, {0, 45}, {0, 31},  // h to o
    {0, 35}, {0, 12}, {0, 15}, {0, 1},  {0, 17}, {0, 32}, {0, 9},  {0, 13},  // p to w
    {0, 7},  {0, 16}, {0, 6},  {1, 33}, {1, 42}, {1, 30}, {1, 50},           // x y z { | } ~
};

int32_t KeyNameToScanCode(const char* name) {
  for (const KeyNameEntry& entry : KeyNameToScanCodeTable)
    if (!strcasecmp(entry.name, name)) return entry.scanCode;
  return -1;
}

namespace {

// The mapped type must be a pointer, since a failed search returns null, and the message must
// contain exactly one %s for the name.
template <class Map>
typename Map::mapped_type lookup(const Map& map, const std::string& name, const char* message) {
  auto it = map.find(name);
  if (it != map.end()) return it->second;
  a_log(message, name.c_str());
  return nullptr;
}

// A named section's header must give a name not taken yet; false, logged, otherwise.
template <class Map>
bool nameIsFree(const std::vector<std::string>& args, const Map& taken, const char* noName, const char* kind) {
  if (args.size() < 2) {
    a_log("%s", noName);
    return false;
  }
  // The maps compare without case, so a second "Main" is refused after "main"; the first
  // definition stands.
  if (taken.count(args[1])) {
    a_log("Server - %s '%s' already exists", kind, args[1].c_str());
    return false;
  }
  return true;
}

// For maps that own their values. Clearing afterwards leaves no freed pointer to be found by a
// later lookup.
template <class Map>
void deleteAll(Map& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace

// The two managers are borrowed and never deleted here, while the root is owned. The root exists
// before any script is loaded, because top-level widgets are attached to it. Without a graphics
// server it is sized 1024 by 768.
Server::Server(aImageManager* imageManager, aSoundManager* soundManager)
    : pIM(imageManager), pSM(soundManager) {
  mRoot = WidgetFactory::Instance().NewWidget("Widget", "__root__");
  aGraphServer* gs = aGraphServer::GetInstance();
  mRoot->SetAreaRect(aRect(0, 0, gs ? gs->getScreenWidth() : 1024, gs ? gs->getScreenHeight() : 768));
  mCurrentWidget = mRoot;
}

// Widgets go first and the named resources after them, so a widget's destructor still finds the
// styles, fonts and regions in place. The queue is emptied before the root goes and once more
// after it, as destructors may have queued further widgets.
Server::~Server() {
  DeleteDestroyed();
  delete mRoot;
  mRoot = nullptr;
  DeleteDestroyed();
  // The input server draws the active cursor's own animation: it must let go of it first.
  if (mLastMouseCursor && mLastMouseCursor->IsActive()) mLastMouseCursor->SetActive(false);
  deleteAll(mFontList);
  deleteAll(mTemplateList);
  deleteAll(mStyleList);
  deleteAll(mRegionList);
  deleteAll(mCursorList);
}

// Drops any nesting left by a script that stopped halfway, so the next script's top-level widgets
// land under the root. The named lists are kept, so several scripts add to the same set.
void Server::ScriptLoadStart(const std::string& fileName) {
  a_log("GUI script '%s' parsing started", fileName.c_str());
  mWidgetStack = std::stack<Widget*>();
  mCurrentWidget = mRoot;
}

void Server::ScriptLoadFinish(const std::string& fileName) {
  a_log("GUI script '%s' parsing finished", fileName.c_str());
}

// The number returned for a section comes back as the parentId of the sections inside it and as
// the id of its entries and its end. That is how the other callbacks know what is being filled.
int Server::ScriptSectionBegin(int parentId, const std::vector<std::string>& args) {
  if (args.empty()) return SectionIgnored;
  // Zero also stands for the top level of the script, the one place where lists, styles, cursors
  // and templates can be declared.
  if (parentId == SectionIgnored) {
    const char* keyword = args[0].c_str();
    if (!strcasecmp(keyword, "fontlist")) return SectionFontList;
    if (!strcasecmp(keyword, "regionlist")) return SectionRegionList;
    if (!strcasecmp(keyword, "style")) {
      if (!nameIsFree(args, mStyleList, "Server - style name not specified in section header", "style"))
        return SectionIgnored;
      mCurrentStyle = new Style();
      mCurrentStyle->BeginFillProperties();
      // The map owns the style from here on; mCurrentStyle only points at it while its entries
      // arrive.
      mStyleList[args[1]] = mCurrentStyle;
      return SectionStyle;
    }
    if (!strcasecmp(keyword, "cursor")) {
      if (!nameIsFree(args, mCursorList, "Server - mouse cursor name not specified in section header",
                      "mouse cursor"))
        return SectionIgnored;
      mCurrentCursor = new MouseCursor();
      mCurrentCursor->BeginFillProperties();
      mCursorList[args[1]] = mCurrentCursor;
      return SectionCursor;
    }
    if (!strcasecmp(keyword, "template")) {
      if (!nameIsFree(args, mTemplateList, "Server. Template name not specified section header", "template"))
        return SectionIgnored;
      // A template is kept as plain key and value texts in script order. Nothing is checked until
      // ApplyTemplate hands them to a widget or other target.
      mCurrentTemlate = new std::vector<TemplateEntry>();
      mTemplateList[args[1]] = mCurrentTemlate;
      return SectionTemplate;
    }
    // A keyword not recognized above is taken as a widget class name.
    return BeginWidgetSection(args);
  }
  // Inside a widget every header is a widget; sections in other sections are skipped.
  return parentId == SectionWidget ? BeginWidgetSection(args) : SectionIgnored;
}

// The templates named in the header are applied at once, so they must have been declared earlier
// in the load.
int Server::BeginWidgetSection(const std::vector<std::string>& args) {
  std::string name;
  size_t firstTemplate;
  // A name needs at least two characters and must not start with '<'. The header "Button <big>"
  // therefore gets an automatic name and has its templates read from token 1. A single character
  // in the name's place also leads to an automatic name and is then logged as invalid template
  // parameter 1.
  if (args.size() >= 2 && args[1].size() >= 2 && args[1][0] != '<') {
    name = args[1];
    firstTemplate = 2;
  } else {
    char buffer[32];
    // Gives auto0000, auto0001 and so on. The counter isn't reset between scripts, so their
    // automatic names don't repeat.
    snprintf(buffer, sizeof buffer, "auto%04d", int(mAutoIndex++));
    name = buffer;
    firstTemplate = 1;
  }
  // The stack holds the enclosing widgets, the root included. The sections inside a refused
  // one are skipped by the loader without a word.
  if (mWidgetStack.size() >= size_t(MaxWidgetDepth)) {
    a_log("Server::ScriptSectionBegin - widget '%s' nested deeper than %d levels, skipped", name.c_str(),
          MaxWidgetDepth);
    return SectionIgnored;
  }
  Widget* widget = WidgetFactory::Instance().NewWidget(args[0], name);
  if (!widget) return SectionIgnored;
  // Pushed only once the widget exists: a refused section returns SectionIgnored, and its end pops
  // nothing. For a Button inside a Window the stack is root, Window while the Button is filled.
  mWidgetStack.push(mCurrentWidget);
  mCurrentWidget->AddChildWidget(widget);
  mCurrentWidget = widget;
  widget->BeginFillProperties();
  // Templates are applied in the order written and before the section's own entries arrive, so the
  // entries are set last.
  for (size_t i = firstTemplate; i < args.size(); ++i) {
    const std::string& param = args[i];
    if (param.size() > 2 && param.front() == '<' && param.back() == '>')
      ApplyTemplate(param.substr(1, param.size() - 2), widget);
    else
      a_log("Server - invalid template parameter %d", int(i - firstTemplate + 1));
  }
  return SectionWidget;
}

// Token 0 is the key and is left out: the tokens "pos", "10", "20" give "10 20".
std::string Server::JoinValue(const std::vector<std::string>& args) {
  std::string value;
  for (size_t i = 1; i < args.size(); ++i) {
    if (i > 1) value += ' ';
    value += args[i];
  }
  return value;
}

void Server::ScriptEntry(int id, const std::vector<std::string>& args) {
  if (args.empty()) return;
  switch (id) {
    // Fonts and regions are declared by entries, not by sections: the key is the name and the next
    // token what to load. Further tokens are ignored, and a repeated name keeps the first
    // resource.
    case SectionFontList:
      if (args.size() < 2) return;
      if (mFontList.count(args[0])) {
        a_log("Server - font with name '%s' already exists", args[0].c_str());
        return;
      }
      mFontList[args[0]] = new aFont(args[1]);
      return;
    case SectionRegionList: {
      if (args.size() < 2) return;
      if (mRegionList.count(args[0])) {
        a_log("Server - region with name '%s' already exists", args[0].c_str());
        return;
      }
      Region* region = new Region();
      region->LoadFromBitmap(args[1]);
      mRegionList[args[0]] = region;
      return;
    }
    case SectionStyle:
      if (mCurrentStyle) mCurrentStyle->SetProperty(args[0], JoinValue(args));
      return;
    case SectionWidget:
      if (mCurrentWidget) mCurrentWidget->SetProperty(args[0], JoinValue(args));
      return;
    case SectionCursor:
      if (mCurrentCursor) mCurrentCursor->SetProperty(args[0], JoinValue(args));
      return;
    case SectionTemplate:
      if (mCurrentTemlate) mCurrentTemlate->push_back({args[0], JoinValue(args)});
      return;
    default:
      return;
  }
}

void Server::ScriptSectionEnd(int id) {
  switch (id) {
    case SectionWidget:
      // The widget is closed while it is still current. Its child sections have ended before it,
      // so children finish their properties ahead of their parent.
      if (mCurrentWidget) mCurrentWidget->EndFillProperties();
      // The loader reports balanced sections; an unbalanced end falls back to the root.
      if (mWidgetStack.empty()) {
        mCurrentWidget = mRoot;
      } else {
        // The top is the enclosing widget: with root, Window on the stack, the end of the Button
        // makes Window current and leaves root.
        mCurrentWidget = mWidgetStack.top();
        mWidgetStack.pop();
      }
      return;
    case SectionCursor:
      if (mCurrentCursor) mCurrentCursor->EndFillProperties();
      return;
    case SectionStyle:
      if (mCurrentStyle) mCurrentStyle->EndFillProperties();
      return;
    default:
      return;
  }
}

// Replays the stored pairs in order, so of two entries with the same key the later is set last. An
// unknown name is logged and leaves the target as it was.
void Server::ApplyTemplate(const std::string& name, PropertySet* target) const {
  auto it = mTemplateList.find(name);
  if (it == mTemplateList.end()) {
    a_log("Server::ApplyTemplate - template '%s' not found", name.c_str());
    return;
  }
  if (!target) return;
  for (const TemplateEntry& entry : *it->second) target->SetProperty(entry.key, entry.value);
}

// This and the next three lookups return objects the server still owns; callers must not delete
// them and must expect null for an unknown name.
Style* Server::GetStyle(const std::string& name) const {
  return lookup(mStyleList, name, "Server::GetStyle - style '%s' not found!");
}

aFont* Server::GetFont(const std::string& name) const {
  return lookup(mFontList, name, "Server::GetFont - font '%s' not found!");
}

Region* Server::GetRegion(const std::string& name) const {
  return lookup(mRegionList, name, "Server::GetRegion - region '%s' not found!");
}

MouseCursor* Server::GetMouseCursor(const std::string& name) const {
  return lookup(mCursorList, name, "Server::GetMouseCursor - mouse cursor '%s' not found!");
}

aImage* Server::GetImage(const std::string& name) const {
  aImage* image = pIM ? pIM->GetImage(name, "") : nullptr;
  if (!image) a_log("GUI::Server::GetImage - image \"%s\" not found!", name.c_str());
  return image;
}

aSound* Server::NewSound(const std::string& name) const {
  aSound* sound = pSM ? pSM->GetSound(name, "") : nullptr;
  if (!sound) {
    a_log("Server::NewSound - sound '%s' not found!", name.c_str());
    return nullptr;
  }
  return pSM->CloneSound(sound, true);
}

void Server::DeleteSound(aSound* sound) const {
  if (sound && pSM) pSM->DeleteClone(sound);
}

void Server::Initialize() {
  // A widget's Initialize may move part widgets under itself, so one may be met twice on
  // the walk: each is initialized once (its handlers are subscribed once).
  std::set<Widget*> done;
  std::vector<Widget*> stack{mRoot};
  while (!stack.empty()) {
    Widget* widget = stack.back();
    stack.pop_back();
    if (!done.insert(widget).second) continue;
    widget->Initialize();
    // The children are read after the widget's own Initialize, so parts it adds there are visited
    // too.
    for (Widget* child : widget->mChildren) stack.push_back(child);
  }
  // Comes last, so any hover or focus set by a widget's Initialize is dropped again.
  ResetInputState();
}

// Clears the hover and focus directly: no leave or focus-lost event is sent.
void Server::ResetInputState() {
  // A cursor left active but forgotten would be handed over twice, which removes it.
  if (mLastMouseCursor && mLastMouseCursor->IsActive()) mLastMouseCursor->SetActive(false);
  mLastMouseCursor = nullptr;
  mActiveWidget = nullptr;
  mInputWidget = nullptr;
  mCustomCursors = true;
  mSysKeysState = 0;
  mRepeatKey = -1;
  mRepeatElapsed = 0;
  mRepeating = false;
  std::fill(std::begin(mKeyDown), std::end(mKeyDown), false);
  mMouseButtonDown = NoButton;
  mLastMouseX = mLastMouseY = 0;
}

aInputServer* Server::Input() const {
  aApplication* app = aApplication::GetInstance();
  return app ? static_cast<aInputServer*>(app->kernel_is) : nullptr;
}

// Climbs the parents until it meets the root. The root itself counts as in the tree; null and
// widgets cut off from it don't.
bool Server::InTree(const Widget* widget) const {
  while (widget && widget != mRoot) widget = widget->GetParent();
  return widget != nullptr;
}

// Asked again before each event rather than once per frame, since an earlier handler may have
// disabled the widget or taken it out of the tree.
Widget* Server::Enabled(Widget* widget) const {
  return widget && widget->IsEnabled(false) && InTree(widget) ? widget : nullptr;
}

// The position is relative to the widget: with the pointer at x 300 and ClientToScreenX at 250,
// mouse_x is 50. Arguments therefore can't be shared between widgets. The widget must not be null.
MouseEventArgs Server::MouseArgs(Widget* widget) const {
  MouseEventArgs args(widget);
  args.systemKeys = mSysKeysState;
  args.mouseButton = mMouseButtonDown;
  args.mouse_x = mMouseX - widget->ClientToScreenX();
  args.mouse_y = mMouseY - widget->ClientToScreenY();
  args.delta_x = mDeltaX;
  args.delta_y = mDeltaY;
  args.wheelDelta = mWheelDelta;
  return args;
}

// Uses the modifiers sampled at the start of the frame; charCode is 0 for keys that type no
// character.
KeybEventArgs Server::KeybArgs(Widget* widget, int scanCode) const {
  KeybEventArgs args(widget);
  args.systemKeys = int32_t(mSysKeysState);
  args.scanCode = scanCode;
  args.charCode = ScanCodeToChar(scanCode, mSysKeysState);
  return args;
}

// The codes are those of KeyNameToScanCodeTable. Alt has just one, as "ralt" has no code there.
uint32_t Server::GetSystemKeysState() const {
  uint32_t keys = 0;
  if (aInputServer* input = Input()) {
    if (input->isKeyPressed(56, 60)) keys |= ShiftKey;
    if (input->isKeyPressed(55)) keys |= AltKey;
    if (input->isKeyPressed(59, 62)) keys |= ControlKey;
  }
  // The lock state, straight from the platform rather than the polled key.
  if (platform::macIsKeyDown(57)) keys |= CapsLockKey;
  return keys;
}

// Searches the table by key and Shift state and turns the index into the character. Key 0 with
// Shift matches entry 33 and gives 'A'; with Caps Lock on as well, the case is swapped to 'a'.
// Caps Lock touches letters only, so '1' stays '1'. Control and Alt play no part.
uint8_t Server::ScanCodeToChar(int scanCode, uint32_t systemKeys) const {
  const int32_t shift = (systemKeys & ShiftKey) ? 1 : 0;
  for (size_t i = 0; i < std::size(ScanToCharTable); ++i) {
    if (ScanToCharTable[i].scanCode != scanCode || ScanToCharTable[i].shift != shift) continue;
    const uint8_t c = uint8_t(0x20 + i);
    if ((systemKeys & CapsLockKey) && std::isalpha(c))
      return uint8_t(std::islower(c) ? std::toupper(c) : std::tolower(c));
    return c;
  }
  return 0;
}

void Server::Update(float elapsed) {
  // Must be matched by the decrement at the end: an early return in between would leave the count
  // too high, and DeleteDestroyed would stop deleting.
  ++mRunning;
  if (aInputServer* input = Input()) {
    int x = 0, y = 0;
    input->getMouseCursorPos(x, y);
    mMouseX = x;
    mMouseY = y;
    mDeltaX = x - mLastMouseX;
    mDeltaY = y - mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    mSysKeysState = GetSystemKeysState();
    mWheelDelta = input->getMouseWheelDelta();
    // Runs before the hover is renewed below, so a press goes to the widget already known as
    // hovered.
    DispatchButtons(*input);
    DispatchKeys(*input);
    // A press made in this same frame has just reset the timer, so this frame's time already
    // counts towards its delay.
    if (mMouseButtonDown != NoButton || mRepeatKey != -1) AutoRepeat(elapsed);
    // Between the steps no handler is running: what they destroyed goes before the hover
    // is found anew.
    DeleteDestroyed();
    // While a button is held the hover stays fixed, so a drag keeps sending moves, and at last the
    // release, to the pressed widget even when the pointer has left it.
    if (mMouseButtonDown == NoButton) SetActiveWidget(Enabled(mRoot->GetChildAtPos(x, y, true, true)));
    // Handlers may delete widgets: the members are cleared then, so read them afresh.
    if (Widget* active = Enabled(mActiveWidget)) {
      MouseEventArgs args = MouseArgs(active);
      if (mDeltaX != 0 || mDeltaY != 0) active->OnMouseMove(args);
      if (mWheelDelta != 0 && (active = Enabled(mActiveWidget))) {
        // Built anew, because the move handler may have shifted the widget or changed which one is
        // hovered.
        args = MouseArgs(active);
        active->OnMouseWheel(args);
      }
    }
    DeleteDestroyed();
  }
  // Outside the input block: the tree is updated even when there is no input server.
  mRoot->Update(elapsed);
  DeleteDestroyed();
  --mRunning;
}

// Handles one button at a time. Another button pressed meanwhile is ignored, and if still held
// after the release it counts as a new press in the next frame.
void Server::DispatchButtons(aInputServer& input) {
  // Polled in this order; the first held one is tracked until its release.
  static const MouseButton btnAssign[3] = {LeftButton, RightButton, MiddleButton};
  if (mMouseButtonDown == NoButton) {
    for (MouseButton button : btnAssign) {
      if (!input.isMouseButtonPressed(int(button))) continue;
      // Keys and buttons share one repeat timer, so a press ends the key's repeat.
      mRepeatKey = -1;
      // Set even when no widget is hovered, and before MouseArgs, which copies it into the event.
      mMouseButtonDown = button;
      mRepeatElapsed = 0;
      mRepeating = false;
      if (Widget* active = Enabled(mActiveWidget)) {
        active->DoRiseOnClick();
        MouseEventArgs args = MouseArgs(active);
        active->OnMouseDown(args);
      }
      return;
    }
    return;
  }
  if (input.isMouseButtonPressed(int(mMouseButtonDown))) return;
  if (Widget* active = Enabled(mActiveWidget)) {
    MouseEventArgs args = MouseArgs(active);
    active->OnMouseUp(args);
  }
  // Cleared only after the release event, whose arguments still have to name the button.
  mMouseButtonDown = NoButton;
}

// Finds presses and releases by comparing each key's state with mKeyDown, in ascending code order.
// A press is offered to the hotkeys first and reaches the focus widget only if none took it.
void Server::DispatchKeys(aInputServer& input) {
  for (int code = 0; code < 256; ++code) {
    const bool held = input.isKeyPressed(code);
    if (!held) {
      if (!mKeyDown[code]) continue;
      mKeyDown[code] = false;
      if (mRepeatKey == code) mRepeatKey = -1;
      if (Widget* focus = Enabled(mInputWidget)) {
        KeybEventArgs args = KeybArgs(focus, code);
        focus->OnKeyUp(args);
      }
      continue;
    }
    // A key pressed while a button is held counts as new once the button is released.
    if (mKeyDown[code] || mMouseButtonDown != NoButton) continue;
    mKeyDown[code] = true;
    // The newest key takes over the repeat. Releasing an older key doesn't stop it, and releasing
    // the newest doesn't bring an older one back.
    mRepeatKey = code;
    mRepeatElapsed = 0;
    mRepeating = false;
    if (mRoot->ProcessHotkey(code, int(mSysKeysState))) {
      // A key that acted as a click must not repeat into the focus widget.
      if (mRepeatKey == code) mRepeatKey = -1;
      continue;
    }
    if (Widget* focus = Enabled(mInputWidget)) {
      KeybEventArgs args = KeybArgs(focus, code);
      focus->OnKeyDown(args);
    }
  }
}

// Sends at most one repeat per call. With a delay of 0.5 and a rate of 0.1, the first repeat comes
// once 0.5 has passed and the following ones at intervals of 0.1. The rate is thus an interval in
// the same unit as elapsed, not a frequency.
void Server::AutoRepeat(float elapsed) {
  mRepeatElapsed += elapsed;
  const bool button = mMouseButtonDown != NoButton;
  Widget* target = Enabled(button ? mActiveWidget : mInputWidget);
  if (!target) return;
  if (!mRepeating) {
    if (mRepeatElapsed < target->GetAutoRepeatDelay()) return;
    mRepeatElapsed = 0;
    mRepeating = true;
  } else {
    if (mRepeatElapsed < target->GetAutoRepeatRate()) return;
    // Subtracting keeps the remainder, so the pace doesn't drift with the frame length: at 0.13
    // with a rate of 0.1, the next interval starts from 0.03.
    mRepeatElapsed -= target->GetAutoRepeatRate();
  }
  if (!button) {
    KeybEventArgs args = KeybArgs(target, mRepeatKey);
    target->OnKeyDown(args);
    return;
  }
  MouseEventArgs args = MouseArgs(target);
  // With the pointer outside the widget the repeat is skipped but the timer runs on, so repeats
  // resume when the pointer returns.
  if (target->IsMouseAutoRepeatEnabled() && target->Contains(args.mouse_x, args.mouse_y)) target->OnMouseDown(args);
}

// Compares both ancestor chains from the root down. Going from root, A, B to root, A, C, D shares
// two widgets, so B is left, then C and D are entered; A hears nothing. Null gives an empty chain,
// so the whole old chain is left.
void Server::SetActiveWidget(Widget* widget) {
  if (widget == mActiveWidget) return;
  auto chain = [](Widget* w) {
    std::vector<Widget*> c;
    for (; w; w = w->GetParent()) c.push_back(w);
    std::reverse(c.begin(), c.end());
    return c;
  };
  const std::vector<Widget*> oldChain = chain(mActiveWidget), newChain = chain(widget);
  size_t common = 0;
  while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common]) ++common;
  // Set before the events, so handlers that ask for the active widget get the new one.
  mActiveWidget = widget;
  // The chains hold plain pointers. They stay valid when a handler calls DestroyWidget, since that
  // only queues the widget.
  for (size_t i = common; i < oldChain.size(); ++i) {
    WidgetEventArgs args(oldChain[i]);
    oldChain[i]->OnMouseLeave(args);
  }
  for (size_t i = common; i < newChain.size(); ++i) {
    WidgetEventArgs args(newChain[i]);
    newChain[i]->OnMouseEnter(args);
  }
}

// A widget that can't take the focus leaves the present one untouched. Setting the focus widget
// again isn't filtered out: it gets a loss followed by a gain.
void Server::SetInputWidget(Widget* widget) {
  // A widget being destroyed (its own press handler may have closed it) takes no focus.
  if (widget && (!widget->CanReceiveInputFocus() || !InTree(widget))) return;
  if (Widget* old = mInputWidget) {
    WidgetEventArgs args(old);
    // During this call mInputWidget is still the old widget.
    old->OnFocusLost(args);
    // The handler may have closed the widget to be focused.
    if (widget && !InTree(widget)) widget = nullptr;
  }
  mInputWidget = widget;
  // Keys still held reach the new focus as new presses.
  std::fill(std::begin(mKeyDown), std::end(mKeyDown), false);
  if (widget) {
    WidgetEventArgs args(widget);
    widget->OnFocusGain(args);
  }
}

// Counted like Update, so a Render started inside a handler deletes nothing.
void Server::Render() {
  ++mRunning;
  mRoot->Render();
  DeleteDestroyed();
  --mRunning;
}

void Server::OnWidgetDeleted(Widget* widget) {
  // Both are cleared whichever widget goes, without events. Update finds the hover again by
  // itself, but the focus stays empty until SetInputWidget is called.
  mActiveWidget = nullptr;
  mInputWidget = nullptr;
  // Deleted by hand after all: it must not be deleted twice.
  mDestroyed.erase(std::remove(mDestroyed.begin(), mDestroyed.end(), widget), mDestroyed.end());
}

void Server::DestroyWidget(Widget* widget) {
  if (!widget) return;
  if (widget == mRoot) {
    // A copy, because each DestroyWidget call below removes a child from the root's own list.
    const std::vector<Widget*> children = mRoot->mChildren;
    for (Widget* child : children) DestroyWidget(child);
    return;
  }
  // A second request for the same widget is ignored; queued twice, it would be deleted twice.
  if (std::find(mDestroyed.begin(), mDestroyed.end(), widget) != mDestroyed.end()) return;
  // Only the link to the parent is cut. The widget's own children stay attached and leave the tree
  // with it.
  if (Widget* parent = widget->GetParent()) parent->RemoveChildWidget(widget);
  mDestroyed.push_back(widget);
  // As a deletion does: the hover is found anew, and nothing is given to the widget meanwhile.
  mActiveWidget = nullptr;
  mInputWidget = nullptr;
}

void Server::DeleteDestroyed() {
  // An Update or Render called from inside a handler (a loading screen drawing its frames)
  // leaves the deleting to the outer one, whose handlers may still be running.
  if (mRunning > 1) return;
  // A destructor may destroy further widgets: they go in the same round.
  while (!mDestroyed.empty()) {
    Widget* widget = mDestroyed.back();
    // Taken off the list before the deletion, because the destructor may itself add to or erase
    // from the list.
    mDestroyed.pop_back();
    delete widget;
  }
}

// An empty name changes nothing, and an unknown one is logged and keeps the present cursor. The
// cursor already in use is skipped, so it isn't activated a second time.
void Server::SetActiveCursor(const std::string& name) {
  if (name.empty()) return;
  MouseCursor* cursor = GetMouseCursor(name);
  if (!cursor || cursor == mLastMouseCursor) return;
  if (mCustomCursors) {
    // The old cursor is switched off before the new one is switched on, so the two are never
    // active together here.
    if (mLastMouseCursor) mLastMouseCursor->SetActive(false);
    cursor->SetActive(true);
  }
  mLastMouseCursor = cursor;
}

}  // namespace GUI
