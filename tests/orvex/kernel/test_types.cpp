/*
 * Checks the kernel's small building blocks: the log with its time stamps and repeat counting, the
 * singleton, rectangles, clamping, random numbers, case-blind keys and the stopwatch. The log
 * tests open a file in a temporary folder, write lines and compare the text read back after
 * closing. Where stamps matter, a scripted clock is installed and kernel_timer() started first,
 * since stamps count from that start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "orvex/kernel/a_time.h"
#include "orvex/kernel/a_types.h"
#include "orvex/util/a_random.h"
#include "orvex/util/a_singleton.h"
#include "platform/double/test_clock.h"
#include "test_support.h"

using testsupport::readFile;

namespace {

// The log is shared by the whole process, so TearDown closes it even when a failed assertion
// leaves a test early.
struct LogFixture : ::testing::Test {
  testsupport::TempDir dir;
  std::string path = dir.file("orvex.log");
  void TearDown() override { a_logClose(); }
  // Closing also writes the count of a run of repeats still pending, so that line is part of what
  // is read.
  std::string closeAndRead() {
    a_logClose();
    return readFile(path);
  }
};

// 3723.5 s is 3600 + 120 + 3.5, one hour, two minutes and 3.5 seconds. Milliseconds are cut, not
// rounded, and the hours grow to three digits instead of wrapping.
TEST(LogStamp, Table) {
  struct Case {
    double seconds;
    const char* stamp;
  };
  const Case cases[] = {
      {0.0, "00:00:00.000"},
      {3723.5, "01:02:03.500"},
      {59.9999, "00:00:59.999"},  // one reading: never ".1000"
      {100 * 3600.0, "100:00:00.000"},
  };
  for (const Case& c : cases) EXPECT_EQ(a_logStamp(c.seconds), c.stamp) << c.seconds;
}

TEST_F(LogFixture, LinesCarryTheTimeSinceStart) {
  platform::TestClock clock;
  platform::ScopedClock use(clock);
  kernel_timer().start();
  ASSERT_TRUE(a_logOpen(path));
  clock.advanceSeconds(3723.5);
  a_log("speed %d", 12);
  // Brings the total to 360000 s, since stamps count from the start and not from the line before.
  clock.advanceSeconds(100 * 3600.0 - 3723.5);
  a_log("%s", "later");
  EXPECT_EQ(closeAndRead(), "01:02:03.500\tspeed 12\n100:00:00.000\tlater\n");
}

// writeLog() takes finished text, so its percent signs stay as they are. a_log() formats, and cuts
// the result to 1999 characters; a null format is replaced by a message.
TEST_F(LogFixture, TextIsWrittenLiterallyAndNullFormatsAreNamed) {
  ASSERT_TRUE(a_logOpen(path));
  aRoot::writeLog("100%s done %d");
  a_log(nullptr);
  a_log("%s", std::string(3000, 'x').c_str());
  std::string log = closeAndRead();
  EXPECT_NE(log.find("\t100%s done %d\n"), std::string::npos);
  EXPECT_NE(log.find("\ta_log. NULL log string\n"), std::string::npos);
  EXPECT_NE(log.find("\t" + std::string(1999, 'x') + "\n"), std::string::npos);
  EXPECT_EQ(log.find(std::string(2000, 'x')), std::string::npos);
}

TEST_F(LogFixture, RestartsOnlyPastTheLimit) {
  // At 50000 bytes the log is still appended to, giving 50001 with the raw character, which gets
  // no stamp. One byte more and it starts empty.
  for (long size : {50000L, 50001L}) {
    testsupport::writeFile(path, std::string(size, 'a'));
    ASSERT_TRUE(a_logOpen(path));
    a_logRaw("!");
    std::string log = closeAndRead();
    if (size == 50000)
      EXPECT_EQ(log.size(), 50001u);
    else
      EXPECT_EQ(log, "!");
  }
}

// Lines logged every frame (missing files looked up again and again) must not fill the
// disk: a line, or a block of lines, that came twice in a row and keeps coming fast is
// then only counted.
struct Written {
  int step;  // when it was written, in steps of the case
  std::string text;
};

// A count line carries the time of the last line it swallowed: in "aaaab" that is step 4, not step
// 5, when the b ends the run. A line that may begin another repeat of a block is held back. If the
// block is then cut short, as in "ababaz", the held line is still written with its own time, 5.
TEST_F(LogFixture, RepeatedLinesAndBlocksAreWrittenTwiceAndCounted) {
  platform::TestClock clock;
  platform::ScopedClock use(clock);
  struct Case {
    const char* name;
    std::string lines;  // one letter a line, one line a step, then the log closes
    // The steps are exact in binary, so the expected stamps meet no rounding. A gap of a full
    // second is already too slow to count as a flood.
    double step;        // seconds
    std::vector<Written> written;
  };
  const Case cases[] = {
      {"different lines", "aba", 0.25, {{1, "a"}, {2, "b"}, {3, "a"}}},
      {"a line twice is written twice", "aabb", 0.25, {{1, "a"}, {2, "a"}, {3, "b"}, {4, "b"}}},
      {"a run ended by another line",
       "aaaab",
       0.25,
       {{1, "a"}, {2, "a"}, {4, "a_log. Previous line repeated 2 times"}, {5, "b"}}},
      {"a run ended by the close",
       "xxxx",
       0.25,
       {{1, "x"}, {2, "x"}, {4, "a_log. Previous line repeated 2 times"}}},
      {"a line a second is no flood", "xxxx", 1.0, {{1, "x"}, {2, "x"}, {3, "x"}, {4, "x"}}},
      {"a frame of three lines, every frame",
       "abcabcabcabc",
       1.0 / 32,
       {{1, "a"}, {2, "b"}, {3, "c"}, {4, "a"}, {5, "b"}, {6, "c"}, {12, "a_log. Previous 3 lines repeated 2 times"}}},
      {"a block begun again, then another line",
       "ababaz",
       0.25,
       {{1, "a"}, {2, "b"}, {3, "a"}, {4, "b"}, {5, "a"}, {6, "z"}}},
      {"a block repeated, then cut",
       "abababaz",
       0.25,
       {{1, "a"}, {2, "b"}, {3, "a"}, {4, "b"}, {6, "a_log. Previous 2 lines repeated 1 times"}, {7, "a"}, {8, "z"}}},
      {"a block holding a repeated line",
       "aabaabaab",
       0.125,
       {{1, "a"}, {2, "a"}, {3, "b"}, {4, "a"}, {5, "a"}, {6, "b"}, {9, "a_log. Previous 3 lines repeated 1 times"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::writeFile(path, "");
    // The clock runs on from case to case, so the timer is restarted to bring the stamps back to
    // zero.
    kernel_timer().start();
    ASSERT_TRUE(a_logOpen(path));
    for (char line : c.lines) {
      clock.advanceSeconds(c.step);
      a_log("%c", line);
    }
    std::string expected;
    for (const Written& w : c.written) expected += a_logStamp(w.step * c.step) + "\t" + w.text + "\n";
    EXPECT_EQ(closeAndRead(), expected);
  }
}

// The lines come at 0, 0.5, 1.0, 1.5, 2.5 and 3.0 s. The first two are written and the next two
// counted; the full second before 2.5 ends the run. The line then counts as new and may be written
// twice again.
TEST_F(LogFixture, ARunEndsWhenTheLineSlowsDown) {
  platform::TestClock clock;
  platform::ScopedClock use(clock);
  kernel_timer().start();
  ASSERT_TRUE(a_logOpen(path));
  for (double gap : {0.0, 0.5, 0.5, 0.5, 1.0, 0.5}) {
    clock.advanceSeconds(gap);
    a_log("%s", "Demo. Click on 'seal'");
  }
  EXPECT_EQ(closeAndRead(), "00:00:00.000\tDemo. Click on 'seal'\n00:00:00.500\tDemo. Click on 'seal'\n"
                            "00:00:01.500\ta_log. Previous line repeated 2 times\n"
                            "00:00:02.500\tDemo. Click on 'seal'\n"
                            "00:00:03.000\tDemo. Click on 'seal'\n");
}

// With 32 lines a block, two of the 100 rounds are written and 98 counted, which makes 64 lines
// and the count. A block of 33 is too long to be recognised, so all 3300 lines are written.
TEST_F(LogFixture, BlocksOfUpTo32LinesAreCounted) {
  for (int block : {32, 33}) {
    SCOPED_TRACE(block);
    testsupport::writeFile(path, "");
    ASSERT_TRUE(a_logOpen(path));
    for (int frame = 0; frame < 100; ++frame)
      for (int i = 0; i < block; ++i) a_log("aImageManager. Cannot find image: %d", i);
    std::string log = closeAndRead();
    size_t lines = size_t(std::count(log.begin(), log.end(), '\n'));
    if (block == 32) {
      EXPECT_EQ(lines, 2u * 32 + 1);
      EXPECT_NE(log.find("\ta_log. Previous 32 lines repeated 98 times\n"), std::string::npos);
    } else {
      EXPECT_EQ(lines, 100u * 33);
    }
  }
}

// Of the 1000 equal lines two are written and 998 counted. Raw text ends the run, so the same line
// is written a third time, and after reopening a fourth.
TEST_F(LogFixture, RawTextAndTheLogsEndBreakARun) {
  ASSERT_TRUE(a_logOpen(path));
  for (int i = 0; i < 1000; ++i) aRoot::writeLog("file_readFullAndMalloc. Error open file: data:gui/main.agui");
  a_logRaw("\n");
  a_log("%s", "file_readFullAndMalloc. Error open file: data:gui/main.agui");
  a_logClose();
  // The next run starts afresh: its first line is written even when it equals the last.
  ASSERT_TRUE(a_logOpen(path));
  a_log("%s", "file_readFullAndMalloc. Error open file: data:gui/main.agui");
  std::string log = closeAndRead();
  EXPECT_NE(log.find("\ta_log. Previous line repeated 998 times\n\n"), std::string::npos) << log;
  size_t lines = 0;
  for (size_t at = log.find("\tfile_read"); at != std::string::npos; at = log.find("\tfile_read", at + 1)) ++lines;
  EXPECT_EQ(lines, 4u) << log;
}

TEST_F(LogFixture, NothingIsWrittenWithoutALog) {
  a_log("%s", "dropped");
  EXPECT_FALSE(a_logIsOpen());
}

// The instance pointer belongs to the template's type, so a type of its own keeps this test apart
// from other singletons.
struct Single : aSingleton<Single> {};

TEST_F(LogFixture, SingletonAssertsWithoutAnInstance) {
  ASSERT_TRUE(a_logOpen(path));
  EXPECT_EQ(Single::getSingleton(), nullptr);
  {
    Single s;
    EXPECT_EQ(Single::getSingleton(), &s);
  }
  EXPECT_EQ(Single::getSingletonPtr(), nullptr);
  std::string log = closeAndRead();
  EXPECT_NE(log.find("\tgetSingleton: ms_Singleton ("), std::string::npos) << log;
  // This ties the test to the place of the assertion in the header: adding or removing lines above
  // it there means changing the number here.
  EXPECT_NE(log.find("a_singleton.h, line 40)\n"), std::string::npos) << log;
}

// The right and bottom edges lie outside: a rectangle at 0 with width 10 holds 9 but not 10.
TEST(Rect, PointsAndIntersections) {
  aRect r(0, 0, 10, 10);
  EXPECT_FALSE(r.isPointInRect(10, 5));
  EXPECT_TRUE(r.isPointInRect(9, 9));
  EXPECT_FALSE(r.isPointInRect(-1, 0));

  struct Case {
    aRect a, b, expected;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}},  // touching edges keep a zero width
      {{0, 0, 10, 10}, {20, 20, 5, 5}, {0, 0, 0, 0}},
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
      {{-5, -5, 10, 10}, {0, 0, 10, 10}, {0, 0, 5, 5}},
  };
  for (const Case& c : cases) {
    aRect i = c.a.Intersection(c.b);
    EXPECT_EQ(i, c.expected) << i.x << "," << i.y << "," << i.width << "," << i.height;
  }
  // RECT holds edges, not sizes: right is -2 + 4 = 2 and bottom is 3 + 5 = 8.
  RECT w = aRect(-2, 3, 4, 5).ToRECT();
  EXPECT_EQ(w.left, -2);
  EXPECT_EQ(w.right, 2);
  EXPECT_EQ(w.bottom, 8);
}

TEST(Helpers, ClampRandomAndNoCaseKeys) {
  // With the bounds the wrong way round, the lower one wins.
  EXPECT_EQ(a_clamp(5, 10, 0), 10);
  EXPECT_EQ(a_clamp(-1, 0, 10), 0);
  EXPECT_EQ(a_clamp(11, 0, 10), 10);

  // The upper bound is exclusive, so 7 never comes. The fixed seed makes the 1000 draws the same
  // in each run.
  a_srand(7);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(a_rand(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(a_rand(0u), 0u);  // empty ranges give the lower bound
  EXPECT_EQ(a_rand(4, 4), 4);
  for (int i = 0; i < 100; ++i) {
    float f = a_randf(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }

  // Keys that differ only in case are one entry, so the second assignment overwrites the first.
  std::map<std::string, int, map_nocase_compare> m;
  m["Data"] = 1;
  m["DATA"] = 2;
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(m["data"], 2);
}

// getTimePeriodInSec() measures from the start and changes nothing, while GetElapsedTime()
// measures from its own last call. After steps of 0.25 and 0.5 s they therefore give 0.75 and 0.5.
TEST(Stopwatch, PeriodsAndSteps) {
  platform::TestClock clock;
  platform::ScopedClock use(clock);
  aTime t;
  clock.advanceSeconds(0.25);
  EXPECT_FLOAT_EQ(t.getTimePeriodInSec(), 0.25f);
  EXPECT_EQ(t.getTimePeriodInTick(), 250u);
  EXPECT_FLOAT_EQ(t.GetElapsedTime(), 0.25f);
  clock.advanceSeconds(0.5);
  EXPECT_FLOAT_EQ(t.GetElapsedTime(), 0.5f);
  EXPECT_FLOAT_EQ(t.getTimePeriodInSec(), 0.75f);

  // Built when the clock already stands at 0.75 s, this one must count only from then.
  aTime ms(true);
  clock.advanceSeconds(1.5);
  EXPECT_FLOAT_EQ(ms.getTimePeriodInSec(), 1.5f);
  EXPECT_EQ(ms.getTimePeriodInTick(), 1500u);
}

}  // namespace
