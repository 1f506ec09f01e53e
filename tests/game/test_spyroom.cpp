// The hidden-object room: its objects and items read from the room folder, its loading for
// a level, the list on the panel, its drawing read back offscreen, entering and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/room/spyroom_fixture.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guistatictext.h"

namespace {

using roomtest::SpyRoomTest;
using roomtest::TestSpyRoom;

// A null entry becomes "-" instead of being dropped, so positions stay aligned with the object
// list: targets {box, null} read back as {"box", "-"}. The tables rely on this to show which
// object of an item has no target.
std::vector<std::string> names(const std::vector<SpyObject*>& objects) {
  std::vector<std::string> out;
  for (SpyObject* o : objects) out.push_back(o ? o->GetName() : "-");
  return out;
}

// Dereferences the pointers without a null check, so the list passed in must hold none. It keeps
// the list's order, which the candidate tests compare.
std::vector<std::string> itemNames(const std::vector<SpyRoom::Item*>& items) {
  std::vector<std::string> out;
  for (const SpyRoom::Item* i : items) out.push_back(i->mName);
  return out;
}

TEST_F(SpyRoomTest, ConstructionReadsTheFolderSkippingAnUnknownClassAndKeepsEachObjectsSection) {
  markLog();
  TestSpyRoom* r = room();
  EXPECT_TRUE(r->IsRoomA(Room::ROOM_SPY));
  EXPECT_FALSE(r->IsRoomA(Room::ROOM_BONUS));
  EXPECT_TRUE(logged("SpyObjectFactory::NewObject - object class 'Teleporter' not registered")) << newLog();
  // The object of the unregistered class leaves no hole in the list: the five others stay packed
  // in file order.
  EXPECT_EQ(names(r->GetRoomObjects()), (std::vector<std::string>{"key", "box", "cup", "lamp", "book"}));

  // One history byte per item, in file order.
  ASSERT_EQ(r->mRoomItems.size(), 3u);
  EXPECT_EQ(r->mWasLastTime, (std::vector<uint8_t>{SpyRoom::NONE, SpyRoom::NONE, SpyRoom::NONE}));
  // The index ties an item to its own byte in mWasLastTime, so copies of the item, such as those
  // on the list to find, still reach the same history.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(r->mRoomItems[i].mWasLastTimeIndex, i);
  // The texts come through the room's prefix.
  EXPECT_EQ(r->mRoomItems[0].mTextIDs, (std::vector<std::wstring>{L"the small brass key of the desk"}));

  // Each object past the missing one still reads its own section.
  loadLevel(r, "ItemsCount=0 0 0\n");
  // If the skipped object shifted the section numbers, the objects after it would take a
  // neighbour's position. Key and cup share x = 189, so a swap of those two would not show here,
  // while box, lamp and book have values of their own.
  const std::pair<const char*, float> xs[] = {{"key", 189}, {"box", 279}, {"cup", 189}, {"lamp", 194}, {"book", 309}};
  for (const auto& x : xs) EXPECT_EQ(r->object(x.first)->GetX(), x.second) << x.first;
  EXPECT_EQ(r->object("lamp")->GetY(), 65);
}

TEST_F(SpyRoomTest, AnUpperCaseRoomNameGivesALowerCasePrefixAndItsOwnLocaleFile) {
  putRoom("Attic", "[book]\nClass=Image\nImage=white\n", "[Book]\nObject=book\n", "Book = \"an old book\"\n");
  TestSpyRoom* r = room("Attic");
  // The entity name keeps the capital of "Attic"; it is the text prefix that is lower case.
  EXPECT_EQ(r->GetEntityName(), "r:Attic");
  ASSERT_EQ(r->mRoomItems.size(), 1u);
  EXPECT_EQ(r->mRoomItems[0].mTextIDs, (std::vector<std::wstring>{L"an old book"}));
  // Neither the item's section nor its locale file gives a message, so the first message slot
  // stays invalid.
  EXPECT_EQ(r->mRoomItems[0].mMsgs[0].mValid, false);
}

// One item "it" (or "whole", "parts" for the texts) over the fixture's objects.
TEST_F(SpyRoomTest, ItemsFileKeysTable) {
  struct Case {
    const char* what;
    const char* item;
    std::vector<std::string> objects, targets;
    int left;
    std::vector<std::wstring> texts;
    const char* logLine;
  } cases[] = {
      {"no Container: each object is its own target", "[it]\nObject=cup, lamp\n", {"cup", "lamp"}, {"cup", "lamp"}, 2,
       {L"", L""}, nullptr},
      {"one Container for all", "[it]\nObject=key cup\nContainer=box\n", {"key", "cup"}, {"box", "box"}, 2,
       {L"", L""}, nullptr},
      {"one Container each, <none> and unknown", "[it]\nObject=key,cup,lamp,book\nContainer=box <none> lamp vase\n",
       {"key", "cup", "lamp", "book"}, {"box", "-", "lamp", "-"}, 2, {L"", L""},
       "SpyRoom::FindObjectByName - object 'vase' not found"},
      {"a bad Container count", "[it]\nObject=key cup lamp\nContainer=box lamp\n", {"key", "cup", "lamp"},
       {"-", "-", "-"}, 0, {}, "WARNING! Object count != container count for item 'it'"},
      {"an unknown object is dropped", "[it]\nObject=key, , nosuch\n", {"key"}, {"key"}, 1, {L""},
       "SpyRoom::FindObjectByName - object 'nosuch' not found"},
      {"no Object key", "[it]\nClue=0\n", {}, {}, 0, {}, nullptr},
      {"one text for every count", "[whole]\nObject=cup lamp\n", {"cup", "lamp"}, {"cup", "lamp"}, 2,
       {L"whole text", L"whole text"}, nullptr},
      {"a text per count, one missing", "[parts]\nObject=cup lamp\n", {"cup", "lamp"}, {"cup", "lamp"}, 2,
       {L"one part left", L""}, "aLocaleServer. String [study.parts_2] not found"},
  };
  // Texts are stored at the count left minus one: parts_1 fills entry 0, used when one object
  // remains. There is no parts_2, so entry 1 stays empty and the lookup is logged. The plain key
  // "whole" serves both counts.
  const char* locale = "whole = \"whole text\"\nparts_1 = \"one part left\"\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The files have to be in place before room() is called, because the room reads them while it
    // is being constructed.
    putRoom("study", roomtest::kObjects, c.item, locale);
    // Marking the log here limits the later checks to messages from this row's room; a message
    // from an earlier row could otherwise satisfy them.
    markLog();
    TestSpyRoom* r = room();
    ASSERT_EQ(r->mRoomItems.size(), 1u);
    const SpyRoom::Item& item = r->mRoomItems[0];
    EXPECT_EQ(names(item.mObjects), c.objects);
    EXPECT_EQ(names(item.mContainers), c.targets);
    EXPECT_EQ(item.mValidObjectsCount, c.left);
    EXPECT_EQ(item.mTextIDs, c.texts);
    // A null logLine means the log is not checked for that row, not that it must be silent.
    if (c.logLine) {
      EXPECT_TRUE(logged(c.logLine)) << newLog();
    }
  }
}

