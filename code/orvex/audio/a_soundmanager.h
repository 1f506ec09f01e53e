#pragma once
// The registry of named sound effects: loads them from sound lists ("SoundList.txt", one
// "name.ext volume" a line), hands them out by name and group, makes and deletes clones,
// and stops, pauses or sets the volume of everything at once.
#include <cstdint>
#include <map>
#include <string>

#include "orvex/audio/a_sound.h"
#include "orvex/file/a_stringlist.h"

class aSoundManager : public aRoot {
 public:
  aSoundManager();
  ~aSoundManager();
  aSoundManager(const aSoundManager&) = delete;
  aSoundManager& operator=(const aSoundManager&) = delete;

  // Called after each sound LoadSounds creates, with the number of lines still to come.
  void SetWhenFileLoadedEvent(bool (*event)(int));
  uint16_t GetCountOfFilesInList(const std::string& ListFileName);
  void LoadSounds(const std::string& ListFileName, const std::string& GroupName);
  void DeleteSounds(const std::string& ListFileName, const std::string& GroupName);
  aSound* GetSound(const std::string& SoundName, const std::string& GroupName);
  bool IsSoundExist(const std::string& SoundName, const std::string& GroupName);
  void StopAll();
  void PauseAll(bool YesNo);
  void SetVolumeAll(float Volume);
  // A copy sharing the sound's sample; an exempt clone is spared by StopAll and PauseAll.
  aSound* CloneSound(aSound* Sound, bool ignoreStopPauseMute);
  bool DeleteClone(aSound* Sound);
  // Reads the list file unless it is the one read last.
  void LoadListSounds(const std::string& ListFileName);

 private:
  static std::string makeKey(const std::string& name, const std::string& group);

  bool (*whenFileLoadedEvent)(int) = nullptr;
  std::map<std::string, aSound*, map_nocase_compare> SoundsList;
  std::map<aSound*, bool> CloneSounds;
  aStringList SoundsParamList;
  std::string LastLoadedListFile;
};
