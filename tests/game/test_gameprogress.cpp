// The progress: the "app" payload and its children, the shutdown save, the start button's
// resume and new game, stale payload values, and the guards of an empty playlist, a room
// that the map does not have and a game without level files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "game/SaveLoadSystem.h"
#include "orvex/gui/a_guievent.h"
#include "save_test_support.h"

namespace {

using apptest::LevelTest;

// Runs the entity's own SaveSelf() into memory, so a test can compare the exact bytes of a payload
// without the name, length and scrambling that a stored file adds around it.
std::string bytes(SaveLoadEntity& e) {
  std::vector<char> buffer;
  SaveWriter out(buffer);
  e.SaveSelf(nullptr, out);
  return std::string(buffer.begin(), buffer.end());
}

// Copies the value as it lies in memory, so the argument's type fixes the width in the payload.
// That is why payload() casts its literals to int32_t or uint8_t: a plain 2 or 0 would take the
// size of an int. T has to be a plain value without pointers.
template <class T>
std::string raw(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// An "app" payload: level, replay count, scene playing and name, then the level flow.
std::string payload(int32_t level, const std::string& scene, int32_t hints, float remain, float atBonus = 0,
                    double inGame = 0) {
  // The fields must follow the order and widths that SaveSelf() writes. The replay count is fixed
  // at 2 and the last two flags at 1, so a test that compares against this has to bring the app
  // into the same state first.
  return raw(level) + raw(int32_t(2)) + raw(uint8_t(0)) + scene + std::string(1, '\0') + raw(uint8_t(0)) +
         raw(uint8_t(0)) + raw(0.0f) + raw(hints) + raw(remain) + raw(atBonus) + raw(inGame) + raw(uint8_t(0)) +
         raw(uint8_t(0)) + raw(uint8_t(1)) + raw(uint8_t(1));
}

// The block names of a stored progress file, in file order.
std::vector<std::string> blockNames(const std::string& path) {
  // Lists the names by walking the blocks: a name ended by a NUL, a 4-byte length, then that many
  // bytes, which are skipped unread. Scramble() has to run over the whole buffer first, since even
  // the count is unreadable before it.
  std::string b = testsupport::readFile(path);
  SaveLoadSystem::Scramble(b.data(), b.size());
  std::vector<std::string> names;
  uint32_t count = 0;
  // The count is the second 4-byte word, after the format version. With fewer than 8 bytes it
  // stays 0 and the list comes back empty.
  if (b.size() >= 8) std::memcpy(&count, b.data() + 4, 4);
  size_t pos = 8;
  for (uint32_t i = 0; i < count && pos < b.size(); ++i) {
    // The search for the NUL is bounded by the bytes left, so a name cut off at the end of the
    // file is not read past the buffer.
    std::string name(b.data() + pos, strnlen(b.data() + pos, b.size() - pos));
    pos += name.size() + 1;
    uint32_t length = 0;
    // A name without room for its length ends the walk and is not listed.
    if (pos + 4 > b.size()) break;
    std::memcpy(&length, b.data() + pos, 4);
    pos += 4 + length;
    names.push_back(name);
  }
  return names;
}

class ProgressTest : public LevelTest {
 protected:
  // Feeds LoadSelf() directly, without a file. The size comes from the string, so the zero bytes
  // inside the payload do not end it early.
  bool loadPayload(const std::string& p) {
    SaveReader in(p.data(), p.size());
    return app->LoadSelf(nullptr, in);
  }
};

// The fixed fields take 39 bytes: 4 + 4 + 1 before the scene name, then 2 flags, 4 + 4 + 4 + 4 + 8
// of numbers and 4 more flags. An empty name adds its NUL, which makes 40; "intro" adds 6, which
// makes 45.
TEST_F(ProgressTest, ThePayloadIs39BytesWithTheSceneNameAndItsNul) {
  Profile::Current.mLevelNum = 3;
  Profile::Current.mReplayCount = 2;
  app->mHintsCount = 3;
  app->mRemainTime = 153.5f;
  std::string saved = bytes(*app);
  ASSERT_EQ(saved.size(), 40u) << "no scene plays";
  // payload() ends in two set flags, so both are raised here before the bytes are compared.
  app->mNewEvidences = app->mHelloMsgShowed = true;
  EXPECT_EQ(bytes(*app), payload(3, "", 3, 153.5f));

  std::string withScene = payload(2, "intro", 4, 99.0f, 12.0f, 7.5);
  ASSERT_EQ(withScene.size(), 45u);
  ASSERT_TRUE(loadPayload(withScene));
  EXPECT_EQ(Profile::Current.mLevelNum, 2);
  EXPECT_EQ(Profile::Current.mReplayCount, 2);
  EXPECT_EQ(app->mHintsCount, 4) << "the saved values replace the level file's";
  EXPECT_EQ(app->mRemainTime, 99.0f);
  EXPECT_EQ(app->mRemainTimeAtBonusStart, 12.0f);
  EXPECT_EQ(gInGameTime, 7.5);
  EXPECT_TRUE(app->mNewEvidences);
  EXPECT_TRUE(app->mHelloMsgShowed);
  EXPECT_TRUE(room("library")->IsLoaded()) << "the level of the save is loaded";

  // One byte short, the last flag. The level is set to 1 beforehand because the payload carries 2:
  // a load that stored fields before it found the end would show.
  std::string shortPayload = withScene.substr(0, 44);
  Profile::Current.mLevelNum = 1;
  EXPECT_FALSE(loadPayload(shortPayload));
  EXPECT_EQ(Profile::Current.mLevelNum, 1) << "a short payload changes nothing";
}

// Bad values are repaired, not refused: each load still returns true. The level is held within 1
// to 4, the fixture's level count. A NaN fails every ordered comparison, so it needs its own
// check, and the remaining time then falls back to level 2's 500 seconds. The last row also
// carries -1 as the bonus time, which becomes 0.
TEST_F(ProgressTest, StaleOrEditedValuesAreClampedWithALogLine) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string payload;
    int level, hints;
    float remain, atBonus;
    double inGame;
    const char* logged;
  };
  const Case cases[] = {
      {payload(0, "", 3, 10), 1, 3, 10, 0, 0, "saved level number 0 out of range, set to 1"},
      {payload(9, "", 3, 10), 4, 3, 10, 0, 0, "saved level number 9 out of range, set to 4"},
      {payload(2, "", -3, 10), 2, 0, 10, 0, 0, "saved hints count -3 out of range, set to 0"},
      {payload(2, "", 1, nan), 2, 1, 500, 0, 0, "saved remaining time is not a number, set to 500"},
      {payload(2, "", 1, -5), 2, 1, 0, 0, 0, "saved remaining time -5 out of range, set to 0"},
      {payload(2, "", 1, 10, -1, std::nan("")), 2, 1, 10, 0, 0, "saved play time is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    ASSERT_TRUE(loadPayload(c.payload));
    EXPECT_EQ(Profile::Current.mLevelNum, c.level);
    EXPECT_EQ(app->mHintsCount, c.hints);
    EXPECT_EQ(app->mRemainTime, c.remain);
    EXPECT_EQ(app->mRemainTimeAtBonusStart, c.atBonus);
    EXPECT_EQ(gInGameTime, c.inGame);
    EXPECT_NE(log().find(c.logged), std::string::npos);
  }
}

TEST_F(ProgressTest, StartingWithoutProgressPlaysLevel1FromItsOpeningScene) {
  // These three values differ from those of a new game, so the checks below show that the start
  // resets them and does not merely find them right.
  Profile::Current.mLevelNum = 3;
  Profile::Current.mReplayCount = 5;
  app->mHelloMsgShowed = true;
  pressStart();
  EXPECT_EQ(Profile::Current.mLevelNum, 1);
  EXPECT_EQ(Profile::Current.mReplayCount, 0);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(app->mActiveRoom, nullptr);
  EXPECT_FALSE(app->mHelloMsgShowed);
  EXPECT_EQ(app->mRemainTime, 600);
  // The scene has no pages in this content, so its log line is the evidence that it was started,
  // and the game goes straight on to the map.
  EXPECT_NE(log().find("scene 'intro' has 0 pages!"), std::string::npos);
  EXPECT_FALSE(widget("title_screen")->IsShown(true));
  for (const char* w : {"panel", "game_map", "info_map"}) EXPECT_TRUE(widget(w)->IsShown(true)) << w;
  EXPECT_TRUE(room("study")->IsLoaded());
}

// Study has 3 items with 1 found and hall 2 of 2, so 2 remain in all, which is what both the study
// button and the panel show after the resume.
TEST_F(ProgressTest, QuittingOnTheMapOfLevel4SavesAndTheNextStartResumesThere) {
  room("study")->SetCounts(3, 1, 0, 0);
  room("hall")->SetCounts(2, 2, 0, 0);
  loadLevel(4);
  // The state decides whether the shutdown saves: on the title it would write no file.
  app->mGameState = GameApp::STATE_MAP;
  app->mRemainTime = 153.5f;
  app->mHintsCount = 3;
  app->mHelloMsgShowed = true;

  restart();
  // The app's block comes first and the rooms follow by name. Kitchen and library are stored too,
  // although level 4 does not use them.
  EXPECT_EQ(blockNames(progressFile()), (std::vector<std::string>{"app", "<tip_manager>", "r:hall", "r:hall_night",
                                                                  "r:kitchen", "r:library", "r:study"}));
  pressStart();
  EXPECT_EQ(Profile::Current.mLevelNum, 4);
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);
  EXPECT_EQ(app->mRemainTime, 153.5f);
  EXPECT_EQ(app->mHintsCount, 3);
  EXPECT_TRUE(app->mHelloMsgShowed);
  EXPECT_EQ(room("study")->GetTotalFound(), 1);
  EXPECT_TRUE(button("study", 2)->IsShown(true));
  EXPECT_EQ(button("study", 2)->GetText(), L"2") << "items left";
  EXPECT_FALSE(button("study", 1)->IsShown(true));
  EXPECT_EQ(widget("panel", "items_remain")->GetText(), L"2 left");
  EXPECT_TRUE(app->mMapWidget->GetChild("hall", false)->IsShown(true));
}

