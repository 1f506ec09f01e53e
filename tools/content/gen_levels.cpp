// The level files "levels/01.ini" to "03.ini": the clock, the hints and the slack of each
// day, then a section "Room.<room>" per room of the day with the body the room generators
// fit to their items (rooms_manifest.h); and the days' texts of "loc/levels.txt". Day one
// visits the study and the kitchen; day two all three rooms, the library hidden until the
// other two are searched; day three all three rooms, open from the start.
#include <cstdio>
#include <string>

#include "bonus_manifest.h"
#include "cards_manifest.h"
#include "content.h"
#include "rooms_manifest.h"

namespace {

struct Level {
  int number;
  int time;  // seconds on the clock
  int hints;
  int randomLeft;  // listed items that may stay unfound
  const char* comment;
  const char* completed;  // the inspector's word when the day's search is done (%d: the clues found)
};

const Level kLevels[] = {
    {1, 900, 5, 1, "; Day one: the study and the kitchen.\n",
     "A good day's work: %d clues, and the letter is the best of them. Whoever wrote it knew the house well. "
     "Tomorrow we look further."},
    {2, 840, 4, 2, "; Day two: the study and the kitchen again, and the locked library.\n",
     "The library has given up its secret: %d clues today. The butler will have some questions to answer."},
    {3, 900, 4, 2, "; Day three: all three rooms again, and what moves in them.\n",
     "The drawer, the basket, the dancers and the panel: %d clues, and the house has no secrets left. "
     "Tonight I shall name the thief."},
};

void generate(const std::string& root) {
  std::string texts = "\xEF\xBB\xBF; The days' texts\r\n";
  for (const Level& l : kLevels) {
    std::string ini = l.comment;
    ini += "[General]\nTime=" + std::to_string(l.time) + "\nHintsCount=" + std::to_string(l.hints) +
           "\nRandomLeft=" + std::to_string(l.randomLeft) + "\n";
    // The story opens before the first day's search.
    if (l.number == 1) ini += "StartScene=intro\n";
    for (const auto& section : rooms_manifest::kRoomSections)
      if (section.level == l.number) ini += "[Room." + std::string(section.room) + "]\n" + section.body;
    for (const auto& cards : cards_manifest::kLevelCards)
      if (cards.level == l.number) ini += "[CardsOrder]\n" + std::string(cards.cardsOrder);
    for (const auto& bonus : bonus_manifest::kBonusSections)
      if (bonus.level == l.number) {
        ini += "[BonusRound]\n" + std::string(bonus.body);
        const std::string lev = "lev" + std::to_string(l.number);
        if (*bonus.desc) texts += lev + ".bonus_desc \"" + bonus.desc + "\"\r\n";
        if (*bonus.completed) texts += lev + ".bonus_completed \"" + bonus.completed + "\"\r\n";
      }
    char name[32];
    std::snprintf(name, sizeof name, "gameres/levels/%02d.ini", l.number);
    content::write(root, name, ini);
    texts += "lev" + std::to_string(l.number) + ".completed \"" + l.completed + "\"\r\n";
  }
  content::write(root, "gameres/loc/levels.txt", texts);
}

}  // namespace

CONTENT_GENERATOR(levels, generate);
