#include "sdl_audio.h"

#include <cstdio>
#include <string>

namespace platform {

namespace {

// The reason goes to stderr and to the caller, which logs it.
bool fail() {
  std::string text = std::string("cannot open the audio device (") + SDL_GetError() + ")";
  std::fprintf(stderr, "sound: %s\n", text.c_str());
  setAudioError(text.c_str());
  return false;
}

}  // namespace

bool SdlAudioDevice::open(int32_t rate, Render render) {
  close();
  setAudioError("");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail();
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
    fail();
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
