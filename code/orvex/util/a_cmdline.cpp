/*
 * Copies the application's command line and cuts it up in place: nulls overwrite separators and
 * closing quotation marks, and argVector points into the copy, so argString must not change after
 * the split.
 */
#include "a_cmdline.h"

#include <cstring>

#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_types.h"

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSeparator(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }
}  // namespace

aCmdLine::aCmdLine() {
  aApplication* app = aApplication::GetInstance();
  if (!app)
    a_log("aCmdLine. Error, aApplication object not created!");
  else if (app->cmdLine)
    argString = app->cmdLine;
  split();
}

aCmdLine::~aCmdLine() {}

void aCmdLine::split() {
  for (const char*& arg : argVector) arg = nullptr;
  argVector[0] = "invalid";
  argCount = 1;
  char* text = &argString[0];
  size_t size = argString.size();
  size_t pos = 0;
  while (argCount < maxArgs && pos < size) {
    while (pos < size && isBlank(text[pos])) ++pos;
    if (text[pos] == '"') {
      // Quotation marks group only at an argument's start: a "b c" d gives three arguments, while
      // x"y z" splits at the blank.
      char* close = static_cast<char*>(std::memchr(text + pos + 1, '"', size - pos - 1));
      if (close) {
        *close = '\0';
        argVector[argCount++] = text + pos + 1;
        pos = size_t(close - text) + 1;
        continue;
      }
      ++pos;  // a lone quotation mark is dropped
    }
    size_t end = pos;
    while (end < size && !isSeparator(text[end])) ++end;
    argVector[argCount++] = text + pos;
    // The last argument already ends at the string's own null.
    if (end == size) break;
    text[end] = '\0';
    pos = end + 1;
  }
}
