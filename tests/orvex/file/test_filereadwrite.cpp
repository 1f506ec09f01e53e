/*
 * Tests reading whole files through the "data:" alias, from loose files and zip archives alike,
 * and replacing files on disk. The GameFiles fixture maps the alias to a folder inside a fresh
 * temporary folder, and the reading tests fill it with loose files, good archives and damaged
 * ones. Read tests compare the buffer, the size and the engine log. Write tests compare bytes and
 * folder listings afterwards, so a stray file shows up as surely as lost content. The fixture sets
 * the environment before it constructs the file server, so the order of its fields matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "test_log.h"
#include "orvex/file/a_file.h"
#include "orvex/file/a_fileserver.h"
#include "test_support.h"
#include "zip_writer.h"

using testsupport::readFile;
using testsupport::ScopedEnv;
using testsupport::TempDir;
using testsupport::writeFile;
using testsupport::ZipWriter;
using Lines = std::vector<std::string>;

namespace {

// Sorted, as readdir gives no fixed order. Only "." and ".." are left out: a name such as ".tmp1"
// stays in the list, so a hidden file left behind by a write fails the comparison. A folder that
// can't be opened gives an empty list.
std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* e = readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] && (e->d_name[1] != '.' || e->d_name[2]))) names.push_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A game folder "data:" = <temp>/gameres/ with loose files and archives.
struct GameFiles : ::testing::Test {
  // Fields are constructed in this order: root first, since the other paths derive from it, then
  // the environment, and only then the server.
  TempDir root;
  ScopedEnv envHome{"HOME", root.path().c_str()}, envData{"XDG_DATA_HOME", root.file("share").c_str()},
      envTmp{"TMPDIR", root.path().c_str()};
  std::string res = root.file("gameres/");
  aFileServer fs;
  // 70003 bytes, more than a 16-bit length can hold; the different tail shows a read that stops
  // early.
  const std::string big = std::string(70000, 'x') + "end";

  void SetUp() override { fs.setAssign("data", res); }

  // Called by the tests that need it and not by SetUp, because the write tests list the whole
  // folder and expect only their own files there.
  void makeContent() {
    writeFile(res + "loose.txt", "loose");
    writeFile(res + "empty.txt", "");
    ZipWriter()
        .add("one.txt", "deflated member")
        .add("two.txt", "stored member", ZipWriter::Stored)
        .add("big.bin", big)
        .add("empty.txt", "", ZipWriter::Stored)
        .write(res + "sounds.zip");
    ZipWriter().add("MAIN.AGUI", "gui script").write(res + "gui.pak");
    writeFile(res + "Mixed/Case.TXT", "mixed case");
    ZipWriter().add("Pic.jng", "picture", ZipWriter::Stored).write(res + "IMAGES.PAK");
    ZipWriter().add("a.ini", "level set").write(res + "Levels/Set.Zip");
    // These two archives split the path at different depths, so a lookup that tried only one place
    // for the end of the archive name would miss one of them.
    ZipWriter().add("c.txt", "inner archive").write(res + "a/b.zip");
    ZipWriter().add("b/c.txt", "outer archive").write(res + "n.zip");
    // The same name exists loose and packed, which fixes the precedence; only.txt shows that an
    // existing folder doesn't hide the archive of the same name.
    writeFile(res + "both/file.txt", "loose wins");
    ZipWriter().add("file.txt", "archive loses").add("only.txt", "only packed").write(res + "both.zip");
    // The sound member beside the damaged ones shows that an error stays with its own member.
    ZipWriter()
        .add("stored.txt", "damaged", ZipWriter::Stored, true)
        .add("deflated.txt", "damaged too", ZipWriter::Deflated, true)
        .add("fine.txt", "fine")
        .write(res + "bad.zip");
    // A zip reader finds the directory from the record at the very end, which takes at least 22
    // bytes. Without the last 10 the archive can't be opened at all, hence "Error open" and not
    // "Error reading" for its member.
    std::string cut = ZipWriter().add("x.txt", "x").bytes();
    writeFile(res + "cut.zip", cut.substr(0, cut.size() - 10));
  }
};

TEST_F(GameFiles, ReadsLooseFilesAndArchiveMembers) {
  makeContent();
  TestLog log;
  struct Case {
    const char* name;
    const char* content;  // null: no buffer
    const char* log;      // the line logged, if any
  };
  // The name with "%s" shows that names are logged as plain text: used as a printf format, it
  // would come out changed.
  const Case cases[] = {
      {"data:loose.txt", "loose", nullptr},
      {"data:sounds/one.txt", "deflated member", nullptr},
      {"data:sounds/two.txt", "stored member", nullptr},
      {"data:gui/main.agui", "gui script", nullptr},  // member MAIN.AGUI of gui.pak
      {"data:mixed/case.txt", "mixed case", nullptr},  // loose Mixed/Case.TXT
      {"data:images/pic.jng", "picture", nullptr},     // IMAGES.PAK
      {"data:levels/set/A.INI", "level set", nullptr},  // Levels/Set.Zip
      {"data:a/b/c.txt", "inner archive", nullptr},     // a/b.zip holds c.txt
      {"data:n/b/c.txt", "outer archive", nullptr},     // n.zip holds b/c.txt
      {"data:both/file.txt", "loose wins", nullptr},
      {"data:both/only.txt", "only packed", nullptr},
      {"data:bad/fine.txt", "fine", nullptr},
      {"data:empty.txt", nullptr, nullptr},
      {"data:sounds/empty.txt", nullptr, nullptr},
      {"data:bad/stored.txt", nullptr, "file_readFullAndMalloc. Error reading file: data:bad/stored.txt"},
      {"data:bad/deflated.txt", nullptr, "file_readFullAndMalloc. Error reading file: data:bad/deflated.txt"},
      {"data:cut/x.txt", nullptr, "file_readFullAndMalloc. Error open file: data:cut/x.txt"},
      {"data:a", nullptr, "file_readFullAndMalloc. Error open file: data:a"},  // a folder
      {"data:nosuch/100%s.txt", nullptr, "file_readFullAndMalloc. Error open file: data:nosuch/100%s.txt"},
  };
  for (const Case& c : cases) {
    // Not 0, so that a failed or empty read must itself set the size to 0.
    unsigned int size = 99;
    unsigned char* buf = file_readFullAndMalloc(c.name, &size);
    if (c.content) {
      EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), c.content) << c.name;
    } else {
      EXPECT_EQ(buf, nullptr) << c.name;
      EXPECT_EQ(size, 0u) << c.name;
    }
    delete[] buf;
    EXPECT_EQ(log.take(), c.log ? Lines{c.log} : Lines{}) << c.name;
    // Three kinds of row open: those with content, empty files (neither content nor log line) and
    // damaged members, whose error comes only on reading. So bad/stored.txt counts as existing
    // while cut/x.txt doesn't.
    bool opens = c.content || !c.log || std::string(c.log).find("Error reading") != std::string::npos;
    EXPECT_EQ(isFileExist(c.name), opens) << c.name;
  }
  // Each row takes the log before it calls isFileExist, so a line logged there would fail the next
  // row; this check covers the last one.
  EXPECT_TRUE(log.take().empty());

  // The size pointer may be null; the caller must then know the length, here big.size().
  unsigned char* buf = file_readFullAndMalloc("data:sounds/big.bin", nullptr);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), big.size()), big);
  delete[] buf;
}

// Each load replaces the content before it. A failed one doesn't keep the old bytes: after
// nosuch.txt, data is null and the size is 0.
TEST_F(GameFiles, AFileHoldsOneFileAtATime) {
  makeContent();
  aFile file("data:sounds/one.txt");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.data()), file.getSize()), "deflated member");
  file.load("data:loose.txt");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.data()), file.getSize()), "loose");
  file.load("data:nosuch.txt");
  EXPECT_EQ(file.data(), nullptr);
  EXPECT_EQ(file.getSize(), 0u);
  aFile empty;
  EXPECT_EQ(empty.data(), nullptr);
}

// A plain TEST, since the fixture would construct a server. Real paths are then used as they
// stand, and the archive lookup still works: pack/m.txt is member m.txt of pack.pak.
TEST(FileRead, WorksWithoutAFileServer) {
  TempDir t;
  writeFile(t.file("plain.txt"), "plain");
  ZipWriter().add("m.txt", "member").write(t.file("pack.pak"));
  ASSERT_EQ(aFileServer::instance(), nullptr);
  unsigned int size = 0;
  unsigned char* buf = file_readFullAndMalloc(t.file("plain.txt"), &size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), "plain");
  delete[] buf;
  buf = file_readFullAndMalloc(t.file("pack/m.txt"), &size);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), size), "member");
  delete[] buf;
}

TEST_F(GameFiles, WriteReplacesTheFileKeepingItsMode) {
  const std::string path = res + "saves/slot.sav";
  // 37 bytes against the 8 of the new save, so an overwrite without truncation would leave a
  // visible tail.
  writeFile(path, "the old save, longer than the new one");
  // Differs from the 0644 that a new file gets under the common umask 022, so the mode must be
  // carried over from the old file.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  const std::string data = "new save";
  EXPECT_TRUE(file_writeFull("data:saves/slot.sav", data.data(), unsigned(data.size())));
  EXPECT_EQ(readFile(path), data);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(file_writeFull("data:saves/empty.sav", nullptr, 0));
  EXPECT_EQ(listDir(res + "saves"), (std::vector<std::string>{"empty.sav", "slot.sav"}));
}

TEST_F(GameFiles, FailedWritesReportFalseAndKeepWhatWasThere) {
  writeFile(res + "afile", "a file");
  writeFile(res + "adir/inside.txt", "inside");
  TestLog log;
  const char* cases[] = {
      "data:afile/x.sav",      // parent is a file
      "data:adir",             // an existing folder
      "data:nosuchdir/x.sav",  // missing folder
      "",
  };
  const std::string data = "content";
  // Each name must fail without a log line and without creating anything, not even the missing
  // parent folder; the listing below proves it.
  for (const char* name : cases) EXPECT_FALSE(file_writeFull(name, data.data(), unsigned(data.size()))) << name;
  EXPECT_EQ(readFile(res + "afile"), "a file");
  EXPECT_EQ(readFile(res + "adir/inside.txt"), "inside");
  EXPECT_EQ(listDir(res), (std::vector<std::string>{"adir", "afile"}));
  EXPECT_TRUE(log.take().empty());
}

// A write cut short (here by the file size limit, which binds root too) must not
// destroy the previous file, as truncating it in place would.
TEST_F(GameFiles, AWriteCutShortKeepsTheOldFile) {
  const std::string path = res + "slot.sav";
  writeFile(path, "precious");
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error instead.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, because an unprivileged process can't raise its hard limit
  // again. The 4096 bytes written below exceed 64 by far.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string data(4096, 'n');
  bool written = file_writeFull("data:slot.sav", data.data(), unsigned(data.size()));
  // Limit and handler are put back before any check, as the test's own output may go to a file and
  // would meet the same limit.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(readFile(path), "precious");
  EXPECT_EQ(listDir(res), std::vector<std::string>{"slot.sav"});
}

}  // namespace
