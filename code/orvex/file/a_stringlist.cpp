#include "a_stringlist.h"

#include <cstring>

#include "a_file.h"

namespace {
// The original reader's line buffer; longer lines are kept whole but reported.
const size_t longLine = 1024;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

aStringList::aStringList() {}

aStringList::aStringList(const std::string& fileName) { load(fileName); }

aStringList::~aStringList() { clear(); }

void aStringList::load(const std::string& fileName) {
  aFile file(fileName);
  load(reinterpret_cast<const char*>(file.data()), file.getSize());
}

void aStringList::load(const char* p_data, unsigned long p_dataSize) {
  clear();
  unsigned long i = 0;
  while (i < p_dataSize) {
    unsigned long start = i;
    while (i < p_dataSize && !isLineEnd(p_data[i])) ++i;
    size_t length = i - start;
    if (length > longLine) writeLog("aStringList. Long string");
    // A line's text ends at its first NUL.
    const void* nul = std::memchr(p_data + start, '\0', length);
    if (nul) length = static_cast<const char*>(nul) - (p_data + start);
    // A run of line ends is one separator; an unfinished last line counts unless empty.
    if (i < p_dataSize || i > start) elements.emplace_back(p_data + start, length);
    while (i < p_dataSize && isLineEnd(p_data[i])) ++i;
  }
  first();
}

void aStringList::first() { pointer = 0; }

void aStringList::next() {
  if (pointer < elements.size()) ++pointer;
}

bool aStringList::isEnd() const { return pointer >= elements.size(); }

std::string& aStringList::getCurrentElem() {
  if (pointer < elements.size()) return elements[pointer];
  // Past the end a caller gets an empty line rather than undefined memory.
  pastEnd.clear();
  return pastEnd;
}

bool aStringList::setPosition(unsigned int pos) {
  if (pos >= elements.size()) return false;
  pointer = pos;
  return true;
}

unsigned int aStringList::size() const { return static_cast<unsigned int>(elements.size()); }

void aStringList::clear() {
  elements.clear();
  pointer = 0;
}
