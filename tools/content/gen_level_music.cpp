// The levels' music and its playlist "music/playlist.txt" (line n plays on level n + 1,
// round again after the last): three quiet mystery pieces, two for the days and one for the
// nights, synthesized and Ogg-encoded. Each note is written round the end of its piece and
// the reverb runs round it twice, so a piece loops without a seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content.h"
#include "sound_encode.h"
#include "synth.h"

namespace {

using synth::kPi;
using synth::kRate;

double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A stereo loop: each voice adds into it at a time, wrapping at the end.
struct Loop {
  std::vector<double> left, right;
  explicit Loop(double seconds) : left(size_t(seconds * kRate), 0.0), right(left.size(), 0.0) {}
  void add(double at, const std::vector<double>& voice, double gain, double pan) {
    const size_t start = size_t(at * kRate), n = left.size();
    for (size_t i = 0; i < voice.size(); ++i) {
      left[(start + i) % n] += voice[i] * gain * (1 - pan);
      right[(start + i) % n] += voice[i] * gain * (1 + pan);
    }
  }
};

// A plucked string (Karplus-Strong): a burst of noise in a delay line of one period that
// loses its highs on every pass.
std::vector<double> pluck(double f, double seconds, double damping, uint32_t seed) {
  synth::Noise noise(seed);
  std::vector<double> line(std::max<size_t>(2, size_t(kRate / f)));
  for (double& v : line) v = noise.next();
  std::vector<double> out(size_t(seconds * kRate));
  size_t at = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    size_t next = (at + 1) % line.size();
    double v = line[at];
    line[at] = damping * 0.5 * (line[at] + line[next]);
    at = next;
    double release = std::min(1.0, double(out.size() - i) / (0.05 * kRate));
    out[i] = v * release;
  }
  return out;
}

// A bowed or breathed tone: a few harmonics with a slow swell, vibrato and some breath.
std::vector<double> sustained(double f, double seconds, double attack, double brightness, double vibrato, uint32_t seed) {
  synth::Noise noise(seed);
  const double release = 0.6;
  std::vector<double> out(size_t((seconds + release) * kRate));
  double phase = 0, breath = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kRate;
    double env = std::min(1.0, t / attack) * (t > seconds ? std::max(0.0, 1 - (t - seconds) / release) : 1.0);
    double wobble = 1 + vibrato * std::sin(2 * kPi * 5.0 * t) * std::min(1.0, t / 0.8);
    phase += 2 * kPi * f * wobble / kRate;
    breath += 0.05 * (noise.next() - breath);
    double v = std::sin(phase) + brightness * (0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase)) + 0.6 * breath;
    out[i] = env * env * v;
  }
  return out;
}

// A mallet on a wooden bar: a fundamental and its fourth harmonic, quickly damped.
std::vector<double> mallet(double f, double seconds) {
  std::vector<double> out(size_t(seconds * kRate));
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) / kRate;
    out[i] = std::min(1.0, t / 0.003) * (std::sin(2 * kPi * f * t) * std::exp(-t * 2.2) +
                                        0.3 * std::sin(2 * kPi * f * 4 * t) * std::exp(-t * 9));
  }
  return out;
}

// Two delay lines crossing between the channels, run round the loop twice so the tail of
// the end sounds at the start.
void reverb(Loop& loop, double mix) {
  const size_t n = loop.left.size();
  const size_t taps[] = {size_t(0.149 * kRate), size_t(0.211 * kRate), size_t(0.293 * kRate)};
  std::vector<double> wl(n, 0.0), wr(n, 0.0);
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < n; ++i) {
      double l = 0, r = 0;
      for (size_t k = 0; k < 3; ++k) {
        size_t j = (i + n - taps[k]) % n;
        l += 0.22 * (loop.right[j] + wr[j]);
        r += 0.22 * (loop.left[j] + wl[j]);
      }
      wl[i] = l;
      wr[i] = r;
    }
  for (size_t i = 0; i < n; ++i) {
    loop.left[i] += mix * wl[i];
    loop.right[i] += mix * wr[i];
  }
}

std::vector<int16_t> pcm(const Loop& loop, double peak) {
  double top = 1e-9;
  for (size_t i = 0; i < loop.left.size(); ++i) top = std::max({top, std::fabs(loop.left[i]), std::fabs(loop.right[i])});
  std::vector<int16_t> out(loop.left.size() * 2);
  for (size_t i = 0; i < loop.left.size(); ++i) {
    out[2 * i] = int16_t(std::lrint(loop.left[i] / top * peak * 32767));
    out[2 * i + 1] = int16_t(std::lrint(loop.right[i] / top * peak * 32767));
  }
  return out;
}

