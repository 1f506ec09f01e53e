/*
 * Keeps one replaceable pointer to the audio output, with a function-local SDL device as the
 * fallback, and the latest error text.
 */
#include "p_audio.h"

#include <string>

#include "sdl/sdl_audio.h"

namespace platform {
namespace {
AudioDevice* g_audio = nullptr;
std::string g_audioError;
}

AudioDevice& audioDevice() {
  static SdlAudioDevice sdl;
  return g_audio ? *g_audio : sdl;
}

void setAudioDevice(AudioDevice* d) { g_audio = d; }

const char* audioError() { return g_audioError.c_str(); }

void setAudioError(const char* text) { g_audioError = text ? text : ""; }

}  // namespace platform
