// The game's sounds, synthesized: the effects the shell and the hidden-object rooms play,
// their sound list (with the interface click of gen_sounds.cpp) and the menu music, a slow
// waltz in A minor for bass, plucked chords and a music-box melody with a soft echo. The echo
// wraps round the end of the piece, so the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chocolates_art.h"
#include "circular_art.h"
#include "content.h"
#include "memory_art.h"
#include "puzzles_art.h"
#include "safe_art.h"
#include "sound_encode.h"
#include "synth.h"
#include "trick_watch_art.h"

namespace {

using synth::kPi;
using synth::kRate;
using synth::Signal;
using synth::silence;
using synth::toPcm;

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A bell-like tone of inharmonic partials, struck at `at` seconds.
void bell(Signal& s, double at, double hz, double gain, double decay) {
  const double partials[][2] = {{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.2}, {8.93, 0.08}};
  size_t start = size_t(at * kRate);
  for (size_t i = start; i < s.size(); ++i) {
    double t = double(i - start) / kRate, v = 0;
    for (const auto& p : partials) v += p[1] * std::sin(2 * kPi * hz * p[0] * t) * std::exp(-t * decay * p[0]);
    s[i] += gain * std::min(1.0, t / 0.002) * v;
  }
}

// A soft tone with a few harmonics, held for `length` seconds with a short release.
void tone(Signal& s, double at, double hz, double length, double gain, double vibrato = 0) {
  size_t start = size_t(at * kRate);
  double phase = 0;
  for (size_t i = start; i < s.size(); ++i) {
    double t = double(i - start) / kRate;
    if (t > length + 0.15) break;
    phase += 2 * kPi * hz * (1 + vibrato * std::sin(2 * kPi * 5.5 * t)) / kRate;
    double env = std::min(1.0, t / 0.02) * (t > length ? std::max(0.0, 1 - (t - length) / 0.15) : 1.0);
    s[i] += gain * env * (std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase));
  }
}

// Noise through a one-pole low-pass whose cut-off sweeps from `from` to `to` (0..1).
void whoosh(Signal& s, double from, double to, uint32_t seed) {
  synth::Noise n(seed);
  double lp = 0, lp2 = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double u = double(i) / double(s.size());
    double k = from + (to - from) * u;
    lp += k * (n.next() - lp);
    lp2 += k * (lp - lp2);
    s[i] += 1.5 * lp2 * std::sin(kPi * u);
  }
}

// A tip's balloon opens: two soft high bells, a question rising.
std::vector<int16_t> tipChime() {
  Signal s = silence(0.7);
  bell(s, 0, midiHz(84), 0.4, 5);
  bell(s, 0.09, midiHz(91), 0.3, 6);
  return toPcm(s, 0.45);
}

std::vector<int16_t> levelCompleted() {
  Signal s = silence(2.2);
  const int notes[] = {69, 73, 76, 81};
  for (int i = 0; i < 4; ++i) bell(s, 0.14 * i, midiHz(notes[i]), 0.5, 2.2);
  for (int n : {69, 73, 76}) tone(s, 0.56, midiHz(n), 1.0, 0.15);
  return toPcm(s, 0.8);
}

std::vector<int16_t> levelFailed() {
  Signal s = silence(2.4);
  const int notes[] = {64, 63, 62, 57};
  for (int i = 0; i < 4; ++i) tone(s, 0.32 * i, midiHz(notes[i]), i == 3 ? 1.2 : 0.28, 0.3, 0.004);
  tone(s, 0.96, midiHz(45), 1.2, 0.3);
  return toPcm(s, 0.7);
}

// A clock's tick-tock, four strokes a second.
std::vector<int16_t> lowTime() {
  Signal s = silence(1.0);
  for (int i = 0; i < 4; ++i) bell(s, 0.25 * i, i % 2 ? 1500 : 1900, 0.6, 40);
  return toPcm(s, 0.6);
}

std::vector<int16_t> roomEnter() {
  Signal s = silence(0.7);
  whoosh(s, 0.02, 0.25, 7);
  return toPcm(s, 0.5);
}

