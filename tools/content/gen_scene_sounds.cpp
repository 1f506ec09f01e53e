// The sounds of the rooms' living objects, synthesized: a squeak, chirps, a music box, a
// sliding panel and its latch, a rocket's hiss and a firework's bang; and the picture squash
// the wing beats are drawn with; and the night's sounds: a clock, crickets and an owl.
#include <algorithm>
#include <cmath>

#include "gen_rooms.h"

namespace rooms {

namespace {

constexpr double kPi = 3.14159265358979;

// A tone gliding from f0 to f1 with an attack and an exponential decay, added at `at` seconds.
void tone(std::vector<double>& s, double at, double length, double f0, double f1, double amp, double decay) {
  double phase = 0;
  size_t start = size_t(at * kSoundRate), n = size_t(length * kSoundRate);
  for (size_t i = 0; i < n && start + i < s.size(); ++i) {
    double t = double(i) / kSoundRate, f = f0 + (f1 - f0) * t / length;
    phase += 2 * kPi * f / kSoundRate;
    double env = std::min(1.0, t / 0.004) * std::exp(-t * decay);
    s[start + i] += amp * env * std::sin(phase);
  }
}

}  // namespace

// A clock's tick, a soft tock between, for a slow mantel clock.
std::vector<int16_t> clockTick() {
  std::vector<double> s = synth::silence(2.0, kSoundRate);
  Noise n(77);
  for (int k = 0; k < 2; ++k) {
    size_t at = size_t(k * kSoundRate);
    double hz = k ? 1700 : 2300;
    for (size_t i = 0; i < size_t(0.05 * kSoundRate); ++i) {
      double t = double(i) / kSoundRate;
      s[at + i] += std::exp(-t * 160) * (std::sin(2 * kPi * hz * t) * 0.7 + n.next() * 0.4);
    }
  }
  return toPcm(s, 0.5);
}

std::vector<int16_t> crickets(uint32_t seed) {
  // Trills of quick chirps at 4.5 kHz, a few crickets out of step with each other.
  std::vector<double> s = synth::silence(6.0, kSoundRate);
  Noise n(seed);
  for (int c = 0; c < 3; ++c) {
    const double hz = 4300 + 350 * c, period = 0.9 + 0.25 * c;
    for (double at = 0.1 + 0.3 * (n.next() * 0.5 + 0.5); at + 0.4 < 5.8; at += period + 0.2 * n.next())
      for (int k = 0; k < 4; ++k) tone(s, at + k * 0.045, 0.03, hz, hz * 0.98, 0.5 - 0.1 * c, 60);
  }
  for (size_t i = 0; i < 2000; ++i) {
    s[i] *= double(i) / 2000;
    s[s.size() - 1 - i] *= double(i) / 2000;
  }
  return toPcm(s, 0.35);
}

std::vector<int16_t> owlHoot() {
  // Hoo ... hoo-hoo: low and breathy, the pitch falling a little at each end.
  std::vector<double> s = synth::silence(2.2, kSoundRate);
  const double hoots[][3] = {{0.05, 0.45, 392}, {0.9, 0.2, 370}, {1.2, 0.6, 380}};
  for (const auto& h : hoots) {
    double phase = 0;
    const size_t start = size_t(h[0] * kSoundRate), len = size_t(h[1] * kSoundRate);
    for (size_t i = 0; i < len && start + i < s.size(); ++i) {
      double t = double(i) / double(len), f = h[2] * (1 - 0.06 * t * t);
      phase += 2 * kPi * f / kSoundRate;
      double env = std::sin(kPi * std::min(1.0, t * 1.2)) * (t < 0.83 ? 1 : 0);
      s[start + i] += env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
  }
  return toPcm(s, 0.45);
}

std::vector<int16_t> squeak() {
  std::vector<double> s = synth::silence(0.6, kSoundRate);
  tone(s, 0.0, 0.12, 3200, 4200, 0.8, 12);
  tone(s, 0.18, 0.09, 3600, 4600, 0.6, 16);
  tone(s, 0.32, 0.14, 3000, 3900, 0.7, 10);
  return toPcm(s, 0.4);
}

std::vector<int16_t> chirps() {
  std::vector<double> s = synth::silence(1.6, kSoundRate);
  for (int k = 0; k < 7; ++k) {
    double at = 0.05 + k * 0.21 + (k % 3) * 0.02;
    tone(s, at, 0.07, 4200 + 300 * (k % 2), 2600, 0.7, 25);
    tone(s, at + 0.08, 0.05, 3000, 4800, 0.4, 30);
  }
  return toPcm(s, 0.4);
}

std::vector<int16_t> musicBox() {
  // A slow waltz in the box's high register: G E E, F D D, C D E F G G G.
  const double notes[] = {784, 659, 659, 698, 587, 587, 523, 587, 659, 698, 784, 784, 784};
  const double beat = 0.3;
  std::vector<double> s = synth::silence(beat * 13 + 1.2, kSoundRate);
  for (int k = 0; k < 13; ++k) {
    double f = notes[k] * 2;
    tone(s, k * beat, 1.2, f, f, 0.6, 5);
    tone(s, k * beat, 0.6, f * 2.76, f * 2.76, 0.12, 12);  // the tine's inharmonic partial
  }
  return toPcm(s, 0.45);
}

std::vector<int16_t> slide() {
  std::vector<double> s = synth::silence(1.4, kSoundRate);
  Noise n(511);
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSoundRate;
    lp += 0.08 * (n.next() - lp);
    // Wood on wood: a rough rasp that judders as the panel catches and frees.
    double judder = 0.6 + 0.4 * std::sin(2 * kPi * 23 * t) * std::sin(2 * kPi * 3 * t);
    double env = std::min(1.0, t / 0.05) * std::min(1.0, (1.4 - t) / 0.2);
    s[i] = lp * judder * env;
  }
  return toPcm(s, 0.4);
}

std::vector<int16_t> latch() {
  std::vector<double> s = synth::silence(0.4, kSoundRate);
  Noise n(512);
  for (size_t i = 0; i < size_t(0.03 * kSoundRate); ++i) s[i] = n.next() * std::exp(-double(i) / 90);
  tone(s, 0.0, 0.3, 900, 880, 0.5, 30);
  tone(s, 0.05, 0.3, 1400, 1380, 0.3, 40);
  return toPcm(s, 0.5);
}

std::vector<int16_t> launch(uint32_t seed) {
  std::vector<double> s = synth::silence(1.1, kSoundRate);
  Noise n(seed);
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSoundRate;
    // The hiss brightens as the rocket climbs away, and fades with distance.
    double k = 0.05 + 0.5 * t;
    lp += k * (n.next() - lp);
    s[i] = lp * std::min(1.0, t / 0.03) * std::exp(-t * 2.2);
  }
  tone(s, 0.0, 1.0, 900, 2400, 0.15, 2.5);
  return toPcm(s, 0.35);
}

