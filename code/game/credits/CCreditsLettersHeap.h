// The heap of credits tiles not in use: scattered and tilted over an ellipse inside its
// rectangle; the lines take tiles from it, latest first, and give them back.
#pragma once

#include <list>

#include "game/credits/CCreditsLetter.h"
#include "orvex/kernel/a_types.h"

class CCreditsLettersHeap {
 public:
  explicit CCreditsLettersHeap(const aRect& heapRect) : heapRect(heapRect) {}

  // A random spot and tilt, slid to or set at once; a copy joins the heap.
  void AddLetter(CCreditsLetter& letter, bool isMove);
  // The most recently added letter of that symbol leaves the heap; false leaves ret untouched.
  bool GetLetter(wchar_t symbol, CCreditsLetter& ret_creditsLetter);
  void Update(float elapsedTime);
  void Render();
  bool IsAllLettersStoped() const;
  void Clear() { lettersList.clear(); }

  const std::list<CCreditsLetter>& GetLetters() const { return lettersList; }

 private:
  aRect heapRect;
  std::list<CCreditsLetter> lettersList;
};
