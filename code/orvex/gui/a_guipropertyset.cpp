/*
 * Routes script text by name to properties that the owner holds. BeginFillProperties opens a fill,
 * SetProperty stores each value, and EndFillProperties lets the owner act on the modified flags.
 */
#include "orvex/gui/a_guipropertyset.h"

namespace GUI {

void PropertySet::BeginFillProperties() {
  // The texts themselves stay, so GetProperty still returns values from earlier fills.
  for (auto& p : mProperties) p.second->SetModified(false);
}

void PropertySet::AddProperty(const std::string& name, Property* property) {
  if (!property) return;
  // The first registration wins, also over a name that differs only in case.
  if (mProperties.count(name)) {
    a_log("PropertySet::AddProperty - property '%s' already exists", name.c_str());
    return;
  }
  mProperties[name] = property;
}

void PropertySet::SetProperty(const std::string& name, const std::string& value) {
  auto it = mProperties.find(name);
  if (it == mProperties.end()) {
    a_log("PropertySet::Set - property '%s' not found", name.c_str());
    return;
  }
  it->second->Set(value);
}

std::string PropertySet::GetProperty(const std::string& name) const {
  auto it = mProperties.find(name);
  if (it == mProperties.end()) {
    a_log("PropertySet::Get - property '%s' not found", name.c_str());
    return std::string();
  }
  return it->second->Get();
}

}  // namespace GUI
