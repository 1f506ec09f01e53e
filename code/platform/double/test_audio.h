#pragma once
// Test double of the audio device: it opens without hardware and never pulls by itself,
// so the test decides when frames are mixed (platform::fsound::mix) and gets them exactly.
#include "../p_audio.h"

namespace platform {

class CapturedAudio : public AudioDevice {
 public:
  bool open(int32_t rate, Render) override {
    ++opens;
    this->rate = rate;
    isOpen = available;
    return available;
  }
  void close() override {
    if (isOpen) ++closes;
    isOpen = false;
  }
  bool pullsByItself() const override { return false; }

  bool available = true;  // false: behaves as a machine with no sound device
  bool isOpen = false;
  int opens = 0, closes = 0;
  int32_t rate = 0;
};

// Installs a device for the lifetime of the guard.
class ScopedAudioDevice {
 public:
  explicit ScopedAudioDevice(AudioDevice& d) { setAudioDevice(&d); }
  ~ScopedAudioDevice() { setAudioDevice(nullptr); }
  ScopedAudioDevice(const ScopedAudioDevice&) = delete;
  ScopedAudioDevice& operator=(const ScopedAudioDevice&) = delete;
};

}  // namespace platform