TEST_F(SpyRoomTest, ItemsFileFlagsMessagesAndDifficultyTable) {
  // Clue or Bonus turns findOnce on by itself, and "FindOnce=0" beside "Bonus=2" does not turn it
  // off again. Any of the tested nonzero values counts as true. Without a DiffLevel key the level
  // is 1, and -1 ends at the upper limit 2 rather than at 0.
  struct Case {
    const char* keys;
    bool clue, bonus, findOnce, hasTip;
    uint32_t diffLevel;
    const char* logLine;
  } cases[] = {
      {"", false, false, false, false, 1, nullptr},
      {"Clue=1\n", true, false, true, false, 1, nullptr},
      {"Bonus=2\nFindOnce=0\n", false, true, true, false, 1, nullptr},
      {"FindOnce=1\nHasTip=1\n", false, false, true, true, 1, nullptr},
      {"Clue=0\nBonus=0\nFindOnce=0\nHasTip=0\n", false, false, false, false, 1, nullptr},
      {"DiffLevel=0\n", false, false, false, false, 0, nullptr},
      {"DiffLevel=2\n", false, false, false, false, 2, nullptr},
      {"DiffLevel=3\n", false, false, false, false, 2, "WARNING! DiffLevel limited to 2 for item 'It'"},
      {"DiffLevel=-1\n", false, false, false, false, 2, "WARNING! DiffLevel limited to 2 for item 'It'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    putRoom("study", roomtest::kObjects, std::string("[It]\nObject=cup\n") + c.keys, "");
    markLog();
    TestSpyRoom* r = room();
    const SpyRoom::Item& item = r->mRoomItems.at(0);
    EXPECT_EQ(item.mClue, c.clue);
    EXPECT_EQ(item.mBonus, c.bonus);
    EXPECT_EQ(item.mFindOnce, c.findOnce);
    EXPECT_EQ(item.mHasTip, c.hasTip);
    EXPECT_EQ(item.mDiffLevel, c.diffLevel);
    // Compared in both directions: the warning must appear for 3 and -1, and must stay away for 0
    // and 2, the ends of the allowed range.
    EXPECT_EQ(newLog().find("DiffLevel limited") != std::string::npos, c.logLine != nullptr) << newLog();
    if (c.logLine) {
      EXPECT_TRUE(logged(c.logLine)) << newLog();
    }
  }

  putRoom("study", roomtest::kObjects,
          "[It]\nObject=cup\nMessage0=#letter\nMessage1=-\nObjectsToActivate=lamp, nosuch box\n", "");
  markLog();
  TestSpyRoom* r = room();
  const SpyRoom::Item& item = r->mRoomItems.at(0);
  EXPECT_TRUE(item.mMsgs[SpyRoom::Item::OnLastObject].mValid);
  // The text id joins the message number, the room name and the item name in lower case, so item
  // "It" in study gives "msg0.study.it". Number 0 belongs to the last object and 1 to the first.
  EXPECT_EQ(item.mMsgs[SpyRoom::Item::OnLastObject].mText, "msg0.study.it");
  EXPECT_EQ(item.mMsgs[SpyRoom::Item::OnLastObject].mImageName, "#letter");
  EXPECT_TRUE(item.mMsgs[SpyRoom::Item::OnFirstObject].mValid);
  EXPECT_EQ(item.mMsgs[SpyRoom::Item::OnFirstObject].mText, "msg1.study.it");
  // A dash is still a value: the message is valid and carries "-" as its image name.
  EXPECT_EQ(item.mMsgs[SpyRoom::Item::OnFirstObject].mImageName, "-");
  // Commas and spaces both separate names, and an unknown name is dropped without a null in its
  // place, unlike an unknown container.
  EXPECT_EQ(names(item.mObjectsToActivate), (std::vector<std::string>{"lamp", "box"}));
  EXPECT_TRUE(logged("SpyRoom::FindObjectByName - object 'nosuch' not found"));
}

TEST_F(SpyRoomTest, ItemOperationsFollowTheirObjectsAndTargets) {
  putRoom("study", roomtest::kObjects, "[it]\nObject=key cup lamp\nContainer=box <none> lamp\n[other]\nObject=lamp\n"
                                       "[third]\nObject=book\n", "");
  TestSpyRoom* r = room();
  // A copy, so the deletions below leave the room's own item as it was read.
  SpyRoom::Item item = r->mRoomItems[0];
  SpyObject* key = r->object("key");
  SpyObject* box = r->object("box");
  SpyObject* lamp = r->object("lamp");
  EXPECT_EQ(item.GetObjectType(key), 0);
  EXPECT_EQ(item.GetObjectType(lamp), 2);  // its own target: the object test comes first
  // Box is among the targets but not among the objects, so it gets the container code instead of
  // an object index.
  EXPECT_EQ(item.GetObjectType(box), SpyRoom::Item::TYPE_CONTAINER);
  EXPECT_EQ(item.GetObjectType(r->object("book")), SpyRoom::Item::TYPE_NOTFOUND);
  EXPECT_EQ(item.GetObjectType(nullptr), SpyRoom::Item::TYPE_NOTFOUND);
  // The main object is the target, not the thing dropped on it: box for the key. An item without a
  // Container key has its object as its own target, hence lamp on the next line, and an empty item
  // gives null.
  EXPECT_EQ(item.GetMainObject(), box);
  EXPECT_EQ(r->mRoomItems[1].GetMainObject(), lamp);
  EXPECT_EQ(SpyRoom::Item().GetMainObject(), nullptr);
  // One object in common, the lamp, is enough.
  EXPECT_TRUE(item.HasSimilarObjects(r->mRoomItems[1]));
  EXPECT_TRUE(item.HasSimilarObjects(r->mRoomItems[0]));  // a copy is the same item
  EXPECT_FALSE(item.HasSimilarObjects(r->mRoomItems[2]));

  // An index past the end changes nothing.
  item.DeleteObject(7);
  EXPECT_EQ(item.mObjects.size(), 3u);
  item.DeleteObject(1);  // cup has no target: nothing to find was left
  EXPECT_EQ(item.mValidObjectsCount, 2);
  EXPECT_EQ(item.GetObjectsFound(), 0);
  // Indices move down after a deletion: with cup gone the list is key, lamp, so 0 is the key. It
  // has a target, so the valid count goes from 2 to 1 and one object counts as found.
  item.DeleteObject(0);
  EXPECT_EQ(item.mValidObjectsCount, 1);
  EXPECT_EQ(item.GetObjectsFound(), 1);
  EXPECT_EQ(names(item.mObjects), (std::vector<std::string>{"lamp"}));
  EXPECT_FALSE(item.IsCompleted());

  // Names match without regard to case. The second argument picks the list to search: false for
  // the room's items, true for the items to find, which are still empty on the next line.
  EXPECT_EQ(r->FindItemByName("OTHER", false), &r->mRoomItems[1]);
  EXPECT_EQ(r->FindItemByName("other", true), nullptr);
  r->setList({"third", "other"});
  EXPECT_EQ(r->FindItemByName("Other", true), &r->mItemsToFound[1]);
  // The result is an index into the items to find, not into the room's items: "other" holds the
  // lamp and stands second after setList.
  EXPECT_EQ(r->FindItemByObject(lamp), 1u);
  // The key belongs to a room item, but to none being sought, so the search ends with the all-ones
  // value. Callers must test for it before using the result as an index.
  EXPECT_EQ(r->FindItemByObject(key), 0xFFFFFFFFu);
  EXPECT_EQ(r->FindObjectByName("LAMP", true), lamp);
}

TEST_F(SpyRoomTest, LevelSectionHidesObjectsAndChoosesTheCandidates) {
  // The field demanded lists the candidates whose mMustBe is set after the load. In the last row
  // the level asks for "Book pair" and only pair is expected there, although "KEY" in the row
  // above does ban the item key.
  struct Case {
    const char* keys;
    std::vector<std::string> candidates, demanded, hidden;
    const char* logLine;
  } cases[] = {
      {"", {"key", "pair", "book"}, {}, {}, "WARNING! ItemsCount size != 3"},
      {"ItemsCount=1 2\n", {"key", "pair", "book"}, {}, {}, "WARNING! ItemsCount size != 3"},
      {"ItemsCount=0 0 0\nHiddenObjects=lamp, nosuch\n", {"key", "pair", "book"}, {}, {"lamp"},
       "SpyRoom::FindObjectByName - object 'nosuch' not found"},
      // An item named among the hidden objects is left out as if banned.
      {"ItemsCount=0 0 0\nHiddenObjects=book\n", {"key", "pair"}, {}, {"book"}, nullptr},
      {"ItemsCount=0 0 0\nMustNotBeItems=KEY, pair\n", {"key", "book"}, {}, {}, nullptr},
      {"ItemsCount=0 0 0\nMustBeItems=Book pair\n", {"key", "pair", "book"}, {"pair"}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestSpyRoom* r = room();
    // Marked after the room is built, so that only messages from the level load are examined.
    markLog();
    loadLevel(r, c.keys);
    EXPECT_EQ(itemNames(r->mActualItems), c.candidates);
    std::vector<std::string> demanded;
    for (const SpyRoom::Item* i : r->mActualItems)
      if (i->mMustBe) demanded.push_back(i->mName);
    EXPECT_EQ(demanded, c.demanded);
    EXPECT_EQ(names(r->mHiddenObjects), c.hidden);
    for (SpyObject* o : r->GetRoomObjects()) {
      // The whole scene is checked, not just the listed names, so an object hidden by mistake
      // fails as well.
      const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), o->GetName()) != c.hidden.end();
      EXPECT_EQ(o->GetVisible(), hidden ? SpyObject::V_HIDDEN : SpyObject::V_VISIBLE) << o->GetName();
    }
    // The quota warning is checked both ways: it must appear when the list has no values or two,
    // and must not appear when it has three.
    EXPECT_EQ(logged("ItemsCount size"), c.logLine && std::string(c.logLine).find("ItemsCount") != std::string::npos);
    if (c.logLine) {
      EXPECT_TRUE(logged(c.logLine)) << newLog();
    }
    // The level is unloaded before the next pass asks for a room and loads another section.
    r->UnloadResources();
  }
}

