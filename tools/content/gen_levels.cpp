// The level files "levels/01.ini" to "08.ini": the clock, the hints and the slack of each
// day, then a section "Room.<room>" per room of the day with the body the room generators
// fit to their items (rooms_manifest.h), the day's clue cards (cards_manifest.h) and its
// bonus round (bonus_manifest.h); and the days' texts of "loc/levels.txt": the inspector's
// note on the map and his word when the search is done. From day to day the clock shortens,
// the hints and the slack shrink and the lists grow as far as the panel holds them; days
// four, six and eight are searched by night.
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
  // Listed items that may stay unfound: none, since a day ended before its last room is clear
  // would keep that room's clue card from the player.
  int randomLeft;
  const char* comment;
  const char* title;      // the inspector's note on the map
  const char* completed;  // the inspector's word when the day's search is done (%d: the clues found)
};

const Level kLevels[] = {
    {1, 900, 5, 0, "; Day one: the study and the kitchen.\n",
     "Lady Wyckholt's brooch vanished during the night, and every door was locked. Someone in this house knows "
     "where it went: I shall begin with the study and the kitchen.",
     "A good day's work (clues found: %d), and the letter is the best of them. Whoever wrote it knew the house well. "
     "Tomorrow we look further."},
    {2, 840, 4, 0, "; Day two: the study and the kitchen again, and the locked library.\n",
     "The second day. Search the rooms again, and keep an eye on the library: the butler keeps it locked, and I "
     "should like to know why.",
     "The library has given up its secret. Clues found today: %d. The butler will have some questions to answer."},
    {3, 840, 4, 0, "; Day three: all three rooms again, and what moves in them.\n",
     "The third day. This house is never still: drawers, panels, even the birds at the window. Watch what moves, "
     "and look where it leads.",
     "The drawer, the basket, the dancers and the panel (clues found: %d), and still no brooch. Whoever hides it moves "
     "while the house sleeps. Tonight I keep watch."},
    {4, 780, 4, 0, "; Day four, by night: the three rooms after dark.\n",
     "The first night. The lamps are out and the house pretends to sleep, but a candle crossed the study at "
     "eleven. Search by lamplight and see who carried it.",
     "A long night. Clues found: %d. Someone searched these rooms before me, drawer by drawer. The thief is not the only "
     "one who wants that brooch."},
    {5, 750, 3, 0, "; Day five: the three rooms by daylight, and Edmund's debts.\n",
     "Daylight again. The cook says Master Edmund owes money in the village: dice, cards and worse. Search the "
     "three rooms for what his debts have left behind.",
     "Clues found by daylight: %d. Edmund's debts are real, and so is the buyer at the boathouse. But Edmund has not got "
     "the brooch: he is searching for it himself."},
    {6, 720, 3, 0, "; Day six: the study by day, the library and the kitchen by night.\n",
     "Edmund and Mary were seen on the boathouse path. By day the study's telescope watches the lake; by night "
     "I watch the library and the kitchen.",
     "Clues found: %d, and the ring is explained: Edmund means to marry Mary, in secret. They wanted to run away, not to "
     "steal. Then who holds the brooch?"},
    {7, 690, 2, 0, "; Day seven: the three rooms by daylight, and the butler's keys.\n",
     "The seventh day. Only the butler holds every key in this house, the safe's among them. Search the rooms he "
     "keeps, and mind his silver and his lamp.",
     "Clues found: %d, and the oil lamp leads to the butler's pantry. His pocket book holds the safe's combination. Let "
     "us see what the safe holds."},
    {8, 630, 2, 0, "; Day eight, by night: the last watch in the three rooms.\n",
     "The safe held the old master's pistols and nothing more. The last night: the butler walks the house at two "
     "with his lamp. Search the dark rooms once more.",
     "Every room has told its part (clues found: %d), and the library clock stopped at two. One thing is left before I "
     "name anyone: Edmund's trick watch."},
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
        for (const auto& more : bonus.more) texts += lev + "." + more.suffix + " \"" + more.text + "\"\r\n";
      }
    char name[32];
    std::snprintf(name, sizeof name, "gameres/levels/%02d.ini", l.number);
    content::write(root, name, ini);
    texts += "lev" + std::to_string(l.number) + ".title \"" + l.title + "\"\r\n";
    texts += "lev" + std::to_string(l.number) + ".completed \"" + l.completed + "\"\r\n";
  }
  content::write(root, "gameres/loc/levels.txt", texts);
}

}  // namespace

CONTENT_GENERATOR(levels, generate);
