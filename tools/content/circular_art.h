#pragma once
// What the rings round (gen_bonus_circular.cpp) adds to the main sound list.
#include <string>

namespace circularart {

// Writes the rings' sounds into gameres/sounds/ and returns their lines of SoundList.txt.
std::string circularSounds(const std::string& root);

}  // namespace circularart
