// The chocolate box: the shuffle and its three fixed candies, selecting and swapping, the
// locks, the end of the first stage, the knife and its test, the skip, and a box without
// its candy sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bonus_fixture.h"
#include "game/bonus/ChocolatesPuzzle.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "screen_fixture.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/util/a_random.h"
#include "platform/p_fsound.h"

namespace {

using puzzletest::png;
using puzzletest::solidPng;

class Probe : public ChocolatesPuzzle {
 public:
  using ChocolatesPuzzle::ChocolatesPuzzle;
  using ChocolatesPuzzle::m_candies;
  using ChocolatesPuzzle::m_candy1;
  using ChocolatesPuzzle::m_candy2;
  using ChocolatesPuzzle::m_knifeTaken;
  using ChocolatesPuzzle::m_knifeX;
  using ChocolatesPuzzle::m_knifeY;
  using ChocolatesPuzzle::m_orderingDone;
  using ChocolatesPuzzle::m_swapElapsed;
};

// Cells of 20 x 20. Each candy a colour of its own, solid but for the top-left 5 x 5 of the
// test candy (picture 14), which is clear; row 4, the cups, white. The knife is 100 x 40 a
// row, each row a colour, its left 10 columns clear.
constexpr int kCell = 20;
constexpr float kStep = 1.0f / 16;
constexpr uint32_t kBack = 0xFF102030u;
// The knife, what lies under it, its highlight, the knife after the good test.
constexpr uint32_t kKnifeRows[4] = {0xFFC0C0C0u, 0xFF404040u, 0xFFFFFFFFu, 0xFF00C000u};
uint32_t candyColor(int pic) { return 0xFF400000u | uint32_t(pic) * 8u << 8 | uint32_t(pic) * 8u; }

class ChocolatesTest : public puzzletest::PuzzleTest {
 protected:
  ChocolatesTest() {
    put("gameres/gui/main.agui",
        std::string(apptest::kMainScript) + puzzletest::kPuzzleScript + bonustest::kBonusScript);
    putSounds({"chocolates_select", "chocolates_swap", "chocolates_lock", "chocolates_ordered",
               "chocolates_take_knife", "chocolates_test_true", "chocolates_test_false", "btn_finish_level"});
    put("gameres/loc/main.txt",
        "lev4.bonus_desc \"Sort the box\"\nlev4.bonus_desc_2 \"Test the candy\"\n"
        "lev4.bonus_candies_ordered \"All in place\"\n");
    put(kDir + "background.png", solidPng(32, 32, kBack));
    put(kDir + "candies.png", png(6 * kCell, 5 * kCell, [](int x, int y) -> uint32_t {
          const int pic = (y / kCell) * 6 + x / kCell;
          if (pic >= 24) return 0xFFFFFFFFu;
          if (pic == 14 && x % kCell < 5 && y % kCell < 5) return 0;
          return candyColor(pic);
        }));
    put(kDir + "candies_shadow.png", solidPng(6 * kCell, 4 * kCell, 0x80000000u));
    put(kDir + "knife.png", png(100, 160, [](int x, int y) { return x < 10 ? 0u : kKnifeRows[y / 40]; }));
    putList({"background", "candies", "candies_shadow", "knife"});
  }
  void SetUp() override {
    startAndLoad();
    Profile::Current.mLevelNum = 4;
  }

