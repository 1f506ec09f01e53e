/*
 * Parses bracketed sections of name and value lines into a list in reading order, then answers
 * lookups in two ways. One searches by section and key name; the other moves a section cursor and,
 * inside that section, a key cursor. The key cursor counts only for the section it was started in,
 * so firstKeyInCurrentSection has to follow a move to another section. A missing section or key
 * reads as an empty string.
 */
#include "a_optionsfile.h"

#include <cstdlib>

#include "a_stringlist.h"

namespace {

// The first match wins, so a repeated key keeps its earliest value.
const aOptionsFile::Key* findKey(const aOptionsFile::Section& section, const std::string& name) {
  for (const aOptionsFile::Key& key : section.keys)
    if (key.name == name) return &key;
  return nullptr;
}

// The name of `#include "name"`: the text after the first quotation mark behind the word
// up to the next one (or the end of the line); empty without any quotation mark.
std::string includeName(const std::string& line, size_t wordEnd) {
  size_t open = line.find('"', wordEnd);
  if (open == std::string::npos) return std::string();
  size_t close = line.find('"', open + 1);
  return line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

}  // namespace

aOptionsFile::aOptionsFile() : currentSection(sections.end()) {}

aOptionsFile::aOptionsFile(const std::string& fileName) : aOptionsFile() { load(fileName); }

void aOptionsFile::load(const std::string& fileName) {
  clear();
  parse(fileName, true);
  // Must follow parsing: before it the list is empty and the cursor would stay at the end, as it
  // does for a file without sections.
  firstSection();
}

void aOptionsFile::clear() {
  sections.clear();
  currentSection = sections.end();
  // Marks the key cursor as unset, so hasCurrentKey never compares an iterator into the cleared
  // sections.
  keySection = nullptr;
  sectionStarted = false;
}

// Included lines are handled as if they stood in place of the #include: their keys join the
// section already open, and a section they open stays open for the including file's next lines.
// That is why only the outermost call passes needInit.
void aOptionsFile::parse(const std::string& p_fileName, bool needInit) {
  static const std::string includeWord = "#include";
  if (needInit) sectionStarted = false;
  aStringList lines(p_fileName);
  for (; !lines.isEnd(); lines.next()) {
    const std::string& line = lines.getCurrentElem();
    size_t p = line.find_first_not_of(' ');
    if (p == std::string::npos || line[p] == ';') continue;

    if (line.compare(p, includeWord.size(), includeWord) == 0) {
      // A file that includes itself would otherwise recurse until the stack runs out.
      if (includeDepth >= maxIncludeDepth) {
        writeLog(("aOptionsFile. Incorrect file: " + p_fileName).c_str());
        continue;
      }
      ++includeDepth;
      parse(includeName(line, p + includeWord.size()), false);
      --includeDepth;
      continue;
    }

    if (line[p] == '[') {
      // Without a closing bracket the name runs to the end of the line: "[video" opens "video".
      size_t close = line.find(']', p + 1);
      Section section;
      section.name = line.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
      // A repeated name makes a second section rather than extending the first.
      sections.push_back(std::move(section));
      sectionStarted = true;
      continue;
    }

    if (!sectionStarted) {
      writeLog(("aOptionsFile. Incorrect file: " + p_fileName).c_str());
      continue;
    }
    Key key;
    // For "width = 640 ; px" the name is "width" and the value "640 ": the text stops at the
    // semicolon and keeps the space before it. A name alone gives an empty value.
    size_t nameEnd = line.find_first_of(" =", p);
    if (nameEnd == std::string::npos) nameEnd = line.size();
    key.name = line.substr(p, nameEnd - p);
    size_t valueStart = line.find_first_not_of(" =", nameEnd);
    if (valueStart != std::string::npos)
      key.value = line.substr(valueStart, line.find(';', valueStart) - valueStart);
    sections.back().keys.push_back(std::move(key));
  }
}

std::string aOptionsFile::get(const std::string& p_section, const std::string& p_key) {
  for (const Section& section : sections) {
    // The first section of this name decides; a key found only in a later namesake counts as
    // missing.
    if (section.name != p_section) continue;
    if (const Key* key = findKey(section, p_key)) return key->value;
    writeLog(("aOptionsFile. Cannot find key: [" + p_section + "]." + p_key).c_str());
    return std::string();
  }
  writeLog(("aOptionsFile. Cannot find section: [" + p_section + "]").c_str());
  return std::string();
}

// Appends to the list without clearing it. Runs of commas and spaces separate as one, so "a, b,,c"
// gives a, b and c.
void aOptionsFile::getList(std::list<std::string>* p_lst, const std::string& p_section, const std::string& p_key) {
  const std::string value = get(p_section, p_key);
  size_t start = value.find_first_not_of(", ");
  while (start != std::string::npos) {
    size_t end = value.find_first_of(", ", start);
    p_lst->push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
    start = value.find_first_not_of(", ", end);
  }
}

void aOptionsFile::getIntList(std::list<int>* p_lst, const std::string& p_section, const std::string& p_key) {
  std::list<std::string> tokens;
  getList(&tokens, p_section, p_key);
  // Text that is no number becomes 0: "10, x" adds 10 and 0.
  for (const std::string& token : tokens) p_lst->push_back(std::atoi(token.c_str()));
}

void aOptionsFile::firstSection() { currentSection = sections.begin(); }

void aOptionsFile::nextSection() {
  if (currentSection != sections.end()) ++currentSection;
}

bool aOptionsFile::isEndOfSections() const { return currentSection == sections.end(); }

// When no section has this name, the cursor stays where it was.
bool aOptionsFile::goSectionByName(const std::string& name) {
  for (auto it = sections.begin(); it != sections.end(); ++it) {
    if (it->name == name) {
      currentSection = it;
      return true;
    }
  }
  return false;
}

std::string aOptionsFile::getCurrentSectionName() const {
  return isEndOfSections() ? std::string() : currentSection->name;
}

bool aOptionsFile::firstKeyInCurrentSection() {
  if (isEndOfSections()) return false;
  currentKey = currentSection->keys.begin();
  // Remembers which section currentKey points into.
  keySection = &*currentSection;
  return true;
}

bool aOptionsFile::hasCurrentKey() const {
  // The order matters: the section is compared first because iterators of two different key lists
  // must not be compared.
  return !isEndOfSections() && keySection == &*currentSection && currentKey != currentSection->keys.end();
}

bool aOptionsFile::nextKeyInCurrentSection() {
  if (!hasCurrentKey()) return false;
  ++currentKey;
  return true;
}

bool aOptionsFile::isEndOfKeysInCurrentSection() const { return !hasCurrentKey(); }

std::string aOptionsFile::getCurrentKeyNameInCurrentSection() const {
  return hasCurrentKey() ? currentKey->name : std::string();
}

std::string aOptionsFile::getCurrentKeyValueInCurrentSection() const {
  return hasCurrentKey() ? currentKey->value : std::string();
}

bool aOptionsFile::isKeyExistInCurrentSection(const std::string& key) const {
  return !isEndOfSections() && findKey(*currentSection, key) != nullptr;
}

std::string aOptionsFile::getFromCurrentSection(const std::string& p_key) {
  if (isEndOfSections()) {
    a_log("aOptionsFile. Error get key \"%s\" from unspecified current section!", p_key.c_str());
    return std::string();
  }
  if (const Key* key = findKey(*currentSection, p_key)) return key->value;
  a_log("aOptionsFile. Cannot find key \"%s\" in current section!", p_key.c_str());
  return std::string();
}

int aOptionsFile::getIntFromCurrentSection(const std::string& p_key) {
  // A missing key gives 0, just like a stored 0; isKeyExistInCurrentSection tells them apart.
  return std::atoi(getFromCurrentSection(p_key).c_str());
}
