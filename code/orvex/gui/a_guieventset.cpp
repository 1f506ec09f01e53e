/*
 * Owns one Event per name and forwards subscribing and launching to it. Unknown names are logged
 * and otherwise ignored.
 */
#include "orvex/gui/a_guieventset.h"

namespace GUI {

EventSet::~EventSet() {
  // Deleting an event frees its connections too, so pointers from SubscribeEvent must not be used
  // after the set is gone.
  for (auto& e : events) delete e.second;
  events.clear();
  delete placeholder;
}

void EventSet::AddEvent(const std::string& name) {
  // A repeated name keeps the first event and its subscribers.
  if (events.count(name)) {
    a_log("EventSet::AddEvent - event %s already exists", name.c_str());
    return;
  }
  events[name] = new Event(name);
}

Event* EventSet::GetEvent(const std::string& name) const {
  auto it = events.find(name);
  return it == events.end() ? nullptr : it->second;
}

Event::Connection* EventSet::SubscribeEvent(const std::string& name, Subscriber subscriber) {
  if (Event* e = GetEvent(name)) return e->Subscribe(subscriber);
  a_log("EventSet::SubscribeEvent - event %s not found", name.c_str());
  if (!placeholder) placeholder = new Event::Connection(nullptr, Subscriber(subscribe_temp_func));
  return placeholder;
}

void EventSet::LaunchEvent(const std::string& name, EventArgs& args) {
  if (Event* e = GetEvent(name))
    (*e)(args);
  else
    a_log("EventSet::LaunchEvent - event '%s' not found", name.c_str());
}

}  // namespace GUI
