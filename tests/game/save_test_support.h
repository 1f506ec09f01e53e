// Helpers of the save-file tests: files as bytes, sealed (checksum and scramble) by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/SaveLoadSystem.h"
#include "support/test_log.h"
#include "support/test_support.h"

namespace savetest {

// "D30A0000 01000000" as bytes.
inline std::string hexBytes(const std::string& hex) {
  std::string out, digits;
  for (char c : hex)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) out += char(std::stoi(digits.substr(i, 2), nullptr, 16));
  return out;
}

inline std::string scrambled(std::string bytes) {
  SaveLoadSystem::Scramble(bytes.data(), bytes.size());
  return bytes;
}

inline std::string word(uint32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

// A block: name, NUL, length word, payload.
inline std::string block(const std::string& name, const std::string& payload) {
  return name + std::string(1, '\0') + word(uint32_t(payload.size())) + payload;
}

// The stored file of an unscrambled body (everything before the checksum).
inline std::string seal(const std::string& body) {
  return scrambled(body + word(CalculateChecksum(body.data(), body.size())));
}

// Records what it read, or fails when told to.
class RecordingEntity : public SaveLoadEntity {
 public:
  explicit RecordingEntity(const std::string& name, std::string payload = "")
      : SaveLoadEntity(name), toWrite(std::move(payload)) {}
  bool LoadSelf(SaveLoadSystem*, SaveReader& in) override {
    ++loads;
    read.assign(in.Remaining(), '\0');
    return in.Read(read.data(), read.size());
  }
  void SaveSelf(SaveLoadSystem*, SaveWriter& out) override { out.Write(toWrite.data(), toWrite.size()); }
  void LoadChildren(SaveLoadSystem* sl) override {
    ++childLoads;
    for (SaveLoadEntity* c : children) sl->LoadEntity(c);
  }
  void SaveChildren(SaveLoadSystem* sl) override {
    for (SaveLoadEntity* c : children) sl->SaveEntity(c);
  }
  std::string toWrite, read;
  std::vector<SaveLoadEntity*> children;
  int loads = 0, childLoads = 0;
};

// A temporary folder and the engine log of the test.
class SaveTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return dir.file(name); }
  bool logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  std::string loadFailed(const std::string& path) { return "SaveLoadSystem: file \"" + path + "\" load failed!"; }

  testsupport::TempDir dir;
  TestLog log;
};

}  // namespace savetest
