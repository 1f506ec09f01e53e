/*
 * Spells one line of text with tiles and moves them through timed phases. Init lays out hidden
 * slots and takes matching tiles out of the previous lines; each start call then sets up a phase
 * that Update carries out until the state returns to LineState_Wait. Fetching from the heap skips
 * slots already visible, so the claimed tiles should be placed before it starts. The cursor
 * itNextLetter is shared by the phases and must always point into this line's own list.
 */
#include "game/credits/CCreditsLine.h"

#include <climits>

#include "game/credits/CCreditsLettersHeap.h"
#include "orvex/kernel/a_types.h"
#include "orvex/util/a_random.h"

namespace {
const int kLetterWidth = 26, kSpaceWidth = 13;
}  // namespace

// Copying the other line's cursor would leave it pointing into the other list. The begin() call
// relies on lettersList being declared, and so initialised, before itNextLetter.
CCreditsLine::CCreditsLine(const CCreditsLine& other)
    : state(other.state),
      lettersHeap(other.lettersHeap),
      intervalMoveLetterFromHeap(other.intervalMoveLetterFromHeap),
      intervalMoveLetterToHeap(other.intervalMoveLetterToHeap),
      timeToNextLetterStart(other.timeToNextLetterStart),
      speedMoveFromHeap(other.speedMoveFromHeap),
      lettersList(other.lettersList),
      itNextLetter(lettersList.begin()),
      lettersFromPrevLines(other.lettersFromPrevLines) {}

CCreditsLine& CCreditsLine::operator=(const CCreditsLine& other) {
  if (&other == this) return *this;
  state = other.state;
  lettersHeap = other.lettersHeap;
  intervalMoveLetterFromHeap = other.intervalMoveLetterFromHeap;
  intervalMoveLetterToHeap = other.intervalMoveLetterToHeap;
  timeToNextLetterStart = other.timeToNextLetterStart;
  speedMoveFromHeap = other.speedMoveFromHeap;
  lettersList = other.lettersList;
  itNextLetter = lettersList.begin();
  lettersFromPrevLines = other.lettersFromPrevLines;
  return *this;
}

void CCreditsLine::Init(CCreditsLettersHeap& heap, const std::wstring& str, std::vector<CCreditsLine>& prevLines,
                        int xCenterCoord, int yCoord, bool isOnePixelRand) {
  lettersHeap = &heap;
  lettersList.clear();
  lettersFromPrevLines.clear();
  itNextLetter = lettersList.begin();

  int width = 0;
  for (wchar_t c : str) width += c == L' ' ? kSpaceWidth : kLetterWidth;
  // Two letters, a space and one more letter take 3 * 26 + 13 = 91 pixels; half is 45, so a line
  // centred on 400 starts at 355.
  int x = xCenterCoord - (width >> 1);
  for (wchar_t c : str) {
    if (c == L' ') {
      x += kSpaceWidth;
      continue;
    }
    CShowCreditsLetter slot;
    slot.letter.SetSymbol(c);
    if (isOnePixelRand)
      slot.letter.SetPos(x + a_rand(-1, 1), yCoord + a_rand(-1, 1), 0);
    else
      slot.letter.SetPos(x, yCoord, 0);
    slot.letter.SetRandTileImage();
    lettersList.push_back(slot);
    x += kLetterWidth;
  }

  // Each slot claims at most one tile, from the first line that has its symbol, and that tile
  // leaves its old line. Tiles are stored in slot order, which the pairing in
  // StartGetLettersFromPrevLines depends on.
  for (CShowCreditsLetter& slot : lettersList)
    for (CCreditsLine& prev : prevLines) {
      CCreditsLetter tile;
      if (!prev.GetLetter(slot.letter.GetSymbol(), tile)) continue;
      lettersFromPrevLines.push_back(tile);
      slot.isPresentInPrevLetters = true;
      break;
    }
}

bool CCreditsLine::StartGetLettersFromPrevLines(float timeReposLetter) {
  if (lettersFromPrevLines.empty()) return false;
  itNextLetter = lettersList.begin();
  for (auto it = lettersFromPrevLines.begin(); it != lettersFromPrevLines.end(); ++it) {
    while (itNextLetter != lettersList.end() && !itNextLetter->isPresentInPrevLetters) ++itNextLetter;
    if (itNextLetter == lettersList.end()) break;
    a_assert(it->GetSymbol() == itNextLetter->letter.GetSymbol());
    float xEnd = 0, yEnd = 0;
    // The slot's resting place must be read before the claimed tile, which brings its own
    // position, overwrites it.
    itNextLetter->letter.GetCurrPos(xEnd, yEnd);
    itNextLetter->letter = *it;
    itNextLetter->letter.MoveTo(int(xEnd), int(yEnd), 0);
    // Half the reposition time; a slide too short for a whole pixel a second still moves,
    // or the screen would wait on it for ever.
    double speed = 2 * itNextLetter->letter.GetMoveDistance() / double(timeReposLetter);
    // A slide of 300 pixels with a reposition time of 2 gives speed 300 and takes one second. With
    // a time of 0 the speed is infinite, or not a number for no distance; both comparisons then
    // fail and INT_MAX is used, so the cast stays in range.
    itNextLetter->letter.SetSpeed(speed < 1 ? 1 : speed < INT_MAX ? int(speed) : INT_MAX);
    itNextLetter->isVisible = true;
    itNextLetter->isPresentInPrevLetters = false;
  }
  lettersFromPrevLines.clear();
  state = LineState_GetFromPrevLines;
  return true;
}

