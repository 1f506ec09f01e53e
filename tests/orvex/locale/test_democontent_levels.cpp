// The demo game's days as the content generator writes them: every level file names rooms
// that exist, demands items their rooms have, earns clue cards the day can unlock, and every
// evidence piece is an item of its room by day or by night.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/locale/a_localeserver.h"
#include "test_log.h"

using Lines = std::vector<std::string>;
using Names = std::set<std::string>;

namespace {

const char kNight[] = "_night";

std::string levelFile(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "data:levels/%02d.ini", number);
  return name;
}

Names sectionNames(aOptionsFile& f) {
  Names names;
  for (f.firstSection(); !f.isEndOfSections(); f.nextSection()) names.insert(f.getCurrentSectionName());
  return names;
}

// The list of a key of the current section; empty when the key is absent.
std::vector<std::string> listOf(aOptionsFile& f, const std::string& section, const std::string& key) {
  std::list<std::string> values;
  if (f.goSectionByName(section) && f.isKeyExistInCurrentSection(key)) f.getList(&values, section, key);
  return {values.begin(), values.end()};
}

bool flagged(aOptionsFile& items, const std::string& item, const char* key) {
  return items.goSectionByName(item) && items.isKeyExistInCurrentSection(key) &&
         items.getIntFromCurrentSection(key) != 0;
}

struct RoomOfDay {
  std::string name;
  std::vector<std::string> mustBe, mustNot, hidden, itemsCount;
};

struct Card {
  std::string name;
  std::vector<std::string> rooms, conditions;  // conditions as "+room.item"
};

struct Day {
  int number;
  std::vector<RoomOfDay> rooms;
  std::vector<Card> cards;
  int randomLeft = 0;
  const RoomOfDay* room(const std::string& name) const {
    for (const RoomOfDay& r : rooms)
      if (r.name == name) return &r;
    return nullptr;
  }
};

class DemoLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.setAssign("data", "home:gameres/");
    for (int n = 1; isFileExist(levelFile(n)); ++n) days_.push_back(readDay(n));
  }
  // Nothing the days read is missing or malformed.
  void TearDown() override { EXPECT_EQ(log_.take(), Lines{}); }

  Day readDay(int number) {
    aOptionsFile f(levelFile(number));
    Day day{number, {}, {}};
    if (f.goSectionByName("General")) day.randomLeft = f.getIntFromCurrentSection("RandomLeft");
    for (const std::string& section : sectionNames(f)) {
      if (section.compare(0, 5, "Room.") != 0) continue;
      RoomOfDay r{section.substr(5), listOf(f, section, "MustBeItems"), listOf(f, section, "MustNotBeItems"),
                  listOf(f, section, "HiddenObjects"), listOf(f, section, "ItemsCount")};
      day.rooms.push_back(r);
    }
    if (f.goSectionByName("CardsOrder") && f.firstKeyInCurrentSection())
      for (; !f.isEndOfKeysInCurrentSection(); f.nextKeyInCurrentSection()) {
        Card card{f.getCurrentKeyNameInCurrentSection(), {}, {}};
        std::istringstream words(f.getCurrentKeyValueInCurrentSection());
        for (std::string w; words >> w;) {
          while (!w.empty() && w.back() == ',') w.pop_back();
          if (!w.empty()) (w[0] == '+' ? card.conditions : card.rooms).push_back(w);
        }
        day.cards.push_back(card);
      }
    return day;
  }

  // The sections of a room's file ("items.ini" or "objects.ini"), read once.
  aOptionsFile& roomFile(const std::string& room, const char* file) {
    std::unique_ptr<aOptionsFile>& f = roomFiles_[room + "/" + file];
    if (!f) f = std::make_unique<aOptionsFile>("data:rooms/" + room + "/" + file);
    return *f;
  }
  Names items(const std::string& room) { return sectionNames(roomFile(room, "items.ini")); }

  TestLog log_;
  aFileServer files_;
  std::vector<Day> days_;
  std::map<std::string, std::unique_ptr<aOptionsFile>> roomFiles_;
};

TEST_F(DemoLevels, EightDaysEachWithRoomsItsNoteAndItsLastWord) {
  ASSERT_EQ(days_.size(), 8u);
  aLocaleServer texts;
  texts.addLocaleFile("data:loc/levels.txt");
  for (const Day& day : days_) {
    const std::string lev = "lev" + std::to_string(day.number);
    EXPECT_GE(day.rooms.size(), 2u) << lev;
    EXPECT_NE(texts.isStringExist(lev + ".title"), nullptr) << lev;
    EXPECT_NE(texts.isStringExist(lev + ".completed"), nullptr) << lev;
  }
}

