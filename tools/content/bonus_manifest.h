#pragma once
// The bonus round that ends each day: the body of the level file's "BonusRound" section
// ("Class" and the round's own keys) and the day's two texts of the round, the notebook's
// "lev<N>.bonus_desc" and the completion message's "lev<N>.bonus_completed".
namespace bonus_manifest {

struct BonusSection {
  int level;
  const char* body;
  const char* desc;
  const char* completed;
};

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
};

}  // namespace bonus_manifest
