// The survey page opener: what it accepts and how it starts the desktop's handler.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "game/URLOpener.h"
#include "support/test_support.h"

namespace {

TEST(URLOpener, OnlyHttpAddressesOfPrintableAsciiAreOpened) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.org/survey?a=1&b=2", true},
      {"HTTP://example.org", true},
      {"", false},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/\n--x", false},
      {"https://example.org/\xC3\xA9", false},
      {"ftp://example.org", false},
  };
  for (const Case& c : cases) EXPECT_EQ(URLOpener::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(URLOpener, TheAddressIsOneArgumentAndTheChildIsReaped) {
  testsupport::TempDir dir;
  std::string script = dir.file("opener.sh"), out = dir.file("args");
  // printf repeats its format for each argument, so the file holds the argument count and then
  // each argument, all ended by a bar. An address split at its space or semicolon would change the
  // leading 1.
  testsupport::writeFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > " + out + "\n");
  chmod(script.c_str(), 0755);
  URLOpener opener(script);
  ASSERT_TRUE(opener.Open("https://example.org/a b;rm -rf x"));
  // Polls for at most 500 × 10 ms, five seconds, for the child to end and be reaped.
  for (int i = 0; i < 500 && opener.GetRunningCount() > 0; ++i) {
    usleep(10000);
    opener.Reap();
  }
  EXPECT_EQ(opener.GetRunningCount(), 0u);
  EXPECT_EQ(testsupport::readFile(out), "1|https://example.org/a b;rm -rf x|");
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_FALSE(URLOpener(dir.file("missing")).Open("https://example.org"));
}

}  // namespace
