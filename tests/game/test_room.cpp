// The room base: its save payload, the resources of its folder loaded into its own groups
// and released again, the enter and exit sounds, the one-shot stay hook and the exit reason,
// on the game application with a small room folder of the test's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/app/gameapp_fixture.h"
#include "game/Room.h"
#include "game/SaveLoadSystem.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_sound.h"
#include "orvex/audio/a_soundmanager.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_imagemanager.h"
#include "save_test_support.h"
#include "screen_fixture.h"
#include "sound_encode.h"

namespace {

using savetest::block;
using savetest::seal;
using savetest::word;

// A room that counts its stay hook: it answers false `refusals` times, then as the base.
class TestRoom : public Room {
 public:
  using Room::Room;
  bool IsRoomA(Type type) const override { return type == ROOM_SPY; }
  void Render() override {}
  // The call is counted before the refusal is checked, so a refused call counts as well: with
  // refusals at 3 the fourth call is the first to reach the base, and hookCalls then stands at 4.
  bool OnSomeTimePassed() override {
    ++hookCalls;
    if (refusals > 0) {
      --refusals;
      return false;
    }
    return Room::OnSomeTimePassed();
  }
  float MusVolume() const { return mMusVolume; }
  aSound* EnterSound() const { return mSndEnter; }
  aSound* ExitSound() const { return mSndExit; }

  int hookCalls = 0;
  int refusals = 0;
};

// Every sample has the value 8000, on two channels; wav(2) makes 44100 * 2 = 88200 frames, which
// is 176400 samples. Two seconds of sound is still running when a test asks isPlaying right after
// starting it.
std::string wav(double seconds) {
  return content::wavBytes(std::vector<int16_t>(size_t(44100 * seconds) * 2, 8000), 44100, 2);
}

class RoomTest : public apptest::GameAppTest {
 protected:
  // "kitchen" has two pictures, its own enter and exit sounds and one ambient sound;
  // "attic" has no folder at all.
  RoomTest() {
    // Two pictures here and three sounds below make up the five resources that GetResourcesCount
    // reports for this room.
    put("gameres/rooms/kitchen/images/ImageList.txt", "table.tga 8888 8888\nlamp.tga 8888 8888\n");
    put("gameres/rooms/kitchen/images/table.tga", screentest::solidTga(8, 8, 0xFF804020u));
    put("gameres/rooms/kitchen/images/lamp.tga", screentest::solidTga(4, 4, 0xFFFFFF80u));
    put("gameres/rooms/kitchen/sounds/SoundList.txt", "room_enter.wav 1\nroom_exit.wav 1\ndrip.wav 0.5\n");
    for (const char* s : {"room_enter", "room_exit", "drip"}) put(std::string("gameres/rooms/kitchen/sounds/") + s + ".wav", wav(2));
    put("gameres/rooms/kitchen/sounds/ambient.ini", "[general]\nmusvolume=0.6\n[drip]\nvolume=0.5\ndelay=100\n");
    put("default.wav", wav(2));
  }
  // This body runs before the base fixture's destructor, so loaded rooms release their groups
  // ahead of anything that destructor takes down. Rooms a test already unloaded are unloaded again
  // here, so UnloadResources has to accept a second call.
  ~RoomTest() override {
    for (auto& r : rooms) r->UnloadResources();
    rooms.clear();
    defaultSound.reset();
  }
  void SetUp() override {
    startAndLoad();
    defaultSound = std::make_unique<aSound>(content.file("default.wav"), 1.0f);
  }

  TestRoom* room(const std::string& name) {
    // The fixture owns the rooms, and a pointer handed out stays valid when the vector grows
    // because only the unique_ptr is moved. One name may be used for several rooms in a test.
    rooms.push_back(std::make_unique<TestRoom>(name));
    return rooms.back().get();
  }
  TestRoom* loaded(const std::string& name) {
    TestRoom* r = room(name);
    r->LoadResources(level);
    return r;
  }
  std::string saveFile() { return content.file("progress.dat"); }
  // Writes a progress file holding the one block.
  void putSave(const std::string& name, const std::string& payload) {
    testsupport::writeFile(saveFile(), seal(word(SAVE_FORMAT_VERSION) + word(1) + block(name, payload)));
  }
  bool load(Room* r) {
    SaveLoadSystem sl(1);
    // LoadEntity is tried only after the file itself was accepted, and Finish runs in either case.
    // Its own result is dropped, so false means the file or the room's block was refused.
    bool ok = sl.BeginLoad(saveFile(), SAVE_FORMAT_VERSION) && sl.LoadEntity(r);
    sl.Finish();
    return ok;
  }

