#pragma once
// One value from 0 to 1 shown as the place of a thumb child (name + "_auto_thumb") along the
// slider; the user drags the thumb. "PositionChanged" fires on every SetPosition, changed
// or not: the game sets the volumes from it.
#include <string>

#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Slider : public Widget {
 public:
  static constexpr const char* EventThumbTrackStarted = "ThumbTrackStarted";
  static constexpr const char* EventThumbTrackFinished = "ThumbTrackFinished";
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit Slider(const std::string& name);
  ~Slider() override {}
  static Widget* Create(const std::string& name);

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Slider"; }
  bool IsClassA(const std::string& name) const override { return name == "Slider" || Widget::IsClassA(name); }
  void Initialize() override;
  void RenderSelf() override {}

  void SetPosition(float value);
  float GetPosition() const { return mPosition; }
  void SetVertical(bool vertical) { mVertical = vertical; }
  bool IsVertical() const { return mVertical; }

 protected:
  virtual bool HandleThumbMouseDown(const EventArgs& args);
  virtual bool HandleThumbMouseUp(const EventArgs& args);
  virtual bool HandleThumbMouseMove(const EventArgs& args);
  virtual void OnThumbTrackStarted(WidgetEventArgs& args);
  virtual void OnThumbTrackFinished(WidgetEventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  Widget* mThumb = nullptr;
  ThumbDrag mDrag;
  bool mVertical = false;
  float mPosition = 0;
  Property mPropertyVertical;

 private:
  int ThumbRange() const;
  int ThumbCoordinate() const { return mVertical ? mThumb->GetY() : mThumb->GetX(); }
  void SetThumbCoordinate(int c);
};

}  // namespace GUI
