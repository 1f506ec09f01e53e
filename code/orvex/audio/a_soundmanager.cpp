/*
 * Owns two sets of sounds: those created from list files, held in SoundsList under a
 * name-and-group key, and the clones in CloneSounds, each with its exempt flag. LoadSounds and
 * DeleteSounds walk the same parsed list, SoundsParamList, which LoadListSounds refills when the
 * file name changes. Callers receive plain pointers, which stop being valid when the sound is
 * deleted here or the manager is destroyed.
 */
#include "a_soundmanager.h"

#include <cmath>
#include <cstdlib>

#include "orvex/file/a_fileserver.h"

aSoundManager::aSoundManager() {}

aSoundManager::~aSoundManager() {
  for (auto& s : SoundsList) delete s.second;
  for (auto& c : CloneSounds) delete c.first;
}

void aSoundManager::SetWhenFileLoadedEvent(bool (*event)(int)) { whenFileLoadedEvent = event; }

// The name shot in group menu gives the key shot:menu, so one name can be loaded once for each
// group.
std::string aSoundManager::makeKey(const std::string& name, const std::string& group) {
  return group.empty() ? name : name + ":" + group;
}

void aSoundManager::LoadListSounds(const std::string& ListFileName) {
  if (ListFileName == LastLoadedListFile) return;
  SoundsParamList.clear();
  SoundsParamList.load(ListFileName);
  LastLoadedListFile = ListFileName;
}

// Counts lines, not sounds: malformed and duplicate lines are included. The list stays parsed, so
// a LoadSounds of the same file right after this does not read it again.
uint16_t aSoundManager::GetCountOfFilesInList(const std::string& ListFileName) {
  LoadListSounds(ListFileName);
  return uint16_t(SoundsParamList.size());
}

void aSoundManager::LoadSounds(const std::string& ListFileName, const std::string& GroupName) {
  LoadListSounds(ListFileName);
  std::string CurrDir = file_extractDir(ListFileName);
  SoundsParamList.first();
  // Counted in 32 bits: a 16-bit count turns negative past 32768 lines and loads nothing.
  for (int32_t RestOfFiles = int32_t(SoundsParamList.size()) - 1; RestOfFiles >= 0; --RestOfFiles) {
    std::string line = SoundsParamList.getCurrentElem();
    // Moved on before the parsing, because a bad or duplicate line leaves the body early and would
    // otherwise be read again.
    SoundsParamList.next();
    try {
      // The line "shot.wav 0.8" gives the key name shot, the file shot.wav and the volume 0.8. The
      // blank is sought from the dot onwards, so the name before the dot may itself contain
      // blanks.
      size_t dot = line.find('.');
      if (dot == std::string::npos) throw 1;
      std::string key = makeKey(line.substr(0, dot), GroupName);
      size_t blank = line.find(' ', dot);
      if (blank == std::string::npos) throw 2;
      std::string fileName = line.substr(0, blank);
      size_t value = line.find_first_not_of(' ', blank);
      if (value == std::string::npos) throw 3;
      float volume = float(std::atof(line.c_str() + value));
      // "nan", "inf" or 1e40 would reach the kit as no number at all.
      if (!std::isfinite(volume)) throw 4;
      // Tested before the sound is created: the first one loaded under a key stays, and pointers
      // to it remain valid.
      if (SoundsList.count(key)) {
        a_log("aSoundManager. Sound with name \"%s\" already loaded!", fileName.c_str());
        continue;
      }
      SoundsList[key] = new aSound(CurrDir + fileName, volume);
      // Three good lines report 2, 1 and 0. A skipped line makes no call, so 0 does not arrive
      // when the last line is skipped.
      if (whenFileLoadedEvent) whenFileLoadedEvent(RestOfFiles);
    } catch (int) {
      a_log("aSoundManager. Error in line: %s", line.c_str());
    }
  }
}

void aSoundManager::DeleteSounds(const std::string& ListFileName, const std::string& GroupName) {
  LoadListSounds(ListFileName);
  for (SoundsParamList.first(); !SoundsParamList.isEnd(); SoundsParamList.next()) {
    const std::string& line = SoundsParamList.getCurrentElem();
    // The key is cut at the first dot just as in LoadSounds, so the same list and group find the
    // same sounds. Clones made from them stay in CloneSounds.
    auto it = SoundsList.find(makeKey(line.substr(0, line.find('.')), GroupName));
    if (it == SoundsList.end()) continue;
    delete it->second;
    SoundsList.erase(it);
  }
}

aSound* aSoundManager::GetSound(const std::string& SoundName, const std::string& GroupName) {
  std::string key = makeKey(SoundName, GroupName);
  auto it = SoundsList.find(key);
  if (it != SoundsList.end()) return it->second;
  a_log("aSoundManager. Cannot find sound \"%s\"", key.c_str());
  return nullptr;
}

bool aSoundManager::IsSoundExist(const std::string& SoundName, const std::string& GroupName) {
  return SoundsList.count(makeKey(SoundName, GroupName)) != 0;
}

void aSoundManager::StopAll() {
  for (auto& s : SoundsList) s.second->stop();
  for (auto& c : CloneSounds)
    if (!c.second) c.first->stop();
}

void aSoundManager::PauseAll(bool YesNo) {
  for (auto& s : SoundsList) s.second->pause(YesNo);
  for (auto& c : CloneSounds)
    if (!c.second) c.first->pause(YesNo);
}

void aSoundManager::SetVolumeAll(float Volume) {
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(Volume >= 0.0f && Volume <= 1.0f)) {
    a_log("aSoundManager. Invalid volume value %f", double(Volume));
    return;
  }
  for (auto& s : SoundsList) s.second->setVolume(Volume);
  // The exempt flag is not consulted here: volume reaches exempt clones as well.
  for (auto& c : CloneSounds) c.first->setVolume(Volume);
}

aSound* aSoundManager::CloneSound(aSound* Sound, bool ignoreStopPauseMute) {
  if (!Sound) {
    a_log("aSoundManager. Cannot clone NULL sound");
    return nullptr;
  }
  aSound* clone = new aSound(*Sound);
  CloneSounds[clone] = ignoreStopPauseMute;
  return clone;
}

bool aSoundManager::DeleteClone(aSound* Sound) {
  if (!Sound) return false;
  auto it = CloneSounds.find(Sound);
  // A sound from a list is not in this map, so passing one returns false and leaves it alive.
  if (it == CloneSounds.end()) return false;
  delete Sound;
  CloneSounds.erase(it);
  return true;
}
