#pragma once
// What the chocolate box (gen_bonus_chocolates.cpp) adds to the main sound list.
#include <string>

namespace chocolatesart {

// Writes the box's sounds into gameres/sounds/ and returns their lines of SoundList.txt.
std::string chocolatesSounds(const std::string& root);

}  // namespace chocolatesart