  void putList(std::initializer_list<const char*> names) {
    std::string list;
    for (const char* n : names) list += std::string(n) + ".png 8888 8888\n";
    put(kDir + "ImageList.txt", list);
  }
  Probe* box(unsigned seed = 1) {
    a_srand(seed);
    return makeRound<Probe>("Class=ChocolatesPuzzle\n");
  }
  Probe* p() { return static_cast<Probe*>(round.get()); }
  int picOf(int cell) {
    const aRect& r = p()->m_candies[size_t(cell)].imageRect;
    return r.y / kCell * 6 + r.x / kCell;
  }
  int cellOf(int pic) {
    for (int i = 0; i < 24; ++i)
      if (picOf(i) == pic) return i;
    return -1;
  }
  void clickCell(int cell) { clickAt(274 + cell % 6 * kCell + 10, 159 + cell / 6 * kCell + 10); }
  // Frames of 1/16 s, whose sums are exact, for at least the time.
  void wait(float seconds) {
    for (float t = 0; t < seconds; t += kStep) frame(kStep);
  }
  // Swaps picture `cell` into its cell, waiting for the swap to end.
  void place(int cell) {
    clickCell(cell);
    clickCell(cellOf(cell));
    wait(ChocolatesPuzzle::SWAP_TIME);
  }
  // Every candy in place but two, which then hold each other's pictures: placing a picture
  // keeps the others one cycle.
  void orderAllButOnePair() {
    for (int i = 0; i < 24; ++i) {
      int unlocked = 0;
      for (const auto& c : p()->m_candies) unlocked += c.locked ? 0 : 1;
      if (unlocked == 2) return;
      if (!p()->m_candies[size_t(i)].locked) place(i);
    }
  }
  void closeMessage() {
    GUI::Widget* close = widget("msgbox_completed", "close");
    ASSERT_NE(close, nullptr);
    clickAt(close->GetScreenRect().x + 5, close->GetScreenRect().y + 5);
    ASSERT_FALSE(app->IsMessageOpen());
  }
  // Through the first stage and its message.
  void orderAll() {
    orderAllButOnePair();
    for (int i = 0; i < 24; ++i)
      if (!p()->m_candies[size_t(i)].locked) {
        place(i);
        break;
      }
    wait(ChocolatesPuzzle::LOCK_TIME);
    ASSERT_TRUE(p()->m_orderingDone);
    closeMessage();
  }
  std::wstring notebook() { return widget("bonus_desc")->GetText(); }

  // The round alone over black, read back.
  void draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    ASSERT_TRUE(gs->beginScene());
    gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    round->Render();
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(screen, sw, sh));
    gs->endScene();
  }
  uint32_t at(int x, int y) const { return screen[size_t(y) * size_t(sw) + size_t(x)] | 0xFF000000u; }

  const std::string kDir = "gameres/images/bonus/chocolates/";
  std::vector<uint32_t> screen;
  int sw = 0, sh = 0;
};

// Whatever the draw: cells 3, 16 and 18 hold their own pictures and only they are locked,
// every picture is somewhere once, and the other 21 form one cycle (following picture to
// cell visits them all), so none of them is in place and no pair swaps itself home.
TEST_F(ChocolatesTest, TheShuffleIsOneCycleWithThreeFixedCandiesWhateverTheSeed) {
  for (unsigned seed : {1u, 2u, 3u, 7u, 42u, 1234u, 99991u}) {
    SCOPED_TRACE(seed);
    Probe* b = box(seed);
    ASSERT_EQ(b->m_candies.size(), 24u);
    std::set<int> pictures;
    for (int i = 0; i < 24; ++i) {
      const auto& c = b->m_candies[size_t(i)];
      pictures.insert(picOf(i));
      const bool fixed = i == 3 || i == 16 || i == 18;
      EXPECT_EQ(c.locked, fixed) << "cell " << i;
      EXPECT_EQ(c.IsTruePlaced(), fixed) << "cell " << i;
      EXPECT_EQ(c.x, 274 + i % 6 * kCell);
      EXPECT_EQ(c.y, 159 + i / 6 * kCell);
      EXPECT_EQ(c.lockElapsed, 0);
    }
    EXPECT_EQ(pictures.size(), 24u);
    int length = 0, cell = 0;
    do {
      cell = picOf(cell);
      ++length;
    } while (cell != 0 && length < 30);
    EXPECT_EQ(length, 21);
  }
}

