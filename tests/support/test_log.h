#pragma once
// The engine log of one test, opened in a temporary folder and read back as messages.
#include <string>
#include <vector>

#include "orvex/kernel/a_types.h"
#include "test_support.h"

class TestLog {
 public:
  TestLog() { a_logOpen(dir_.file("orvex.log")); }
  ~TestLog() { a_logClose(); }
  TestLog(const TestLog&) = delete;
  TestLog& operator=(const TestLog&) = delete;

  // The messages so far (time stamps dropped), then forgets them.
  std::vector<std::string> take() { return testsupport::readLogMessages(dir_.file("orvex.log"), skip_); }

 private:
  testsupport::TempDir dir_;
  size_t skip_ = 0;
};
