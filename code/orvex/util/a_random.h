#pragma once
// Random numbers over the C library generator.
#include <cstdlib>

inline void a_srand(unsigned int seed) { std::srand(seed); }
inline int a_rand() { return std::rand(); }
// A value in [0, n); an empty range (n == 0) gives 0.
inline unsigned int a_rand(unsigned int n) { return n == 0 ? 0u : unsigned(std::rand()) % n; }
// A value in [min, max); an empty range gives min.
inline int a_rand(int min, int max) { return max <= min ? min : min + std::rand() % (max - min); }
inline float a_randf(float max) { return float(std::rand()) * max / 2147483648.0f; }
inline float a_randf(float min, float max) { return min + (max - min) * float(std::rand()) / 2147483648.0f; }
