#pragma once
// The pieces the sound effects are synthesized from: mono signals of doubles in about -1..1,
// a fixed noise source, damped sines and filtered noise bursts, and the step from a signal to
// a 16-bit WAV file and its line of the sound list.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

constexpr double kPi = 3.14159265358979323846;
// The effects' sample rate.
constexpr int kRate = 44100;

using Signal = std::vector<double>;

// A fixed noise source in -1..1, so that every build writes the same bytes.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};

Signal silence(double seconds, int rate = kRate);
// 16-bit samples scaled so that the loudest is `peak` of full scale.
std::vector<int16_t> toPcm(const Signal& s, double peak);

// Noise through a one-pole low-pass of coefficient k (0..1), added at kRate from `at` seconds
// to the end of `s`, rising in `attack` seconds and dying by `decay` a second.
void noiseBurst(Signal& s, double at, double k, double attack, double decay, double gain, uint32_t seed);

// A damped sine: from `at` seconds at `hz`, dying by `decay` a second.
struct Ring {
  double at, hz, decay, gain;
};
// A noiseBurst's arguments.
struct Burst {
  double at, k, attack, decay, gain;
  uint32_t seed;
};

// Damped sines added at kRate from `at` seconds to the end of a signal, each rising in
// `attack` seconds: one generator's clicks, knocks and rings, which share one attack.
struct Ringer {
  double attack;
  void operator()(Signal& s, double at, double hz, double decay, double gain) const;
  // `seconds` of the rings, then the bursts added over them.
  Signal strike(double seconds, const std::vector<Ring>& rings, const std::vector<Burst>& bursts = {}) const;
};

// Writes "gameres/sounds/NAME.wav" (mono) and returns its line of the sound list.
std::string writeSound(const std::string& root, const std::string& name, const std::vector<int16_t>& pcm, int rate,
                       const char* volume);

struct Effect {
  const char* name;
  const char* volume;
  Signal signal;
};
// Each effect written at `peak`; their lines of the sound list.
std::string writeEffects(const std::string& root, const std::vector<Effect>& effects, int rate = kRate,
                         double peak = 0.8);

}  // namespace synth
