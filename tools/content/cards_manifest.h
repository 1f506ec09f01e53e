/*
 * Three compile-time tables joined by name rather than by index: a key in a level's order finds
 * its picture and caption in the card table, and a room and item pair finds its sketch and comment
 * in the evidence table. The compiler checks none of these names, so a renamed card or item has to
 * be changed in every table that uses it. Being inline constexpr, each table is one object shared
 * by all the sources that include the header.
 */
#pragma once
// The clue cards and evidence of the demo levels: each level's "CardsOrder" (a card per key,
// the rooms whose clearing earns it and "+room.item" conditions) and the evidence pieces
// each room's page holds (an item of the room's items.ini or of its night room's, its sketch
// and its comment). A card is earned once in the game: every key names a card of its own.
namespace cards_manifest {

// The number of a level and the text of its section; the cards a level gives are known only by
// reading that text.
struct LevelCards {
  int level;
  // One line a card: the key, "=", the room, then the conditions after a space. "basket=kitchen
  // +kitchen.egg" gives the basket card for the kitchen, with the egg as its condition;
  // "ring=kitchen" has no condition. Night rooms appear under their own names, such as
  // "study_night".
  const char* cardsOrder;  // the section's body
};

// The 23 keys here are the 23 names of kCards, each used once, so a new key needs a row there too.
// Every "+room.item" condition also has its piece in kPieces, filed under the room's name without
// "_night": "library_night.cobweb" is the row "library", "cobweb".
inline constexpr LevelCards kLevelCards[] = {
    {1, "envelope=study +study.letter\nring=kitchen\n"},
    {2, "atlas=library +library.map\negg=kitchen\numbrella=study\n"},
    {3, "dagger=library +library.dagger\nsovereign=study\nbasket=kitchen +kitchen.egg\n"},
    {4, "gloves=study_night +study_night.gloves\nmousetrap=kitchen_night +kitchen_night.mousetrap\n"
        "cobweb=library_night +library_night.cobweb\n"},
    {5, "dice=study +study.dice\nbottle=kitchen +kitchen.bottle\naccounts=library +library.pages\n"},
    {6, "telescope=study +study.telescope\noldkey=library_night +library_night.oldkey\n"
        "candle=kitchen_night +kitchen_night.candle\n"},
    {7, "watch=study +study.watch\nsilver=kitchen +kitchen.cutlery\nlamp=library +library.lamp\n"},
    {8, "alarm=study_night +study_night.alarm\nspoon=kitchen_night +kitchen_night.spoon\n"
        "mantelclock=library_night +library_night.mantelclock\n"},
};

struct Card {
  // Matches a key of cardsOrder letter for letter. It need not be an item's name: the card
  // "accounts" depends on the item "pages", and "silver" on "cutlery".
  const char* name;
  // A Unicode code point, not a character: many lie above 0xFFFF, as 0x1F48D does, and would not
  // fit in 16 bits.
  unsigned glyph;  // the sketch
  const char* caption;
};

// Rows follow the order in which the keys appear in kLevelCards, level by level, which makes a
// missing card easy to spot.
inline constexpr Card kCards[] = {
    {"envelope", 0x2709, "The envelope"}, {"ring", 0x1F48D, "A lady's ring"}, {"atlas", 0x1F5FA, "The old map"},
    {"egg", 0x1F95A, "An odd egg"},       {"umbrella", 0x1F302, "A wet umbrella"}, {"dagger", 0x1F5E1, "The dagger"},
    {"sovereign", 0x1FA99, "A gold sovereign"}, {"basket", 0x1F9FA, "The basket"},
    {"gloves", 0x1F9E4, "Gloves in the dark"}, {"mousetrap", 0x1FAA4, "The sprung trap"},
    {"cobweb", 0x1F578, "A torn cobweb"},      {"dice", 0x1F3B2, "Edmund's dice"},
    {"bottle", 0x1F37E, "The empty bottle"},   {"accounts", 0x1F4D2, "The accounts"},
    {"telescope", 0x1F52D, "The telescope"},   {"oldkey", 0x1F5DD, "The boathouse key"},
    {"candle", 0x1F56F, "Mary's candle"},      {"watch", 0x23F1, "A trick watch"},
    {"silver", 0x1F374, "The silver"},         {"lamp", 0x1FA94, "The butler's lamp"},
    {"alarm", 0x23F0, "Set for two"},          {"spoon", 0x1F944, "The missing spoon"},
    {"mantelclock", 0x1F570, "Two o'clock"},
};

struct Piece {
  // The day room's name even for an item found at night, so that one page gathers both.
  const char* room;
  const char* item;
  unsigned glyph;
  const char* comment;
};

// The rows are not grouped by room: study rows come before, between and after those of the kitchen
// and the library, so a room's pieces are found by comparing `room`, not by taking a range.
// Sketches don't identify a piece, since "sovereign" and "coin" share 0x1FA99. A card and a piece
// of the same name may differ in sketch, as the two umbrellas do.
inline constexpr Piece kPieces[] = {
    {"study", "letter", 0x1F4DC, "Unsigned, in a hand that slopes to the left. Whoever wrote it knew the study well."},
    {"study", "key", 0x1F5DD, "The padlock's key, kept in the study. Only the family had it."},
    {"study", "envelope", 0x2709, "Postmarked in the village the day before the theft."},
    {"kitchen", "ring", 0x1F48D, "A lady's ring, hidden in the kitchen. Not the cook's."},
    {"kitchen", "egg", 0x1F95A, "An egg where no hen has laid. Someone wanted the basket full."},
    {"library", "atlas", 0x1F4D6, "The atlas falls open at the coast: the boathouse is marked in pencil."},
    {"library", "map", 0x1F5FA, "A map of the grounds, with a path drawn to the boathouse."},
    {"library", "dagger", 0x1F5E1, "A dagger behind the panel, its blade still bright."},
    {"study", "umbrella", 0x2602, "Still wet at noon: someone walked in the garden in the rain last night."},
    {"study", "sovereign", 0x1FA99, "A sovereign hidden in the drawer: a payment, or the first of one."},
    {"study", "dice", 0x1F3B2, "Edmund's dice. One of them is loaded: it always falls on six."},
    {"study", "coin", 0x1FA99, "Three sovereigns under the cushions: the winnings of a card game, by the smell of cigars."},
    {"study", "telescope", 0x1F52D, "Turned to the lake. From this window one sees the boathouse door."},
    {"study", "watch", 0x23F1, "Edmund's pocket watch, left in the study. Its case is too thick for the works inside it."},
    {"study", "pen", 0x1F58B, "The butler's pen: the same violet ink as the unsigned letter."},
    {"kitchen", "bottle", 0x1F37E, "The master's best port, emptied in the night. Edmund drinks when he has lost."},
    {"kitchen", "cutlery", 0x1F374, "The butler's silver, polished this morning. One spoon short."},
    {"library", "pages", 0x1F4C4, "Torn from the household accounts: small sums paid out, in the butler's hand, to Edmund's creditors."},
    {"library", "lamp", 0x1FA94, "The butler's lamp, its wick burnt low. He walks the house long after the others sleep."},
    {"library", "bookmark", 0x1F516, "Marks a page on old locks and safes. Someone has studied it closely."},
    {"study", "gloves", 0x1F9E4, "A man's gloves, left by the desk in the night: whoever searched here wanted no prints."},
    {"study", "brandy", 0x1F943, "Edmund's brandy, still warm. He searched the study himself, and did not find it."},
    {"study", "slipper", 0x1F97F, "A lady's slipper on the study rug: Mary came this way in the night, in a hurry."},
    {"study", "glasses", 0x1F453, "The butler's spectacles, left under the lamp. He reads late, and not only the papers."},
    {"study", "alarm", 0x23F0, "The butler's alarm clock, set for two in the morning."},
    {"kitchen", "mousetrap", 0x1FAA4, "Sprung, and nothing caught: someone trod on it in the dark and said nothing."},
    {"kitchen", "candle", 0x1F56F, "Mary's candle. She lights the boathouse path for Edmund."},
    {"kitchen", "spoon", 0x1F944, "The silver spoon missed from the pantry, its handle bent from prising at a clock's dial."},
    {"library", "cobweb", 0x1F578, "Torn behind the third shelf: a hand reached in there, and not the maid's duster."},
    {"library", "oldkey", 0x1F5DD, "The old key to the boathouse, hung back on the wrong hook."},
    {"library", "mantelclock", 0x1F570, "Stopped at two, the hour the butler walks, and heavier than its works: something lies behind the dial."},
};

// Every `room` in kPieces is one of these three; a piece filed under another name would belong to
// no room listed here.
inline constexpr const char* kRooms[] = {"study", "kitchen", "library"};

}  // namespace cards_manifest
