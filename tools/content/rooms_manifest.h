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
// Each list holds 7 or 8 counted items, the bonus item aside.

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
     "MustNotBeItems=sovereign\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 1,
     "MustBeItems=ring\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"},
    {"study", 2,
     "MustBeItems=umbrella\n"
     "ItemsCount=2 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 2,
     "MustBeItems=egg\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
    {"library", 2,
     "MustBeItems=spider, atlas, map\n"
     "ItemsCount=3 3 2\n"
     "CompositeLimit=3\n"
     "Hidden=1\n"},
    {"study", 3,
     "MustBeItems=sovereign\n"
     "ItemsCount=2 3 2\n"
     "CompositeLimit=3\n"},
    {"kitchen", 3,
     "MustBeItems=egg\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
    {"library", 3,
     "MustBeItems=couple, dagger\n"
     "ItemsCount=3 2 2\n"
     "CompositeLimit=3\n"},
};

}  // namespace rooms_manifest
