#pragma once
// The base of widgets whose content, the document, is larger than the widget: a document
// size and position kept in step with optional scroll bars named name + "_auto_hscroll"
// and name + "_auto_vscroll".
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Scrollbar;

class ScrollContainer : public Widget {
 public:
  static constexpr const char* EventPositionChanged = "PositionChanged";

  explicit ScrollContainer(const std::string& name);
  ~ScrollContainer() override {}

  const char* GetClassName() const override { return "ScrollContainer"; }
  bool IsClassA(const std::string& name) const override {
    return name == "ScrollContainer" || Widget::IsClassA(name);
  }
  void Initialize() override;
  void RenderSelf() override = 0;

  // Clamped to [0, document - widget] on each axis (0 where the document fits).
  void SetDocumentPos(D3DXVECTOR2 position);
  D3DXVECTOR2 GetDocumentPos() const { return mDocumentPosition; }
  // Also the scroll bars' document sizes; the position is clamped to the new size.
  void SetDocumentSize(D3DXVECTOR2 size);
  D3DXVECTOR2 GetDocumentSize() const { return mDocumentSize; }
  Scrollbar* GetHorzScrollbar() const { return mHorzScrollbar; }
  Scrollbar* GetVertScrollbar() const { return mVertScrollbar; }

 protected:
  void OnSized(WidgetEventArgs& args) override;
  virtual bool HandleHorzScrollChange(const EventArgs& args);
  virtual bool HandleVertScrollChange(const EventArgs& args);
  virtual void OnPositionChanged(WidgetEventArgs& args);

  // Page sizes from the widget's size.
  void UpdatePageSizes();

  Scrollbar* mHorzScrollbar = nullptr;
  Scrollbar* mVertScrollbar = nullptr;
  D3DXVECTOR2 mDocumentSize{0, 0};
  D3DXVECTOR2 mDocumentPosition{0, 0};
  bool mChangingPosition = false;

 private:
  Scrollbar* FindScrollbar(const std::string& suffix, bool (ScrollContainer::*handler)(const EventArgs&));
};

}  // namespace GUI
