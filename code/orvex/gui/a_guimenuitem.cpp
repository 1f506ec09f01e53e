/*
 * Passes the name to Widget and holds no further state.
 */
#include "orvex/gui/a_guimenuitem.h"

namespace GUI {

MenuItem::MenuItem(const std::string& name) : Widget(name) {}

}  // namespace GUI
