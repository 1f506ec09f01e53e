// The checked formatter of locale texts.
#include <gtest/gtest.h>

#include "game/LocFormat.h"
#include "support/test_log.h"

namespace {

TEST(LocFormat, AcceptedConversions) {
  EXPECT_EQ(LocFormat(L"Hello, %s!", {L"\u0410nna"}), L"Hello, \u0410nna!");
  EXPECT_EQ(LocFormat(L"%ls found %d of %i (100%%)", {L"Ann", 3, -7}), L"Ann found 3 of -7 (100%)");
  EXPECT_EQ(LocFormat(L"no arguments 50%%", {}), L"no arguments 50%");
  EXPECT_EQ(LocFormat(L"%s", {L"%d is not read again"}), L"%d is not read again");
}

TEST(LocFormat, ABadTextIsShownAsItIsAndLogged) {
  struct Case {
    const wchar_t* text;
    std::initializer_list<LocArg> args;
  };
  const Case cases[] = {
      {L"%s and %s", {L"one"}},        // an argument short
      {L"%d", {1, 2}},                 // one too many
      {L"%n", {}},                     // writes memory
      {L"%x", {1}},                    // not among the accepted
      {L"%5d", {1}},                   // no widths or flags
      {L"%.3s", {L"abcdef"}},          // no precisions
      {L"%c", {65}},
      {L"%f", {1}},
      {L"%p", {1}},
      {L"%S", {L"x"}},
      {L"%l", {L"x"}},
      {L"%lld", {1}},
      {L"50%", {}},                    // a lone % at the end
      {L"%d", {L"text"}},              // a text for a number
      {L"%s", {42}},                   // a number for a text
      {L"%ls and %d", {3, L"swapped"}},
  };
  TestLog log;
  for (const Case& c : cases) {
    EXPECT_EQ(LocFormat(c.text, c.args), c.text) << testing::PrintToString(std::wstring(c.text));
    std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("LocFormat: text \""), std::string::npos) << lines[0];
  }
}

}  // namespace
