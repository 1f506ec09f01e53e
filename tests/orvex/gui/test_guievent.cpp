/*
 * Checks how GUI events call their subscribers: in what order, what becomes of the handled flag,
 * and what happens when a handler changes or destroys the event that is calling it. Listeners
 * write their calls to a trace owned by the test, so order and flag can be compared as text, while
 * Meddler alters subscriptions from inside a call. The earlier tests fire a bare GUI::Event; the
 * last two go through EventSet, which finds events by name. Handlers are bound by raw pointer, so
 * they have to outlive the firing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "orvex/gui/a_guieventset.h"

namespace {

using GUI::EventArgs;
using GUI::Subscriber;

// Records its calls into a shared trace and answers with a fixed value.
struct Listener {
  Listener(std::string n, std::vector<std::string>* t, bool r = false) : name(std::move(n)), trace(t), result(r) {}
  virtual ~Listener() {}
  virtual bool OnEvent(const EventArgs& args) {
    // The sign shows the flag as this listener found it, "+" if an earlier subscriber had already
    // handled the event.
    trace->push_back(name + (args.handled ? "+" : "-"));
    return result;
  }
  std::string name;
  std::vector<std::string>* trace;
  bool result;
};

struct Overriding : Listener {
  using Listener::Listener;
  bool OnEvent(const EventArgs&) override {
    trace->push_back("override " + name);
    return false;
  }
};

// Shared by the whole program, so a test resets it before counting.
int g_freeCalls = 0;
bool freeHandler(const EventArgs&) {
  ++g_freeCalls;
  return true;
}

TEST(GuiEvent, HandledIsTheOrAndEverySubscriberIsCalledInSubscriptionOrder) {
  std::vector<std::string> trace;
  // Allocated in an order unlike the subscription order: the order must not follow addresses.
  auto c = std::make_unique<Listener>("c", &trace), a = std::make_unique<Listener>("a", &trace, true),
       b = std::make_unique<Listener>("b", &trace);
  GUI::Event event("Click");
  event.Subscribe(Subscriber(&Listener::OnEvent, b.get()));
  event.Subscribe(Subscriber(&Listener::OnEvent, a.get()));
  event.Subscribe(Subscriber(&Listener::OnEvent, c.get()));
  EventArgs args;
  // "a" answers true, so "c", called after it, sees the flag set. The false that "c" returns does
  // not clear it.
  event(args);
  EXPECT_EQ(trace, (std::vector<std::string>{"b-", "a-", "c+"}));
  EXPECT_TRUE(args.handled);

  GUI::Event empty("Show");
  EventArgs already;
  already.handled = true;
  empty(already);
  EXPECT_TRUE(already.handled) << "no subscribers keep the value";
}

TEST(GuiEvent, OneBinderIsOneSubscriberTwoBindersAreTwo) {
  std::vector<std::string> trace;
  Listener l("l", &trace);
  GUI::Event event("Click");
  Subscriber s(&Listener::OnEvent, &l);
  Subscriber copy = s;
  GUI::Event::Connection* first = event.Subscribe(s);
  // A copy shares its original's binder, so subscribing it returns the existing connection and
  // adds no second call.
  EXPECT_EQ(event.Subscribe(copy), first);
  EXPECT_EQ(event.GetConnectionCount(), 1u);
  EventArgs args;
  event(args);
  EXPECT_EQ(trace.size(), 1u);

  event.Subscribe(Subscriber(&Listener::OnEvent, &l));
  trace.clear();
  event(args);
  EXPECT_EQ(trace.size(), 2u) << "separately built values are two binders";

  g_freeCalls = 0;
  event.Subscribe(Subscriber(freeHandler));
  EventArgs fresh;
  event(fresh);
  EXPECT_EQ(g_freeCalls, 1);
  EXPECT_TRUE(fresh.handled);
}

TEST(GuiEvent, VirtualMemberFunctionsAreCalledThroughTheObject) {
  std::vector<std::string> trace;
  Overriding o("o", &trace);
  GUI::Event event("Click");
  // Both the member pointer and the object pointer name the base class, yet the call has to reach
  // the override.
  event.Subscribe(Subscriber(&Listener::OnEvent, static_cast<Listener*>(&o)));
  EventArgs args;
  event(args);
  EXPECT_EQ(trace, std::vector<std::string>{"override o"});
}

TEST(GuiEvent, ReleaseAndUnsubscribeEndTheSubscription) {
  std::vector<std::string> trace;
  Listener a("a", &trace), b("b", &trace);
  GUI::Event event("Click");
  Subscriber sb(&Listener::OnEvent, &b);
  event.Subscribe(Subscriber(&Listener::OnEvent, &a))->release();
  event.Subscribe(sb);
  event.Unsubscribe(Subscriber(&Listener::OnEvent, &b));  // another binder: nothing
  EventArgs args;
  event(args);
  EXPECT_EQ(trace, std::vector<std::string>{"b-"});
  event.Unsubscribe(sb);
  event(args);
  EXPECT_EQ(trace.size(), 1u);
}

// Changes the subscriptions of the event that calls it.
struct Meddler {
  // A null pointer switches its action off, so each test sets only what it needs.
  GUI::Event* event = nullptr;
  Subscriber* victim = nullptr;
  Subscriber* newcomer = nullptr;
  std::unique_ptr<GUI::EventSet>* owner = nullptr;
  int calls = 0;
  bool OnEvent(const EventArgs&) {
    ++calls;
    if (victim) event->Unsubscribe(*victim);
    if (newcomer) event->Subscribe(*newcomer);
    // Destroys the set, and with it the event whose call is still running, so nothing here may use
    // the event afterwards.
    if (owner) owner->reset();
    return false;
  }
};

TEST(GuiEvent, HandlersMaySubscribeAndUnsubscribeWhileTheEventFires) {
  std::vector<std::string> trace;
  Listener later("later", &trace), fresh("fresh", &trace);
  Meddler m;
  GUI::Event event("Click");
  Subscriber sm(&Meddler::OnEvent, &m), sl(&Listener::OnEvent, &later), sf(&Listener::OnEvent, &fresh);
  m.event = &event;
  m.victim = &sl;
  m.newcomer = &sf;
  event.Subscribe(sm);
  event.Subscribe(sl);
  EventArgs args;
  // The meddler subscribed first, so it removes "later" before that one's turn and adds "fresh"
  // during the same firing.
  event(args);
  EXPECT_TRUE(trace.empty()) << "the removed one is skipped, the new one waits";
  // With both cleared, the second firing changes no subscriptions and simply reaches "fresh".
  m.victim = m.newcomer = nullptr;
  event(args);
  EXPECT_EQ(trace, std::vector<std::string>{"fresh-"});

  // A handler that unsubscribes itself.
  Meddler self;
  Subscriber ss(&Meddler::OnEvent, &self);
  self.event = &event;
  self.victim = &ss;
  event.Subscribe(ss);
  event(args);
  // The first firing removed the handler, so this one has to pass it by and the count stays at 1.
  event(args);
  EXPECT_EQ(self.calls, 1);
}

TEST(GuiEvent, AHandlerMayDestroyTheEventSetThatFires) {
  auto set = std::make_unique<GUI::EventSet>();
  set->AddEvent("Click");
  Meddler first, second;
  first.owner = &set;
  set->SubscribeEvent("Click", Subscriber(&Meddler::OnEvent, &first));
  set->SubscribeEvent("Click", Subscriber(&Meddler::OnEvent, &second));
  EventArgs args;
  // The first handler destroys the set, so the firing has to stop there: the second handler is not
  // called.
  set->LaunchEvent("Click", args);
  EXPECT_EQ(set, nullptr);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

TEST(GuiEventSet, NamesWithoutCaseAndTheirLogLines) {
  TestLog log;
  std::vector<std::string> trace;
  Listener l("l", &trace);
  GUI::EventSet set;
  set.AddEvent("Click");
  set.AddEvent("CLICK");
  set.SubscribeEvent("click", Subscriber(&Listener::OnEvent, &l));
  EventArgs args;
  set.LaunchEvent("cLiCk", args);
  EXPECT_EQ(trace.size(), 1u);

  set.LaunchEvent("Nowhere", args);
  // An unknown name yields a connection without an event, not null, so a caller can release it
  // like any other, even twice.
  GUI::Event::Connection* placeholder = set.SubscribeEvent("Nowhere", Subscriber(&Listener::OnEvent, &l));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->event, nullptr);
  placeholder->release();
  placeholder->release();
  // The listener is still bound to "Click": releasing the placeholder did not touch its real
  // subscription.
  set.LaunchEvent("Click", args);
  EXPECT_EQ(trace.size(), 2u);
  auto lines = log.take();
  EXPECT_TRUE(guitest::contains(lines, "EventSet::AddEvent - event CLICK already exists"));
  EXPECT_TRUE(guitest::contains(lines, "EventSet::LaunchEvent - event 'Nowhere' not found"));
  EXPECT_TRUE(guitest::contains(lines, "EventSet::SubscribeEvent - event Nowhere not found"));
}

}  // namespace
