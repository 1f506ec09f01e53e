/*
 * Checks how a line list splits a byte buffer or a text file and how its cursor walks the result.
 * Text goes in through load() or the path constructor, and linesOf() reads it back through the
 * list's own cursor. That walk leaves the cursor at the end, so a test that needs a position
 * afterwards has to rewind first. TestLog collects the log lines, and take() hands them over for
 * comparison.
 */
#include <gtest/gtest.h>

#include "test_log.h"
#include "orvex/file/a_stringlist.h"
#include "test_support.h"

using Lines = std::vector<std::string>;

namespace {

Lines linesOf(aStringList& list) {
  Lines lines;
  for (list.first(); !list.isEnd(); list.next()) lines.push_back(list.getCurrentElem());
  return lines;
}

TEST(StringList, SplitTable) {
  // A run of \r and \n counts as one separator, but a run at the very start still leaves one empty
  // line: "\r\n\r\na\n" gives "" and "a". A zero byte ends its line and the rest up to the newline
  // is dropped, so "ab\0cd\nef" gives "ab" and "ef". Those cases pass a length because a bare
  // literal would stop at the zero.
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n\r\nb", {"a", "b"}},
      {"a\r\r\n\n\rb\n\r", {"a", "b"}},
      {"\na", {"", "a"}},
      {"\r\n\r\na\n", {"", "a"}},
      {"\n", {""}},
      {" \t x \t\nlast", {" \t x \t", "last"}},
      {std::string("ab\0cd\nef", 8), {"ab", "ef"}},
      {std::string("\0x", 2), {""}},
      {"\xEF\xBB\xBF" "bom\n", {"\xEF\xBB\xBF" "bom"}},
  };
  TestLog log;
  for (const Case& c : cases) {
    aStringList list;
    list.load(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(linesOf(list), c.lines) << testing::PrintToString(c.bytes);
    EXPECT_EQ(list.size(), c.lines.size());
  }
  EXPECT_EQ(log.take(), Lines{});
}

TEST(StringList, LongLinesAreKeptWholeAndLoggedOnce) {
  TestLog log;
  // 1024 characters pass silently, while 1030 and 5000 log once each, hence two messages for three
  // lines.
  std::string line1024(1024, 'x'), line1030(1030, 'y'), line5000(5000, 'z');
  std::string bytes = line1024 + "\n" + line1030 + "\r\n" + line5000;
  aStringList list;
  list.load(bytes.data(), bytes.size());
  EXPECT_EQ(linesOf(list), (Lines{line1024, line1030, line5000}));
  EXPECT_EQ(log.take(), (Lines{"aStringList. Long string", "aStringList. Long string"}));
}

TEST(StringList, Cursor) {
  std::string bytes = "one\ntwo\n";
  aStringList list;
  EXPECT_TRUE(list.isEnd());
  EXPECT_FALSE(list.setPosition(0));
  EXPECT_EQ(list.getCurrentElem(), "");  // past the end: empty, never a crash
  list.load(bytes.data(), bytes.size());
  EXPECT_EQ(list.getCurrentElem(), "one");
  EXPECT_TRUE(list.setPosition(1));
  EXPECT_EQ(list.getCurrentElem(), "two");
  // A refused position leaves the cursor where it was, here on "two".
  EXPECT_FALSE(list.setPosition(2));
  EXPECT_EQ(list.getCurrentElem(), "two");
  list.next();
  EXPECT_TRUE(list.isEnd());
  list.next();
  EXPECT_TRUE(list.isEnd());
  list.first();
  EXPECT_EQ(list.getCurrentElem(), "one");
  // The element comes back as a reference into the list, so assigning to it edits the stored line.
  list.getCurrentElem() = "changed";
  EXPECT_EQ(linesOf(list), (Lines{"changed", "two"}));
  list.clear();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.isEnd());
}

TEST(StringList, SizeIsNotCutTo16Bits) {
  std::string bytes;
  // Held in 16 bits, 70000 would come out as 4464.
  for (int i = 0; i < 70000; ++i) bytes += "l\n";
  aStringList list;
  list.load(bytes.data(), bytes.size());
  EXPECT_EQ(list.size(), 70000u);
  EXPECT_TRUE(list.setPosition(69999));
}

TEST(StringList, LoadsFilesAndMissingFilesGiveNoLines) {
  TestLog log;
  testsupport::TempDir dir;
  testsupport::writeFile(dir.file("list.txt"), "first\r\nsecond\r\n");
  aStringList list(dir.file("list.txt"));
  EXPECT_EQ(linesOf(list), (Lines{"first", "second"}));
  EXPECT_EQ(log.take(), Lines{});
  // A failed load also drops the two lines read before.
  list.load(dir.file("missing.txt"));
  EXPECT_EQ(list.size(), 0u);
  EXPECT_TRUE(list.isEnd());
  EXPECT_FALSE(log.take().empty());  // the file reader's line
}

}  // namespace
