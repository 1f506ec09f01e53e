// The installs of the other languages: their locale files translated from the English ones
// key by key, their pictures with words painted by the generators, and links for the rest.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "content.h"

namespace content {

// The list ends at nullptr, which every loop over it tests for. English is left out, since its
// install is the source of the others.
const char* const kOtherLanguages[] = {"ru", nullptr};

namespace {

namespace fs = std::filesystem;

// The English install's folder, once prepareLanguages has run: only files written there
// are translated.
std::string& englishRoot() {
  // Empty until prepareLanguages runs, and while it is empty write() translates nothing.
  static std::string r;
  return r;
}

// Makes "out/" and "out" compare equal and lets languageRoot append its suffix to the name itself.
// A lone "/" is kept.
std::string trimmed(std::string root) {
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root;
}

void writeFile(const std::string& root, const std::string& rel, const std::string& bytes) {
  fs::path p = fs::path(root) / rel;
  fs::create_directories(p.parent_path());
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + p.string());
}

// Splits at "\n" and leaves any "\r" on the line. A final newline adds no empty line: "a\nb\n" and
// "a\nb" both give two lines.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    out.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// The parts of a text the game fills in or tests: printf fields and "#IF<...>" / "#END" marks.
std::vector<std::string> fields(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      // Takes the sign and one character, then steps past both, so that the second sign of "%%"
      // does not open another field: "5%% of %d" gives "%%" and "%d".
      out.push_back(text.substr(i, 2));
      ++i;
    } else if (text.compare(i, 4, "#IF<") == 0) {
      size_t end = text.find('>', i);
      out.push_back(text.substr(i, end == std::string::npos ? std::string::npos : end - i + 1));
    } else if (text.compare(i, 4, "#END") == 0) {
      out.push_back("#END");
    }
  }
  return out;
}

std::string translated(const std::string& lang, const std::string& file, const std::string& key,
                       const std::string& english, std::vector<std::string>* missing) {
  const char* text = localText(lang, file, key);
  if (!text) {
    if (missing) missing->push_back(file + ": " + key);
    return english;
  }
  // The lists are compared in order, because printf takes its arguments by position: a translation
  // that swaps "%s" and "%d" stops the run.
  if (fields(text) != fields(english))
    throw std::runtime_error(lang + " text of " + file + " " + key + " does not keep the English one's fields");
  return text;
}

std::string translateKeys(const std::string& lang, const std::string& file, const std::string& bytes,
                          std::vector<std::string>* missing) {
  std::string out;
  const std::vector<std::string> all = lines(bytes);
  for (size_t n = 0; n < all.size(); ++n) {
    std::string line = all[n];
    const bool cr = !line.empty() && line.back() == '\r';
    if (cr) line.pop_back();
    // A byte order mark on the first line is skipped, or it would become part of the first key.
    const size_t bom = n == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const size_t keyStart = line.find_first_not_of(" \t", bom);
    const size_t keyEnd = keyStart == std::string::npos ? keyStart : line.find_first_of(" =\t", keyStart);
    const size_t first = keyEnd == std::string::npos ? keyEnd : line.find('"', keyEnd);
    // The text runs from the first quote after the key to the last on the line, so inner quotes
    // belong to it. In title = "Hello" the key ends at 5, the quotes are at 8 and 14, and the text
    // is the 5 characters from 9.
    const size_t last = line.rfind('"');
    // Blank lines, ";" comments, lines without a quoted text and those with "file," before the
    // quote are copied unchanged. The npos tests come first because the later ones index with
    // these positions.
    if (keyStart == std::string::npos || line[keyStart] == ';' || first == std::string::npos || last <= first ||
        line.substr(keyEnd, first - keyEnd).find("file,") != std::string::npos) {
      out += all[n] + "\n";
      continue;
    }
    const std::string key = line.substr(keyStart, keyEnd - keyStart);
    const std::string english = line.substr(first + 1, last - first - 1);
    out += line.substr(0, first + 1) + translated(lang, file, key, english, missing) + line.substr(last) +
           (cr ? "\r\n" : "\n");
  }
  return out;
}

// SubRip: cues of a number, a time line and text lines, apart by empty lines; a cue's text is
// looked up by its number, "\n" parting its lines.
std::string translateCues(const std::string& lang, const std::string& file, const std::string& bytes,
                          std::vector<std::string>* missing) {
  std::string out;
  const std::vector<std::string> all = lines(bytes);
  for (size_t n = 0; n < all.size();) {
    // Separators are copied here, as is a last line with no time line after it, so that all[n + 1]
    // below exists.
    if (all[n].empty() || all[n] == "\r" || n + 1 >= all.size()) {
      out += all[n++] + "\n";
      continue;
    }
    std::string number = all[n];
    if (n == 0 && number.compare(0, 3, "\xEF\xBB\xBF") == 0) number.erase(0, 3);
    if (!number.empty() && number.back() == '\r') number.pop_back();
    // The number and time lines go out as they were read. Only the lookup key loses its byte order
    // mark and "\r".
    out += all[n] + "\n" + all[n + 1] + "\n";
    n += 2;
    std::string english;
    const char* eol = "\n";
    for (; n < all.size() && !all[n].empty() && all[n] != "\r"; ++n) {
      std::string line = all[n];
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
        eol = "\r\n";
      }
      // The joint is a backslash and an "n", two characters and not a newline: lines "Wait" and
      // "here" become Wait\nhere. The loop below turns each such pair back into the cue's own line
      // ending.
      english += (english.empty() ? "" : "\\n") + line;
    }
    std::string text = translated(lang, file, number, english, missing);
    for (size_t pos; (pos = text.find("\\n")) != std::string::npos;) text.replace(pos, 2, eol);
    out += text + eol;
  }
  return out;
}

}  // namespace