TEST_F(SpyRoomTest, LevelSectionReadsLimitAndHiddenAndCollectsTheListButtons) {
  struct Case {
    const char* keys;
    int limit;
    bool hidden;
  } cases[] = {
      {"CompositeLimit=4\nHidden=1\n", 4, true},
      {"Hidden=0\n", 0, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestSpyRoom* r = room();
    loadLevel(r, std::string("ItemsCount=0 0 0\n") + c.keys);
    EXPECT_EQ(r->mCompositeLimit, c.limit);
    EXPECT_EQ(r->IsHidden(), c.hidden);
    // Also called on rooms that were not hidden, where it must leave them shown.
    r->Unhide();
    EXPECT_FALSE(r->IsHidden());
    ASSERT_EQ(r->mButtons.size(), 3u);
    // The order matters as well as the number, because the list is written to the buttons from the
    // first one down. The cast makes both sides the same pointer type.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<GUI::Widget*>(r->mButtons[size_t(i)]), button(i));
    r->UnloadResources();
  }
}

TEST_F(SpyRoomTest, DemandedItemsAreSoughtAndTheirObjectsAndTargetsMarked) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=key\n");
  // With quotas of 0 for the three levels, the demanded item is the sole way onto the list.
  ASSERT_EQ(r->GetItemsToFound().size(), 1u);
  EXPECT_EQ(r->GetItemsToFound()[0].mName, "key");
  EXPECT_EQ(r->GetTotalCount(), 1);
  EXPECT_FALSE(r->IsClear());
  // Marking has to reach the target too: the key is dropped on the box, so both carry the flag and
  // the other three objects do not.
  for (SpyObject* o : r->GetRoomObjects())
    EXPECT_EQ(o->mInFindList, o->GetName() == "key" || o->GetName() == "box") << o->GetName();
}

