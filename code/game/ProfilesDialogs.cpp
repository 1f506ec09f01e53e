// The three profile windows: the list, the new-profile window and the delete confirmation.
#include <algorithm>

#include "game/GameHelpers.h"
#include "game/ProfilesManager.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/kernel/a_types.h"
#include "orvex/locale/a_localeserver.h"

namespace {

const int kKeyReturn = 36, kKeyEscape = 53;

void showInFront(GUI::Widget* w) {
  if (!w) return;
  w->MoveToFront();
  w->SetVisible(true);
}

void hide(GUI::Widget* w) {
  if (w) w->SetVisible(false);
}

}  // namespace

// Called at the end of Initialize, when the widgets and slots are known; a button that is not
// there just goes without its handler. The OK and cancel buttons share one handler, as do yes and
// no, and the tag tells them apart.
void ProfilesManager::SubscribeDialogs() {
  SubscribeIfPresent(FindWidget(mListWidget, "new_profile"), GUI::Widget::EventClick, &ProfilesManager::HandleNewProfileClick, this);
  SubscribeIfPresent(FindWidget(mListWidget, "del_profile"), GUI::Widget::EventClick, &ProfilesManager::HandleDelProfileClick, this);
  SubscribeIfPresent(FindWidget(mListWidget, "close"), GUI::Widget::EventClick, &ProfilesManager::HandleProfilesListClose, this);
  for (GUI::Widget* slot : mProfNameList) {
    // The press selects the slot, so the double click that follows can simply close the list with
    // that choice.
    slot->SubscribeEvent(GUI::Widget::EventMouseDown, GUI::Subscriber(&ProfilesManager::HandleProfileClick, this));
    slot->SubscribeEvent(GUI::Widget::EventDoubleClick,
                         GUI::Subscriber(&ProfilesManager::HandleProfileDblClick, this));
  }
  SubscribeIfPresent(FindWidget(mNewProfileWidget, "btn_ok"), GUI::Widget::EventClick, &ProfilesManager::HandleNewButtonsClick, this);
  SubscribeIfPresent(FindWidget(mNewProfileWidget, "btn_cancel"), GUI::Widget::EventClick, &ProfilesManager::HandleNewButtonsClick, this);
  if (mNameEditbox) {
    mNameEditbox->SubscribeEvent(GUI::Widget::EventTextChanged,
                                 GUI::Subscriber(&ProfilesManager::HandleNameEditboxChanged, this));
    mNameEditbox->SubscribeEvent(GUI::Widget::EventKeyDown,
                                 GUI::Subscriber(&ProfilesManager::HandleNameEditboxKeyDown, this));
  }
  SubscribeIfPresent(FindWidget(mDelProfileWidget, "btn_yes"), GUI::Widget::EventClick, &ProfilesManager::HandleDelButtonsClick, this);
  SubscribeIfPresent(FindWidget(mDelProfileWidget, "btn_no"), GUI::Widget::EventClick, &ProfilesManager::HandleDelButtonsClick, this);
}

// mDlgState is 0 with no dialog, 1 while the first profile is being made and 2 while the list is
// open. True means a dialog is up; with firstProfile set and profiles present, nothing opens.
bool ProfilesManager::ShowDialog(bool firstProfile) {
  if (mDlgState != 0) return false;
  if (mProfilesList.empty()) {
    HandleNewProfileClick(GUI::EventArgs());
    mDlgState = 1;
  } else if (!firstProfile) {
    // While the list is open its entry counts as the newer copy, so it must first take over the
    // settings now in use.
    if (Profile* selected = Selected()) *selected = Profile::Current;
    showInFront(mListWidget);
    UpdateList();
    mDlgState = 2;
  }
  return mDlgState != 0;
}

void ProfilesManager::UpdateList() {
  // With 5 slots and 3 profiles, three slots show and both buttons work; at 5 profiles no new one
  // can be made, and the last one left cannot be deleted.
  size_t shown = std::min(mProfNameList.size(), mProfilesList.size());
  for (size_t i = 0; i < mProfNameList.size(); ++i) {
    if (i < shown) mProfNameList[i]->SetText(StringToWString(mProfilesList[i].mName));
    mProfNameList[i]->SetVisible(i < shown);
  }
  if (mSelectionWidget) {
    bool selected = mSelProfIndex >= 0 && size_t(mSelProfIndex) < shown;
    if (selected) mSelectionWidget->SetAreaRect(mProfNameList[size_t(mSelProfIndex)]->GetAreaRect());
    mSelectionWidget->SetVisible(selected);
  }
  if (GUI::Widget* w = FindWidget(mListWidget, "new_profile")) w->SetEnabled(shown < mProfNameList.size());
  if (GUI::Widget* w = FindWidget(mListWidget, "del_profile")) w->SetEnabled(shown > 1);
  // With a dialog open this also makes the selected entry the current profile.
  Save();
}

bool ProfilesManager::HandleNewProfileClick(const GUI::EventArgs&) {
  showInFront(mNewProfileWidget);
  if (mNameEditbox) {
    mNameEditbox->SetText(std::wstring());
    if (GUI::Server* server = GUI::Server::getSingletonPtr()) server->SetInputWidget(mNameEditbox);
  }
  return true;
}

