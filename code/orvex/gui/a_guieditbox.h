#pragma once
// The single-line text entry: the widget's text is the value, with a blinking caret while
// the box has the focus, a selection, filters on what may be typed (allowed characters,
// forced case), a limit by count or by the visible width, word moves, copy and paste
// through the system clipboard, and sideways scrolling that keeps the caret in view.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Editbox : public Widget {
 public:
  static constexpr const char* EventPositionChanged = "PositionChanged";
  static constexpr const char* EventEditboxFull = "EditboxFull";

  enum CharCase { Uppercase = 0, Lowercase = 1, Unchanged = 2 };

  explicit Editbox(const std::string& name);
  ~Editbox() override {}
  static Widget* Create(const std::string& name);

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Editbox"; }
  bool IsClassA(const std::string& name) const override { return name == "Editbox" || Widget::IsClassA(name); }
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;
  bool CanReceiveInputFocus() const override { return true; }

  void SetMaxTextLength(unsigned long length) { mMaxTextLength = uint32_t(length); }
  void SetCursorOnTime(float time) { mCursorOnTime = time; }
  void SetCursorOffTime(float time) { mCursorOffTime = time; }
  void SetCursorChar(char c) { mCursorChar = c; }
  void SetCursorColor(unsigned long argb) { mCursorColor = unsigned(argb); }
  void SetNormalTextColor(unsigned long argb) { mNormalTextColor = unsigned(argb); }
  void SetDisabledTextColor(unsigned long argb) { mDisabledTextColor = unsigned(argb); }
  void SetSelectionColor(unsigned long argb) { mSelectionColor = unsigned(argb); }
  void SetCenteredAlign(bool centered) { mCenteredAlign = centered; }
  void SetCopyPasteAllowed(bool allowed) { mCopyPasteAllowed = allowed; }
  bool IsCopyPasteAllowed() const { return mCopyPasteAllowed; }
  void SetCharCase(CharCase charCase) { mCharCase = charCase; }
  void SetForceIntXY(bool on) { mPrintAlign = on ? 16 : 0; }
  // Only the bytes of chars are allowed afterwards.
  void SetCharset(const char* chars);
  static CharCase StringToCharCase(const char* str);

  void SetCursorPos(unsigned long pos);
  unsigned long GetCursorPos() const { return Caret(); }
  // [min(a, b), max(a, b)); the anchor of Shift moves is a.
  void SetSelection(unsigned long a, unsigned long b);
  unsigned long GetSelectionBegin() const { return Clamp(mSelectionBegin); }
  unsigned long GetSelectionEnd() const { return Clamp(mSelectionEnd); }
  unsigned long GetSelectionLength() const { return GetSelectionEnd() - GetSelectionBegin(); }
  float GetTextOffset() const { return mTextOffset; }

  unsigned long GetWordBeginPos(unsigned long pos, bool forward) const;
  // The character to insert, or 0 when the filters refuse it.
  wchar_t ValidateInputChar(wchar_t c) const;
  // False when the box is full; a refused character is dropped and counts as inserted.
  bool InsertChar(wchar_t c);
  void ClearSelectedText();
  void DoBackspace(int keys);
  void DoDelete(int keys);
  void DoHome(int keys);
  void DoEnd(int keys);
  void DoMoveLeft(int keys);
  void DoMoveRight(int keys);

 protected:
  void OnFocusGain(WidgetEventArgs& args) override;
  void OnKeyDown(KeybEventArgs& args) override;
  virtual void OnPositionChanged(WidgetEventArgs& args);
  // Launched when a typed character or a paste finds the box full.
  virtual void OnEditboxFull(WidgetEventArgs& args);

  char mCursorChar = '|';
  D3DXCOLOR mNormalTextColor{1, 1, 1, 1};
  D3DXCOLOR mDisabledTextColor;
  D3DXCOLOR mCursorColor{1, 1, 1, 1};
  D3DXCOLOR mSelectionColor;
  bool mCenteredAlign = false;
  uint32_t mMaxTextLength = 0;
  uint32_t mCursorPos = 0;
  float mCursorOnTime = 0.7f;
  float mCursorOffTime = 0.7f;
  float mCursorElapsed = 0;
  bool mDrawCursor = false;
  bool mCharset[256];
  CharCase mCharCase = Unchanged;
  uint32_t mSelectionBegin = 0, mSelectionEnd = 0;
  // The end of the selection that Shift moves keep fixed.
  uint32_t mSelectionAnchor = 0;
  bool mCopyPasteAllowed = false;
  float mTextOffset = 0;
  int mPrintAlign = 16;
  Property mPropertyCentered, mPropertyMaxLength, mPropertyCharset, mPropertyCharCase, mPropertyNormalTextColor,
      mPropertyDisabledTextColor, mPropertyCursorOnTime, mPropertyCursorOffTime, mPropertyCursorChar,
      mPropertyCursorColor, mPropertySelectionColor, mPropertyAllowCopyPaste, mPropertyForceIntXY;

 private:
  // Indexes beyond the text count as its end (the text may be set from outside).
  uint32_t Clamp(uint32_t index) const { return index < mText.size() ? index : uint32_t(mText.size()); }
  uint32_t Caret() const { return Clamp(mCursorPos); }
  void Collapse(uint32_t at);
  // After a caret move from old: with Shift the selection spans the anchor and the caret.
  void FinishMove(uint32_t old, int keys);
  float TextWidth(const std::wstring& text) const;
  void KeepCaretInView();
  void Paste();
  void NotifyFull();
};

}  // namespace GUI
