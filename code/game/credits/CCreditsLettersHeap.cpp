/*
 * Keeps the spare tiles in the order they were added. Render draws them in that order, so the
 * latest lies on top, and GetLetter searches from the back to take the topmost match first.
 */
#include "game/credits/CCreditsLettersHeap.h"

#include <cmath>

#include "orvex/util/a_random.h"

void CCreditsLettersHeap::AddLetter(CCreditsLetter& letter, bool isMove) {
  const int w = heapRect.width, h = heapRect.height;
  // A point on a circle below half the shorter side, stretched to the inscribed ellipse.
  const int radius = int(w > h ? a_rand(unsigned(h / 2)) : a_rand(unsigned(w / 2)));
  const float phi = a_randf(3.14159265f);
  int dx = int(double(radius) * std::cos(double(phi)));
  int dy = int(std::sqrt(float(radius * radius - dx * dx)));
  // The square root gives only the lower half of the circle on screen, so the sign is drawn
  // separately.
  if (a_rand(2u) != 0) dy = -dy;
  // In a 400 by 200 heap a dx of 30 becomes 60, while dy stays as it is.
  if (w > h && h != 0) dx = int(double(dx) * w / h);
  if (h > w && w != 0) dy = int(double(dy) * h / w);
  const int x = dx + heapRect.x + w / 2, y = dy + heapRect.y + h / 2;
  const float tilt = a_randf(-1.047196f, 1.047196f);
  if (isMove)
    letter.MoveTo(x, y, tilt);
  else
    letter.SetPos(x, y, tilt);
  lettersList.push_back(letter);
}

bool CCreditsLettersHeap::GetLetter(wchar_t symbol, CCreditsLetter& ret_creditsLetter) {
  for (auto it = lettersList.rbegin(); it != lettersList.rend(); ++it) {
    if (it->GetSymbol() != symbol) continue;
    ret_creditsLetter = *it;
    lettersList.erase(std::next(it).base());
    return true;
  }
  return false;
}

void CCreditsLettersHeap::Update(float elapsedTime) {
  for (CCreditsLetter& letter : lettersList) letter.Update(elapsedTime);
}

void CCreditsLettersHeap::Render() {
  for (CCreditsLetter& letter : lettersList) {
    letter.RenderShadow();
    letter.RenderTile();
  }
}

bool CCreditsLettersHeap::IsAllLettersStoped() const {
  // A tile that has just arrived is in LETTER_FINISH, so this turns true one update later.
  for (const CCreditsLetter& letter : lettersList)
    if (letter.GetState() != CCreditsLetter::LETTER_STOPED) return false;
  return true;
}