std::string ProfilesManager::EnteredName() const {
  std::string name = mNameEditbox ? WStringToString(mNameEditbox->GetText()) : std::string();
  size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  // "  Big Cat " has its first letter at 2 and its last at 8, so 7 characters are kept; spaces
  // inside stay.
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

bool ProfilesManager::HandleNameEditboxChanged(const GUI::EventArgs&) {
  // A name too long for its progress file name can't be confirmed either.
  std::string name = EnteredName();
  if (GUI::Widget* ok = FindWidget(mNewProfileWidget, "btn_ok")) ok->SetEnabled(!name.empty() && Profile::IsNameAllowed(name));
  return true;
}

// Return confirms and Escape cancels; the window's buttons come through here as well. `added`
// stays -1 when no profile was made, and the list is then left as it is.
bool ProfilesManager::HandleNameEditboxKeyDown(const GUI::EventArgs& e) {
  if (!mNewProfileWidget || !mNewProfileWidget->IsShown(false)) return false;
  const auto* key = dynamic_cast<const GUI::KeybEventArgs*>(&e);
  if (!key || (key->scanCode != kKeyReturn && key->scanCode != kKeyEscape)) return true;

  int added = -1;
  if (key->scanCode == kKeyReturn) {
    GUI::Widget* ok = FindWidget(mNewProfileWidget, "btn_ok");
    if (ok && !ok->IsEnabled(true)) return true;
    std::string name = EnteredName();
    if (name.empty() || !Profile::IsNameAllowed(name)) return true;
    // A known name is selected, not added: a twin would share its progress file, which AddProfile
    // deletes.
    int existing = FindProfile(name);
    if (existing >= 0)
      mSelProfIndex = existing;
    else
      added = AddProfile(Profile(name, Profile::Current));
  } else if (mDlgState == 1) {
    // Cancelling the very first profile still adds the current one, so that the list does not stay
    // empty.
    added = AddProfile(Profile::Current);
  }
  if (added >= 0) {
    mSelProfIndex = added;
    // The first profile becomes current here and ends the dialog. With the list open, the Save in
    // UpdateList makes the new entry current instead.
    if (mDlgState == 1) {
      Profile::Current = mProfilesList[size_t(added)];
      mDlgState = 0;
    }
    UpdateList();
  }
  hide(mNewProfileWidget);
  return true;
}

// A click is turned into the matching key, Return for a non-zero tag and Escape otherwise, so both
// ways follow the same rules.
bool ProfilesManager::HandleNewButtonsClick(const GUI::EventArgs& e) {
  GUI::Widget* clicked = EventWidget(e);
  GUI::KeybEventArgs key(mNameEditbox);
  key.scanCode = clicked && clicked->GetTag() != 0 ? kKeyReturn : kKeyEscape;
  return HandleNameEditboxKeyDown(key);
}

bool ProfilesManager::HandleProfileClick(const GUI::EventArgs& e) {
  GUI::Widget* clicked = EventWidget(e);
  if (!clicked) return true;
  // Initialize set the tag to the slot's index, which is also the index of the profile it shows.
  int slot = clicked->GetTag();
  if (slot < 0 || size_t(slot) >= mProfilesList.size()) return true;
  mSelProfIndex = slot;
  if (mSelectionWidget) mSelectionWidget->SetAreaRect(clicked->GetAreaRect());
  return true;
}

bool ProfilesManager::HandleProfileDblClick(const GUI::EventArgs& e) { return HandleProfilesListClose(e); }

bool ProfilesManager::HandleProfilesListClose(const GUI::EventArgs&) {
  hide(mListWidget);
  // Done before the state returns to 0, since from then on Save copies Current over the entry.
  if (Profile* selected = Selected()) Profile::Current = *selected;
  mDlgState = 0;
  return true;
}

bool ProfilesManager::HandleDelProfileClick(const GUI::EventArgs&) {
  const Profile* selected = Selected();
  if (!selected) return true;
  if (GUI::Widget* name = FindWidget(mDelProfileWidget, "name")) name->SetText(StringToWString(selected->mName));
  showInFront(mDelProfileWidget);
  return true;
}

bool ProfilesManager::HandleDelButtonsClick(const GUI::EventArgs& e) {
  GUI::Widget* clicked = EventWidget(e);
  bool yes = clicked && clicked->GetTag() != 0;
  // The last profile stays: the list always keeps the current one.
  if (yes && Selected() && mProfilesList.size() > 1) {
    // A copy, because erase ends the life of the entry that Selected points to, and the name is
    // still logged afterwards.
    Profile gone = *Selected();
    gone.DeleteSavedGame();
    mProfilesList.erase(mProfilesList.begin() + mSelProfIndex);
    // Deleting the last of three moves the index from 2 to 1; elsewhere it stays and now means the
    // following profile.
    if (size_t(mSelProfIndex) >= mProfilesList.size()) mSelProfIndex = int(mProfilesList.size()) - 1;
    a_log("Profile \"%s\" deleted", gone.mName.c_str());
    UpdateList();
  }
  hide(mDelProfileWidget);
  return true;
}
