#pragma once
// An install holds only what the generator writes: a file an earlier run wrote and this run
// no longer writes would still be read by the game and the tests. Every file is rewritten on
// each run, so one last written before the run began is stale.
#include <filesystem>
#include <string>
#include <vector>

namespace content {

// The time the run begins, as the filesystem under `root` stamps files (its clock, not the
// program's, which may run a little ahead of it): the last-write time of a file made there and
// removed again at once. Creates `root` when it is missing.
std::filesystem::file_time_type runStart(const std::string& root);

// Removes the regular files under `root` last written before `since` and returns their paths
// relative to root, in order. Folders and links stay, and nothing beside root is touched.
std::vector<std::string> removeStale(const std::string& root, std::filesystem::file_time_type since);

}  // namespace content
