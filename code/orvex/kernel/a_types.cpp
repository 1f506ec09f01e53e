#include "a_types.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <vector>

#include "a_time.h"

namespace {
FILE* logFile = nullptr;
char logBuffer[2000];
char dbgBuffer[300];

void writeStamped(double seconds, const char* text) {
  std::string stamp = a_logStamp(seconds);
  std::fprintf(logFile, "%s\t%s\n", stamp.c_str(), text);
  std::fflush(logFile);
}

// Lines that come again and again (files looked up every frame, often several in turn)
// would fill the disk: a line, or a block of up to kMaxBlock lines, that came twice in a
// row is not written again while it keeps coming within kFloodSeconds of its last time;
// the repetitions are counted, and the count is written when the run ends. A block is
// recognised only once it repeated, so a line is written twice too; events paced by the
// player (a click every few seconds) are all written.
class RepeatFilter {
 public:
  void line(double now, const char* text) {
    if (block_ > 0) {
      if (repeatsAt(block_, now, text)) {
        repeat(now, text);
        return;
      }
      endRun();
    }
    block_ = repeatingBlock(now, text);
    if (block_ > 0) {
      repeat(now, text);
      return;
    }
    writeStamped(now, text);
    remember(now, text);
  }

  // Raw text or the log's end: nothing before it counts as the line before.
  void reset() {
    endRun();
    recent_.clear();
    recentAt_.clear();
  }

 private:
  static constexpr size_t kMaxBlock = 32;
  static constexpr double kFloodSeconds = 1.0;

  // The run, if any, ends: its count, then the lines of a block it had begun again.
  void endRun() {
    if (repeats_ > 0) {
      char text[96];
      if (block_ == 1)
        std::snprintf(text, sizeof text, "a_log. Previous line repeated %llu times", repeats_);
      else
        std::snprintf(text, sizeof text, "a_log. Previous %zu lines repeated %llu times", block_, repeats_);
      writeStamped(lastBlockAt_, text);
    }
    for (size_t i = 0; i < begunAt_.size(); ++i)
      writeStamped(begunAt_[i], recent_[recent_.size() - begunAt_.size() + i].c_str());
    block_ = 0;
    repeats_ = 0;
    begunAt_.clear();
  }

  // Whether the text is the line p lines back, come again within kFloodSeconds.
  bool repeatsAt(size_t p, double now, const char* text) const {
    size_t n = recent_.size();
    return recent_[n - p] == text && now - recentAt_[n - p] < kFloodSeconds;
  }

  // The length of the block (one line or more) that came twice in a row, fast, and that
  // the text begins to repeat a third time; 0 when none.
  size_t repeatingBlock(double now, const char* text) const {
    size_t n = recent_.size();
    for (size_t p = 1; p <= kMaxBlock && 2 * p <= n; ++p)
      if (repeatsAt(p, now, text) && recentAt_[n - p] - recentAt_[n - 2 * p] < kFloodSeconds &&
          std::equal(recent_.end() - std::ptrdiff_t(p), recent_.end(), recent_.end() - std::ptrdiff_t(2 * p)))
        return p;
    return 0;
  }

  void repeat(double now, const char* text) {
    remember(now, text);
    begunAt_.push_back(now);
    if (begunAt_.size() < block_) return;
    ++repeats_;
    lastBlockAt_ = now;
    begunAt_.clear();
  }

  void remember(double now, const char* text) {
    if (recent_.size() == 2 * kMaxBlock) {
      recent_.pop_front();
      recentAt_.pop_front();
    }
    recent_.emplace_back(text);
    recentAt_.push_back(now);
  }

  std::deque<std::string> recent_;  // the last lines as they came, written or counted
  std::deque<double> recentAt_;     // and when each came
  size_t block_ = 0;                // length of the repeating block; 0 outside a run
  unsigned long long repeats_ = 0;  // whole repetitions of the block
  double lastBlockAt_ = 0.0;        // when the last whole repetition ended
  std::vector<double> begunAt_;     // times of the lines of a repetition not yet whole
};

RepeatFilter repeatFilter;

void writeLine(const char* text) { repeatFilter.line(kernel_timerSeconds(), text); }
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
  if (logFile) {
    repeatFilter.reset();
    std::fclose(logFile);
  }
  logFile = nullptr;
}

bool a_logIsOpen() { return logFile != nullptr; }

void a_logRaw(const char* text) {
  if (!logFile) return;
  repeatFilter.reset();
  std::fputs(text, logFile);
  std::fflush(logFile);
}

const char* __a_dbg(const char* file, unsigned line) {
  const char* name = std::strrchr(file, '\\');
  name = name ? name + 1 : file;
  std::snprintf(dbgBuffer, sizeof dbgBuffer, "(%s, line %u)", name, line);
  return dbgBuffer;
}
