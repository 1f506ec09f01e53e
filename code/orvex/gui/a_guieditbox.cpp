/*
 * Turns key presses into edits of the inherited mText, then scrolls the text so the caret stays
 * visible; UpdateSelf times the blink and RenderSelf draws from the resulting state. Caret and
 * selection are stored as plain indexes and read back through clamping getters, because the text
 * can shrink between calls. Text edits raise OnTextChanged, caret changes OnPositionChanged, and a
 * full box OnEditboxFull. TextWidth measures at the font's current size, so its callers set that
 * size first.
 */
#include "orvex/gui/a_guieditbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/util/a_clipboard.h"

namespace GUI {

namespace {

// Mac virtual key codes of the keys the box handles itself.
enum {
  kKeyC = 8,
  kKeyV = 9,
  kKeyBackspace = 51,
  kKeyHome = 115,
  kKeyDelete = 117,
  kKeyEnd = 119,
  kKeyLeft = 123,
  kKeyRight = 124,
};

}  // namespace

Editbox::Editbox(const std::string& name) : Widget(name) {
  mDisabledTextColor = 0xFF808080u;
  mSelectionColor = 0x800000FFu;
  // Codes 32 to 127 are allowed by default. The table covers one byte only; wider characters are
  // not looked up in it.
  for (int c = 0; c < 256; ++c) mCharset[c] = c >= 32 && c <= 127;
  AddProperty("Centered", &mPropertyCentered);
  AddProperty("MaxLength", &mPropertyMaxLength);
  AddProperty("Charset", &mPropertyCharset);
  AddProperty("CharCase", &mPropertyCharCase);
  AddProperty("NormalTextColor", &mPropertyNormalTextColor);
  AddProperty("DisabledTextColor", &mPropertyDisabledTextColor);
  AddProperty("CursorOnTime", &mPropertyCursorOnTime);
  AddProperty("CursorOffTime", &mPropertyCursorOffTime);
  AddProperty("CursorChar", &mPropertyCursorChar);
  AddProperty("CursorColor", &mPropertyCursorColor);
  AddProperty("SelectionColor", &mPropertySelectionColor);
  AddProperty("AllowCopyPaste", &mPropertyAllowCopyPaste);
  AddProperty("ForceIntXY", &mPropertyForceIntXY);
  AddEvent(EventPositionChanged);
  AddEvent(EventEditboxFull);
}

Widget* Editbox::Create(const std::string& name) { return new Editbox(name); }

void Editbox::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyMaxLength.IsModified()) SetMaxTextLength((unsigned long)std::max(0, mPropertyMaxLength.GetInt()));
  if (mPropertyCursorOnTime.IsModified()) SetCursorOnTime(mPropertyCursorOnTime.GetFloat());
  if (mPropertyCursorOffTime.IsModified()) SetCursorOffTime(mPropertyCursorOffTime.GetFloat());
  // Only the first byte counts, and an empty value keeps the current cursor character.
  if (mPropertyCursorChar.IsModified() && !mPropertyCursorChar.Get().empty())
    SetCursorChar(mPropertyCursorChar.Get()[0]);
  if (mPropertyCursorColor.IsModified()) SetCursorColor(mPropertyCursorColor.GetColor());
  if (mPropertyCharset.IsModified()) SetCharset(mPropertyCharset.Get().c_str());
  if (mPropertyCharCase.IsModified()) SetCharCase(StringToCharCase(mPropertyCharCase.Get().c_str()));
  if (mPropertyNormalTextColor.IsModified()) SetNormalTextColor(mPropertyNormalTextColor.GetColor());
  if (mPropertyDisabledTextColor.IsModified()) SetDisabledTextColor(mPropertyDisabledTextColor.GetColor());
  if (mPropertyCentered.IsModified()) SetCenteredAlign(mPropertyCentered.GetBool());
  if (mPropertySelectionColor.IsModified()) SetSelectionColor(mPropertySelectionColor.GetColor());
  if (mPropertyAllowCopyPaste.IsModified()) SetCopyPasteAllowed(mPropertyAllowCopyPaste.GetBool());
  if (mPropertyForceIntXY.IsModified()) SetForceIntXY(mPropertyForceIntXY.GetBool());
}

void Editbox::SetCharset(const char* chars) {
  std::fill(std::begin(mCharset), std::end(mCharset), false);
  // Bytes are read as unsigned so that codes from 128 up give valid indexes. The terminator is
  // never marked, so code 0 stays refused whatever the set.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(chars); p && *p; ++p) mCharset[*p] = true;
}

