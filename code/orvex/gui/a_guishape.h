#pragma once
// A plain rectangle or ellipse filling the widget: an outline of a pen width in the pen
// colour and a fill inside it. The colours are used as they are: the widget's alpha and
// enabled state play no part.
#include <string>

#include "orvex/d3d/d3dx_math.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

class Shape : public Widget {
 public:
  enum ShapeStyle : int32_t { ShapeRectangle = 0, ShapeEllipse = 1 };

  explicit Shape(const std::string& name);
  ~Shape() override {}
  static Widget* Create(const std::string& name) { return new Shape(name); }

  void EndFillProperties() override;
  const char* GetClassName() const override { return "Shape"; }
  bool IsClassA(const std::string& name) const override { return name == "Shape" || Widget::IsClassA(name); }
  void RenderSelf() override;

  void SetShapeStyle(ShapeStyle style) { mShapeStyle = style; }
  ShapeStyle GetShapeStyle() const { return mShapeStyle; }
  void SetPenWidth(float width) { mPenWidth = width; }
  float GetPenWidth() const { return mPenWidth; }
  void SetPenColor(unsigned long argb) { mPenColor = unsigned(argb); }
  unsigned long GetPenColor() const { return unsigned(mPenColor); }
  void SetFillColor(unsigned long argb) { mFillColor = unsigned(argb); }
  unsigned long GetFillColor() const { return unsigned(mFillColor); }
  // "ellipse" in any case; every other word is a rectangle.
  static ShapeStyle StringToShapeStyle(const char* str);

 protected:
  D3DXCOLOR mPenColor{1, 1, 1, 1};
  D3DXCOLOR mFillColor{1, 1, 1, 1};
  ShapeStyle mShapeStyle = ShapeRectangle;
  float mPenWidth = 1.0f;
  Property mPropertyShapeStyle, mPropertyPenWidth, mPropertyPenColor, mPropertyFillColor;
};

}  // namespace GUI