void CCreditsLine::StartGetLettersFromHeap(int speed, float interval) {
  speedMoveFromHeap = speed;
  intervalMoveLetterFromHeap = interval;
  itNextLetter = lettersList.begin();
  // A zero timer lets the very next Update fetch the first tile.
  timeToNextLetterStart = 0;
  state = LineState_GetFromHeap;
}

bool CCreditsLine::StartMoveLettersToHeap(int speed, float interval) {
  intervalMoveLetterToHeap = interval;
  if (lettersList.empty()) return false;
  // The speed is set before any tile is handed over, because the heap keeps a copy that carries
  // it.
  for (CShowCreditsLetter& slot : lettersList) slot.letter.SetSpeed(speed);
  // This tests the timer left by the earlier phase, not the new interval. It is 0 when no timed
  // phase has run or the fetch interval was 0, and the whole line then leaves at once; otherwise
  // tiles leave one by one, the first after the time left.
  if (timeToNextLetterStart == 0) {
    for (CShowCreditsLetter& slot : lettersList) lettersHeap->AddLetter(slot.letter, true);
    lettersList.clear();
  }
  itNextLetter = lettersList.begin();
  state = lettersList.empty() ? LineState_Wait : LineState_RetToHeap;
  return true;
}

CCreditsLine::LineState CCreditsLine::Update(float elapsedTime) {
  bool allStopped = true;
  for (CShowCreditsLetter& slot : lettersList)
    if (slot.letter.Update(elapsedTime) == CCreditsLetter::LETTER_MOVE) allStopped = false;
  for (CCreditsLetter& letter : lettersFromPrevLines) letter.Update(elapsedTime);

  switch (state) {
    case LineState_GetFromHeap:
      timeToNextLetterStart -= elapsedTime;
      if (timeToNextLetterStart > 0) break;
      // The timer restarts from the full interval and drops any overshoot, so one update fetches
      // at most one tile: with an interval of 0.1, an update of 0.25 still brings one.
      timeToNextLetterStart = intervalMoveLetterFromHeap;
      while (itNextLetter != lettersList.end() && itNextLetter->isVisible) ++itNextLetter;
      if (itNextLetter == lettersList.end()) {
        // With no slot left to fill, the line still waits for its sliding tiles, looking again
        // once per interval.
        if (allStopped) state = LineState_Wait;
        break;
      }
      {
        CCreditsLetter tile;
        if (!lettersHeap->GetLetter(itNextLetter->letter.GetSymbol(), tile)) {
          // Logged once: the slot leaves the line, which then neither waits on it nor
          // shows a tile without its glyph.
          a_log("%s: %s %s", "Update", "isNotSymbolInHeap", __a_dbg(__FILE__, __LINE__));
          itNextLetter = lettersList.erase(itNextLetter);
          break;
        }
        // The empty slot holds the target position, so it is read before the tile replaces the
        // slot's letter.
        float x = 0, y = 0;
        itNextLetter->letter.GetCurrPos(x, y);
        tile.SetSpeed(speedMoveFromHeap);
        tile.MoveTo(int(x), int(y), 0);
        itNextLetter->letter = tile;
        itNextLetter->isVisible = true;
        ++itNextLetter;
      }
      break;
    case LineState_RetToHeap:
      timeToNextLetterStart -= elapsedTime;
      if (timeToNextLetterStart > 0) break;
      timeToNextLetterStart = intervalMoveLetterToHeap;
      if (itNextLetter != lettersList.end()) {
        lettersHeap->AddLetter(itNextLetter->letter, true);
        // erase returns the following slot, so tiles leave from left to right. After the last one
        // a further interval passes before the state becomes LineState_Wait.
        itNextLetter = lettersList.erase(itNextLetter);
      } else {
        state = LineState_Wait;
      }
      break;
    case LineState_GetFromPrevLines:
      if (allStopped) state = LineState_Wait;
      break;
    case LineState_Wait:
      break;
  }
  return state;
}

// Shadows and tiles are separate passes, so a caller can draw every shadow before any tile and
// keep shadows off neighbouring tiles. Claimed tiles not yet placed are drawn too, so they do not
// vanish between screens.
void CCreditsLine::RenderShadows() {
  for (CShowCreditsLetter& slot : lettersList)
    if (slot.isVisible) slot.letter.RenderShadow();
  for (CCreditsLetter& letter : lettersFromPrevLines) letter.RenderShadow();
}

void CCreditsLine::RenderTiles() {
  for (CShowCreditsLetter& slot : lettersList)
    if (slot.isVisible) slot.letter.RenderTile();
  for (CCreditsLetter& letter : lettersFromPrevLines) letter.RenderTile();
}

bool CCreditsLine::GetLetter(wchar_t symbol, CCreditsLetter& ret_creditsLetter) {
  for (auto it = lettersList.begin(); it != lettersList.end(); ++it) {
    if (it->letter.GetSymbol() != symbol) continue;
    ret_creditsLetter = it->letter;
    // Erasing a list element invalidates only iterators to that element, so the cursor has to step
    // off it first.
    if (itNextLetter == it) ++itNextLetter;
    lettersList.erase(it);
    return true;
  }
  return false;
}
