/*
 * Turns a class key from the GUI script into a new widget by looking up a creator function in a
 * single map shared by all callers. The constructor fills that map with the built-in classes,
 * later registrations can only add keys, and a lookup ends either in a call of the stored creator
 * or in a logged null.
 */
#include "orvex/gui/a_guiwidgetfactory.h"

#include "orvex/gui/a_guicheckbox.h"
#include "orvex/gui/a_guieditbox.h"
#include "orvex/gui/a_guiimagebutton.h"
#include "orvex/gui/a_guilistbox.h"
#include "orvex/gui/a_guimainmenu.h"
#include "orvex/gui/a_guimenuitem.h"
#include "orvex/gui/a_guioptionbutton.h"
#include "orvex/gui/a_guipopupmenu.h"
#include "orvex/gui/a_guiradiobutton.h"
#include "orvex/gui/a_guiscrollbar.h"
#include "orvex/gui/a_guishape.h"
#include "orvex/gui/a_guislider.h"
#include "orvex/gui/a_guispinner.h"
#include "orvex/gui/a_guistaticanim.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guistatictext.h"
#include "orvex/gui/a_guistylebutton.h"
#include "orvex/gui/a_guitooltip.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/gui/a_guiwindow.h"

namespace GUI {

// The local static is built on demand, so a static initialiser in another unit can register a
// class before main without depending on the order in which units are initialised.
WidgetFactory& WidgetFactory::Instance() {
  static WidgetFactory factory;
  return factory;
}

// The engine's classes are named here rather than by static initialisers of their own units,
// so that linking the GUI library keeps every one of them.
WidgetFactory::WidgetFactory() {
  // These keys are taken before Instance() first returns, so a later registration of "checkbox",
  // or of "CheckBox", gets false and cannot replace the built-in class.
  RegisterWidgetClass("checkbox", &Checkbox::Create);
  RegisterWidgetClass("editbox", &Editbox::Create);
  RegisterWidgetClass("imagebutton", &ImageButton::Create);
  RegisterWidgetClass("listbox", &Listbox::Create);
  RegisterWidgetClass("mainmenu", &MainMenu::Create);
  RegisterWidgetClass("menuitem", &MenuItem::Create);
  RegisterWidgetClass("optionbutton", &OptionButton::Create);
  RegisterWidgetClass("popupmenu", &PopupMenu::Create);
  RegisterWidgetClass("radiobutton", &RadioButton::Create);
  RegisterWidgetClass("scrollbar", &Scrollbar::Create);
  RegisterWidgetClass("shape", &Shape::Create);
  RegisterWidgetClass("slider", &Slider::Create);
  RegisterWidgetClass("spinner", &Spinner::Create);
  RegisterWidgetClass("staticanim", &StaticAnim::Create);
  RegisterWidgetClass("staticimage", &StaticImage::Create);
  RegisterWidgetClass("statictext", &StaticText::Create);
  RegisterWidgetClass("stylebutton", &StyleButton::Create);
  RegisterWidgetClass("tooltip", &Tooltip::Create);
  RegisterWidgetClass("widget", &Widget::Create);
  RegisterWidgetClass("window", &Window::Create);
}

bool WidgetFactory::RegisterWidgetClass(const std::string& key, CreatorFunction creator) {
  // Refusing a null creator here is what lets NewWidget call the stored pointer without testing
  // it.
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
  // The creator receives the name alone; the key serves only to choose it.
  return it->second(name);
}

}  // namespace GUI
