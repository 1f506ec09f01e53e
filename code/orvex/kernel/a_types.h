#pragma once
// The lowest layer of the engine: the log, soft assertions and the small value types.
#include <cstdint>
#include <cstdio>
#include <string>
#include <strings.h>

// A Win32-style rectangle of four signed 32-bit values.
struct RECT {
  int32_t left, top, right, bottom;
};

class aRoot {
 public:
  // Writes the text as one log line, literally (never used as a format).
  static void writeLog(const char* text);
};

// printf-style: one line in the engine log; nothing when no log is open. A line, or a
// block of up to 32 lines, that came twice in a row is not written again while it keeps
// coming within a second of its last time (every frame, say): the repetitions are summed
// up in one line ("a_log. Previous line repeated %llu times", "a_log. Previous %zu lines
// repeated %llu times") when another line comes or the log closes.
void a_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The log file's life: opened for appending by the application (restarted when longer
// than maxSize bytes), closed at its cleanup. Opening returns false when the file can't be.
bool a_logOpen(const std::string& path, long maxSize = 50000);
void a_logClose();
bool a_logIsOpen();
// Writes text straight into the log file, without a time stamp.
void a_logRaw(const char* text);
// The stamp "hh:mm:ss.mmm" for a time since program start.
std::string a_logStamp(double seconds);

// Formats an assertion's location as "(%s, line %u)" in a static buffer.
const char* __a_dbg(const char* file, unsigned line);

// Soft assertion: logs the failed condition and goes on.
#define a_assert(cond)                                                          \
  do {                                                                          \
    if (!(cond)) a_log("%s: %s %s", __FUNCTION__, #cond, __a_dbg(__FILE__, __LINE__)); \
  } while (0)

class aRect : public aRoot {
 public:
  aRect() {}
  aRect(short x_, short y_, unsigned short w, unsigned short h) : x(x_), y(y_), width(w), height(h) {}
  ~aRect() {}

  bool isPointInRect(short px, short py) const {
    return x <= px && px < int32_t(x) + width && y <= py && py < int32_t(y) + height;
  }
  aRect Intersection(const aRect& o) const {
    short left = x > o.x ? x : o.x;
    short top = y > o.y ? y : o.y;
    int32_t r1 = int32_t(x) + width, r2 = int32_t(o.x) + o.width;
    int32_t b1 = int32_t(y) + height, b2 = int32_t(o.y) + o.height;
    short right = short(r1 < r2 ? r1 : r2);
    short bottom = short(b1 < b2 ? b1 : b2);
    if (right - left < 0 || bottom - top < 0) return aRect(0, 0, 0, 0);
    return aRect(left, top, (unsigned short)(right - left), (unsigned short)(bottom - top));
  }
  aRect& Offset(short dx, short dy) {
    x = short(x + dx);
    y = short(y + dy);
    return *this;
  }
  RECT ToRECT() const { return {x, y, int32_t(x) + width, int32_t(y) + height}; }
  bool operator==(const aRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const aRect& o) const { return !(*this == o); }

  short x, y;
  unsigned short width, height;
};

template <class T>
T a_clamp(T value, T min, T max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// Case-insensitive ordering of string keys (ASCII letters folded).
struct map_nocase_compare {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};
