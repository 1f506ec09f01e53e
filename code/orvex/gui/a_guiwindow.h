#pragma once
// A framed panel drawn with styles (normal, hover faded over it, disabled) that the left
// mouse button can drag about inside its parent.
#include <string>

#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Style;

class Window : public Widget {
 public:
  static constexpr const char* EventDragStarted = "DragStarted";
  static constexpr const char* EventDragging = "Dragging";
  static constexpr const char* EventDragFinished = "DragFinished";

  explicit Window(const std::string& name);
  ~Window() override {}
  static Widget* Create(const std::string& name) { return new Window(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Window"; }
  bool IsClassA(const std::string& name) const override { return name == "Window" || Widget::IsClassA(name); }
  void RenderSelf() override;

  void SetDragEnabled(bool enabled) { mDragEnabled = enabled; }
  bool IsDragEnabled() const { return mDragEnabled; }
  bool IsDragging() const { return mDragging; }
  // The styles belong to the server's registry; null is allowed.
  void SetNormalStyle(Style* style) { mNormalStyle = style; }
  void SetHoverStyle(Style* style) { mHoverStyle = style; }
  void SetDisabledStyle(Style* style) { mDisabledStyle = style; }

 protected:
  void OnMouseMove(MouseEventArgs& args) override;
  void OnMouseDown(MouseEventArgs& args) override;
  void OnMouseUp(MouseEventArgs& args) override;
  virtual void OnDragStarted(WidgetEventArgs& args);
  virtual void OnDragging(WidgetEventArgs& args);
  virtual void OnDragFinished(WidgetEventArgs& args);

  bool mDragEnabled = false;
  bool mDragging = false;
  Style* mNormalStyle = nullptr;
  Style* mHoverStyle = nullptr;
  Style* mDisabledStyle = nullptr;
  // The pointer in the parent's coordinates at the drag's start or its last step.
  int32_t mDragX = 0, mDragY = 0;
  Property mPropertyDrag, mPropertyNormalStyle, mPropertyHoverStyle, mPropertyDisabledStyle;
};

}  // namespace GUI