Editbox::CharCase Editbox::StringToCharCase(const char* str) {
  if (!strcasecmp(str, "upper")) return Uppercase;
  if (!strcasecmp(str, "lower")) return Lowercase;
  return Unchanged;
}

void Editbox::SetCursorPos(unsigned long pos) {
  // A position past the end becomes the end. The event is raised only when the stored index
  // changes.
  const uint32_t next = uint32_t(std::min<unsigned long>(pos, mText.size()));
  const bool changed = next != mCursorPos;
  mCursorPos = next;
  if (!changed) return;
  WidgetEventArgs args(this);
  OnPositionChanged(args);
}

void Editbox::SetSelection(unsigned long a, unsigned long b) {
  mSelectionBegin = uint32_t(std::min(a, b));
  mSelectionEnd = uint32_t(std::max(a, b));
  mSelectionAnchor = uint32_t(a);
}

void Editbox::Collapse(uint32_t at) { mSelectionBegin = mSelectionEnd = mSelectionAnchor = at; }

// Only blanks separate words; punctuation belongs to the word it touches. In "ab  cd", forward
// from 0 gives 4, the start of "cd", and backward from 4 gives 0.
unsigned long Editbox::GetWordBeginPos(unsigned long pos, bool forward) const {
  const size_t length = mText.size();
  size_t i = std::min<size_t>(pos, length);
  if (forward) {
    while (i < length && mText[i] != L' ') ++i;
    while (i < length && mText[i] == L' ') ++i;
    return i;
  }
  // Back over the blanks before pos, then over the word before them.
  while (i > 0 && mText[i - 1] == L' ') --i;
  while (i > 0 && mText[i - 1] != L' ') --i;
  return i;
}

