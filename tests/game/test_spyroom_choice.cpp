// The choice of the items to find: its invariants over many seeds on a rich room, the
// quota, composite and bonus rules as a table, and the history bytes across choices,
// completed levels and resets. The room is filled directly, with objects that draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fixtures/app/gameapp_fixture.h"
#include "game/SpyObject.h"
#include "game/SpyRoom.h"

namespace {

// A scene object with nothing to draw that counts its resets.
class Thing : public SpyObject {
 public:
  using SpyObject::SpyObject;
  // A fixed size spares the object a picture, so the room can be filled without image files.
  float GetWidth() const override { return 8; }
  float GetHeight() const override { return 8; }
  // Counts the call without running the base class's reset, so a test can tell exactly how often
  // the room reset its objects.
  void Reset() override { ++resets; }
  int resets = 0;

 protected:
  void DrawImpl(unsigned long) override {}
};

// Single bits, so that a row can combine them: kMust | kBonus is 3.
enum : unsigned { kMust = 1, kBonus = 2, kClue = 4, kOnce = 8, kNoTarget = 16 };
// Short names for the room's own history values, of the same byte type as its history list.
enum : uint8_t { NONE = SpyRoom::NONE, LAST = SpyRoom::WAS_LAST_TIME, FOUND = SpyRoom::ONCE_FOUND };

// One row describes one item together with its history byte, which the room keeps outside the
// item.
struct ItemSpec {
  std::string name;
  std::vector<std::string> objects;  // objects of the same name are shared between items
  uint32_t level;
  uint8_t history;
  unsigned flags;  // kNoTarget: objects without targets, as a bad "Container" list leaves them
};

// A room whose folder does not exist, so that it starts with no objects and no items.
class ChoiceRoom : public SpyRoom {
 public:
  ChoiceRoom() : SpyRoom("choice") {}
  // Tests set mLoaded by hand without a real load. This body runs before the base destructor,
  // which therefore sees a room that is not loaded.
  ~ChoiceRoom() override { mLoaded = false; }

  // Builds the items as reading a folder would, but from rows. It appends, so it is meant for a
  // new room; the item and its history byte are pushed together to keep both lists the same
  // length.
  void Fill(const std::vector<ItemSpec>& specs) {
    for (const ItemSpec& s : specs) {
      Item item;
      item.mName = s.name;
      for (const std::string& o : s.objects) item.mObjects.push_back(Object(o));
      const bool targets = !(s.flags & kNoTarget);
      // By default an object is its own target, as without a Container key. With kNoTarget the
      // list has the same length but holds nulls, and the next line sets the valid count to 0 to
      // match.
      item.mContainers = targets ? item.mObjects : std::vector<SpyObject*>(item.mObjects.size(), nullptr);
      item.mValidObjectsCount = targets ? int(item.mObjects.size()) : 0;
      // One text for each count that can be left, so an item with two valid objects gets two.
      item.mTextIDs.assign(size_t(item.mValidObjectsCount), L"text");
      item.mDiffLevel = s.level;
      item.mBonus = s.flags & kBonus;
      item.mClue = s.flags & kClue;
      // Bonus and clue items are find-once even without kOnce, the same rule the items file
      // follows.
      item.mFindOnce = s.flags & (kOnce | kBonus | kClue);
      item.mMustBe = s.flags & kMust;
      // Read before the push, the size is the position the item is about to take: 0 for the first,
      // 1 for the second.
      item.mWasLastTimeIndex = uint32_t(mRoomItems.size());
      mRoomItems.push_back(item);
      mWasLastTime.push_back(s.history);
    }
    // Has to wait until the rows are all in. The candidates are pointers into mRoomItems, and a
    // later push_back could move the items and leave those pointers dangling.
    MakeCandidates();
  }
  // As a level load: every item not found for good is a candidate.
  void MakeCandidates() {
    // Cleared first, so a second call replaces the candidates instead of listing them twice.
    mActualItems.clear();
    for (Item& item : mRoomItems)
      if (mWasLastTime[item.mWasLastTimeIndex] != ONCE_FOUND) mActualItems.push_back(&item);
  }
  // The three numbers are the quotas of levels 0, 1 and 2, in that order.
  void SetQuotas(const std::array<int, 3>& quotas, int compositeLimit) {
    std::copy(quotas.begin(), quotas.end(), mItemsInitCount);
    mCompositeLimit = compositeLimit;
  }
  // An unknown name fails the test but still has to return a reference, so the first item is
  // given. The room must therefore hold at least one item.
  const Item& RoomItem(const std::string& name) const {
    for (const Item& item : mRoomItems)
      if (item.mName == name) return item;
    ADD_FAILURE() << name;
    return mRoomItems.front();
  }
  uint8_t History(const std::string& name) const { return mWasLastTime[RoomItem(name).mWasLastTimeIndex]; }
  const std::vector<Item*>& Candidates() const { return mActualItems; }
  // Works on the list to find, whose items are copies, so the room's item keeps its count. A name
  // that is not on the list changes nothing.
  void Complete(const std::string& name) {
    for (Item& item : mItemsToFound)
      if (item.mName == name) item.mValidObjectsCount = 0;
  }
  void SetLoaded(bool loaded) { mLoaded = loaded; }
  void SetTimesEnter(uint32_t times) { mTimesEnter = times; }

