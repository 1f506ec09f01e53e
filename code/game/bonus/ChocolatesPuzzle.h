// The chocolate box: 24 chocolates, 6 by 4, shuffled so that none but three start in their
// own cells. A click selects a candy, a click on another swaps the two; a candy that reaches
// its own cell locks over its paper cup. With every candy in place a message tells so and a
// knife appears: taken in hand, it must test the one candy of sheet cell (2, 2).
//
// Pictures of the round folder "chocolates/": "background"; "candies", a sheet of 6 x 5
// cells (rows 0-3 the candies, row 4 each column's paper cup); "candies_shadow" (rows 0-3
// of the same cells); "knife", four rows: the knife, what lies under it, its highlight and
// the knife after the good test.
#pragma once

#include <utility>
#include <vector>

#include "game/bonus/BonusRound.h"
#include "orvex/kernel/a_types.h"

class aImage;
class aSound;

class ChocolatesPuzzle : public BonusRound {
 public:
  struct Candy {
    // The two candies exchange pictures; they stay in their cells.
    void Swap(Candy& other) { std::swap(imageRect, other.imageRect); }
    bool IsTruePlaced() const { return x - BOX_X == imageRect.x && y - BOX_Y == imageRect.y; }

    int x = 0, y = 0;
    aRect imageRect{0, 0, 0, 0};  // the cell of the sheet whose picture the candy shows
    bool locked = false;
    float lockElapsed = 0;
  };

  explicit ChocolatesPuzzle(aOptionsFile& level);
  ~ChocolatesPuzzle() override;

  void Update(float elapsed) override;
  void Render() override;
  void OnCompleteMessageAppear() override;
  void ShowHint() override {}
  // Every candy locked in its cell, the knife on the test candy, and done.
  void SetCompleted() override;

  static constexpr int BOX_X = 274, BOX_Y = 159;
  static constexpr int COLUMNS = 6, ROWS = 4;
  static constexpr float SWAP_TIME = 0.3f;
  static constexpr float LOCK_TIME = 0.5f;
  static constexpr float KNIFE_HIGHLIGHT_TIME = 0.5f;
  // The test candy's cell in the sheet.
  static constexpr int TEST_COLUMN = 2, TEST_ROW = 2;

 protected:
  void UpdateNotebookText() const override;
  void UpdateOrdering(int mx, int my, bool clicked, float elapsed);
  void UpdateKnifeLying(int mx, int my, bool clicked, float elapsed);
  void UpdateKnifeInHand(int mx, int my, bool clicked);
  // The knife row at the knife's place.
  void DrawKnifeRow(int row, unsigned color) const;
  void DrawCandy(const Candy& candy, int x, int y) const;

  std::vector<Candy> m_candies;
  int m_nCandies = 24;
  static int m_candyWidth, m_candyHight;
  Candy* m_candy1 = nullptr;
  Candy* m_candy2 = nullptr;
  int m_swapDX = 0, m_swapDY = 0;
  float m_swapElapsed = -1;
  bool m_orderingDone = false;
  bool m_knifeTaken = false;
  int m_knifeX = 729, m_knifeY = 655;
  float m_knifeHlPos = 0;
  aImage* m_imgBack = nullptr;
  aImage* m_imgCandies = nullptr;
  aImage* m_imgCandiesShd = nullptr;
  aImage* m_imgKnife = nullptr;
  aSound* m_sndSelect = nullptr;
  aSound* m_sndSwap = nullptr;
  aSound* m_sndLock = nullptr;
  aSound* m_sndOrdered = nullptr;
  aSound* m_sndTakeKnife = nullptr;
  aSound* m_sndTestTrue = nullptr;
  aSound* m_sndTestFalse = nullptr;
};
