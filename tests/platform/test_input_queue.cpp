/*
 * Feeds key and button changes into KeyQueue and ButtonQueue and checks what successive polls
 * report. A queue stands between events that arrive at any moment and a program that samples state
 * at intervals: a change waits until a poll can show it without hiding another. Two queues polled
 * together exchange frontSeq values to keep keys and clicks in order. The last test covers the
 * listener for screen transform changes, whose transform and registration outlive a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/p_input.h"
#include "platform/p_window.h"

using platform::ButtonQueue;
using platform::KeyMap;
using platform::KeyQueue;

namespace {

constexpr int kA = 0, kB = 11, kShift = 56;

// Lists held codes in ascending order, joined by +, so Shift (56) with A (0) gives "0+56" whatever
// order they were noted in; no key down gives "-".
std::string show(const KeyMap& m) {
  std::string s;
  for (int c = 0; c < 128; ++c)
    if (platform::keyMapHas(m, c)) s += (s.empty() ? "" : "+") + std::to_string(c);
  return s.empty() ? "-" : s;
}

struct Note {
  int code;
  bool down;
};

// Each case: notes polled out beforehand (what the keys were), the notes between two polls,
// and what each following poll reports.
struct QueueCase {
  const char* name;
  std::vector<Note> before, notes;
  std::vector<std::string> polls;
};

constexpr int kC = 8, kCommand = 55, kControl = 59, kF1 = 122;

TEST(KeyQueue, HandsOutEveryChangeInOrder) {
  // A poll takes in releases and modifier presses up to and including one ordinary key press, and
  // stops sooner at a note that would undo a change it has just made. With A held, a release,
  // press and release of A need three polls, "-", "0", "-". Releasing A and B before pressing C
  // fits in one, as no change is hidden.
  const QueueCase cases[] = {
      {"nothing noted: nothing down", {}, {}, {"-"}},
      {"a tap between two polls", {}, {{kA, true}, {kA, false}}, {"0", "-", "-"}},
      {"a doubled letter: release and the next press in one poll", {{kA, true}},
       {{kA, false}, {kA, true}, {kA, false}}, {"-", "0", "-"}},
      {"two presses keep their order, one a poll", {}, {{kB, true}, {kA, true}, {kB, false}, {kA, false}},
       {"11", "0+11", "-"}},
      {"a capital: Shift comes with its letter", {}, {{kShift, true}, {kA, true}, {kA, false}, {kShift, false}},
       {"0+56", "-"}},
      {"Shift let go after the press still holds for it", {{kShift, true}}, {{kA, true}, {kShift, false}},
       {"0+56", "0"}},
      {"releases before a press come with it", {{kA, true}, {kB, true}}, {{kA, false}, {kB, false}, {kC, true}},
       {"8", "8"}},
      {"a chord in one poll", {}, {{kControl, true}, {kCommand, true}, {kF1, true}}, {"55+59+122"}},
      {"a modifier pressed twice", {}, {{kShift, true}, {kShift, false}, {kShift, true}}, {"56", "-", "56"}},
      {"a press of a key held is no second press", {{kA, true}}, {{kA, true}}, {"0", "0"}},
      {"a release of a key up changes nothing", {}, {{kA, false}, {kB, true}}, {"11"}},
      {"codes out of range are ignored", {}, {{-1, true}, {128, true}}, {"-"}},
  };
  for (const QueueCase& c : cases) {
    KeyQueue q;
    // Polled until the queue is empty, these notes leave their keys held with no change pending.
    for (const Note& n : c.before) q.note(n.code, n.down);
    while (!q.empty()) q.poll();
    for (const Note& n : c.notes) q.note(n.code, n.down);
    std::vector<std::string> got;
    for (size_t i = 0; i < c.polls.size(); ++i) got.push_back(show(q.poll()));
    EXPECT_EQ(got, c.polls) << c.name;
  }
}

TEST(KeyQueue, ALongStallDropsNotesPastTheCap) {
  KeyQueue q;
  // Alternating presses and releases of one key can't share a poll, so the number of polls below
  // measures how many notes were kept.
  for (int i = 0; i < 5000; ++i) q.note(kA, i % 2 == 0);
  int polls = 0;
  for (; !q.empty() && polls < 5000; ++polls) q.poll();
  EXPECT_LT(polls, 1100) << "the queue is bounded";
  EXPECT_EQ(show(q.poll()), "-") << "the last kept note was a release";
  q.note(kB, true);
  EXPECT_EQ(show(q.poll()), "11");
}

TEST(ButtonQueue, DoubleTapBetweenTwoPollsIsTwoClicks) {
  ButtonQueue q;
  EXPECT_EQ(q.poll(0), 0u);
  for (int i = 0; i < 2; ++i) {
    q.note(platform::BUTTON_PRIMARY, true);
    q.note(platform::BUTTON_PRIMARY, false);
  }
  // One note with two bits still comes out a button at a time. After 1, 0, 1 for the taps, the
  // last release together with secondary gives 2, and tertiary then makes 2 + 4 = 6.
  q.note(platform::BUTTON_SECONDARY | platform::BUTTON_TERTIARY, true);
  std::vector<uint32_t> got;
  for (int i = 0; i < 6; ++i) got.push_back(q.poll(platform::BUTTON_SECONDARY | platform::BUTTON_TERTIARY));
  EXPECT_EQ(got, (std::vector<uint32_t>{1, 0, 1, 2, 6, 6}));
}

TEST(ButtonQueue, AButtonUpNowIsUpWhenNothingIsQueued) {
  const uint32_t both = platform::BUTTON_PRIMARY | platform::BUTTON_SECONDARY;
  ButtonQueue q;
  q.note(both, true);
  EXPECT_EQ(q.poll(both), 1u) << "presses one a poll";
  EXPECT_EQ(q.poll(both), 3u);
  // The argument is the state of the buttons now. It can clear a bit once nothing is queued (3
  // becomes 2) but can't set one, so tertiary stays out without a noted press.
  EXPECT_EQ(q.poll(platform::BUTTON_SECONDARY), 2u) << "a release never noted";
  EXPECT_EQ(q.poll(platform::BUTTON_SECONDARY | platform::BUTTON_TERTIARY), 2u) << "a press is what the notes say";
}

// A click and a key noted between two polls come out in their order, in separate polls,
// whichever came first; each poll shows "keys / buttons".
TEST(InputQueues, AClickAndAKeyBetweenTwoPollsKeepTheirOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<char, bool>> notes;  // 'k' the key A, 'b' the primary button
    std::vector<std::string> polls;
  };
  const Case cases[] = {
      {"click then key", {{'b', true}, {'b', false}, {'k', true}, {'k', false}}, {"- / 1", "- / 0", "0 / 0", "- / 0"}},
      {"key then click", {{'k', true}, {'k', false}, {'b', true}, {'b', false}}, {"0 / 0", "- / 1", "- / 0", "- / 0"}},
      {"key held through a click", {{'k', true}, {'b', true}, {'b', false}, {'k', false}},
       {"0 / 1", "0 / 0", "- / 0", "- / 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyQueue keys;
    ButtonQueue buttons;
    for (auto [what, down] : c.notes) {
      if (what == 'k') keys.note(kA, down);
      else buttons.note(platform::BUTTON_PRIMARY, down);
    }
    std::vector<std::string> got;
    for (size_t i = 0; i < c.polls.size(); ++i) {
      // Each queue is told where the other's oldest note stands and holds back notes that came
      // later. Key then click: in the first poll the button waits behind the key's release; the
      // second shows that release and the click, "- / 1". Both calls ask for frontSeq afresh, so
      // the buttons see what the key poll has just taken.
      KeyMap k = keys.poll(buttons.frontSeq());
      uint32_t b = buttons.poll(0, keys.frontSeq());
      got.push_back(show(k) + " / " + std::to_string(b));
    }
    EXPECT_EQ(got, c.polls);
  }
}

// A name typed through the queue at several speeds against the 30 Hz poll: every press
// arrives, in order (a press counts in the poll where its key goes from up to down).
TEST(KeyQueue, TypedNameArrivesWholeAtEverySpeed) {
  // "Mirra Abbott": doubled letters and a capital. Mac key codes.
  const std::vector<std::pair<int, bool>> name = {
      {46, true}, {34, false}, {15, false}, {15, false}, {0, false}, {49, false},
      {0, true},  {11, false}, {11, false}, {31, false}, {17, false}, {17, false}};
  for (double interval : {100.0, 60.0, 45.0, 30.0, 20.0}) {
    // Presses every `interval` ms, each held for half of it; Shift around a capital.
    std::vector<std::pair<double, Note>> events;
    // Events must be added in time order, as the replay loop stops at the first one not yet due.
    // Even at 20 ms that holds: Shift goes up at t + 12, before a following capital's Shift at t +
    // 18.
    for (size_t i = 0; i < name.size(); ++i) {
      double t = double(i) * interval;
      if (name[i].second) events.push_back({t - 2, {kShift, true}});
      events.push_back({t, {name[i].first, true}});
      events.push_back({t + interval / 2, {name[i].first, false}});
      if (name[i].second) events.push_back({t + interval / 2 + 2, {kShift, false}});
    }
    KeyQueue q;
    KeyMap last{};
    std::vector<std::pair<int, bool>> typed;
    size_t next = 0;
    // At 20 ms a key, typing outruns the 33 ms poll; the extra 1000 ms of polling lets the queue
    // catch up.
    for (double poll = 7; poll < double(name.size()) * interval + 1000; poll += 1000.0 / 30.0) {
      for (; next < events.size() && events[next].first < poll; ++next)
        q.note(events[next].second.code, events[next].second.down);
      KeyMap now = q.poll();
      // Shift is read as a flag of the press, not typed as a key: code 0 with Shift gives {0,
      // true}, the capital A.
      for (int c = 0; c < 128; ++c)
        if (c != kShift && platform::keyMapHas(now, c) && !platform::keyMapHas(last, c))
          typed.push_back({c, platform::keyMapHas(now, kShift)});
      last = now;
    }
    EXPECT_EQ(typed, name) << interval << " ms a key";
  }
}

int g_listenerCalls = 0;
void countCall(void* context) { g_listenerCalls += *static_cast<int*>(context); }

TEST(ScreenTransform, ListenerHearsOnlyChanges) {
  int one = 1, other = 100;
  platform::setScreenTransform(platform::ScreenTransform{});
  platform::setScreenTransformListener(&countCall, &one);
  g_listenerCalls = 0;
  platform::ScreenTransform t;
  platform::setScreenTransform(t);
  EXPECT_EQ(g_listenerCalls, 0) << "the same mapping again";
  t.drawableWidth = 1280;
  platform::setScreenTransform(t);
  EXPECT_EQ(g_listenerCalls, 1);
  platform::removeScreenTransformListener(&other);
  t.drawableHeight = 1024;
  platform::setScreenTransform(t);
  EXPECT_EQ(g_listenerCalls, 2) << "another context removes nothing";
  // The context is a local variable, so the listener must be removed before the test returns.
  platform::removeScreenTransformListener(&one);
  platform::setScreenTransform(platform::ScreenTransform{});
  EXPECT_EQ(g_listenerCalls, 2);
}

}  // namespace
