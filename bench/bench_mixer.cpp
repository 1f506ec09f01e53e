// bench-libs: orvex_platform SDL2_mixer::SDL2_mixer PkgConfig::VORBISENC
// CPU time per second of output with 32 looping channels: our sound kit pulled directly,
// our kit and SDL_mixer each on SDL's disk driver writing to /dev/null as fast as it can
// (the same device path for both), and our kit with two of the 32 as Ogg streams.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../tools/content/sound_encode.h"
#include "platform/double/test_audio.h"
#include "platform/p_fsound.h"

namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;

// The process clock adds up the CPU time of all threads, so mixing done on an audio thread is
// counted even while the calling thread sleeps.
double cpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// 32 different two-second tones, stereo at the mix rate, and two Ogg files.
struct Sounds {
  std::vector<std::string> wavs;
  std::vector<std::string> oggs;
  // The tones rise by a semitone each: sound 0 is 110 Hz, sound 12 is 220 Hz and sound 31 about
  // 659 Hz. Each value is pushed twice, once for the left and once for the right channel. Only the
  // first two are encoded as Ogg as well.
  Sounds() {
    for (int i = 0; i < kChannels; ++i) {
      std::vector<int16_t> pcm;
      double hz = 110.0 * std::pow(2.0, i / 12.0);
      for (int f = 0; f < 2 * kRate; ++f) {
        int16_t v = int16_t(std::lrint(3000 * std::sin(2 * M_PI * hz * f / kRate)));
        pcm.push_back(v);
        pcm.push_back(v);
      }
      wavs.push_back(content::wavBytes(pcm, kRate, 2));
      if (i < 2) oggs.push_back(content::oggBytes(pcm, kRate, 2));
    }
  }
};

// Volumes stay within 128..255 and pans within 1..255, the same on every run, so that both mixers
// get the same settings. Channel 5 gets volume 128 + 185 % 128 = 185 and pan 1 + 265 % 255 = 11.
int32_t volumeOf(int i) { return 128 + (i * 37) % 128; }
int32_t panOf(int i) { return 1 + (i * 53) % 255; }

struct Result {
  double cpu;     // seconds of CPU
  double output;  // seconds of output
};

void print(const char* name, const Result& r) {
  std::printf("%-50s %8.3f ms CPU per second of output (%.1f s mixed)\n", name, 1000.0 * r.cpu / r.output, r.output);
}

// Our kit with its channels started; the streams take the first channels when asked.
std::vector<FSOUND_SAMPLE*> startKit(const Sounds& s, bool withStreams, std::vector<FSOUND_STREAM*>& streams) {
  std::vector<FSOUND_SAMPLE*> samples;
  // Each channel starts paused and is released only once its volume and pan are set. Samples are
  // made to loop through their channel, streams through the mode they are opened with. With
  // streams, the result holds 30 samples and the other two sounds are in the streams list.
  for (int i = 0; i < kChannels; ++i) {
    int32_t ch;
    if (withStreams && i < 2) {
      streams.push_back(FSOUND_Stream_Open(s.oggs[size_t(i)].data(), FSOUND_MEMORY_STREAM_LOOPED, 0,
                                           int32_t(s.oggs[size_t(i)].size())));
      ch = FSOUND_Stream_PlayEx(FSOUND_FREE, streams.back(), nullptr, true);
    } else {
      const std::string& w = s.wavs[size_t(i)];
      samples.push_back(FSOUND_Sample_Load(-1, w.data(), FSOUND_MEMORY_SAMPLE, 0, int32_t(w.size())));
      ch = FSOUND_PlaySoundEx(FSOUND_FREE, samples.back(), nullptr, true);
      FSOUND_SetLoopMode(ch, FSOUND_LOOP_NORMAL);
    }
    FSOUND_SetVolume(ch, volumeOf(i));
    FSOUND_SetPan(ch, panOf(i));
    FSOUND_SetPaused(ch, false);
  }
  return samples;
}

void stopKit(std::vector<FSOUND_SAMPLE*>& samples, std::vector<FSOUND_STREAM*>& streams) {
  // The kit is shut down before the samples and streams its channels were playing are released;
  // keep this order.
  FSOUND_Close();
  for (FSOUND_SAMPLE* p : samples) FSOUND_Sample_Free(p);
  for (FSOUND_STREAM* p : streams) FSOUND_Stream_Close(p);
}

