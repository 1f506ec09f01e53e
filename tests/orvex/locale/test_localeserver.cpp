/*
 * Checks how locale files become keyed wide strings. The fixture tests write small files into a
 * temporary folder, load them with addLocaleFile and a key prefix, then look keys up through
 * isStringExist, which gives null for an absent key, or getString, which gives an empty string.
 * The captured log is compared as well, because bad lines are reported there. The last test does
 * without the fixture, since it watches the global instance before, during and after a server's
 * life.
 */
#include <gtest/gtest.h>

#include "test_log.h"
#include "orvex/locale/a_localeserver.h"
#include "test_support.h"

using testsupport::TempDir;
using testsupport::writeFile;
using Lines = std::vector<std::string>;

namespace {

struct LocaleFixture : ::testing::Test {
  TestLog log;
  TempDir dir;
  aLocaleServer server;

  std::string put(const std::string& name, const std::string& bytes) {
    writeFile(dir.file(name), bytes);
    return dir.file(name);
  }
  const std::wstring* value(const std::string& key) { return server.isStringExist(key); }
};

TEST_F(LocaleFixture, LinesGiveKeysAndValues) {
  std::string body = put("body.txt", "\xEF\xBB\xBFline one\r\nline \"two\"\r\n");
  // A value runs from the first quote to the last one on the line, so inner quotes survive and a
  // backslash before a quote stays. Backslash plus n becomes a line break. With file, before the
  // quote, the value is the named file's text, without its byte order mark and carriage returns.
  std::string file = put("main.txt",
                         "\xEF\xBB\xBF" "plain \"v\"\n"
                         "eq = \"v2\"\n"
                         "tab\t\"v3\"\n"
                         "   ; comment\n"
                         " \t \n"
                         "inner \"say \"hi\" \\\"x\\\"\"\n"
                         "nl \"a\\nb\\n\"\n"
                         "Case \"upper\"\n"
                         "case \"lower\"\n"
                         "text file,\"" + body + "\"\n"
                         "plain2 \"file,x\"\n"
                         "cyr \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\"\n"
                         "\xEF\xBB\xBF" "later \"bom stays\"\n");
  server.addLocaleFile(file, "");
  struct Case {
    const char* key;
    std::wstring value;
  } cases[] = {
      {"plain", L"v"},
      {"eq", L"v2"},
      {"tab", L"v3"},
      {"inner", L"say \"hi\" \\\"x\\\""},
      {"nl", L"a\nb\n"},
      {"Case", L"upper"},
      {"case", L"lower"},
      {"text", L"line one\nline \"two\"\n"},
      {"plain2", L"file,x"},
      {"cyr", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
      {"\xEF\xBB\xBF" "later", L"bom stays"},
  };
  for (const Case& c : cases) {
    const std::wstring* v = value(c.key);
    ASSERT_NE(v, nullptr) << c.key;
    EXPECT_EQ(*v, c.value) << c.key;
  }
  // A byte order mark is dropped at the start of the file; on a later line it stays part of the
  // key.
  EXPECT_EQ(value("later"), nullptr);
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(LocaleFixture, MalformedLinesAreLoggedWithTheirCounter) {
  std::string file = put("bad.txt",
                         "good \"1\"\n"
                         "\n\n"
                         "nokeyend\n"
                         "noquote = value\n"
                         "onequote \"value\n"
                         "after \"2\"\n");
  server.addLocaleFile(file, "p.");
  // The bad lines are the 4th, 5th and 6th in the file but are reported as 2, 3 and 4: the two
  // empty lines are not counted.
  EXPECT_EQ(log.take(), (Lines{"aLocaleServer. Error in file " + file + ", line 2",
                               "aLocaleServer. Error in file " + file + ", line 3",
                               "aLocaleServer. Error in file " + file + ", line 4"}));
  ASSERT_NE(value("p.after"), nullptr);
  EXPECT_EQ(*value("p.after"), L"2");
  EXPECT_EQ(value("after"), nullptr);
}

TEST_F(LocaleFixture, EachFileLoadsOnceAndLaterKeysReplaceEarlier) {
  std::string a = put("a.txt", "k \"from a\"\nonly_a \"a\"\n");
  std::string b = put("b.txt", "k \"from b\"\n");
  server.addLocaleFile(a, "");
  server.addLocaleFile(b, "");
  EXPECT_EQ(server.getString("k"), L"from b");
  // Adding a again is ignored, even after its file changed.
  writeFile(a, "k \"changed a\"\n");
  server.addLocaleFile(a, "");
  EXPECT_EQ(server.getString("k"), L"from b");
  EXPECT_EQ(server.getString("only_a"), L"a");
  EXPECT_EQ(log.take(), Lines{});
}

TEST_F(LocaleFixture, MissingKeyAndMissingFile) {
  EXPECT_EQ(server.getString("nope"), L"");
  EXPECT_EQ(server.isStringExist("nope"), nullptr);
  // One line for two lookups: getString logs a miss, isStringExist does not.
  EXPECT_EQ(log.take(), Lines{"aLocaleServer. String [nope] not found"});
  server.addLocaleFile(dir.file("absent.txt"), "");
  EXPECT_FALSE(log.take().empty());  // the file reader's line
  writeFile(dir.file("absent.txt"), "k \"v\"\n");
  server.addLocaleFile(dir.file("absent.txt"), "");  // counted as added already
  EXPECT_EQ(server.isStringExist("k"), nullptr);
}

TEST(LocaleServerSingleton, InstanceAndSecondServer) {
  TestLog log;
  EXPECT_EQ(aLocaleServer::instance(), nullptr);
  {
    aLocaleServer first;
    EXPECT_EQ(aLocaleServer::instance(), &first);
    EXPECT_EQ(log.take(), Lines{});
    {
      aLocaleServer second;
      Lines lines = log.take();
      ASSERT_EQ(lines.size(), 1u);
      // rfind from position 0 can match just at the start, which makes this a prefix test.
      EXPECT_EQ(lines[0].rfind("aLocaleServer: Singleton==0", 0), 0u) << lines[0];
    }
  }
  EXPECT_EQ(aLocaleServer::instance(), nullptr);
}

}  // namespace
