/*
 * Stores a player's name and settings as one record and derives the name of the progress file from
 * the player's name. Save and Load must handle the fields in the same order. Profile::Current is
 * the profile in play, shared as a static.
 */
#include "game/Profile.h"

#include <climits>
#include <cstdio>

#include "game/ProfilesManager.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/kernel/a_application.h"

Profile Profile::Current;

namespace {

// Each byte as a signed char widened to int, in lower-case hex: 'P' 50, 0xE9 ffffffe9.
std::string hexName(const std::string& name) {
  std::string hex;
  char digits[16];
  for (char c : name) {
    std::snprintf(digits, sizeof digits, "%x", unsigned(int(static_cast<signed char>(c))));
    hex += digits;
  }
  return hex;
}

std::string baseFileName(const std::string& name) {
  return ProfilesManager::FileNamePrefix + "_" + hexName(name) + ".dat";
}

}  // namespace

Profile::Profile(const std::string& name, const Profile& settings)
    : mName(name), mVSync(settings.mVSync), mFullScreen(settings.mFullScreen) {}

void Profile::Save(SaveWriter& out) const {
  PutValue(out, mName);
  PutValue(out, mSoundVolume);
  PutValue(out, mMusicVolume);
  PutValue(out, mVSync);
  PutValue(out, mShowTips);
  PutValue(out, mFullScreen);
}

bool Profile::Load(SaveReader& in) {
  // Level and replay count are in no record; starting from a copy of this profile keeps them.
  Profile p = *this;
  if (!GetValue(in, p.mName) || !GetValue(in, p.mSoundVolume) || !GetValue(in, p.mMusicVolume) ||
      !GetValue(in, p.mVSync) || !GetValue(in, p.mShowTips) || !GetValue(in, p.mFullScreen))
    return false;
  *this = p;
  return true;
}

std::string Profile::GetFileName() const {
  aApplication* app = aApplication::GetInstance();
  return (app ? app->userSavedGames : std::string()) + baseFileName(mName);
}

void Profile::DeleteSavedGame() const {
  std::string file = GetFileName();
  if (isFileExist(file) && aFileServer::instance()) aFileServer::instance()->deleteFile(file);
}

// Bytes from 0x80 up take eight digits each, others at most two: with the prefix "en", 31 such
// letters give 3 + 248 + 4 = 255 characters.
bool Profile::IsNameAllowed(const std::string& name) { return baseFileName(name).size() <= NAME_MAX; }
