/*
 * Feeds command lines to aCmdLine through the aApplication object and compares the resulting
 * arguments. Slot 0 holds the fixed word "invalid", so real arguments start at 1. An application
 * must exist before an aCmdLine is built; otherwise an error is logged and slot 0 is the lone
 * entry.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "test_log.h"
#include "orvex/kernel/a_application.h"
#include "orvex/util/a_cmdline.h"

using Lines = std::vector<std::string>;

namespace {

Lines argsOf(const aCmdLine& cmd) {
  Lines args;
  for (int i = 1; i < cmd.argCount; ++i) args.push_back(cmd.argVector[i]);
  return args;
}

Lines split(const std::string& text) {
  aApplication app;
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  // Must be set before cmd is declared, since the splitting happens in aCmdLine's constructor.
  app.cmdLine = buffer.data();
  aCmdLine cmd;
  EXPECT_STREQ(cmd.argVector[0], "invalid");
  for (int i = cmd.argCount; i < aCmdLine::maxArgs; ++i) EXPECT_EQ(cmd.argVector[i], nullptr);
  // The arguments are the splitter's own copy.
  EXPECT_EQ(std::string(buffer.data()), text);
  return argsOf(cmd);
}

TEST(CmdLine, SplitTable) {
  std::string seventy;
  Lines first63;
  // Seventy words overflow the table: slot 0 is taken, 63 are kept and w64 to w70 are dropped.
  for (int i = 1; i <= 70; ++i) {
    seventy += "w" + std::to_string(i) + " ";
    if (i <= 63) first63.push_back("w" + std::to_string(i));
  }
  struct Case {
    std::string text;
    Lines args;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"-w 800 \"Lady Wyck\"", {"-w", "800", "Lady Wyck"}},
      {"  \t lead\ttab", {"lead", "tab"}},
      {"\"a b\"c d", {"a b", "c", "d"}},
      {"\"\" x", {"", "x"}},
      {"\"word rest", {"word", "rest"}},
      {"x \"", {"x", ""}},
      {"a\r\nb", {"a", "", "b"}},
      {"end ", {"end"}},
      {"end  ", {"end", ""}},
      {"end \t ", {"end", ""}},
      {seventy, first63},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text), c.args) << testing::PrintToString(c.text);
}

TEST(CmdLine, WithoutApplicationOrText) {
  TestLog log;
  {
    aCmdLine cmd;
    EXPECT_EQ(cmd.argCount, 1);
    EXPECT_STREQ(cmd.argVector[0], "invalid");
    EXPECT_EQ(cmd.argVector[1], nullptr);
  }
  EXPECT_EQ(log.take(), Lines{"aCmdLine. Error, aApplication object not created!"});
  aApplication app;  // cmdLine stays null
  aCmdLine cmd;
  EXPECT_EQ(cmd.argCount, 1);
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
