// bench-libs: orvex_locale orvex_file
// Throughput of the text readers and conversions on generated files.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "bench_support.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/file/a_stringlist.h"
#include "orvex/locale/a_localeserver.h"

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete when the
// caller opens it; binary mode keeps the bytes as given.
void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main() {
  char dirTemplate[] = "/tmp/bench_textformats_XXXXXX";
  if (!mkdtemp(dirTemplate)) return 1;
  const std::string dir = dirTemplate;

  std::string lines;
  // The input is built before the clock starts, so only the list's own work is timed.
  for (int i = 0; i < 200000; ++i) lines += "line number " + std::to_string(i) + " with some text\r\n";
  auto t = bench::Clock::now();
  aStringList list;
  list.load(lines.data(), lines.size());
  double s = bench::seconds(t);
  std::printf("aStringList.load: %u lines, %.1f MB in %.3f s (%.0f MB/s)\n", list.size(), lines.size() / 1e6, s,
              lines.size() / 1e6 / s);

  std::string ini;
  const int sections = 2000, keys = 20;
  for (int i = 0; i < sections; ++i) {
    ini += "[section" + std::to_string(i) + "]\n";
    for (int k = 0; k < keys; ++k) ini += "key" + std::to_string(k) + " = value " + std::to_string(k) + " ; note\n";
  }
  write(dir + "/big.ini", ini);
  t = bench::Clock::now();
  // The constructor takes the path and does the reading, so this one line is the whole timed load.
  aOptionsFile opts(dir + "/big.ini");
  s = bench::seconds(t);
  std::printf("aOptionsFile.load: %d sections x %d keys, %.1f MB in %.3f s\n", sections, keys, ini.size() / 1e6, s);
  t = bench::Clock::now();
  size_t total = 0;
  // Every tenth section gives 200 lookups, each for the last key written in its section. Adding up
  // the sizes and printing the total keeps the results in use.
  for (int i = 0; i < sections; i += 10) total += opts.get("section" + std::to_string(i), "key19").size();
  s = bench::seconds(t);
  std::printf("aOptionsFile.get: %d lookups in %.3f s (%.1f us each, %zu bytes)\n", sections / 10, s,
              s * 1e6 / (sections / 10), total);

  // The file opens with the UTF-8 byte order mark, so the reader has to cope with it before the
  // first key.
  std::string loc = "\xEF\xBB\xBF";
  for (int i = 0; i < 50000; ++i)
    loc += "key" + std::to_string(i) + " = \"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, world\\n" + std::to_string(i) + "\"\n";
  write(dir + "/loc.txt", loc);
  t = bench::Clock::now();
  {
    // The time is taken inside this block: creating the server counts, destroying it at the
    // closing brace does not.
    aLocaleServer server;
    server.addLocaleFile(dir + "/loc.txt");
    s = bench::seconds(t);
    std::printf("aLocaleServer.addLocaleFile: 50000 keys, %.1f MB in %.3f s\n", loc.size() / 1e6, s);
  }

  std::string utf8;
  // The literal is split because a hex escape takes in every hex digit that follows, and the
  // letter a would join \x9F. Each round adds 2 + 1 + 3 = 6 bytes for 3 characters, 6 MB in all.
  for (int i = 0; i < 1000000; ++i) utf8 += "\xD0\x9F" "a\xE2\x80\xA6";
  t = bench::Clock::now();
  std::wstring wide = Utf8ToUnicode(utf8);
  s = bench::seconds(t);
  std::printf("Utf8ToUnicode: %.1f MB in %.3f s (%.0f MB/s)\n", utf8.size() / 1e6, s, utf8.size() / 1e6 / s);
  t = bench::Clock::now();
  // The conversions form a chain: this one takes the wide text just made, and its result is the
  // input of the next.
  std::string narrow = WStringToString(wide);
  s = bench::seconds(t);
  std::printf("WStringToString: %zu characters in %.3f s (%.0f M chars/s)\n", wide.size(), s, wide.size() / 1e6 / s);
  t = bench::Clock::now();
  std::wstring back = StringToWString(narrow);
  s = bench::seconds(t);
  std::printf("StringToWString: %zu characters in %.3f s (%.0f M chars/s)\n", back.size(), s, back.size() / 1e6 / s);

  // rmdir removes only an empty directory, so both files go first.
  std::remove((dir + "/big.ini").c_str());
  std::remove((dir + "/loc.txt").c_str());
  rmdir(dir.c_str());
  return 0;
}
