#include "a_fileserver.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <limits.h>
#include <map>
#include <new>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>
// lib.h and file.h expose the directory headers, the one place zziplib keeps a member's CRC.
#include <zzip/lib.h>
#include <zzip/file.h>

aFileServer* aFileServer::Singleton = nullptr;

namespace {

bool isDir(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The path with exactly one trailing "/", as assigns store folders.
std::string asFolder(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path == "/" ? path : path + "/";
}

// Creates the folder and every missing parent. True when a directory stands at the path at
// the end; otherwise *failed is the first prefix that is not a directory and can't be made.
bool createDirs(const std::string& path, std::string* failed) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
    std::string prefix = path.substr(0, i);
    if (mkdir(prefix.c_str(), 0777) == 0 || isDir(prefix)) continue;
    *failed = prefix;
    return false;
  }
  *failed = path;
  return isDir(path);
}

bool ensureDir(const std::string& path) {
  std::string failed;
  return !path.empty() && createDirs(path, &failed);
}

std::string absoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] == '/' ? v : "";
}

std::string userHome() {
  std::string home = absoluteEnv("HOME");
  if (home.empty()) {
    const passwd* pw = getpwuid(getuid());
    if (pw && pw->pw_dir && pw->pw_dir[0] == '/') home = pw->pw_dir;
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string dataHome(const std::string& home) {
  std::string data = absoluteEnv("XDG_DATA_HOME");
  if (data.empty() && !home.empty()) data = home + "/.local/share";
  return data;
}

// One value of user-dirs.dirs: a double-quoted shell word, "$HOME/..." or absolute.
std::string parseUserDirValue(const std::string& raw, const std::string& home) {
  std::string value;
  if (!raw.empty() && raw[0] == '"') {
    for (size_t i = 1; i < raw.size() && raw[i] != '"'; ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
      value += raw[i];
    }
  } else {
    value = raw.substr(0, raw.find_first_of(" \t"));
  }
  if (value == "$HOME") return home;
  if (value.compare(0, 6, "$HOME/") == 0) return home.empty() ? "" : home + value.substr(5);
  return !value.empty() && value[0] == '/' ? value : "";
}

// The folders of xdg-user-dirs.dirs by key (the <key> of XDG_<key>_DIR), read once for all.
std::map<std::string, std::string> userDirs(const std::string& home) {
  std::map<std::string, std::string> dirs;
  std::string config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (config.empty()) return dirs;
  std::ifstream f(config + "/user-dirs.dirs");
  std::string line;
  while (std::getline(f, line)) {
    size_t start = line.find_first_not_of(" \t");
    size_t eq = start == std::string::npos ? std::string::npos : line.find('=', start);
    if (eq == std::string::npos || eq - start < 8 || line.compare(start, 4, "XDG_") != 0 ||
        line.compare(eq - 4, 4, "_DIR") != 0)
      continue;
    dirs[line.substr(start + 4, eq - start - 8)] = parseUserDirValue(line.substr(eq + 1), home);
  }
  return dirs;
}

// The listed folder of a key, else $HOME/<fallback>.
std::string userDir(const std::map<std::string, std::string>& dirs, const std::string& home, const char* key,
                    const char* fallback) {
  auto it = dirs.find(key);
  std::string found = it == dirs.end() ? "" : it->second;
  if (found.empty() && !home.empty()) found = home + "/" + fallback;
  return found;
}

// The user's folder under a shared temporary folder: "orvex-<uid>".
std::string userTempName() { return "orvex-" + std::to_string(getuid()); }

// A new folder of mode 0700 under base for this process alone; "" when none can be made.
std::string privateTempDir(const std::string& base) {
  std::string tmpl = base + "/" + userTempName() + "-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  return mkdtemp(buf.data()) ? std::string(buf.data()) : "";
}

std::string translate(const std::string& name) {
  aFileServer* fs = aFileServer::instance();
  return fs ? fs->manglePath(name) : name;
}

// The entry of folder dir (a prefix ending in "/", or "" for the current folder) named
// like name without regard to case, of the wanted kind; an exact match is preferred.
bool findNoCase(const std::string& dir, const std::string& name, bool wantDir, std::string* real) {
  auto fits = [&](const std::string& entry) {
    struct stat st;
    return stat((dir + entry).c_str(), &st) == 0 && (wantDir ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
  };
  if (fits(name)) {
    *real = name;
    return true;
  }
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  // The smallest of several matches, so the choice doesn't depend on the listing order.
  bool found = false;
  while (const dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0 || (found && *real < e->d_name) || !fits(e->d_name)) continue;
    *real = e->d_name;
    found = true;
  }
  closedir(d);
  return found;
}

ZZIP_FILE* openZzip(const std::string& path, int modes, zzip_strings_t* ext) {
  ZZIP_FILE* fp = zzip_open_ext_io(path.c_str(), O_RDONLY, modes, ext, 0);
  // A plain open succeeds on a directory too; only regular files are files here.
  struct stat st;
  if (fp && zzip_file_real(fp) && (fstat(zzip_realfd(fp), &st) != 0 || !S_ISREG(st.st_mode))) {
    zzip_close(fp);
    fp = nullptr;
  }
  return fp;
}

// The content came from a file system that ignores case, but zziplib folds case only in
// member names: resolve the loose path, then the archive standing for each folder (innermost
// first), component by component without case.
ZZIP_FILE* openFolded(const std::string& path) {
  std::vector<std::string> parts;
  for (size_t pos = 0; pos <= path.size();) {
    size_t end = std::min(path.find('/', pos), path.size());
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  if (parts.empty()) return nullptr;
  // dirs[k]: the real folder of the first k parts.
  std::vector<std::string> dirs{path[0] == '/' ? "/" : ""};
  std::string real;
  while (dirs.size() < parts.size() && findNoCase(dirs.back(), parts[dirs.size() - 1], true, &real))
    dirs.push_back(dirs.back() + real + "/");
  if (dirs.size() == parts.size() && findNoCase(dirs.back(), parts.back(), false, &real))
    if (ZZIP_FILE* fp = openZzip(dirs.back() + real, 0, nullptr)) return fp;
  for (size_t k = std::min(dirs.size(), parts.size() - 1); k-- > 0;) {
    std::string member;
    for (size_t i = k + 1; i < parts.size(); ++i) member += "/" + parts[i];
    for (const char* ext : {".zip", ".pak"}) {
      if (!findNoCase(dirs[k], parts[k] + ext, false, &real)) continue;
      // The archive's own spelling of the extension, so zziplib finds it as it is.
      std::string realExt = real.substr(real.size() - 4);
      zzip_strings_t exts[] = {realExt.c_str(), 0};
      std::string inArchive = dirs[k] + real.substr(0, real.size() - 4) + member;
      if (ZZIP_FILE* fp = openZzip(inArchive, ZZIP_CASELESS | ZZIP_ONLYZIP, exts)) return fp;
    }
  }
  return nullptr;
}

ZZIP_FILE* openForRead(const std::string& path) {
  static zzip_strings_t ext[] = {".zip", ".pak", 0};
  ZZIP_FILE* fp = openZzip(path, ZZIP_CASELESS, ext);
  return fp ? fp : openFolded(path);
}

// zziplib doesn't check a member's CRC; its directory header for the member (the last one
// starting before the member's data) holds the recorded one.
bool memberCrcMatches(ZZIP_FILE* fp, const unsigned char* buf, unsigned int n) {
  const zzip_dir_hdr* member = nullptr;
  for (const zzip_dir_hdr* h = fp->dir->hdr0; h;
       h = h->d_reclen ? reinterpret_cast<const zzip_dir_hdr*>(reinterpret_cast<const char*>(h) + h->d_reclen)
                       : nullptr) {
    if (zzip_off_t(h->d_off) < fp->dataoffset && (!member || h->d_off > member->d_off)) member = h;
  }
  return member && member->d_usize == n && member->d_crc32 == crc32(0, buf, n);
}

// Reads the whole opened file; false when it can't be read completely and intact.
bool readAll(ZZIP_FILE* fp, unsigned char** buf, unsigned int* n) {
  // The size from the headers: seeking to the end would inflate a packed member twice.
  ZZIP_STAT st;
  if (zzip_fstat(fp, &st) != 0 || st.st_size < 0) return false;
  *n = unsigned(st.st_size);
  *buf = nullptr;
  if (*n == 0) return true;
  *buf = new (std::nothrow) unsigned char[*n];
  if (!*buf) return false;
  unsigned int got = 0;
  while (got < *n) {
    zzip_ssize_t r = zzip_read(fp, *buf + got, *n - got);
    if (r <= 0) break;
    got += unsigned(r);
  }
  if (got == *n && (zzip_file_real(fp) || memberCrcMatches(fp, *buf, *n))) return true;
  delete[] *buf;
  *buf = nullptr;
  return false;
}

bool writeAll(int fd, const char* buf, unsigned int n) {
  while (n > 0) {
    ssize_t w = write(fd, buf, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    buf += w;
    n -= unsigned(w);
  }
  return true;
}

bool syncDir(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems can't sync a directory (EINVAL): the rename is all they offer.
  bool ok = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return ok;
}

}  // namespace

aFileServer::aFileServer() {
  a_assert(Singleton==0);
  Singleton = this;
  setAssign("home", getHomeDir());

  const std::string home = userHome();
  const std::string data = dataHome(home);
  const char* tmpdir = std::getenv("TMPDIR");
  // $TMPDIR, else the user's own folder under the shared /tmp, else the data folder.
  std::string temp = tmpdir && ensureDir(tmpdir) ? std::string(tmpdir) : file_userTempDir("/tmp");
  if (temp.empty() && ensureDir(data)) temp = data;
  // Nothing of the user's own is usable: a fresh private folder for this run, never one
  // that another user could have made first.
  if (temp.empty()) temp = privateTempDir("/tmp");
  setAssign("temp", asFolder(temp));

  const std::map<std::string, std::string> listed = userDirs(home);
  const std::string docs = userDir(listed, home, "DOCUMENTS", "Documents");
  const std::string music = userDir(listed, home, "MUSIC", "Music");
  const std::string video = userDir(listed, home, "VIDEOS", "Videos");
  const std::string progs = home.empty() ? "" : home + "/.local/bin";
  const std::pair<const char*, std::string> rows[] = {
      {"userprof", data},   {"userdocs", docs},
      {"usermusic", music}, {"uservideo", video},
      {"userdesktop", userDir(listed, home, "DESKTOP", "Desktop")},
      {"userstart", data},  {"userprogs", progs},
      {"userappdata", data}, {"alldocs", docs},
      {"allmusic", music},  {"allvideo", video},
      {"allstart", data},   {"allprogs", progs},
      {"allappdata", data},
  };
  for (const auto& [name, folder] : rows) setAssign(name, ensureDir(folder) ? asFolder(folder) : "temp:");
}

std::string file_userTempDir(const std::string& base) {
  const std::string dir = base + "/" + userTempName();
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "";
  // Whoever made it first owns it: a folder (or a link) of another user is refused.
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return "";
  if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return "";
  return dir;
}

aFileServer::~aFileServer() {
  a_assert(Singleton);
  Singleton = nullptr;
}

aFileServer* aFileServer::instance() { return Singleton; }

std::string& aFileServer::getHomeDir() {
  static std::string homeDir;
  if (!homeDir.empty()) return homeDir;
  const char* env = std::getenv("WYCKHOLT_HOME");
  if (env && *env) return homeDir = asFolder(env);
  char exe[PATH_MAX];
  ssize_t len = readlink("/proc/self/exe", exe, sizeof exe - 1);
  std::string path = len > 0 ? std::string(exe, size_t(len)) : "";
  size_t slash = path.rfind('/');
  homeDir = slash == std::string::npos ? "/" : path.substr(0, slash + 1) + "home/";
  return homeDir;
}

void aFileServer::setAssign(const std::string& name, const std::string& path) {
  if (name.size() < 2) {
    a_log("aFileServer::setAssign(%s) less than 2 chars, ignored", name.c_str());
    return;
  }
  if (strcasecmp(name.c_str(), "home") == 0 && assignMap.count(name)) {
    a_log("aFileServer::setAssign(%s) override failed!", name.c_str());
    return;
  }
  assignMap[name] = manglePath(path);
}

std::string aFileServer::manglePath(const std::string& path) {
  size_t colon = path.find(':');
  if (colon == std::string::npos || colon < 2) return path;
  auto it = assignMap.find(path.substr(0, colon));
  if (it == assignMap.end()) {
    a_log("aFileServer::manglePath(%s) not valid!", path.c_str());
    return path;
  }
  return it->second + path.substr(colon + 1);
}

bool aFileServer::dirExists(const std::string& path) {
  std::string p = manglePath(path);
  if (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  return isDir(p);
}

bool aFileServer::makeDir(const std::string& path) {
  std::string failed;
  if (createDirs(manglePath(path), &failed)) return true;
  a_log("aFileServer::makeDir(%s...) failed!", failed.c_str());
  return false;
}

bool aFileServer::deleteFile(const std::string& path) {
  if (unlink(manglePath(path).c_str()) == 0) return true;
  a_log("aFileServer::deleteFile(%s) failed!", path.c_str());
  return false;
}

unsigned char* file_readFullAndMalloc(const std::string& name, unsigned int* size) {
  if (size) *size = 0;
  ZZIP_FILE* fp = openForRead(translate(name));
  if (!fp) {
    a_log("file_readFullAndMalloc. Error open file: %s", name.c_str());
    return nullptr;
  }
  unsigned char* buf = nullptr;
  unsigned int n = 0;
  bool ok = readAll(fp, &buf, &n);
  zzip_close(fp);
  if (!ok) {
    a_log("file_readFullAndMalloc. Error reading file: %s", name.c_str());
    return nullptr;
  }
  if (size) *size = n;
  return buf;
}

bool isFileExist(const std::string& name) {
  ZZIP_FILE* fp = openForRead(translate(name));
  if (fp) zzip_close(fp);
  return fp != nullptr;
}

bool file_writeFull(const std::string& name, const char* buf, unsigned int n) {
  std::string path = translate(name);
  if (path.empty() || (n > 0 && !buf)) return false;
  // Through a symbolic link the file it names is replaced, not the link.
  struct stat st;
  char real[PATH_MAX];
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), real)) path = real;
  bool keepMode = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);

  // The new content goes to a temporary file beside the old one, which it replaces only
  // when completely on disk: a failed write or a crash leaves the old file whole.
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int tries = 0; tries < 100 && fd < 0; ++tries) {
    temp = dir + "/.orvexsave." + std::to_string(getpid()) + "." + std::to_string(counter++);
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return false;
  bool ok = writeAll(fd, buf, n) && (!keepMode || fchmod(fd, st.st_mode & 07777) == 0) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  return syncDir(dir);
}

std::string file_extractDir(const std::string& name) {
  std::string path = translate(name);
  size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? "" : path.substr(0, sep + 1);
}

FILE* Mac_fopen(const char* path, const char* mode) {
  if (!path || !mode) return nullptr;
  FILE* f = std::fopen(path, mode);
  // Only a read falls back to the resource folder: a write must never land in it.
  if (f || mode[0] != 'r' || std::strchr(mode, '+')) return f;
  const std::string& home = aFileServer::getHomeDir();
  if (home.empty() || home == "/") return nullptr;
  std::string rel(path);
  std::replace(rel.begin(), rel.end(), '\\', '/');
  return std::fopen((home.back() == '/' ? home + rel : home + "/" + rel).c_str(), mode);
}
