/*
 * Breaks the widget's text into lines and words with ready x offsets, then draws the lines in
 * view, scrolled by up to two scrollbars found by name. The layout setters and the text, font and
 * size events only raise mNeedRebuild; UpdateSelf or GetTextHeight then rebuilds, and RenderSelf
 * draws the layout last built. That layout is mTextWords, a store of words reused between
 * rebuilds, and mTextLines, whose entries point into it. Scrollbar events set mTextXPos and
 * mTextYPos for the next draw.
 */
#include "orvex/gui/a_guistatictext.h"

#include <cmath>
#include <cstring>

#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guiserver.h"

namespace GUI {

namespace {

// What one character adds to a line; the first of a line has no kerning before it.
float advance(const aFont& font, float scale, wchar_t c, bool first) {
  // With width 10, DC 1, DA 2 and no spacing, the first character of a line adds 11 and a later
  // one 13, times the scale. RebuildLayout both measures and places with this function, so the two
  // passes agree.
  float a = float(font.getCharRect(c).width) + font.getCharDC(c) + font.getCharSpacing();
  if (!first) a += font.getCharDA(c);
  return scale * a;
}

bool isBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

StaticText::StaticText(const std::string& name) : Widget(name) {
  AddProperty("TextNormalColor", &mPropertyNormalTextColor);
  AddProperty("TextDisabledColor", &mPropertyDisabledTextColor);
  AddProperty("HorzFormatting", &mPropertyHorzFormatting);
  AddProperty("VertFormatting", &mPropertyVertFormatting);
  AddProperty("LineSpacing", &mPropertyLineSpacing);
  AddProperty("WordWrap", &mPropertyWordWrap);
  AddProperty("ForceIntXY", &mPropertyForceIntXY);
}

StaticText::~StaticText() {
  // The words are raw pointers created in RebuildLayout; this also frees those the current layout
  // no longer uses.
  for (TextWord* word : mTextWords) delete word;
}

Widget* StaticText::Create(const std::string& name) { return new StaticText(name); }

void StaticText::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyNormalTextColor.IsModified()) SetTextNormalColor(mPropertyNormalTextColor.GetColor());
  if (mPropertyDisabledTextColor.IsModified()) SetTextDisabledColor(mPropertyDisabledTextColor.GetColor());
  if (mPropertyHorzFormatting.IsModified())
    SetTextHorzFormatting(StringToHorzFormatting(mPropertyHorzFormatting.Get().c_str()));
  if (mPropertyVertFormatting.IsModified())
    SetTextVertFormatting(StringToVertFormatting(mPropertyVertFormatting.Get().c_str()));
  if (mPropertyLineSpacing.IsModified()) SetLineSpacing(mPropertyLineSpacing.GetFloat());
  if (mPropertyWordWrap.IsModified()) SetWordWrap(mPropertyWordWrap.GetBool());
  if (mPropertyForceIntXY.IsModified()) SetForceIntXY(mPropertyForceIntXY.GetBool());
}

int StaticText::StringToHorzFormatting(const char* str) {
  if (!strcasecmp(str, "center")) return TEXT_FORMAT_CENTER;
  if (!strcasecmp(str, "right")) return TEXT_FORMAT_RIGHT;
  if (!strcasecmp(str, "width")) return TEXT_FORMAT_WIDTH;
  return TEXT_FORMAT_LEFT;
}

int StaticText::StringToVertFormatting(const char* str) {
  if (!strcasecmp(str, "center")) return TEXT_FORMAT_CENTER;
  if (!strcasecmp(str, "bottom")) return TEXT_FORMAT_BOTTOM;
  return TEXT_FORMAT_TOP;
}

void StaticText::SetTextHorzFormatting(int format) {
  // Only a real change costs a rebuild; setting the same format again is free.
  if (format != mTextHorzFmt) mNeedRebuild = true;
  mTextHorzFmt = format;
}

void StaticText::SetTextVertFormatting(int format) {
  if (format != mTextVertFmt) mNeedRebuild = true;
  mTextVertFmt = format;
}

void StaticText::SetWordWrap(bool wrap) {
  if (wrap != mWordWrap) mNeedRebuild = true;
  mWordWrap = wrap;
}

void StaticText::SetLineSpacing(float spacing) {
  if (spacing != mLineSpacing) mNeedRebuild = true;
  mLineSpacing = spacing;
}

// Rebuilds first if needed, so a caller that has just changed the text gets the new height. With a
// vertical scrollbar the result is capped: 300 of text in a widget 120 high returns 120.
float StaticText::GetTextHeight() {
  if (mNeedRebuild) {
    RebuildLayout();
    mNeedRebuild = false;
  }
  if (mVertScrollbar && mTextHeight > float(GetHeight())) return float(GetHeight());
  return mTextHeight;
}

