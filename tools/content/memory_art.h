#pragma once
// What the memory match adds to the shared files (gen_bonus_memory.cpp): its sounds for the
// main sound list.
#include <string>

namespace memoryart {

// Writes the round's sounds into gameres/sounds/ and returns their lines of SoundList.txt.
std::string memorySounds(const std::string& root);

}  // namespace memoryart