// Each of these items holds nothing that can be found: counted, it would keep the room from
// ever being clear, so it is no candidate even when the level demands it.
TEST_F(SpyRoomTest, AnItemWithNoFindableObjectIsNoCandidate) {
  putRoom("study", roomtest::kObjects,
          "[count]\nObject=key cup\nContainer=box lamp book\n[empty]\nObject=nosuch\n[none]\nObject=cup lamp\n"
          "Container=<none>\n[unknown]\nObject=key\nContainer=crate\n[book]\nObject=book\n",
          "");
  TestSpyRoom* r = room();
  markLog();
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=count empty none unknown book\n");
  EXPECT_EQ(itemNames(r->mActualItems), (std::vector<std::string>{"book"}));
  for (const char* name : {"count", "empty", "none", "unknown"})
    EXPECT_TRUE(logged(std::string("WARNING! Item '") + name + "' has no object to find")) << name;
  ASSERT_EQ(r->GetItemsToFound().size(), 1u);
  // The four refused items are demanded too; counting them would give 5 here, a total that could
  // not be reached.
  EXPECT_EQ(r->GetTotalCount(), 1);
}

TEST_F(SpyRoomTest, AFindOnceItemFoundForGoodIsHiddenAtLoadAndNoCandidate) {
  putRoom("study", roomtest::kObjects, "[key]\nObject=key\nContainer=box\nFindOnce=1\n[pair]\nObject=cup lamp\n"
                                       "FindOnce=1\n[book]\nObject=book\n", "");
  TestSpyRoom* r = room();
  // The history is set before the load, since the load reads it to hide objects and choose
  // candidates. The bytes are in item order: key, pair, book.
  r->mWasLastTime = {SpyRoom::ONCE_FOUND, SpyRoom::ONCE_FOUND, SpyRoom::NONE};
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=key pair book\n");
  EXPECT_EQ(itemNames(r->mActualItems), (std::vector<std::string>{"book"}));
  // The dropped key vanishes (and its picture-only container with it, as a picture does
  // when anything is dropped on it); picked objects vanish once their show is over.
  EXPECT_EQ(r->object("key")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->object("box")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->object("cup")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->object("lamp")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->object("book")->GetVisible(), SpyObject::V_VISIBLE);
  // Hiding at load has to be finished at once, with no object left playing its disappearance.
  for (SpyObject* o : r->GetRoomObjects()) EXPECT_FALSE(o->IsStillActive()) << o->GetName();
  // The room's own item keeps its objects for the next game.
  EXPECT_EQ(r->mRoomItems[1].mObjects.size(), 2u);
  EXPECT_EQ(r->mRoomItems[1].mValidObjectsCount, 2);
}

