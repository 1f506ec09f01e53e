#pragma once
// One playable sound effect over a sound-kit sample, and the process-wide count that
// starts the kit with its first user and closes it with its last.
#include <memory>
#include <string>

#include "orvex/kernel/a_types.h"
#include "platform/p_fsound.h"

// Live sample values plus live music tracks.
extern int32_t l_refCount;
// One more user of the kit: the first starts it.
void sound_kitAcquire();
// One user less: the last closes the kit.
void sound_kitRelease();
// Logs "<what>: <path>", with the kit's reason in parentheses when it refused the data.
void sound_logLoadError(const char* what, const std::string& path);

class aSound : public aRoot {
 public:
  class SoundValue {
   public:
    // Loads the file (alloc true).
    explicit SoundValue(const std::string& path);
    // Shares the source's sample (alloc false).
    SoundValue(const SoundValue& o);
    SoundValue& operator=(const SoundValue&) = delete;
    ~SoundValue();

    bool alloc;
    // Shared by the loading value and every copy, and freed with the last of them: a
    // clone stays playable after the sound it was copied from is deleted.
    std::shared_ptr<FSOUND_SAMPLE> sample;
  };

  aSound(const std::string& fileName, float vol);
  // Same pan, volume and volrel, the same sample, no channel.
  aSound(const aSound& o);
  aSound& operator=(const aSound&) = delete;
  // Stops its channel: nothing else could stop a looping sound once its owner is gone.
  ~aSound();

  // volrel -1 keeps the stored relative volume, pan -2 the stored pan.
  void play(bool loop = false, float volrel = -1, float pan = -2);
  void stop();
  void pause(bool paused);
  bool isPlaying() const;
  // The setters clamp; NaN leaves the stored value, since the kit gets it converted to an
  // integer.
  void setPan(float p);
  void setVolume(float v);
  void setRelativeVolume(float v);

  float getPan() const { return pan; }
  float getVolume() const { return volume; }
  float getRelativeVolume() const { return volrel; }
  int32_t getChannel() const { return channel; }
  bool hasSample() const { return soundValue->sample != nullptr; }

 private:
  void sendVolume();

  SoundValue* soundValue;
  float pan = 0.0f;
  float volume = 1.0f;
  float volrel;
  int32_t channel = -1;
};
