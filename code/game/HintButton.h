// The panel's hint button: it shows the hints left, is enabled only while the room can give
// a hint, swallows a click that follows the last one too fast, and where hints are not
// available at all it explains so with a tip.
#pragma once

#include <string>

#include "orvex/gui/a_guiimagebutton.h"

class HintButton : public GUI::ImageButton {
 public:
  // A click this soon after the last accepted one is ignored.
  static constexpr float CLICK_INTERVAL = 1.0f;

  explicit HintButton(const std::string& name);
  ~HintButton() override;
  static GUI::Widget* Create(const std::string& name) { return new HintButton(name); }

  const char* GetClassName() const override { return "HintButton"; }
  bool IsClassA(const std::string& className) const override {
    return className == "HintButton" || GUI::ImageButton::IsClassA(className);
  }
  // The first child, the count, is hidden from the tree and drawn by the button.
  void Initialize() override;
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;

  GUI::Widget* GetTextWidget() const { return mText; }

 protected:
  void OnMouseClick(GUI::MouseEventArgs& e) override;

 private:
  GUI::Widget* mText = nullptr;
  // Since the last accepted click; from construction for the first one.
  float mElapsed = 0;
};