TEST_F(SpyRoomTest, ListTextsFollowTheObjectsLeftAndTheFinishedItemIsStruckThrough) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\n");
  r->setList({"pair"});
  r->Enter(nullptr);
  EXPECT_TRUE(widget("info_spy_room")->IsShown(true));
  // Two objects are left, so the text is the one for a count of two.
  EXPECT_EQ(button(0)->GetText(), L"a cup and a lamp");
  EXPECT_FALSE(button(0)->IsCrossOuted());
  EXPECT_FALSE(button(1)->IsShown(true));
  EXPECT_FALSE(button(2)->IsShown(true));

  r->mItemsToFound[0].DeleteObject(0);
  // The button keeps its old text until the list is updated; deleting an object does not touch the
  // panel by itself.
  r->UpdateItemsList(true);
  EXPECT_EQ(button(0)->GetText(), L"one cup left");
  r->mItemsToFound[0].DeleteObject(0);
  ASSERT_TRUE(r->mItemsToFound[0].IsCompleted());
  r->UpdateItemsList(true);
  // With no objects left there is no text for the count, so the button keeps the last one. Passing
  // true also holds back the strike-through, which comes with the update that passes false.
  EXPECT_EQ(button(0)->GetText(), L"one cup left");
  EXPECT_FALSE(button(0)->IsCrossOuted());
  r->UpdateItemsList(false);
  EXPECT_TRUE(button(0)->IsCrossOuted());

  r->Exit(nullptr);
  EXPECT_FALSE(widget("info_spy_room")->IsShown(true));
}

