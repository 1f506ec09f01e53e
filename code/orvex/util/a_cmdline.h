#pragma once
// The application's command line split into an argument vector (at most 63 arguments).
#include <string>

class aCmdLine {
 public:
  static const int maxArgs = 64;  // entries of argVector, the program's slot included

  // Splits aApplication::GetInstance()->cmdLine.
  aCmdLine();
  ~aCmdLine();
  aCmdLine(const aCmdLine&) = delete;
  aCmdLine& operator=(const aCmdLine&) = delete;

  // Entry 0 is "invalid" (the program name's slot); 1 to argCount - 1 are the arguments;
  // the rest are null.
  const char* argVector[maxArgs];
  int argCount = 1;

 private:
  void split();

  std::string argString;  // the working copy the arguments point into
};
