/*
 * Keeps the players' profiles, the selected one among them and the file that holds them.
 * SetFileNamePrefix decides the file names, so it belongs before Load. Initialize looks up the
 * windows and slots, Load fills the list, and LoadSelf and SaveSelf read and write the payload in
 * the same order: current profile, count, entries. The selected entry and Profile::Current stand
 * for one player, and Save brings them into line before it writes.
 */
#include "game/ProfilesManager.h"

#include "orvex/gui/a_guiwidget.h"
#include "orvex/kernel/a_application.h"

const char* const ProfilesManager::DEFAULT_FILE_NAME_PREFIX = "en";
std::string ProfilesManager::FileNamePrefix = DEFAULT_FILE_NAME_PREFIX;

namespace {

// The prefix goes into file names: it must stay one plain name component.
bool isSafePrefix(const std::string& lang) {
  if (lang.empty() || lang.find("..") != std::string::npos) return false;
  for (char c : lang)
    if (c == '/' || c == '\\' || uint8_t(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// A record is at least the name's NUL and 11 bytes of settings.
constexpr size_t kMinRecordBytes = 12;

}  // namespace

ProfilesManager::ProfilesManager() : SaveLoadEntity("<profiles>"), SaveLoadSystem(0) {}

void ProfilesManager::SetFileNamePrefix(const std::string& lang) {
  // Set before the test, because IsNameAllowed builds its file name from it; a refused prefix is
  // replaced below.
  FileNamePrefix = lang;
  if (isSafePrefix(lang) && Profile::IsNameAllowed(Profile().mName)) return;
  a_log("ProfilesManager: language \"%s\" refused in file names, \"%s\" used", lang.c_str(), DEFAULT_FILE_NAME_PREFIX);
  FileNamePrefix = DEFAULT_FILE_NAME_PREFIX;
}

std::string ProfilesManager::GetProfilesFileName() {
  aApplication* app = aApplication::GetInstance();
  return (app ? app->userDataPath : std::string()) + FileNamePrefix + "_profiles.dat";
}

void ProfilesManager::Initialize(GUI::Widget* baseWidget) {
  mProfNameList.clear();
  mListWidget = baseWidget->GetChild("profiles_list", false);
  if (mListWidget) {
    mSelectionWidget = mListWidget->GetChild("selection", false);
    for (unsigned i = 0; i < mListWidget->GetChildCount(); ++i) {
      GUI::Widget* slot = mListWidget->GetChildByIndex(i);
      // A non-zero tag marks a slot in the layout. After this loop the tag is the slot's index, so
      // 0 means the first slot.
      if (slot->GetTag() == 0) continue;
      slot->SetTag(int(mProfNameList.size()));
      slot->SetMultiClickEventsEnabled(true);
      mProfNameList.push_back(slot);
    }
  }
  mNewProfileWidget = baseWidget->GetChild("create_new_profile", false);
  mNameEditbox = mNewProfileWidget ? mNewProfileWidget->GetChild("name", true) : nullptr;
  mDelProfileWidget = baseWidget->GetChild("confirm_profile_delete", false);
  SubscribeDialogs();
}

void ProfilesManager::Load() {
  mProfilesList.clear();
  mSelProfIndex = -1;
  // If the file cannot be read the list stays empty, which makes ShowDialog ask for a first
  // profile.
  if (BeginLoad(GetProfilesFileName(), SAVE_FORMAT_VERSION)) {
    LoadEntity(this);
    Finish();
    // The file holds no index; the selection is found again by the name of the current profile
    // just read.
    mSelProfIndex = FindProfile(Profile::Current.mName);
    // The list and the current profile must agree, or the next Save would write the
    // current profile over an unselected entry.
    if (mSelProfIndex < 0 && !mProfilesList.empty()) {
      mSelProfIndex = 0;
      Profile::Current = mProfilesList[0];
    }
  }
  a_log("Profiles list");
  for (size_t i = 0; i < mProfilesList.size(); ++i)
    a_log("%c %s", int(i) == mSelProfIndex ? '*' : ' ', mProfilesList[i].mName.c_str());
}

bool ProfilesManager::Save() {
  if (Profile* selected = Selected()) {
    // Outside the dialogs the game works on Current, so it goes into the entry; in a dialog the
    // selection may have changed and the entry is the one to follow.
    if (mDlgState == 0)
      *selected = Profile::Current;
    else
      Profile::Current = *selected;
  }
  BeginSave(GetProfilesFileName(), SAVE_FORMAT_VERSION);
  SaveEntity(this);
  return Finish();
}

int ProfilesManager::AddProfile(const Profile& profile) {
  if (!Profile::IsNameAllowed(profile.mName)) {
    a_log("Profile name \"%s\" refused: too long", profile.mName.c_str());
    return -1;
  }
  mProfilesList.push_back(profile);
  a_log("Created new profile \"%s\"", profile.mName.c_str());
  // Removes progress left under the same name, so that a new player does not inherit it.
  profile.DeleteSavedGame();
  return int(mProfilesList.size()) - 1;
}

// Null when nothing is selected. The pointer goes into the vector and may be void after an add or
// an erase.
Profile* ProfilesManager::Selected() {
  return mSelProfIndex >= 0 && size_t(mSelProfIndex) < mProfilesList.size() ? &mProfilesList[size_t(mSelProfIndex)]
                                                                              : nullptr;
}

int ProfilesManager::FindProfile(const std::string& name) const {
  for (size_t i = 0; i < mProfilesList.size(); ++i)
    if (mProfilesList[i].mName == name) return int(i);
  return -1;
}

bool ProfilesManager::LoadSelf(SaveLoadSystem*, SaveReader& in) {
  // Into copies: a damaged payload changes neither the current profile nor the list.
  Profile current = Profile::Current;
  uint32_t count = 0;
  if (!current.Load(in) || !GetCount(in, count, kMinRecordBytes)) return false;
  std::vector<Profile> list(count);
  for (Profile& p : list)
    if (!p.Load(in)) return false;
  Profile::Current = current;
  mProfilesList = std::move(list);
  return true;
}

void ProfilesManager::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
  Profile::Current.Save(out);
  PutValue(out, uint32_t(mProfilesList.size()));
  for (const Profile& p : mProfilesList) p.Save(out);
}