 private:
  // Returns the object of that name and creates it at the first request. Items naming the same
  // object thus get the same pointer, which is what makes them overlap.
  SpyObject* Object(const std::string& name) {
    for (SpyObject* o : mRoomObjects)
      if (o->GetName() == name) return o;
    mRoomObjects.push_back(new Thing(this, name));
    return mRoomObjects.back();
  }
};

// Compares pointers, not names. An item without objects shares nothing with any other.
bool Shares(const SpyRoom::Item& a, const SpyRoom::Item& b) {
  for (SpyObject* o : a.mObjects)
    if (std::find(b.mObjects.begin(), b.mObjects.end(), o) != b.mObjects.end()) return true;
  return false;
}

class ItemChoice : public apptest::GameAppTest {
 protected:
  void SetUp() override {
    // The application is started before the room is created, and TearDown releases the room while
    // the application fixture still exists.
    startAndLoad();
    room = std::make_unique<ChoiceRoom>();
  }
  void TearDown() override { room.reset(); }

  // The choice as a level load makes it, at a given up-time in milliseconds.
  std::vector<std::string> Choose(uint32_t ms, const std::array<int, 3>& quotas, int compositeLimit) {
    // The up-time decides the random choice, so it is set before the list is generated. The
    // product is taken in 64 bits, because from 4295 ms on it no longer fits in 32.
    clock.setNanoseconds(uint64_t(ms) * 1000000u);
    room->SetQuotas(quotas, compositeLimit);
    room->GenerateItemsList();
    std::vector<std::string> names;
    for (const SpyRoom::Item& item : room->GetItemsToFound()) names.push_back(item.mName);
    // The names come back in the order of picking, which the ordered rows and the demanded-first
    // check depend on.
    return names;
  }

