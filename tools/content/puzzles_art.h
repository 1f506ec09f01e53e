#pragma once
// What the letter decoding and the radio add to the shared files (gen_bonus_puzzles.cpp):
// the pieces' shadow picture and style and the radio's subtitle template for the GUI
// script, and their sounds for the main sound list.
#include <string>
#include <vector>

#include "map_art.h"

namespace puzzlesart {

// "puzzle_shadow", for the global image list.
std::vector<mapart::NamedImage> puzzleImages();
// The style "shadow" and the template "assemble_radio_subtitles".
std::string puzzleScript();
// Writes the puzzles' sounds into gameres/sounds/ and returns their lines of SoundList.txt.
std::string puzzleSounds(const std::string& root);

}  // namespace puzzlesart