TEST_F(ChocolatesTest, ClicksSelectDeselectOrNothing) {
  Probe* b = box();
  const int free0 = 0, free1 = 1;
  struct Case {
    const char* what;
    int x, y;
    bool selects;
  };
  const Case cases[] = {
      {"cell 0's top-left pixel", 274, 159, true},
      {"one pixel left of the box", 273, 165, false},
      {"one pixel above the box", 280, 158, false},
      {"one pixel right of the box", 274 + 6 * kCell, 165, false},
      {"one pixel below the box", 280, 159 + 4 * kCell, false},
      {"a locked candy", 274 + 3 * kCell + 10, 169, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b->m_candy1 = nullptr;
    stopAllSounds();
    clickAt(c.x, c.y);
    EXPECT_EQ(b->m_candy1 != nullptr, c.selects);
    EXPECT_EQ(playing("chocolates_select"), c.selects);
    EXPECT_EQ(b->m_swapElapsed, -1);
  }
  // The selected candy clicked again is let go, silently; then another is selected.
  b->m_candy1 = nullptr;
  clickCell(free0);
  ASSERT_EQ(b->m_candy1, &b->m_candies[free0]);
  stopAllSounds();
  clickCell(free0);
  EXPECT_EQ(b->m_candy1, nullptr);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  clickCell(free1);
  EXPECT_EQ(b->m_candy1, &b->m_candies[free1]);
}

TEST_F(ChocolatesTest, ASwapTakesItsTimeIgnoresClicksAndExchangesThePictures) {
  Probe* b = box();
  // Two cells whose swap puts neither picture home.
  int a = -1, c = -1;
  for (int i = 0; i < 24 && c == -1; ++i)
    for (int j = i + 1; j < 24 && c == -1; ++j)
      if (!b->m_candies[size_t(i)].locked && !b->m_candies[size_t(j)].locked && picOf(i) != j && picOf(j) != i) {
        a = i;
        c = j;
      }
  ASSERT_NE(c, -1);
  const int picA = picOf(a), picC = picOf(c);
  int third = 0;
  while (third == a || third == c || b->m_candies[size_t(third)].locked) ++third;
  const int picThird = picOf(third);
  clickCell(a);
  stopAllSounds();
  clickCell(c);
  EXPECT_TRUE(playing("chocolates_swap"));
  EXPECT_EQ(b->m_candy2, &b->m_candies[size_t(c)]);
  // The click on a third candy lands inside the 0.3 s and does nothing.
  clickCell(third);
  EXPECT_EQ(picOf(a), picA);
  EXPECT_EQ(b->m_candy2, &b->m_candies[size_t(c)]);
  // 4/30 s gone; 2/16 s more leave it short of 0.3 s, 3/16 s end it.
  frame(kStep);
  frame(kStep);
  EXPECT_EQ(picOf(a), picA);
  frame(kStep);
  EXPECT_EQ(b->m_candy1, nullptr);
  EXPECT_EQ(b->m_swapElapsed, -1);
  EXPECT_EQ(picOf(a), picC);
  EXPECT_EQ(picOf(c), picA);
  EXPECT_EQ(picOf(third), picThird);
  EXPECT_FALSE(b->m_candies[size_t(a)].locked);
  EXPECT_FALSE(playing("chocolates_lock"));
}

// The last swap of the box puts both pictures home: both lock with one sound, and the first
// stage ends only when the later lock has settled for half a second.
TEST_F(ChocolatesTest, TheLastSwapLocksBothAndTheStageEndsHalfASecondLater) {
  Probe* b = box(5);
  orderAllButOnePair();
  int a = -1, c = -1;
  for (int i = 0; i < 24; ++i)
    if (!b->m_candies[size_t(i)].locked) (a == -1 ? a : c) = i;
  ASSERT_NE(c, -1);
  ASSERT_EQ(picOf(a), c);
  round->OnEnterRoom();
  EXPECT_EQ(notebook(), L"Sort the box");
  wait(ChocolatesPuzzle::LOCK_TIME);
  EXPECT_FALSE(b->m_orderingDone);
  clickCell(a);
  clickCell(c);
  stopAllSounds();
  // 1/30 s of the swap gone: four steps of 1/16 s leave it short, the fifth ends it.
  wait(0.25f);
  EXPECT_FALSE(b->m_candies[size_t(a)].locked);
  frame(kStep);
  ASSERT_TRUE(b->m_candies[size_t(a)].locked);
  EXPECT_TRUE(b->m_candies[size_t(c)].locked);
  EXPECT_TRUE(playing("chocolates_lock"));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1) << "one lock sound for the two";
  // The lock frame counts: seven more steps make 0.5 s.
  for (int i = 0; i < 6; ++i) frame(kStep);
  EXPECT_FALSE(b->m_orderingDone);
  EXPECT_FALSE(app->IsMessageOpen());
  frame(kStep);
  ASSERT_TRUE(b->m_orderingDone);
  EXPECT_TRUE(app->IsMessageOpen());
  EXPECT_EQ(widget("msgbox_completed", "text")->GetText(), L"All in place");
  EXPECT_EQ(notebook(), L"Test the candy");
  EXPECT_TRUE(playing("chocolates_ordered"));
  // A new entry keeps the second stage's text.
  round->OnEnterRoom();
  EXPECT_EQ(notebook(), L"Test the candy");
}

