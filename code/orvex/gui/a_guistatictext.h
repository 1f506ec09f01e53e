#pragma once
// The multi-line text label: the widget's text laid out into lines of words (line breaks,
// word wrap at the width, left, centred, right or justified lines, top, centred or bottom
// placement, extra line spacing). The layout is rebuilt lazily, once per change, before
// the next update or height query. Scroll bars named name + "_auto_hscroll" and
// name + "_auto_vscroll", found anywhere in the tree and moved under the text, scroll it.
#include <list>
#include <string>
#include <vector>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Scrollbar;

class StaticText : public Widget {
 public:
  enum {
    TEXT_FORMAT_CENTER = 0,
    TEXT_FORMAT_LEFT = 1,
    TEXT_FORMAT_RIGHT = 2,
    TEXT_FORMAT_TOP = 3,
    TEXT_FORMAT_BOTTOM = 4,
    TEXT_FORMAT_WIDTH = 5,
  };

  struct TextWord {
    D3DXCOLOR color;
    std::wstring value;
    // From the left edge of the text, alignment and justification included.
    float dx = 0;
  };
  typedef std::list<TextWord*> WordList;
  struct TextLine {
    WordList::iterator startWord;
    uint32_t wordCount = 0;
  };

  explicit StaticText(const std::string& name);
  ~StaticText() override;
  static Widget* Create(const std::string& name);

  void EndFillProperties() override;
  const char* GetClassName() const override { return "StaticText"; }
  bool IsClassA(const std::string& name) const override { return name == "StaticText" || Widget::IsClassA(name); }
  void Initialize() override;
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;

  static int StringToHorzFormatting(const char* str);
  static int StringToVertFormatting(const char* str);
  void SetTextHorzFormatting(int format);
  void SetTextVertFormatting(int format);
  void SetWordWrap(bool wrap);
  void SetLineSpacing(float spacing);
  float GetLineSpacing() const { return mLineSpacing; }
  void SetTextNormalColor(unsigned long argb) { mTextNormalColor = unsigned(argb); }
  void SetTextDisabledColor(unsigned long argb) { mTextDisabledColor = unsigned(argb); }
  void SetForceIntXY(bool on) { mPrintAlign = on ? 16 : 0; }
  // Lays the text out first when it changed. The widget's height when a vertical bar
  // scrolls a taller text, else the text's height.
  float GetTextHeight();

  // The layout as last built.
  uint32_t GetLineCount() const { return mLineCount; }
  const TextLine& GetLine(uint32_t index) const { return mTextLines[index]; }
  float GetMaxLineWidth() const { return mMaxLineWidth; }
  Scrollbar* GetHorzScrollbar() const { return mHorzScrollbar; }
  Scrollbar* GetVertScrollbar() const { return mVertScrollbar; }

 protected:
  void OnTextChanged(WidgetEventArgs& args) override;
  void OnFontChanged(WidgetEventArgs& args) override;
  void OnSized(WidgetEventArgs& args) override;
  virtual bool HandleHorzScrollChange(const EventArgs& args);
  virtual bool HandleVertScrollChange(const EventArgs& args);

  void RebuildLayout();

  WordList mTextWords;
  std::vector<TextLine> mTextLines;
  uint32_t mLineCount = 0;
  float mTextHeight = 0;
  float mMaxLineWidth = 0;
  bool mNeedRebuild = false;
  float mTextXPos = 0;
  float mTextYPos = 0;
  Scrollbar* mHorzScrollbar = nullptr;
  Scrollbar* mVertScrollbar = nullptr;
  int mTextHorzFmt = TEXT_FORMAT_LEFT;
  int mTextVertFmt = TEXT_FORMAT_TOP;
  int mPrintAlign = 16;
  bool mWordWrap = true;
  float mLineSpacing = 0;
  D3DXCOLOR mTextNormalColor{1, 1, 1, 1};
  D3DXCOLOR mTextDisabledColor{1, 1, 1, 1};
  Property mPropertyNormalTextColor, mPropertyDisabledTextColor, mPropertyHorzFormatting, mPropertyVertFormatting,
      mPropertyLineSpacing, mPropertyWordWrap, mPropertyForceIntXY;

 private:
  Scrollbar* BindScrollbar(const std::string& suffix, bool (StaticText::*handler)(const EventArgs&), float page);
};

}  // namespace GUI
