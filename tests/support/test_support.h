#pragma once
// Helpers shared by the tests: temporary folders, environment overrides, file I/O.
#include <string>
#include <vector>

namespace testsupport {

// A fresh folder under $TMPDIR, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + "/" + rel
  std::string file(const std::string& rel) const { return path_ + "/" + rel; }

 private:
  std::string path_;
};

// Sets (or with a null value unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_, old_;
  bool had_;
};

void writeFile(const std::string& path, const std::string& bytes);  // creates parent folders
std::string readFile(const std::string& path);                      // empty when missing
bool exists(const std::string& path);
// The messages of a log file after byte `seen` (time stamps dropped); `seen` moves to the end.
std::vector<std::string> readLogMessages(const std::string& path, size_t& seen);

}  // namespace testsupport
