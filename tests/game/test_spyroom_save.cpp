// The hidden-object room's saved state: the exact payload, its objects as children in
// object order, the round trip, and saves that no longer fit the room (edited, or from
// other content) or that are damaged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/room/spyroom_fixture.h"
#include "game/SaveLoadSystem.h"
#include "save_test_support.h"

namespace {

using roomtest::SpyRoomTest;
using roomtest::TestSpyRoom;
using savetest::block;
using savetest::seal;
using savetest::word;

// Tests the room's save from both ends. Payload lays out the bytes by hand and blocks() takes a
// written file apart, so what the room writes can be compared byte for byte. The same Payload,
// edited or cut, goes through putSave() and load() to show what the room makes of it. All of this
// passes through one file on disk, so each save() or putSave() replaces the one before.
// loadedRoom() holds a list unlike the default Payload's, which tells a restored room from an
// untouched one. NO_PICK is the pick index that names no item.
constexpr uint32_t NO_PICK = 0xFFFFFFFF;

// The terminator is built as a one-character string, because appending the literal "\0" would add
// nothing: it reads as an empty C string.
std::string str(const std::string& s) { return s + std::string(1, '\0'); }
std::string flag(bool b) { return std::string(1, b ? '\1' : '\0'); }

// A room payload, field by field.
struct Payload {
  // Each pair is an object and its target. An object with no separate container is its own target,
  // so its name stands twice, as with cup and lamp below.
  struct SavedItem {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
    int32_t left;
  };
  // The defaults describe a save that fits the study room: two items to find, none found yet, no
  // pick. An edit therefore changes just the field under test.
  int32_t clues = 0, cluesFound = 0, total = 2, found = 0;
  uint32_t tip = 0, pick = NO_PICK;
  bool hidden = false, bonus = false, hintShown = false;
  std::vector<SavedItem> items{{"key", {{"key", "box"}}, 1}, {"pair", {{"cup", "cup"}, {"lamp", "lamp"}}, 2}};
  // The length is given explicitly, since the last byte is a zero and would otherwise end the
  // string after two. One byte per item of the room, not per item of the list: three here against
  // two listed.
  std::string history = std::string("\1\1\0", 3);
  uint32_t timesEnter = 2;

