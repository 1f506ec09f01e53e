/*
 * Passes the name up to MenuBase and adds nothing itself.
 */
#include "orvex/gui/a_guipopupmenu.h"

namespace GUI {

PopupMenu::PopupMenu(const std::string& name) : MenuBase(name) {}

}  // namespace GUI
