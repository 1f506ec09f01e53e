#pragma once
// The clue cards and evidence of the demo levels: each level's "CardsOrder" (a card per key,
// the rooms whose clearing earns it and "+room.item" conditions) and the evidence pieces
// each room's page holds (an item of the room's items.ini, its sketch and its comment).
namespace cards_manifest {

struct LevelCards {
  int level;
  const char* cardsOrder;  // the section's body
};

inline constexpr LevelCards kLevelCards[] = {
    {1, "envelope=study +study.letter\nring=kitchen\n"},
    {2, "atlas=library +library.map\negg=kitchen\numbrella=study\n"},
    {3, "dagger=library +library.dagger\nsovereign=study\nbasket=kitchen +kitchen.egg\n"},
};

struct Card {
  const char* name;
  unsigned glyph;  // the sketch
  const char* caption;
};

inline constexpr Card kCards[] = {
    {"envelope", 0x2709, "The envelope"}, {"ring", 0x1F48D, "A lady's ring"}, {"atlas", 0x1F5FA, "The old map"},
    {"egg", 0x1F95A, "An odd egg"},       {"umbrella", 0x1F302, "A wet umbrella"}, {"dagger", 0x1F5E1, "The dagger"},
    {"sovereign", 0x1FA99, "A gold sovereign"}, {"basket", 0x1F9FA, "The basket"},
};

struct Piece {
  const char* room;
  const char* item;
  unsigned glyph;
  const char* comment;
};

inline constexpr Piece kPieces[] = {
    {"study", "letter", 0x1F4DC, "Unsigned, in a hand that slopes to the left. Whoever wrote it knew the study well."},
    {"study", "key", 0x1F5DD, "The padlock's key, kept in the study. Only the family had it."},
    {"study", "envelope", 0x2709, "Postmarked in the village the day before the theft."},
    {"kitchen", "ring", 0x1F48D, "A lady's ring, hidden in the kitchen. Not the cook's."},
    {"kitchen", "egg", 0x1F95A, "An egg where no hen has laid. Someone wanted the basket full."},
    {"library", "atlas", 0x1F4D6, "The atlas falls open at the coast: the boathouse is marked in pencil."},
    {"library", "map", 0x1F5FA, "A map of the grounds, with a path drawn to the boathouse."},
    {"library", "dagger", 0x1F5E1, "A dagger behind the panel, its blade still bright."},
};

inline constexpr const char* kRooms[] = {"study", "kitchen", "library"};

}  // namespace cards_manifest
