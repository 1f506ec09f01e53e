#pragma once
// The level sections that fit the demo hidden-object rooms: for each room and level the body
// of the level file's section "Room.<room>" (keys and values, one a line). The level
// generator writes them as they stand; the room generators own the item names they cite.
//
// Level 1: the study demands its bonus rose, the envelope that reveals the letter (a clue) and
// the key for the padlock; the umbrella stays hidden until level 2. The kitchen demands its
// clue ring.
// Level 2: the envelope, letter and ring are find-once and gone; the study demands the
// umbrella, the kitchen the egg for the basket, and the hidden library its bonus spider and
// the atlas that reveals the map (a clue).
// Level 3: every room open; the study demands the sovereign its drawer reveals, the kitchen
// the egg for its basket, the library the dancing couple and the dagger behind its panel.
// The items that wait for a moving object (the sovereign, the couple, the dagger) stay off the
// first day's lists.
// Level 4, the first night: the night rooms demand what the night searcher left: gloves and a
// brandy glass in the study (and its bonus rose), the sprung mousetrap in the kitchen, the
// torn cobweb in the library.
// Level 5, by day: Edmund's dice and coins in the study, the emptied bottle in the kitchen,
// the torn accounts in the library.
// Level 6: the study's telescope by day; by night the library's old key (and its bonus
// spider) and Mary's candle and milk in the kitchen.
// Level 7, by day: Edmund's trick watch and the butler's pen, his silver, his lamp and bookmark.
// Level 8, the last night: the butler's spectacles and alarm clock, the kitchen's missing spoon
// (and its bonus cricket), the library's mantel clock.
// Each list of the first three days holds 7 or 8 counted items, the bonus item aside; from
// day five on 9, or 8 beside a bonus item: the panel holds no more lines (some texts take two).
// Later days make up for it with a shorter clock, fewer hints, less slack and more objects
// to a list (a higher "CompositeLimit"). A bonus or find-once item is demanded on one day
// only: once found it is gone.

namespace rooms_manifest {

struct RoomSection {
  const char* room;
  int level;
  const char* body;
};

inline constexpr RoomSection kRoomSections[] = {
    {"study", 1,
     "MustBeItems=rose, envelope, letter, key\n"
     "HiddenObjects=umbrella\n"
     "MustNotBeItems=sovereign, dice\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 1,
     "MustBeItems=ring\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"study", 2,
     "MustBeItems=umbrella\n"
     "MustNotBeItems=dice\n"
     "ItemsCount=2 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 2,
     "MustBeItems=egg\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
    {"library", 2,
     "MustBeItems=spider, atlas, map\n"
     "MustNotBeItems=dagger, lamp\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"
     "Hidden=1\n"},
    {"study", 3,
     "MustBeItems=sovereign\n"
     "MustNotBeItems=dice\n"
     "ItemsCount=2 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 3,
     "MustBeItems=egg\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
    {"library", 3,
     "MustBeItems=couple, dagger\n"
     "MustNotBeItems=lamp\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
    {"study_night", 4,
     "MustBeItems=rose, gloves, brandy\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen_night", 4,
     "MustBeItems=mousetrap\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"library_night", 4,
     "MustBeItems=cobweb\n"
     "MustNotBeItems=oldkey, mantelclock\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"study", 5,
     "MustBeItems=dice, coin\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 5,
     "MustBeItems=bottle\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=3\n"},
    {"library", 5,
     "MustBeItems=pages\n"
     "MustNotBeItems=lamp\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=3\n"},
    {"study", 6,
     "MustBeItems=telescope\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=4\n"},
    {"library_night", 6,
     "MustBeItems=spider, oldkey\n"
     "MustNotBeItems=mantelclock\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=4\n"},
    {"kitchen_night", 6,
     "MustBeItems=candle, milk\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=4\n"},
    {"study", 7,
     "MustBeItems=watch, pen\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=4\n"},
    {"kitchen", 7,
     "MustBeItems=cutlery, spoon\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=4\n"},
    {"library", 7,
     "MustBeItems=lamp, bookmark\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=4\n"},
    {"study_night", 8,
     "MustBeItems=glasses, alarm\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=5\n"},
    {"kitchen_night", 8,
     "MustBeItems=cricket, spoon\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=5\n"},
    {"library_night", 8,
     "MustBeItems=mantelclock\n"
     "ItemsCount=3 4 2\n"
     "CompositeLimit=5\n"},
};

}  // namespace rooms_manifest
