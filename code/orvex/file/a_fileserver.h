#pragma once
// The file server: path assigns ("data:images/x.png") and whole-file reading from loose
// files or ".zip"/".pak" archives standing for a folder. The only road to a file.
#include <map>
#include <string>

#include "orvex/kernel/a_types.h"

class aFileServer : public aRoot {
 public:
  aFileServer();
  ~aFileServer();
  aFileServer(const aFileServer&) = delete;
  aFileServer& operator=(const aFileServer&) = delete;

  static aFileServer* instance();
  // The resource folder, ending in "/": $WYCKHOLT_HOME, else home/ next to the executable.
  static std::string& getHomeDir();

  void setAssign(const std::string& name, const std::string& path);
  std::string manglePath(const std::string& path);
  bool dirExists(const std::string& path);
  // True only when a directory exists at the path at the end.
  bool makeDir(const std::string& path);
  bool deleteFile(const std::string& path);

 private:
  std::map<std::string, std::string, map_nocase_compare> assignMap;
  static aFileServer* Singleton;
};

// The user's own temporary folder under base: base + "/orvex-<uid>", made with mode 0700
// when missing. "" when it can't be made or is not a folder of this user (another user may
// make it first, since base is shared).
std::string file_userTempDir(const std::string& base);

// Reads a whole file (loose, or an archive member) into a new[] buffer the caller frees
// with delete[]. Null (and size 0) when it can't be read, or when it is empty.
unsigned char* file_readFullAndMalloc(const std::string& name, unsigned int* size);
bool isFileExist(const std::string& name);
// Replaces the file atomically: the old file survives any failure. True only when all of
// the new content is safely on disk.
bool file_writeFull(const std::string& name, const char* buf, unsigned int n);
std::string file_extractDir(const std::string& name);
// fopen that retries a read under the resource folder (a write is never retried there).
FILE* Mac_fopen(const char* path, const char* mode);
