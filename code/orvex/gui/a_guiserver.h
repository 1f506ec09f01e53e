#pragma once
// The one GUI object: builds the widget tree from ".agui" scripts (as their block-script
// loader), keeps the script's fonts, regions, styles, mouse cursors and templates by name
// (compared without case), and updates and draws the tree each frame.
#include <cstdint>
#include <map>
#include <stack>
#include <string>
#include <vector>

#include "orvex/file/a_scriptloader.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/kernel/a_types.h"
#include "orvex/util/a_singleton.h"

class aFont;
class aImage;
class aImageManager;
class aInputServer;
class aSound;
class aSoundManager;

namespace GUI {

class MouseCursor;
class PropertySet;
class Region;
class Style;
class Widget;

// Key names of hotkey texts and their Mac virtual key codes, searched in order.
struct KeyNameEntry {
  int32_t scanCode;
  const char* name;
};
extern const KeyNameEntry KeyNameToScanCodeTable[99];
// The code of a key name (compared without case), or -1: also for the names of keys this
// platform lacks, so that a hotkey naming one never fires.
int32_t KeyNameToScanCode(const char* name);

// The printable characters 0x20 to 0x7E in order, with the key and Shift state typing each.
struct ScanToCharEntry {
  int32_t shift;
  int32_t scanCode;
};
extern const ScanToCharEntry ScanToCharTable[95];

class Server : public aSingleton<Server>, public aScriptLoader {
 public:
  struct TemplateEntry {
    std::string key;
    std::string value;
  };
  // The numbers ScriptSectionBegin gives each kind of section.
  enum SectionKind {
    SectionIgnored = 0,
    SectionFontList = 1,
    SectionRegionList = 2,
    SectionStyle = 3,
    SectionTemplate = 4,
    SectionWidget = 5,
    SectionCursor = 6,
  };

  // Widget sections nested deeper than this are refused: the tree is walked recursively.
  static constexpr int MaxWidgetDepth = 256;

  Server(aImageManager* imageManager, aSoundManager* soundManager);
  ~Server() override;
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  void ScriptLoadStart(const std::string& fileName) override;
  void ScriptLoadFinish(const std::string& fileName) override;
  int ScriptSectionBegin(int parentId, const std::vector<std::string>& args) override;
  void ScriptSectionEnd(int id) override;
  void ScriptEntry(int id, const std::vector<std::string>& args) override;

  // Initializes every widget once, parents first, the children of one widget last to first.
  void Initialize();
  Widget* GetRoot() const { return mRoot; }

  Style* GetStyle(const std::string& name) const;
  aFont* GetFont(const std::string& name) const;
  Region* GetRegion(const std::string& name) const;
  MouseCursor* GetMouseCursor(const std::string& name) const;
  aImage* GetImage(const std::string& name) const;
  // A widget's own copy of a registered sound, spared by the sound manager's global stop
  // and pause; DeleteSound gives it back.
  aSound* NewSound(const std::string& name) const;
  void DeleteSound(aSound* sound) const;
  void ApplyTemplate(const std::string& name, PropertySet* target) const;

  // The frame's input dispatch (pointer, buttons, keys, repeats, hover), then the tree's
  // own update.
  void Update(float elapsed);
  void Render();
  // Changes the hovered widget: leaves and enters along the ancestor chains that differ.
  void SetActiveWidget(Widget* widget);
  Widget* GetActiveWidget() const { return mActiveWidget; }
  // Moves the keyboard focus to a widget that can take it; null removes it.
  void SetInputWidget(Widget* widget);
  Widget* GetInputWidget() const { return mInputWidget; }
  // Modifier mask now: 1 Shift, 2 Control, 4 Alt (Command), 8 Caps Lock.
  uint32_t GetSystemKeysState() const;
  // The character a key types with the modifiers, or 0.
  uint8_t ScanCodeToChar(int scanCode, uint32_t systemKeys) const;
  // Every widget's destructor calls it: neither the hovered nor the focus widget may dangle.
  void OnWidgetDeleted(Widget* widget);
  // The way to delete a widget of the tree from anywhere, its own event handlers included:
  // takes it out of the tree at once (no longer drawn, hit, updated or given input) and
  // deletes it between the steps of the running Update or Render, or else of the next one,
  // so code still at work for it or its siblings never touches freed memory. The root
  // belongs to the server: destroying it empties the tree.
  void DestroyWidget(Widget* widget);
  void SetActiveCursor(const std::string& name);

 private:
  // Header tokens of a widget section: class, optional name, optional <template> words.
  int BeginWidgetSection(const std::vector<std::string>& args);
  // The key and the other tokens joined by single blanks.
  static std::string JoinValue(const std::vector<std::string>& args);
  void ResetInputState();
  // The application's input server, asked each time: it may come and go during the GUI's life.
  aInputServer* Input() const;
  // Mouse arguments for a widget: the pointer relative to it and this frame's movement.
  MouseEventArgs MouseArgs(Widget* widget) const;
  KeybEventArgs KeybArgs(Widget* widget, int scanCode) const;
  // The widget when it is in the tree and it and all its ancestors are enabled, else null.
  Widget* Enabled(Widget* widget) const;
  bool InTree(const Widget* widget) const;
  // Deletes the widgets DestroyWidget took out of the tree.
  void DeleteDestroyed();
  void DispatchButtons(aInputServer& input);
  void DispatchKeys(aInputServer& input);
  void AutoRepeat(float elapsed);

  std::map<std::string, std::vector<TemplateEntry>*, map_nocase_compare> mTemplateList;
  std::map<std::string, Style*, map_nocase_compare> mStyleList;
  std::map<std::string, Region*, map_nocase_compare> mRegionList;
  std::map<std::string, aFont*, map_nocase_compare> mFontList;
  std::map<std::string, MouseCursor*, map_nocase_compare> mCursorList;
  std::stack<Widget*> mWidgetStack;
  // Taken out of the tree by DestroyWidget, deleted once no handler can be running for them.
  std::vector<Widget*> mDestroyed;
  // Update and Render calls under way; only the outermost deletes.
  int mRunning = 0;
  aImageManager* pIM;
  aSoundManager* pSM;
  int32_t mAutoIndex = 0;
  Widget* mRoot = nullptr;
  Widget* mCurrentWidget = nullptr;
  Style* mCurrentStyle = nullptr;
  std::vector<TemplateEntry>* mCurrentTemlate = nullptr;
  MouseCursor* mCurrentCursor = nullptr;
  bool mCustomCursors = true;
  MouseCursor* mLastMouseCursor = nullptr;
  Widget* mActiveWidget = nullptr;
  Widget* mInputWidget = nullptr;
  uint32_t mSysKeysState = 0;
  int32_t mRepeatKey = -1;
  float mRepeatElapsed = 0;
  bool mRepeating = false;
  bool mKeyDown[256] = {};
  MouseButton mMouseButtonDown = NoButton;
  int32_t mLastMouseX = 0, mLastMouseY = 0;
  // This frame's pointer, movement and wheel, for the arguments built in Update.
  int32_t mMouseX = 0, mMouseY = 0, mDeltaX = 0, mDeltaY = 0;
  float mWheelDelta = 0;
};

}  // namespace GUI
