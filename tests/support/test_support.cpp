/*
 * Gives tests temporary folders and environment values that undo themselves at scope end, plus
 * whole-file reads and writes. Log reading builds on the file reader and keeps its place in the
 * caller's offset, so repeated calls return only new messages.
 */
#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/orvex-test-XXXXXX";
  // mkdtemp replaces the X's in place, so it needs the string's writable buffer.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Restores owner access in case a test removed it, or the folder couldn't be emptied. The error
  // codes keep this destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  const char* o = std::getenv(name);
  // Tells an unset variable from one set to nothing, so the destructor restores the right state.
  had_ = o != nullptr;
  if (o) old_ = o;
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool exists(const std::string& path) { return fs::exists(path); }

std::vector<std::string> readLogMessages(const std::string& path, size_t& seen) {
  std::string text = readFile(path);
  std::vector<std::string> lines;
  for (size_t pos = seen; pos < text.size();) {
    size_t end = text.find('\n', pos);
    // A last line without a newline still counts as a message.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    size_t tab = line.find('\t');
    lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    pos = end + 1;
  }
  seen = text.size();
  return lines;
}

}  // namespace testsupport
