#pragma once
// The bonus room's interface, which gen_game_gui.cpp puts into the global image list, the
// GUI script and the main texts (gen_bonus_gui.cpp): the blinking continue button, the skip
// button and its confirmation, the intro picture "bonus_round" and the torn letter's frame.
#include <string>
#include <vector>

#include "map_art.h"
#include "paint.h"

namespace bonusart {

std::vector<mapart::NamedImage> bonusImages(paint::Typesetter& type);
// The style "assemble_letter_frame".
std::string bonusStyles();
// "finalize_bonus_round", "skip_bonus_round" and "confirm_skip_dialog".
std::string bonusScript();
// The locale lines of these widgets, CRLF-terminated.
std::string bonusTexts();

}  // namespace bonusart