std::vector<int16_t> roomExit() {
  Signal s = silence(0.7);
  whoosh(s, 0.25, 0.02, 11);
  return toPcm(s, 0.5);
}

// A bright chord of bells, the sample the sound-volume slider plays.
std::vector<int16_t> roomClear() {
  Signal s = silence(1.6);
  for (int n : {76, 81, 85, 88}) bell(s, 0.03 * (n - 76) / 3.0, midiHz(n), 0.35, 2.5);
  return toPcm(s, 0.7);
}

// A shimmer running up a pentatonic scale.
std::vector<int16_t> showHint() {
  Signal s = silence(1.2);
  const int scale[] = {81, 83, 85, 88, 90, 93, 95, 97};
  for (int i = 0; i < 8; ++i) bell(s, 0.05 * i, midiHz(scale[i]), 0.25, 4);
  return toPcm(s, 0.6);
}

// Two short low buzzes: clicking about at random is refused.
std::vector<int16_t> multiclick() {
  Signal s = silence(0.4);
  for (int k = 0; k < 2; ++k) {
    size_t start = size_t(0.18 * k * kRate), length = size_t(0.12 * kRate);
    for (size_t i = 0; i < length; ++i) {
      double t = double(i) / kRate, saw = std::fmod(t * 110, 1.0) * 2 - 1;
      s[start + i] += 0.5 * saw * std::sin(kPi * double(i) / double(length));
    }
  }
  return toPcm(s, 0.5);
}

// A card turned over (a burst of paper noise) and a chime.
std::vector<int16_t> gotClueCard() {
  Signal s = silence(1.4);
  synth::Noise n(0x9E3779B9u);
  for (size_t i = 0; i < size_t(0.12 * kRate); ++i) {
    double t = double(i) / kRate;
    s[i] += 0.4 * n.next() * std::exp(-t * 30) * (1 + std::sin(2 * kPi * 60 * t));
  }
  bell(s, 0.1, midiHz(84), 0.4, 2);
  bell(s, 0.22, midiHz(91), 0.3, 2);
  return toPcm(s, 0.7);
}

// A dull wooden knock: a click on nothing.
std::vector<int16_t> objectClickBad() {
  Signal s = silence(0.3);
  synth::Noise n(0x9E3779B9u);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = std::exp(-t * 30) * (0.7 * std::sin(2 * kPi * 140 * t) + 0.3 * std::sin(2 * kPi * 95 * t)) +
           0.25 * n.next() * std::exp(-t * 120);
  }
  return toPcm(s, 0.6);
}

// Two quick bright bells rising: an object found.
std::vector<int16_t> objectClickGood() {
  Signal s = silence(0.8);
  bell(s, 0, midiHz(88), 0.4, 5);
  bell(s, 0.07, midiHz(95), 0.35, 5);
  return toPcm(s, 0.7);
}

// A low minor arpeggio under a high shimmer: a clue found.
std::vector<int16_t> foundClue() {
  Signal s = silence(2.0);
  const int notes[] = {57, 60, 64, 69, 72};
  for (int i = 0; i < 5; ++i) bell(s, 0.09 * i, midiHz(notes[i]), 0.3, 1.6);
  tone(s, 0.45, midiHz(45), 1.0, 0.2);
  for (int i = 0; i < 6; ++i) bell(s, 0.5 + 0.06 * i, midiHz(93 + (i % 3) * 2), 0.08, 4);
  return toPcm(s, 0.75);
}

// The bonus room's continue button appears: a rising run of bells over a held chord.
std::vector<int16_t> btnFinishLevel() {
  Signal s = silence(2.6);
  const int run[] = {72, 76, 79, 84, 88, 91, 96};
  for (int i = 0; i < 7; ++i) bell(s, 0.08 * i, midiHz(run[i]), 0.3, 2.4);
  for (int n : {60, 64, 67, 72}) tone(s, 0.5, midiHz(n), 1.4, 0.1, 0.003);
  return toPcm(s, 0.75);
}

