/*
 * Passes the name to Widget and does no other set-up.
 */
#include "orvex/gui/a_guimenubase.h"

namespace GUI {

MenuBase::MenuBase(const std::string& name) : Widget(name) {}

}  // namespace GUI
