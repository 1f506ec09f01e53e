#pragma once
// The base of every widget: a property set the GUI script fills and an event set game code
// subscribes to; a node of the widget tree with its own drawing order; geometry relative to
// an anchor in the parent; drawing with clipping, the hover fade and what a widget inherits
// from its parent (alpha, font, visibility).
#include <cstdint>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guieventset.h"
#include "orvex/gui/a_guipropertyset.h"
#include "orvex/kernel/a_types.h"

class aFont;
class aSound;

namespace GUI {

class Region;
class Server;

enum HorizontalAlign { HA_LEFT = 0, HA_CENTER = 1, HA_RIGHT = 2 };
enum VerticalAlign { VA_TOP = 0, VA_CENTER = 1, VA_BOTTOM = 2 };

class Widget : public PropertySet, public EventSet {
 public:
  static constexpr const char* EventFocusGain = "FocusGain";
  static constexpr const char* EventFocusLost = "FocusLost";
  static constexpr const char* EventHide = "Hide";
  static constexpr const char* EventShow = "Show";
  static constexpr const char* EventEnabled = "Enabled";
  static constexpr const char* EventDisabled = "Disabled";
  static constexpr const char* EventMouseEnter = "MouseEnter";
  static constexpr const char* EventMouseLeave = "MouseLeave";
  static constexpr const char* EventMouseDown = "MouseDown";
  static constexpr const char* EventMouseUp = "MouseUp";
  static constexpr const char* EventMouseMove = "MouseMove";
  static constexpr const char* EventMouseWheel = "MouseWheel";
  static constexpr const char* EventClick = "Click";
  static constexpr const char* EventDoubleClick = "DoubleClick";
  static constexpr const char* EventTripleClick = "TripleClick";
  static constexpr const char* EventKeyDown = "KeyDown";
  static constexpr const char* EventKeyUp = "KeyUp";
  static constexpr const char* EventKeyPress = "KeyPress";
  static constexpr const char* EventTextChanged = "TextChanged";
  static constexpr const char* EventFontChanged = "FontChanged";
  static constexpr const char* EventMoved = "Moved";
  static constexpr const char* EventSized = "Sized";
  static constexpr const char* EventBeginRender = "BeginRender";
  static constexpr const char* EventEndRender = "EndRender";

  // Where Render reads and sets the clip rectangle: the graph server's unless replaced.
  struct ClipAccess {
    aRect (*get)();
    void (*set)(const aRect& rect);
  };
  // Null restores the graph server's.
  static void SetClipAccess(const ClipAccess* access);

  explicit Widget(const std::string& name);
  // Deletes (or detaches) the children, returns the sounds, tells the server and leaves
  // the parent.
  ~Widget() override;
  static Widget* Create(const std::string& name);

  void EndFillProperties() override;
  virtual const char* GetClassName() const { return "Widget"; }
  // True when the class is, or derives from, the named one (case-sensitive); the base
  // answers false for every name, "Widget" included.
  virtual bool IsClassA(const std::string&) const { return false; }
  virtual void Initialize();
  virtual void Update(float elapsed);
  virtual void Render();
  virtual void RenderSelf() {}
  virtual void UpdateSelf(float elapsed);
  virtual bool CanReceiveInputFocus() const { return false; }

  // Input targets.
  // The hotkey code of a widget without one (0 is the key "a").
  static constexpr int32_t NoHotkey = -1;
  // Point test in the widget's own coordinates: its rectangle, or with a region the mask
  // scaled onto the widget.
  virtual bool Contains(int x, int y) const;
  // The top-most shown descendant under the point (this widget's coordinates); never this
  // widget itself. Nothing drawn below a modal child is found.
  Widget* GetChildAtPos(int x, int y, bool recursive, bool skipStatic);
  // Brings every widget with rise-on-click on the path to the root to the front.
  void DoRiseOnClick();
  // Offers a key press to the subtree, top-most first; a widget whose hotkey matches
  // (Caps Lock aside) acts as clicked and takes it.
  bool ProcessHotkey(int scanCode, int systemKeys);

