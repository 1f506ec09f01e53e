#pragma once
// Class keys of the GUI script ("widget", "imagebutton" ...), compared without case, mapped
// to the functions that create a widget of the class.
#include <map>
#include <string>

#include "orvex/kernel/a_types.h"

namespace GUI {

class Widget;

class WidgetFactory {
 public:
  typedef Widget* (*CreatorFunction)(const std::string& name);

  // Built with the engine's classes by the first call, whoever makes it.
  static WidgetFactory& Instance();

  // False, keeping the first, when the key is taken.
  bool RegisterWidgetClass(const std::string& key, CreatorFunction creator);
  // Null, logged, for an unregistered key. The caller owns the widget.
  Widget* NewWidget(const std::string& key, const std::string& name) const;
  bool IsRegistered(const std::string& key) const { return mWidgetClasses.count(key) != 0; }

 private:
  WidgetFactory();
  virtual ~WidgetFactory() {}
  WidgetFactory(const WidgetFactory&) = delete;
  WidgetFactory& operator=(const WidgetFactory&) = delete;

  std::map<std::string, CreatorFunction, map_nocase_compare> mWidgetClasses;
};

}  // namespace GUI

// Registers a widget class from a static initialiser of its own unit (the class has a static
// Create(name)). A unit no code refers to is dropped by the linker from a static library:
// link such a library whole (CMake: $<LINK_LIBRARY:WHOLE_ARCHIVE,lib>).
#define GUI_REGISTER_WIDGET_CLASS(key, Class) \
  static bool _registered = GUI::WidgetFactory::Instance().RegisterWidgetClass(key, &Class::Create)