  aOptionsFile level;
  std::unique_ptr<aSound> defaultSound;
  std::vector<std::unique_ptr<TestRoom>> rooms;
};

TEST_F(RoomTest, ConstructionNamesTheEntityAndNumbersRoomsInOrder) {
  TestRoom* a = room("kitchen");
  TestRoom* b = room("attic");
  EXPECT_EQ(a->GetEntityName(), "r:kitchen");
  EXPECT_EQ(a->GetName(), "kitchen");
  EXPECT_FALSE(a->IsLoaded());
  EXPECT_EQ(a->GetTimesEnter(), 0u);
  // Compared with the room before it, not with a fixed number, so the test doesn't depend on how
  // many rooms were constructed earlier.
  EXPECT_EQ(b->GetRoomID(), a->GetRoomID() + 1);
  char line[64];
  std::snprintf(line, sizeof line, "Constructing room [%02d] 'attic' ", b->GetRoomID());
  EXPECT_NE(log().find(line), std::string::npos) << log();
}

TEST_F(RoomTest, VisitCounterIsTheFourBytePayloadAndSurvivesSaveAndLoad) {
  TestRoom* r = loaded("kitchen");
  for (int i = 0; i < 3; ++i) {
    r->Enter(nullptr);
    r->Exit(nullptr);
  }
  ASSERT_EQ(r->GetTimesEnter(), 3u);

  SaveLoadSystem sl(1);
  sl.BeginSave(saveFile(), SAVE_FORMAT_VERSION);
  sl.SaveEntity(r);
  ASSERT_TRUE(sl.Finish());
  // The whole file is compared byte for byte: three visits are stored as 03 00 00 00, a 32-bit
  // number with its low byte first.
  EXPECT_EQ(testsupport::readFile(saveFile()),
            seal(word(SAVE_FORMAT_VERSION) + word(1) + block("r:kitchen", savetest::hexBytes("03000000"))));

  TestRoom* again = room("kitchen");
  ASSERT_TRUE(load(again));
  EXPECT_EQ(again->GetTimesEnter(), 3u);
  again->Reset();
  EXPECT_EQ(again->GetTimesEnter(), 0u);
}

// A room never entered: its block is the name and four zero bytes, 30 bytes of file in all.
TEST_F(RoomTest, EmptyRoomSavesAFourZeroBytePayload) {
  SaveLoadSystem sl(1);
  sl.BeginSave(saveFile(), SAVE_FORMAT_VERSION);
  sl.SaveEntity(room("kitchen"));
  ASSERT_TRUE(sl.Finish());
  std::string file = testsupport::readFile(saveFile());
  EXPECT_EQ(file, seal(word(SAVE_FORMAT_VERSION) + word(1) + block("r:kitchen", std::string(4, '\0'))));
  EXPECT_EQ(file.size(), 30u);
}

TEST_F(RoomTest, ShortPayloadFailsTheLoadAndKeepsTheCounter) {
  // The second payload needs its length of 3 given, since a string built from the literal alone
  // would end at the first zero byte. Loading 9 first makes a lost counter visible: a cleared one
  // would read 0, and one filled from the three bytes would read 5.
  for (const std::string& payload : {std::string(), std::string("\x05\x00\x00", 3)}) {
    TestRoom* r = room("kitchen");
    putSave("r:kitchen", savetest::hexBytes("09000000"));
    ASSERT_TRUE(load(r));
    putSave("r:kitchen", payload);
    EXPECT_FALSE(load(r)) << payload.size() << " bytes";
    EXPECT_EQ(r->GetTimesEnter(), 9u);
  }
}

TEST_F(RoomTest, ResourcesLoadIntoTheRoomGroupsOnceAndUnloadOnce) {
  TestRoom* r = room("kitchen");
  EXPECT_EQ(r->GetResourcesCount(), 5);
  r->LoadResources(level);
  ASSERT_TRUE(r->IsLoaded());
  // Counts what is still to be loaded, so it drops from 5 to 0 here and is back at 5 after the
  // unload.
  EXPECT_EQ(r->GetResourcesCount(), 0);
  EXPECT_NE(app->mImageMan->GetImage("table", "kitchen"), nullptr);
  EXPECT_NE(app->mImageMan->GetImage("lamp", "kitchen"), nullptr);
  EXPECT_TRUE(app->mSoundMan->IsSoundExist("drip", "kitchen"));
  EXPECT_EQ(r->EnterSound(), app->mSoundMan->GetSound("room_enter", "kitchen"));
  EXPECT_EQ(r->ExitSound(), app->mSoundMan->GetSound("room_exit", "kitchen"));
  EXPECT_FLOAT_EQ(r->MusVolume(), 0.6f);
  ASSERT_NE(r->mAmbience, nullptr);
  ASSERT_EQ(r->mAmbience->GetSounds().size(), 1u);
  EXPECT_FLOAT_EQ(r->mAmbience->GetSounds().front().mVolume.GetRandomValue(), 0.5f);

  aAmbientSoundSystem* ambience = r->mAmbience;
  size_t images = app->mImageMan->GetImageCount();
  // A second load must change nothing; a new ambience object or more pictures would show that the
  // folder was read again.
  r->LoadResources(level);
  EXPECT_EQ(r->mAmbience, ambience);
  EXPECT_EQ(app->mImageMan->GetImageCount(), images);

  r->UnloadResources();
  EXPECT_FALSE(r->IsLoaded());
  EXPECT_EQ(r->mAmbience, nullptr);
  EXPECT_EQ(r->EnterSound(), nullptr);
  EXPECT_EQ(app->mImageMan->GetImageCount(), images - 2);
  EXPECT_FALSE(app->mSoundMan->IsSoundExist("drip", "kitchen"));
  EXPECT_FALSE(app->mSoundMan->IsSoundExist("room_enter", "kitchen"));
  EXPECT_EQ(r->GetResourcesCount(), 5);
  r->UnloadResources();
  EXPECT_FALSE(r->IsLoaded());
}

TEST_F(RoomTest, RoomWithoutFolderLoadsEmptyAndPlays) {
  TestRoom* r = room("attic");
  EXPECT_EQ(r->GetResourcesCount(), 0);
  r->LoadResources(level);
  ASSERT_TRUE(r->IsLoaded());
  EXPECT_EQ(r->MusVolume(), 0.0f);
  ASSERT_NE(r->mAmbience, nullptr);
  EXPECT_TRUE(r->mAmbience->GetSounds().empty());
  EXPECT_EQ(r->EnterSound(), nullptr);
  EXPECT_EQ(r->ExitSound(), nullptr);
  EXPECT_NE(log().find("musvolume"), std::string::npos);
  r->Enter(defaultSound.get());
  EXPECT_TRUE(defaultSound->isPlaying());
  EXPECT_TRUE(r->mAmbience->IsPlaying());
  r->Exit(nullptr);
  EXPECT_FALSE(r->mAmbience->IsPlaying());
}

// Which sound a visit plays: the room's own in place of the default, none without a default.
TEST_F(RoomTest, EnterAndExitPlayTheRoomSoundInPlaceOfTheDefault) {
  // Passing nullptr silences the visit altogether: kitchen without a default doesn't play even its
  // own sound. The ambience is independent of this and runs in all four cases.
  struct Case {
    const char* room;
    bool withDefault;
    bool ownPlays, defaultPlays;
  } cases[] = {
      {"kitchen", true, true, false},
      {"kitchen", false, false, false},
      {"attic", true, false, true},
      {"attic", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.room) + (c.withDefault ? " with default" : " silent"));
    TestRoom* r = loaded(c.room);
    aSound* snd = c.withDefault ? defaultSound.get() : nullptr;
    r->Enter(snd);
    EXPECT_EQ(r->EnterSound() && r->EnterSound()->isPlaying(), c.ownPlays);
    EXPECT_EQ(defaultSound->isPlaying(), c.defaultPlays);
    EXPECT_TRUE(r->mAmbience->IsPlaying());
    // The enter sounds last two seconds and would still be noticed by the checks after Exit, so
    // both are stopped first. The default sound was made by the test directly and gets its own
    // stop.
    app->mSoundMan->StopAll();
    defaultSound->stop();
    r->Exit(snd);
    EXPECT_EQ(r->ExitSound() && r->ExitSound()->isPlaying(), c.ownPlays);
    EXPECT_EQ(defaultSound->isPlaying(), c.defaultPlays);
    EXPECT_FALSE(r->mAmbience->IsPlaying());
    app->mSoundMan->StopAll();
    defaultSound->stop();
    r->UnloadResources();
  }
}

