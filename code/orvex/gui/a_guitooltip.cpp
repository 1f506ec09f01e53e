/*
 * Constructs a plain widget; the property hook it calls registers nothing.
 */
#include "orvex/gui/a_guitooltip.h"

namespace GUI {

Tooltip::Tooltip(const std::string& name) : Widget(name) { AddTooltipProperties(); }

}  // namespace GUI