  // The order of the appends is the format. Six words fill bytes 0 to 23, the three flags are
  // bytes 24 to 26, the item count starts at 27 and the first item at 31. The damage test patches
  // bytes at these offsets, so a new or moved field must be followed there.
  std::string bytes() const {
    std::string s = word(uint32_t(clues)) + word(uint32_t(cluesFound)) + word(uint32_t(total)) +
                    word(uint32_t(found)) + word(tip) + word(pick) + flag(hidden) + flag(bonus) + flag(hintShown) +
                    word(uint32_t(items.size()));
    for (const SavedItem& i : items) {
      s += str(i.name) + word(uint32_t(i.pairs.size()));
      for (const auto& p : i.pairs) s += str(p.first) + str(p.second);
      // A negative count keeps its bit pattern through the cast, which lets a row store -4.
      s += word(uint32_t(i.left));
    }
    return s + word(uint32_t(history.size())) + history + word(timesEnter);
  }
};

// The blocks of a save file: names and payloads, in file order.
std::vector<std::pair<std::string, std::string>> blocks(std::string file) {
  std::vector<std::pair<std::string, std::string>> out;
  // Run over the file's bytes, Scramble gives back the plain ones. It works in place, which is why
  // the file is taken by value.
  SaveLoadSystem::Scramble(file.data(), file.size());
  uint32_t count = 0;
  std::memcpy(&count, file.data() + 4, 4);
  // The first 8 bytes are the version word and the block count.
  size_t pos = 8;
  for (uint32_t i = 0; i < count; ++i) {
    // A block is its name, a zero byte, a 4-byte length and the payload: the length sits at nul +
    // 1 and the payload at nul + 5. Nothing is checked against the file's end, so this is for
    // files the save system has just written.
    const size_t nul = file.find('\0', pos);
    std::string name = file.substr(pos, nul - pos);
    uint32_t length = 0;
    std::memcpy(&length, file.data() + nul + 1, 4);
    out.emplace_back(name, file.substr(nul + 5, length));
    pos = nul + 5 + length;
  }
  return out;
}

// Names in list order, so a comparison checks the order as well as the contents.
std::vector<std::string> listOf(const TestSpyRoom& r) {
  std::vector<std::string> out;
  for (const SpyRoom::Item& i : r.GetItemsToFound()) out.push_back(i.mName);
  return out;
}

class SpyRoomSaveTest : public SpyRoomTest {
 protected:
  std::string saveFile() { return content.file("progress.dat"); }
  // Returns the file's raw bytes, still scrambled: fit for comparing two saves as they are, or for
  // blocks().
  std::string save(Room* r) {
    SaveLoadSystem sl(1);
    sl.BeginSave(saveFile(), SAVE_FORMAT_VERSION);
    sl.SaveEntity(r);
    EXPECT_TRUE(sl.Finish());
    return testsupport::readFile(saveFile());
  }
  // The file holds the room's block alone, with no blocks for its objects, and the name is fixed
  // to the study.
  void putSave(const std::string& payload) {
    testsupport::writeFile(saveFile(), seal(word(SAVE_FORMAT_VERSION) + word(1) + block("r:study", payload)));
  }
  bool load(Room* r) {
    SaveLoadSystem sl(1);
    bool ok = sl.BeginLoad(saveFile(), SAVE_FORMAT_VERSION) && sl.LoadEntity(r);
    // Finish() stands first so that it runs even when the load has already failed; with ok in
    // front, && would skip it.
    return sl.Finish() && ok;
  }
  // The room loaded for a level that seeks the book only.
  TestSpyRoom* loadedRoom() {
    TestSpyRoom* r = room();
    loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=book\n");
    return r;
  }
};

// The 39 bytes are six words (24), three flags (3), the item count (4), the history size (4) and
// the enter count (4). With no objects there is no child block either.
TEST_F(SpyRoomSaveTest, AnEmptyRoomSaves39BytesOfPayload) {
  putRoom("attic", "", "", "");
  TestSpyRoom* r = room("attic");
  const auto saved = blocks(save(r));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "r:attic");
  EXPECT_EQ(saved[0].second, std::string(16, '\0') + word(0) + word(NO_PICK) + std::string(3, '\0') + word(0) +
                                 word(0) + word(0));
  EXPECT_EQ(saved[0].second.size(), 39u);
}

