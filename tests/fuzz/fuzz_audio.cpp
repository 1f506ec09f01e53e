// Sound lists and the sound kit's WAV and Ogg Vorbis decoding, on the captured output.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "orvex/audio/a_soundmanager.h"
#include "platform/p_fsound.h"

int fuzz_soundlist(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  fuzz::needSoundKit();
  std::string list = fuzz::put("sounds/SoundList.txt", data, size);
  aSoundManager manager;
  manager.GetCountOfFilesInList(list);
  manager.LoadSounds(list, "");
  manager.LoadSounds(list, "second");
  if (aSound* sound = manager.GetSound("click", "")) manager.DeleteClone(manager.CloneSound(sound, true));
  manager.SetVolumeAll(0.5f);
  manager.StopAll();
  manager.DeleteSounds(list, "second");
  manager.DeleteSounds(list, "");
  return 0;
}

namespace {

// Enough output for a short sound to end and a stream to decode several blocks.
const int32_t kMixFrames = 8192;

}  // namespace

int fuzz_sample(const uint8_t* data, size_t size) {
  fuzz::needSoundKit();
  FSOUND_SAMPLE* sample =
      FSOUND_Sample_Load(-1, reinterpret_cast<const char*>(data), FSOUND_MEMORY_SAMPLE, 0, int32_t(size));
  if (!sample) return 0;
  FSOUND_Sample_GetLength(sample);
  int32_t channel = FSOUND_PlaySoundEx(FSOUND_FREE, sample, nullptr, false);
  FSOUND_SetLoopMode(channel, FSOUND_LOOP_NORMAL);
  platform::fsound::mix(kMixFrames);
  FSOUND_Sample_Free(sample);
  return 0;
}

int fuzz_stream(const uint8_t* data, size_t size) {
  fuzz::needSoundKit();
  // The stream reads the caller's memory while it lives.
  std::vector<char> bytes(data, data + size);
  FSOUND_STREAM* stream = FSOUND_Stream_Open(bytes.data(), FSOUND_MEMORY_STREAM_LOOPED, 0, int32_t(bytes.size()));
  if (!stream) return 0;
  FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
  platform::fsound::mix(kMixFrames);
  FSOUND_Stream_Stop(stream);
  FSOUND_Stream_PlayEx(FSOUND_FREE, stream, nullptr, false);
  platform::fsound::mix(kMixFrames / 4);
  FSOUND_Stream_Close(stream);
  return 0;
}