// Paper: noise through a band that opens and closes, shaped by an envelope of `length`.
Signal paper(double length, double attack, double k, uint32_t seed) {
  Signal s = silence(length);
  synth::Noise n(seed);
  double lp = 0, hp = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate, u = t / length;
    lp += k * (n.next() - lp);
    hp = lp - hp * 0.2;
    double crackle = 0.6 + 0.4 * std::sin(2 * kPi * 23 * t) * std::sin(2 * kPi * 37 * t);
    s[i] = hp * std::min(1.0, t / attack) * std::pow(1 - u, 2) * crackle;
  }
  return s;
}

// A torn piece picked up: a quick rustle.
std::vector<int16_t> letterGrab() { return toPcm(paper(0.25, 0.01, 0.5, 21), 0.5); }

// A piece dropped loose: a soft slap of paper on the desk.
std::vector<int16_t> letterPlaceBack() {
  Signal s = paper(0.3, 0.003, 0.2, 33);
  for (size_t i = 0; i < s.size(); ++i) s[i] += 0.4 * std::sin(2 * kPi * 180 * double(i) / kRate) * std::exp(-double(i) / kRate * 40);
  return toPcm(s, 0.45);
}

// A piece turned: a short swish.
std::vector<int16_t> letterRotate() {
  Signal s = silence(0.22);
  whoosh(s, 0.08, 0.4, 45);
  return toPcm(s, 0.4);
}

// A piece locks into the letter: a dry tap and a small bell.
std::vector<int16_t> letterLock() {
  Signal s = paper(0.5, 0.002, 0.6, 57);
  bell(s, 0.02, midiHz(86), 0.5, 6);
  return toPcm(s, 0.6);
}

// The letter whole again: a gentle major arpeggio.
std::vector<int16_t> letterCompleted() {
  Signal s = silence(2.0);
  const int notes[] = {67, 71, 74, 79, 83};
  for (int i = 0; i < 5; ++i) bell(s, 0.12 * i, midiHz(notes[i]), 0.35, 1.8);
  tone(s, 0.6, midiHz(55), 1.0, 0.15);
  return toPcm(s, 0.7);
}

// The waltz: 16 bars played twice, the second time with the melody doubled a sixth below.
struct Note {
  double beat, length;
  int pitch;
};

