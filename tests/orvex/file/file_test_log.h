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
  std::vector<std::string> take() {
    std::string text = testsupport::readFile(dir_.file("orvex.log"));
    std::vector<std::string> lines;
    for (size_t pos = skip_; pos < text.size();) {
      size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(pos, end - pos);
      size_t tab = line.find('\t');
      lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
      pos = end + 1;
    }
    skip_ = text.size();
    return lines;
  }

 private:
  testsupport::TempDir dir_;
  size_t skip_ = 0;
};