TEST_F(DemoLevels, EveryRoomSectionNamesItemsAndObjectsOfItsRoom) {
  for (const Day& day : days_)
    for (const RoomOfDay& r : day.rooms) {
      const std::string where = "day " + std::to_string(day.number) + ", " + r.name;
      ASSERT_TRUE(isFileExist("data:rooms/" + r.name + "/items.ini")) << where;
      const Names have = items(r.name), objects = sectionNames(roomFile(r.name, "objects.ini"));
      for (const std::string& item : r.mustBe) EXPECT_TRUE(have.count(item)) << where << " demands " << item;
      for (const std::string& item : r.mustNot) EXPECT_TRUE(have.count(item)) << where << " refuses " << item;
      for (const std::string& object : r.hidden) EXPECT_TRUE(objects.count(object)) << where << " hides " << object;
      ASSERT_EQ(r.itemsCount.size(), 3u) << where;
      // The panel's list has room for nine lines (a text may take two); the bonus item's
      // button below the list takes the room of one.
      int lines = 0;
      for (const std::string& count : r.itemsCount) lines += std::stoi(count);
      for (const std::string& item : r.mustBe) lines += flagged(roomFile(r.name, "items.ini"), item, "Bonus") ? 1 : 0;
      EXPECT_LE(lines, 9) << where << ": the list runs out of the panel";
    }
}

// A clue, bonus or find-once item is gone for good once found: a later day cannot have it.
TEST_F(DemoLevels, AFindOnceItemIsDemandedOnOneDayAtMost) {
  std::map<std::string, int> demandedOn;
  for (const Day& day : days_)
    for (const RoomOfDay& r : day.rooms)
      for (const std::string& item : r.mustBe) {
        aOptionsFile& f = roomFile(r.name, "items.ini");
        if (!flagged(f, item, "Clue") && !flagged(f, item, "Bonus") && !flagged(f, item, "FindOnce")) continue;
        auto seen = demandedOn.emplace(r.name + "." + item, day.number);
        EXPECT_TRUE(seen.second) << r.name << "." << item << " on day " << seen.first->second << " and day "
                                 << day.number;
      }
}

// ... and is refused on every earlier day of its room: a random pick could take it before its
// day, which would then lack it and the card it earns.
TEST_F(DemoLevels, AFindOnceItemIsRefusedBeforeItsDay) {
  for (size_t d = 0; d < days_.size(); ++d)
    for (const RoomOfDay& r : days_[d].rooms)
      for (const std::string& item : r.mustBe) {
        aOptionsFile& f = roomFile(r.name, "items.ini");
        if (!flagged(f, item, "Clue") && !flagged(f, item, "FindOnce")) continue;
        for (size_t e = 0; e < d; ++e) {
          const RoomOfDay* earlier = days_[e].room(r.name);
          if (!earlier) continue;
          EXPECT_NE(std::find(earlier->mustNot.begin(), earlier->mustNot.end(), item), earlier->mustNot.end())
              << r.name << "." << item << " (day " << days_[d].number << ") may be picked on day "
              << days_[e].number;
        }
      }
}

// The day's closing words count the clues found: every day demands one.
TEST_F(DemoLevels, EveryDayDemandsAClue) {
  for (const Day& day : days_) {
    int clues = 0;
    for (const RoomOfDay& r : day.rooms)
      for (const std::string& item : r.mustBe) clues += flagged(roomFile(r.name, "items.ini"), item, "Clue") ? 1 : 0;
    EXPECT_GE(clues, 1) << "day " << day.number;
  }
}

