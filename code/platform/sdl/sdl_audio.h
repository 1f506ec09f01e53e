#pragma once
// The audio device on SDL2: whatever SDL_AUDIODRIVER names (dummy, disk, pulse, ...).
#include <SDL.h>

#include "../p_audio.h"

namespace platform {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override { close(); }
  bool open(int32_t rate, Render render) override;
  void close() override;
  bool pullsByItself() const override { return true; }

 private:
  static void callback(void* user, Uint8* stream, int len);
  SDL_AudioDeviceID dev_ = 0;
  Render render_;
};

}  // namespace platform
