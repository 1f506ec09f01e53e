/*
 * Checks the save format from single values up to whole files. A file is a version word, a block
 * count, the blocks (name with NUL, payload length, payload) and a checksum of all before it, the
 * whole then scrambled. Saves run BeginSave, SaveEntity, Finish and loads run BeginLoad,
 * LoadEntity, Finish. BeginLoad judges checksum, version and block framing, while damage inside a
 * payload shows only when LoadEntity hands it to the entity's reader. Damaged files are built as
 * plain bytes and sealed, so that each test picks the check that has to catch them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/SaveLoadSystem.h"
#include "progress_fixture.h"
#include "save_test_support.h"

using namespace savetest;

namespace {

class SaveLoadSystemTest : public SaveTest {};

TEST(SaveFormat, ChecksumScrambleAndValueSizes) {
  EXPECT_EQ(CalculateChecksum("abc", 3), 196u);
  // These eight bytes are version 2771 (0x0AD3, low byte first) and a block count of 0; their
  // checksum 227 is the E3 that ends empty.dat below.
  EXPECT_EQ(CalculateChecksum(hexBytes("D30A0000 00000000").data(), 8), 227u);
  EXPECT_EQ(CalculateChecksum(nullptr, 0), 0u);

  // The period is 255: byte 255 takes the same position value as byte 0.
  std::string zeros(300, '\0');
  // Zero bytes go in, so differences in the output come from the position alone.
  std::string s = scrambled(zeros);
  EXPECT_EQ(s[255], s[0]);
  EXPECT_NE(s[1], s[0]);
  EXPECT_EQ(scrambled(s), zeros);

  std::vector<char> buf;
  SaveWriter out(buf);
  PutValue(out, std::string("abc"));
  // A string is stored with its NUL, so "abc" takes 4 bytes and the empty string 1.
  EXPECT_EQ(out.Size(), 4u);
  PutValue(out, std::string());
  EXPECT_EQ(out.Size(), 5u);
  PutValue(out, true);
  PutValue(out, (unsigned short)7);
  PutValue(out, 1.5f);
  PutValue(out, 2.5);
  PutValue(out, progresstest::VisibleState::PickedUp);
  // The enum takes a 4-byte word. Stored values carry no type or size, so a changed width would
  // shift everything a reader finds after it.
  EXPECT_EQ(out.Size(), 5u + 1 + 2 + 4 + 8 + 4);
}

TEST(SaveFormat, BoundedReaderRefusesShortAndMalformedValues) {
  // Seven bytes: "ab" with its NUL, a byte 2, then "xyz". The explicit length 3 keeps the NUL, at
  // which a std::string built from the bare literal would end.
  const std::string bytes = std::string("ab\0", 3) + std::string("\x02", 1) + "xyz";
  SaveReader in(bytes.data(), bytes.size());
  std::string s = "keep";
  EXPECT_TRUE(GetValue(in, s));
  EXPECT_EQ(s, "ab");
  bool b = true;
  EXPECT_FALSE(GetValue(in, b));  // 2 is no bool
  EXPECT_TRUE(b);
  // Three bytes are left, one too few for an int32_t. A refused read changes neither the target
  // nor the position, so Remaining() is still 3 after two refusals.
  SaveReader rest(bytes.data() + 4, 3);
  int32_t n = 5;
  EXPECT_FALSE(GetValue(rest, n));
  EXPECT_EQ(n, 5);
  EXPECT_FALSE(GetValue(rest, s));  // no terminator left
  EXPECT_EQ(s, "ab");
  EXPECT_EQ(rest.Remaining(), 3u);

  // A count that the bytes left can't hold is refused before anything is allocated.
  const std::string counted = word(1000000) + std::string(18, 'x');
  SaveReader c(counted.data(), counted.size());
  uint32_t count = 0;
  // The last argument is the least size of one element: 1000000 elements of 9 bytes can't fit in
  // 18. With 0 the same count passes unbounded, and 2 elements of 9 bytes fit exactly.
  EXPECT_FALSE(GetCount(c, count, 9));
  SaveReader c2(counted.data(), counted.size());
  EXPECT_TRUE(GetCount(c2, count, 0));
  const std::string two = word(2) + std::string(18, 'x');
  SaveReader c3(two.data(), two.size());
  EXPECT_TRUE(GetCount(c3, count, 9));
  EXPECT_EQ(count, 2u);

  const std::string e = word(7);
  SaveReader en(e.data(), e.size());
  auto state = progresstest::VisibleState::Shown;
  // The last two arguments bound the enum; 7 lies outside them, so the variable keeps its value.
  EXPECT_FALSE(GetValue(en, state, progresstest::VisibleState::Hidden, progresstest::VisibleState::PickedUp));
  EXPECT_EQ(state, progresstest::VisibleState::Shown);
}

// The files of the game, byte for byte as our code writes them, and read back.
TEST_F(SaveLoadSystemTest, FixturesAreWrittenByteForByteAndLoadBack) {
  SaveLoadSystem sl(1);
  sl.BeginSave(file("empty.dat"), SAVE_FORMAT_VERSION);
  EXPECT_TRUE(sl.Finish());
  EXPECT_EQ(testsupport::readFile(file("empty.dat")), scrambled(hexBytes("D30A0000 00000000 E3000000")));
  ASSERT_TRUE(sl.BeginLoad(file("empty.dat"), SAVE_FORMAT_VERSION));
  RecordingEntity nobody("app");
  // An entity without a block gets false, but that is not damage: Finish still returns true.
  EXPECT_FALSE(sl.LoadEntity(&nobody));
  EXPECT_TRUE(sl.Finish());

  progresstest::App app;
  app.fields.level = 4;
  app.fields.hintsCount = 3;
  app.fields.remainTime = 153.5f;
  sl.BeginSave(file("progress.dat"), SAVE_FORMAT_VERSION);
  // Only the app is passed, yet two blocks come out, because its tip manager is saved as a child.
  sl.SaveEntity(&app);
  EXPECT_TRUE(sl.Finish());
  // In order: version 2771 and 2 blocks; "app" with 40 payload bytes, among them level 4, 3 hints
  // and 00801943, the float 153.5; "<tip_manager>" with 4 payload bytes, a count of 0; the
  // checksum 8F200000, which is 8335 low byte first.
  const std::string expected = hexBytes(
      "D30A0000 02000000 61707000 28000000 04000000 00000000 00000000 00000000 03000000 00801943 00000000 00000000 "
      "00000000 00000000 3C746970 5F6D616E 61676572 3E000400 00000000 00008F20 0000");
  ASSERT_EQ(expected.size(), 82u);
  // The checksum covers the plain bytes in front of its own four: 82 - 4 = 78.
  EXPECT_EQ(CalculateChecksum(expected.data(), 78), 8335u);
  EXPECT_EQ(testsupport::readFile(file("progress.dat")), scrambled(expected));

  progresstest::App back;
  ASSERT_TRUE(sl.BeginLoad(file("progress.dat"), SAVE_FORMAT_VERSION));
  EXPECT_TRUE(sl.LoadEntity(&back));
  EXPECT_TRUE(sl.Finish());
  EXPECT_EQ(back.fields.level, 4);
  EXPECT_EQ(back.fields.hintsCount, 3);
  EXPECT_EQ(back.fields.remainTime, 153.5f);
  EXPECT_EQ(sl.GetState(), SaveLoadSystem::IDLE);
}

TEST_F(SaveLoadSystemTest, RejectionTable) {
  const std::string good = block("app", "payload");
  // The block has 4 bytes of name, 4 of length and 7 of payload, so the body is 23 bytes and the
  // sealed file 27. Below, offset 10 is the last letter of the name and offset 12 the low byte of
  // the payload length.
  const std::string body = word(SAVE_FORMAT_VERSION) + word(1) + good;
  const std::string sealed = seal(body);
  auto flip = [](std::string s, size_t i) {
    s[i] = char(s[i] ^ 0x10);
    return s;
  };
  // The smallest valid file is 12 bytes: version, count and checksum. ANY_VERSION lifts the
  // version check alone; the checksum must still match. The resealed cases have a right checksum
  // and break the framing instead, such as a length of 100 with 7 bytes left.
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t version;
    bool loads;
  } cases[] = {
      {"11 bytes", seal(word(SAVE_FORMAT_VERSION) + word(0)).substr(0, 11), SAVE_FORMAT_VERSION, false},
      {"12 bytes, no blocks", seal(word(SAVE_FORMAT_VERSION) + word(0)), SAVE_FORMAT_VERSION, true},
      {"the file", sealed, SAVE_FORMAT_VERSION, true},
      {"a wrong version", seal(word(2770) + word(1) + good), SAVE_FORMAT_VERSION, false},
      {"any version accepted", seal(word(12345) + word(1) + good), SaveLoadSystem::ANY_VERSION, true},
      {"any version, flipped body", flip(seal(word(12345) + word(1) + good), 10), SaveLoadSystem::ANY_VERSION, false},
      {"checksum byte 0 flipped", flip(sealed, sealed.size() - 4), SAVE_FORMAT_VERSION, false},
      {"checksum byte 1 flipped", flip(sealed, sealed.size() - 3), SAVE_FORMAT_VERSION, false},
      {"checksum byte 2 flipped", flip(sealed, sealed.size() - 2), SAVE_FORMAT_VERSION, false},
      {"checksum byte 3 flipped", flip(sealed, sealed.size() - 1), SAVE_FORMAT_VERSION, false},
      {"body byte flipped", flip(sealed, 12), SAVE_FORMAT_VERSION, false},
      {"version word flipped", flip(sealed, 1), SAVE_FORMAT_VERSION, false},
      // Sealed again, so that the block parser itself decides.
      {"name without its NUL", seal(word(SAVE_FORMAT_VERSION) + word(1) + "app"), SAVE_FORMAT_VERSION, false},
      {"length word cut", seal(word(SAVE_FORMAT_VERSION) + word(1) + std::string("app\0\x07\0", 6)),
       SAVE_FORMAT_VERSION, false},
      {"payload past the end", seal(body.substr(0, body.size() - 1)), SAVE_FORMAT_VERSION, false},
      {"length beyond the bytes left",
       seal(word(SAVE_FORMAT_VERSION) + word(1) + std::string("app\0", 4) + word(100) + "payload"), SAVE_FORMAT_VERSION,
       false},
      {"an empty name and payload", seal(word(SAVE_FORMAT_VERSION) + word(2) + good + block("", "")), SAVE_FORMAT_VERSION,
       true},
      {"more blocks counted than present", seal(word(SAVE_FORMAT_VERSION) + word(0xFFFFFFFF) + good),
       SAVE_FORMAT_VERSION, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One file a case: the log counts lines that repeat.
    const std::string path = file("case" + std::to_string(n++) + ".dat");
    testsupport::writeFile(path, c.bytes);
    // An empty ".bad" file stands there beforehand: an accepted load must leave it alone, and a
    // rejected one must replace it.
    testsupport::writeFile(path + ".bad", "");
    // Lines logged before this load are dropped, so that they can't count for the case.
    log.take();
    SaveLoadSystem sl(1);
    RecordingEntity app("app");
    EXPECT_EQ(sl.BeginLoad(path, c.version), c.loads);
    std::vector<std::string> lines = log.take();
    EXPECT_EQ(logged(lines, loadFailed(path)), !c.loads);
    if (c.loads) {
      EXPECT_EQ(sl.GetState(), SaveLoadSystem::LOAD);
      EXPECT_TRUE(testsupport::exists(path));
      EXPECT_EQ(testsupport::readFile(path + ".bad"), "");
      EXPECT_TRUE(sl.Finish());
    } else {
      // Moved aside, and every lookup fails.
      EXPECT_EQ(sl.GetState(), SaveLoadSystem::IDLE);
      EXPECT_FALSE(testsupport::exists(path));
      EXPECT_EQ(testsupport::readFile(path + ".bad"), c.bytes);
      EXPECT_TRUE(logged(lines, "moved aside"));
      EXPECT_FALSE(sl.LoadEntity(&app));
      EXPECT_EQ(app.loads, 0);
    }
  }
}

TEST_F(SaveLoadSystemTest, MissingFileIsNoRejection) {
  SaveLoadSystem sl(1);
  EXPECT_FALSE(sl.BeginLoad(file("none.dat"), SAVE_FORMAT_VERSION));
  std::vector<std::string> lines = log.take();
  EXPECT_TRUE(logged(lines, loadFailed(file("none.dat"))));
  EXPECT_FALSE(logged(lines, "moved aside"));
  EXPECT_FALSE(testsupport::exists(file("none.dat.bad")));
}

TEST_F(SaveLoadSystemTest, FirstBlockOfANameWinsAndAbsentEntitiesSkipTheirChildren) {
  const std::string path = file("dup.dat");
  // The checksum and framing are right, so BeginLoad accepts the repeated name; which block counts
  // is settled when an entity is looked up.
  testsupport::writeFile(path, seal(word(SAVE_FORMAT_VERSION) + word(4) + block("a", "first") + block("a", "second") +
                                    block("child", "c") + block("", "")));
  SaveLoadSystem sl(1);
  ASSERT_TRUE(sl.BeginLoad(path, SAVE_FORMAT_VERSION));
  RecordingEntity a("a"), missing("missing"), child("child");
  missing.children.push_back(&child);
  EXPECT_TRUE(sl.LoadEntity(&a));
  EXPECT_EQ(a.read, "first");
  // The step to the children runs once after a block is read, even for an entity that has none.
  EXPECT_EQ(a.childLoads, 1);
  EXPECT_FALSE(sl.LoadEntity(&missing));
  EXPECT_EQ(missing.loads + missing.childLoads + child.loads, 0);
  // Names match exactly.
  RecordingEntity upper("A");
  EXPECT_FALSE(sl.LoadEntity(&upper));
  // Asked for directly, the child's block is there.
  EXPECT_TRUE(sl.LoadEntity(&child));
  EXPECT_EQ(child.read, "c");
  EXPECT_TRUE(sl.Finish());
}

TEST_F(SaveLoadSystemTest, ChildrenFollowTheirParentDepthFirst) {
  RecordingEntity root("root", "R"), a("a", "A"), a1("a1", "1"), b("b", "B");
  root.children = {&a, &b};
  a.children = {&a1};
  SaveLoadSystem sl(1);
  sl.BeginSave(file("tree.dat"), SAVE_FORMAT_VERSION);
  sl.SaveEntity(&root);
  ASSERT_TRUE(sl.Finish());
  EXPECT_EQ(scrambled(testsupport::readFile(file("tree.dat"))),
            [&] {
              // The count of 4 stands in front of the blocks and includes the nested entities. The
              // grandchild a1 comes before b, its parent's sibling.
              std::string body = word(SAVE_FORMAT_VERSION) + word(4) + block("root", "R") + block("a", "A") +
                                 block("a1", "1") + block("b", "B");
              return body + word(CalculateChecksum(body.data(), body.size()));
            }());
}

// A payload that its reader finds short or malformed rejects the whole file.
TEST_F(SaveLoadSystemTest, DamagedPayloadFailsTheLoadOfItsFile) {
  const std::string path = file("progress.dat");
  // "app" claims a scene name but its payload ends inside it.
  const std::string bytes = seal(word(SAVE_FORMAT_VERSION) + word(2) + block("app", word(4) + word(0) + "\x01" + "sce") +
                                 block("<tip_manager>", word(0)));
  testsupport::writeFile(path, bytes);
  SaveLoadSystem sl(1);
  ASSERT_TRUE(sl.BeginLoad(path, SAVE_FORMAT_VERSION));
  progresstest::App app;
  app.tipManager.tips.resize(1);
  app.tipManager.tips[0].timesRemain = 9;
  EXPECT_FALSE(sl.LoadEntity(&app));
  // The level 4 stood before the damage and was readable, but it doesn't reach the fields.
  EXPECT_EQ(app.fields.level, 0);
  EXPECT_EQ(app.tipManager.tips[0].timesRemain, 9u);  // the children are not visited
  EXPECT_TRUE(logged(log.take(), loadFailed(path)));
  // The file is already moved aside by LoadEntity, before Finish is called.
  EXPECT_EQ(testsupport::readFile(path + ".bad"), bytes);
  EXPECT_FALSE(sl.Finish());
  EXPECT_EQ(sl.GetState(), SaveLoadSystem::IDLE);

  // A child's damage fails its parent too, and later lookups.
  testsupport::writeFile(path, seal(word(SAVE_FORMAT_VERSION) + word(3) + block("root", "") + block("tips", word(5)) +
                                    block("later", "x")));
  RecordingEntity root("root"), later("later");
  // Blocks are found by entity name, so the new name ties this object to the "tips" block, which
  // claims 5 tips and holds none.
  struct Renamed : progresstest::Tips {
    Renamed() { mEntityName = "tips"; }
  } shortTips;
  root.children = {&shortTips};
  ASSERT_TRUE(sl.BeginLoad(path, SAVE_FORMAT_VERSION));
  EXPECT_FALSE(sl.LoadEntity(&root));
  // The "later" block is intact, but once damage is found the load is over for every entity asked
  // for after it.
  EXPECT_FALSE(sl.LoadEntity(&later));
  EXPECT_FALSE(sl.Finish());
}

// Every byte flipped in turn and every truncation, once as stored (the checksum catches it)
// and once sealed again (the block parser and the readers must): rejected or loaded cleanly.
TEST_F(SaveLoadSystemTest, FlipAndTruncationSweep) {
  progresstest::App app;
  app.fields.lastScene = "scene";
  app.tipManager.tips.resize(3);
  progresstest::addRooms(app, 2, 2);
  SaveLoadSystem sl(1);
  sl.BeginSave(file("sample.dat"), SAVE_FORMAT_VERSION);
  sl.SaveEntity(&app);
  ASSERT_TRUE(sl.Finish());
  const std::string stored = testsupport::readFile(file("sample.dat"));
  // Scrambling is its own inverse, so this gives back the plain bytes. The body leaves out the 4
  // checksum bytes, so that changed copies can be sealed with a right one.
  const std::string plain = scrambled(stored);
  const std::string body = plain.substr(0, plain.size() - 4);

  // Returns 0 if BeginLoad refuses the file, 1 if the entities load and 2 if LoadEntity fails. The
  // ".bad" file of the previous try is removed first, so one found afterwards belongs to this try
  // and must agree with Finish.
  auto tryLoad = [&](const std::string& bytes) {
    const std::string path = file("sweep.dat");
    testsupport::writeFile(path, bytes);
    std::remove((path + ".bad").c_str());
    progresstest::App back;
    // The target gets the same tips and rooms as the saved app, so that the readers of its
    // children are put to the test too.
    back.tipManager.tips.resize(3);
    progresstest::addRooms(back, 2, 2);
    if (!sl.BeginLoad(path, SAVE_FORMAT_VERSION)) return 0;
    bool ok = sl.LoadEntity(&back);
    EXPECT_EQ(sl.Finish(), !testsupport::exists(path + ".bad"));
    return ok ? 1 : 2;
  };
  int rejectedAsStored = 0, parsed = 0;
  for (size_t i = 0; i < stored.size(); ++i) {
    std::string s = stored;
    s[i] = char(s[i] ^ 0x01);
    rejectedAsStored += tryLoad(s) == 0;
    std::string b = body;
    // The flips of the stored file include the checksum bytes; the resealed flips stop at the end
    // of the body.
    if (i < b.size()) {
      b[i] = char(b[i] ^ 0x80);
      parsed += tryLoad(seal(b)) != 0;
    }
  }
  for (size_t n = 0; n < stored.size(); ++n) {
    EXPECT_EQ(tryLoad(stored.substr(0, n)), 0) << n;
    // The result is not compared here: the agreement of Finish and the ".bad" file is checked
    // inside tryLoad.
    tryLoad(seal(body.substr(0, n)));
  }
  EXPECT_EQ(rejectedAsStored, int(stored.size()));
  // At least one resealed flip must get past BeginLoad, or the sweep would never have reached the
  // payload readers.
  EXPECT_GT(parsed, 0);
}

TEST_F(SaveLoadSystemTest, TheSaveBufferGrows) {
  // The payload alone is three times SAVE_BUFFER_SIZE, so it can't fit without growth.
  RecordingEntity big("big", std::string(3 * SaveLoadSystem::SAVE_BUFFER_SIZE, 'z'));
  SaveLoadSystem sl(1);
  sl.BeginSave(file("big.dat"), SAVE_FORMAT_VERSION);
  sl.SaveEntity(&big);
  ASSERT_TRUE(sl.Finish());
  RecordingEntity back("big");
  ASSERT_TRUE(sl.BeginLoad(file("big.dat"), SAVE_FORMAT_VERSION));
  EXPECT_TRUE(sl.LoadEntity(&back));
  EXPECT_EQ(back.read, big.toWrite);
}

// A damaged file is kept beside as ".bad"; the next save writes a fresh one.
TEST_F(SaveLoadSystemTest, DamagedFileIsMovedAsideAndTheNextSaveWritesAFreshOne) {
  const std::string path = file("progress.dat");
  // At 21 bytes the text is longer than the 12-byte minimum, so its size is not what refuses it.
  testsupport::writeFile(path, "damaged beyond repair");
  SaveLoadSystem sl(1);
  EXPECT_FALSE(sl.BeginLoad(path, SAVE_FORMAT_VERSION));
  std::vector<std::string> lines = log.take();
  EXPECT_TRUE(logged(lines, loadFailed(path)));
  EXPECT_TRUE(logged(lines, "SaveLoadSystem: file \"" + path + "\" moved aside to \"" + path + ".bad\""));
  RecordingEntity app("app", "new");
  // A refused BeginLoad leaves the object idle, so a save may begin without a Finish in between.
  sl.BeginSave(path, SAVE_FORMAT_VERSION);
  sl.SaveEntity(&app);
  EXPECT_TRUE(sl.Finish());
  EXPECT_EQ(testsupport::readFile(path + ".bad"), "damaged beyond repair");
  RecordingEntity back("app");
  ASSERT_TRUE(sl.BeginLoad(path, SAVE_FORMAT_VERSION));
  EXPECT_TRUE(sl.LoadEntity(&back));
  EXPECT_EQ(back.read, "new");
}

}  // namespace
