#pragma once
// What the safe of day seven adds to the shared files: its sounds for the main sound list.
#include <string>

namespace safeart {

// Writes the safe's sounds into gameres/sounds/ and returns their lines of SoundList.txt.
std::string safeSounds(const std::string& root);

}  // namespace safeart