TEST_F(DemoLevels, EveryCardCanBeEarnedOnItsDayAndOnlyOnce) {
  std::map<std::string, int> cardDay;
  for (const Day& day : days_) {
    const std::string lev = "day " + std::to_string(day.number);
    EXPECT_FALSE(day.cards.empty()) << lev;
    // A day may end only when every room is clear: one ended with items left over ends before
    // its last room is, and that room's card is never earned.
    EXPECT_EQ(day.randomLeft, 0) << lev;
    for (const Card& card : day.cards) {
      // A card unlocked once is never unlocked again: a later day's key of that name is dead.
      auto first = cardDay.emplace(card.name, day.number);
      EXPECT_TRUE(first.second) << card.name << " on day " << first.first->second << " and " << lev;
      EXPECT_TRUE(isFileExist("data:images/cluecards/" + card.name + ".png")) << card.name;
      EXPECT_TRUE(isFileExist("data:images/cluecards/large/" + card.name + ".jng")) << card.name;
      EXPECT_FALSE(card.rooms.empty()) << card.name;
      for (const std::string& room : card.rooms)
        EXPECT_NE(day.room(room), nullptr) << lev << ": " << card.name << " in " << room;
      // The condition's item must be on the room's list, so it must be demanded there.
      for (const std::string& condition : card.conditions) {
        const size_t dot = condition.find('.');
        ASSERT_NE(dot, std::string::npos) << condition;
        const RoomOfDay* room = day.room(condition.substr(1, dot - 1));
        ASSERT_NE(room, nullptr) << lev << ": " << card.name << " waits in another day's room: " << condition;
        const std::string item = condition.substr(dot + 1);
        EXPECT_TRUE(std::find(room->mustBe.begin(), room->mustBe.end(), item) != room->mustBe.end())
            << lev << ": " << card.name << " waits for an item not demanded: " << condition;
      }
    }
  }
}

std::string guiScript() {
  unsigned size = 0;
  unsigned char* bytes = file_readFullAndMalloc("data:gui/main.agui", &size);
  std::string script(reinterpret_cast<char*>(bytes), size);
  delete[] bytes;
  return script;
}

// The pages of the evidence room in the GUI script: page name to its pieces.
std::map<std::string, Lines> evidencePages() {
  std::istringstream script(guiScript());
  std::map<std::string, Lines> pages;
  int depth = -1;  // inside "evidence_room": 0 its body, 1 a page's
  std::string page;
  for (std::string line; std::getline(script, line);) {
    std::istringstream words(line);
    std::string kind, name;
    words >> kind >> name;
    if (depth < 0) {
      if (kind == "staticimage" && name == "evidence_room") depth = 0;
      continue;
    }
    if (kind == "{") continue;
    if (kind == "}") {
      if (--depth < 0) break;
      continue;
    }
    if (depth == 0 && kind == "widget") {
      page = name;
      pages[page];
    } else if (depth == 1 && kind == "evidence") {
      pages[page].push_back(name);
    }
    // The block that follows this line opens one level deeper.
    if (kind == "widget" || kind == "evidence") ++depth;
  }
  return pages;
}

// The card room keeps every card earned in the game, each in a slot of its own (a direct
// child of "card_room" with tag 1).
TEST_F(DemoLevels, TheCardRoomHasASlotForEveryCardOfTheGame) {
  Names cards;
  for (const Day& day : days_)
    for (const Card& card : day.cards) cards.insert(card.name);
  std::istringstream script(guiScript());
  size_t slots = 0;
  bool found = false;
  int depth = 0;  // 1 in the body of "card_room", 2 in a child's
  for (std::string line; std::getline(script, line);) {
    std::istringstream words(line);
    std::string kind, value;
    words >> kind >> value;
    if (!found) {
      found = kind == "widget" && value == "card_room";
      continue;
    }
    if (kind == "{") ++depth;
    if (kind == "}" && --depth == 0) break;
    if (depth == 2 && kind == "Tag" && value == "1") ++slots;
  }
  ASSERT_TRUE(found);
  EXPECT_GE(slots, cards.size());
}

TEST_F(DemoLevels, EveryEvidencePieceIsAnItemOfItsRoomByDayOrByNightWithItsComment) {
  aLocaleServer texts;
  texts.addLocaleFile("data:loc/main.txt");
  const std::map<std::string, Lines> pages = evidencePages();
  ASSERT_FALSE(pages.empty());
  for (const auto& page : pages) {
    Names have = items(page.first);
    if (isFileExist("data:rooms/" + page.first + kNight + "/items.ini")) {
      const Names night = items(page.first + kNight);
      have.insert(night.begin(), night.end());
    }
    EXPECT_FALSE(page.second.empty()) << page.first;
    for (const std::string& piece : page.second) {
      EXPECT_TRUE(have.count(piece)) << page.first << " has no item " << piece;
      EXPECT_NE(texts.isStringExist("evd." + page.first + "." + piece), nullptr) << page.first << "." << piece;
    }
  }
}

}  // namespace
