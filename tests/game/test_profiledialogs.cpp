// The profile windows as the player uses them at the first start and from the title menu.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/app/gameapp_fixture.h"
#include "game/ProfilesManager.h"

namespace {

using apptest::GameAppTest;

const int kReturn = 36, kEscape = 53;

// Escape in the first start's window doesn't leave the game without a profile: it creates one
// under the default name, logs it and writes the list file.
TEST_F(GameAppTest, FirstStartEscapeCreatesPlayerAndShowsTheTitle) {
  startAndLoad();
  ASSERT_TRUE(widget("create_new_profile")->IsShown(true));
  input.pressButtons(1);  // a click lets the GUI in before the logo
  tick();
  input.releaseButtons(1);
  key(kEscape);
  EXPECT_FALSE(widget("create_new_profile")->IsShown(true));
  EXPECT_TRUE(widget("title_screen")->IsShown(true));
  EXPECT_EQ(widget("user_name")->GetText(), L"Player");
  EXPECT_NE(log().find("Created new profile \"Player\""), std::string::npos);
  EXPECT_TRUE(testsupport::exists(profilesFile()));
}

TEST_F(GameAppTest, ATypedNameIsTrimmedAndATooLongOneCannotBeConfirmed) {
  startAndLoad();
  input.pressButtons(1);
  tick();
  input.releaseButtons(1);
  GUI::Widget* name = widget("create_new_profile", "name");
  GUI::Widget* ok = widget("create_new_profile", "btn_ok");
  // Spaces alone trim to an empty name, which can't be confirmed. The 300 letters would take 600
  // hex digits in the progress file's name, far beyond the 255 bytes a file name may have.
  name->SetText(L"   ");
  EXPECT_FALSE(ok->IsEnabled(true));
  name->SetText(std::wstring(300, L'x'));
  EXPECT_FALSE(ok->IsEnabled(true)) << "its progress file name would not fit";
  // Return must not get round the disabled button: the window stays and the list is still empty.
  key(kReturn);
  EXPECT_TRUE(widget("create_new_profile")->IsShown(true));
  EXPECT_TRUE(app->mProfManager.GetProfiles().empty());

  // Only the outer spaces go; the one inside the name stays.
  name->SetText(L"  Ann Lee ");
  EXPECT_TRUE(ok->IsEnabled(true));
  key(kReturn);
  ASSERT_EQ(app->mProfManager.GetProfiles().size(), 1u);
  EXPECT_EQ(Profile::Current.mName, "Ann Lee");
  EXPECT_EQ(widget("user_name")->GetText(), L"Ann Lee");
}

TEST_F(GameAppTest, TheListCreatesSelectsAndDeletes) {
  start();
  ProfilesManager seed;
  for (const char* n : {"Ann", "Bob"}) seed.AddProfile(Profile(n, Profile::Current));
  // The saved file opens with the current profile's record, and Load selects the entry it matches.
  // Making Ann current before the save therefore starts the app with her selected.
  Profile::Current = seed.GetProfiles()[0];
  Profile::Current.mFullScreen = false;
  ASSERT_TRUE(seed.Save());
  app->mProfManager.Load();
  tick();

  click(widget("change_profile"));
  ASSERT_TRUE(widget("profiles_list")->IsShown(true));
  EXPECT_EQ(widget("slot_1")->GetText(), L"Ann");
  EXPECT_EQ(widget("slot_2")->GetText(), L"Bob");
  EXPECT_FALSE(widget("slot_3")->IsShown(true));
  EXPECT_TRUE(widget("profiles_list", "new_profile")->IsEnabled(true));

  // A third profile fills the slots: no more can be made.
  click(widget("profiles_list", "new_profile"));
  widget("create_new_profile", "name")->SetText(L"Cy");
  // The new profile is also the selected one, so the delete button below asks about Cy without a
  // click on the slot.
  click(widget("create_new_profile", "btn_ok"));
  EXPECT_EQ(widget("slot_3")->GetText(), L"Cy");
  EXPECT_FALSE(widget("profiles_list", "new_profile")->IsEnabled(true));

  // Deleting the last one moves the selection to the new last.
  click(widget("profiles_list", "del_profile"));
  EXPECT_EQ(widget("confirm_profile_delete", "name")->GetText(), L"Cy");
  click(widget("confirm_profile_delete", "btn_yes"));
  EXPECT_NE(log().find("Profile \"Cy\" deleted"), std::string::npos);
  ASSERT_EQ(app->mProfManager.GetProfiles().size(), 2u);
  // Cy had index 2; with two entries left the selection falls back to index 1, Bob.
  EXPECT_EQ(app->mProfManager.GetSelectedIndex(), 1);

  click(widget("slot_1"));
  click(widget("profiles_list", "close"));
  EXPECT_FALSE(widget("profiles_list")->IsShown(true));
  // The choice is checked one frame after the list closes, in the current profile as well as in
  // the title's text.
  tick();
  EXPECT_EQ(Profile::Current.mName, "Ann");
  EXPECT_EQ(widget("user_name")->GetText(), L"Ann");
  EXPECT_TRUE(widget("title_screen")->IsShown(true));
}

}  // namespace
