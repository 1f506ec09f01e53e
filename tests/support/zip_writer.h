#pragma once
// A tiny ZIP archive writer for tests: stored and deflated members, and members whose
// recorded CRC is damaged on purpose.
#include <string>
#include <vector>

namespace testsupport {

class ZipWriter {
 public:
  enum Method { Stored = 0, Deflated = 8 };

  // Adds a member; badCrc records a CRC that doesn't match the data.
  ZipWriter& add(const std::string& name, const std::string& data, Method method = Deflated,
                 bool badCrc = false);
  // The whole archive.
  std::string bytes() const;
  // Writes the archive to path (creating parent folders).
  void write(const std::string& path) const;

 private:
  struct Member {
    std::string name, packed;
    unsigned long crc;
    size_t size;
    Method method;
  };
  std::vector<Member> members_;
};

}  // namespace testsupport