  // Tree.
  void AddChildWidget(Widget* widget);
  void RemoveChildWidget(Widget* widget);
  void SetParent(Widget* parent);
  Widget* GetParent() const { return mParent; }
  unsigned GetChildCount() const { return unsigned(mChildren.size()); }
  Widget* GetChildByIndex(unsigned index) const { return index < mChildren.size() ? mChildren[index] : nullptr; }
  Widget* GetChild(const std::string& name, bool recursive) const;
  void MoveToFront();
  void DeleteChildren();
  bool IsDeletedByParent() const { return mDeletedByParent; }
  void SetDeletedByParent(bool deleted) { mDeletedByParent = deleted; }
  // In drawing order, bottom first.
  const std::vector<Widget*>& GetDrawList() const { return mDrawList; }
  // This widget as a T; null, logged, when it is not one (script content names the
  // classes, so a part may be of any class).
  template <typename T>
  T* GetPtrCast() {
    T* cast = dynamic_cast<T*>(this);
    if (!cast) logBadCast();
    return cast;
  }

  // Geometry.
  int GetX() const { return mAreaRect.x; }
  int GetY() const { return mAreaRect.y; }
  unsigned GetWidth() const { return mAreaRect.width; }
  unsigned GetHeight() const { return mAreaRect.height; }
  const aRect& GetAreaRect() const { return mAreaRect; }
  void SetAreaRect(const aRect& rect);
  void SetPosition(int x, int y);
  void SetSize(unsigned width, unsigned height);
  void SetX(int x);
  void SetY(int y);
  void SetWidth(unsigned width);
  void SetHeight(unsigned height);
  void SetMinSize(unsigned short width, unsigned short height);
  void SetMaxSize(unsigned short width, unsigned short height);
  int ClientToParentX() const;
  int ClientToParentY() const;
  int ClientToScreenX() const;
  int ClientToScreenY() const;
  aRect GetScreenRect() const;
  void SetHorizontalAlign(HorizontalAlign align) { mHorzAlign = align; }
  void SetVerticalAlign(VerticalAlign align) { mVertAlign = align; }
  HorizontalAlign GetHorizontalAlign() const { return mHorzAlign; }
  VerticalAlign GetVerticalAlign() const { return mVertAlign; }