Result kitDirect(const Sounds& s, bool withStreams, double seconds) {
  // The device is declared before its guard, so the guard is destroyed first, while the device
  // still exists.
  platform::CapturedAudio device;
  platform::ScopedAudioDevice guard(device);
  FSOUND_Init(kRate, 64, 3);
  std::vector<FSOUND_STREAM*> streams;
  std::vector<FSOUND_SAMPLE*> samples = startKit(s, withStreams, streams);
  std::vector<int16_t> out(1024 * 2);
  // Rounded down to whole blocks: 60 s gives 2583 blocks, or about 59.98 s of output. The result
  // therefore takes its output time from the blocks, not from the seconds asked for.
  int blocks = int(seconds * kRate / 1024);
  double t0 = cpuSeconds();
  for (int b = 0; b < blocks; ++b) platform::fsound::mix(out.data(), 1024);
  Result r{cpuSeconds() - t0, double(blocks) * 1024 / kRate};
  stopKit(samples, streams);
  return r;
}

Result kitOnDisk(const Sounds& s, double wallSeconds) {
  FSOUND_Init(kRate, 64, 3);
  std::vector<FSOUND_STREAM*> streams;
  std::vector<FSOUND_SAMPLE*> samples = startKit(s, false, streams);
  // Read after the channels are started, so frames mixed during the setup are left out. The output
  // is counted in frames because the disk driver is not held to real time: it can be far longer
  // than the sleep.
  uint64_t f0 = platform::fsound::framesMixed();
  double t0 = cpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(wallSeconds));
  Result r{cpuSeconds() - t0, double(platform::fsound::framesMixed() - f0) / kRate};
  stopKit(samples, streams);
  return r;
}

// Atomic because SDL_mixer calls the hook on the audio thread while the main thread reads the
// total.
std::atomic<uint64_t> g_mixerBytes{0};
void countMixed(void*, Uint8*, int len) { g_mixerBytes += uint64_t(len); }

Result sdlMixerOnDisk(const Sounds& s, double wallSeconds) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::printf("SDL_mixer: cannot open audio (%s)\n", SDL_GetError());
    // An output of 1 keeps the division in print valid; the row then shows 0 ms.
    return {0, 1};
  }
  Mix_AllocateChannels(kChannels);
  std::vector<Mix_Chunk*> chunks;
  for (int i = 0; i < kChannels; ++i) {
    const std::string& w = s.wavs[size_t(i)];
    chunks.push_back(Mix_LoadWAV_RW(SDL_RWFromConstMem(w.data(), int(w.size())), 1));
    // Our 0..255 volume and 1..255 balance, in SDL_mixer's terms.
    Mix_Volume(i, volumeOf(i) / 2);
    int p = panOf(i);
    // The side away from the pan is turned down and the other stays at 255: pan 1 gives 255 and 0,
    // 128 gives 255 and 255, 200 gives 110 and 255.
    Mix_SetPanning(i, Uint8(p <= 128 ? 255 : (255 - p) * 2), Uint8(p >= 128 ? 255 : (p - 1) * 2));
    Mix_PlayChannel(i, chunks.back(), -1);
  }
  Mix_SetPostMix(countMixed, nullptr);
  uint64_t b0 = g_mixerBytes;
  double t0 = cpuSeconds();
  std::this_thread::sleep_for(std::chrono::duration<double>(wallSeconds));
  uint64_t b1 = g_mixerBytes;
  // Four bytes make one frame, two channels of 16 bits, so 176400 bytes are one second.
  Result r{cpuSeconds() - t0, double(b1 - b0) / 4 / kRate};
  Mix_HaltChannel(-1);
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return r;
}

}  // namespace

int main() {
  Sounds sounds;
  std::printf("32 looping channels, 44100 Hz stereo 16-bit\n");
  print("kit, mix() pulled directly", kitDirect(sounds, false, 60.0));
  print("kit, mix() pulled directly, 2 of 32 Ogg streams", kitDirect(sounds, true, 60.0));
  // Set before the disk runs open their audio, as SDL reads these variables when it does; the two
  // direct runs above use the captured device instead.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  print("kit on SDL disk driver", kitOnDisk(sounds, 2.0));
  print("SDL_mixer on SDL disk driver", sdlMixerOnDisk(sounds, 2.0));
  return 0;
}
