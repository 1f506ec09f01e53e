/*
 * Plays a sample on at most one channel per object and counts the users of the sound kit. Each
 * aSound owns a SoundValue, which stands for one use of the kit and a share in the sample. Copying
 * a sound shares the sample without loading it again, while the copy gets its own channel and
 * settings. Pan and volume set without a channel are stored, and play sends them.
 */
#include "a_sound.h"

#include <cmath>

#include "orvex/file/a_file.h"
#include "orvex/kernel/a_application.h"

int32_t l_refCount = 0;

void sound_kitAcquire() {
  // Only the step from 0 to 1 starts the kit; later users just raise the count.
  if (++l_refCount != 1) return;
  aApplication* app = aApplication::GetInstance();
  // Window and output are chosen before FSOUND_Init, which starts the kit with them.
  FSOUND_SetHWND(app ? app->hwnd : nullptr);
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  FSOUND_Init(44100, 64, 3);
  FSOUND_SetSFXMasterVolume(255);
  // The game goes on silently; the reason belongs in the log, not only on stderr.
  std::string why = platform::fsound::outputError();
  if (!why.empty()) a_log("sound: %s", why.c_str());
}

void sound_logLoadError(const char* what, const std::string& path) {
  std::string why = platform::fsound::loadError();
  if (why.empty())
    a_log("%s: %s", what, path.c_str());
  else
    a_log("%s: %s (%s)", what, path.c_str(), why.c_str());
}

void sound_kitRelease() {
  if (--l_refCount == 0) FSOUND_Close();
}

aSound::SoundValue::SoundValue(const std::string& path) : alloc(true) {
  // The kit must be running before a sample can be loaded into it.
  sound_kitAcquire();
  aFile file(path);
  FSOUND_SAMPLE* s = FSOUND_Sample_Load(-1, reinterpret_cast<const char*>(file.data()), FSOUND_MEMORY_SAMPLE, 0,
                                        int32_t(file.getSize()));
  if (s)
    sample.reset(s, FSOUND_Sample_Free);
  else
    sound_logLoadError("aSound. Error loading sound", path);
}

// A copy counts as a user of its own, which keeps the kit open as long as the shared sample is in
// use.
aSound::SoundValue::SoundValue(const SoundValue& o) : alloc(false), sample(o.sample) { sound_kitAcquire(); }

aSound::SoundValue::~SoundValue() {
  // Dropped by hand because members are destroyed after this body, when the release may already
  // have closed the kit the sample belongs to.
  sample.reset();
  sound_kitRelease();
}

aSound::aSound(const std::string& fileName, float vol) : soundValue(new SoundValue(fileName)), volrel(vol) {}

aSound::aSound(const aSound& o)
    : aRoot(), soundValue(new SoundValue(*o.soundValue)), pan(o.pan), volume(o.volume), volrel(o.volrel) {}

aSound::~aSound() {
  stop();
  delete soundValue;
}

void aSound::play(bool loop, float volrel_, float pan_) {
  // Gives back this sound's own channel before the pool is counted, so a restart works even when
  // the pool was full.
  stop();
  if (FSOUND_GetChannelsPlaying() >= FSOUND_GetMaxChannels()) {
    a_log("aSound. Max number of channels reached");
    return;
  }
  // Starts paused so that loop mode, pan and volume apply from the first moment.
  channel = FSOUND_PlaySoundEx(FSOUND_FREE, soundValue->sample.get(), nullptr, true);
  FSOUND_SetLoopMode(channel, loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
  // Values passed in replace the stored ones, so a later play without arguments reuses them.
  setPan(pan_ != -2 ? pan_ : pan);
  setRelativeVolume(volrel_ != -1 ? volrel_ : volrel);
  FSOUND_SetPaused(channel, false);
}

void aSound::stop() {
  if (channel == -1) return;
  FSOUND_StopSound(channel);
  channel = -1;
}

void aSound::pause(bool paused) {
  if (isPlaying()) FSOUND_SetPaused(channel, paused);
}

bool aSound::isPlaying() const { return channel != -1 && FSOUND_IsPlaying(channel); }

void aSound::setPan(float p) {
  if (!std::isnan(p)) pan = a_clamp(p, -1.0f, 1.0f);
  // Maps -1, 0 and 1 to 1, 128 and 255.
  if (channel != -1) FSOUND_SetPan(channel, int32_t(pan * 127.0f) + 128);
}

void aSound::setVolume(float v) {
  if (!std::isnan(v)) volume = a_clamp(v, 0.0f, 1.0f);
  sendVolume();
}

void aSound::setRelativeVolume(float v) {
  if (!std::isnan(v)) volrel = a_clamp(v, 0.0f, 1.0f);
  sendVolume();
}

void aSound::sendVolume() {
  if (channel != -1) FSOUND_SetVolume(channel, int32_t(volume * volrel * 255.0f));
}
