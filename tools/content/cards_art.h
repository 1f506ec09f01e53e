#pragma once
// The clue cards and the evidence of the demo: the card room's and the evidence room's
// interface, texts and interface pictures (gen_cards.cpp), joined into the game's GUI script,
// main texts and global images by gen_game_gui.cpp; the cards', evidence and room pictures
// are written by gen_cards.cpp's own generator.
#include <string>
#include <vector>

#include "map_art.h"
#include "paint.h"

namespace cardsart {

std::string cardsScript();
std::string cardsTexts();
std::vector<mapart::NamedImage> cardsImages();

}  // namespace cardsart
