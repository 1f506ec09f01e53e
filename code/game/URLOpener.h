// Opens a web page with the desktop's handler. The address comes from the settings file,
// so it is checked, handed over as one argument (no shell), and the child is reaped
// without holding up the frame.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class URLOpener {
 public:
  explicit URLOpener(const std::string& program = "xdg-open") : mProgram(program) {}
  virtual ~URLOpener() = default;
  URLOpener(const URLOpener&) = delete;
  URLOpener& operator=(const URLOpener&) = delete;

  // An http or https address of printable ASCII only.
  static bool IsAllowed(const std::string& url);

  // Starts the program with the address; false, logged, for a refused address or a failed
  // start.
  bool Open(const std::string& url);
  // Reaps the children that have ended; never waits.
  void Reap();
  size_t GetRunningCount() const { return mChildren.size(); }

 private:
  std::string mProgram;
  std::vector<pid_t> mChildren;
};
