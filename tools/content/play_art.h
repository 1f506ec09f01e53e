#pragma once
// The play screens' windows that gen_game_gui.cpp puts into the global image list, the GUI
// script and the main texts (gen_play_gui.cpp): the message boxes, the in-game menu and its
// exit confirmation, the help with its pages, and the tip balloon.
#include <string>
#include <vector>

#include "map_art.h"
#include "paint.h"

namespace playart {

// The boxes' full-length paper and their lower edges, the tip balloon's four looks.
std::vector<mapart::NamedImage> playImages();
// Their script: the tip styles, the message boxes, "ingame_menu", "confirm_save_exit",
// "gamehelp" and "game_tip".
std::string playStyles();
std::string playScript();
// The locale lines of these windows and of the tips, CRLF-terminated.
std::string playTexts();

}  // namespace playart
