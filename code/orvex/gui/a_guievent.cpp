/*
 * Keeps an ordered list of owned connections and calls their subscribers. Connection pointers
 * given out by Subscribe die on Unsubscribe or with the event.
 */
#include "orvex/gui/a_guievent.h"

#include <algorithm>

namespace GUI {

bool subscribe_temp_func(const EventArgs&) { return false; }

void Event::Connection::release() {
  // This deletes the connection itself, so nothing may touch it afterwards. The subscriber is
  // passed by value and so outlives the deletion.
  if (event) event->Unsubscribe(subscriber);
}

Event::Event(const std::string& name_) : name(name_), alive(std::make_shared<bool>(true)) {}

Event::~Event() {
  *alive = false;
  for (Connection* c : connections) delete c;
}

Event::Connection* Event::find(const Subscriber& s) const {
  for (Connection* c : connections)
    if (c->subscriber == s) return c;
  return nullptr;
}

Event::Connection* Event::Subscribe(Subscriber subscriber) {
  if (Connection* existing = find(subscriber)) return existing;
  connections.push_back(new Connection(this, subscriber));
  return connections.back();
}

void Event::Unsubscribe(Subscriber subscriber) {
  auto it = std::find_if(connections.begin(), connections.end(),
                         [&](const Connection* c) { return c->subscriber == subscriber; });
  if (it == connections.end()) return;
  Connection* c = *it;
  connections.erase(it);
  delete c;
}

void Event::operator()(EventArgs& args) {
  std::vector<Subscriber> snapshot;
  snapshot.reserve(connections.size());
  for (const Connection* c : connections) snapshot.push_back(c->subscriber);
  // This shared copy of the flag stays readable after a handler destroys the event, when the
  // members no longer are.
  std::shared_ptr<bool> living = alive;
  for (const Subscriber& s : snapshot) {
    if (!*living) return;
    if (!find(s)) continue;
    bool before = args.handled;
    bool result = s(args);
    // A false result never clears an earlier true.
    args.handled = before || result;
  }
}

}  // namespace GUI
