#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "content.h"
#include "stale_files.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

// What the tests' one generator writes on the next run, by path under the install.
std::map<std::string, std::string>& planned() {
  static std::map<std::string, std::string> files;
  return files;
}

void writePlanned(const std::string& root) {
  for (const auto& [rel, bytes] : planned()) content::write(root, rel, bytes);
}
CONTENT_GENERATOR(tests_files, writePlanned);

// The generator run over an install in a fresh folder; ageInstall dates all it holds an hour
// back, as an earlier run left it.
class GeneratorRun : public ::testing::Test {
 protected:
  std::string home() const { return dir.file("home"); }
  std::string russian() const { return content::languageRoot(home(), "ru"); }

  void run(const std::map<std::string, std::string>& files) {
    planned() = files;
    content::generate(home());
  }

  void ageInstall() {
    const auto hourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(home()))
      if (e.is_regular_file() && !e.is_symlink()) fs::last_write_time(e.path(), hourAgo);
  }

  testsupport::TempDir dir;
};

TEST_F(GeneratorRun, RemovesWhatTheRunNoLongerWritesAndKeepsTheRest) {
  run({{"gameres/levels/01.ini", "[General]\n"},
       {"gameres/levels/09.ini", "[General]\n"},
       {"gameres/images/old/a.png", "png"},
       {"gameres/loc/main.txt", "hello \"Hello\"\n"}});
  ageInstall();
  // Not the generator's: a link and a folder in the install, a file beside it.
  fs::create_symlink("levels/01.ini", home() + "/gameres/first.ini");
  fs::create_directories(home() + "/gameres/empty");
  testsupport::writeFile(dir.file("home-saves/profile.dat"), "saved");

  // The second run writes the level again with the same bytes, and the locale file.
  run({{"gameres/levels/01.ini", "[General]\n"}, {"gameres/loc/main.txt", "hello \"Hello\"\n"}});

  EXPECT_FALSE(fs::exists(fs::symlink_status(home() + "/gameres/levels/09.ini")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(home() + "/gameres/images/old/a.png")));
  EXPECT_EQ(testsupport::readFile(home() + "/gameres/levels/01.ini"), "[General]\n");
  EXPECT_TRUE(fs::is_regular_file(home() + "/gameres/loc/main.txt"));
  EXPECT_TRUE(fs::is_directory(home() + "/gameres/images/old"));
  EXPECT_TRUE(fs::is_directory(home() + "/gameres/empty"));
  EXPECT_TRUE(fs::is_symlink(home() + "/gameres/first.ini"));
  EXPECT_EQ(testsupport::readFile(dir.file("home-saves/profile.dat")), "saved");
  // The Russian install: its own locale file, a link for the level, nothing of the stale one.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(russian() + "/gameres/loc/main.txt")));
  EXPECT_TRUE(fs::is_symlink(russian() + "/gameres/levels/01.ini"));
  EXPECT_EQ(testsupport::readFile(russian() + "/gameres/levels/01.ini"), "[General]\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(russian() + "/gameres/levels/09.ini")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(russian() + "/gameres/images/old/a.png")));
}

TEST_F(GeneratorRun, AFirstRunMakesTheInstallAndLeavesNoMark) {
  run({{"wyckholt.ini", "[general]\n"}});
  EXPECT_EQ(testsupport::readFile(home() + "/wyckholt.ini"), "[general]\n");
  EXPECT_FALSE(fs::exists(home() + "/.generating"));
  EXPECT_TRUE(fs::is_symlink(russian() + "/wyckholt.ini"));
}

TEST(RemoveStale, OnlyWhatWasWrittenBeforeTheStartGoes) {
  testsupport::TempDir dir;
  const auto start = content::runStart(dir.path());
  const struct {
    const char* rel;
    std::chrono::seconds offset;
    bool stale;
  } cases[] = {
      {"a/before.txt", std::chrono::seconds(-1), true},
      {"a/b/long_before.txt", std::chrono::seconds(-86400), true},
      {"at_start.txt", std::chrono::seconds(0), false},
      {"a/after.txt", std::chrono::seconds(1), false},
  };
  for (const auto& c : cases) {
    testsupport::writeFile(dir.file(c.rel), "x");
    fs::last_write_time(dir.file(c.rel), start + c.offset);
  }
  EXPECT_EQ(content::removeStale(dir.path(), start), (std::vector<std::string>{"a/b/long_before.txt", "a/before.txt"}));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.file(c.rel)), !c.stale) << c.rel;
  EXPECT_TRUE(fs::is_directory(dir.file("a/b")));
}

}  // namespace