TEST_F(ChocolatesTest, TheKnifeLiesHiddenUntilTheBoxIsInOrderAndIsTakenByItsOpaquePixels) {
  Probe* b = box();
  draw();
  EXPECT_TRUE(screentest::near(at(729 + 50, 655 + 20), 0xFF000000u)) << "no knife yet";
  clickAt(729 + 50, 655 + 20);
  EXPECT_FALSE(b->m_knifeTaken);

  orderAll();
  // Waiting for the message, nothing in the round moved.
  draw();
  EXPECT_TRUE(screentest::near(at(729 + 50, 655 + 5), 0xFFC0C0C0u, 4)) << "the knife lies on the table";
  stopAllSounds();
  clickAt(729 + 5, 655 + 20);
  EXPECT_FALSE(b->m_knifeTaken) << "a clear pixel of the knife";
  clickAt(729 + 50, 655 + 40);
  EXPECT_FALSE(b->m_knifeTaken) << "below the first row";
  clickAt(729 + 50, 655 + 20);
  EXPECT_TRUE(b->m_knifeTaken);
  EXPECT_TRUE(playing("chocolates_take_knife"));
  moveTo(500, 400);
  EXPECT_EQ(b->m_knifeX, 500 - 95);
  EXPECT_EQ(b->m_knifeY, 400 - 31);
}

