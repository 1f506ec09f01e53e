#pragma once
// Named properties of one object (a widget, a style, a cursor), names compared without case.
// The owner keeps the properties as members and registers their addresses.
#include <map>
#include <string>

#include "orvex/gui/a_guiproperty.h"

namespace GUI {

class PropertySet {
 public:
  PropertySet() {}
  virtual ~PropertySet() {}
  PropertySet(const PropertySet&) = delete;
  PropertySet& operator=(const PropertySet&) = delete;

  // Clears every modified flag: the fill that follows sets only what it names.
  virtual void BeginFillProperties();
  // Applies the properties the fill set; nothing in the base.
  virtual void EndFillProperties() {}

  void AddProperty(const std::string& name, Property* property);
  void SetProperty(const std::string& name, const std::string& value);
  std::string GetProperty(const std::string& name) const;

 private:
  std::map<std::string, Property*, map_nocase_compare> mProperties;
};

}  // namespace GUI
