/*
 * Turns an SRT-style file into timed records and tells which lines belong to the current playback
 * time. Load fills the records in file order, Update moves the clock together with the index of
 * the current record, and GetText looks at that one record only. The records therefore have to be
 * in time order, and where two overlap only one is shown.
 */
#include "game/Subtitles.h"

#include <cstdio>

#include "orvex/file/a_stringlist.h"
#include "orvex/locale/a_localeserver.h"

namespace {

// All eight numbers must be read, or the line counts as text. "00:01:02,500" gives 62.5 seconds.
bool parseTimeLine(const std::string& line, float& begin, float& end) {
  int h1, m1, s1, ms1, h2, m2, s2, ms2;
  if (std::sscanf(line.c_str(), "%d:%d:%d,%d --> %d:%d:%d,%d", &h1, &m1, &s1, &ms1, &h2, &m2, &s2, &ms2) != 8)
    return false;
  begin = float(h1 * 3600.0 + m1 * 60.0 + s1 + ms1 / 1000.0);
  end = float(h2 * 3600.0 + m2 * 60.0 + s2 + ms2 / 1000.0);
  return true;
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

void Subtitles::Load(const std::string& fileName) {
  m_records.clear();
  m_time = 0;
  m_curRecordIndex = 0;
  aStringList lines(fileName);
  bool firstLine = true;
  for (lines.first(); !lines.isEnd(); lines.next()) {
    std::string line = lines.getCurrentElem();
    // A UTF-8 byte-order mark in front of the first line.
    if (firstLine && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    firstLine = false;
    Record next;
    if (parseTimeLine(line, next.timeBegin, next.timeEnd)) {
      // The line just above a time line is the number of its block.
      if (!m_records.empty() && !m_records.back().text.empty()) m_records.back().text.pop_back();
      m_records.push_back(next);
      continue;
    }
    if (m_records.empty() || isBlank(line)) continue;
    aLocaleServer* locale = aLocaleServer::instance();
    if (locale && line[0] == '#')
      m_records.back().text.push_back(locale->getString(line.substr(1)));
    else
      m_records.back().text.push_back(Utf8ToUnicode(line));
  }
}

void Subtitles::Update(float elapsed) {
  if (elapsed == 0) return;
  m_time += elapsed;
  const unsigned int count = unsigned(m_records.size());
  if (elapsed > 0) {
    while (m_curRecordIndex < count && m_time >= m_records[m_curRecordIndex].timeEnd) ++m_curRecordIndex;
    return;
  }
  if (count == 0) return;
  // Going forward can leave the index one past the last record; going back has to start from a
  // real one.
  if (m_curRecordIndex >= count) m_curRecordIndex = count - 1;
  while (m_curRecordIndex > 0 && m_records[m_curRecordIndex].timeBegin >= m_time) --m_curRecordIndex;
}

const std::vector<std::wstring>* Subtitles::GetText() const {
  if (m_curRecordIndex >= m_records.size()) return nullptr;
  const Record& r = m_records[m_curRecordIndex];
  return r.timeBegin <= m_time && m_time <= r.timeEnd ? &r.text : nullptr;
}