Scrollbar* StaticText::BindScrollbar(const std::string& suffix, bool (StaticText::*handler)(const EventArgs&),
                                     float page) {
  // The bars may be declared anywhere in the script: the whole tree is searched.
  const Server* s = aSingleton<Server>::getSingletonPtr();
  const Widget* root = s && s->GetRoot() ? s->GetRoot() : this;
  // With no server root to start from, the climb through the parents reaches the top of this
  // widget's own tree.
  if (root == this)
    while (root->GetParent()) root = root->GetParent();
  Widget* found = root->GetChild(GetName() + suffix, true);
  // The class is checked before the cast. A widget of another class counts as no bar, and the text
  // then neither scrolls nor is clipped to the widget along that axis.
  if (!found || !found->IsClassA("Scrollbar")) return nullptr;
  Scrollbar* bar = static_cast<Scrollbar*>(found);
  bar->SetParent(this);
  bar->SubscribeEvent(Scrollbar::EventPositionChanged, Subscriber(handler, this));
  // The page is the widget's extent; the document size follows from RebuildLayout.
  bar->SetPageSize(page);
  return bar;
}

void StaticText::Initialize() {
  Widget::Initialize();
  mHorzScrollbar = BindScrollbar("_auto_hscroll", &StaticText::HandleHorzScrollChange, float(GetWidth()));
  mVertScrollbar = BindScrollbar("_auto_vscroll", &StaticText::HandleVertScrollChange, float(GetHeight()));
  mTextXPos = 0;
  mTextYPos = 0;
}

void StaticText::UpdateSelf(float elapsed) {
  if (mNeedRebuild) {
    RebuildLayout();
    mNeedRebuild = false;
  }
  Widget::UpdateSelf(elapsed);
}

void StaticText::RebuildLayout() {
  aFont* font = GetFont(true);
  if (!font) return;
  const float s = GetFontSize(true);
  font->setSize(s);
  mMaxLineWidth = 0;
  mLineCount = 0;
  // The cursor hands out the words of earlier layouts again. New ones are made only at the end of
  // the store, so after a long text a short one leaves spare words behind.
  WordList::iterator cursor = mTextWords.begin();
  // Justified text needs wrapped lines, so that format wraps even with WordWrap off.
  const bool wrap = mWordWrap || mTextHorzFmt == TEXT_FORMAT_WIDTH;
  const float W = float(GetWidth());
  const std::wstring& text = mText;
  const size_t L = text.size();

  size_t p = 0;
  while (p < L) {
    // Measure how much of the text from p makes this line.
    float w = 0;
    // n counts the line's characters, w is their width and S the spaces after its first word; nb,
    // wb and Sb hold the same three as they stood at the last possible break.
    size_t n = 0, nb = 0;
    float wb = 0;
    uint32_t S = 0, Sb = 0;
    bool leading = true;
    while (p + n < L) {
      const wchar_t c = text[p + n];
      if (isBreak(c)) break;
      const float a = advance(*font, s, c, n == 0);
      if (w + a > W && nb > 0 && wrap) break;
      if (c == L' ') {
        // Only the first space after a word marks a break, and it does so before being counted, so
        // a line that falls back to it ends without trailing spaces.
        if (!leading && text[p + n - 1] != L' ') {
          nb = n;
          wb = w;
          Sb = S;
        }
        if (!leading) ++S;
      } else {
        leading = false;
      }
      w += a;
      ++n;
    }
    // Overflow inside a word: back to the last break; a lone overlong word stays whole.
    if (p + n < L && text[p + n] != L' ' && !isBreak(text[p + n])) {
      // With W = 9 and characters 1 wide, "aaa bbb ccc" overflows at its tenth character and falls
      // back to n = 7, w = 7 and one space; when justified, that space grows by 2.
      n = nb;
      w = wb;
      S = Sb;
    }
    // The last line of a paragraph is not stretched.
    float e = 0;
    if (mTextHorzFmt == TEXT_FORMAT_WIDTH && S > 0 && W - w > 0 && p + n < L && !isBreak(text[p + n]))
      e = (W - w) / float(S);
    float x = 0;
    if (mTextHorzFmt == TEXT_FORMAT_CENTER)
      x = (W - w) / 2;
    else if (mTextHorzFmt == TEXT_FORMAT_RIGHT)
      x = W - w;

    // Lines are reused like the words: entries past mLineCount are leftovers of a longer layout.
    if (mLineCount == mTextLines.size()) mTextLines.emplace_back();
    TextLine& line = mTextLines[mLineCount++];
    line.wordCount = 0;
    TextWord* word = nullptr;
    leading = true;
    for (size_t j = 0; j < n; ++j) {
      const wchar_t c = text[p + j];
      if (c == L' ') {
        if (!leading) x += e;
        word = nullptr;
      } else {
        if (!word) {
          if (cursor == mTextWords.end()) cursor = mTextWords.insert(cursor, new TextWord());
          word = *cursor;
          // The line keeps this iterator while later words are inserted, so the container must not
          // invalidate iterators on insertion.
          if (line.wordCount == 0) line.startWord = cursor;
          ++cursor;
          ++line.wordCount;
          // The offset already holds the alignment shift and any stretched spaces; drawing adds
          // just the widget's origin and the scroll.
          word->dx = x;
          word->value.clear();
        }
        word->value += c;
        leading = false;
      }
      x += advance(*font, s, c, j == 0);
    }
    if (w > mMaxLineWidth) mMaxLineWidth = w;

    // Each pass moves p forward, since n is 0 only when p stands on a break character. Two breaks
    // in a row therefore give an empty line, while a break at the very end of the text adds none.
    p += n;
    if (p < L && isBreak(text[p])) {
      // CR LF is one break; LF CR is two.
      if (text[p] == L'\r' && p + 1 < L && text[p + 1] == L'\n') ++p;
      ++p;
    } else {
      while (p < L && text[p] == L' ') ++p;
    }
  }

  // Line spacing counts only between lines: three lines of height 20 with a spacing of 4 give 68.
  mTextHeight = float(mLineCount) * font->getFontHeight() * s;
  if (mLineCount > 0) mTextHeight += float(mLineCount - 1) * mLineSpacing;
  if (mHorzScrollbar) mHorzScrollbar->SetDocumentSize(mMaxLineWidth);
  if (mVertScrollbar) mVertScrollbar->SetDocumentSize(mTextHeight);
}

