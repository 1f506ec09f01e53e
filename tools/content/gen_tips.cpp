// The tips file "tips.ini": the balloon's fade and close-anywhere times, then one section per
// tip the game asks for, with how often it may appear. Their texts are "tip." + name in
// loc/main.txt (gen_play_gui.cpp); an item's own tip texts are the rooms' (gen_rooms.cpp).
#include <string>

#include "content.h"

namespace {

const char* const kTips =
    "; The tips: how long a balloon fades in and out, and from when a click anywhere closes it;\n"
    "; then each tip with its balloon quarter (-1: from the point), its showings per level and the\n"
    "; number of levels it appears in (-1: no limit).\n"
    "[General]\n"
    "FadeTime=0.3\n"
    "CloseAnywhereTime=0.7\n"
    "; The map's clock, on the first day only.\n"
    "[clock]\n"
    "TimesPerLevel=1\n"
    "LevelsCount=1\n"
    "; The list on entering a room: once a day, on the first two days.\n"
    "[items_list]\n"
    "TimesPerLevel=1\n"
    "LevelsCount=2\n"
    "[player_stuck]\n"
    "TimesPerLevel=2\n"
    "[hints_disabled_here]\n"
    "TimesPerLevel=1\n"
    "LevelsCount=3\n"
    "; The evidence room's pointers to its list and to a piece, once a day.\n"
    "[evidence_room_click_room]\n"
    "TimesPerLevel=1\n"
    "[evidence_room_click_clue]\n"
    "TimesPerLevel=1\n"
    "[evidence_room_intro]\n"
    "TimesPerLevel=1\n"
    "LevelsCount=1\n"
    "; An item's own tip, and its empty container's: each item shows its tip once a visit.\n"
    "[item]\n"
    "[container]\n";

void generate(const std::string& root) { content::write(root, "gameres/tips.ini", kTips); }

}  // namespace

CONTENT_GENERATOR(tips, generate);
