/*
 * Keeps the tracks in parallel vectors under one index and moves each through its states. The
 * play, stop and pause calls either act at once or only set a fade state, and Update then shifts
 * the fade level between 0 and 1 and completes the stop or pause at 0. CurrentPlay is the track
 * that stopping, pausing and changing act on; earlier tracks may still be fading out beside it.
 * The music directory has to be set before loading, as it is put in front of the file name there.
 */
#include "a_musicmanager.h"

#include <chrono>

aMusicManager::aMusicManager(bool updateOnThread) {
  // The task only waits; the owner's Update calls advance the music.
  if (updateOnThread)
    hThread = std::thread([this] {
      while (!shutdownThread) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
}

aMusicManager::~aMusicManager() {
  if (hThread.joinable()) {
    // The flag has to be set before the join, which would otherwise wait forever; the task sees it
    // after its current sleep.
    shutdownThread = true;
    hThread.join();
  }
  for (size_t i = vMusic.size(); i-- > 0;) delete vMusic[i];
}

bool aMusicManager::LoadMusic(const std::string& MusicFile, float Volume) {
  aMusic* m = new aMusic(MusicDir + MusicFile, Volume);
  if (!m->isValid()) {
    delete m;
    return false;
  }
  // All five vectors grow together, and only after the track proved valid, so a failed load shifts
  // no index.
  vMusic.push_back(m);
  vMusicNames.push_back(MusicFile);
  vMuzaState.push_back(ID_Stoped);
  vMuzaVolume.push_back(Volume);
  vChangeVolume.push_back(0.0f);
  return true;
}

bool aMusicManager::LoadMusic(aStringList& MusicList, float Volume) {
  bool ok = true;
  for (MusicList.first(); !MusicList.isEnd(); MusicList.next())
    if (!LoadMusic(MusicList.getCurrentElem(), Volume)) ok = false;
  return ok;
}

// A name loaded twice gives the first of the two; -1 means unknown.
int16_t aMusicManager::GetMusicID(const std::string& MusicName) {
  for (size_t i = 0; i < vMusicNames.size(); ++i)
    if (vMusicNames[i] == MusicName) return int16_t(i);
  return -1;
}

std::string aMusicManager::GetCurrentMusicName() const {
  return CurrentPlay < 0 ? std::string() : vMusicNames[size_t(CurrentPlay)];
}

bool aMusicManager::PlayMusic(const std::string& MusicName, bool bFade) {
  int16_t id = GetMusicID(MusicName);
  if (id < 0) return false;
  size_t i = size_t(id);
  uint8_t state = vMuzaState[i];
  if (state == ID_Play || state == ID_FadePlay) return true;
  if (!bFade) {
    vMusic[i]->setVolume(vMuzaVolume[i]);
  } else if (state != ID_FadePause && state != ID_FadeStop) {
    // A track fading out keeps its level and fades back in from there.
    vChangeVolume[i] = 0.0f;
    vMusic[i]->setVolume(0.0f);
  }
  // Only a stopped track starts from the beginning and a paused one resumes where it was. A track
  // still fading out is running already and needs no more than its new state.
  if (state == ID_Stoped)
    vMusic[i]->play();
  else if (state == ID_Pause)
    vMusic[i]->pause(false);
  vMuzaState[i] = bFade ? ID_FadePlay : ID_Play;
  // The track that was current before is not stopped here; ChangeCurrentMusic does that first.
  CurrentPlay = id;
  return true;
}

bool aMusicManager::StopCurrentMusic(bool bFade) {
  if (CurrentPlay < 0) return false;
  size_t i = size_t(CurrentPlay);
  if (bFade) {
    vMuzaState[i] = ID_FadeStop;
    vChangeVolume[i] = 1.0f;
  } else {
    vMuzaState[i] = ID_Stoped;
    vMusic[i]->stop();
  }
  // A track fading out is no longer current though still heard, so another can be started over it.
  // A paused track, by contrast, stays current.
  CurrentPlay = -1;
  return true;
}

bool aMusicManager::PauseCurrentMusic(bool bFade) {
  if (CurrentPlay < 0) return false;
  size_t i = size_t(CurrentPlay);
  if (bFade) {
    vMuzaState[i] = ID_FadePause;
    vChangeVolume[i] = 1.0f;
  } else {
    vMuzaState[i] = ID_Pause;
    vMusic[i]->pause(true);
  }
  return true;
}

void aMusicManager::ChangeCurrentMusic(const std::string& MusicName, float volume, bool fadeOut, bool fadeIn) {
  // Asking for the current track again changes nothing, its volume included.
  if (CurrentPlay >= 0 && vMusicNames[size_t(CurrentPlay)] == MusicName) return;
  if (CurrentPlay >= 0) StopCurrentMusic(fadeOut);
  // The volume goes first because PlayMusic and the fade take their target from the stored value.
  SetVolumeMusic(MusicName, volume);
  PlayMusic(MusicName, fadeIn);
}

void aMusicManager::applyVolume(size_t id, float Volume) {
  uint8_t state = vMuzaState[id];
  // While a fade runs, a raising waits for the next fade step; a lowering applies at once.
  if ((state != ID_FadePlay && state != ID_FadeStop) || vMuzaVolume[id] > Volume) vMusic[id]->setVolume(Volume);
  // Stored last, as the test above compares with the old volume.
  vMuzaVolume[id] = Volume;
}

bool aMusicManager::SetVolumeMusic(const std::string& MusicName, float Volume) {
  int16_t id = GetMusicID(MusicName);
  if (id < 0) return false;
  applyVolume(size_t(id), Volume);
  return true;
}

void aMusicManager::SetVolumeAllMusic(float Volume) {
  for (size_t i = 0; i < vMusic.size(); ++i) applyVolume(i, Volume);
}

void aMusicManager::Update(float fElapsedTime) {
  for (size_t i = 0; i < vMusic.size(); ++i) {
    float& level = vChangeVolume[i];
    switch (vMuzaState[i]) {
      case ID_FadePause:
      case ID_FadeStop:
        // The level falls by one a second: with a track volume of 0.8, half a second into the fade
        // the track is set to 0.4.
        level -= fElapsedTime;
        if (level <= 0.0f) {
          level = 0.0f;
          if (vMuzaState[i] == ID_FadeStop) {
            vMuzaState[i] = ID_Stoped;
            vMusic[i]->stop();
          } else {
            vMuzaState[i] = ID_Pause;
            vMusic[i]->pause(true);
          }
        }
        // On the last step this leaves a stopped or paused track at volume 0; PlayMusic sets the
        // volume again before it is heard.
        vMusic[i]->setVolume(vMuzaVolume[i] * level);
        break;
      case ID_FadePlay:
        level += fElapsedTime;
        if (level >= 1.0f) {
          level = 1.0f;
          vMuzaState[i] = ID_Play;
        }
        vMusic[i]->setVolume(vMuzaVolume[i] * level);
        break;
      default:
        break;
    }
    // A track that found no free channel is playing in name only: try again once one is
    // free (checked first, so a full pool does not log every frame).
    uint8_t state = vMuzaState[i];
    // The state is read after the switch, so a track that has just finished fading out is not
    // started again.
    if ((state == ID_Play || state == ID_FadePlay) && !vMusic[i]->isPlaying() &&
        FSOUND_GetChannelsPlaying() < FSOUND_GetMaxChannels())
      vMusic[i]->play();
  }
}
