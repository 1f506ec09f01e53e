/*
 * Builds effects by adding decaying sines and filtered noise into one buffer, then scales it to
 * 16-bit samples and writes a WAV. Sounds add up without clipping because levels are only settled
 * in toPcm.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "content.h"
#include "sound_encode.h"

namespace synth {

Signal silence(double seconds, int rate) { return Signal(size_t(seconds * rate), 0.0); }

std::vector<int16_t> toPcm(const Signal& s, double peak) {
  // The tiny floor keeps an all-zero signal from dividing by zero. With a loudest value of 0.5 and
  // peak 0.8, that sample becomes 0.8 * 32767, rounded to 26214.
  double top = 1e-9;
  for (double v : s) top = std::max(top, std::fabs(v));
  std::vector<int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = int16_t(std::lrint(s[i] / top * peak * 32767.0));
  return out;
}

void Ringer::operator()(Signal& s, double at, double hz, double decay, double gain) const {
  for (size_t i = size_t(at * kRate); i < s.size(); ++i) {
    const double t = double(i) / kRate - at;
    s[i] += gain * std::sin(2 * kPi * hz * t) * std::exp(-t * decay) * std::min(1.0, t / attack);
  }
}

void noiseBurst(Signal& s, double at, double k, double attack, double decay, double gain, uint32_t seed) {
  Noise n(seed);
  double lp = 0;
  for (size_t i = size_t(at * kRate); i < s.size(); ++i) {
    const double t = double(i) / kRate - at;
    // Moves lp a fraction k towards each new noise value: k = 1 passes the noise unchanged, a
    // small k dulls it.
    lp += k * (n.next() - lp);
    s[i] += gain * lp * std::min(1.0, t / attack) * std::exp(-t * decay);
  }
}

Signal Ringer::strike(double seconds, const std::vector<Ring>& rings, const std::vector<Burst>& bursts) const {
  // The length is fixed here, so tails are cut at `seconds` and a sound starting later adds
  // nothing.
  Signal s = silence(seconds);
  for (const Ring& r : rings) (*this)(s, r.at, r.hz, r.decay, r.gain);
  for (const Burst& b : bursts) noiseBurst(s, b.at, b.k, b.attack, b.decay, b.gain, b.seed);
  return s;
}

std::string writeSound(const std::string& root, const std::string& name, const std::vector<int16_t>& pcm, int rate,
                       const char* volume) {
  content::write(root, "gameres/sounds/" + name + ".wav", content::wavBytes(pcm, rate, 1));
  return name + ".wav " + volume + "\n";
}

std::string writeEffects(const std::string& root, const std::vector<Effect>& effects, int rate, double peak) {
  std::string list;
  for (const Effect& e : effects) list += writeSound(root, e.name, toPcm(e.signal, peak), rate, e.volume);
  return list;
}

}  // namespace synth