  // Appearance and state.
  void SetVisible(bool visible);
  bool IsShown(bool localOnly) const;
  void SetEnabled(bool enabled);
  bool IsEnabled(bool localOnly) const;
  void SetAlpha(float alpha) { mAlpha = alpha; }
  float GetAlpha(bool localOnly) const;
  void SetInheritsAlpha(bool inherits) { mInheritsAlpha = inherits; }
  bool GetInheritsAlpha() const { return mInheritsAlpha; }
  void SetFont(aFont* font);
  aFont* GetFont(bool localOnly) const;
  void SetFontSize(float size);
  float GetFontSize(bool localOnly) const;
  void SetText(const std::wstring& text);
  // Formats with the wide printf rules when arguments follow; a lone text is taken as it
  // stands, so L"100%" is no format. The result is cut to 1999 characters.
  template <typename... Args>
  void SetText(const wchar_t* format, Args... args) {
    // Strings and other objects cannot pass through the C argument list.
    static_assert((std::is_scalar_v<Args> && ...), "SetText formats numbers, characters and pointers only");
    if constexpr (sizeof...(Args) == 0)
      SetText(std::wstring(format ? format : L""));
    else
      SetTextFormatted(format, args...);
  }
  const std::wstring& GetText() const { return mText; }
  void SetRegion(Region* region) { mRegion = region; }
  Region* GetRegion() const { return mRegion; }
  void SetCursorName(const std::string& name) { mCursorName = name; }
  const std::string& GetCursorName() const { return mCursorName; }
  void SetAlwaysOnTop(bool onTop) { mAlwaysOnTop = onTop; }
  bool IsAlwaysOnTop() const { return mAlwaysOnTop; }
  void SetClipByParentEnabled(bool clip) { mClipByParent = clip; }
  bool IsClipByParentEnabled() const { return mClipByParent; }
  void SetRenderNotifyEnabled(bool notify) { mNotifyRenderEvents = notify; }
  bool IsRenderNotifyEnabled() const { return mNotifyRenderEvents; }
  void SetStatic(bool isStatic) { mStatic = isStatic; }
  bool IsStatic() const { return mStatic; }
  void SetModalState(bool modal) { mModalState = modal; }
  bool GetModalState() const { return mModalState; }
  void SetRiseOnClickEnabled(bool rise) { mRiseOnClick = rise; }
  bool IsRiseOnClickEnabled() const { return mRiseOnClick; }
  void SetMouseAutoRepeatEnabled(bool repeat) { mMouseAutoRepeat = repeat; }
  bool IsMouseAutoRepeatEnabled() const { return mMouseAutoRepeat; }
  void SetAutoRepeatDelay(float delay) { mRepeatDelay = delay; }
  float GetAutoRepeatDelay() const { return mRepeatDelay; }
  void SetAutoRepeatRate(float rate) { mRepeatRate = rate; }
  float GetAutoRepeatRate() const { return mRepeatRate; }
  void SetMultiClickEventsEnabled(bool multi) { mMultiClickEvents = multi; }
  bool IsMultiClickEventsEnabled() const { return mMultiClickEvents; }
  void SetMultiClickTime(float time) { mMultiClickTime = time; }
  float GetMultiClickTime() const { return mMultiClickTime; }
  void SetFadeInTime(float time) { mFadeInTime = time; }
  float GetFadeInTime() const { return mFadeInTime; }
  void SetFadeOutTime(float time) { mFadeOutTime = time; }
  float GetFadeOutTime() const { return mFadeOutTime; }
  float GetFadeState() const { return mFadeState; }
  void SetTag(int tag) { mTag = tag; }
  int GetTag() const { return mTag; }
  const std::string& GetName() const { return mName; }
  void SetHotkey(int scanCode, int systemKeys) {
    mHotkeyScanCode = scanCode;
    mHotkeySystemKeys = systemKeys;
  }
  void GetHotkey(int& scanCode, int& systemKeys) const {
    scanCode = mHotkeyScanCode;
    systemKeys = mHotkeySystemKeys;
  }
  bool HasInputFocus() const { return mHasInputFocus; }
  aSound* GetClickSound() const { return mSoundClick; }
  aSound* GetMoveSound() const { return mSoundMove; }

 protected:
  friend class Server;

  virtual void OnMouseEnter(WidgetEventArgs& args);
  virtual void OnMouseLeave(WidgetEventArgs& args);
  virtual void OnMouseMove(MouseEventArgs& args);
  virtual void OnMouseDown(MouseEventArgs& args);
  virtual void OnMouseUp(MouseEventArgs& args);
  virtual void OnMouseWheel(MouseEventArgs& args);
  virtual void OnMouseClick(MouseEventArgs& args);
  virtual void OnMouseDoubleClick(MouseEventArgs& args);
  virtual void OnMouseTripleClick(MouseEventArgs& args);
  virtual void OnFocusGain(WidgetEventArgs& args);
  virtual void OnFocusLost(WidgetEventArgs& args);
  virtual void OnKeyDown(KeybEventArgs& args);
  virtual void OnKeyUp(KeybEventArgs& args);
  virtual void OnKeyPress(KeybEventArgs& args);
  virtual void OnEnabled(WidgetEventArgs& args);
  virtual void OnDisabled(WidgetEventArgs& args);
  virtual void OnShow(WidgetEventArgs& args);
  virtual void OnHide(WidgetEventArgs& args);
  virtual void OnTextChanged(WidgetEventArgs& args);
  virtual void OnFontChanged(WidgetEventArgs& args);
  virtual void OnMoved(WidgetEventArgs& args);
  virtual void OnSized(WidgetEventArgs& args);
  virtual void OnBeginRender(WidgetEventArgs& args);
  virtual void OnEndRender(WidgetEventArgs& args);

