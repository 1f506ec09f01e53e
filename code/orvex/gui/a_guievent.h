#pragma once
// Named events of the GUI: the argument objects handlers receive, the subscriber values
// (free functions or member functions bound to an object) and the event that calls them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GUI {

class Widget;

enum MouseButton { LeftButton = 0, RightButton = 1, MiddleButton = 2, NoButton = 3 };
// The bits of an event's "systemKeys".
enum SystemKey : uint32_t { ShiftKey = 1, ControlKey = 2, AltKey = 4, CapsLockKey = 8 };

class EventArgs {
 public:
  virtual ~EventArgs() {}
  // After a firing: true when any subscriber returned true, or it was true before.
  bool handled = false;
};

class WidgetEventArgs : public EventArgs {
 public:
  explicit WidgetEventArgs(Widget* w) : widget(w) {}
  // Lets a sender hand a temporary to a handler that takes a reference.
  WidgetEventArgs& ref() { return *this; }
  Widget* widget;
};

class MouseEventArgs : public WidgetEventArgs {
 public:
  explicit MouseEventArgs(Widget* w) : WidgetEventArgs(w) {}
  uint32_t systemKeys = 0;  // SystemKey bits; Alt is Command
  MouseButton mouseButton = NoButton;
  float wheelDelta = 0;
  int32_t mouse_x = 0, mouse_y = 0;  // relative to the widget's top-left corner
  int32_t delta_x = 0, delta_y = 0;
};

class KeybEventArgs : public WidgetEventArgs {
 public:
  explicit KeybEventArgs(Widget* w) : WidgetEventArgs(w) {}
  int32_t systemKeys = 0;
  int32_t scanCode = 0;  // Mac virtual key code
  uint8_t charCode = 0;  // 0 when the key types no character
};

template <typename R, typename A>
class SubscriberInterface {
 public:
  virtual R operator()(A args) const = 0;
  virtual ~SubscriberInterface() {}
};

template <typename R, typename A>
class _freeBinder : public SubscriberInterface<R, A> {
 public:
  typedef R (*FunctionType)(A);
  explicit _freeBinder(FunctionType f) : d_f(f) {}
  R operator()(A args) const override { return d_f(args); }
  FunctionType d_f;
};

template <typename T, typename R, typename A>
class _memberBinder : public SubscriberInterface<R, A> {
 public:
  typedef R (T::*MemberFunctionType)(A);
  _memberBinder(MemberFunctionType f, T* t) : d_f(f), d_t(t) {}
  R operator()(A args) const override { return (d_t->*d_f)(args); }
  MemberFunctionType d_f;
  T* d_t;
};

// A subscriber value. Copies share their binder and are one subscriber: they compare equal
// and an event keeps one entry for all of them. The binder lives as long as any copy.
template <typename R, typename A>
class SubscriberTemplate {
 public:
  typedef R (*FunctionType)(A);
  SubscriberTemplate(FunctionType f) : d_si(std::make_shared<_freeBinder<R, A>>(f)) {}
  template <typename T>
  SubscriberTemplate(R (T::*f)(A), T* obj) : d_si(std::make_shared<_memberBinder<T, R, A>>(f, obj)) {}

  R operator()(A args) const { return (*d_si)(args); }
  bool operator<(const SubscriberTemplate& o) const {
    return reinterpret_cast<uintptr_t>(d_si.get()) < reinterpret_cast<uintptr_t>(o.d_si.get());
  }
  bool operator==(const SubscriberTemplate& o) const { return d_si == o.d_si; }

  std::shared_ptr<SubscriberInterface<R, A>> d_si;
};

typedef SubscriberTemplate<bool, const EventArgs&> Subscriber;

// The placeholder subscriber: returns false.
bool subscribe_temp_func(const EventArgs& args);

class Event {
 public:
  class Connection {
   public:
    Connection(Event* e, const Subscriber& s) : event(e), subscriber(s) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Ends the subscription and frees this connection; a placeholder (no event) stays.
    void release();

    Event* event;
    Subscriber subscriber;

   private:
    friend class Event;
    friend class EventSet;
    ~Connection() {}
  };

  explicit Event(const std::string& name);
  virtual ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // A subscriber already subscribed (the same binder) keeps its one entry and its place;
  // its existing connection is returned.
  Connection* Subscribe(Subscriber subscriber);
  void Unsubscribe(Subscriber subscriber);
  // Calls every subscriber in the order they subscribed. Handlers may subscribe and
  // unsubscribe: the walk goes over a snapshot, skips those removed meanwhile and stops
  // when the event itself is destroyed.
  void operator()(EventArgs& args);

  const std::string& GetName() const { return name; }
  size_t GetConnectionCount() const { return connections.size(); }

  std::string name;

 private:
  Connection* find(const Subscriber& s) const;

  // In subscription order.
  std::vector<Connection*> connections;
  // Cleared by the destructor, so a firing in progress can tell the event is gone.
  std::shared_ptr<bool> alive;
};

}  // namespace GUI
