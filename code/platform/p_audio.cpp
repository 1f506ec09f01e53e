#include "p_audio.h"

#include "sdl/sdl_audio.h"

namespace platform {
namespace {
AudioDevice* g_audio = nullptr;
}

AudioDevice& audioDevice() {
  static SdlAudioDevice sdl;
  return g_audio ? *g_audio : sdl;
}

void setAudioDevice(AudioDevice* d) { g_audio = d; }

}  // namespace platform
