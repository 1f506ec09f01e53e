/*
 * Draws a widget-sized rectangle or ellipse whose look comes from script properties. The
 * constructor binds the property names to fields, EndFillProperties passes the ones that were set
 * on to the setters, and RenderSelf works from the stored style, pen width and colours. The fill
 * is drawn first and inset by the pen width, so it meets the outline drawn after it.
 */
#include "orvex/gui/a_guishape.h"

#include <strings.h>

#include "orvex/gfx/a_gdi.h"
#include "orvex/gui/a_guihelperfunctions.h"

namespace GUI {

Shape::Shape(const std::string& name) : Widget(name) {
  AddProperty("ShapeStyle", &mPropertyShapeStyle);
  AddProperty("PenWidth", &mPropertyPenWidth);
  AddProperty("PenColor", &mPropertyPenColor);
  AddProperty("FillColor", &mPropertyFillColor);
}

Shape::ShapeStyle Shape::StringToShapeStyle(const char* str) {
  return str && strcasecmp(str, "ellipse") == 0 ? ShapeEllipse : ShapeRectangle;
}

void Shape::EndFillProperties() {
  Widget::EndFillProperties();
  if (mPropertyShapeStyle.IsModified()) SetShapeStyle(StringToShapeStyle(mPropertyShapeStyle.Get().c_str()));
  if (mPropertyPenWidth.IsModified()) SetPenWidth(mPropertyPenWidth.GetFloat());
  if (mPropertyPenColor.IsModified()) SetPenColor(mPropertyPenColor.GetColor());
  if (mPropertyFillColor.IsModified()) SetFillColor(mPropertyFillColor.GetColor());
}

void Shape::RenderSelf() {
  const float x = float(ClientToScreenX()), y = float(ClientToScreenY());
  const float w = float(GetWidth()), h = float(GetHeight()), p = mPenWidth;
  const float cx = x + w / 2, cy = y + h / 2;
  aGDI& gdi = HelperFunctions::Drawer();
  const unsigned fill = unsigned(mFillColor);
  // The top byte of the packed colour is alpha: a fill of alpha 0 is skipped, the outline is not.
  if (fill >> 24) {
    gdi.SetColor(fill);
    if (mShapeStyle == ShapeEllipse)
      gdi.Ellipse(cx, cy, w / 2 - p, h / 2 - p, true);
    else
      gdi.Rect(x + p, y + p, w - 2 * p, h - 2 * p, true);
  }
  gdi.SetColor(unsigned(mPenColor));
  if (mShapeStyle == ShapeEllipse) {
    // The ring's inner radii are those of the fill: a 100 by 60 ellipse with pen width 2 gets 48
    // by 28 inside 50 by 30.
    gdi.Donut(cx, cy, w / 2 - p, h / 2 - p, cx, cy, w / 2, h / 2);
  } else {
    gdi.Rect(x, y, p, h, true);
    gdi.Rect(x, y, w, p, true);
    gdi.Rect(x + w - p, y, p, h, true);
    gdi.Rect(x, y + h - p, w, p, true);
  }
}

}  // namespace GUI
