// Timed text from an SRT-style file: for the current playback time, which lines to show.
// A text line "#key" takes the locale string of the key.
#pragma once

#include <string>
#include <vector>

class Subtitles {
 public:
  struct Record {
    float timeBegin = 0;
    float timeEnd = 0;
    std::vector<std::wstring> text;
  };

  Subtitles() = default;
  Subtitles(const Subtitles&) = delete;
  Subtitles& operator=(const Subtitles&) = delete;

  // Replaces the records with those of the file; the time goes back to 0.
  void Load(const std::string& fileName);
  // Moves the time by elapsed seconds, backwards when negative.
  void Update(float elapsed);
  // The lines of the record covering the current time, or null.
  const std::vector<std::wstring>* GetText() const;

  const std::vector<Record>& GetRecords() const { return m_records; }

 private:
  std::vector<Record> m_records;
  float m_time = 0;
  unsigned int m_curRecordIndex = 0;
};