wchar_t Editbox::ValidateInputChar(wchar_t c) const {
  // Case is forced before the table lookup, so the table must allow the resulting letter: with
  // Uppercase, 'a' is looked up as 'A'. Only the letters a to z are converted.
  if (mCharCase == Uppercase && c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
  if (mCharCase == Lowercase && c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
  if (unsigned(c) <= 255 && !mCharset[unsigned(c)]) return 0;
  return c;
}

float Editbox::TextWidth(const std::wstring& text) const { return mFont ? mFont->getTextRect(text).x : 0; }

bool Editbox::InsertChar(wchar_t c) {
  c = ValidateInputChar(c);
  // Reporting a refused character as inserted keeps it from raising the full event. Keys that type
  // nothing arrive as code 0 and end here too.
  if (!c) return true;
  // The limits count the text as it will be once the typed character replaces the
  // selection, so a full box can still be typed over.
  const uint32_t begin = GetSelectionBegin(), end = GetSelectionEnd();
  const std::wstring kept = mText.substr(0, begin) + mText.substr(end);
  if (mMaxTextLength != 0) {
    // With a limit of 5 and "hello" in the box, a selection of two characters leaves 3 kept, so
    // the new one is accepted; without a selection 5 are kept and it is refused.
    if (kept.size() >= mMaxTextLength) return false;
  } else if (mFont) {
    // Without a count limit the visible width is the limit, and the cursor character is measured
    // too so the caret still fits after the text. With neither a count limit nor a font, length is
    // unlimited.
    mFont->setSize(GetFontSize(true));
    if (TextWidth(kept + wchar_t((unsigned char)mCursorChar) + c) > float(GetWidth())) return false;
  }
  if (end > begin) ClearSelectedText();
  // The caret is read only now because clearing the selection moved it to the start of the gap.
  // Replacing a selection therefore calls OnTextChanged twice, once for the removal and once for
  // the insertion.
  const uint32_t at = Caret();
  mText.insert(at, 1, c);
  WidgetEventArgs args(this);
  OnTextChanged(args);
  SetCursorPos(at + 1);
  Collapse(Caret());
  return true;
}

void Editbox::ClearSelectedText() {
  const uint32_t begin = GetSelectionBegin(), end = GetSelectionEnd();
  if (end <= begin) return;
  mText.erase(begin, end - begin);
  // Selection and caret are moved to the gap before OnTextChanged runs, so its handlers see
  // indexes that match the shortened text.
  Collapse(begin);
  SetCursorPos(begin);
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Editbox::DoBackspace(int keys) {
  if (GetSelectionLength() > 0) return ClearSelectedText();
  const uint32_t caret = Caret();
  if (caret == 0) return;
  // With Control the whole previous word goes: in "one two" with the caret at 7, the word begins
  // at 4, so n is 3 and "one " remains.
  const uint32_t n = (keys & ControlKey) ? caret - uint32_t(GetWordBeginPos(caret, false)) : 1;
  SetCursorPos(caret - n);
  Collapse(caret - n);
  mText.erase(caret - n, n);
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Editbox::DoDelete(int keys) {
  if (GetSelectionLength() > 0) return ClearSelectedText();
  const uint32_t caret = Caret();
  if (caret >= mText.size()) return;
  // With Control this also removes the blanks after the word, up to the next word's start. The
  // caret index does not change, so no position event follows.
  const uint32_t n = (keys & ControlKey) ? uint32_t(GetWordBeginPos(caret, true)) - caret : 1;
  mText.erase(caret, n);
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

// Call this after SetCursorPos, since it reads the new caret itself; old must be the caret from
// before the move.
void Editbox::FinishMove(uint32_t old, int keys) {
  const uint32_t caret = Caret();
  if (!(keys & ShiftKey)) return Collapse(caret);
  const uint32_t begin = GetSelectionBegin(), end = GetSelectionEnd();
  // A new selection is anchored where the caret stood. An existing one keeps its anchor while that
  // still matches an end; otherwise the end opposite the old caret takes over. With "abcd" fully
  // selected, anchor 0 and caret 4, Shift+Left gives [0, 3).
  if (begin == end)
    mSelectionAnchor = old;
  else if (mSelectionAnchor != begin && mSelectionAnchor != end)
    mSelectionAnchor = old == begin ? end : begin;
  mSelectionBegin = std::min(mSelectionAnchor, caret);
  mSelectionEnd = std::max(mSelectionAnchor, caret);
}

void Editbox::DoHome(int keys) {
  const uint32_t old = Caret();
  SetCursorPos(0);
  FinishMove(old, keys);
}

void Editbox::DoEnd(int keys) {
  const uint32_t old = Caret();
  SetCursorPos(mText.size());
  FinishMove(old, keys);
}

void Editbox::DoMoveLeft(int keys) {
  const uint32_t old = Caret();
  // The test for 0 matters because old is unsigned: 0 - 1 would wrap to a huge value, which
  // SetCursorPos would clamp to the end of the text.
  if (old > 0) SetCursorPos((keys & ControlKey) ? GetWordBeginPos(old, false) : old - 1);
  FinishMove(old, keys);
}

void Editbox::DoMoveRight(int keys) {
  const uint32_t old = Caret();
  // At the end of the text, old + 1 is clamped back by SetCursorPos.
  SetCursorPos((keys & ControlKey) ? GetWordBeginPos(old, true) : old + 1);
  FinishMove(old, keys);
}

void Editbox::NotifyFull() {
  WidgetEventArgs args(this);
  OnEditboxFull(args);
}

void Editbox::Paste() {
  const std::wstring text = aClipboard::getWideText();
  // Each character passes the same filters and limits as typing, and the first accepted one
  // replaces the selection. The first that does not fit ends the paste with a single full event;
  // those already inserted stay.
  for (wchar_t c : text)
    if (!InsertChar(c)) return NotifyFull();
}

void Editbox::KeepCaretInView() {
  if (!mFont) return;
  mFont->setSize(GetFontSize(true));
  const float cw = TextWidth(std::wstring(1, wchar_t((unsigned char)mCursorChar)));
  const float pw = TextWidth(mText.substr(0, Caret()));
  // Scrolls only as far as needed. With width 100, text before the caret 120 and a cursor of 5, an
  // offset of 0 becomes -25; moving the caret back to 10 then gives -10. Neither branch makes the
  // offset positive.
  if (mTextOffset + pw + cw > float(GetWidth()))
    mTextOffset = float(GetWidth()) - pw - cw;
  else if (mTextOffset + pw < 0)
    mTextOffset = -pw;
}

void Editbox::OnKeyDown(KeybEventArgs& args) {
  const bool clipboardKey = (args.systemKeys & ControlKey) && mCopyPasteAllowed;
  switch (args.scanCode) {
    case kKeyBackspace: DoBackspace(args.systemKeys); break;
    case kKeyHome: DoHome(args.systemKeys); break;
    case kKeyDelete: DoDelete(args.systemKeys); break;
    case kKeyEnd: DoEnd(args.systemKeys); break;
    case kKeyLeft: DoMoveLeft(args.systemKeys); break;
    case kKeyRight: DoMoveRight(args.systemKeys); break;
    default:
      // Without Control, or with copy and paste disallowed, C and V fall through to InsertChar
      // like other keys.
      if (clipboardKey && args.scanCode == kKeyC)
        aClipboard::setText(mText.substr(GetSelectionBegin(), GetSelectionLength()));
      else if (clipboardKey && args.scanCode == kKeyV)
        Paste();
      else if (!InsertChar(wchar_t(args.charCode)))
        NotifyFull();
  }
  // Restarts the blink so the caret begins a fresh visible phase after each key.
  mCursorElapsed = 0;
  KeepCaretInView();
  Widget::OnKeyDown(args);
}

void Editbox::UpdateSelf(float elapsed) {
  if (mHasInputFocus) {
    const float period = mCursorOnTime + mCursorOffTime;
    // With 0.7 on and 0.7 off, 1.3 plus a step of 0.2 wraps to 0.1, so the caret shows again. A
    // period of zero or less keeps it shown steadily.
    mCursorElapsed = period > 0 ? std::fmod(mCursorElapsed + elapsed, period) : 0;
    mDrawCursor = period <= 0 || mCursorElapsed < mCursorOnTime;
  }
  Widget::UpdateSelf(elapsed);
}

void Editbox::OnFocusGain(WidgetEventArgs& args) {
  // Selects everything with the anchor at 0, so typing replaces the old text. SetCursorPos below
  // moves the caret to the end without touching the selection.
  if (mCopyPasteAllowed) SetSelection(0, mText.size());
  mDrawCursor = true;
  mCursorElapsed = 0;
  SetCursorPos(mText.size());
  Widget::OnFocusGain(args);
}

void Editbox::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }
void Editbox::OnEditboxFull(WidgetEventArgs& args) { LaunchEvent(EventEditboxFull, args); }

void Editbox::RenderSelf() {
  if (!mFont) return;
  aGraphServer* gs = aGraphServer::GetInstance();
  const aRect screen = GetScreenRect();
  aRect saved;
  if (gs) {
    saved = gs->getClipRegion();
    // Intersecting with the current region keeps scrolled text inside the box and inside any
    // region already set. The saved one must be restored on every way out below.
    gs->setClipRegion(saved.Intersection(screen));
  }
  mFont->setSize(GetFontSize(true));
  const D3DXVECTOR2 size = mFont->getTextRect(mText);
  const float y = float(screen.y) + (float(GetHeight()) - size.y) / 2;
  // Centring applies only while the text is not scrolled; a negative offset positions it from the
  // left edge instead.
  const float x = mCenteredAlign && mTextOffset >= 0 ? float(screen.x) + (float(GetWidth()) - size.x) / 2
                                                      : float(screen.x) + mTextOffset;
  const float alpha = GetAlpha(false);
  const bool enabled = IsEnabled(false);
  const uint32_t begin = GetSelectionBegin(), end = GetSelectionEnd();
  // The highlight is drawn before the text so that the letters stay on top of it.
  if (mCopyPasteAllowed && end > begin && mHasInputFocus && enabled && gs) {
    aGDI& gdi = HelperFunctions::Drawer();
    gdi.SetColor(HelperFunctions::WithAlpha(mSelectionColor, alpha));
    gdi.Rect(x + TextWidth(mText.substr(0, begin)), y, TextWidth(mText.substr(begin, end - begin)),
             mFont->getFontHeight() * mFont->getCharScale(), true);
  }
  mFont->setColor(HelperFunctions::WithAlpha(enabled ? mNormalTextColor : mDisabledTextColor, alpha));
  mFont->print(x, y, mText, mPrintAlign);
  if (mHasInputFocus && enabled && mDrawCursor) {
    mFont->setColor(HelperFunctions::WithAlpha(mCursorColor, alpha));
    // The caret is a printed character laid over the text at the width of what precedes it, so it
    // shifts no letters. The unsigned cast keeps bytes from 128 up from turning into negative
    // codes.
    mFont->print(x + TextWidth(mText.substr(0, Caret())), y, std::wstring(1, wchar_t((unsigned char)mCursorChar)),
                 mPrintAlign);
  }
  if (gs) gs->setClipRegion(saved);
}

}  // namespace GUI
