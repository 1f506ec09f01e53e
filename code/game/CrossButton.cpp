#include "game/CrossButton.h"

#include <algorithm>

#include "orvex/gfx/a_font.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guihelperfunctions.h"
#include "orvex/gui/a_guiwidgetfactory.h"
#include "orvex/util/a_random.h"

aImage* CrossButton::mCrossImage = nullptr;

namespace {

GUI_REGISTER_WIDGET_CLASS("crossbutton", CrossButton);

// The image belongs to the image manager behind the GUI the buttons live in: it is
// forgotten with the last button, so a later GUI fetches and measures its own.
int sLiveButtons = 0;
// One stroke variant, measured at the first drawing; 0 until then.
int sStrikeW = 0, sStrikeH = 0;

}  // namespace

CrossButton::CrossButton(const std::string& name) : ButtonBase(name) {
  mTextHorzAlign = GUI::HA_CENTER;
  mTextVertAlign = GUI::VA_CENTER;
  AddProperty("NextSpacing", &mPropertyNextSpacing);
  ++sLiveButtons;
  if (!mCrossImage) mCrossImage = GUI::HelperFunctions::ServerImage("crossout");
}

CrossButton::~CrossButton() {
  if (--sLiveButtons > 0) return;
  mCrossImage = nullptr;
  sStrikeW = sStrikeH = 0;
}

void CrossButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  if (mPropertyNextSpacing.IsModified()) mNextSpacing = mPropertyNextSpacing.GetInt();
}

void CrossButton::OnTextChanged(GUI::WidgetEventArgs& e) {
  mLineCount = 1;
  aFont* font = PreparedFont();
  if (font) {
    // Each line takes words while they fit; the last blank that fitted becomes the break,
    // and a word wider than the button keeps a line of its own.
    const float width = float(GetWidth());
    size_t p = 0, s = 0, b = std::wstring::npos;
    for (;;) {
      size_t blank = mText.find(L' ', p);
      const size_t end = blank == std::wstring::npos ? mText.size() : blank;
      if (font->getTextRect(mText.substr(s, end - s)).x <= width) {
        if (blank == std::wstring::npos) break;
        b = blank;
        p = blank + 1;
        continue;
      }
      if (b != std::wstring::npos) {
        blank = b;
        b = std::wstring::npos;
      }
      if (blank == std::wstring::npos) break;
      mText[blank] = L'\n';
      p = s = blank + 1;
      ++mLineCount;
    }
    mLineHeight = mLineSpacing + font->getFontHeight() * font->getCharScale();
  } else {
    // Nothing to measure with: the text stays on one line of no font height.
    a_log("CrossButton::OnTextChanged - no font for '%s'", GetName().c_str());
    mLineHeight = mLineSpacing;
  }
  const float lines = std::max(0.0f, float(mLineCount) * mLineHeight - mLineSpacing);
  SetHeight(unsigned(mNextSpacing) + unsigned(lines));
  ButtonBase::OnTextChanged(e);
}

void CrossButton::SetCrossOut(bool setting, bool doAnim) {
  if (setting == mCrossOuted) return;
  mCrossOuted = setting;
  if (!setting) return;
  mCrossOutElapsed = doAnim ? 0.0f : float(mLineCount) * LINE_CROSSOUT_TIME;
  if (mCrossIndex == -1) mCrossIndex = int(a_rand(3u));
}

void CrossButton::UpdateSelf(float elapsed) {
  if (!mCrossOuted) return;
  mCrossOutElapsed = std::min(mCrossOutElapsed + elapsed, float(mLineCount) * LINE_CROSSOUT_TIME);
}

void CrossButton::RenderSelf() {
  ButtonBase::RenderSelf();
  if (!mCrossOuted || !mCrossImage) return;
  if (sStrikeW == 0) {
    sStrikeW = mCrossImage->getWidth();
    sStrikeH = mCrossImage->getHeight() / 3;
  }
  const float x = float(ClientToScreenX());
  float y = float(ClientToScreenY() + mNextSpacing / 2);
  for (int i = 0; i < mLineCount; ++i) {
    const float part = (mCrossOutElapsed - float(i) * LINE_CROSSOUT_TIME) / LINE_CROSSOUT_TIME;
    const int w = std::clamp(int(float(sStrikeW) * part), 0, sStrikeW);
    if (w == 0) break;
    const aRect src(0, short(sStrikeH * mCrossIndex), (unsigned short)w, (unsigned short)sStrikeH);
    mCrossImage->drawRectf(x, y, src, 0xFFFFFFFFu);
    y += mLineHeight;
  }
}