TEST_F(SpyRoomTest, TheBonusItemsButtonIsHiddenAndTheNextOnesCloseUp) {
  putRoom("study", roomtest::kObjects,
          std::string(roomtest::kItems) + "[gift]\nObject=lamp\nBonus=1\n[extra]\nObject=box\n",
          std::string(roomtest::kLocale) + "gift = \"a small gift for the one who looks well\"\nextra = \"a box\"\n");
  // Lines are 10 pixels high and start at y = 100. For {"key", "gift", "book"} the key covers 100
  // to 120, the gift takes no space, book starts at 120, and the returned bottom is 130. In the
  // row with four items the bottom is 140, so the unlisted fourth adds no height.
  struct Case {
    std::vector<std::string> list;
    std::vector<int> ys;  // -1: hidden
    int bottom;
  } cases[] = {
      // The key's text takes two lines, 20 pixels.
      {{"key", "gift", "book"}, {100, -1, 120}, 130},
      {{"gift", "key", "book"}, {-1, 100, 120}, 130},
      {{"book", "key"}, {100, 110, -1}, 130},
      // More items than buttons: the fourth is sought but not listed.
      {{"book", "pair", "key", "extra"}, {100, 110, 120}, 140},
      {{}, {-1, -1, -1}, 100},
  };
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    // The rows share one loaded room, so an update must also bring back buttons that the row
    // before had hidden.
    r->setList(c.list);
    EXPECT_EQ(r->UpdateItemsList(false), c.bottom);
    for (int i = 0; i < 3; ++i) {
      if (c.ys[size_t(i)] < 0) {
        EXPECT_FALSE(button(i)->IsShown(true)) << i;
      } else {
        EXPECT_TRUE(button(i)->IsShown(true)) << i;
        EXPECT_EQ(button(i)->GetY(), c.ys[size_t(i)]) << i;
      }
    }
  }
  // The balloon's text is the bonus item's, its height that of the wrapped text.
  r->setList({"gift"});
  r->UpdateItemsList(false);
  GUI::Widget* text = widget("bonus_item_hint", "text");
  EXPECT_EQ(text->GetText(), L"a small gift for the one who looks well");
  // Three wrapped lines of 10 pixels.
  EXPECT_EQ(text->GetHeight(), 30u);
}