TEST_F(ProgressTest, QuittingOnTheTitleSavesNoProgress) {
  restart();
  EXPECT_FALSE(testsupport::exists(progressFile()));
}

// A file that holds no level, or whose rooms reject it, cannot be resumed: without a new
// game the map would show with no level loaded.
TEST_F(ProgressTest, AFileWithoutTheAppBlockStartsANewGame) {
  // The container itself is whole, with a version, a count of 1 and one sealed block. What it
  // lacks is the "app" block, the one that carries the level.
  std::string body = savetest::word(SAVE_FORMAT_VERSION) + savetest::word(1) + savetest::block("r:study", std::string(17, '\0'));
  testsupport::writeFile(progressFile(), savetest::seal(body));
  Profile::Current.mLevelNum = 3;
  pressStart();
  EXPECT_EQ(Profile::Current.mLevelNum, 1);
  EXPECT_TRUE(room("study")->IsLoaded());
  EXPECT_EQ(app->mRemainTime, 600);
  EXPECT_NE(log().find("the progress could not be restored"), std::string::npos);
}

TEST_F(ProgressTest, GuardsOfContentTheGameCannotUse) {
  // Each case writes files (null: removes them) over what the cases before it left.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, const char*>> files;
    const char* logged;
  };
  // The order matters: the last case removes all the level files, and the checks after the loop
  // look at the title it leaves behind.
  const Case cases[] = {
      {"empty playlist", {{"music/playlist.txt", ""}}, "is empty, the level plays no music"},
      {"room the map lacks",
       {{"levels/01.ini", "[General]\nTime=60\n[Room.cellar]\n[Room.study]\n"}},
       "names room 'cellar' that the map does not have, skipped"},
      {"no level files",
       {{"levels/01.ini", nullptr}, {"levels/02.ini", nullptr}, {"levels/03.ini", nullptr}, {"levels/04.ini", nullptr}},
       "no level files, the game cannot start"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [file, bytes] : c.files) {
      if (bytes)
        put("gameres/" + file, bytes);
      else
        std::remove(content.file("gameres/" + file).c_str());
    }
    // The files are changed between runs, so the game is started afresh to read them.
    restart();
    pressStart();
    EXPECT_NE(log().find(c.logged), std::string::npos);
  }
  // The last case: the title stays and nothing loads.
  EXPECT_EQ(gLevelsCount, 0);
  EXPECT_EQ(app->mGameState, GameApp::STATE_TITLE);
  EXPECT_TRUE(widget("title_screen")->IsShown(true));
  EXPECT_FALSE(widget("game_map")->IsShown(true));
  // A further frame must not leave the title either, as there is no level to go to.
  tick();
  EXPECT_EQ(app->mGameState, GameApp::STATE_TITLE);
}

}  // namespace
