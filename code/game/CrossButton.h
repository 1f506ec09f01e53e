// A text button of an item list: it wraps its text to its width at blanks, grows to the
// height of its lines, and can be struck through line by line as the item is found.
#pragma once

#include <string>

#include "orvex/gui/a_guibuttonbase.h"

class aImage;

class CrossButton : public GUI::ButtonBase {
 public:
  // Seconds the stroke takes to cross one line.
  static constexpr float LINE_CROSSOUT_TIME = 1.0f;

  explicit CrossButton(const std::string& name);
  ~CrossButton() override;
  static GUI::Widget* Create(const std::string& name) { return new CrossButton(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "CrossButton"; }
  bool IsClassA(const std::string& className) const override {
    return className == "CrossButton" || GUI::ButtonBase::IsClassA(className);
  }
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;

  // With doAnim the stroke grows from nothing, without it it shows whole at once.
  void SetCrossOut(bool setting, bool doAnim);
  bool IsCrossOuted() const { return mCrossOuted; }
  int GetLineCount() const { return mLineCount; }
  float GetLineHeight() const { return mLineHeight; }
  int GetCrossIndex() const { return mCrossIndex; }
  // The space below the text that separates it from the next button of a list.
  int GetNextSpacing() const { return mNextSpacing; }

 protected:
  void OnTextChanged(GUI::WidgetEventArgs& e) override;

 private:
  // "crossout": three stroke variants stacked, shared by the buttons alive.
  static aImage* mCrossImage;
  int mCrossIndex = -1;
  bool mCrossOuted = false;
  float mCrossOutElapsed = 0;
  int mNextSpacing = 0;
  int mLineCount = 1;
  float mLineHeight = 0;
  GUI::Property mPropertyNextSpacing;
};
