// The base of every place the player can be in during a level. The application creates each
// room once, loads and unloads its resources level by level, enters and leaves it, updates
// and draws the active one, and saves each room as the entity "r:" + name.
//
// Every room has an image group and a sound group named after it, an ambient soundscape,
// optional "room_enter" and "room_exit" sounds, a visit counter that is saved, and a one-shot
// hook that fires once the player has stayed in the room for SOME_TIME.
#pragma once

#include <cstdint>
#include <string>

#include "game/SaveLoadEntity.h"

class aAmbientSoundSystem;
class aOptionsFile;
class aSound;
class GameApp;

enum HintsPermission { HINTS_DISABLED = 0, HINTS_DISABLED_HERE = 1, HINTS_ENABLED = 2 };

class Room : public SaveLoadEntity {
 public:
  enum Type { ROOM_BONUS = 0, ROOM_CARD = 1, ROOM_EVIDENCE = 2, ROOM_SPY = 3 };
  enum ExitReason { EXIT_WIN = 0, EXIT_USERRQ = 1, EXIT_FAIL = 2 };

  // The stay in seconds after which OnSomeTimePassed is first asked.
  static constexpr float SOME_TIME = 3.0f;

  explicit Room(const std::string& name);
  // The owner unloads the resources first.
  ~Room() override;
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  virtual bool IsRoomA(Type type) const = 0;
  // The level file is for derived rooms; the base reads only the room's own folder.
  virtual void LoadResources(aOptionsFile& level);
  virtual void UnloadResources();
  // The files LoadResources would load: 0 once loaded.
  virtual int GetResourcesCount();
  virtual void Reset();
  virtual void Render() = 0;
  virtual void Update(float elapsed);
  // Enter and Exit are only called on a loaded room. A null sound means a silent visit;
  // otherwise the room's own sound plays in place of the default one when it has it.
  virtual void Enter(aSound* snd);
  virtual void Exit(aSound* snd);
  virtual bool IsTimePaused() const { return false; }
  virtual HintsPermission GetHintsPermission() const { return HINTS_DISABLED_HERE; }
  virtual void ShowHint() {}
  virtual bool IsClear() const { return true; }
  virtual void OnLevelCompleted() {}

  const std::string& GetName() const { return mName; }
  bool IsLoaded() const { return mLoaded; }
  int32_t GetRoomID() const { return mRoomID; }
  uint32_t GetTimesEnter() const { return mTimesEnter; }

  static void SetExitReason(ExitReason reason) { mExitReason = reason; }
  static ExitReason GetExitReason() { return mExitReason; }

  aAmbientSoundSystem* mAmbience = nullptr;  // owned, while loaded

 protected:
  // The base payload: the visit counter, 4 bytes.
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  // Called every frame of a visit from SOME_TIME on until it returns true.
  virtual bool OnSomeTimePassed() { return true; }

  GameApp* mApp;
  std::string mName;
  std::string mRoomPath;   // "data:rooms/" + name + "/"
  std::string mLocPrefix;  // set by derived rooms
  float mMusVolume = 0;    // "musvolume" of the ambient file, kept for the room
  bool mLoaded = false;
  bool mSomeTimeDone = false;
  float mElapsed = 0;  // seconds since the last Enter
  aSound* mSndEnter = nullptr;
  aSound* mSndExit = nullptr;
  uint32_t mTimesEnter = 0;  // visits since the last Reset
  int32_t mRoomID;           // construction order, from 0

 private:
  std::string ImageListFile() const { return mRoomPath + "images/ImageList.txt"; }
  std::string SoundListFile() const { return mRoomPath + "sounds/SoundList.txt"; }
  // Plays the room's own sound, else the default; nothing for a null default.
  static void PlayOnce(aSound* own, aSound* snd);

  static ExitReason mExitReason;
};