std::vector<int16_t> bang(uint32_t seed) {
  std::vector<double> s = synth::silence(2.2, kSoundRate);
  Noise n(seed);
  double lp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kSoundRate;
    lp += 0.06 * (n.next() - lp);
    s[i] = lp * 3 * std::exp(-t * 6) + std::sin(2 * kPi * 55 * t) * std::exp(-t * 9) * 0.8;
  }
  // The crackle of the falling stars.
  for (int k = 0; k < 40; ++k) {
    size_t at = size_t((0.25 + (n.next() * 0.5 + 0.5) * 1.6) * kSoundRate);
    double amp = 0.1 + 0.25 * (n.next() * 0.5 + 0.5);
    for (size_t i = 0; i < 300 && at + i < s.size(); ++i) s[at + i] += amp * n.next() * std::exp(-double(i) / 40);
  }
  return toPcm(s, 0.5);
}

emoji::Picture squashX(const emoji::Picture& p, float factor) {
  emoji::Picture out(p.width, p.height);
  const float mid = float(p.width) / 2;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      float sx = mid + (float(x) + 0.5f - mid) / std::max(0.05f, factor) - 0.5f;
      int x0 = int(std::floor(sx));
      float f = sx - float(x0);
      for (int c = 0; c < 4; ++c) {
        float a = x0 >= 0 && x0 < p.width ? p.at(x0, y)[c] : 0, b = x0 + 1 >= 0 && x0 + 1 < p.width ? p.at(x0 + 1, y)[c] : 0;
        out.at(x, y)[c] = a + (b - a) * f;
      }
    }
  return out;
}

}  // namespace rooms