std::vector<int16_t> menuWaltz() {
  const double beat = 60.0 / 132;
  const int bars = 16;
  // Bass, then the chord of the "pah-pah" on beats two and three.
  struct Chord {
    int bass;
    int notes[3];
  };
  const Chord am{45, {57, 60, 64}}, dm{38, {57, 62, 65}}, e7{40, {56, 62, 64}}, f{41, {57, 60, 65}},
      bdim{47, {59, 62, 65}};
  const Chord harmony[bars] = {am, am, dm, dm, e7, e7, am, am, f, f, dm, dm, bdim, e7, am, e7};
  const std::vector<std::vector<Note>> melody = {
      {{0, 2, 76}, {2, 1, 72}}, {{0, 3, 69}},           {{0, 2, 77}, {2, 1, 76}}, {{0, 3, 74}},
      {{0, 2, 71}, {2, 1, 74}}, {{0, 2, 68}, {2, 1, 71}}, {{0, 1, 72}, {1, 1, 71}, {2, 1, 69}}, {{0, 3, 76}},
      {{0, 2, 81}, {2, 1, 79}}, {{0, 3, 77}},           {{0, 2, 77}, {2, 1, 76}}, {{0, 2, 74}, {2, 1, 72}},
      {{0, 2, 71}, {2, 1, 74}}, {{0, 2, 76}, {2, 1, 68}}, {{0, 3, 69}},           {{0, 1, 71}, {1, 1, 68}, {2, 1, 64}},
  };
  const double barLength = 3 * beat, total = 2 * bars * barLength;
  Signal left = silence(total), right = silence(total);
  for (int pass = 0; pass < 2; ++pass)
    for (int b = 0; b < bars; ++b) {
      const double at = (pass * bars + b) * barLength;
      const Chord& c = harmony[b];
      Signal bass = silence(barLength), chords = silence(barLength), tune = silence(barLength + 0.2);
      tone(bass, 0, midiHz(c.bass), barLength * 0.8, 0.35);
      for (int k = 1; k <= 2; ++k)
        for (int n : c.notes) bell(chords, k * beat, midiHz(n), 0.07, 5);
      for (const Note& n : melody[size_t(b)]) {
        bell(tune, n.beat * beat, midiHz(n.pitch), 0.22, 1.1);
        tone(tune, n.beat * beat, midiHz(n.pitch), n.length * beat * 0.9, 0.05, 0.003);
        if (pass == 1) bell(tune, n.beat * beat, midiHz(n.pitch - 9), 0.1, 1.4);
      }
      const size_t start = size_t(at * kRate);
      for (size_t i = 0; i < tune.size(); ++i) {
        size_t j = (start + i) % left.size();
        double b0 = i < bass.size() ? bass[i] : 0, c0 = i < chords.size() ? chords[i] : 0;
        left[j] += b0 + 0.8 * c0 + 0.7 * tune[i];
        right[j] += b0 + 1.0 * c0 + 0.9 * tune[i];
      }
    }
  // A ping-pong echo, run round the loop twice so that its tail wraps into the start.
  const size_t delay = size_t(0.37 * kRate);
  Signal el(left.size(), 0.0), er(right.size(), 0.0);
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < left.size(); ++i) {
      size_t j = (i + left.size() - delay) % left.size();
      el[i] = 0.28 * (right[j] + er[j]);
      er[i] = 0.28 * (left[j] + el[j]);
    }
  Signal stereo(left.size() * 2);
  for (size_t i = 0; i < left.size(); ++i) {
    stereo[2 * i] = left[i] + el[i];
    stereo[2 * i + 1] = right[i] + er[i];
  }
  return toPcm(stereo, 0.7);
}

void generate(const std::string& root) {
  const std::string dir = "gameres/sounds/";
  struct Effect {
    const char* name;
    std::vector<int16_t> (*make)();
    const char* volume;
  };
  const Effect effects[] = {
      {"level_completed", levelCompleted, "1"}, {"level_failed", levelFailed, "1"}, {"low_time", lowTime, "0.8"},
      {"room_enter", roomEnter, "0.7"},         {"room_exit", roomExit, "0.7"},       {"room_clear", roomClear, "0.9"},
      {"show_hint", showHint, "0.8"},           {"multiclick", multiclick, "0.8"},   {"got_clue_card", gotClueCard, "1"},
      {"object_click_bad", objectClickBad, "0.7"}, {"object_click_good", objectClickGood, "0.8"},
      {"found_clue", foundClue, "1"},           {"tip", tipChime, "0.6"},
      {"btn_finish_level", btnFinishLevel, "0.9"}, {"letter_assemble_grab", letterGrab, "0.7"},
      {"letter_assemble_placeback", letterPlaceBack, "0.7"}, {"letter_assemble_rotate", letterRotate, "0.6"},
      {"letter_assemble_lock", letterLock, "0.8"}, {"letter_assemble_completed", letterCompleted, "1"},
  };
  std::string list = "click.wav 0.8\n";
  for (const Effect& e : effects) list += synth::writeSound(root, e.name, e.make(), kRate, e.volume);
  list += puzzlesart::puzzleSounds(root);
  list += safeart::safeSounds(root);
  list += chocolatesart::chocolatesSounds(root);
  list += trickwatchart::trickWatchSounds(root);
  list += memoryart::memorySounds(root);
  list += circularart::circularSounds(root);
  content::write(root, dir + "SoundList.txt", list);
  content::write(root, "gameres/music/menu_theme.ogg", content::oggBytes(menuWaltz(), kRate, 2, 0.3f));
}

}  // namespace

CONTENT_GENERATOR(game_sounds, generate);
