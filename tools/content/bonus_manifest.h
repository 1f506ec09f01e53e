/*
 * A constant table whose rows each tie a day's number to the round that ends it and to the words
 * shown around that round. The vector in each row means the table is built at run time, before it
 * is first read, and not by the compiler. A const array at namespace scope is private to each
 * source that includes the header, so each one holds its own copy.
 */
#pragma once
// The bonus round that ends each day: the body of the level file's "BonusRound" section
// ("Class" and the round's own keys) and the day's two texts of the round, the notebook's
// "lev<N>.bonus_desc" and the completion message's "lev<N>.bonus_completed"; a round that
// reads more texts of its day lists them in `more`.
#include <vector>

namespace bonus_manifest {

// A further text of a day's round: "lev<N>." + suffix.
struct BonusText {
  // The part after the dot: "bonus_desc_2" in the row of day 4 stands for the key
  // "lev4.bonus_desc_2".
  const char* suffix;
  const char* text;
};

struct BonusSection {
  int level;
  // Key=value lines without the section's header. Each line ends in "\n", the last one included,
  // so that text appended after the body starts on a line of its own.
  const char* body;
  const char* desc;
  const char* completed;
  // The empty default lets a row end after `completed`; only day 4 fills the list.
  std::vector<BonusText> more = {};
};

// One row a day, 1 to 8 in order, each body opening with its Class line. Texts and bodies depend
// on each other: Code=18,19,14,17,12 in day 7 spells STORM when A counts as 0 (S 18, T 19, O 14, R
// 17, M 12), the word its description gives away, so the two change together.
const BonusSection kBonusSections[] = {
    {1, "Class=AssembleLetter\nLetter=letter1\n",
     "Someone tore this letter up and threw it in the study's grate. Click a piece to pick it up, turn it with a "
     "right click or Space, and click again to lay it in its place.",
     "The letter is whole again. It is addressed to the master of the house, and it is not signed."},
    {2, "Class=DecodeLetter\nLetter=letter2\n",
     "A letter in the butler's hand, with words cut out of it. Click a word piece to pick it up and click again to lay "
     "it in its gap. Not every piece belongs to this letter.",
     "Every gap is filled: someone was to meet Edmund by the boathouse at midnight."},
    {3, "Class=AssembleRadio\n",
     "The workshop's wireless set lies in parts. Click a part to take it and click again to fit it in the "
     "cabinet. Not every part on the bench belongs to it.",
     "The set is whole again and the valves are warming up. Listen."},
    {4, "Class=ChocolatesPuzzle\n",
     "Someone has been at Lady Wyckholt's chocolates. Click two of them to swap them; the card below the box shows "
     "where each belongs.",
     "The white praline splits under the blade. Folded small inside it, in silver paper: a note that says "
     "'Boathouse, Thursday, after dark'. Somebody means to sell something.",
     {{"bonus_candies_ordered",
       "Every chocolate is back in its cup. But one of them has been cut open and sealed again: take the knife and "
       "see what it hides."},
      {"bonus_desc_2",
       "One chocolate was cut open and sealed again. Take the knife and click it on that chocolate."}}},
    {5, "Class=CircularPuzzle\nCirclesCount=4\nRadius0=70\nRadiusDelta=60\n",
     "A lock of engraved rings in the study's panelling. Hold the button on a ring and turn it; let go when the "
     "compass stands upright under the marker.",
     "The rings click home and the panel swings open: a purse of sovereigns and a bundle of notes of hand, every "
     "one signed by Edmund."},
    {6, "Class=MemoryMatch\nImage=tiles.png\n",
     "Mary's cards lie face up on the card table, two of each picture. Click two cards that match to turn them "
     "over; a wrong pair is let go. Find all twelve pairs.",
     "The last pair is turned. Under it lies a note in Mary's hand: the chapel, Sunday, at eight."},
    {7, "Class=OpenSafe\nCode=18,19,14,17,12\n",
     "The butler's pocket book gives the safe's word: STORM. Drag the dial's rim round to each letter in turn and "
     "let go.",
     "The safe opens on the old master's duelling pistol in its leather case, and nothing more. Whatever the "
     "butler hides, it is not in here."},
    {8, "Class=OpenTrickWatch\n",
     "Edmund's trick watch will not open. Jewels light up round its dial: drag the minute hand round to set "
     "each hour they show, in turn, letting go at each.",
     "The case springs open. Inside the lid is a photograph of Mary, engraved 'E. from M.': the watch was a "
     "lover's gift, not a thief's prize."},
};

}  // namespace bonus_manifest
