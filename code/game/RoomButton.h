// A room on the map: its picture cut out by a 1-bit mask, so that only its own shape takes
// the mouse; lit by an additive overlay under the mouse or while blinking to call the
// player; its icon, mark and caption children are laid out in map coordinates.
#pragma once

#include <string>

#include "orvex/gui/a_guistaticimage.h"

namespace GUI {
class EventArgs;
class Region;
}  // namespace GUI

class RoomButton : public GUI::StaticImage {
 public:
  // Alpha of the additive overlay while the button is lit.
  static constexpr float OVERLAY_ALPHA = 0.4f;

  explicit RoomButton(const std::string& name);
  // Deletes the hit region Initialize made.
  ~RoomButton() override;
  static GUI::Widget* Create(const std::string& name) { return new RoomButton(name); }

  const char* GetClassName() const override { return "RoomButton"; }
  bool IsClassA(const std::string& className) const override {
    return className == "RoomButton" || GUI::StaticImage::IsClassA(className);
  }
  void Initialize() override;
  void RenderSelf() override;
  void UpdateSelf(float elapsed) override;

  // Switching it on restarts the period: lit for the fade-in time, dark for the fade-out.
  void SetBlinking(bool setting);
  bool IsBlinking() const { return mBlinking; }
  float GetBlinkingElapsed() const { return mBlinkingElapsed; }
  float GetOverlayAlpha() const { return mOverlayAlpha; }
  // The room's name: the widget name without a final "_night".
  std::string GetBaseName() const;

 protected:
  void OnEnabled(GUI::WidgetEventArgs& e) override;
  void OnDisabled(GUI::WidgetEventArgs& e) override;

 private:
  bool HandleTextClick(const GUI::EventArgs& e);

  bool mBlinking = false;
  float mBlinkingElapsed = 0;
  float mOverlayAlpha = 0;
  GUI::Region* mOwnRegion = nullptr;
};
