#pragma once
// One music track: a looping stream of the sound kit over the file held in memory.
#include <string>

#include "orvex/file/a_file.h"
#include "orvex/kernel/a_types.h"
#include "platform/p_fsound.h"

class aMusic : public aRoot {
 public:
  aMusic(const std::string& fileName, float vol);
  ~aMusic();
  aMusic(const aMusic&) = delete;
  aMusic& operator=(const aMusic&) = delete;

  bool isValid() const { return handle != nullptr; }
  // From the start, at the stored volume.
  void play();
  void stop();
  void pause(bool paused);
  bool isPlaying() const;
  // Clamps; NaN leaves the stored value (the kit gets it converted to an integer).
  void setVolume(float v);

  float getVolume() const { return volume; }
  int32_t getChannel() const { return channel; }

 private:
  void sendVolume();

  FSOUND_STREAM* handle = nullptr;
  int32_t channel = -1;
  float volume = 1.0f;
  float volrel;
  aFile musicFile;  // the kit streams from these bytes
};
