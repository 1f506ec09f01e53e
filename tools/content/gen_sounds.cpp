// The engine's demo sounds, synthesized: the interface click as WAV, the level music loop as
// Ogg Vorbis with its playlist, and the ambient soundscapes with their list. The game's own
// sounds, their list and the menu music are gen_game_sounds.cpp's.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content.h"
#include "sound_encode.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A fixed noise source, so that every build writes the same bytes.
struct Noise {
  uint32_t state = 0x12345678u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return double(state >> 8) / double(1u << 23) - 1.0;
  }
};

int16_t toSample(double v) {
  if (v > 1.0) v = 1.0;
  if (v < -1.0) v = -1.0;
  return int16_t(std::lrint(v * 32000.0));
}

std::vector<int16_t> click(int rate) {
  Noise n;
  std::vector<int16_t> out;
  int frames = rate / 25;  // 40 ms
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    out.push_back(toSample(0.8 * std::exp(-t * 120.0) * (0.6 * n.next() + 0.4 * std::sin(2 * kPi * 1800 * t))));
  }
  return out;
}

// Wind: smoothed noise whose loudness swells, a whole number of swells so it loops.
std::vector<int16_t> wind(int rate, double seconds) {
  Noise n;
  std::vector<int16_t> out;
  int frames = int(seconds * rate);
  double lp = 0;
  for (int i = 0; i < frames; ++i) {
    lp += 0.02 * (n.next() - lp);
    double swell = 0.6 + 0.4 * std::sin(2 * kPi * 2.0 * i / frames);
    out.push_back(toSample(3.0 * lp * swell));
  }
  return out;
}

std::vector<int16_t> chirp(int rate) {
  std::vector<int16_t> out;
  int frames = rate * 3 / 10;
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double hz = 3000 + 1500 * std::sin(2 * kPi * 12 * t);
    phase += 2 * kPi * hz / rate;
    double env = std::sin(kPi * t / 0.3);
    out.push_back(toSample(0.3 * env * env * std::sin(phase)));
  }
  return out;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A looping piece: one chord a beat (three notes and a bass an octave down), each note
// fading out before the next beat so the loop point is silent-smooth.
std::vector<int16_t> music(const std::vector<std::vector<int>>& chords, double beat, bool arpeggio) {
  const int rate = 44100;
  size_t beatFrames = size_t(beat * rate);
  std::vector<int16_t> out(chords.size() * beatFrames * 2, 0);
  for (size_t c = 0; c < chords.size(); ++c) {
    for (size_t k = 0; k < chords[c].size(); ++k) {
      double hz = midiHz(chords[c][k]);
      double start = arpeggio ? beat * double(k) / double(chords[c].size()) : 0.0;
      double pan = chords[c].size() > 1 ? double(k) / double(chords[c].size() - 1) : 0.5;
      for (size_t i = 0; i < beatFrames; ++i) {
        double t = double(i) / rate - start;
        if (t < 0) continue;
        double left = beat - start;
        double env = std::min(1.0, t / 0.01) * std::exp(-t * 2.5) * std::min(1.0, (left - t) / 0.05);
        double v = 0.12 * env * (std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t));
        double bass = k == 0 ? 0.15 * env * std::sin(kPi * hz * t) : 0.0;
        size_t at = (c * beatFrames + i) * 2;
        out[at] = toSample(out[at] / 32000.0 + v * (1.0 - 0.5 * pan) + bass);
        out[at + 1] = toSample(out[at + 1] / 32000.0 + v * (0.5 + 0.5 * pan) + bass);
      }
    }
  }
  return out;
}

void generate(const std::string& root) {
  using content::wavBytes;
  content::write(root, "gameres/sounds/click.wav", wavBytes(click(44100), 44100, 1));

  content::write(root, "gameres/sounds/ambient/wind.wav", wavBytes(wind(22050, 4.0), 22050, 1));
  content::write(root, "gameres/sounds/ambient/bird.wav", wavBytes(chirp(44100), 44100, 1));
  content::write(root, "gameres/sounds/ambient/SoundList.txt",
                 "wind.wav 1\n"
                 "bird.wav 0.8\n");
  content::write(root, "gameres/sounds/ambient/title_screen.ini",
                 "; The title screen's soundscape: a steady wind and birds now and then.\n"
                 "[wind]\n"
                 "loop=1\n"
                 "volume=0.4/0.6\n"
                 "playtime=8/15\n"
                 "fade=2\n"
                 "pause=0.5/2\n"
                 "[bird]\n"
                 "volume=0.3/0.7\n"
                 "pan=-0.8/-0.2, 0.2/0.8\n"
                 "delay=1/3\n"
                 "pause=2/6\n");
  content::write(root, "gameres/sounds/ambient/map.ini",
                 "; The map's soundscape: wind that never stops.\n"
                 "[wind]\n"
                 "loop=1\n"
                 "volume=0.3\n"
                 "fade=1.5\n");

  std::vector<int16_t> level =
      music({{62, 65, 69, 72}, {60, 64, 67, 71}, {58, 62, 65, 69}, {57, 61, 64, 67}}, 0.75, true);
  content::write(root, "gameres/music/level_theme.ogg", content::oggBytes(level, 44100, 2, 0.3f));
  content::write(root, "gameres/music/playlist.txt", "level_theme.ogg\n");
}

}  // namespace

CONTENT_GENERATOR(sounds, generate);
