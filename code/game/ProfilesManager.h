// The list of player profiles and the profiles file. The manager is its own save system
// and the one entity "<profiles>" of that file: the record of Profile::Current, a u32
// count, then the records of the list.
#pragma once

#include <string>
#include <vector>

#include "game/Profile.h"
#include "game/SaveLoadEntity.h"
#include "game/SaveLoadSystem.h"

namespace GUI {
class EventArgs;
class Widget;
}

class ProfilesManager : public SaveLoadEntity, public SaveLoadSystem {
 public:
  ProfilesManager();

  // Sets FileNamePrefix from the settings' "lang": one that is empty, holds "/", "\", "..",
  // a control character, or leaves no room for a profile name is refused (logged), and the
  // default is used.
  static void SetFileNamePrefix(const std::string& lang);
  static std::string FileNamePrefix;
  static const char* const DEFAULT_FILE_NAME_PREFIX;
  // userDataPath + prefix + "_profiles.dat".
  static std::string GetProfilesFileName();

  // Finds the profile windows below baseWidget and prepares the name slots.
  void Initialize(GUI::Widget* baseWidget);
  // Reads the profiles file: a missing or rejected one leaves no profiles.
  void Load();
  // Writes the profiles file; false when it could not be written (the old file stays).
  bool Save();

  // Appends a new profile, logs it and deletes a progress file left under its name; -1 and
  // nothing added when the name is refused (too long for its progress file name).
  int AddProfile(const Profile& profile);

  // Opens the list, or the new-profile window when there is no profile (with firstProfile
  // only then); true when a window opened.
  bool ShowDialog(bool firstProfile);
  bool HandleNewProfileClick(const GUI::EventArgs& e);
  bool HandleDelProfileClick(const GUI::EventArgs& e);
  bool HandleProfilesListClose(const GUI::EventArgs& e);
  bool HandleProfileClick(const GUI::EventArgs& e);
  bool HandleProfileDblClick(const GUI::EventArgs& e);
  bool HandleNameEditboxChanged(const GUI::EventArgs& e);
  bool HandleNameEditboxKeyDown(const GUI::EventArgs& e);
  bool HandleNewButtonsClick(const GUI::EventArgs& e);
  bool HandleDelButtonsClick(const GUI::EventArgs& e);

  bool IsDialogClosed() const { return mDlgState == 0; }
  const std::vector<Profile>& GetProfiles() const { return mProfilesList; }
  int GetSelectedIndex() const { return mSelProfIndex; }

  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;

 private:
  // The selected entry of the list; null with no selection.
  Profile* Selected();
  // The index of the first profile of exactly that name, or -1.
  int FindProfile(const std::string& name) const;
  // Subscribes the handlers of the windows found by Initialize.
  void SubscribeDialogs();
  // Shows the names in the slots and the marker, enables the buttons, saves.
  void UpdateList();
  // The edit text without the blanks around it, as narrow text.
  std::string EnteredName() const;

  GUI::Widget* mListWidget = nullptr;
  GUI::Widget* mNewProfileWidget = nullptr;
  GUI::Widget* mDelProfileWidget = nullptr;
  GUI::Widget* mSelectionWidget = nullptr;
  GUI::Widget* mNameEditbox = nullptr;
  std::vector<Profile> mProfilesList;
  std::vector<GUI::Widget*> mProfNameList;
  int mSelProfIndex = -1;
  int mDlgState = 0;
};