// The pair half found: one object and its target stay in the record, one object left.
TEST_F(SpyRoomSaveTest, TheRoomSavesItsFieldsThenTheBaseAndItsObjectsInObjectOrder) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=key pair\nHidden=1\n");
  r->setList({"key", "pair"});
  // Takes the cup out of the pair, as if it had been found, and leaves the lamp.
  r->mItemsToFound[1].DeleteObject(0);
  r->mTipItemIndex = 1;
  r->mWasLastTime = {SpyRoom::WAS_LAST_TIME, SpyRoom::WAS_LAST_TIME, SpyRoom::ONCE_FOUND};
  // One visit, which makes the saved enter count 1.
  r->Enter(nullptr);
  r->Exit(nullptr);
  const auto saved = blocks(save(r));

  Payload expected;
  expected.tip = 1;
  expected.hidden = true;
  expected.items[1].pairs = {{"lamp", "lamp"}};
  expected.items[1].left = 1;
  expected.history = std::string("\1\1\2", 3);
  expected.timesEnter = 1;
  // The room's block and one for each of its five objects. The cup is among them although the list
  // no longer holds it.
  ASSERT_EQ(saved.size(), 6u);
  EXPECT_EQ(saved[0].first, "r:study");
  EXPECT_EQ(saved[0].second, expected.bytes());
  const char* children[] = {"key", "box", "cup", "lamp", "book"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(saved[i + 1].first, std::string("o:study:") + children[i]);

  // Back into a room that chose another list while loading.
  TestSpyRoom* again = loadedRoom();
  // Makes sure the list differs before the load, or the check after it would prove nothing.
  ASSERT_EQ(listOf(*again), (std::vector<std::string>{"book"}));
  markLog();
  ASSERT_TRUE(load(again));
  EXPECT_FALSE(logged("WARNING!")) << newLog();
  EXPECT_EQ(listOf(*again), (std::vector<std::string>{"key", "pair"}));
  const SpyRoom::Item& pair = again->GetItemsToFound()[1];
  ASSERT_EQ(pair.mObjects.size(), 1u);
  EXPECT_EQ(pair.mObjects[0], again->object("lamp"));
  EXPECT_EQ(pair.mContainers[0], again->object("lamp"));
  EXPECT_EQ(pair.mValidObjectsCount, 1);
  EXPECT_EQ(pair.GetObjectsFound(), 1);
  EXPECT_EQ(pair.mTextIDs.size(), 2u);  // the texts come from the room's own items
  const SpyRoom::Item& key = again->GetItemsToFound()[0];
  EXPECT_EQ(key.mContainers[0], again->object("box"));
  // The box is marked too, as the key's target. The cup is not, being found already, nor the book,
  // whose item left the list with the load.
  for (SpyObject* o : again->GetRoomObjects())
    EXPECT_EQ(o->mInFindList, o->GetName() != "book" && o->GetName() != "cup") << o->GetName();
  EXPECT_EQ(again->mTipItemIndex, 1u);
  EXPECT_TRUE(again->IsHidden());
  EXPECT_EQ(again->GetTotalCount(), 2);
  // An item half found does not count as found.
  EXPECT_EQ(again->GetTotalFound(), 0);
  EXPECT_EQ(again->mWasLastTime, r->mWasLastTime);
  EXPECT_EQ(again->GetTimesEnter(), 1u);
  // Both calls write the same file, but each reads its bytes back before returning, so the order
  // in which they run does not matter.
  EXPECT_EQ(save(again), save(r));
}

TEST_F(SpyRoomSaveTest, ObjectsComeBackFromTheirChildEntities) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\nHiddenObjects=cup\n");
  r->object("lamp")->SetX(333);
  save(r);
  TestSpyRoom* again = room();
  // This level does not hide the cup, so a hidden cup after the load can only come from the save.
  loadLevel(again, "ItemsCount=0 0 0\n");
  ASSERT_TRUE(load(again));
  EXPECT_EQ(again->object("lamp")->GetX(), 333);
  EXPECT_EQ(again->object("cup")->GetVisible(), SpyObject::V_HIDDEN);
}

