/*
 * Checks an address, starts the handler program with it as a child process, and keeps the child's
 * id until a later Reap collects it.
 */
#include "game/URLOpener.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "orvex/kernel/a_types.h"

extern char** environ;

bool URLOpener::IsAllowed(const std::string& url) {
  size_t scheme = 0;
  if (strncasecmp(url.c_str(), "http://", 7) == 0)
    scheme = 7;
  else if (strncasecmp(url.c_str(), "https://", 8) == 0)
    scheme = 8;
  if (scheme == 0 || url.size() == scheme) return false;
  // The test covers the whole string, so an embedded zero byte, where c_str() would stop, is
  // refused too.
  return std::all_of(url.begin(), url.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool URLOpener::Open(const std::string& url) {
  Reap();
  if (!IsAllowed(url)) {
    a_log("URLOpener: address refused (only http or https of printable ASCII)");
    return false;
  }
  std::vector<char> program(mProgram.begin(), mProgram.end()), address(url.begin(), url.end());
  program.push_back('\0');
  address.push_back('\0');
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  int err = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    a_log("URLOpener: cannot start %s: %s", mProgram.c_str(), std::strerror(err));
    return false;
  }
  mChildren.push_back(pid);
  return true;
}

void URLOpener::Reap() {
  // waitpid gives 0 while the child runs; its id, or -1 on an error, drops the entry.
  mChildren.erase(std::remove_if(mChildren.begin(), mChildren.end(),
                                 [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  mChildren.end());
}