TEST_F(SpyRoomTest, EnterShowsTheBonusButtonOnlyWithABonusItemAndTitlesThePanel) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\n");
  // True comes first, so the second Enter has a button to hide that the first one showed.
  for (bool bonus : {true, false}) {
    r->mHasBonusItem = bonus;
    // The hint is opened by hand to give Enter something to close.
    widget("bonus_item_hint")->SetVisible(true);
    r->Enter(nullptr);
    EXPECT_EQ(widget("bonus_item")->IsShown(true), bonus);
    EXPECT_FALSE(widget("bonus_item_hint")->IsShown(true));
    EXPECT_EQ(widget("room_name")->GetText(), L"The study");
    r->Exit(nullptr);
  }
}

TEST_F(SpyRoomTest, ARoomIsClearOnceEveryCountedItemIsFound) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\n");
  // Nothing was chosen, and 0 found of 0 counts as clear.
  EXPECT_TRUE(r->IsClear());
  r->mTotalCount = 2;
  r->mTotalFound = 1;
  EXPECT_FALSE(r->IsClear());
  r->mTotalFound = 2;
  EXPECT_TRUE(r->IsClear());
  // All items are found, but an item index is set as the current pick, which holds the room back.
  // Index 0 is a real item, so it must not be taken for "none".
  r->mPickItemIndex = 0;
  EXPECT_FALSE(r->IsClear());
}

// The scene drawn on black and read back: cup (blue) and lamp (yellow) overlap at
// (194..198, 65..69), lamp later in the file.
TEST_F(SpyRoomTest, RenderDrawsTheBackgroundThenObjectsInOrderThenTheRaisedOnes) {
  TestSpyRoom* r = room();
  loadLevel(r, "ItemsCount=0 0 0\nHiddenObjects=book\n");
  SpyObject* cup = r->object("cup");
  SpyObject* lamp = r->object("lamp");
  // Draws one frame and returns a function that looks up pixels. The frame is read back while the
  // scene is still open. The returned function holds its own copy of the pixels, so it stays
  // usable after the next draw, and it forces alpha to FF so that only colour is compared.
  auto draw = [&] {
    aGraphServer* gs = aGraphServer::GetInstance();
    gs->setBgColor(0xFF000000u);
    std::vector<uint32_t> frame;
    int width = 0, height = 0;
    EXPECT_TRUE(gs->beginScene());
    r->Render();
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(frame, width, height));
    gs->endScene();
    return [frame, width](int x, int y) { return frame[size_t(y) * size_t(width) + size_t(x)] | 0xFF000000u; };
  };
  struct Case {
    const char* what;
    std::vector<SpyObject*> raised;
    uint32_t overlap;
  } cases[] = {
      {"file order", {}, roomtest::kYellow},
      {"cup raised", {cup}, roomtest::kBlue},
      {"lamp raised, then cup", {lamp, cup}, roomtest::kBlue},
      {"cup raised, then lamp", {cup, lamp}, roomtest::kYellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows share one room, so flags left by the row before are cleared first. After that the
    // flag and the raised list are set together so that they agree.
    for (SpyObject* o : r->GetRoomObjects()) o->mIsOnTop = false;
    r->mRoomObjectsOnTop = c.raised;
    for (SpyObject* o : c.raised) o->mIsOnTop = true;
    auto pixel = draw();
    // This point lies in both pictures, so its colour tells which was drawn last. The next two
    // points lie in one picture each and check that neither covers more than its own area.
    EXPECT_EQ(pixel(196, 67), c.overlap);
    EXPECT_EQ(pixel(190, 61), roomtest::kBlue);
    EXPECT_EQ(pixel(200, 72), roomtest::kYellow);
    EXPECT_EQ(pixel(190, 15), roomtest::kRed);
    EXPECT_EQ(pixel(250, 90), roomtest::kGrey);
    EXPECT_EQ(pixel(312, 63), roomtest::kGrey);  // the hidden book
    EXPECT_EQ(pixel(178, 50), 0xFF000000u);      // the panel strip
  }
}

}  // namespace
