// The engine's demo sounds, synthesized: the interface click as WAV and the ambient
// soundscapes with their list. The game's own sounds, their list and the menu music are
// gen_game_sounds.cpp's, the levels' music and its playlist gen_level_music.cpp's.
#include <cmath>
#include <cstdint>
#include <vector>

#include "content.h"
#include "sound_encode.h"
#include "synth.h"

namespace {

using synth::kPi;

// Clamping comes first because a value past full scale would not fit the 16-bit cast; scaling by
// 32000 keeps even 1.0 below the 32767 limit, and 0.5 becomes 16000.
int16_t toSample(double v) {
  if (v > 1.0) v = 1.0;
  if (v < -1.0) v = -1.0;
  return int16_t(std::lrint(v * 32000.0));
}

// The decay reaches exp(-4.8), under one percent, by the last frame, so the cut at the end is not
// heard.
std::vector<int16_t> click(int rate) {
  synth::Noise n(0x12345678u);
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
  synth::Noise n(0x12345678u);
  std::vector<int16_t> out;
  int frames = int(seconds * rate);
  double lp = 0;
  for (int i = 0; i < frames; ++i) {
    // Each step moves only 2% of the way to the new noise value, which removes the hiss and leaves
    // a low rumble.
    lp += 0.02 * (n.next() - lp);
    // Loudness runs between 0.2 and 1.0.
    double swell = 0.6 + 0.4 * std::sin(2 * kPi * 2.0 * i / frames);
    // The gain of 3 makes up for the level lost in smoothing; toSample clips what still
    // overshoots.
    out.push_back(toSample(3.0 * lp * swell));
  }
  return out;
}

std::vector<int16_t> chirp(int rate) {
  std::vector<int16_t> out;
  // Multiplying before dividing matters in integers: 44100 gives 13230 frames, while 3 / 10 alone
  // would be 0.
  int frames = rate * 3 / 10;
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / rate;
    double hz = 3000 + 1500 * std::sin(2 * kPi * 12 * t);
    // The pitch swings between 1500 and 4500 Hz, so phase is summed per sample; computing it from
    // t and the current hz would distort the sweep.
    phase += 2 * kPi * hz / rate;
    // The 0.3 must equal the length set by frames, so the envelope starts and ends at zero without
    // a click.
    double env = std::sin(kPi * t / 0.3);
    out.push_back(toSample(0.3 * env * env * std::sin(phase)));
  }
  return out;
}

void generate(const std::string& root) {
  using content::wavBytes;
  // The rate is given twice and both must agree, or the sound plays at the wrong pitch and length.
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
}

}  // namespace

CONTENT_GENERATOR(sounds, generate);
