/*
 * Drives widget alpha from a map of raw pointers, so a widget handed over must outlive the
 * updates.
 */
#include "game/WidgetMover.h"

#include <algorithm>

#include "orvex/gui/a_guiwidget.h"

void WidgetMover::PushWidget(GUI::Widget* w) {
  m_widgetsMap[w].elapsed = 0;
  w->SetAlpha(0);
}

void WidgetMover::Update(float elapsed) {
  for (auto& [widget, md] : m_widgetsMap) {
    md.elapsed = std::min(md.elapsed + 2 * elapsed, 1.0f);
    widget->SetAlpha(md.elapsed);
  }
}
