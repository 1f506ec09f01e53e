/*
 * Each load frees the previous buffer, so earlier data() pointers stop being valid.
 */
#include "a_file.h"

#include "a_fileserver.h"

aFile::~aFile() {
  if (needDelete) delete[] buf;
}

void aFile::load(const std::string& name) {
  if (needDelete) delete[] buf;
  buf = file_readFullAndMalloc(name, &size);
  needDelete = buf != nullptr;
}
