// The file folder's readers: option files, block scripts, string lists and archives.
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/file/a_scriptloader.h"
#include "orvex/file/a_stringlist.h"
#include "zip_writer.h"

int fuzz_optionsfile(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  aOptionsFile file(fuzz::put("options.ini", data, size));
  std::list<std::string> words;
  std::list<int> numbers;
  // Every section and key through the cursors, and the lookups on the first of them.
  for (file.firstSection(); !file.isEndOfSections(); file.nextSection()) {
    std::string section = file.getCurrentSectionName();
    for (file.firstKeyInCurrentSection(); !file.isEndOfKeysInCurrentSection(); file.nextKeyInCurrentSection()) {
      std::string key = file.getCurrentKeyNameInCurrentSection();
      file.getCurrentKeyValueInCurrentSection();
      file.getIntFromCurrentSection(key);
      file.getList(&words, section, key);
      file.getIntList(&numbers, section, key);
    }
  }
  file.get("General", "missing");
  file.goSectionByName("General");
  file.getFromCurrentSection("Texture");
  return 0;
}

namespace {

// Opens every block one deeper than its parent and keeps the tokens it is given.
class RecordingLoader : public aScriptLoader {
 public:
  int ScriptSectionBegin(int parentId, const std::vector<std::string>& args) override {
    tokens += args.size();
    // Every third block is ignored, with what it holds.
    return ++blocks % 3 == 0 ? 0 : parentId + 1;
  }
  void ScriptSectionEnd(int) override {}
  void ScriptEntry(int, const std::vector<std::string>& args) override { tokens += args.size(); }

  size_t tokens = 0;
  int blocks = 0;
};

}  // namespace

int fuzz_scriptloader(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  RecordingLoader loader;
  loader.LoadScript(fuzz::put("script.agui", data, size));
  return 0;
}

int fuzz_stringlist(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  aStringList list;
  list.load(reinterpret_cast<const char*>(data), (unsigned long)size);
  for (list.first(); !list.isEnd(); list.next()) list.getCurrentElem();
  list.next();
  list.getCurrentElem();
  list.setPosition(list.size() / 2);
  list.setPosition(list.size());
  // The same bytes read from a file split into the same lines.
  aStringList fromFile(fuzz::put("list.txt", data, size));
  if (fromFile.size() != list.size()) std::abort();
  return 0;
}

// The first byte chooses how the archive is made around the rest, which is the member:
// bit 0 stored instead of deflated, bit 1 a wrong CRC, bit 2 the archive cut short, bits 4
// to 7 the count of (offset, xor) patches taken from the front of the rest.
int fuzz_archive(const uint8_t* data, size_t size) {
  fuzz::needApplication();
  if (size == 0) return 0;
  uint8_t flags = data[0];
  size_t at = 1;
  struct Patch {
    size_t offset;
    uint8_t value;
  };
  std::vector<Patch> patches;
  for (int i = 0; i < flags >> 4 && at + 3 <= size; ++i, at += 3)
    patches.push_back({size_t(data[at]) | size_t(data[at + 1]) << 8, data[at + 2]});
  std::string member(reinterpret_cast<const char*>(data + at), size - at);
  testsupport::ZipWriter zip;
  zip.add("readme.txt", "kept beside it");
  zip.add("Member.txt", member, flags & 1 ? testsupport::ZipWriter::Stored : testsupport::ZipWriter::Deflated,
          (flags & 2) != 0);
  std::string bytes = zip.bytes();
  for (const Patch& p : patches) bytes[p.offset % bytes.size()] ^= char(p.value);
  if (flags & 4 && !patches.empty()) bytes.resize(patches[0].offset % bytes.size());
  std::string archive = fuzz::put("pack.zip", bytes);
  std::string folder = archive.substr(0, archive.size() - 4);
  // An intact archive gives the member back exactly; a damaged one may only fail.
  bool intact = (flags & 0xF6) == 0;
  for (const char* name : {"/member.txt", "/readme.txt", "/missing.txt"}) {
    unsigned int got = 0;
    unsigned char* buf = file_readFullAndMalloc(folder + name, &got);
    if (intact && std::string(name) == "/member.txt" &&
        std::string(reinterpret_cast<char*>(buf), buf ? got : 0) != member)
      std::abort();
    delete[] buf;
  }
  isFileExist(folder + "/member.txt");
  return 0;
}