TEST_F(ChocolatesTest, TheKnifeTestsOnlyAnOpaquePixelOfTheTestCandysCell) {
  // The test point is the mouse less (362, 184) in the sheet; cell (2, 2) is at (40, 40).
  struct Case {
    const char* what;
    int sheetX, sheetY;
    bool completes;
  };
  const Case cases[] = {
      {"a clear pixel of the test candy", 42, 42, false},
      {"the cell to the left", 39, 50, false},
      {"the cell's right edge is outside", 60, 50, false},
      {"the candy below", 50, 60, false},
      {"an opaque pixel of the test candy", 50, 50, true},
      {"its last opaque pixel", 59, 59, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Probe* b = box();
    orderAll();
    clickAt(729 + 50, 655 + 20);
    ASSERT_TRUE(b->m_knifeTaken);
    stopAllSounds();
    clickAt(c.sheetX + 362, c.sheetY + 184);
    EXPECT_EQ(b->IsCompleted(), c.completes);
    EXPECT_EQ(playing("chocolates_test_false"), !c.completes);
    EXPECT_TRUE(b->m_knifeTaken);
  }
  // The bonus room's completion message sounds the good test.
  stopAllSounds();
  round->OnCompleteMessageAppear();
  EXPECT_TRUE(playing("chocolates_test_true"));
}

// The skip, in the middle of a swap: every picture in its cell, the swap over (its pair is
// not drawn away from the box), the knife on the test candy, done.
TEST_F(ChocolatesTest, TheSkipPutsEveryPictureInItsCellAndTheKnifeOnTheTestCandy) {
  Probe* b = box();
  int a = 0;
  while (b->m_candies[size_t(a)].locked) ++a;
  clickCell(a);
  clickCell(cellOf(a));
  ASSERT_NE(b->m_swapElapsed, -1);
  b->SetCompleted();
  EXPECT_TRUE(b->IsCompleted());
  EXPECT_TRUE(b->m_orderingDone);
  EXPECT_EQ(b->m_swapElapsed, -1);
  EXPECT_EQ(b->m_candy1, nullptr);
  for (const auto& c : b->m_candies) {
    EXPECT_TRUE(c.locked);
    EXPECT_TRUE(c.IsTruePlaced());
  }
  EXPECT_EQ(b->m_knifeX, 2 * kCell + kCell / 2 + 267);
  EXPECT_EQ(b->m_knifeY, 2 * kCell + kCell / 2 + 153);
  frame();
  draw();
  // Candy 0 sits in cell 0, and the last knife row lies over the test candy.
  EXPECT_TRUE(screentest::near(at(274 + 15, 159 + 15), candyColor(0), 4));
  EXPECT_TRUE(screentest::near(at(b->m_knifeX + 50, b->m_knifeY + 20), kKnifeRows[3], 4));
}

TEST_F(ChocolatesTest, SelectionShinesAndTheFixedCandiesCupsFadeIn) {
  // The cups show where a candy picture is clear: here, the test candy's corner, so put
  // picture 14 into a fixed cell's place by giving cell 3 its picture.
  Probe* b = box();
  auto& fixed = b->m_candies[3];
  fixed.imageRect = aRect(2 * kCell, 2 * kCell, kCell, kCell);
  draw();
  EXPECT_TRUE(screentest::near(at(274 + 3 * kCell + 1, 160), 0xFF000000u, 4)) << "the cup at alpha 0";
  wait(0.25f);
  draw();
  EXPECT_TRUE(screentest::near(at(274 + 3 * kCell + 1, 160), 0xFF808080u, 12)) << "the cup half in";
  int a = 0;
  while (b->m_candies[size_t(a)].locked) ++a;
  const int x = 274 + a % 6 * kCell + 10, y = 159 + a / 6 * kCell + 10;
  const uint32_t plain = at(x, y);
  clickCell(a);
  draw();
  // The picture once more, added at the highlight's alpha.
  uint32_t lit = 0xFF000000u;
  for (int sh = 0; sh < 24; sh += 8) {
    const unsigned c = plain >> sh & 0xFF;
    lit |= uint32_t(std::min(255u, c + c * 0x60u / 255u)) << sh;
  }
  EXPECT_TRUE(screentest::near(at(x, y), lit, 4)) << std::hex << at(x, y) << " " << lit;
}

// Without its candy sheet (or with one too small for its cells) the box has no cell to look
// up: the round says so and ends as if skipped, and its frames go on harmlessly.
TEST_F(ChocolatesTest, AMissingOrTinyCandySheetEndsTheRoundThroughItsSkip) {
  struct Case {
    const char* what;
    bool listed;
    int width, height;
  };
  const Case cases[] = {{"not in the list", false, 0, 0}, {"narrower than 6 cells", true, 5, 100},
                        {"lower than 5 cells", true, 120, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.listed) {
      put(kDir + "candies.png", solidPng(c.width, c.height, 0xFF806040u));
      putList({"background", "candies", "candies_shadow", "knife"});
    } else {
      putList({"background", "candies_shadow", "knife"});
    }
    // A line of its own before each case: the log holds back a line repeated.
    a_log("case: %s", c.what);
    const size_t logStart = log().size();
    Probe* b = box();
    EXPECT_NE(log().substr(logStart).find("ChocolatesPuzzle - the sheet 'candies' is missing or smaller than its "
                                          "6 x 5 cells: the round is skipped"),
              std::string::npos);
    EXPECT_TRUE(b->IsCompleted());
    clickAt(300, 170);
    frame();
    draw();
  }
}

}  // namespace