  std::unique_ptr<ChoiceRoom> room;
};

// Several items per level, multi-object items, objects shared between items, two demanded
// bonus items and one not demanded, demanded items that overlap, find-once items (two of
// them already found for good) and items with nothing to find.
const std::vector<ItemSpec> kRichRoom = {
    {"cup", {"cup"}, 0, NONE, 0},
    {"spoon", {"spoon"}, 0, NONE, 0},
    {"plate", {"plate", "saucer"}, 0, NONE, 0},
    {"fork", {"fork"}, 0, LAST, 0},
    {"knife", {"cup", "knife"}, 0, NONE, 0},
    {"note", {"note"}, 0, NONE, kOnce},
    {"crumbs", {}, 0, NONE, 0},
    {"book", {"book"}, 1, NONE, 0},
    {"pen", {"pen", "cap", "ink"}, 1, NONE, 0},
    {"ink", {"ink"}, 1, LAST, kClue},
    {"map", {"map"}, 1, LAST, 0},
    {"coin", {"coin"}, 1, NONE, kClue},
    {"letter", {"letter"}, 1, FOUND, kOnce},
    {"ring", {"ring"}, 2, NONE, 0},
    {"gem", {"gem", "case"}, 2, LAST, 0},
    {"lock", {"key", "lock"}, 2, NONE, 0},
    {"dust", {"dust"}, 2, FOUND, kOnce},
    {"vase", {"vase", "flower", "water", "stand"}, 2, NONE, 0},
    {"key", {"key"}, 2, NONE, kMust},
    {"hat", {"hat"}, 0, LAST, kMust},
    {"cape", {"hat", "cape", "hook"}, 1, NONE, kMust},
    {"star", {"star"}, 0, NONE, kMust | kBonus},
    {"moon", {"moon", "cloud"}, 1, NONE, kMust | kBonus},
    {"sun", {"sun"}, 0, NONE, kBonus},
    {"ghost", {"sheet"}, 1, NONE, kMust | kNoTarget},
    {"shadow", {"sheet"}, 0, NONE, 0},
};

TEST_F(ItemChoice, InvariantsHoldOverManySeeds) {
  room->Fill(kRichRoom);
  // Covers quotas that leave levels empty, that sit in one level, and that exceed what the room
  // holds.
  const std::array<std::array<int, 3>, 6> quotas = {{{2, 2, 1}, {0, 0, 3}, {4, 0, 0}, {1, 1, 1}, {0, 5, 0}, {9, 9, 9}}};
  const int limits[] = {0, 3, 5};
  std::set<std::vector<std::string>> lists;
  for (uint32_t seed = 0; seed < 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::array<int, 3>& q = quotas[seed % quotas.size()];
    // The limit changes after each full round of quotas, giving 18 pairings. Seed 7 uses quotas[1]
    // = {0, 0, 3} with limits[1] = 3.
    const int limit = limits[seed / quotas.size() % 3];
    std::vector<uint8_t> before;
    // Taken before the choice, which rewrites these bytes. The room is kept from seed to seed, so
    // each choice starts from the history the last one left.
    for (const ItemSpec& s : kRichRoom) before.push_back(room->History(s.name));
    lists.insert(Choose(1000 + seed * 7919, q, limit));
    const std::vector<SpyRoom::Item>& list = room->GetItemsToFound();

    int bonuses = 0, clues = 0, demanded = 0, others = 0, composite = 0;
    bool othersStarted = false;
    for (size_t i = 0; i < list.size(); ++i) {
      const SpyRoom::Item& item = list[i];
      SCOPED_TRACE(item.mName);
      // An item with nothing to find could not be completed, so it may not reach the list.
      EXPECT_GT(item.mValidObjectsCount, 0);
      // No two items on the list may share an object, since finding it for one would take it from
      // the other.
      for (size_t j = i + 1; j < list.size(); ++j) EXPECT_FALSE(Shares(item, list[j])) << list[j].mName;
      // Demanded items are picked first; a multi-object item not demanded only below the limit.
      if (item.mMustBe) {
        EXPECT_FALSE(othersStarted);
      }
      othersStarted |= !item.mMustBe;
      if (item.mBonus) {
        EXPECT_TRUE(item.mMustBe);
        ++bonuses;
        // The bonus item is left out of the total, the clue count and the composite sum, so the
        // checks below skip it.
        continue;
      }
      if (!item.mMustBe && item.mValidObjectsCount > 1) {
        // The sum is tested before the item is added, so it can end above the limit. At limit 5 a
        // sum of 4 still admits a 3-object item, giving 7, and then no further one.
        EXPECT_LT(composite, limit);
      }
      // Demanded items add to the sum too, though the limit does not stop them. Single-object
      // items add nothing.
      if (item.mValidObjectsCount > 1) composite += item.mValidObjectsCount;
      clues += item.mClue;
      (item.mMustBe ? demanded : others) += 1;
    }
    EXPECT_LE(bonuses, 1);
    EXPECT_EQ(room->HasBonusItem(), bonuses == 1);
    EXPECT_EQ(room->GetTotalCount(), demanded + others);
    EXPECT_EQ(room->GetCluesCount(), clues);
    EXPECT_EQ(room->GetTotalFound(), 0);
    // Quotas only move between levels: the items not demanded fit in what the demanded
    // items left of them.
    EXPECT_LE(others, std::max(0, q[0] + q[1] + q[2] - demanded));

    auto chosen = [&](const std::string& name) {
      return std::any_of(list.begin(), list.end(), [&](const SpyRoom::Item& i) { return i.mName == name; });
    };
    for (const SpyRoom::Item* c : room->Candidates()) {
      // From here on the loop looks only at demanded candidates that could be found and yet were
      // not chosen, and each needs one of three reasons.
      if (!c->mMustBe || c->mValidObjectsCount == 0 || chosen(c->mName)) continue;
      const bool overlapped = std::any_of(list.begin(), list.end(), [&](const SpyRoom::Item& i) { return Shares(*c, i); });
      // At most one bonus item is taken, so a second demanded one may be left out without sharing
      // any object.
      const bool refusedBonus = c->mBonus && bonuses == 1;
      // A demanded bonus item that was drawn second removes what shares its objects.
      const bool underRefusedBonus = std::any_of(room->Candidates().begin(), room->Candidates().end(), [&](const SpyRoom::Item* b) {
        return b->mBonus && b->mMustBe && !chosen(b->mName) && Shares(*c, *b);
      });
      EXPECT_TRUE(overlapped || refusedBonus || underRefusedBonus) << c->mName << " missing";
    }
    for (size_t i = 0; i < kRichRoom.size(); ++i) {
      const std::string& name = kRichRoom[i].name;
      // Items found for good were not candidates, and their byte must stay as it was. A
      // candidate's byte is rewritten either way: fork starts as offered last time and falls back
      // to NONE if it is not picked.
      const bool candidate = before[i] != FOUND;
      const uint8_t expected = candidate ? uint8_t(chosen(name) ? LAST : NONE) : before[i];
      EXPECT_EQ(room->History(name), expected) << name;
    }
    // The three are refused for different reasons: ghost has an object without a target, crumbs
    // has no objects, and sun is a bonus item that is not demanded.
    EXPECT_FALSE(chosen("ghost"));
    EXPECT_FALSE(chosen("crumbs"));
    EXPECT_FALSE(chosen("sun"));
  }
  // The seed makes a difference.
  EXPECT_GT(lists.size(), 20u);
}

TEST_F(ItemChoice, SameUpTimeGivesTheSameList) {
  room->Fill(kRichRoom);
  const std::vector<std::string> first = Choose(123456, {2, 2, 2}, 5);
  // A new room is needed because the first choice changed the history, and with it which items
  // count as fresh.
  room = std::make_unique<ChoiceRoom>();
  room->Fill(kRichRoom);
  EXPECT_EQ(Choose(123456, {2, 2, 2}, 5), first);
}

// The outcomes are the complete set of lists a row may produce, so a row states both what can
// happen and what cannot.
struct EdgeCase {
  const char* what;
  std::vector<ItemSpec> items;
  std::array<int, 3> quotas;
  int compositeLimit;
  std::vector<std::vector<std::string>> outcomes;  // sorted, unless the row is ordered
  bool ordered;
  // The total varies where the result depends on the draw. With limit 0, drawing the 2-object item
  // r first refuses it and removes t, which shares its object, for a total of 0; drawing t first
  // gives 1.
  int totalCount;  // -1: varies
};

// A quota example: {1, 2, 0} with d demanded at level 2, whose quota is 0. Level 1 has the largest
// quota and gives one up, leaving {1, 1, 0}: one of c or e and one of a or b, four lists in all.
// With {1, 1, 0} the tie takes from level 0, leaving one of a or b.
const EdgeCase kEdgeCases[] = {
    {"two of three fresh items before the one offered last time",
     {{"a", {"a"}, 0, NONE, 0}, {"b", {"b"}, 0, NONE, 0}, {"c", {"c"}, 0, NONE, 0}, {"d", {"d"}, 0, LAST, 0}},
     {2, 0, 0}, 0, {{"a", "b"}, {"a", "c"}, {"b", "c"}}, false, 2},
    {"the item offered last time once the fresh ones run out",
     {{"a", {"x"}, 0, NONE, 0}, {"b", {"x"}, 0, NONE, 0}, {"c", {"x"}, 0, NONE, 0}, {"d", {"d"}, 0, LAST, 0}},
     {2, 0, 0}, 0, {{"a", "d"}, {"b", "d"}, {"c", "d"}}, false, 2},
    {"fresh before offered last time at level 1",
     {{"x", {"x"}, 1, NONE, 0}, {"y", {"y"}, 1, LAST, 0}}, {0, 1, 0}, 0, {{"x"}}, false, 1},
    {"a level without items passes its quota down",
     {{"a", {"a"}, 0, NONE, 0}, {"b", {"b"}, 0, NONE, 0}, {"c", {"c"}, 0, NONE, 0}},
     {1, 1, 0}, 0, {{"a", "b"}, {"a", "c"}, {"b", "c"}}, false, 2},
    {"level 2 passes to 1, which passes to 0",
     {{"a", {"a"}, 0, NONE, 0}, {"b", {"b"}, 0, NONE, 0}}, {0, 0, 2}, 0, {{"a", "b"}}, false, 2},
    {"level 0 passes up: level 1 fresh, level 1 offered, then level 2 fresh",
     {{"w", {"w"}, 2, LAST, 0}, {"z", {"z"}, 2, NONE, 0}, {"y", {"y"}, 1, LAST, 0}, {"x", {"x"}, 1, NONE, 0}},
     {3, 0, 0}, 0, {{"x", "y", "z"}}, true, 3},
    {"level 0 passes everything up when it is all needed",
     {{"w", {"w"}, 2, LAST, 0}, {"z", {"z"}, 2, NONE, 0}, {"y", {"y"}, 1, LAST, 0}, {"x", {"x"}, 1, NONE, 0}},
     {9, 0, 0}, 0, {{"x", "y", "z", "w"}}, true, 4},
    {"picks in order: demanded, then levels 2, 1, 0",
     {{"a", {"a"}, 0, NONE, 0}, {"b", {"b"}, 1, NONE, 0}, {"c", {"c"}, 2, NONE, 0}, {"d", {"d"}, 0, NONE, kMust}},
     {1, 1, 1}, 0, {{"d", "c", "b"}}, true, 3},
    {"a demanded item beyond its level's quota takes from the largest quota",
     {{"d", {"d"}, 2, NONE, kMust}, {"a", {"a"}, 1, NONE, 0}, {"b", {"b"}, 1, NONE, 0}, {"c", {"c"}, 0, NONE, 0},
      {"e", {"e"}, 0, NONE, 0}},
     {1, 2, 0}, 0, {{"a", "c", "d"}, {"a", "d", "e"}, {"b", "c", "d"}, {"b", "d", "e"}}, false, 3},
    {"on a tie of quotas the lowest level gives",
     {{"d", {"d"}, 2, NONE, kMust}, {"a", {"a"}, 1, NONE, 0}, {"b", {"b"}, 1, NONE, 0}, {"c", {"c"}, 0, NONE, 0},
      {"e", {"e"}, 0, NONE, 0}},
     {1, 1, 0}, 0, {{"a", "d"}, {"b", "d"}}, false, 2},
    {"demanded items beyond every quota are still taken",
     {{"d", {"d"}, 0, NONE, kMust}, {"e", {"e"}, 1, NONE, kMust}, {"a", {"a"}, 0, NONE, 0}},
     {0, 0, 0}, 0, {{"d", "e"}}, false, 2},
    {"two demanded bonus items: one taken, neither counted",
     {{"s", {"s"}, 0, NONE, kMust | kBonus}, {"m", {"m"}, 0, NONE, kMust | kBonus}}, {0, 0, 0}, 0, {{"s"}, {"m"}}, false, 0},
    {"a bonus item not demanded is never chosen",
     {{"s", {"s"}, 0, NONE, kBonus}, {"a", {"a"}, 0, NONE, 0}}, {2, 0, 0}, 9, {{"a"}}, false, 1},
    {"a demanded 4-object item under composite limit 0, then a 2-object item refused",
     {{"q", {"q1", "q2", "q3", "q4"}, 1, NONE, kMust}, {"r", {"r1", "r2"}, 1, NONE, 0}, {"t", {"t"}, 1, NONE, 0}},
     {0, 2, 0}, 0, {{"q", "t"}}, false, 2},
    {"composite limit 5: a 3-object item taken at 4, the counter ends above the limit",
     {{"q", {"q1", "q2", "q3", "q4"}, 1, NONE, kMust}, {"r", {"r1", "r2", "r3"}, 1, NONE, 0}, {"s", {"s1", "s2"}, 1, NONE, 0}},
     {0, 2, 0}, 5, {{"q", "r"}, {"q", "s"}}, false, 2},
    {"the item sharing an object with a pick refused by the composite limit goes too",
     {{"r", {"o", "p"}, 1, NONE, 0}, {"t", {"o"}, 1, NONE, 0}}, {0, 1, 0}, 0, {{}, {"t"}}, false, -1},
    {"a demanded item sharing an object with an earlier demanded pick is dropped",
     {{"a", {"o"}, 0, NONE, kMust}, {"b", {"o", "p"}, 0, NONE, kMust}}, {0, 0, 0}, 0, {{"a"}, {"b"}}, false, 1},
    {"no candidates", {}, {3, 3, 3}, 5, {{}}, false, 0},
    {"all quotas 0 and nothing demanded", {{"a", {"a"}, 0, NONE, 0}}, {0, 0, 0}, 5, {{}}, false, 0},
    {"quotas larger than the items", {{"a", {"a"}, 2, NONE, 0}}, {5, 5, 5}, 5, {{"a"}}, false, 1},
    {"demanded items with nothing to find are refused",
     {{"g", {"g"}, 0, NONE, kMust | kNoTarget}, {"v", {}, 0, NONE, kMust}, {"a", {"a"}, 0, NONE, 0}},
     {1, 0, 0}, 0, {{"a"}}, false, 1},
    {"an item with nothing to find blocks no item sharing its objects",
     {{"g", {"o"}, 0, NONE, kMust | kNoTarget}, {"a", {"o"}, 0, NONE, 0}, {"v", {}, 0, NONE, 0}},
     {2, 0, 0}, 0, {{"a"}}, false, 1},
};

TEST_F(ItemChoice, EdgeCases) {
  for (const EdgeCase& c : kEdgeCases) {
    SCOPED_TRACE(c.what);
    std::set<std::vector<std::string>> seen;
    for (uint32_t seed = 0; seed < 64; ++seed) {
      // Built anew for each seed, so no draw is affected by the history of the one before.
      room = std::make_unique<ChoiceRoom>();
      room->Fill(c.items);
      std::vector<std::string> list = Choose(5000 + seed * 104729, c.quotas, c.compositeLimit);
      // Sorting hides the order of picking, so the outcomes of an unordered row must be written in
      // sorted order.
      if (!c.ordered) std::sort(list.begin(), list.end());
      EXPECT_TRUE(std::find(c.outcomes.begin(), c.outcomes.end(), list) != c.outcomes.end())
          << ::testing::PrintToString(list);
      if (c.totalCount >= 0) {
        EXPECT_EQ(room->GetTotalCount(), c.totalCount);
      }
      seen.insert(list);
    }
    // Each list seen was checked to be an allowed one, so equal sizes mean that every allowed list
    // also turned up. A new row's outcomes must be distinct and likely enough to appear within 64
    // seeds.
    EXPECT_EQ(seen.size(), c.outcomes.size());
  }
}

TEST_F(ItemChoice, TwoDemandedBonusItemsGiveOneBonusAndNoCount) {
  room->Fill({{"s", {"s"}, 0, NONE, kMust | kBonus}, {"m", {"m"}, 0, NONE, kMust | kBonus}});
  // The quotas are 0, yet a bonus item is still taken, because demanded items do not depend on
  // them.
  Choose(777, {0, 0, 0}, 0);
  EXPECT_TRUE(room->HasBonusItem());
  EXPECT_EQ(room->GetTotalCount(), 0);
  // Both were candidates: only the one on the list counts as offered.
  EXPECT_EQ(room->History("s") + room->History("m"), LAST);
}

TEST_F(ItemChoice, OfferedItemsGiveWayAtTheNextChoice) {
  // Two items compete for one place. The third is found for good, so it is no candidate and its
  // byte must not change.
  room->Fill({{"a", {"a"}, 0, NONE, 0}, {"b", {"b"}, 0, NONE, 0}, {"c", {"c"}, 1, FOUND, kOnce}});
  std::vector<std::string> previous = Choose(42, {1, 0, 0}, 0);
  ASSERT_EQ(previous.size(), 1u);
  for (uint32_t seed = 0; seed < 8; ++seed) {
    std::vector<std::string> list = Choose(43 + seed, {1, 0, 0}, 0);
    ASSERT_EQ(list.size(), 1u);
    // The item just offered is marked LAST, so the fresh one goes first. The choice then swaps the
    // marks, which makes a and b alternate for all eight seeds.
    EXPECT_NE(list, previous);
    EXPECT_EQ(room->History(list[0]), LAST);
    EXPECT_EQ(room->History(previous[0]), NONE);
    EXPECT_EQ(room->History("c"), FOUND);
    previous = list;
  }
}

TEST_F(ItemChoice, FoundForGoodUntilTheGameResets) {
  room->Fill({{"note", {"note"}, 0, NONE, kMust | kOnce},
              {"cup", {"cup"}, 0, NONE, kMust},
              {"star", {"star"}, 0, NONE, kMust | kBonus},
              {"coin", {"coin"}, 0, NONE, kMust | kClue},
              {"vase", {"vase", "flower"}, 0, NONE, kMust | kOnce}});
  // The five demanded items share no objects, so they are all taken despite quotas of 0.
  ASSERT_EQ(Choose(9, {0, 0, 0}, 0).size(), 5u);
  for (const char* name : {"note", "cup", "star", "coin"}) room->Complete(name);

  // Not loaded: nothing to remember.
  room->OnLevelCompleted();
  // The bytes still hold what the choice wrote: completed items are not recorded while the room is
  // not loaded.
  for (const char* name : {"note", "cup", "star", "coin", "vase"}) EXPECT_EQ(room->History(name), LAST) << name;

  room->SetLoaded(true);
  room->OnLevelCompleted();
  EXPECT_EQ(room->History("note"), FOUND);
  EXPECT_EQ(room->History("star"), FOUND);  // bonus and clue items are found once
  EXPECT_EQ(room->History("coin"), FOUND);
  EXPECT_EQ(room->History("cup"), LAST);   // not find-once
  EXPECT_EQ(room->History("vase"), LAST);  // not completed
  // The candidate pointers were gathered before the items were found for good. A new level load
  // would gather them again, so the test does it here.
  room->MakeCandidates();
  std::vector<std::string> list = Choose(10, {0, 0, 0}, 0);
  std::sort(list.begin(), list.end());
  // Note, star and coin are gone from the list even though they are demanded.
  EXPECT_EQ(list, (std::vector<std::string>{"cup", "vase"}));

  // A value other than 0, so that the reset of the counter can be seen.
  room->SetTimesEnter(3);
  room->Reset();
  EXPECT_EQ(room->GetTimesEnter(), 0u);
  // The cast holds because the room's objects were created as Thing by Object(). A count of 1
  // shows that an object shared or listed once is reset exactly once.
  for (SpyObject* o : room->GetRoomObjects()) EXPECT_EQ(static_cast<Thing*>(o)->resets, 1) << o->GetName();
  EXPECT_EQ(room->History("note"), NONE);
  EXPECT_EQ(room->History("coin"), NONE);
  // The reset forgets what was found for good but keeps the mark of having been offered last time.
  EXPECT_EQ(room->History("cup"), LAST);
  // Gathered again because the reset made the three find-once items eligible, which brings the
  // list back to five.
  room->MakeCandidates();
  EXPECT_EQ(Choose(11, {0, 0, 0}, 0).size(), 5u);
}

}  // namespace