// A piece of `bars` bars of four beats: addBar(loop, at, b, seed) adds bar b's voices from
// `at` seconds, drawing their noise seeds from `seed`; then the reverb, and 16-bit at `peak`.
template <class F>
std::vector<int16_t> piece(double beat, int bars, uint32_t seed, double reverbMix, double peak, F addBar) {
  const double bar = 4 * beat;
  Loop loop(bars * bar);
  for (int b = 0; b < bars; ++b) addBar(loop, b * bar, b, seed);
  reverb(loop, reverbMix);
  return pcm(loop, peak);
}

struct Chord {
  int bass;
  int notes[3];
};
struct Note {
  double beat, length;
  int pitch;
};

// Day one, the study and the kitchen: D minor at 66 beats a minute, sixteen bars of four.
// A low string pad, a plucked bass walking the roots, a flute that asks a question and
// leaves it open.
std::vector<int16_t> pieceOne() {
  const double beat = 60.0 / 66;
  const Chord dm{38, {62, 65, 69}}, bb{34, {62, 65, 70}}, gm{43, {62, 67, 70}}, a7{45, {61, 64, 67}},
      f{41, {60, 65, 69}}, c{36, {60, 64, 67}};
  const Chord harmony[16] = {dm, dm, bb, bb, gm, gm, a7, a7, dm, f, c, bb, gm, a7, dm, a7};
  const std::vector<std::vector<Note>> tune = {
      {{1, 1, 69}, {2, 2, 74}}, {{0, 1.5, 72}, {1.5, 0.5, 70}, {2, 2, 69}}, {{0, 3, 65}}, {},
      {{1, 1, 67}, {2, 1, 70}, {3, 1, 74}}, {{0, 3, 72}}, {{0, 1, 73}, {1, 1, 76}, {2, 2, 73}}, {},
      {{1, 1, 69}, {2, 2, 77}}, {{0, 1.5, 76}, {1.5, 0.5, 74}, {2, 2, 72}}, {{0, 3, 67}}, {{1, 1, 70}, {2, 2, 69}},
      {{0, 1, 67}, {1, 1, 70}, {2, 2, 74}}, {{0, 2, 73}, {2, 2, 76}}, {{0, 4, 74}}, {},
  };
  return piece(beat, 16, 101, 0.8, 0.6, [&](Loop& loop, double at, int b, uint32_t& seed) {
    const double bar = 4 * beat;
    const Chord& ch = harmony[b];
    for (int i = 0; i < 3; ++i)
      loop.add(at, sustained(hz(ch.notes[i] - 12), bar * 0.95, 1.2, 0.3, 0.002, seed++), 0.05, -0.5 + 0.5 * i);
    loop.add(at, pluck(hz(ch.bass), bar * 0.5, 0.996, seed++), 0.32, -0.1);
    loop.add(at + 2 * beat, pluck(hz(ch.bass + 7), bar * 0.5, 0.995, seed++), 0.22, 0.1);
    for (const Note& n : tune[size_t(b)])
      loop.add(at + n.beat * beat, sustained(hz(n.pitch), n.length * beat * 0.92, 0.09, 0.5, 0.006, seed++), 0.11, 0.25);
  });
}

// Day two, the library unlocked: E minor at 84 beats a minute, eighteen bars of four. A
// harp's broken chords under a wooden mallet's slow tune and a low cello drone.
std::vector<int16_t> pieceTwo() {
  const double beat = 60.0 / 84;
  const Chord em{40, {64, 67, 71}}, cM{36, {64, 67, 72}}, am{45, {64, 69, 72}}, b7{47, {63, 66, 69}},
      g{43, {62, 67, 71}}, d{38, {62, 66, 69}};
  const Chord harmony[18] = {em, em, cM, cM, am, b7, em, em, g, d, em, cM, am, am, b7, b7, em, b7};
  const std::vector<std::vector<Note>> tune = {
      {{0, 2, 76}, {2, 2, 79}}, {{0, 3, 78}, {3, 1, 76}}, {{0, 4, 79}}, {{0, 2, 76}, {2, 2, 72}},
      {{0, 2, 76}, {2, 2, 72}}, {{0, 4, 75}}, {{0, 2, 71}, {2, 2, 74}}, {},
      {{0, 2, 79}, {2, 2, 83}}, {{0, 2, 81}, {2, 2, 78}}, {{0, 4, 79}}, {{0, 2, 76}, {2, 2, 79}},
      {{0, 3, 81}, {3, 1, 79}}, {{0, 4, 76}}, {{0, 2, 75}, {2, 2, 78}}, {{0, 4, 71}}, {{0, 4, 76}}, {},
  };
  return piece(beat, 18, 701, 0.9, 0.6, [&](Loop& loop, double at, int b, uint32_t& seed) {
    const double bar = 4 * beat;
    const Chord& ch = harmony[b];
    loop.add(at, sustained(hz(ch.bass), bar * 0.97, 0.6, 0.6, 0.004, seed++), 0.12, -0.2);
    // Up and down the chord in eighths, the top an octave higher.
    const int order[8] = {ch.notes[0] - 12, ch.notes[1] - 12, ch.notes[2] - 12, ch.notes[0], ch.notes[1], ch.notes[2],
                          ch.notes[0], ch.notes[2] - 12};
    for (int k = 0; k < 8; ++k)
      loop.add(at + k * beat / 2, pluck(hz(order[k]), 1.6, 0.998, seed++), 0.09, -0.6 + 0.15 * k);
    for (const Note& n : tune[size_t(b)]) loop.add(at + n.beat * beat, mallet(hz(n.pitch), n.length * beat + 0.8), 0.16, 0.3);
  });
}

