#include "sdl_audio.h"

#include <cstdio>

namespace platform {

bool SdlAudioDevice::open(int32_t rate, Render render) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound: no audio (%s)\n", SDL_GetError());
    return false;
  }
  render_ = std::move(render);
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::callback;
  want.userdata = this;
  // No changes allowed: SDL converts to the device's own format behind the callback.
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (dev_ == 0) {
    std::fprintf(stderr, "sound: cannot open the audio device (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    render_ = nullptr;
    return false;
  }
  SDL_PauseAudioDevice(dev_, 0);
  return true;
}

void SdlAudioDevice::close() {
  if (dev_ == 0) return;
  SDL_CloseAudioDevice(dev_);
  dev_ = 0;
  render_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::callback(void* user, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  self->render_(reinterpret_cast<int16_t*>(stream), int32_t(len / 4));
}

}  // namespace platform
