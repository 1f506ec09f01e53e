/*
 * Tests the reader of sectioned key and value files: lookup by name, lists, walking with cursors,
 * includes and failed loads. The fixture's put writes a file and returns its full path, from which
 * a test constructs an aOptionsFile. The object holds a section cursor and a key cursor that is
 * valid only within that section, so a walk must select a section first and then rewind its keys.
 * Problems are logged and do not stop the load, so the tests empty the log after each step and
 * compare both the answers and the lines.
 */
#include <gtest/gtest.h>

#include "test_log.h"
#include "orvex/file/a_optionsfile.h"
#include "test_support.h"

using testsupport::TempDir;
using testsupport::writeFile;
using Lines = std::vector<std::string>;

namespace {

struct OptionsFixture : ::testing::Test {
  TestLog log;
  TempDir dir;
  // The full path is returned so that it can also be embedded in an #include line, independent of
  // the working folder.
  std::string put(const std::string& name, const std::string& bytes) {
    writeFile(dir.file(name), bytes);
    return dir.file(name);
  }
};

TEST_F(OptionsFixture, LookupTable) {
  // The included files must be on disk before main.ini is loaded, and their paths are needed to
  // compose its text.
  std::string inc = put("inc.ini", "[included]\nk = v\n");
  std::string open = put("open.ini", "[open]\nlast = 1\n");
  // Values run from the first "=" to a ";" or the line end: "name=a=b" gives "a=b", and "12 ;
  // fast" gives "12 " with its space. After the key, a run of "=" and spaces is skipped, while
  // spaces at the end stay, so "spaced" holds "v w  ". Leading spaces are dropped but a leading
  // tab becomes part of the key.
  std::string file = put("main.ini",
                         "orphan = 1\n"
                         "; comment\n"
                         "[car]\n"
                         "  speed = 12 ; fast\n"
                         "name=a=b\n"
                         "flag\n"
                         "=5\n"
                         "\ttabbed = t\n"
                         "#hash = c\n"
                         "spaced  ==  v w  \n"
                         "list = 1, 2,,3  4\n"
                         "[Car]\n"
                         "speed = 99\n"
                         "[a]\n"
                         "x = first\n"
                         "[a]\n"
                         "x = second\n"
                         "only2 = y\n"
                         "[trail] ignored text\n"
                         "t = 1\n"
                         "[noclose\n"
                         "n = 2\n"
                         "[inc]\n"
                         "before = 1\n"
                         "  #include \"" + inc + "\" trailing\n"
                         "after = 2\n"
                         "#include \"" + open + "\n");
  aOptionsFile opts(file);
  // The one line comes from "orphan = 1", which stands before any section. The key is dropped and
  // the load goes on.
  EXPECT_EQ(log.take(), Lines{"aOptionsFile. Incorrect file: " + file});

  // Names are case-sensitive, and of two sections with the same name only the first is searched,
  // so only2 isn't found in [a]. An include leaves its last section current: "after = 2" follows
  // inc.ini and so belongs to [included], not to [inc].
  struct Case {
    const char *section, *key, *value, *logLine;
  } cases[] = {
      {"car", "speed", "12 ", nullptr},
      {"car", "name", "a=b", nullptr},
      {"car", "flag", "", nullptr},
      {"car", "", "5", nullptr},
      {"car", "\ttabbed", "t", nullptr},
      {"car", "tabbed", "", "aOptionsFile. Cannot find key: [car].tabbed"},
      {"car", "#hash", "c", nullptr},
      {"car", "spaced", "v w  ", nullptr},
      {"car", "Speed", "", "aOptionsFile. Cannot find key: [car].Speed"},
      {"Car", "speed", "99", nullptr},
      {"a", "x", "first", nullptr},
      {"a", "only2", "", "aOptionsFile. Cannot find key: [a].only2"},
      {"trail", "t", "1", nullptr},
      {"noclose", "n", "2", nullptr},
      {"inc", "before", "1", nullptr},
      {"inc", "after", "", "aOptionsFile. Cannot find key: [inc].after"},
      {"included", "k", "v", nullptr},
      {"included", "after", "2", nullptr},
      {"open", "last", "1", nullptr},
      {"CAR", "speed", "", "aOptionsFile. Cannot find section: [CAR]"},
      {"orphan", "orphan", "", "aOptionsFile. Cannot find section: [orphan]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opts.get(c.section, c.key), c.value) << c.section << "." << c.key;
    EXPECT_EQ(log.take(), c.logLine ? Lines{c.logLine} : Lines{}) << c.section << "." << c.key;
  }

  // Commas and spaces both separate, and a run of them counts once: "1, 2,,3  4" gives four
  // entries and no empty one.
  std::list<std::string> strings;
  opts.getList(&strings, "car", "list");
  EXPECT_EQ(strings, (std::list<std::string>{"1", "2", "3", "4"}));
  // Entries are appended, so the 7 already there stays in front.
  std::list<int> ints{7};
  opts.getIntList(&ints, "car", "list");
  EXPECT_EQ(ints, (std::list<int>{7, 1, 2, 3, 4}));
  // flag exists with an empty value: nothing is added, and nothing is logged either, as it would
  // be for a missing key.
  opts.getList(&strings, "car", "flag");
  EXPECT_EQ(strings.size(), 4u);
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(OptionsFixture, SectionAndKeyCursors) {
  std::string file = put("walk.ini",
                         "[one]\n"
                         "a = 1\n"
                         "b = 2\n"
                         "[empty]\n"
                         "[two]\n"
                         "c = 3\n"
                         "a = 4\n");
  aOptionsFile opts(file);
  std::vector<std::string> walk;
  // The walk follows the file and isn't sorted: [two] gives c before a. The empty section is
  // visited but yields no keys.
  for (opts.firstSection(); !opts.isEndOfSections(); opts.nextSection()) {
    walk.push_back("[" + opts.getCurrentSectionName() + "]");
    for (opts.firstKeyInCurrentSection(); !opts.isEndOfKeysInCurrentSection(); opts.nextKeyInCurrentSection())
      walk.push_back(opts.getCurrentKeyNameInCurrentSection() + "=" + opts.getCurrentKeyValueInCurrentSection());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"[one]", "a=1", "b=2", "[empty]", "[two]", "c=3", "a=4"}));

  // After the last section there is no current one.
  EXPECT_EQ(opts.getCurrentSectionName(), "");
  // Moving on from the end is allowed and stays there.
  opts.nextSection();
  EXPECT_TRUE(opts.isEndOfSections());
  EXPECT_FALSE(opts.firstKeyInCurrentSection());
  EXPECT_TRUE(opts.isEndOfKeysInCurrentSection());
  EXPECT_FALSE(opts.nextKeyInCurrentSection());
  EXPECT_FALSE(opts.isKeyExistInCurrentSection("a"));
  EXPECT_EQ(opts.getFromCurrentSection("a"), "");
  EXPECT_EQ(opts.getIntFromCurrentSection("a"), 0);
  // The two lines come from the two getters; the cursor calls and isKeyExistInCurrentSection
  // answer false without logging.
  EXPECT_EQ(log.take(), (Lines{"aOptionsFile. Error get key \"a\" from unspecified current section!",
                               "aOptionsFile. Error get key \"a\" from unspecified current section!"}));

  EXPECT_FALSE(opts.goSectionByName("TWO"));
  EXPECT_TRUE(opts.isEndOfSections());
  EXPECT_TRUE(opts.goSectionByName("two"));
  EXPECT_EQ(opts.getIntFromCurrentSection("a"), 4);
  EXPECT_TRUE(opts.isKeyExistInCurrentSection("c"));
  EXPECT_FALSE(opts.isKeyExistInCurrentSection("b"));
  EXPECT_EQ(opts.getFromCurrentSection("b"), "");
  EXPECT_EQ(log.take(), Lines{"aOptionsFile. Cannot find key \"b\" in current section!"});

  // The key cursor of another section is never read through.
  ASSERT_TRUE(opts.firstKeyInCurrentSection());
  EXPECT_EQ(opts.getCurrentKeyNameInCurrentSection(), "c");
  // Selecting a section drops the key cursor, so it reads as ended, with an empty name, until
  // firstKeyInCurrentSection is called again.
  opts.goSectionByName("one");
  EXPECT_TRUE(opts.isEndOfKeysInCurrentSection());
  EXPECT_EQ(opts.getCurrentKeyNameInCurrentSection(), "");
  EXPECT_FALSE(opts.nextKeyInCurrentSection());
  ASSERT_TRUE(opts.firstKeyInCurrentSection());
  EXPECT_EQ(opts.getCurrentKeyNameInCurrentSection(), "a");
  // The last key, then the end.
  opts.goSectionByName("empty");
  // True although [empty] has no keys: the result only says that there is a current section.
  // Callers must test isEndOfKeysInCurrentSection before they read a key.
  ASSERT_TRUE(opts.firstKeyInCurrentSection());
  EXPECT_TRUE(opts.isEndOfKeysInCurrentSection());
  EXPECT_FALSE(opts.nextKeyInCurrentSection());
}

TEST_F(OptionsFixture, LoadReplacesAndFailuresLeaveItEmpty) {
  std::string first = put("first.ini", "[s]\nk = 1\n");
  std::string keysOnly = put("keys.ini", "k = 1\nj = 2\n");
  aOptionsFile opts(first);
  EXPECT_EQ(opts.get("s", "k"), "1");
  opts.load(keysOnly);
  EXPECT_TRUE(opts.isEndOfSections());
  // One line per key outside a section, here two. The old content is gone as well: the section
  // from first.ini no longer exists.
  EXPECT_EQ(log.take(), (Lines{"aOptionsFile. Incorrect file: " + keysOnly, "aOptionsFile. Incorrect file: " + keysOnly}));
  opts.load(dir.file("missing.ini"));
  // Only checked for being there, since its wording belongs to the file reader.
  EXPECT_FALSE(log.take().empty());  // the file reader's line
  EXPECT_EQ(opts.get("s", "k"), "");
  EXPECT_EQ(log.take(), Lines{"aOptionsFile. Cannot find section: [s]"});
  // An include without a name reads nothing and goes on.
  std::string noName = put("noname.ini", "[s]\n#include\nk = 2\n");
  opts.load(noName);
  EXPECT_FALSE(log.take().empty());
  // The bad include is logged, but the section stays current and the next key still lands in it.
  EXPECT_EQ(opts.get("s", "k"), "2");
}

// The current section carries over into an included file, so "more = 2" lands in [s] without a
// complaint. Loaded on its own, the same file has no section to continue and its one key is
// logged.
TEST_F(OptionsFixture, IncludedFileMayContinueTheIncludingSection) {
  std::string part = put("part.ini", "more = 2\n");
  std::string file = put("whole.ini", "[s]\nk = 1\n#include \"" + part + "\"\n");
  aOptionsFile opts(file);
  EXPECT_EQ(opts.get("s", "more"), "2");
  // Keys before any section count as before one in an included top file as well.
  aOptionsFile alone(part);
  EXPECT_EQ(log.take(), Lines{"aOptionsFile. Incorrect file: " + part});
}

TEST_F(OptionsFixture, SelfIncludeStopsAtTheDepthLimit) {
  // The file has to contain its own path, so the path is fixed before the text is written.
  std::string self = dir.file("self.ini");
  writeFile(self, "[s]\nk = v\n#include \"" + self + "\"\n");
  aOptionsFile opts(self);
  EXPECT_EQ(log.take(), Lines{"aOptionsFile. Incorrect file: " + self});
  int sections = 0;
  for (opts.firstSection(); !opts.isEndOfSections(); opts.nextSection()) ++sections;
  // The top file and each of its maxIncludeDepth nested copies add one [s]. Sections with the same
  // name stay separate, so counting them gives the number of files read; the include beyond the
  // limit is logged once.
  EXPECT_EQ(sections, aOptionsFile::maxIncludeDepth + 1);
}

// The list value is 1500 + 1 + 3000 = 4501 characters long, so neither the line, the value nor a
// single token may go through a short fixed buffer.
TEST_F(OptionsFixture, LongValuesAreKeptWhole) {
  std::string value(3000, 'v');
  std::string file = put("long.ini", "[s]\nk = " + value + "\nl = " + std::string(1500, '1') + "," + value + "\n");
  aOptionsFile opts(file);
  EXPECT_EQ(opts.get("s", "k"), value);
  std::list<std::string> tokens;
  opts.getList(&tokens, "s", "l");
  EXPECT_EQ(tokens, (std::list<std::string>{std::string(1500, '1'), value}));
}

}  // namespace
