// The read side of an entity's payload: a cursor bounded to the entity's own block. Every
// read checks the bytes left; a short or malformed read returns false and leaves the target
// as it was, so a LoadSelf can stop and report the damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

class SaveReader {
 public:
  SaveReader(const char* begin, size_t size) : mPos(begin), mEnd(begin + size) {}

  size_t Remaining() const { return size_t(mEnd - mPos); }
  // Copies count bytes; false, and nothing read, when fewer are left.
  bool Read(void* bytes, size_t count) {
    if (count > Remaining()) return false;
    if (count == 0) return true;
    std::memcpy(bytes, mPos, count);
    mPos += count;
    return true;
  }
  // The characters up to the next 0 byte, which is passed; false when no 0 byte is left.
  bool ReadString(std::string& value) {
    const void* nul = Remaining() ? std::memchr(mPos, 0, Remaining()) : nullptr;
    if (!nul) return false;
    value.assign(mPos, static_cast<const char*>(nul));
    mPos = static_cast<const char*>(nul) + 1;
    return true;
  }

 private:
  const char* mPos;
  const char* mEnd;
};

template <class T>
bool GetValue(SaveReader& in, T& value) {
  static_assert(std::is_arithmetic<T>::value && !std::is_same<T, bool>::value, "raw numbers only");
  T v;
  if (!in.Read(&v, sizeof v)) return false;
  value = v;
  return true;
}
void GetValue(SaveReader&, long&) = delete;
void GetValue(SaveReader&, unsigned long&) = delete;

// A bool is written as 0 or 1; any other byte is damage.
inline bool GetValue(SaveReader& in, bool& value) {
  uint8_t b;
  if (!in.Read(&b, 1) || b > 1) return false;
  value = b == 1;
  return true;
}

inline bool GetValue(SaveReader& in, std::string& value) { return in.ReadString(value); }

// An enumeration is 4 bytes; a value outside [lowest, highest] is damage.
template <class E>
bool GetValue(SaveReader& in, E& value, E lowest, E highest) {
  static_assert(std::is_enum<E>::value, "enumerations only");
  int32_t v;
  if (!in.Read(&v, sizeof v) || v < int32_t(lowest) || v > int32_t(highest)) return false;
  value = E(v);
  return true;
}

// A count of items that take at least minBytesEach bytes each: false when the bytes left
// can't hold that many, so a caller may reserve for it.
inline bool GetCount(SaveReader& in, uint32_t& count, size_t minBytesEach) {
  uint32_t n;
  if (!GetValue(in, n) || (minBytesEach > 0 && n > in.Remaining() / minBytesEach)) return false;
  count = n;
  return true;
}
