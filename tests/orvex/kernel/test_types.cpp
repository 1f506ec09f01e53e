#include <gtest/gtest.h>

#include <map>
#include <set>

#include "orvex/kernel/a_time.h"
#include "orvex/kernel/a_types.h"
#include "orvex/util/a_random.h"
#include "orvex/util/a_singleton.h"
#include "platform/double/test_clock.h"
#include "test_support.h"

using testsupport::readFile;

namespace {

struct LogFixture : ::testing::Test {
  testsupport::TempDir dir;
  std::string path = dir.file("orvex.log");
  void TearDown() override { a_logClose(); }
  std::string closeAndRead() {
    a_logClose();
    return readFile(path);
  }
};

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
  clock.advanceSeconds(100 * 3600.0 - 3723.5);
  a_log("%s", "later");
  EXPECT_EQ(closeAndRead(), "01:02:03.500\tspeed 12\n100:00:00.000\tlater\n");
}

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

TEST_F(LogFixture, NothingIsWrittenWithoutALog) {
  a_log("%s", "dropped");
  EXPECT_FALSE(a_logIsOpen());
}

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
  EXPECT_NE(log.find("a_singleton.h, line 40)\n"), std::string::npos) << log;
}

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
  RECT w = aRect(-2, 3, 4, 5).ToRECT();
  EXPECT_EQ(w.left, -2);
  EXPECT_EQ(w.right, 2);
  EXPECT_EQ(w.bottom, 8);
}

TEST(Helpers, ClampRandomAndNoCaseKeys) {
  EXPECT_EQ(a_clamp(5, 10, 0), 10);
  EXPECT_EQ(a_clamp(-1, 0, 10), 0);
  EXPECT_EQ(a_clamp(11, 0, 10), 10);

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

  std::map<std::string, int, map_nocase_compare> m;
  m["Data"] = 1;
  m["DATA"] = 2;
  EXPECT_EQ(m.size(), 1u);
  EXPECT_EQ(m["data"], 2);
}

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

  aTime ms(true);
  clock.advanceSeconds(1.5);
  EXPECT_FLOAT_EQ(ms.getTimePeriodInSec(), 1.5f);
  EXPECT_EQ(ms.getTimePeriodInTick(), 1500u);
}

}  // namespace
