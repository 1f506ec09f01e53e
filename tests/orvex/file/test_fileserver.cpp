#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "test_log.h"
#include "orvex/file/a_fileserver.h"
#include "test_support.h"

using testsupport::exists;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
using Lines = std::vector<std::string>;

namespace {

bool isDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's folders of one test: HOME, XDG data and config, TMPDIR, all in a TempDir.
struct UserFolders {
  TempDir root;
  std::string home = root.file("home"), data = root.file("data"), config = root.file("config"),
              tmp = root.file("tmp");
  ScopedEnv envHome{"HOME", home.c_str()}, envData{"XDG_DATA_HOME", data.c_str()},
      envConfig{"XDG_CONFIG_HOME", config.c_str()}, envTmp{"TMPDIR", tmp.c_str()};
  // Later TempDirs are made under TMPDIR.
  int made = mkdir(tmp.c_str(), 0777);
};

TEST(FileServerAssigns, DefaultFoldersComeFromXdgAndAreCreated) {
  UserFolders u;
  writeFile(u.home + "/blocked", "a file where a folder should be");
  writeFile(u.config + "/user-dirs.dirs",
            "# written by xdg-user-dirs-update\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
            "XDG_MUSIC_DIR=\"" + u.root.path() + "/My \\\"Music\\\"\"\n"
            "XDG_VIDEOS_DIR=\"$HOME/blocked/Videos\"\n"
            "XDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n");
  ASSERT_EQ(rmdir(u.tmp.c_str()), 0);
  aFileServer fs;
  EXPECT_EQ(aFileServer::instance(), &fs);

  const std::string temp = u.tmp + "/", data = u.data + "/", docs = u.home + "/Docs/",
                    music = u.root.path() + "/My \"Music\"/", progs = u.home + "/.local/bin/";
  const std::pair<const char*, std::string> cases[] = {
      {"home", aFileServer::getHomeDir()},
      {"temp", temp},  // made: TMPDIR was missing
      {"userprof", data},
      {"userdocs", docs},
      {"usermusic", music},
      {"uservideo", temp},  // can't be made under a file
      {"userdesktop", u.home + "/Desktop/"},  // not listed: under $HOME
      {"userstart", data},
      {"userprogs", progs},
      {"userappdata", data},
      {"alldocs", docs},
      {"allmusic", music},
      {"allvideo", temp},
      {"allstart", data},
      {"allprogs", progs},
      {"ALLAPPDATA", data},
  };
  for (const auto& [name, folder] : cases) {
    EXPECT_EQ(fs.manglePath(std::string(name) + ":x.sav"), folder + "x.sav") << name;
    EXPECT_TRUE(name == std::string("home") || isDir(folder)) << folder;
  }
  EXPECT_FALSE(exists(u.home + "/Public"));
}

TEST(FileServerAssigns, TempFallsBackToTmpAndHomeComesFromTheEnvironment) {
  UserFolders u;
  writeFile(u.root.file("file"), "x");
  const std::pair<std::string, std::string> cases[] = {
      {u.root.file("new/deeper"), u.root.file("new/deeper/")},
      {u.root.file("slashed//"), u.root.file("slashed/")},
      {u.root.file("file/sub"), "/tmp/"},
      {"", "/tmp/"},
  };
  for (const auto& [tmpdir, temp] : cases) {
    ScopedEnv env("TMPDIR", tmpdir.c_str());
    aFileServer fs;
    EXPECT_EQ(fs.manglePath("temp:"), temp) << tmpdir;
  }
  const char* wyckholtHome = std::getenv("WYCKHOLT_HOME");
  if (wyckholtHome && *wyckholtHome) {
    std::string expected = wyckholtHome;
    if (expected.back() != '/') expected += "/";
    EXPECT_EQ(aFileServer::getHomeDir(), expected);
  }
}

TEST(FileServerAssigns, ManglePathAndSetAssign) {
  UserFolders u;
  TestLog log;
  aFileServer fs;
  fs.setAssign("data", "/app/gameres/");
  const std::pair<const char*, const char*> cases[] = {
      {"DATA:levels/01.ini", "/app/gameres/levels/01.ini"},
      {"data:", "/app/gameres/"},
      {"levels/01.ini", "levels/01.ini"},
      {"C:/x", "C:/x"},
      {":x", ":x"},
      {"nosuch:x", "nosuch:x"},
      {"100%s:x", "100%s:x"},
  };
  for (const auto& [path, mangled] : cases) EXPECT_EQ(fs.manglePath(path), mangled) << path;
  EXPECT_EQ(log.take(), (Lines{"aFileServer::manglePath(nosuch:x) not valid!",
                               "aFileServer::manglePath(100%s:x) not valid!"}));

  const std::string home = fs.manglePath("home:");
  fs.setAssign("x", "/one-letter/");
  fs.setAssign("HOME", "/elsewhere/");
  fs.setAssign("data", "home:gameres/");
  fs.setAssign("levels", "data:levels/");
  EXPECT_EQ(log.take(), (Lines{"aFileServer::setAssign(x) less than 2 chars, ignored",
                               "aFileServer::setAssign(HOME) override failed!"}));
  EXPECT_EQ(fs.manglePath("x:y"), "x:y");
  EXPECT_EQ(fs.manglePath("home:a"), home + "a");
  EXPECT_EQ(fs.manglePath("data:a"), home + "gameres/a");
  EXPECT_EQ(fs.manglePath("Levels:01.ini"), home + "gameres/levels/01.ini");
}

TEST(FileServerFolders, MakeDirIsTrueOnlyWhenTheFolderExists) {
  UserFolders u;
  TempDir t;
  TestLog log;
  aFileServer fs;
  fs.setAssign("work", t.path() + "/");
  writeFile(t.file("afile"), "x");
  ASSERT_EQ(mkdir(t.file("adir").c_str(), 0777), 0);
  struct Case {
    const char* path;
    bool result;
    const char* made;  // a folder that exists afterwards
    const char* log;
  };
  const Case cases[] = {
      {"work:a/b/c/", true, "a/b/c", nullptr},
      {"work:a/b/c/", true, "a/b/c", nullptr},  // again
      {"work:x/y/z", true, "x/y/z", nullptr},   // no trailing separator
      {"work:adir", true, "adir", nullptr},
      {"work:afile", false, nullptr, "afile"},
      {"work:afile/sub/deeper", false, nullptr, "afile"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs.makeDir(c.path), c.result) << c.path;
    EXPECT_TRUE(!c.made || isDir(t.file(c.made))) << c.path;
    Lines expected;
    if (c.log) expected.push_back("aFileServer::makeDir(" + t.file(c.log) + "...) failed!");
    EXPECT_EQ(log.take(), expected) << c.path;
  }
  EXPECT_TRUE(fs.dirExists("work:a/b/"));
  EXPECT_TRUE(fs.dirExists("work:a/b"));
  EXPECT_FALSE(fs.dirExists("work:afile"));
  EXPECT_FALSE(fs.dirExists("work:nothing/"));
  EXPECT_TRUE(log.take().empty());
}

TEST(FileServerFolders, DeleteFileAndExtractDir) {
  UserFolders u;
  TempDir t;
  TestLog log;
  aFileServer fs;
  fs.setAssign("work", t.path() + "/");
  writeFile(t.file("old.sav"), "x");
  EXPECT_TRUE(fs.deleteFile("work:old.sav"));
  EXPECT_FALSE(exists(t.file("old.sav")));
  EXPECT_TRUE(log.take().empty());
  EXPECT_FALSE(fs.deleteFile("work:old.sav"));
  EXPECT_EQ(log.take(), Lines{"aFileServer::deleteFile(work:old.sav) failed!"});

  const std::pair<std::string, std::string> cases[] = {
      {"a/b/c.txt", "a/b/"},
      {"c.txt", ""},
      {"a\\b.txt", "a\\"},
      {"/c.txt", "/"},
      {"work:saves/1.sav", t.path() + "/saves/"},
  };
  for (const auto& [name, dir] : cases) EXPECT_EQ(file_extractDir(name), dir) << name;
}

TEST(FileServerFolders, MacFopenRetriesOnlyReadsUnderTheResourceFolder) {
  TempDir resources, cwd;
  writeFile(resources.file("res/in.txt"), "resource");
  char old[4096];
  ASSERT_TRUE(getcwd(old, sizeof old));
  ASSERT_EQ(chdir(cwd.path().c_str()), 0);
  std::string& home = aFileServer::getHomeDir();
  const std::string savedHome = home;
  home = resources.path() + "/";
  const std::pair<const char*, const char*> cases[] = {
      {"res/in.txt", "rb"}, {"res\\in.txt", "r"}, {"res/in.txt", "r+"},
      {"res/in.txt", "wb"}, {"res/in.txt", "ab"}, {"res/new.txt", "w"},
  };
  for (const auto& [path, mode] : cases) {
    FILE* f = Mac_fopen(path, mode);
    EXPECT_EQ(f != nullptr, mode[0] == 'r' && mode[1] != '+') << path << " " << mode;
    if (f) std::fclose(f);
  }
  EXPECT_EQ(testsupport::readFile(resources.file("res/in.txt")), "resource");
  EXPECT_FALSE(exists(resources.file("res/new.txt")));
  FILE* local = Mac_fopen("here.txt", "w");
  EXPECT_NE(local, nullptr);
  if (local) std::fclose(local);
  EXPECT_TRUE(exists(cwd.file("here.txt")));
  home = "/";  // no resource folder
  EXPECT_EQ(Mac_fopen("res/in.txt", "rb"), nullptr);
  home = savedHome;
  ASSERT_EQ(chdir(old), 0);
}

}  // namespace