void StaticText::RenderSelf() {
  aFont* font = GetFont(true);
  if (!font || mLineCount == 0) return;
  aGraphServer* gs = aGraphServer::GetInstance();
  const aRect screen = GetScreenRect();
  aRect saved;
  if (gs) {
    // Clipped to the widget only along the axes that scroll.
    saved = gs->getClipRegion();
    aRect clip = screen;
    if (!mHorzScrollbar) {
      clip.x = 0;
      clip.width = gs->getScreenWidth();
    }
    if (!mVertScrollbar) {
      clip.y = 0;
      clip.height = gs->getScreenHeight();
    }
    // Intersecting with the region already in force keeps the text inside any outer clip; the
    // saved region is put back at the end.
    gs->setClipRegion(clip.Intersection(saved));
  }
  const float s = GetFontSize(true);
  font->setSize(s);
  font->setColor(HelperFunctions::WithAlpha(IsEnabled(false) ? mTextNormalColor : mTextDisabledColor, GetAlpha(false)));
  const float x0 = float(screen.x) - mTextXPos;
  const float h = font->getFontHeight() * s + mLineSpacing;
  // Vertical scrolling moves by whole lines.
  const float first = h > 0 ? std::floor(mTextYPos / h) : 0;
  uint32_t k = first > 0 ? uint32_t(first) : 0;
  float y0 = float(screen.y);
  if (mTextVertFmt == TEXT_FORMAT_BOTTOM)
    y0 += float(GetHeight()) - mTextHeight;
  else if (mTextVertFmt == TEXT_FORMAT_CENTER)
    y0 += (float(GetHeight()) - mTextHeight) / 2;
  // The test looks at a line's top edge, so the last line may reach below the widget; with a
  // vertical scrollbar the clip cuts it off there.
  for (float d = 0; k < mLineCount && d < float(GetHeight()); d += h, ++k) {
    const TextLine& line = mTextLines[k];
    WordList::iterator it = line.startWord;
    for (uint32_t i = 0; i < line.wordCount; ++i, ++it) font->print(x0 + (*it)->dx, y0 + d, (*it)->value, mPrintAlign);
    // A negative or zero pitch would never leave the widget.
    if (h <= 0) break;
  }
  if (gs) gs->setClipRegion(saved);
}

void StaticText::OnTextChanged(WidgetEventArgs& args) {
  mNeedRebuild = true;
  Widget::OnTextChanged(args);
}

void StaticText::OnFontChanged(WidgetEventArgs& args) {
  mNeedRebuild = true;
  Widget::OnFontChanged(args);
}

void StaticText::OnSized(WidgetEventArgs& args) {
  // Wrapping and alignment depend on the width, so a resize needs a new layout. The bars get their
  // page sizes at once, their document sizes with the rebuild.
  mNeedRebuild = true;
  if (mHorzScrollbar) mHorzScrollbar->SetPageSize(float(GetWidth()));
  if (mVertScrollbar) mVertScrollbar->SetPageSize(float(GetHeight()));
  Widget::OnSized(args);
}

bool StaticText::HandleHorzScrollChange(const EventArgs&) {
  mTextXPos = mHorzScrollbar ? mHorzScrollbar->GetPosition() : 0;
  return true;
}

bool StaticText::HandleVertScrollChange(const EventArgs&) {
  mTextYPos = mVertScrollbar ? mVertScrollbar->GetPosition() : 0;
  return true;
}

}  // namespace GUI
