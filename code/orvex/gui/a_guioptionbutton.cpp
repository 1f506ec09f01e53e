/*
 * Keeps a list of texts and an index into it, with -1 for no option. Clicks step the index and
 * launch the event, while the other methods change it silently. RenderSelf reads the list at the
 * index without a range check, so whatever shrinks the list or moves the index must leave it
 * within -1 .. count - 1.
 */
#include "orvex/gui/a_guioptionbutton.h"

#include "orvex/gfx/a_font.h"

namespace GUI {

OptionButton::OptionButton(const std::string& name) : ButtonBase(name) { AddEvent(EventOptionChanged); }

unsigned OptionButton::AddOption(const std::wstring& text) {
  mOptions.push_back(text);
  return unsigned(mOptions.size() - 1);
}

void OptionButton::RemoveOption(unsigned index) {
  if (index >= mOptions.size()) return;
  mOptions.erase(mOptions.begin() + index);
  const int count = int(mOptions.size());
  // With three options and index 2, removing option 0 gives 1, the same text; removing option 2
  // also gives 1, the new last one. An index of -1 passes both tests unchanged.
  if (mOptionIndex > int(index) || mOptionIndex >= count) --mOptionIndex;
}

void OptionButton::CleanupOptions() {
  mOptions.clear();
  mOptionIndex = -1;
}

void OptionButton::SetOptionIndex(int index) {
  if (index >= -1 && index < int(mOptions.size())) mOptionIndex = index;
}

void OptionButton::OnMouseClick(MouseEventArgs& args) {
  ButtonBase::OnMouseClick(args);
  const int count = int(mOptions.size());
  if (count == 0) return;
  // With nothing selected (-1), a left click gives 0 and a right click count - 1.
  if (args.mouseButton == LeftButton)
    mOptionIndex = mOptionIndex + 1 >= count ? 0 : mOptionIndex + 1;
  else if (args.mouseButton == RightButton)
    mOptionIndex = mOptionIndex - 1 < 0 ? count - 1 : mOptionIndex - 1;
  else
    return;
  WidgetEventArgs changed(this);
  OnOptionChanged(changed);
}

void OptionButton::OnOptionChanged(WidgetEventArgs& args) { LaunchEvent(EventOptionChanged, args); }

void OptionButton::RenderSelf() {
  aFont* font = PreparedFont();
  if (!font) return;
  const float sx = float(ClientToScreenX()), sy = float(ClientToScreenY());
  const float textHeight = font->getTextRect(mText).y;
  float y = sy + mTextExtent.y;
  // A height of 40 and a text of 16 start 12 below the top; mTextExtent.y plays no part here.
  if (mTextVertAlign == VA_CENTER)
    y = sy + (float(GetHeight()) - textHeight) / 2;
  else if (mTextVertAlign == VA_BOTTOM)
    y = sy + float(GetHeight()) - mTextExtent.y - textHeight;
  float x = sx + mTextExtent.x;
  // Unlike the caption of the button base, a disabled button does not keep the offset.
  const bool offset = IsEnabled(false) && mPushed;
  if (offset) {
    x += mTextPushOffset.x;
    y += mTextPushOffset.y;
  }
  font->setColor(CalculateTextColor());
  font->print(x, y, mText, mPrintAlign);
  if (mOptionIndex < 0) return;
  const std::wstring& option = mOptions[size_t(mOptionIndex)];
  float ox = sx + float(GetWidth()) - mTextExtent.x - font->getTextRect(option).x;
  // Only x needs the offset: y already carries it from the caption.
  if (offset) ox += mTextPushOffset.x;
  font->print(ox, y, option, mPrintAlign);
}

}  // namespace GUI
