#pragma once
// The table of every text the player reads, keyed strings loaded from UTF-8 locale files,
// and the engine's conversions between UTF-8, Windows-1251 and wide strings.
// Wide strings hold one code point per element, always below U+10000.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "orvex/kernel/a_types.h"

class aLocaleServer : public aRoot {
 public:
  struct LoadedFile {
    std::string fileName;  // as passed, assigns allowed
    std::string idPrefix;  // put in front of every key of the file
  };

  aLocaleServer();
  ~aLocaleServer();
  aLocaleServer(const aLocaleServer&) = delete;
  aLocaleServer& operator=(const aLocaleServer&) = delete;

  static aLocaleServer* instance();

  // Loads a file once per file name; its keys replace equal keys read before.
  void addLocaleFile(const std::string& fileName, const std::string& idPrefix = "");
  // Empty (after a log line) when the key is missing.
  std::wstring getString(const std::string& key) const;
  // The stored value, or null when the key is missing (no log).
  const std::wstring* isStringExist(const std::string& key) const;

 private:
  void load(const LoadedFile& file);

  std::map<std::string, std::wstring> items;
  std::list<LoadedFile> files;
  static aLocaleServer* Singleton;
};

// Code points of the Windows-1251 bytes 0x80 to 0xFF (0x98, undefined there, is U+FFFD).
extern const uint16_t cp1251_to_Unicode[128];

// Decodes UTF-8; the first malformed or cut-off sequence ends the result. Characters above
// U+FFFF become "?".
std::wstring Utf8ToUnicode(const char* text, unsigned int length);
std::wstring Utf8ToUnicode(const std::string& text);
// Narrow text is Windows-1251.
std::wstring StringToWString(const std::string& text);
// A character that Windows-1251 lacks becomes "?".
std::string WStringToString(const std::wstring& text);