// The stay hook in 0.25 s frames: first asked at 3.0 s, again each frame while it refuses.
TEST_F(RoomTest, StayHookRunsOncePerVisitOfThreeSeconds) {
  // A quarter second is exact in a float, so twelve frames add up to exactly 3.0. With three
  // refusals, frames 12, 13 and 14 are refused and frame 15 is accepted, which gives 4 calls in 40
  // frames; stopping at frame 14 leaves 3.
  struct Case {
    int refusals, frames, calls;
  } cases[] = {
      {0, 11, 0},   // 2.75 s
      {0, 12, 1},   // exactly 3.0 s
      {0, 40, 1},
      {3, 40, 4},
      {3, 14, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.refusals) + " refusals, " + std::to_string(c.frames) + " frames");
    TestRoom* r = loaded("attic");
    r->refusals = c.refusals;
    r->Enter(nullptr);
    for (int i = 0; i < c.frames; ++i) r->Update(0.25f);
    EXPECT_EQ(r->hookCalls, c.calls);
    r->Exit(nullptr);
    r->UnloadResources();
  }
  TestRoom* r = loaded("attic");
  // One room is entered twice: each visit lasts 5 s and adds one call, so a new visit has to start
  // the stay time and the hook afresh.
  for (int visit = 1; visit <= 2; ++visit) {
    r->Enter(nullptr);
    for (int i = 0; i < 20; ++i) r->Update(0.25f);
    r->Exit(nullptr);
    EXPECT_EQ(r->hookCalls, visit);
  }
  EXPECT_EQ(r->GetTimesEnter(), 2u);
}

TEST_F(RoomTest, ExitReasonIsOneValueForAllRooms) {
  TestRoom* a = room("kitchen");
  room("attic");
  for (Room::ExitReason reason : {Room::EXIT_USERRQ, Room::EXIT_FAIL, Room::EXIT_WIN}) {
    // Set through one room and read through the class, so the value belongs to no single room; the
    // next reason overwrites it.
    a->SetExitReason(reason);
    EXPECT_EQ(Room::GetExitReason(), reason);
  }
}

}  // namespace
