/*
 * Passes the name on to MenuBase and adds nothing else.
 */
#include "orvex/gui/a_guimainmenu.h"

namespace GUI {

MainMenu::MainMenu(const std::string& name) : MenuBase(name) {}

}  // namespace GUI
