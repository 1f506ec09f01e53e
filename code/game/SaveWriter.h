// The write side of an entity's payload: appends values to the save buffer, which grows as
// needed, in the raw little-endian layout of the save files (no tags, no padding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class SaveWriter {
 public:
  explicit SaveWriter(std::vector<char>& buffer) : mBuffer(buffer) {}

  void Write(const void* bytes, size_t count) {
    const char* p = static_cast<const char*>(bytes);
    mBuffer.insert(mBuffer.end(), p, p + count);
  }
  // Bytes of the whole file image so far.
  size_t Size() const { return mBuffer.size(); }

 private:
  std::vector<char>& mBuffer;
};

// bool 1 byte, unsigned short 2, int / unsigned / float 4, double 8, enumerations 4.
template <class T>
void PutValue(SaveWriter& out, const T& value) {
  static_assert(std::is_arithmetic<T>::value || std::is_enum<T>::value, "raw values only");
  if constexpr (std::is_enum<T>::value) {
    int32_t v = int32_t(value);
    out.Write(&v, sizeof v);
  } else {
    out.Write(&value, sizeof value);
  }
}
// long is 8 bytes here but 4 in the files: write int32_t or uint32_t.
void PutValue(SaveWriter&, const long&) = delete;
void PutValue(SaveWriter&, const unsigned long&) = delete;

// The characters and one 0 byte.
inline void PutValue(SaveWriter& out, const std::string& value) { out.Write(value.c_str(), value.size() + 1); }
