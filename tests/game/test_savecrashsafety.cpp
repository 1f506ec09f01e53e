// The save files survive a killed process and a folder they can't be written to.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <random>
#include <string>

#include "progress_fixture.h"
#include "save_test_support.h"

using namespace savetest;

namespace {

constexpr int kMaxRooms = 40;

// Version k: level k, k mod 40 rooms of 5 objects, so that the file grows and shrinks.
void fillVersion(progresstest::App& app, int k) {
  // Version 39 has 39 rooms and version 40 has none, so a much shorter file also follows the
  // longest one.
  app.fields.level = k;
  app.fields.inGameTime = k * 0.5;
  progresstest::addRooms(app, k % kMaxRooms, 5);
}

bool saveVersion(SaveLoadSystem& sl, const std::string& path, int k) {
  progresstest::App app;
  fillVersion(app, k);
  sl.BeginSave(path, SAVE_FORMAT_VERSION);
  sl.SaveEntity(&app);
  return sl.Finish();
}

// The version in the file, or -1 when it doesn't load as one whole version.
int loadedVersion(const std::string& path) {
  SaveLoadSystem sl(1);
  progresstest::App back;
  // All 40 rooms are ready to receive data, and -1 marks those the file doesn't hold. Version 43
  // has 43 mod 40 = 3 rooms, so rooms 0 to 2 must come back with their own index and the rest must
  // still be -1.
  progresstest::addRooms(back, kMaxRooms, 5);
  for (auto& r : back.rooms) r->foundCount = -1;
  if (!sl.BeginLoad(path, SAVE_FORMAT_VERSION) || !sl.LoadEntity(&back) || !sl.Finish()) return -1;
  const int k = back.fields.level;
  progresstest::App expected;
  fillVersion(expected, k);
  for (int r = 0; r < kMaxRooms; ++r) {
    const bool saved = r < k % kMaxRooms;
    if (back.rooms[r]->foundCount != (saved ? r : -1)) return -1;
    if (saved && back.rooms[r]->objects[4]->y != expected.rooms[r]->objects[4]->y) return -1;
  }
  return back.fields.inGameTime == k * 0.5 ? k : -1;
}

class SaveCrashTest : public SaveTest {};

TEST_F(SaveCrashTest, KilledWhileSavingTheFileLoadsAsTheOldOrTheNewVersion) {
  const std::string path = file("progress.dat");
  SaveLoadSystem sl(1);
  ASSERT_TRUE(saveVersion(sl, path, 0));
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  int version = 0, advanced = 0;
  for (int kill = 0; kill < 200; ++kill) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop, and it starts just above the version known to be on
      // disk. The parent's delay of up to 6 ms lets the kill fall at varied points of a save.
      for (int k = version + 1;; ++k) saveVersion(sl, path, k);
    }
    usleep(useconds_t(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const int now = loadedVersion(path);
    // A file that doesn't load gives -1, which fails here too because version starts at 0.
    ASSERT_GE(now, version) << "after kill " << kill;
    advanced += now > version;
    version = now;
  }
  EXPECT_GT(advanced, 0);
}

// Without the capabilities that let root write anywhere, so the folder's mode counts.
bool dropFileCapabilities() {
  // Version 3 of this interface keeps capabilities in two 32-bit words, so cap / 32 picks the word
  // and cap % 32 the bit. Only the effective set is cleared.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
    data[cap / 32].effective &= ~(1u << (cap % 32));
  return syscall(SYS_capset, &header, data) == 0;
}

TEST_F(SaveCrashTest, SaveIntoAReadOnlyFolderFailsIsLoggedAndKeepsTheOldFile) {
  const std::string folder = file("saves");
  const std::string path = folder + "/progress.dat";
  SaveLoadSystem sl(1);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_TRUE(saveVersion(sl, path, 3));
  const std::string old = testsupport::readFile(path);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  log.take();
  // In a child: the test may run as root.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // Exit codes for the parent: 2 when dropping the capabilities fails, 77 when the folder can be
  // written anyway, 1 when the save claims success, 0 when it fails as expected. _exit keeps the
  // child from running the parent's test teardown.
  if (child == 0) {
    if (!dropFileCapabilities()) _exit(2);
    int probe = open((folder + "/probe").c_str(), O_WRONLY | O_CREAT, 0644);
    if (probe >= 0) _exit(77);
    _exit(saveVersion(sl, path, 4) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Made writable again before the assertions, which may leave the test early, so that the folder
  // can still be cleaned up.
  chmod(folder.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this file system lets the folder be written";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
  EXPECT_TRUE(logged(log.take(), "SaveLoadSystem: file \"" + path + "\" save failed!"));
  EXPECT_EQ(testsupport::readFile(path), old);
  EXPECT_EQ(loadedVersion(path), 3);
}

}  // namespace
