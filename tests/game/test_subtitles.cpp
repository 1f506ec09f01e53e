/*
 * Writes small .srt files to a temporary directory, loads them into Subtitles and checks the
 * parsed records and the lines on show as the clock moves. The load helper reuses one file name
 * and one object, so a second load must replace the first. Update moves the clock by signed
 * seconds; GetText then gives the current lines, or null between records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Subtitles.h"
#include "orvex/locale/a_localeserver.h"
#include "support/test_log.h"
#include "support/test_support.h"

namespace {

using Lines = std::vector<std::wstring>;

class SubtitlesTest : public ::testing::Test {
 protected:
  void load(const std::string& text) {
    testsupport::writeFile(dir.file("subs.srt"), text);
    subs.Load(dir.file("subs.srt"));
  }
  Lines text() const {
    const Lines* t = subs.GetText();
    return t ? *t : Lines{L"<none>"};
  }

  testsupport::TempDir dir;
  TestLog log;
  Subtitles subs;
};

const char* const kStandard =
    "1\n00:00:01,000 --> 00:00:02,500\nFirst line\nSecond line\n\n"
    "2\n00:00:04,000 --> 00:00:05,000\nAlone\n\n"
    "3\n00:00:07,000 --> 00:00:08,000\nLast\n";

TEST_F(SubtitlesTest, StandardFilesInEveryLineEnding) {
  std::string crlf;
  for (const char* p = kStandard; *p; ++p) crlf += *p == '\n' ? std::string("\r\n") : std::string(1, *p);
  // The last variant drops the leading "1\n": the byte order mark is followed directly by a time
  // line, and the first record has no number.
  const std::string variants[] = {kStandard, crlf, "\xEF\xBB\xBF" + std::string(kStandard),
                                  "\xEF\xBB\xBF" + std::string(kStandard).substr(2)};
  for (const std::string& v : variants) {
    SCOPED_TRACE(v.substr(0, 6));
    load(v);
    const auto& r = subs.GetRecords();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].text, (Lines{L"First line", L"Second line"}));
    EXPECT_EQ(r[1].text, (Lines{L"Alone"}));
    EXPECT_EQ(r[2].text, (Lines{L"Last"}));
    EXPECT_FLOAT_EQ(r[0].timeBegin, 1.0f);
    EXPECT_FLOAT_EQ(r[0].timeEnd, 2.5f);
  }
}

TEST_F(SubtitlesTest, TimesTextAndLocaleKeys) {
  // Digits after the comma count as whole milliseconds: ",5" is 0.005 s, giving 36000 + 60 + 2 +
  // 0.005. The blank line after the times does not end the record.
  load(u8"ignored before the first time\n10:01:02,5 --> 10:01:03,250\n  \t \nCaf\u00e9\n#radio.hello\n");
  const auto& r = subs.GetRecords();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FLOAT_EQ(r[0].timeBegin, 36062.005f);
  EXPECT_FLOAT_EQ(r[0].timeEnd, 36063.25f);
  // Without a locale server the key line is text.
  EXPECT_EQ(r[0].text, (Lines{L"Caf\u00e9", L"#radio.hello"}));

  testsupport::writeFile(dir.file("loc.txt"), "radio.hello = \"Good evening\"\n");
  aLocaleServer locale;
  locale.addLocaleFile(dir.file("loc.txt"));
  // A key without an entry leaves an empty line; the line is not dropped.
  load("1\n00:00:00,000 --> 00:00:01,000\n#radio.hello\n#radio.missing\n");
  ASSERT_EQ(subs.GetRecords().size(), 1u);
  EXPECT_EQ(subs.GetRecords()[0].text, (Lines{L"Good evening", L""}));
}

TEST_F(SubtitlesTest, UpdateForwardsAndBackwards) {
  load(kStandard);
  EXPECT_EQ(text(), Lines{L"<none>"});
  // The steps add up to the times in the comments. All are multiples of 0.25, which a float holds
  // exactly, so the limits 1.0 and 2.5 are hit without rounding.
  struct Step {
    float elapsed;
    Lines shown;
  } steps[] = {
      {0.5f, {L"<none>"}},
      {0.5f, {L"First line", L"Second line"}},   // 1.0: the beginning
      {1.25f, {L"First line", L"Second line"}},  // 2.25
      {0.25f, {L"<none>"}},                      // 2.5: going forwards the end is passed
      {0.5f, {L"<none>"}},                       // 3.0: a gap
      {-0.5f, {L"First line", L"Second line"}},  // 2.5: the end, inclusive
      {5.0f, {L"Last"}},                         // 7.5: over a record at once
      {1.0f, {L"<none>"}},                       // 8.5: past the last
      {-1.0f, {L"Last"}},                        // 7.5
      {-0.5f, {L"<none>"}},                      // 7.0: exactly the beginning, going back
      {-2.5f, {L"Alone"}},                       // 4.5
      {0, {L"Alone"}},
      {-4.5f, {L"<none>"}},                      // 0.0
      {1.25f, {L"First line", L"Second line"}},
  };
  for (const Step& s : steps) {
    subs.Update(s.elapsed);
    EXPECT_EQ(text(), s.shown) << s.elapsed;
  }
  // Loading again drops the text on show before any Update.
  load(kStandard);
  EXPECT_EQ(text(), Lines{L"<none>"});
  subs.Update(1.0f);
  EXPECT_EQ(text(), (Lines{L"First line", L"Second line"}));
}

TEST_F(SubtitlesTest, MissingFileHasNoText) {
  subs.Load(dir.file("none.srt"));
  EXPECT_TRUE(subs.GetRecords().empty());
  // With no records, moving either way must still leave the text null.
  subs.Update(1);
  subs.Update(-2);
  EXPECT_EQ(subs.GetText(), nullptr);
}

}  // namespace
