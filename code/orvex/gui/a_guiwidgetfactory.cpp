#include "orvex/gui/a_guiwidgetfactory.h"

#include "orvex/gui/a_guimainmenu.h"
#include "orvex/gui/a_guimenuitem.h"
#include "orvex/gui/a_guipopupmenu.h"
#include "orvex/gui/a_guitooltip.h"
#include "orvex/gui/a_guiwidget.h"

namespace GUI {

WidgetFactory& WidgetFactory::Instance() {
  static WidgetFactory factory;
  return factory;
}

// The engine's classes are named here rather than by static initialisers of their own units,
// so that linking the GUI library keeps every one of them.
WidgetFactory::WidgetFactory() {
  RegisterWidgetClass("mainmenu", &MainMenu::Create);
  RegisterWidgetClass("menuitem", &MenuItem::Create);
  RegisterWidgetClass("popupmenu", &PopupMenu::Create);
  RegisterWidgetClass("tooltip", &Tooltip::Create);
  RegisterWidgetClass("widget", &Widget::Create);
}

bool WidgetFactory::RegisterWidgetClass(const std::string& key, CreatorFunction creator) {
  if (!creator || mWidgetClasses.count(key)) return false;
  mWidgetClasses[key] = creator;
  return true;
}

Widget* WidgetFactory::NewWidget(const std::string& key, const std::string& name) const {
  auto it = mWidgetClasses.find(key);
  if (it == mWidgetClasses.end()) {
    a_log("WidgetFactory::NewWidget - cannot create widget '%s' of unregistered class '%s'", name.c_str(),
          key.c_str());
    return nullptr;
  }
  return it->second(name);
}

}  // namespace GUI
