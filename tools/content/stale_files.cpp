/*
 * Brackets a generating run: runStart must be called before the files are written, and its result
 * handed to removeStale afterwards. Both times then come from the same filesystem clock.
 */
#include "stale_files.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace content {

namespace fs = std::filesystem;

fs::file_time_type runStart(const std::string& root) {
  fs::create_directories(root);
  const fs::path mark = fs::path(root) / ".generating";
  if (!std::ofstream(mark, std::ios::binary | std::ios::trunc)) throw std::runtime_error("cannot write " + mark.string());
  const fs::file_time_type start = fs::last_write_time(mark);
  fs::remove(mark);
  return start;
}

std::vector<std::string> removeStale(const std::string& root, fs::file_time_type since) {
  std::vector<fs::path> stale;
  // Paths are gathered before deletion so the walk never runs over a changing tree. A file stamped
  // exactly `since` stays.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && !e.is_symlink() && e.last_write_time() < since) stale.push_back(e.path());
  std::vector<std::string> removed;
  for (const fs::path& p : stale) {
    fs::remove(p);
    removed.push_back(p.lexically_relative(root).string());
  }
  std::sort(removed.begin(), removed.end());
  return removed;
}

}  // namespace content
