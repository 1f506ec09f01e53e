#include "a_types.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "a_time.h"

namespace {
FILE* logFile = nullptr;
char logBuffer[2000];
char dbgBuffer[300];

void writeLine(const char* text) {
  std::string stamp = a_logStamp(kernel_timerSeconds());
  std::fprintf(logFile, "%s\t%s\n", stamp.c_str(), text);
  std::fflush(logFile);
}
}  // namespace

void a_log(const char* format, ...) {
  if (!logFile) return;
  if (!format) {
    writeLine("a_log. NULL log string");
    return;
  }
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(logBuffer, sizeof logBuffer, format, ap);
  va_end(ap);
  writeLine(logBuffer);
}

void aRoot::writeLog(const char* text) {
  if (logFile) writeLine(text ? text : "");
}

std::string a_logStamp(double seconds) {
  // One reading gives both fields, so the millisecond part stays below 1000.
  if (seconds < 0) seconds = 0;
  uint64_t totalMs = uint64_t(std::floor(seconds * 1000.0 + 1e-6));
  uint64_t s = totalMs / 1000;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2i:%.2i:%.2i.%.3i", int(s / 3600), int((s % 3600) / 60), int(s % 60),
                int(totalMs % 1000));
  return buf;
}

bool a_logOpen(const std::string& path, long maxSize) {
  a_logClose();
  logFile = std::fopen(path.c_str(), "a+");
  if (!logFile) return false;
  std::fseek(logFile, 0, SEEK_END);
  if (std::ftell(logFile) > maxSize) {
    std::fclose(logFile);
    logFile = std::fopen(path.c_str(), "w+");
  }
  return logFile != nullptr;
}

void a_logClose() {
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
}

bool a_logIsOpen() { return logFile != nullptr; }

void a_logRaw(const char* text) {
  if (!logFile) return;
  std::fputs(text, logFile);
  std::fflush(logFile);
}

const char* __a_dbg(const char* file, unsigned line) {
  const char* name = std::strrchr(file, '\\');
  name = name ? name + 1 : file;
  std::snprintf(dbgBuffer, sizeof dbgBuffer, "(%s, line %u)", name, line);
  return dbgBuffer;
}
