// One line of a credits screen spelled with letter tiles: it lays its slots out, claims
// matching tiles from the previous screen's lines, slides them in, fetches the rest from the
// heap one by one and at the end gives them all back.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/credits/CCreditsLetter.h"

class CCreditsLettersHeap;

class CCreditsLine {
 public:
  enum LineState { LineState_GetFromPrevLines = 0, LineState_GetFromHeap = 1, LineState_Wait = 2, LineState_RetToHeap = 3 };

  struct CShowCreditsLetter {
    CCreditsLetter letter;
    bool isVisible = false;
    bool isPresentInPrevLetters = false;
  };

  CCreditsLine() = default;
  // A copy's cursor stands on its own first slot: every start operation sets it anew.
  CCreditsLine(const CCreditsLine& other);
  CCreditsLine& operator=(const CCreditsLine& other);

  void Init(CCreditsLettersHeap& lettersHeap, const std::wstring& str, std::vector<CCreditsLine>& prevLines,
            int xCenterCoord, int yCoord, bool isOnePixelRand);
  // False, with nothing changed, when no tile was claimed.
  bool StartGetLettersFromPrevLines(float timeReposLetter);
  void StartGetLettersFromHeap(int speed, float intervalMoveLetterFromHeap);
  // False, with only the interval stored, when the line has no slot.
  bool StartMoveLettersToHeap(int speed, float intervalMoveLetterToHeap);
  LineState Update(float elapsedTime);
  void RenderShadows();
  void RenderTiles();
  // The first slot of that symbol gives its letter and leaves the line.
  bool GetLetter(wchar_t symbol, CCreditsLetter& ret_creditsLetter);
  LineState GetState() const { return state; }

  const std::list<CShowCreditsLetter>& GetSlots() const { return lettersList; }
  const std::list<CCreditsLetter>& GetClaimedLetters() const { return lettersFromPrevLines; }

 private:
  LineState state = LineState_Wait;
  CCreditsLettersHeap* lettersHeap = nullptr;
  float intervalMoveLetterFromHeap = 0;
  float intervalMoveLetterToHeap = 0;
  float timeToNextLetterStart = 0;
  int speedMoveFromHeap = 0;
  std::list<CShowCreditsLetter> lettersList;
  std::list<CShowCreditsLetter>::iterator itNextLetter = lettersList.begin();
  std::list<CCreditsLetter> lettersFromPrevLines;
};