// The install lies beside the English one, "out" giving "out-ru", so linkLanguages does not meet
// it while walking the English folder.
std::string languageRoot(const std::string& root, const std::string& lang) { return trimmed(root) + "-" + lang; }

std::vector<std::string> languages() {
  std::vector<std::string> all = {"en"};
  for (const char* const* lang = kOtherLanguages; *lang; ++lang) all.push_back(*lang);
  return all;
}

std::string translateLocale(const std::string& lang, const std::string& rel, const std::string& bytes,
                            std::vector<std::string>* missing) {
  // Texts are looked up by bare file name, so files of the same name in different folders share
  // their entries.
  const std::string file = fs::path(rel).filename().string();
  return fs::path(rel).extension() == ".srt" ? translateCues(lang, file, bytes, missing)
                                             : translateKeys(lang, file, bytes, missing);
}

namespace {

// The engine demo's own locale files: the game never reads them, every install shares them.
bool isEngineDemoText(const std::string& rel) {
  for (const char* name : {"gameres/loc/about.txt", "gameres/loc/demo.txt", "gameres/loc/gui_text.txt"})
    if (rel == name) return true;
  return false;
}

}  // namespace

void write(const std::string& root, const std::string& rel, const std::string& bytes) {
  writeFile(root, rel, bytes);
  // The roots are compared as text, with only trailing slashes ignored, so callers must spell the
  // root as prepareLanguages was given it.
  if (englishRoot().empty() || trimmed(root) != englishRoot() || rel.compare(0, 12, "gameres/loc/") != 0 ||
      isEngineDemoText(rel))
    return;
  for (const char* const* lang = kOtherLanguages; *lang; ++lang) {
    std::vector<std::string> missing;
    // A missing text leaves the English one in place and is reported below; a field mismatch
    // throws, with the English file already written.
    writeFile(languageRoot(root, *lang), rel, translateLocale(*lang, rel, bytes, &missing));
    for (const std::string& m : missing) std::fprintf(stderr, "wyckholt_content: no %s text for %s\n", *lang, m.c_str());
  }
}

// Call this after prepareLanguages, which deletes the other installs and whatever was written
// there.
void writeEach(const std::string& root, const std::string& rel,
               const std::function<std::string(const std::string& lang)>& make) {
  const std::string english = make("en");
  writeFile(root, rel, english);
  // A language's file that came out the same as the English one is linked to it later.
  for (const char* const* lang = kOtherLanguages; *lang; ++lang)
    if (std::string own = make(*lang); own != english) writeFile(languageRoot(root, *lang), rel, own);
}

std::string paintedText(const std::string& lang, const std::string& file, const std::string& key,
                        const std::string& english) {
  if (lang == "en") return english;
  if (const char* own = localText(lang, file, key)) return own;
  std::fprintf(stderr, "wyckholt_content: no %s text for %s: %s\n", lang.c_str(), file.c_str(), key.c_str());
  return english;
}

std::vector<std::string> paintedLines(const std::string& lang, const std::string& file, const std::string& key,
                                      const std::vector<std::string>& english) {
  if (lang == "en") return english;
  const char* own = localText(lang, file, key);
  if (!own) {
    std::fprintf(stderr, "wyckholt_content: no %s text for %s: %s\n", lang.c_str(), file.c_str(), key.c_str());
    return english;
  }
  std::vector<std::string> out;
  const std::string text = own;
  // Unlike lines(), this keeps a final empty line, since start may equal the size: "a\n" gives "a"
  // and "", and an empty text gives one empty line.
  for (size_t start = 0, end; start <= text.size(); start = end + 1) {
    end = std::min(text.find('\n', start), text.size());
    out.push_back(text.substr(start, end - start));
  }
  return out;
}

// Must run before the generators. linkLanguages keeps whatever it finds, so an earlier run's files
// would otherwise survive; remove_all deletes links without touching the English files they point
// to.
void prepareLanguages(const std::string& root) {
  englishRoot() = trimmed(root);
  for (const char* const* lang = kOtherLanguages; *lang; ++lang) fs::remove_all(languageRoot(root, *lang));
}

void linkLanguages(const std::string& root) {
  // Both roots are made absolute and normal because lexically_relative compares paths only as
  // text.
  const fs::path english = fs::absolute(trimmed(root)).lexically_normal();
  for (const char* const* lang = kOtherLanguages; *lang; ++lang) {
    const fs::path own = fs::absolute(languageRoot(root, *lang)).lexically_normal();
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(english)) {
      if (!e.is_regular_file()) continue;
      const fs::path link = own / e.path().lexically_relative(english);
      // Files a generator wrote for this language win over links. symlink_status looks at the link
      // itself, so one with no target also counts as present.
      if (fs::exists(fs::symlink_status(link))) continue;
      fs::create_directories(link.parent_path());
      // The target is relative, as in ../../out/a/b.txt for out-ru/a/b.txt, so the installs can be
      // moved together.
      fs::create_symlink(e.path().lexically_relative(link.parent_path()), link);
    }
  }
}

}  // namespace content
