/*
 * Implements the widget tree's base: properties, hierarchy, geometry, drawing, hit tests and
 * events. A parent holds its children in two lists: mChildren, in the order added, serves updates
 * and name lookup, while mDrawList, back to front, serves drawing, hit tests and hotkeys. Setters
 * such as SetVisible and SetText store the state first and then call an On... method, which
 * launches the event and can be overridden. Screen position, visibility, alpha and font are worked
 * out through the parents on request, so a change in a parent needs no refresh below it.
 */
#include "orvex/gui/a_guiwidget.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "orvex/audio/a_sound.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guiregion.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/locale/a_localeserver.h"

namespace GUI {

namespace {

// SDL cannot query the desktop's double-click interval; the usual setting.
const float kMultiClickTime = 0.5f;
// The longest text the format form of SetText produces, as the engine's text buffers.
const size_t kTextBufferSize = 2000;

aRect graphServerClip() {
  aGraphServer* gs = aGraphServer::GetInstance();
  return gs ? gs->getClipRegion() : aRect(0, 0, 0, 0);
}

void setGraphServerClip(const aRect& rect) {
  if (aGraphServer* gs = aGraphServer::GetInstance()) gs->setClipRegion(rect);
}

const Widget::ClipAccess kGraphServerClip = {graphServerClip, setGraphServerClip};
// Shared by all widgets and never null, so Render uses it unchecked.
const Widget::ClipAccess* clipAccess = &kGraphServerClip;

// Can be null when no server exists, so callers test the result.
Server* server() { return aSingleton<Server>::getSingletonPtr(); }

}  // namespace

// Null restores the graph server's clip. Only the pointer is kept, so the object must stay alive
// as long as it is in use.
void Widget::SetClipAccess(const ClipAccess* access) { clipAccess = access ? access : &kGraphServerClip; }

Widget::Widget(const std::string& name) : mMultiClickTime(kMultiClickTime), mName(name) {
  AddProperty("AreaRect", &mPropertyLocalRect);
  AddProperty("Region", &mPropertyRegion);
  AddProperty("Visible", &mPropertyVisible);
  AddProperty("Enabled", &mPropertyEnabled);
  AddProperty("Static", &mPropertyStatic);
  AddProperty("MouseAutoRepeat", &mPropertyMouseAutoRepeat);
  AddProperty("AutoRepeatRate", &mPropertyAutoRepeatRate);
  AddProperty("AutoRepeatDelay", &mPropertyAutoRepeatDelay);
  AddProperty("FadeInTime", &mPropertyFadeInTime);
  AddProperty("FadeOutTime", &mPropertyFadeOutTime);
  AddProperty("SoundMove", &mPropertySoundMove);
  AddProperty("SoundClick", &mPropertySoundClick);
  AddProperty("Parent", &mPropertyParent);
  AddProperty("Font", &mPropertyFont);
  AddProperty("FontSize", &mPropertyFontSize);
  AddProperty("Text", &mPropertyText);
  AddProperty("Alpha", &mPropertyAlpha);
  AddProperty("InheritsAlpha", &mPropertyInheritsAlpha);
  AddProperty("AlwaysOnTop", &mPropertyAlwaysOnTop);
  AddProperty("RiseOnClick", &mPropertyRiseOnClick);
  AddProperty("NotifyRender", &mPropertyNotifyRender);
  AddProperty("MultiClick", &mPropertyMultiClickEvents);
  AddProperty("MultiClickTime", &mPropertyMultiClickTime);
  AddProperty("HorizontalAlign", &mPropertyHorzAlign);
  AddProperty("VerticalAlign", &mPropertyVertAlign);
  AddProperty("Modal", &mPropertyModalState);
  AddProperty("Cursor", &mPropertyCursor);
  AddProperty("ClipByParent", &mPropertyClipByParent);
  AddProperty("Tag", &mPropertyTag);
  AddProperty("Hotkey", &mPropertyHotkey);

  // Every name here is launched by one of the On... methods further down.
  for (const char* event :
       {EventFocusGain, EventFocusLost, EventHide, EventShow, EventEnabled, EventDisabled, EventMouseEnter,
        EventMouseLeave, EventMouseDown, EventMouseUp, EventMouseMove, EventMouseWheel, EventClick,
        EventDoubleClick, EventTripleClick, EventKeyDown, EventKeyUp, EventKeyPress, EventTextChanged,
        EventFontChanged, EventMoved, EventSized, EventBeginRender, EventEndRender})
    AddEvent(event);
}

// Children go first, while their parent is still intact. The server is told before the memory
// goes, so that it can drop its references. Derived parts are already destroyed here, so virtual
// calls reach Widget's own versions.
Widget::~Widget() {
  DeleteChildren();
  ReturnSound(mSoundClick);
  ReturnSound(mSoundMove);
  if (Server* s = server()) s->OnWidgetDeleted(this);
  // A parent must never keep a pointer to a deleted child.
  if (mParent) mParent->RemoveChildWidget(this);
}

Widget* Widget::Create(const std::string& name) { return new Widget(name); }

// Takes the pointer by reference and nulls it, so returning the same member twice does no harm.
void Widget::ReturnSound(aSound*& sound) {
  if (Server* s = server(); s && sound) s->DeleteSound(sound);
  sound = nullptr;
}

void Widget::ReplaceSound(aSound*& sound, const std::string& name) {
  Server* s = server();
  aSound* fresh = s ? s->NewSound(name) : nullptr;
  // A refill must not leave the clone before it with the sound manager.
  ReturnSound(sound);
  sound = fresh;
}

void Widget::logBadCast() const {
  a_log("Widget::GetPtrCast - widget '%s' of class '%s' is not of the class asked for", mName.c_str(),
        GetClassName());
}

// Applies only the keys that were given, so a second fill changes just what it names. Most values
// pass through the setters and so have the same effects as a change made by code.
void Widget::EndFillProperties() {
  Server* s = server();
  // Stored directly: filling raises no moved or sized event and does not apply the size limits.
  if (mPropertyLocalRect.IsModified()) mPropertyLocalRect.GetRect(mAreaRect);
  if (mPropertyRegion.IsModified()) SetRegion(s ? s->GetRegion(mPropertyRegion.Get()) : nullptr);
  if (mPropertySoundMove.IsModified()) ReplaceSound(mSoundMove, mPropertySoundMove.Get());
  if (mPropertySoundClick.IsModified()) ReplaceSound(mSoundClick, mPropertySoundClick.Get());
  if (mPropertyFont.IsModified()) SetFont(s ? s->GetFont(mPropertyFont.Get()) : nullptr);
  if (mPropertyFontSize.IsModified()) SetFontSize(mPropertyFontSize.GetFloat());
  if (mPropertyText.IsModified()) {
    const std::string& value = mPropertyText.Get();
    aLocaleServer* locale = aLocaleServer::instance();
    // The value is tried as a key of the locale table first; if it is not found there, it is
    // itself the text, in UTF-8.
    const std::wstring* localized = locale ? locale->isStringExist(value) : nullptr;
    SetText(localized ? *localized : Utf8ToUnicode(value));
  }
  if (mPropertyEnabled.IsModified()) SetEnabled(mPropertyEnabled.GetBool());
  if (mPropertyVisible.IsModified()) SetVisible(mPropertyVisible.GetBool());
  if (mPropertyStatic.IsModified()) SetStatic(mPropertyStatic.GetBool());
  if (mPropertyMouseAutoRepeat.IsModified()) SetMouseAutoRepeatEnabled(mPropertyMouseAutoRepeat.GetBool());
  if (mPropertyAutoRepeatDelay.IsModified()) SetAutoRepeatDelay(mPropertyAutoRepeatDelay.GetFloat());
  if (mPropertyAutoRepeatRate.IsModified()) SetAutoRepeatRate(mPropertyAutoRepeatRate.GetFloat());
  if (mPropertyFadeInTime.IsModified()) SetFadeInTime(mPropertyFadeInTime.GetFloat());
  if (mPropertyFadeOutTime.IsModified()) SetFadeOutTime(mPropertyFadeOutTime.GetFloat());
  if (mPropertyHorzAlign.IsModified()) SetHorizontalAlign(StringToHorzAlign(mPropertyHorzAlign.Get().c_str()));
  if (mPropertyVertAlign.IsModified()) SetVerticalAlign(StringToVertAlign(mPropertyVertAlign.Get().c_str()));
  if (mPropertyAlwaysOnTop.IsModified()) SetAlwaysOnTop(mPropertyAlwaysOnTop.GetBool());
  if (mPropertyRiseOnClick.IsModified()) SetRiseOnClickEnabled(mPropertyRiseOnClick.GetBool());
  if (mPropertyNotifyRender.IsModified()) SetRenderNotifyEnabled(mPropertyNotifyRender.GetBool());
  if (mPropertyMultiClickEvents.IsModified()) SetMultiClickEventsEnabled(mPropertyMultiClickEvents.GetBool());
  if (mPropertyMultiClickTime.IsModified()) SetMultiClickTime(mPropertyMultiClickTime.GetFloat());
  if (mPropertyModalState.IsModified()) SetModalState(mPropertyModalState.GetBool());
  if (mPropertyCursor.IsModified()) SetCursorName(mPropertyCursor.Get());
  if (mPropertyClipByParent.IsModified()) SetClipByParentEnabled(mPropertyClipByParent.GetBool());
  if (mPropertyTag.IsModified()) SetTag(mPropertyTag.GetInt());
  if (mPropertyAlpha.IsModified()) SetAlpha(mPropertyAlpha.GetFloat());
  if (mPropertyInheritsAlpha.IsModified()) SetInheritsAlpha(mPropertyInheritsAlpha.GetBool());
  if (mPropertyHotkey.IsModified()) {
    // A text without a known key name leaves NoHotkey here, which clears an earlier hotkey.
    int scanCode = NoHotkey, systemKeys = 0;
    StringToHotkey(mPropertyHotkey.Get().c_str(), scanCode, systemKeys);
    SetHotkey(scanCode, systemKeys);
  }
}

// Any word other than "center" and "right" means left; VerticalAlign falls back to top in the same
// way.
HorizontalAlign Widget::StringToHorzAlign(const char* str) {
  if (!strcasecmp(str, "center")) return HA_CENTER;
  if (!strcasecmp(str, "right")) return HA_RIGHT;
  return HA_LEFT;
}

VerticalAlign Widget::StringToVertAlign(const char* str) {
  if (!strcasecmp(str, "center")) return VA_CENTER;
  if (!strcasecmp(str, "bottom")) return VA_BOTTOM;
  return VA_TOP;
}

// Splits the text at bars and blanks: the last word names the key, the words before it are
// modifiers. "ctrl|shift|A" sets ControlKey, then ShiftKey, and looks up "A". Unknown modifier
// words are ignored.
void Widget::StringToHotkey(const char* str, int& scanCode, int& systemKeys) {
  scanCode = NoHotkey;
  systemKeys = 0;
  const char* separators = "| \t";
  const char* p = str;
  for (;;) {
    p += strspn(p, " \t");
    // Reached when the text is empty or ends in a separator: modifiers may be set, but there is no
    // key.
    if (!*p) return;
    size_t length = strcspn(p, separators);
    // No separator follows, so p is the key name and already ends with the string's terminator.
    if (!p[length]) {
      int32_t code = KeyNameToScanCode(p);
      if (code >= 0) scanCode = code;
      return;
    }
    // A modifier word may be any beginning of its name ("sh" is Shift); an empty word (a bar
    // after a blank) would match them all.
    if (length > 0) {
      if (!strncasecmp(p, "shift", length))
        systemKeys |= ShiftKey;
      else if (!strncasecmp(p, "alt", length))
        systemKeys |= AltKey;
      else if (!strncasecmp(p, "ctrl", length))
        systemKeys |= ControlKey;
    }
    p += length + 1;
  }
}

// Resets the click run and the focus flag only; what the properties set is kept.
void Widget::Initialize() {
  mDownCount = 0;
  mHasInputFocus = false;
}

void Widget::Update(float elapsed) {
  UpdateSelf(elapsed);
  // Children added meanwhile wait for the next frame; removed ones end the walk early.
  const size_t count = mChildren.size();
  for (size_t i = 0; i < count && i < mChildren.size(); ++i) mChildren[i]->Update(elapsed);
}

// Moves the fade state towards 1 under the mouse and towards 0 otherwise, from wherever it stands,
// so leaving halfway fades back from there. With a fade-in time of 0.5 and frames of 0.1 it gains
// 0.2 a frame and is full after five. A time of zero jumps to the end and avoids the division.
void Widget::UpdateSelf(float elapsed) {
  if (mMouseOver)
    mFadeState = mFadeInTime == 0 ? 1.0f : std::min(1.0f, mFadeState + elapsed / mFadeInTime);
  else
    mFadeState = mFadeOutTime == 0 ? 0.0f : std::max(0.0f, mFadeState - elapsed / mFadeOutTime);
  // The time since the last left press, which OnMouseDown compares with the multi-click time.
  mLastDownElapsed += elapsed;
}

void Widget::Render() {
  if (!IsShown(false)) return;
  // The clip handed down by the parent. The widget's own drawing runs under it and is not cut to
  // the widget's own rectangle.
  const aRect saved = clipAccess->get();
  const aRect screen = GetScreenRect();
  WidgetEventArgs args(this);
  OnBeginRender(args);
  RenderSelf();
  // Consecutive clipped children share one switch of the clip rectangle.
  bool clipping = false;
  // Indexed, with the size read anew each round, because drawing code may change the list and
  // would invalidate an iterator.
  for (size_t i = 0; i < mDrawList.size(); ++i) {
    Widget* child = mDrawList[i];
    if (child->mClipByParent != clipping) {
      clipping = child->mClipByParent;
      // Intersecting with the saved clip keeps a nested child inside the clips of the widgets
      // further up as well.
      clipAccess->set(clipping ? saved.Intersection(screen) : saved);
    }
    child->Render();
  }
  // The next sibling expects the clip its parent set, so it must be put back before returning.
  if (clipping) clipAccess->set(saved);
  OnEndRender(args);
}

// Scales the point from the widget's size to the mask's: with a mask 64 wide on a widget 128 wide,
// x = 100 reads column 50. An empty widget is refused first, since its size is the divisor.
bool Widget::RegionContains(int x, int y) const {
  if (!mRegion || x < 0 || y < 0 || mAreaRect.width == 0 || mAreaRect.height == 0) return false;
  // Wide enough that no widget size can wrap the product onto the mask.
  const uint64_t maskX = uint64_t(x) * mRegion->GetWidth() / mAreaRect.width;
  const uint64_t maskY = uint64_t(y) * mRegion->GetHeight() / mAreaRect.height;
  if (maskX >= mRegion->GetWidth() || maskY >= mRegion->GetHeight()) return false;
  return mRegion->GetMaskBitAt(unsigned(maskX), unsigned(maskY));
}

// Takes coordinates relative to the widget's top left corner. A region replaces the rectangle
// test.
bool Widget::Contains(int x, int y) const {
  if (mRegion) return RegionContains(x, y);
  return x >= 0 && y >= 0 && x < int(mAreaRect.width) && y < int(mAreaRect.height);
}

// Finds the topmost child under a point given relative to this widget, by walking the draw list
// from the front. When recursive, a child's descendants are tried before the child, even if the
// point lies outside the child's own rectangle, because they may extend beyond it.
Widget* Widget::GetChildAtPos(int x, int y, bool recursive, bool skipStatic) {
  for (size_t i = mDrawList.size(); i-- > 0;) {
    Widget* child = mDrawList[i];
    // A skipped child takes its whole subtree with it.
    if (!child->IsShown(false) || (skipStatic && child->mStatic)) continue;
    const int cx = child->ClientToParentX(), cy = child->ClientToParentY();
    if (recursive)
      if (Widget* found = child->GetChildAtPos(x - cx, y - cy, true, skipStatic)) return found;
    // Right and bottom are exclusive: a child at 10 with width 20 is hit from 10 to 29.
    int left = cx, top = cy, right = cx + int(child->mAreaRect.width), bottom = cy + int(child->mAreaRect.height);
    // A clipped child is not drawn outside this widget, so it must not be hit there either.
    if (child->mClipByParent) {
      left = std::max(left, 0);
      top = std::max(top, 0);
      right = std::min(right, int(mAreaRect.width));
      bottom = std::min(bottom, int(mAreaRect.height));
    }
    if (x >= left && x < right && y >= top && y < bottom && (!child->mRegion || child->RegionContains(x - cx, y - cy)))
      return child;
    // Nothing drawn below a modal widget can be hit, inside it or not.
    if (child->mModalState) return nullptr;
  }
  return nullptr;
}

// Raises each willing widget on the way up within its own parent, so the whole branch comes
// forward, not just the widget clicked.
void Widget::DoRiseOnClick() {
  for (Widget* w = this; w; w = w->mParent)
    if (w->mRiseOnClick) w->MoveToFront();
}

// Offers the key to the children from front to back, each with its subtree, and tests this widget
// last. The first match ends the search.
bool Widget::ProcessHotkey(int scanCode, int systemKeys) {
  for (size_t i = mDrawList.size(); i-- > 0;) {
    Widget* child = mDrawList[i];
    // Hidden children are passed over, modal or not.
    if (!child->IsShown(true)) continue;
    if (child->IsEnabled(true) && child->ProcessHotkey(scanCode, systemKeys)) return true;
    // A modal child shuts out the siblings behind it, but this widget's own hotkey is still tested
    // below.
    if (child->mModalState) break;
  }
  // Caps Lock does not change a hotkey.
  const int modifiers = systemKeys & int(ShiftKey | ControlKey | AltKey);
  if (mHotkeyScanCode == NoHotkey || mHotkeyScanCode != scanCode || mHotkeySystemKeys != modifiers) return false;
  // A hotkey acts as a click; it carries no position or button.
  MouseEventArgs args(this);
  // The key counts as used whatever the handlers leave in this flag, since the result is true in
  // any case.
  args.handled = true;
  OnMouseClick(args);
  return true;
}

// A widget counts as its own ancestor, so AddChildWidget also refuses to add a widget to itself.
bool Widget::IsAncestorOf(const Widget* widget) const {
  for (const Widget* w = widget; w; w = w->mParent)
    if (w == this) return true;
  return false;
}

void Widget::AddChildWidget(Widget* widget) {
  // A widget under itself would make the tree a loop.
  if (!widget || widget->IsAncestorOf(this)) return;
  // Must come before mParent is set, because removal clears it. Adding a widget to the parent it
  // already has moves it to the end of both lists.
  if (widget->mParent) widget->mParent->RemoveChildWidget(widget);
  widget->mParent = this;
  mChildren.push_back(widget);
  AddToDrawList(*widget, false);
}

// Only detaches: the widget is not deleted, and the caller decides what happens to it. A widget
// that is not a child here keeps its parent.
void Widget::RemoveChildWidget(Widget* widget) {
  if (!widget) return;
  RemoveFromDrawList(*widget);
  auto it = std::find(mChildren.begin(), mChildren.end(), widget);
  if (it == mChildren.end()) return;
  mChildren.erase(it);
  widget->mParent = nullptr;
}

// Past the first test a null parent implies that mParent is not null.
void Widget::SetParent(Widget* parent) {
  if (parent == mParent) return;
  if (parent)
    parent->AddChildWidget(this);
  else
    mParent->RemoveChildWidget(this);
}

// Searches depth first and ignores case: a child's whole subtree comes before its next sibling,
// and of several equal names the first found wins.
Widget* Widget::GetChild(const std::string& name, bool recursive) const {
  for (Widget* child : mChildren) {
    if (!strcasecmp(child->mName.c_str(), name.c_str())) return child;
    if (recursive)
      if (Widget* found = child->GetChild(name, true)) return found;
  }
  return nullptr;
}

// Changes the drawing order only; mChildren keeps its order. An ordinary widget still ends up
// behind the siblings that are always on top.
void Widget::MoveToFront() {
  if (!mParent) return;
  mParent->RemoveFromDrawList(*this);
  mParent->AddToDrawList(*this, false);
}

void Widget::DeleteChildren() {
  // A copy, because RemoveChildWidget erases from mChildren during the walk.
  const std::vector<Widget*> children = mChildren;
  for (Widget* child : children) {
    // Detached first, so the child's destructor finds no parent to call back. Children not deleted
    // by their parent live on without one.
    RemoveChildWidget(child);
    if (child->IsDeletedByParent()) delete child;
  }
}

// Keeps ordinary widgets before those always on top. With two ordinary widgets and one on top, an
// ordinary widget added at the front goes to index 2, just below the top one; an on-top widget
// added at the back also goes to index 2.
void Widget::AddToDrawList(Widget& widget, bool atBack) {
  size_t at;
  if (!atBack) {
    at = mDrawList.size();
    if (!widget.mAlwaysOnTop)
      while (at > 0 && mDrawList[at - 1]->mAlwaysOnTop) --at;
  } else {
    at = 0;
    if (widget.mAlwaysOnTop)
      while (at < mDrawList.size() && !mDrawList[at]->mAlwaysOnTop) ++at;
  }
  mDrawList.insert(mDrawList.begin() + std::ptrdiff_t(at), &widget);
}

void Widget::RemoveFromDrawList(Widget& widget) {
  auto it = std::find(mDrawList.begin(), mDrawList.end(), &widget);
  if (it != mDrawList.end()) mDrawList.erase(it);
}

// The setters for position and size all end here. Limits are applied before comparing, so a resize
// that is clamped back to the old size raises no event. A maximum of zero means no limit: with
// limits 50 and 200, a width of 300 becomes 200 and 20 becomes 50.
void Widget::SetAreaRect(const aRect& rect) {
  const aRect old = mAreaRect;
  mAreaRect = rect;
  if (mAreaRect.width < mMinWidth)
    mAreaRect.width = mMinWidth;
  else if (mMaxWidth != 0 && mAreaRect.width > mMaxWidth)
    mAreaRect.width = mMaxWidth;
  if (mAreaRect.height < mMinHeight)
    mAreaRect.height = mMinHeight;
  else if (mMaxHeight != 0 && mAreaRect.height > mMaxHeight)
    mAreaRect.height = mMaxHeight;
  const bool moved = mAreaRect.x != old.x || mAreaRect.y != old.y;
  const bool sized = mAreaRect.width != old.width || mAreaRect.height != old.height;
  // Both handlers run after the whole rectangle is stored, so a moved handler already sees the new
  // size.
  WidgetEventArgs args(this);
  if (moved) OnMoved(args);
  if (sized) OnSized(args);
}

// The rectangle stores 16-bit values, so coordinates must fit a short, and sizes an unsigned
// short.
void Widget::SetPosition(int x, int y) {
  SetAreaRect(aRect(short(x), short(y), mAreaRect.width, mAreaRect.height));
}

void Widget::SetSize(unsigned width, unsigned height) {
  SetAreaRect(aRect(mAreaRect.x, mAreaRect.y, (unsigned short)width, (unsigned short)height));
}

void Widget::SetX(int x) { SetPosition(x, mAreaRect.y); }
void Widget::SetY(int y) { SetPosition(mAreaRect.x, y); }
void Widget::SetWidth(unsigned width) { SetSize(width, mAreaRect.height); }
void Widget::SetHeight(unsigned height) { SetSize(mAreaRect.width, height); }

// New limits take effect at the next SetAreaRect; the current size is left alone.
void Widget::SetMinSize(unsigned short width, unsigned short height) {
  mMinWidth = width;
  mMinHeight = height;
}

void Widget::SetMaxSize(unsigned short width, unsigned short height) {
  mMaxWidth = width;
  mMaxHeight = height;
}

// Alignment moves the origin, not the widget's own centre or right edge. In a parent 200 wide, a
// centred widget 50 wide needs x = -25 to cover 75 to 125, and a right-aligned one x = -50 to end
// at the border. Without a parent the alignment has no effect.
int Widget::ClientToParentX() const {
  int x = mAreaRect.x;
  if (!mParent) return x;
  if (mHorzAlign == HA_CENTER) return x + int(mParent->GetWidth() / 2);
  if (mHorzAlign == HA_RIGHT) return x + int(mParent->GetWidth());
  return x;
}

int Widget::ClientToParentY() const {
  int y = mAreaRect.y;
  if (!mParent) return y;
  if (mVertAlign == VA_CENTER) return y + int(mParent->GetHeight() / 2);
  if (mVertAlign == VA_BOTTOM) return y + int(mParent->GetHeight());
  return y;
}

// Adds up the offsets to the root: 10 in a parent at 20 in a root at 5 gives 35.
int Widget::ClientToScreenX() const { return ClientToParentX() + (mParent ? mParent->ClientToScreenX() : 0); }
int Widget::ClientToScreenY() const { return ClientToParentY() + (mParent ? mParent->ClientToScreenY() : 0); }

aRect Widget::GetScreenRect() const {
  return aRect(short(ClientToScreenX()), short(ClientToScreenY()), mAreaRect.width, mAreaRect.height);
}

// Only a real change raises an event, and only on this widget; its children get none although
// IsShown changes for them.
void Widget::SetVisible(bool visible) {
  if (visible == mVisible) return;
  mVisible = visible;
  WidgetEventArgs args(this);
  if (visible)
    OnShow(args);
  else
    OnHide(args);
}

// With localOnly false, one hidden ancestor is enough to hide the widget. IsEnabled works the same
// way.
bool Widget::IsShown(bool localOnly) const {
  return mVisible && (localOnly || !mParent || mParent->IsShown(false));
}

void Widget::SetEnabled(bool enabled) {
  if (enabled == mEnabled) return;
  mEnabled = enabled;
  WidgetEventArgs args(this);
  if (enabled)
    OnEnabled(args);
  else
    OnDisabled(args);
}

bool Widget::IsEnabled(bool localOnly) const {
  return mEnabled && (localOnly || !mParent || mParent->IsEnabled(false));
}

// Multiplies up the tree until a widget that does not inherit: 0.5 inside 0.5 gives 0.25.
float Widget::GetAlpha(bool localOnly) const {
  if (!localOnly && mInheritsAlpha && mParent) return mAlpha * mParent->GetAlpha(false);
  return mAlpha;
}

// Raises the event even for the same font. Null makes GetFont use the nearest ancestor's font.
void Widget::SetFont(aFont* font) {
  mFont = font;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

aFont* Widget::GetFont(bool localOnly) const {
  if (!mFont && !localOnly && mParent) return mParent->GetFont(false);
  return mFont;
}

void Widget::SetFontSize(float size) {
  if (size == mFontSize) return;
  mFontSize = size;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

// Zero means no size of its own, so the nearest ancestor with one decides.
float Widget::GetFontSize(bool localOnly) const {
  if (mFontSize == 0 && !localOnly && mParent) return mParent->GetFontSize(false);
  return mFontSize;
}

void Widget::SetText(const std::wstring& text) {
  mText = text;
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Widget::SetTextFormatted(const wchar_t* format, ...) {
  if (!format) return SetText(std::wstring());
  // vswprintf gives -1 and no usable text when the result does not fit: grow until it does,
  // then cut to the engine's text size. The cap ends the growth on an encoding error.
  std::vector<wchar_t> buffer(kTextBufferSize);
  for (;;) {
    // The call uses up the argument list, so each try needs a fresh one.
    va_list args;
    va_start(args, format);
    int written = vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (written >= 0) {
      // At most 1999 characters are kept, even when a larger buffer held more.
      SetText(std::wstring(buffer.data(), std::min(size_t(written), kTextBufferSize - 1)));
      return;
    }
    // The buffer grows from 2000 by a factor of four; the try with 2048000 characters is the last.
    if (buffer.size() >= (size_t(1) << 20)) {
      SetText(std::wstring());
      return;
    }
    buffer.resize(buffer.size() * 4);
  }
}

// The flag set here is what makes UpdateSelf fade in; OnMouseLeave turns it round.
void Widget::OnMouseEnter(WidgetEventArgs& args) {
  mMouseOver = true;
  LaunchEvent(EventMouseEnter, args);
}

void Widget::OnMouseLeave(WidgetEventArgs& args) {
  mMouseOver = false;
  LaunchEvent(EventMouseLeave, args);
}

void Widget::OnMouseMove(MouseEventArgs& args) {
  if (Server* s = server()) s->SetActiveCursor(mCursorName);
  LaunchEvent(EventMouseMove, args);
  // Any movement between two presses starts a new run of clicks.
  mLastDownElapsed = mMultiClickTime + 1.0f;
}

// Counts left presses into runs. A press within the multi-click time of the last one makes the
// count 2 and then 3; a fourth starts again at 1. With multi-click events off, each press counts
// as 1.
void Widget::OnMouseDown(MouseEventArgs& args) {
  LaunchEvent(EventMouseDown, args);
  if (args.mouseButton == LeftButton) {
    if (!mMultiClickEvents || mDownCount >= 3 || mLastDownElapsed > mMultiClickTime) mDownCount = 0;
    ++mDownCount;
    mLastDownElapsed = 0;
    if (mDownCount == 2)
      OnMouseDoubleClick(args);
    else if (mDownCount == 3)
      OnMouseTripleClick(args);
  }
  // A press of any button asks for the input focus, after the handlers have run.
  if (Server* s = server()) s->SetInputWidget(this);
}

void Widget::OnMouseUp(MouseEventArgs& args) {
  LaunchEvent(EventMouseUp, args);
  // Only the first press of a run ends in a click, so a double click sends one click, not two.
  // Releasing outside the widget cancels it.
  if (args.mouseButton == LeftButton && mDownCount == 1 && Contains(args.mouse_x, args.mouse_y))
    OnMouseClick(args);
}

void Widget::OnMouseWheel(MouseEventArgs& args) { LaunchEvent(EventMouseWheel, args); }

// Also called by ProcessHotkey, so a hotkey plays the click sound too.
void Widget::OnMouseClick(MouseEventArgs& args) {
  if (mSoundClick) mSoundClick->play(false, -1, -2);
  LaunchEvent(EventClick, args);
}
void Widget::OnMouseDoubleClick(MouseEventArgs& args) { LaunchEvent(EventDoubleClick, args); }
void Widget::OnMouseTripleClick(MouseEventArgs& args) { LaunchEvent(EventTripleClick, args); }

// The flag is set before the launch, so handlers already see the new state.
void Widget::OnFocusGain(WidgetEventArgs& args) {
  mHasInputFocus = true;
  LaunchEvent(EventFocusGain, args);
}

void Widget::OnFocusLost(WidgetEventArgs& args) {
  mHasInputFocus = false;
  LaunchEvent(EventFocusLost, args);
}

void Widget::OnKeyDown(KeybEventArgs& args) { LaunchEvent(EventKeyDown, args); }
void Widget::OnKeyUp(KeybEventArgs& args) { LaunchEvent(EventKeyUp, args); }
void Widget::OnKeyPress(KeybEventArgs& args) { LaunchEvent(EventKeyPress, args); }
void Widget::OnEnabled(WidgetEventArgs& args) { LaunchEvent(EventEnabled, args); }
void Widget::OnDisabled(WidgetEventArgs& args) { LaunchEvent(EventDisabled, args); }
void Widget::OnShow(WidgetEventArgs& args) { LaunchEvent(EventShow, args); }
void Widget::OnHide(WidgetEventArgs& args) { LaunchEvent(EventHide, args); }
// Classes such as StaticText override this to react to the change; an override has to call this
// version for the event to be launched.
void Widget::OnTextChanged(WidgetEventArgs& args) { LaunchEvent(EventTextChanged, args); }
void Widget::OnFontChanged(WidgetEventArgs& args) { LaunchEvent(EventFontChanged, args); }
void Widget::OnMoved(WidgetEventArgs& args) { LaunchEvent(EventMoved, args); }
void Widget::OnSized(WidgetEventArgs& args) { LaunchEvent(EventSized, args); }

// Off unless asked for, since it would otherwise launch events for each widget at each drawing.
void Widget::OnBeginRender(WidgetEventArgs& args) {
  if (mNotifyRenderEvents) LaunchEvent(EventBeginRender, args);
}

void Widget::OnEndRender(WidgetEventArgs& args) {
  if (mNotifyRenderEvents) LaunchEvent(EventEndRender, args);
}

}  // namespace GUI
