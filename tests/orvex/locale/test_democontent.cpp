// The generated demo content read through the engine's text readers.
#include <gtest/gtest.h>

#include "test_log.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/locale/a_localeserver.h"

using Lines = std::vector<std::string>;

namespace {

TEST(LocaleDemoContent, MainFileReadsThroughTheDataAssign) {
  TestLog log;
  aFileServer files;
  files.setAssign("data", "home:gameres/");
  aLocaleServer server;
  // With the assign above, this name stands for "home:gameres/loc/demo.txt", so the lookups below
  // depend on it.
  server.addLocaleFile("data:loc/demo.txt", "");
  EXPECT_EQ(server.getString("menu.play"), L"Play");
  EXPECT_EQ(server.getString("menu.options"), L"Options");
  EXPECT_EQ(server.getString("menu.quit"), L"Quit");
  EXPECT_EQ(server.getString("greeting"),
            L"\u0414\u043E\u0431\u0440\u043E \u043F\u043E\u0436\u0430\u043B\u043E\u0432\u0430\u0442\u044C");
  EXPECT_EQ(server.getString("loading"), L"Loading\u2026");
  EXPECT_EQ(server.getString("quote"), L"He said \"hello\" twice");
  // The expected text holds a real line break, not a backslash and an n.
  EXPECT_EQ(server.getString("two_lines"), L"First line\nSecond line");
  EXPECT_EQ(server.getString("about"), L"Wyckholt\nA hidden-object game.\n\u0423\u0438\u043A\u0445\u043E\u043B\u0442\n");
  // Keys differ by case: "Title" and "title" are two entries with texts of their own.
  EXPECT_EQ(server.getString("Title"), L"Wyckholt");
  EXPECT_EQ(server.getString("title"), L"the manor of Wyckholt");
  EXPECT_EQ(log.take(), Lines{});
}

TEST(OptionsDemoContent, SettingsFile) {
  TestLog log;
  aFileServer files;
  // This path starts at "home:" itself, so the test needs no "data" assign.
  aOptionsFile settings("home:wyckholt.ini");
  EXPECT_EQ(settings.get("general", "lang"), "en");
  EXPECT_EQ(settings.get("general", "surveyurl"), "http://localhost/wyckholt/survey");
  // The value keeps the backslash and the n as two characters: reading the option does not turn
  // them into a line break.
  EXPECT_EQ(settings.get("general", "crashmessage"), "Please send the file to the developers.\\nThank you!");
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
