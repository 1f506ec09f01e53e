// A panel button that can pulse to call the player: an enlarged, fading copy of its picture
// grows out of it every two seconds while the pulse is on.
#pragma once

#include <string>

#include "orvex/gui/a_guiimagebutton.h"

class PanelButton : public GUI::ImageButton {
 public:
  // One pulse: the copy grows from 1.0 to 1.5 times the size and fades out.
  static constexpr float PULSE_TIME = 2.0f;

  explicit PanelButton(const std::string& name);
  ~PanelButton() override;
  static GUI::Widget* Create(const std::string& name) { return new PanelButton(name); }

  const char* GetClassName() const override { return "PanelButton"; }
  bool IsClassA(const std::string& className) const override {
    return className == "PanelButton" || GUI::ImageButton::IsClassA(className);
  }
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;

  // On starts a pulse unless one runs; off lets the running pulse finish.
  void SetBlinking(bool setting);
  bool IsBlinking() const { return mBlinking; }
  // Within the running pulse, 0 to 2 s; -1 when none runs.
  float GetBlinkingElapsed() const { return mBlinkingElapsed; }

 private:
  bool mBlinking = false;
  float mBlinkingElapsed = -1;
};
