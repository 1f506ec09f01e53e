/*
 * Opens a stream over the file's bytes for the life of the object and plays it on a channel taken
 * anew by each play. A channel of -1 means stopped; a volume set then is stored and sent at the
 * next start.
 */
#include "a_music.h"

#include <cmath>

#include "orvex/audio/a_sound.h"

aMusic::aMusic(const std::string& fileName, float vol) : volrel(vol) {
  sound_kitAcquire();
  musicFile.load(fileName);
  handle = FSOUND_Stream_Open(reinterpret_cast<const char*>(musicFile.data()), FSOUND_MEMORY_STREAM_LOOPED, 0,
                              int32_t(musicFile.getSize()));
  if (!handle) sound_logLoadError("aMusic. Error loading music", fileName);
}

aMusic::~aMusic() {
  // The stream is closed first, since giving up the last use shuts the kit down.
  FSOUND_Stream_Close(handle);
  sound_kitRelease();
}

void aMusic::play() {
  stop();
  if (FSOUND_GetChannelsPlaying() >= FSOUND_GetMaxChannels()) {
    a_log("aMusic. Max number of channels reached");
    return;
  }
  // Starts paused so that the volume is in place before anything is heard.
  channel = FSOUND_Stream_PlayEx(FSOUND_FREE, handle, nullptr, true);
  sendVolume();
  FSOUND_SetPaused(channel, false);
}

void aMusic::stop() {
  if (channel == -1) return;
  FSOUND_Stream_Stop(handle);
  channel = -1;
}

void aMusic::pause(bool paused) {
  if (isPlaying()) FSOUND_SetPaused(channel, paused);
}

bool aMusic::isPlaying() const { return channel != -1 && FSOUND_IsPlaying(channel); }

void aMusic::setVolume(float v) {
  if (!std::isnan(v)) volume = a_clamp(v, 0.0f, 1.0f);
  sendVolume();
}

void aMusic::sendVolume() {
  // Both factors scale the kit's range of 0 to 255: 0.5 and 0.5 give 63.
  if (channel != -1) FSOUND_SetVolume(channel, int32_t(volume * volrel * 255.0f));
}
