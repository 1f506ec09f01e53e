#pragma once
// The credits' tests: a temporary folder for the credits file and its texts, the locale
// server on those texts, the log there, and a fixed random seed per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "game/credits/CCreditsLetter.h"
#include "game/credits/CCreditsMain.h"
#include "orvex/locale/a_localeserver.h"
#include "support/test_support.h"

namespace creditstest {

// The tiles of each character in a set of lines.
inline void countLines(const std::vector<CCreditsLine>& lines, std::map<wchar_t, int>& counts) {
  for (const CCreditsLine& line : lines) {
    for (const auto& slot : line.GetSlots())
      if (slot.isVisible) ++counts[slot.letter.GetSymbol()];
    for (const CCreditsLetter& l : line.GetClaimedLetters()) ++counts[l.GetSymbol()];
  }
}

// Every tile of the credits: on screen (shown, or claimed and waiting) and in the heap.
inline std::map<wchar_t, int> countTiles(const CCreditsMain& credits) {
  std::map<wchar_t, int> counts;
  countLines(credits.GetPrevLines(), counts);
  countLines(credits.GetCurrLines(), counts);
  for (const CCreditsLetter& l : credits.GetHeap().GetLetters()) ++counts[l.GetSymbol()];
  return counts;
}

class CreditsTest : public ::testing::Test {
 protected:
  CreditsTest() {
    std::srand(7);
    a_logOpen(dir.file("orvex.log"));
    CCreditsLetter::ResInit(nullptr, nullptr, nullptr);
  }
  ~CreditsTest() override {
    credits.reset();
    locale.reset();
    CCreditsLetter::ResInit(nullptr, nullptr, nullptr);
    a_logClose();
  }

  std::string log() { return testsupport::readFile(dir.file("orvex.log")); }

  // The locale texts (UTF-8 "key "text"" lines) and the credits file, then the sequence.
  void make(const std::string& texts, const std::string& ini) {
    testsupport::writeFile(dir.file("credits.txt"), "\xEF\xBB\xBF" + texts);
    testsupport::writeFile(dir.file("credits.ini"), ini);
    locale = std::make_unique<aLocaleServer>();
    locale->addLocaleFile(dir.file("credits.txt"));
    credits = std::make_unique<CCreditsMain>(locale.get(), nullptr, "credits", dir.file("credits.ini"));
  }

  testsupport::TempDir dir;
  std::unique_ptr<aLocaleServer> locale;
  std::unique_ptr<CCreditsMain> credits;
};

// A "Global" section with the layout and timing most tests use; the intervals vary.
inline std::string globalSection(const char* fromHeap = "0.05", const char* toHeap = "0.05") {
  return std::string("[Global]\nCenterTitleCoord=512 100\nCenterTextCoord=512 400\nHeapRect=100 600 800 140\n"
                     "LineSpacingAfterSpeciality=20\nLineSpacing=4\nIntervalMoveLetterFromHeap=") +
         fromHeap + "\nIntervalMoveLetterToHeap=" + toHeap +
         "\nSpeedMoveLetterFromHeap=900\nSpeedMoveLetterToHeap=700\nTimeReposLetter=0.6\nPauseTime=0.5\n"
         "LightAlpha=0.2 0.6\nLightSpeed=0.5 1\nLightDelay=0.1 0.3\n";
}

}  // namespace creditstest