// The nights: A minor at 56 beats a minute, sixteen bars of four. A low bowed drone and a
// hushed pad under a music box that plays a few high notes and stops to listen; a plucked
// bass marks the hour.
std::vector<int16_t> pieceNight() {
  const double beat = 60.0 / 56;
  const Chord am{45, {60, 64, 69}}, fM{41, {60, 65, 69}}, dm{38, {62, 65, 69}}, e7{40, {62, 64, 68}},
      cM{36, {60, 64, 67}}, g{43, {62, 67, 71}};
  const Chord harmony[16] = {am, am, fM, fM, dm, dm, e7, e7, am, cM, g, fM, dm, e7, am, e7};
  const std::vector<std::vector<Note>> tune = {
      {{0, 1, 81}, {1, 1, 84}, {2, 2, 88}}, {{0, 2, 86}, {2, 2, 84}}, {{0, 1, 81}, {1, 3, 84}}, {},
      {{0, 1, 86}, {1, 1, 89}, {2, 2, 88}}, {{0, 2, 84}, {2, 2, 81}}, {{0, 1, 80}, {1, 1, 83}, {2, 2, 86}}, {{0, 4, 88}},
      {{0, 1, 81}, {1, 1, 84}, {2, 2, 88}}, {{0, 2, 91}, {2, 2, 88}}, {{0, 1, 86}, {1, 3, 83}}, {{2, 2, 84}},
      {{0, 1, 86}, {1, 1, 84}, {2, 2, 81}}, {{0, 2, 80}, {2, 2, 83}}, {{0, 4, 81}}, {},
  };
  return piece(beat, 16, 1301, 1.0, 0.68, [&](Loop& loop, double at, int b, uint32_t& seed) {
    const double bar = 4 * beat;
    const Chord& ch = harmony[b];
    loop.add(at, sustained(hz(ch.bass - 12), bar * 0.98, 1.5, 0.4, 0.003, seed++), 0.1, 0.0);
    for (int i = 0; i < 3; ++i)
      loop.add(at, sustained(hz(ch.notes[i]), bar * 0.95, 2.0, 0.1, 0.002, seed++), 0.035, -0.4 + 0.4 * i);
    loop.add(at, pluck(hz(ch.bass), bar * 0.6, 0.997, seed++), 0.25, -0.2);
    for (const Note& n : tune[size_t(b)]) loop.add(at + n.beat * beat, mallet(hz(n.pitch), n.length * beat + 1.2), 0.09, 0.35);
  });
}

void generate(const std::string& root) {
  content::write(root, "gameres/music/level_study.ogg", content::oggBytes(pieceOne(), kRate, 2, 0.3f));
  content::write(root, "gameres/music/level_library.ogg", content::oggBytes(pieceTwo(), kRate, 2, 0.3f));
  content::write(root, "gameres/music/level_night.ogg", content::oggBytes(pieceNight(), kRate, 2, 0.3f));
  // A line a day: the study's piece on the days that begin there, the library's on the days
  // it opens, the night's on the nights.
  content::write(root, "gameres/music/playlist.txt",
                 "level_study.ogg\nlevel_library.ogg\nlevel_study.ogg\nlevel_night.ogg\nlevel_library.ogg\n"
                 "level_night.ogg\nlevel_study.ogg\nlevel_night.ogg\n");
}

}  // namespace

CONTENT_GENERATOR(level_music, generate);
