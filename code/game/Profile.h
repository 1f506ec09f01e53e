// A player's profile: the name, the settings that go with it and the reference to its own
// progress file. Names are narrow Windows-1251 bytes, and the progress file name is made of
// them, so a renamed encoding would orphan the progress files.
#pragma once

#include <string>

#include "game/SaveReader.h"
#include "game/SaveWriter.h"

class Profile {
 public:
  Profile() = default;
  // A new player's profile: default settings but the display ones of `settings`.
  Profile(const std::string& name, const Profile& settings);

  // The record of the profiles file: name + NUL, the two volumes, vsync, tips, full screen.
  void Save(SaveWriter& out) const;
  // Reads a record (level and replay count stay); false, the profile unchanged, when the
  // record is short or malformed.
  bool Load(SaveReader& in);

  // userSavedGames + prefix + "_" + the name's bytes in hex + ".dat".
  std::string GetFileName() const;
  void DeleteSavedGame() const;

  // False when the progress file name of this name would not fit in a file name.
  static bool IsNameAllowed(const std::string& name);

  static Profile Current;

  std::string mName = "Player";
  int mLevelNum = 0;
  int mReplayCount = 0;
  float mSoundVolume = 0.75f;
  float mMusicVolume = 0.5f;
  bool mVSync = true;
  bool mShowTips = true;
  bool mFullScreen = true;
};
