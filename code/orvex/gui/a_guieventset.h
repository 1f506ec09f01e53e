#pragma once
// A set of named events, names compared without case; every widget is one.
#include <map>
#include <memory>
#include <string>

#include "orvex/gui/a_guievent.h"
#include "orvex/kernel/a_types.h"

namespace GUI {

class EventSet {
 public:
  EventSet() {}
  virtual ~EventSet();
  EventSet(const EventSet&) = delete;
  EventSet& operator=(const EventSet&) = delete;

  void AddEvent(const std::string& name);
  // Never null: an unknown name gives a placeholder connection whose release() does nothing.
  Event::Connection* SubscribeEvent(const std::string& name, Subscriber subscriber);
  void LaunchEvent(const std::string& name, EventArgs& args);

  Event* GetEvent(const std::string& name) const;

 private:
  std::map<std::string, Event*, map_nocase_compare> events;
  // One shared placeholder: callers drop the result, so one per failed call would only grow.
  Event::Connection* placeholder = nullptr;
};

}  // namespace GUI