// One field of a save that no longer fits the room per row: what the room makes of it.
TEST_F(SpyRoomSaveTest, StaleSaveTable) {
  using Edit = std::function<void(Payload&)>;
  struct Case {
    const char* what;
    Edit edit;
    std::function<void(TestSpyRoom&)> check;
    // Part of a line the load must log; null means that it must log no warning at all.
    const char* logLine;
  } cases[] = {
      {"pick index beyond the list", [](Payload& p) { p.pick = 7; },
       [](TestSpyRoom& r) { EXPECT_EQ(r.mPickItemIndex, NO_PICK); },
       "WARNING! Saved pick index 7 names no item of the list, dropped"},
      {"pick index on a pending find", [](Payload& p) {
         // The item has no objects left, yet the pick still points at it, so its find is not over.
         // The counters row empties the same item without a pick, and there it counts as found.
         p.pick = 0;
         p.items[0].pairs.clear();
         p.items[0].left = 0;
       },
       [](TestSpyRoom& r) {
         EXPECT_EQ(r.mPickItemIndex, 0u);
         EXPECT_EQ(r.GetTotalFound(), 0);  // counted when the find completes
       },
       nullptr},
      {"tip index beyond the list", [](Payload& p) { p.tip = 9; },
       [](TestSpyRoom& r) { EXPECT_EQ(r.mTipItemIndex, 2u); }, "WARNING! Saved tip index 9 beyond the list, now 2"},
      {"counters that disagree with the list", [](Payload& p) {
         // None of these numbers is taken over. The list has two items, no clue among them, and
         // the emptied key is found, which gives 0 0 2 1.
         p.clues = 5;
         p.cluesFound = 5;
         p.total = 9;
         p.found = 9;
         p.items[0].pairs.clear();
         p.items[0].left = 0;
       },
       [](TestSpyRoom& r) {
         EXPECT_EQ(r.GetCluesCount(), 0);
         EXPECT_EQ(r.GetCluesFound(), 0);
         EXPECT_EQ(r.GetTotalCount(), 2);
         EXPECT_EQ(r.GetTotalFound(), 1);
         EXPECT_FALSE(r.IsClear());
       },
       "WARNING! Saved counters 5 5 9 9 of room 'study' recounted as 0 0 2 1"},
      {"a bonus flag with no bonus item", [](Payload& p) { p.bonus = true; },
       [](TestSpyRoom& r) { EXPECT_FALSE(r.HasBonusItem()); }, "recounted as 0 0 2 0"},
      {"objects left above the pairs held", [](Payload& p) { p.items[0].left = 3; },
       [](TestSpyRoom& r) { EXPECT_EQ(r.GetItemsToFound()[0].mValidObjectsCount, 1); },
       "WARNING! Saved item 'key': 3 objects left, 1 held"},
      {"objects left negative", [](Payload& p) { p.items[1].left = -4; },
       [](TestSpyRoom& r) { EXPECT_EQ(r.GetItemsToFound()[1].mValidObjectsCount, 2); },
       "WARNING! Saved item 'pair': -4 objects left, 2 held"},
      {"more pairs than the item has texts", [](Payload& p) {
         // The pair has two texts, so a third object has none to go with. It is dropped and the
         // count of 3 comes down to 2.
         p.items[1].pairs.push_back({"book", "book"});
         p.items[1].left = 3;
       },
       [](TestSpyRoom& r) {
         const SpyRoom::Item& pair = r.GetItemsToFound()[1];
         EXPECT_EQ(pair.mObjects.size(), 2u);
         EXPECT_EQ(pair.mValidObjectsCount, 2);
       },
       "WARNING! Saved item 'pair': object 'book' beyond its texts dropped"},
      {"an object that no longer exists", [](Payload& p) {
         p.items[1].pairs[0] = {"vase", "vase"};
       },
       [](TestSpyRoom& r) {
         const SpyRoom::Item& pair = r.GetItemsToFound()[1];
         ASSERT_EQ(pair.mObjects.size(), 1u);
         EXPECT_EQ(pair.mObjects[0], r.object("lamp"));
         EXPECT_EQ(pair.mValidObjectsCount, 1);
       },
       "WARNING! Saved item 'pair': object 'vase' dropped"},
      {"a target that no longer exists", [](Payload& p) { p.items[0].pairs[0].second = "crate"; },
       [](TestSpyRoom& r) {
         // The key keeps its object with a null container and counts as completed, so the total
         // found rises to 1.
         const SpyRoom::Item& key = r.GetItemsToFound()[0];
         ASSERT_EQ(key.mObjects.size(), 1u);
         EXPECT_EQ(key.mContainers[0], nullptr);
         EXPECT_TRUE(key.IsCompleted());
         EXPECT_EQ(r.GetTotalFound(), 1);
       },
       "SpyRoom::FindObjectByName - object 'crate' not found"},
      {"an item that no longer exists", [](Payload& p) {
         // Saved as globe, key, pair, index 2 means the pair. Once the globe is dropped the pair
         // is at 1, and both indexes must move with it.
         p.items.insert(p.items.begin(), {"globe", {{"globe", ""}}, 1});
         p.pick = 2;
         p.tip = 2;
       },
       [](TestSpyRoom& r) {
         EXPECT_EQ(listOf(r), (std::vector<std::string>{"key", "pair"}));
         EXPECT_EQ(r.mPickItemIndex, 1u);
         EXPECT_EQ(r.mTipItemIndex, 1u);
       },
       "ERROR! Item 'globe' not found"},
      {"an item saved twice", [](Payload& p) { p.items.push_back(p.items[1]); },
       [](TestSpyRoom& r) { EXPECT_EQ(listOf(r), (std::vector<std::string>{"key", "pair"})); },
       "ERROR! Item 'pair' saved twice"},
      {"a history of another size", [](Payload& p) { p.history = std::string("\2\2", 2); },
       [](TestSpyRoom& r) {
         // This is the history the room had before the load: only the book, its third item, was
         // chosen by loadedRoom().
         EXPECT_EQ(r.mWasLastTime, (std::vector<uint8_t>{SpyRoom::NONE, SpyRoom::NONE, SpyRoom::WAS_LAST_TIME}));
       },
       "WARNING! Saved history of 2 items, the room has 3: ignored"},
      {"a history byte of no state", [](Payload& p) { p.history = std::string("\1\7\2", 3); },
       [](TestSpyRoom& r) {
         // With the right size, just the bad byte is replaced and its neighbours are kept.
         EXPECT_EQ(r.mWasLastTime, (std::vector<uint8_t>{SpyRoom::WAS_LAST_TIME, SpyRoom::NONE, SpyRoom::ONCE_FOUND}));
       },
       "WARNING! Saved history byte 1 is 7, taken as none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Payload p;
    c.edit(p);
    putSave(p.bytes());
    TestSpyRoom* r = loadedRoom();
    // Marked after the level is loaded, so that only the messages of the save's load are searched.
    markLog();
    ASSERT_TRUE(load(r));
    c.check(*r);
    if (c.logLine)
      EXPECT_TRUE(logged(c.logLine)) << newLog();
    else
      EXPECT_FALSE(logged("WARNING!")) << newLog();
    r->UnloadResources();
  }
}

// A damaged payload rejects the file, which is kept aside, and leaves the room as it was.
TEST_F(SpyRoomSaveTest, AShortOrMalformedPayloadFailsTheLoadAndChangesNothing) {
  const std::string good = Payload().bytes();
  std::string badBool = good;
  // Byte 24 is the first flag, hidden.
  badBool[24] = '\2';
  Payload hugeItems;
  hugeItems.items.clear();
  std::string itemCount = hugeItems.bytes();
  // Without items the count at byte 27 is followed directly by the history. The bytes are low
  // first, so this is 0x7FFFFFFF.
  std::memcpy(&itemCount[27], "\xFF\xFF\xFF\x7F", 4);
  std::string hugePairs = good;
  // Past the item count (4 bytes) and "key" with its terminator (4 bytes) comes the first item's
  // pair count, at byte 35.
  std::memcpy(&hugePairs[27 + 4 + 4], "\xFF\xFF\xFF\xFF", 4);
  Payload noHistory;
  std::string hugeHistory = noHistory.bytes();
  // Counted from the end: the enter count (4), the three history bytes, then the size word itself
  // (4). It becomes 0x10000000.
  std::memcpy(&hugeHistory[hugeHistory.size() - 4 - 3 - 4], "\x00\x00\x00\x10", 4);
  struct Case {
    const char* what;
    std::string payload;
  } cases[] = {
      {"empty", ""},
      {"cut in the counters", good.substr(0, 10)},
      {"cut in an item name", good.substr(0, 33)},
      {"cut in the history", good.substr(0, good.size() - 5)},
      {"no base payload", good.substr(0, good.size() - 4)},
      {"a bool of 2", badBool},
      {"an item count beyond the payload", itemCount},
      {"a pair count beyond the payload", hugePairs},
      {"a history size beyond the payload", hugeHistory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    putSave(c.payload);
    TestSpyRoom* r = loadedRoom();
    r->mTipItemIndex = 0;
    const std::string before = save(r);
    // Removes what an earlier row left, so that the file found below must come from this load.
    std::remove((saveFile() + ".bad").c_str());
    // The save() above has overwritten the damaged file, so it has to be put back before the load.
    putSave(c.payload);
    EXPECT_FALSE(load(r));
    EXPECT_TRUE(testsupport::exists(saveFile() + ".bad"));
    EXPECT_EQ(listOf(*r), (std::vector<std::string>{"book"}));
    // Comparing whole saves covers the objects as well as the room's own fields.
    EXPECT_EQ(save(r), before);
    r->UnloadResources();
  }
}

}  // namespace
