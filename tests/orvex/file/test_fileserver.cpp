/*
 * Tests how the file server maps aliases such as "temp:" to folders, and the folder and file
 * operations built on that mapping. UserFolders points HOME, the XDG variables and TMPDIR into a
 * temporary folder; it must exist before the server is constructed, which is when the default
 * aliases take their folders from the environment. Most checks then compare manglePath's answer
 * with the expected path, or the state on disk with the result returned. Where a TestLog is used,
 * it is emptied after each step, so an unexpected line fails the test too. The home folder is
 * state shared by the whole process, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "test_log.h"
#include "orvex/file/a_fileserver.h"
#include "test_support.h"

using testsupport::exists;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
using Lines = std::vector<std::string>;

namespace {

// False for a missing path as well as for a file. stat follows links, so a link to a folder counts
// as one.
bool isDir(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The user's folders of one test: HOME, XDG data and config, TMPDIR, all in a TempDir.
struct UserFolders {
  TempDir root;
  // Only names so far: tmp is the one folder made by this struct, and the others appear when a
  // test or the server creates them.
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
  // The entries cover a path under $HOME, an absolute one with escaped quotation marks, one that
  // can't be made and one that no alias uses. The desktop has no entry, which tests its default.
  writeFile(u.config + "/user-dirs.dirs",
            "# written by xdg-user-dirs-update\n"
            "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
            "XDG_MUSIC_DIR=\"" + u.root.path() + "/My \\\"Music\\\"\"\n"
            "XDG_VIDEOS_DIR=\"$HOME/blocked/Videos\"\n"
            "XDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n");
  // Removes the folder UserFolders made, so the server has to create TMPDIR itself. It must still
  // be empty for rmdir to succeed.
  ASSERT_EQ(rmdir(u.tmp.c_str()), 0);
  aFileServer fs;
  EXPECT_EQ(aFileServer::instance(), &fs);

  // The "all" aliases share the folders of the "user" ones: alldocs and userdocs both give docs.
  // The entry in capitals shows that case doesn't matter in alias names.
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
    // home is exempt because its value comes from getHomeDir and not from the folders set up here.
    EXPECT_TRUE(name == std::string("home") || isDir(folder)) << folder;
  }
  // Listed in user-dirs.dirs but behind no alias, so it must not be created.
  EXPECT_FALSE(exists(u.home + "/Public"));
}

// temp: and the folders that fall back to it must be the user's own: a fixed folder under
// the shared /tmp could be made first by another user, who would then own the game's data.
TEST(FileServerAssigns, TempIsTmpdirElseTheUsersOwnFolderUnderTmp) {
  UserFolders u;
  writeFile(u.root.file("file"), "x");
  const std::string own = "/tmp/orvex-" + std::to_string(getuid()) + "/";
  // "new/deeper" lacks two levels, so the parent has to be made as well or the answer would be the
  // fallback. "slashed//" must come out with a single separator at the end.
  const std::string deeper = u.root.file("new/deeper"), slashed = u.root.file("slashed//"),
                    underFile = u.root.file("file/sub");
  // The table keeps pointers into the strings above, which therefore have to outlive the loop.
  const std::pair<const char*, std::string> cases[] = {
      {deeper.c_str(), deeper + "/"},
      {slashed.c_str(), u.root.file("slashed/")},
      {underFile.c_str(), own},  // can't be made under a file
      {"", own},
      {nullptr, own},
  };
  for (const auto& [tmpdir, temp] : cases) {
    SCOPED_TRACE(tmpdir ? tmpdir : "unset");
    // Set before the server in each pass, because the aliases are settled when it is constructed.
    ScopedEnv env("TMPDIR", tmpdir);
    aFileServer fs;
    EXPECT_EQ(fs.manglePath("temp:"), temp);
  }
  struct stat st;
  // The rows that fall back share this real folder under /tmp; mode 0700 keeps it closed to
  // everyone but its owner.
  ASSERT_EQ(lstat(own.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, getuid());
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(FileServerAssigns, UnwritableHomeFallsBackToTheUsersOwnTemp) {
  UserFolders u;
  writeFile(u.root.file("file"), "x");
  // A folder under a regular file can't be made, not even by root.
  const std::string unwritable = u.root.file("file/home");
  // These override what UserFolders set. With the XDG variables unset, the data folder is derived
  // from HOME, where nothing can be created.
  ScopedEnv home("HOME", unwritable.c_str()), data("XDG_DATA_HOME", nullptr),
      config("XDG_CONFIG_HOME", nullptr);
  for (const char* tmpdir : {u.tmp.c_str(), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(tmpdir ? tmpdir : "unset");
    ScopedEnv env("TMPDIR", tmpdir);
    aFileServer fs;
    const std::string temp = tmpdir ? u.tmp + "/" : "/tmp/orvex-" + std::to_string(getuid()) + "/";
    EXPECT_EQ(fs.manglePath("temp:"), temp);
    // The three aliases end up in the same temp folder, and the text after the colon is appended
    // unchanged.
    for (const char* name : {"userappdata", "allappdata", "userprof"})
      EXPECT_EQ(fs.manglePath(std::string(name) + ":Glimwick Games/Wyckholt/"), temp + "Glimwick Games/Wyckholt/")
          << name;
  }
}

TEST(FileServerAssigns, TheUsersTempFolderIsRefusedWhenNotItsOwn) {
  TempDir base;
  // The folder's parent is passed as an argument, so the hostile setups stay inside base and never
  // touch the real /tmp.
  const std::string dir = base.file("orvex-" + std::to_string(getuid()));
  // Tests run as root in CI; without root the chown can only give the folder to its owner.
  const uid_t other = getuid() == 0 ? 4242 : getuid();
  struct Case {
    const char* name;
    // Run inside the loop and not while the table is built, since all rows use the same path.
    std::function<void()> prepare;
    bool accepted;
  };
  const Case cases[] = {
      {"missing: made", [] {}, true},
      {"the user's own", [&] { ASSERT_EQ(mkdir(dir.c_str(), 0700), 0); }, true},
      {"the user's own, open to all: closed",
       [&] {
         ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
         // Needed because the umask cuts the mode given to mkdir: 0777 under umask 022 would
         // become 0755.
         ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
       },
       true},
      {"made first by another user",
       [&] {
         ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
         ASSERT_EQ(chown(dir.c_str(), other, other), 0);
       },
       getuid() != 0},
      {"a link to a folder", [&] { ASSERT_EQ(symlink(base.path().c_str(), dir.c_str()), 0); }, false},
      {"a file", [&] { writeFile(dir, "x"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // A refused folder gives an empty string, never some other path.
    EXPECT_EQ(file_userTempDir(base.path()), c.accepted ? dir : "");
    struct stat st;
    if (c.accepted) {
      // dir has no trailing separator, so lstat reports a link itself and not its target.
      ASSERT_EQ(lstat(dir.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
    // The next row needs the path free. rmdir removes only folders and unlink handles files and
    // links, so the kind is looked up first, again without following a link.
    if (lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      rmdir(dir.c_str());
    else
      unlink(dir.c_str());
  }
}

// Compares only when the variable is set and not empty. Either way of writing the value, with or
// without the final separator, must give exactly one at the end.
TEST(FileServerAssigns, HomeComesFromTheEnvironment) {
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
  // A prefix of fewer than two characters is no alias, so "C:/x" and ":x" pass through silently.
  // Unknown longer ones also come back unchanged but are logged, and "%s" shows that the path
  // isn't used as a format.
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
  // Replacing data is allowed, unlike home. Aliases may build on one another: "Levels:01.ini"
  // leads to data:levels/01.ini and on to gameres/levels/01.ini under home.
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
  // The repeated row shows that an existing folder counts as success. For "afile/sub/deeper" the
  // log names afile, the first part of the path that can't be a folder, not the whole path asked
  // for.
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
  // Works with and without the final separator, and a no is not logged.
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
  // A second delete fails, and the log shows the path as the caller gave it, alias included, while
  // makeDir logs the real path.
  EXPECT_FALSE(fs.deleteFile("work:old.sav"));
  EXPECT_EQ(log.take(), Lines{"aFileServer::deleteFile(work:old.sav) failed!"});

  // The result keeps everything up to and including the last separator of either kind, so a file
  // name can be appended directly; without a separator it is empty. Aliases are resolved on the
  // way.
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
  // The working folder belongs to the whole process. It is saved here and restored at the end,
  // before the temporary folder is removed.
  ASSERT_TRUE(getcwd(old, sizeof old));
  ASSERT_EQ(chdir(cwd.path().c_str()), 0);
  // A reference: assigning to it changes the home folder for all later callers until savedHome is
  // put back.
  std::string& home = aFileServer::getHomeDir();
  const std::string savedHome = home;
  home = resources.path() + "/";
  const std::pair<const char*, const char*> cases[] = {
      {"res/in.txt", "rb"}, {"res\\in.txt", "r"}, {"res/in.txt", "r+"},
      {"res/in.txt", "wb"}, {"res/in.txt", "ab"}, {"res/new.txt", "w"},
  };
  for (const auto& [path, mode] : cases) {
    FILE* f = Mac_fopen(path, mode);
    // No res folder exists in the working folder, so each first attempt fails and only a retry can
    // succeed. "rb" and "r" are retried; "r+" is not, since it could change the resource.
    EXPECT_EQ(f != nullptr, mode[0] == 'r' && mode[1] != '+') << path << " " << mode;
    if (f) std::fclose(f);
  }
  // A retried "wb" would have emptied this file, and a retried "w" would have created new.txt.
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
