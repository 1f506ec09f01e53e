#pragma once
// The ini-style option file reader: sections of keys, looked up by name with case, first
// match in file order. Read-only once loaded, apart from its section and key cursors.
#include <list>
#include <string>

#include "orvex/kernel/a_types.h"

class aOptionsFile : public aRoot {
 public:
  struct Key {
    std::string name;
    std::string value;  // untrimmed
  };
  struct Section {
    std::string name;
    std::list<Key> keys;
  };

  aOptionsFile();
  explicit aOptionsFile(const std::string& fileName);
  aOptionsFile(const aOptionsFile&) = delete;
  aOptionsFile& operator=(const aOptionsFile&) = delete;

  // clear(), parse the file and its includes, firstSection().
  void load(const std::string& fileName);
  void clear();
  // Appends one file's sections and keys; needInit is true for the top file only.
  void parse(const std::string& p_fileName, bool needInit);

  // Empty (after a log line) when the section or key is missing.
  std::string get(const std::string& p_section, const std::string& p_key);
  // The value's tokens split at commas and blanks, empty ones skipped.
  void getList(std::list<std::string>* p_lst, const std::string& p_section, const std::string& p_key);
  void getIntList(std::list<int>* p_lst, const std::string& p_section, const std::string& p_key);

  void firstSection();
  void nextSection();
  bool isEndOfSections() const;
  bool goSectionByName(const std::string& name);
  std::string getCurrentSectionName() const;

  // Changing the section does not move the key cursor: call firstKeyInCurrentSection()
  // after every section change (until then the keys read as at their end).
  bool firstKeyInCurrentSection();
  bool nextKeyInCurrentSection();
  bool isEndOfKeysInCurrentSection() const;
  std::string getCurrentKeyNameInCurrentSection() const;
  std::string getCurrentKeyValueInCurrentSection() const;
  bool isKeyExistInCurrentSection(const std::string& key) const;
  std::string getFromCurrentSection(const std::string& p_key);
  int getIntFromCurrentSection(const std::string& p_key);

  // Deepest nesting of "#include" that is still read.
  static const int maxIncludeDepth = 16;

 private:
  bool hasCurrentKey() const;

  std::list<Section> sections;
  std::list<Section>::iterator currentSection;
  std::list<Key>::iterator currentKey;
  // The section the key cursor belongs to; the cursor is void when it is another one.
  const Section* keySection = nullptr;
  bool sectionStarted = false;
  int includeDepth = 0;
};
