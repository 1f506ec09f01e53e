/*
 * Turns locale files into a map of wide strings and converts text between UTF-8, Windows-1251 and
 * wide form. addLocaleFile notes the file and hands it to load, which splits each line into key
 * and quoted value and stores the decoded value; getString reads the map through isStringExist.
 * The two Windows-1251 conversions share one table, read by index one way and searched the other.
 * The server registers itself in a static pointer, so instance gives null until one has been
 * built.
 */
#include "a_localeserver.h"

#include "orvex/file/a_file.h"
#include "orvex/file/a_stringlist.h"

// The index is the byte minus 0x80: byte 0xC0 is entry 64, U+0410. Both Windows-1251 conversions
// below depend on this order.
const uint16_t cp1251_to_Unicode[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

namespace {

const char* const blanks = " \t";
const char bom[] = "\xEF\xBB\xBF";

bool startsWithBom(const char* data, size_t size) {
  return size >= 3 && data[0] == bom[0] && data[1] == bom[1] && data[2] == bom[2];
}

// A `file,"name"` value: the file's bytes without a leading byte-order mark and without
// carriage returns.
std::string readValueFile(const std::string& name) {
  aFile file(name);
  const char* data = reinterpret_cast<const char*>(file.data());
  size_t size = file.getSize();
  size_t start = startsWithBom(data, size) ? 3 : 0;
  std::string value;
  value.reserve(size - start);
  for (size_t i = start; i < size; ++i)
    if (data[i] != '\r') value += data[i];
  return value;
}

// Turns a backslash followed by n into one line feed; the search resumes after the one just put
// in. There is no way to escape the backslash itself.
void replaceEscapedLineFeeds(std::string& value) {
  for (size_t pos = value.find("\\n"); pos != std::string::npos; pos = value.find("\\n", pos + 1))
    value.replace(pos, 2, 1, '\n');
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

aLocaleServer* aLocaleServer::Singleton = nullptr;

aLocaleServer::aLocaleServer() {
  // The assertion only logs: a second server still takes over the pointer.
  a_assert(Singleton==0);
  Singleton = this;
}

aLocaleServer::~aLocaleServer() {
  a_assert(Singleton);
  // A second server (already reported) must not leave the pointer dangling.
  if (Singleton == this) Singleton = nullptr;
}

aLocaleServer* aLocaleServer::instance() { return Singleton; }

// Names are compared as text, so a second call with another prefix loads nothing.
void aLocaleServer::addLocaleFile(const std::string& fileName, const std::string& idPrefix) {
  for (const LoadedFile& f : files)
    if (f.fileName == fileName) return;
  files.push_back({fileName, idPrefix});
  load(files.back());
}

// With the prefix ui. the line OK = "Yes" gives the key ui.OK and the text Yes. Blank lines and
// lines starting with a semicolon are passed over; a malformed line is logged and the rest still
// loads.
void aLocaleServer::load(const LoadedFile& file) {
  aStringList lines(file.fileName);
  int lineNumber = 0;
  for (; !lines.isEnd(); lines.next()) {
    ++lineNumber;
    std::string& line = lines.getCurrentElem();
    if (lineNumber == 1 && startsWithBom(line.data(), line.size())) line.erase(0, 3);
    size_t keyStart = line.find_first_not_of(blanks);
    if (keyStart == std::string::npos || line[keyStart] == ';') continue;

    size_t keyEnd = line.find_first_of(" =\t", keyStart);
    size_t first = keyEnd == std::string::npos ? std::string::npos : line.find('"', keyEnd);
    // Searching from the end keeps quotes inside the value: K="a "b" c" gives a "b" c.
    size_t last = line.rfind('"');
    // A lone quote mark makes last equal first and is an error; an empty pair passes and stores an
    // empty text.
    if (first == std::string::npos || last <= first) {
      a_log("aLocaleServer. Error in file %s, line %i", file.fileName.c_str(), lineNumber);
      continue;
    }
    std::string value;
    // Only the stretch between the key and the opening quote is searched, so a text that itself
    // contains "file," stays a plain value.
    if (line.substr(keyEnd, first - keyEnd).find("file,") != std::string::npos) {
      value = readValueFile(line.substr(first + 1, last - first - 1));
    } else {
      value = line.substr(first + 1, last - first - 1);
      replaceEscapedLineFeeds(value);
    }
    items[file.idPrefix + line.substr(keyStart, keyEnd - keyStart)] = Utf8ToUnicode(value);
  }
}

std::wstring aLocaleServer::getString(const std::string& key) const {
  if (const std::wstring* value = isStringExist(key)) return *value;
  a_log("aLocaleServer. String [%s] not found", key.c_str());
  return std::wstring();
}

// The pointer leads into the map: a later file with the same key changes the text behind it.
const std::wstring* aLocaleServer::isStringExist(const std::string& key) const {
  auto it = items.find(key);
  return it == items.end() ? nullptr : &it->second;
}

std::wstring Utf8ToUnicode(const char* text, unsigned int length) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  std::wstring result;
  result.reserve(length);
  unsigned int i = 0;
  while (i < length) {
    unsigned char lead = s[i];
    if (lead < 0x80) {
      result += wchar_t(lead);
      ++i;
      continue;
    }
    bool four = (lead & 0xF8) == 0xF0;
    // For the bytes 0xD0 0x90, bit 0x20 of the lead is clear, so the count is 2 and (0x10 << 6) |
    // 0x10 gives U+0410.
    unsigned int count = four ? 4 : (lead & 0x20) ? 3 : 2;
    if (length - i < count) break;
    for (unsigned int k = 1; k < count; ++k)
      if (!isContinuation(s[i + k])) return result;
    if (four)
      result += L'?';  // wide strings hold code points below U+10000 only
    else if (count == 3)
      result += wchar_t(((lead & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
    else
      result += wchar_t(((lead & 0x1F) << 6) | (s[i + 1] & 0x3F));
    i += count;
  }
  return result;
}

std::wstring Utf8ToUnicode(const std::string& text) {
  return Utf8ToUnicode(text.data(), static_cast<unsigned int>(text.size()));
}

std::wstring StringToWString(const std::string& text) {
  std::wstring result;
  result.reserve(text.size());
  for (unsigned char c : text) result += wchar_t(c < 0x80 ? c : cp1251_to_Unicode[c - 0x80]);
  return result;
}

std::string WStringToString(const std::wstring& text) {
  std::string result;
  result.reserve(text.size());
  for (wchar_t wc : text) {
    uint32_t c = static_cast<uint32_t>(wc);
    char byte = '?';
    if (c < 0x80) {
      byte = char(c);
    } else if (c <= 0xFFFF) {
      // Looks the code point up in reverse: U+0410 is found at k = 64 and gives byte 0xC0. Without
      // a match the question mark set above stays.
      for (int k = 0; k < 128; ++k) {
        if (cp1251_to_Unicode[k] == c) {
          byte = char(0x80 + k);
          break;
        }
      }
    }
    result += byte;
  }
  return result;
}
