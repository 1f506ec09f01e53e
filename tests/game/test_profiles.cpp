/*
 * Checks how profiles are stored: the record of one player, the list file that holds the records
 * and the name of each player's progress file. A profile writes itself through SaveWriter and
 * reads itself back through SaveReader, while ProfilesManager moves records between its list, the
 * scrambled file and the shared Profile::Current. That profile and the file name prefix are
 * static, so the fixture sets them before a test and resets them afterwards. Reloads mostly go
 * through a second manager, whose list can come only from the file. The last test gives the
 * manager a small widget tree instead of a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Profile.h"
#include "game/ProfilesManager.h"
#include "orvex/kernel/a_application.h"
#include "save_test_support.h"

using namespace savetest;

namespace {

// The application's data folders inside the test's folder, the prefix "en" and a fresh
// current profile.
class ProfilesTest : public SaveTest {
 protected:
  ProfilesTest() {
    app.userDataPath = dir.path() + "/data/";
    app.userSavedGames = dir.path() + "/saves/";
    testsupport::writeFile(app.userDataPath + ".keep", "");
    testsupport::writeFile(app.userSavedGames + ".keep", "");
    ProfilesManager::FileNamePrefix = "en";
    Profile::Current = Profile();
  }
  ~ProfilesTest() override {
    ProfilesManager::FileNamePrefix = ProfilesManager::DEFAULT_FILE_NAME_PREFIX;
    Profile::Current = Profile();
  }
  // Spelled out by hand, so that the test of the file names compares the manager's answer with
  // something other than itself.
  std::string profilesFile() const { return app.userDataPath + "en_profiles.dat"; }

  aApplication app;
};

// A new player takes only the vertical sync and full-screen flags from the settings passed in. The
// rest starts from the defaults: the volume 0.1 and level 5 given here come out as 0.75 and 0.
TEST(Profile, DefaultsAndANewPlayersProfile) {
  Profile settings;
  settings.mVSync = false;
  settings.mFullScreen = false;
  settings.mShowTips = false;
  settings.mSoundVolume = 0.1f;
  settings.mLevelNum = 5;
  Profile p("Ann", settings);
  EXPECT_EQ(p.mName, "Ann");
  EXPECT_EQ(p.mLevelNum, 0);
  EXPECT_EQ(p.mReplayCount, 0);
  EXPECT_EQ(p.mSoundVolume, 0.75f);
  EXPECT_EQ(p.mMusicVolume, 0.5f);
  EXPECT_TRUE(p.mShowTips);
  EXPECT_FALSE(p.mVSync);
  EXPECT_FALSE(p.mFullScreen);
  Profile d;
  EXPECT_EQ(d.mName, "Player");
  EXPECT_TRUE(d.mVSync && d.mShowTips && d.mFullScreen);
}

TEST(Profile, RecordKeepsLevelAndRefusesAShortRecord) {
  Profile p("Ann", Profile());
  p.mMusicVolume = 0.25f;
  p.mVSync = false;
  std::vector<char> buf;
  SaveWriter out(buf);
  p.Save(out);
  // "Ann" with its closing zero takes 4 bytes; two floats of 4 bytes and three flags of 1 byte
  // make the other 11.
  ASSERT_EQ(buf.size(), 4u + 11u);
  // The level and the replay count aren't part of the record, so loading has to leave the values
  // already in the object alone.
  Profile q;
  q.mLevelNum = 7;
  q.mReplayCount = 2;
  SaveReader in(buf.data(), buf.size());
  ASSERT_TRUE(q.Load(in));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(q.mName, "Ann");
  EXPECT_EQ(q.mMusicVolume, 0.25f);
  EXPECT_FALSE(q.mVSync);
  EXPECT_EQ(q.mLevelNum, 7);
  EXPECT_EQ(q.mReplayCount, 2);
  // The record is cut at each length from 0 to 14. At 4 bytes the name is complete but the volumes
  // are missing, and the name must still not be taken over: a failed load leaves the old one.
  for (size_t n = 0; n < buf.size(); ++n) {
    Profile r;
    SaveReader cut(buf.data(), n);
    EXPECT_FALSE(r.Load(cut)) << n;
    EXPECT_EQ(r.mName, "Player");
  }
}

// Each byte of the name is written in hex without padding: 01 gives "1", and E9, negative as a
// signed char, gives "ffffffe9". Progress is found by this name alone, so another spelling would
// lose the files players already have.
TEST_F(ProfilesTest, FileNames) {
  EXPECT_EQ(ProfilesManager::GetProfilesFileName(), profilesFile());
  EXPECT_EQ(Profile().GetFileName(), app.userSavedGames + "en_506c61796572.dat");
  EXPECT_EQ(Profile("\xE9", Profile()).GetFileName(), app.userSavedGames + "en_ffffffe9.dat");
  EXPECT_EQ(Profile("a\x01Z", Profile()).GetFileName(), app.userSavedGames + "en_61" "1" "5a.dat");
}

// "<lang>_<hex>.dat" must fit in a file name: 255 bytes.
TEST_F(ProfilesTest, NamesAreCappedSoTheirProgressFileCanBeWritten) {
  struct Case {
    std::string name;
    bool allowed;
  } cases[] = {
      {std::string(124, 'a'), true},     // en_ + 248 + .dat = 255
      {std::string(125, 'a'), false},
      {std::string(31, '\xE9'), true},   // 8 digits a byte: 3 + 248 + 4
      {std::string(32, '\xE9'), false},
  };
  SaveLoadSystem sl(1);
  // Each name is also really saved, so the limit is held against what the file system accepts and
  // not only against the sum. With 125 letters the name would have 3 + 250 + 4 = 257 bytes.
  // AddProfile answers with the new index, 0 in an empty list, or -1 for a refused name, which is
  // neither listed nor logged as created.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.size());
    Profile p(c.name, Profile());
    EXPECT_EQ(Profile::IsNameAllowed(c.name), c.allowed);
    RecordingEntity entity("app", "x");
    sl.BeginSave(p.GetFileName(), SAVE_FORMAT_VERSION);
    sl.SaveEntity(&entity);
    EXPECT_EQ(sl.Finish(), c.allowed);

    ProfilesManager pm;
    EXPECT_EQ(pm.AddProfile(p), c.allowed ? 0 : -1);
    EXPECT_EQ(pm.GetProfiles().size(), c.allowed ? 1u : 0u);
    EXPECT_EQ(logged(log.take(), "Created new profile"), c.allowed);
  }
}

// A refused language falls back to "en" and not to the prefix set before, as the empty one right
// after "pt_BR" shows. The string with a zero byte is built with its length, since a plain literal
// would end at the zero and pass as "e".
TEST_F(ProfilesTest, UnsafeLanguagesAreRefusedInFileNames) {
  struct Case {
    std::string lang;
    const char* used;
  } cases[] = {
      {"de", "de"},
      {"pt_BR", "pt_BR"},
      {"", "en"},
      {"a/b", "en"},
      {"a\\b", "en"},
      {"..", "en"},
      {"x..y", "en"},
      {"e\tn", "en"},
      {"e\x7f", "en"},
      {std::string("e\0n", 3), "en"},
      {std::string(300, 'x'), "en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Emptied before each case, so that a refusal logged earlier can't count for this one. The
    // message must appear exactly when the prefix used differs from the one asked for.
    log.take();
    ProfilesManager::SetFileNamePrefix(c.lang);
    EXPECT_EQ(ProfilesManager::FileNamePrefix, c.used);
    EXPECT_EQ(logged(log.take(), "refused in file names"), c.lang != c.used);
  }
}

TEST_F(ProfilesTest, FirstStartWritesTheOneDefaultProfileFile) {
  ProfilesManager pm;
  pm.Load();
  EXPECT_TRUE(pm.GetProfiles().empty());
  // No profile is selected while the list is empty. A missing file is the normal first start and
  // not damage, so nothing is moved aside.
  EXPECT_EQ(pm.GetSelectedIndex(), -1);
  std::vector<std::string> lines = log.take();
  EXPECT_TRUE(logged(lines, "Profiles list"));
  EXPECT_FALSE(logged(lines, "moved aside"));

  ASSERT_EQ(pm.AddProfile(Profile::Current), 0);
  ASSERT_TRUE(pm.Save());
  // After 8 bytes of header come the name "<profiles>" with its zero (11 bytes) and the payload's
  // length, 28 hex or 40. The payload is the current profile's record (18 bytes), the count of
  // entries (4) and the one entry (18). That makes 63 bytes, and the checksum of those follows in
  // 4 more, low byte first: 3B0F0000 is 3899.
  const std::string expected = hexBytes(
      "D30A0000 01000000 3C70726F 66696C65 733E0028 00000050 6C617965 72000000 403F0000 003F0101 01010000 00506C61 "
      "79657200 0000403F 0000003F 0101013B 0F0000");
  ASSERT_EQ(expected.size(), 67u);
  EXPECT_EQ(CalculateChecksum(expected.data(), 63), 3899u);
  EXPECT_EQ(testsupport::readFile(profilesFile()), scrambled(expected));

  // Someone has no entry in the file, so the name Player below can only have come from Load.
  Profile::Current = Profile("Someone", Profile());
  ProfilesManager again;
  again.Load();
  ASSERT_EQ(again.GetProfiles().size(), 1u);
  EXPECT_EQ(again.GetProfiles()[0].mName, "Player");
  EXPECT_EQ(again.GetSelectedIndex(), 0);
  EXPECT_EQ(Profile::Current.mName, "Player");
  EXPECT_TRUE(logged(log.take(), "* Player"));
}

TEST_F(ProfilesTest, SaveCopiesTheCurrentProfileIntoItsEntry) {
  ProfilesManager pm;
  pm.AddProfile(Profile("Ann", Profile()));
  pm.AddProfile(Profile("Bob", Profile()));
  Profile::Current = pm.GetProfiles()[1];
  ASSERT_TRUE(pm.Save());
  // Loading selects Bob, the current profile at the time of the save. The changes made next go to
  // his entry at the second save, and Ann's volume must stay at 0.5.
  pm.Load();
  ASSERT_EQ(pm.GetSelectedIndex(), 1);
  Profile::Current.mMusicVolume = 0.125f;
  Profile::Current.mLevelNum = 6;
  ASSERT_TRUE(pm.Save());

  // Reset before the reload, so that Bob and his values can't be left over from the lines above.
  Profile::Current = Profile();
  ProfilesManager again;
  again.Load();
  ASSERT_EQ(again.GetProfiles().size(), 2u);
  EXPECT_EQ(again.GetSelectedIndex(), 1);
  EXPECT_EQ(again.GetProfiles()[1].mMusicVolume, 0.125f);
  EXPECT_EQ(again.GetProfiles()[0].mMusicVolume, 0.5f);
  EXPECT_EQ(Profile::Current.mName, "Bob");
  // The level lives in the progress file.
  EXPECT_EQ(Profile::Current.mLevelNum, 0);
}

// A current profile missing from the list: the first entry becomes the selection and the
// current profile, so that no later save writes the stray one over an entry.
TEST_F(ProfilesTest, WithNoProfileSelectedTheFirstEntryIs) {
  ProfilesManager writer;
  writer.AddProfile(Profile("Ann", Profile()));
  writer.AddProfile(Profile("Cid", Profile()));
  // Bob is written as the file's current profile although only Ann and Cid are entries, so Load
  // finds no entry for him.
  Profile::Current = Profile("Bob", Profile());
  ASSERT_TRUE(writer.Save());

  ProfilesManager pm;
  pm.Load();
  EXPECT_EQ(pm.GetSelectedIndex(), 0);
  EXPECT_EQ(Profile::Current.mName, "Ann");
  ASSERT_TRUE(pm.Save());
  ProfilesManager again;
  again.Load();
  ASSERT_EQ(again.GetProfiles().size(), 2u);
  EXPECT_EQ(again.GetProfiles()[0].mName, "Ann");
  EXPECT_EQ(again.GetProfiles()[1].mName, "Cid");
}

TEST_F(ProfilesTest, DamagedProfilesFileIsKeptAsideAndLeavesNoProfiles) {
  ProfilesManager writer;
  writer.AddProfile(Profile("Ann", Profile()));
  Profile::Current = writer.GetProfiles()[0];
  ASSERT_TRUE(writer.Save());
  // A count of profiles that the payload doesn't hold, sealed so that only the payload
  // reader can tell.
  std::string plain = scrambled(testsupport::readFile(profilesFile()));
  // Scrambling a second time gives the plain bytes back. The last 4, the checksum, are dropped
  // here because seal makes a new one for the changed body.
  std::string body = plain.substr(0, plain.size() - 4);
  // The count lies behind the header (8), the section's name (11), the length (4) and Ann's record
  // as the current profile (4 + 11 = 15), at byte 38. It now promises two entries where the
  // payload holds one.
  body[8 + 11 + 4 + 15] = 2;
  const std::string damaged = seal(body);
  testsupport::writeFile(profilesFile(), damaged);

  Profile::Current = Profile();
  // A volume that isn't the default shows that a failed load leaves the current profile as it was.
  Profile::Current.mSoundVolume = 0.3f;
  log.take();
  ProfilesManager pm;
  pm.Load();
  EXPECT_TRUE(pm.GetProfiles().empty());
  EXPECT_EQ(Profile::Current.mName, "Player");
  EXPECT_EQ(Profile::Current.mSoundVolume, 0.3f);
  EXPECT_TRUE(logged(log.take(), loadFailed(profilesFile())));
  EXPECT_EQ(testsupport::readFile(profilesFile() + ".bad"), damaged);
  // The next save writes a good file under the usual name and must not touch the copy set aside.
  pm.AddProfile(Profile::Current);
  ASSERT_TRUE(pm.Save());
  EXPECT_EQ(testsupport::readFile(profilesFile() + ".bad"), damaged);
  ProfilesManager again;
  again.Load();
  EXPECT_EQ(again.GetProfiles().size(), 1u);
}

TEST_F(ProfilesTest, DeleteSavedGameAndNewProfilesStartWithoutProgress) {
  Profile ann("Ann", Profile());
  // Progress left by an earlier player of the same name: the file name depends on nothing but the
  // prefix and the name, so without the removal in AddProfile a new Ann would go on from it.
  testsupport::writeFile(ann.GetFileName(), "old progress");
  ProfilesManager pm;
  pm.AddProfile(ann);
  EXPECT_FALSE(testsupport::exists(ann.GetFileName()));
  log.take();
  // The file is already gone, and deleting it again must not be logged as a failure.
  ann.DeleteSavedGame();
  EXPECT_FALSE(logged(log.take(), "failed"));
  testsupport::writeFile(ann.GetFileName(), "progress");
  ann.DeleteSavedGame();
  EXPECT_FALSE(testsupport::exists(ann.GetFileName()));
}

}  // namespace

#include "orvex/gui/a_guiwidget.h"

namespace {

// The windows are found by name; the list's tagged children become the name slots.
TEST_F(ProfilesTest, InitializeFindsTheWindowsAndNumbersTheNameSlots) {
  GUI::Widget root("root");
  auto add = [](GUI::Widget* parent, const std::string& name, int tag) {
    auto* w = new GUI::Widget(name);
    w->SetTag(tag);
    parent->AddChildWidget(w);
    return w;
  };
  GUI::Widget* list = add(&root, "profiles_list", 0);
  add(list, "selection", 0);
  // A tag other than 0 marks a name slot. Its value doesn't matter: the slots are numbered from 0
  // in the order of the children, so tag 7 becomes 0 and tag 3 becomes 1.
  GUI::Widget* slotA = add(list, "name_a", 7);
  add(list, "close", 0);
  GUI::Widget* slotB = add(list, "name_b", 3);
  add(add(&root, "create_new_profile", 0), "name", 0);
  add(&root, "confirm_profile_delete", 0);
  ProfilesManager pm;
  pm.Initialize(&root);
  EXPECT_EQ(slotA->GetTag(), 0);
  EXPECT_EQ(slotB->GetTag(), 1);
  EXPECT_TRUE(slotA->IsMultiClickEventsEnabled());
  EXPECT_TRUE(slotB->IsMultiClickEventsEnabled());
  // Close has tag 0 and is no slot, so it gets no multi-click events although it stands between
  // the two.
  EXPECT_FALSE(list->GetChild("close", false)->IsMultiClickEventsEnabled());
}

}  // namespace
