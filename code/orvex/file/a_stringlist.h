#pragma once
// A text file as the list of its non-empty lines, with a cursor. Every line-based format of
// the engine is split by this class.
#include <string>
#include <vector>

#include "orvex/kernel/a_types.h"

class aStringList : public aRoot {
 public:
  aStringList();
  explicit aStringList(const std::string& fileName);
  ~aStringList();

  // A missing file gives an empty list (the file reader logs it).
  void load(const std::string& fileName);
  // Replaces the contents by the lines of the bytes; the cursor goes to the first line.
  void load(const char* p_data, unsigned long p_dataSize);

  void first();
  // Stays at the end once there.
  void next();
  bool isEnd() const;
  // Check isEnd() first (past the end this is an empty line).
  std::string& getCurrentElem();
  // False, cursor unchanged, when pos is not below size().
  bool setPosition(unsigned int pos);
  unsigned int size() const;
  void clear();

 private:
  std::vector<std::string> elements;
  size_t pointer = 0;  // index into elements; elements.size() is the end
  std::string pastEnd;
};
