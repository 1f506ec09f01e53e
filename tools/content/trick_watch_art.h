#pragma once
// The trick watch's sounds, for the main sound list (gen_game_sounds.cpp).
#include <string>

namespace trickwatchart {

// Writes "trick_watch_match" and "trick_watch_open" into gameres/sounds/ and returns their
// lines of SoundList.txt.
std::string trickWatchSounds(const std::string& root);

}  // namespace trickwatchart