  void AddToDrawList(Widget& widget, bool atBack);
  void RemoveFromDrawList(Widget& widget);

  static HorizontalAlign StringToHorzAlign(const char* str);
  static VerticalAlign StringToVertAlign(const char* str);
  // Modifier words and a key name joined by bars, blanks or tabs ("ctrl|shift|f1"); the
  // code is NoHotkey when the last word names no key.
  static void StringToHotkey(const char* str, int& scanCode, int& systemKeys);

  bool mEnabled = true;
  bool mVisible = true;
  Widget* mParent = nullptr;
  bool mStatic = false;
  bool mMouseAutoRepeat = false;
  float mRepeatRate = 0.05f;
  float mRepeatDelay = 0.3f;
  bool mAlwaysOnTop = false;
  float mFadeInTime = 0;
  float mFadeOutTime = 0;
  float mFadeState = 0;
  float mAlpha = 1.0f;
  unsigned short mMinWidth = 0, mMaxWidth = 0, mMinHeight = 0, mMaxHeight = 0;
  bool mInheritsAlpha = true;
  // Set: the tree is freed from the root, which the server deletes at shutdown.
  bool mDeletedByParent = true;
  bool mNotifyRenderEvents = false;
  bool mHasInputFocus = false;
  bool mRiseOnClick = false;
  int32_t mDownCount = 0;
  float mLastDownElapsed = 0;
  float mMultiClickTime;
  bool mMultiClickEvents = false;
  bool mModalState = false;
  bool mClipByParent = true;
  std::string mCursorName = "default";
  aFont* mFont = nullptr;
  float mFontSize = 1.0f;
  aSound* mSoundMove = nullptr;
  aSound* mSoundClick = nullptr;
  std::string mName;
  aRect mAreaRect{0, 0, 1, 1};
  int32_t mTag = 0;
  bool mMouseOver = false;
  Region* mRegion = nullptr;
  std::vector<Widget*> mChildren;
  std::vector<Widget*> mDrawList;
  VerticalAlign mVertAlign = VA_TOP;
  HorizontalAlign mHorzAlign = HA_LEFT;
  std::wstring mText;
  int32_t mHotkeyScanCode = NoHotkey;
  int32_t mHotkeySystemKeys = 0;

  Property mPropertyLocalRect, mPropertyRegion, mPropertyVisible, mPropertyEnabled, mPropertyStatic,
      mPropertyMouseAutoRepeat, mPropertyFadeInTime, mPropertyFadeOutTime, mPropertySoundMove,
      mPropertySoundClick, mPropertyParent, mPropertyFont, mPropertyFontSize, mPropertyText, mPropertyAlpha,
      mPropertyInheritsAlpha, mPropertyRiseOnClick, mPropertyAutoRepeatDelay, mPropertyAutoRepeatRate,
      mPropertyAlwaysOnTop, mPropertyHorzAlign, mPropertyVertAlign, mPropertyNotifyRender,
      mPropertyMultiClickEvents, mPropertyMultiClickTime, mPropertyModalState, mPropertyCursor,
      mPropertyClipByParent, mPropertyTag, mPropertyHotkey;

 private:
  void SetTextFormatted(const wchar_t* format, ...);
  // Gives a sound clone back to the server and clears the pointer.
  static void ReturnSound(aSound*& sound);
  // Makes the sound a fresh clone of the named one, returning the clone it held.
  static void ReplaceSound(aSound*& sound, const std::string& name);
  void logBadCast() const;
  bool IsAncestorOf(const Widget* widget) const;
  // The region's mask bit under a point of the widget; false off the mask or on a widget
  // of no size.
  bool RegionContains(int x, int y) const;
};

}  // namespace GUI
