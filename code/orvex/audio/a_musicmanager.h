#pragma once
// The loaded music tracks by exact name, the current one, and each track's small state
// machine of playing, pausing and stopping, with or without a one-second fade.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "orvex/audio/a_music.h"
#include "orvex/file/a_stringlist.h"

class aMusicManager {
 public:
  enum MuzaStates : uint8_t {
    ID_Stoped = 0,
    ID_FadeStop = 1,
    ID_Pause = 2,
    ID_FadePause = 3,
    ID_Play = 4,
    ID_FadePlay = 5,
  };

  explicit aMusicManager(bool updateOnThread);
  ~aMusicManager();
  aMusicManager(const aMusicManager&) = delete;
  aMusicManager& operator=(const aMusicManager&) = delete;

  void SetDirWithMusic(const std::string& dir) { MusicDir = dir; }
  // Stored only: a fade always takes one second.
  void SetFadeEffectSpeed(float speed) { FadeSpeed = speed; }
  bool LoadMusic(const std::string& MusicFile, float Volume);
  // Every line; false when any failed.
  bool LoadMusic(aStringList& MusicList, float Volume);
  bool PlayMusic(const std::string& MusicName, bool bFade);
  bool StopCurrentMusic(bool bFade);
  bool PauseCurrentMusic(bool bFade);
  void ChangeCurrentMusic(const std::string& MusicName, float volume, bool fadeOut, bool fadeIn);
  bool SetVolumeMusic(const std::string& MusicName, float Volume);
  void SetVolumeAllMusic(float Volume);
  std::string GetCurrentMusicName() const;
  int16_t GetMusicID(const std::string& MusicName);
  // Advances the fades by the seconds since the last call.
  void Update(float fElapsedTime);

  // The state and fade level of a track, by index.
  MuzaStates GetState(int16_t id) const { return MuzaStates(vMuzaState[size_t(id)]); }
  float GetFadeLevel(int16_t id) const { return vChangeVolume[size_t(id)]; }
  aMusic* GetMusic(int16_t id) const { return vMusic[size_t(id)]; }
  float GetFadeEffectSpeed() const { return FadeSpeed; }
  bool IsUpdateTaskRunning() const { return hThread.joinable(); }

 private:
  void applyVolume(size_t id, float Volume);

  std::vector<aMusic*> vMusic;
  std::vector<std::string> vMusicNames;
  std::vector<uint8_t> vMuzaState;
  std::vector<float> vMuzaVolume;
  std::vector<float> vChangeVolume;
  float FadeSpeed = 1.0f;
  int16_t CurrentPlay = -1;
  std::string MusicDir;
  std::thread hThread;
  std::atomic<bool> shutdownThread{false};
};
