/*
 * Owns the bytes of the last load; copying is disabled because two owners would free one buffer.
 */
#pragma once
// A whole file in memory.
#include <string>

#include "orvex/kernel/a_types.h"

class aFile : public aRoot {
 public:
  aFile() = default;
  explicit aFile(const std::string& name) { load(name); }
  ~aFile();
  aFile(const aFile&) = delete;
  aFile& operator=(const aFile&) = delete;

  void load(const std::string& name);
  unsigned int getSize() const { return size; }
  // Null both after a failed load and for an empty file.
  unsigned char* data() const { return buf; }

 private:
  unsigned char* buf = nullptr;
  bool needDelete = false;
  unsigned int size = 0;
};
