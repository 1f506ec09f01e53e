// The memory match: the shuffled grid round its empty middle, choosing and letting go of
// tiles with their sounds, pairs, the flip as it is drawn, completion, the skip, and tile
// sheets that cannot be cut into the tiles.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/bonus/MemoryMatch.h"
#include "game/fixtures/bonus/puzzles_fixture.h"
#include "orvex/d3d/gl_test_window.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/util/a_random.h"

namespace {

using puzzletest::png;

class Probe : public MemoryMatch {
 public:
  using MemoryMatch::MemoryMatch;
  using MemoryMatch::m_tile1;
  using MemoryMatch::m_tile2;
  using MemoryMatch::m_tilesArray;
};

// Cells of 40 x 30: the grid spans (500, 309) to (700, 459).
constexpr int kW = 40, kH = 30;
constexpr uint32_t kBackground = 0xFF302010u, kBack = 0xFF10C010u, kGold = 0xFFFFD700u;

// Face i in its own colour.
uint32_t face(int i) { return 0xFF000000u | uint32_t(20 + i * 9) << 16 | 0x4000u | uint32_t(200 - i * 5); }

// The sheet: faces 0-23, the back, then in the last row a half-dark shadow and a highlight
// that is a 3 px gold frame, clear inside.
std::string sheet(int w = 5 * kW, int h = 6 * kH) {
  return png(w, h, [](int x, int y) -> uint32_t {
    const int cell = y / kH * 5 + x / kW, cx = x % kW, cy = y % kH;
    if (cell < 24) return face(cell);
    if (cell == 24) return kBack;
    if (cell == 25) return 0x80000000u;
    if (cell == 26) return cx < 3 || cy < 3 || cx >= kW - 3 || cy >= kH - 3 ? kGold : 0;
    return 0xFFFF00FFu;
  });
}

class MemoryMatchTest : public puzzletest::PuzzleTest {
 protected:
  MemoryMatchTest() {
    putSounds({"memory_pair_bad", "memory_pair_good", "memory_select", "btn_finish_level"});
    put(kDir + "ImageList.txt", "background.png 8888 8888\n");
    put(kDir + "background.png", puzzletest::solidPng(845, 768, kBackground));
    put(kDir + "tiles.png", sheet());
  }
  void SetUp() override { startAndLoad(); }

  Probe* make(const std::string& image = "tiles.png", unsigned seed = 7) {
    a_srand(seed);
    return makeRound<Probe>("Class=MemoryMatch\nImage=" + image + "\n");
  }
  Probe* probe() { return static_cast<Probe*>(round.get()); }
  // The tile showing sheet cell `cell`.
  MemoryMatch::Tile* tileOf(int cell) {
    for (MemoryMatch::Tile& t : probe()->m_tilesArray)
      if (t.tileRect.x == cell % 5 * kW && t.tileRect.y == cell / 5 * kH) return &t;
    ADD_FAILURE() << "no tile of cell " << cell;
    return nullptr;
  }
  void clickTile(const MemoryMatch::Tile* t) { clickAt(t->x + kW / 2, t->y + kH / 2); }
  // The sounds that a click started.
  std::string clickSounds(const MemoryMatch::Tile* t) {
    stopAllSounds();
    clickTile(t);
    std::string heard;
    for (const char* s : {"memory_select", "memory_pair_good", "memory_pair_bad"})
      if (playing(s)) heard += std::string(heard.empty() ? "" : " ") + s;
    return heard;
  }
  void matchPair(int k) {
    clickTile(tileOf(2 * k));
    clickTile(tileOf(2 * k + 1));
  }

  // The round drawn over black and read back.
  void draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    gs->setBgColor(0xFF000000u);
    ASSERT_TRUE(gs->beginScene());
    round->Render();
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(shown, shownWidth, shownHeight));
    gs->endScene();
  }
  uint32_t at(int x, int y) const { return shown[size_t(y) * size_t(shownWidth) + size_t(x)]; }

  const std::string kDir = "gameres/images/bonus/memory/";
  std::vector<uint32_t> shown;
  int shownWidth = 0, shownHeight = 0;
};

TEST_F(MemoryMatchTest, DealsEveryFaceOnceRoundTheEmptyMiddleInShuffledOrder) {
  Probe* p = make();
  ASSERT_EQ(p->m_tilesArray.size(), 24u);
  std::set<std::pair<int, int>> places, faces;
  std::vector<int> pairs(12, 0);
  bool inCellOrder = true;
  for (size_t i = 0; i < p->m_tilesArray.size(); ++i) {
    const MemoryMatch::Tile& t = p->m_tilesArray[i];
    EXPECT_EQ((t.x - 500) % kW, 0);
    EXPECT_EQ((t.y - 309) % kH, 0);
    EXPECT_TRUE(t.x >= 500 && t.x < 700 && t.y >= 309 && t.y < 459) << t.x << "," << t.y;
    places.insert({t.x, t.y});
    faces.insert({t.tileRect.x, t.tileRect.y});
    EXPECT_EQ(t.tileRect.width, kW);
    EXPECT_EQ(t.tileRect.height, kH);
    const int cell = t.tileRect.y / kH * 5 + t.tileRect.x / kW;
    EXPECT_EQ(t.npair, cell / 2);
    ++pairs[size_t(t.npair)];
    inCellOrder = inCellOrder && cell == int(i);
    EXPECT_FALSE(t.selected || t.matched);
  }
  EXPECT_EQ(places.size(), 24u);
  EXPECT_EQ(faces.size(), 24u);
  EXPECT_EQ(places.count({580, 369}), 0u);
  EXPECT_EQ(pairs, std::vector<int>(12, 2));
  EXPECT_FALSE(inCellOrder);

  // The same seed deals the same grid.
  std::vector<std::pair<int, int>> first;
  for (const MemoryMatch::Tile& t : p->m_tilesArray) first.push_back({t.tileRect.x, t.tileRect.y});
  make();
  for (size_t i = 0; i < first.size(); ++i) {
    const aRect& again = probe()->m_tilesArray[i].tileRect;
    EXPECT_EQ(first[i], std::make_pair(int(again.x), int(again.y)));
  }

  // The middle holds nothing to click.
  EXPECT_EQ(probe()->GetTileAt(600, 384), nullptr);
  EXPECT_NE(probe()->GetTileAt(579, 384), nullptr);
  EXPECT_NE(probe()->GetTileAt(620, 384), nullptr);
  stopAllSounds();
  clickAt(600, 384);
  EXPECT_EQ(probe()->m_tile1, nullptr);
  EXPECT_FALSE(playing("memory_select"));
}

TEST_F(MemoryMatchTest, ChoosingLettingGoAndPairsWithTheirSounds) {
  make();
  MemoryMatch::Tile *a = tileOf(0), *b = tileOf(1), *c = tileOf(2), *d = tileOf(5);

  // The first tile clicked again is let go, silently.
  EXPECT_EQ(clickSounds(a), "memory_select");
  EXPECT_TRUE(a->selected);
  EXPECT_EQ(probe()->m_tile1, a);
  EXPECT_EQ(clickSounds(a), "");
  EXPECT_FALSE(a->selected);
  EXPECT_EQ(probe()->m_tile1, nullptr);

  // A wrong pair: only the bad sound, both let go.
  clickSounds(c);
  EXPECT_EQ(clickSounds(d), "memory_pair_bad");
  EXPECT_FALSE(c->selected || d->selected || c->matched || d->matched);
  EXPECT_EQ(probe()->m_tile1, nullptr);
  EXPECT_EQ(probe()->m_tile2, nullptr);

  // A pair: only the good sound; both stay marked and leave play.
  clickSounds(b);
  EXPECT_EQ(clickSounds(a), "memory_pair_good");
  EXPECT_TRUE(a->matched && b->matched && a->selected && b->selected);
  EXPECT_EQ(probe()->m_tile1, nullptr);

  // A found tile takes no click, neither as first nor as second.
  EXPECT_EQ(clickSounds(a), "");
  EXPECT_EQ(probe()->m_tile1, nullptr);
  clickSounds(c);
  EXPECT_EQ(clickSounds(b), "");
  EXPECT_EQ(probe()->m_tile1, c);
  EXPECT_EQ(probe()->m_tile2, nullptr);
  EXPECT_FALSE(probe()->IsCompleted());
}

TEST_F(MemoryMatchTest, PairThreeMatchesOnlyItsOwnOtherTile) {
  make();
  MemoryMatch::Tile* six = tileOf(6);
  for (int cell = 0; cell < 24; ++cell) {
    if (cell == 6 || cell == 7) continue;
    SCOPED_TRACE(cell);
    clickTile(six);
    EXPECT_EQ(clickSounds(tileOf(cell)), "memory_pair_bad");
    EXPECT_FALSE(six->matched);
  }
  clickTile(six);
  EXPECT_EQ(clickSounds(tileOf(7)), "memory_pair_good");
  EXPECT_TRUE(six->matched && tileOf(7)->matched);
}

// Face up with its shadow 4 px down and right and the gold frame while chosen; flipping, it
// is drawn squeezed about its middle line: half height at a quarter of the flip, the back
// at full height at its end; no frame meanwhile.
TEST_F(MemoryMatchTest, TheFlipIsDrawnAboutTheMiddleLineAndEndsOnTheBack) {
  make();
  MemoryMatch::Tile *a = tileOf(8), *b = tileOf(9);
  const int x = b->x, y = b->y;
  clickTile(a);
  draw();
  EXPECT_TRUE(gltest::near(at(a->x + 1, a->y + 1), kGold, 2));
  EXPECT_TRUE(gltest::near(at(a->x + kW / 2, a->y + kH / 2), face(8), 2));
  EXPECT_TRUE(gltest::near(at(x + kW / 2, y + kH / 2), face(9), 2));
  EXPECT_TRUE(gltest::near(at(x + 1, y + 1), face(9), 2));
  // Below the grid's last row the shadows show, 4 px deep, half dark over the background.
  for (const MemoryMatch::Tile& t : probe()->m_tilesArray) {
    if (t.y != 309 + 4 * kH) continue;
    const uint32_t shadow = at(t.x + kW / 2, t.y + kH + 2);
    EXPECT_TRUE(gltest::near(shadow, 0xFF181008u, 3)) << std::hex << shadow;
    EXPECT_TRUE(gltest::near(at(t.x + kW / 2, t.y + kH + 5), kBackground, 2));
  }

  input.cursor = {x + kW / 2, y + kH / 2};
  frame();
  input.pressButtons(1);
  frame();  // matched in this frame, still face up
  input.releaseButtons(1);
  ASSERT_TRUE(b->matched);
  EXPECT_EQ(b->rotAngle, 0);

  struct Step {
    float dt;
    int top, bottom;  // rows of the tile drawn, from its top
    uint32_t colour;
  };
  const Step steps[] = {{0.0625f, kH / 4, kH * 3 / 4, face(9)}, {0.1875f, 0, kH, kBack}, {0.5f, 0, kH, kBack}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.dt);
    frame(s.dt);
    draw();
    for (int row = 0; row < kH; ++row) {
      const bool inside = row >= s.top && row < s.bottom;
      const uint32_t got = at(x + kW / 2, y + row);
      if (row == s.top || row == s.bottom - 1 || row == s.top - 1 || row == s.bottom) continue;  // edge rows blend
      EXPECT_EQ(gltest::near(got, s.colour, 3), inside) << "row " << row << " " << std::hex << got;
    }
    // No gold frame on the flipping tile.
    EXPECT_FALSE(gltest::near(at(x + 1, y + kH / 2), kGold, 40));
  }
  EXPECT_FLOAT_EQ(b->rotAngle, 3.14159265f);
}

TEST_F(MemoryMatchTest, TheLastPairCompletesInItsOwnFrameAndItsFlipGoesOn) {
  make();
  for (int k = 0; k < 11; ++k) matchPair(k);
  EXPECT_FALSE(probe()->IsCompleted());
  clickTile(tileOf(22));
  EXPECT_FALSE(probe()->IsCompleted());
  MemoryMatch::Tile* last = tileOf(23);
  input.cursor = {last->x + 5, last->y + 5};
  frame();
  input.pressButtons(1);
  frame();
  input.releaseButtons(1);
  EXPECT_TRUE(probe()->IsCompleted());
  EXPECT_TRUE(last->matched);
  EXPECT_EQ(last->rotAngle, 0);
  frame(0.125f);
  EXPECT_FLOAT_EQ(last->rotAngle, 3.14159265f / 2);
}

// The skip completes the round at once and leaves the tiles as they lie; they take no more
// clicks.
TEST_F(MemoryMatchTest, SkipCompletesWithTheTilesAsTheyAre) {
  make();
  matchPair(4);
  MemoryMatch::Tile* chosen = tileOf(0);
  clickTile(chosen);
  probe()->SetCompleted();
  EXPECT_TRUE(probe()->IsCompleted());
  EXPECT_TRUE(chosen->selected);
  EXPECT_FALSE(chosen->matched);
  EXPECT_TRUE(tileOf(8)->matched && tileOf(9)->matched);
  stopAllSounds();
  clickTile(tileOf(1));
  EXPECT_FALSE(tileOf(1)->selected || tileOf(1)->matched);
  EXPECT_FALSE(playing("memory_pair_good") || playing("memory_pair_bad"));
}

// A sheet that is missing, or does not cut into 5 x 6 whole cells, deals no tiles (it would
// show cut pictures, or tiles no click can reach): logged, the round never completes on its
// own, and the skip still ends it.
TEST_F(MemoryMatchTest, SheetsThatDoNotCutIntoTheCellsAreRefusedAndTheSkipStillEnds) {
  put(kDir + "small.png", puzzletest::solidPng(4, 6, 0xFFFFFFFFu));
  put(kDir + "wide.png", sheet(5 * kW + 3, 6 * kH));
  put(kDir + "short.png", sheet(5 * kW, 6 * kH - 5));
  const struct Case {
    const char* image;
    const char* logged;
  } cases[] = {
      {"none.png", "MemoryMatch - no tile sheet 'data:images/bonus/memory/none.png': the round can only be skipped"},
      {"small.png", "MemoryMatch - tile sheet 'data:images/bonus/memory/small.png' is 4 x 6 pixels, not 5 x 6 cells"},
      {"wide.png", "MemoryMatch - tile sheet 'data:images/bonus/memory/wide.png' is 203 x 180 pixels, not 5 x 6 cells"},
      {"short.png",
       "MemoryMatch - tile sheet 'data:images/bonus/memory/short.png' is 200 x 175 pixels, not 5 x 6 cells"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const size_t from = log().size();
    Probe* p = make(c.image);
    EXPECT_NE(log().substr(from).find(c.logged), std::string::npos) << log().substr(from);
    EXPECT_TRUE(p->m_tilesArray.empty());
    clickAt(600, 384);
    clickAt(510, 320);
    frame(1);
    draw();
    EXPECT_FALSE(p->IsCompleted());
    EXPECT_TRUE(gltest::near(at(510, 320), kBackground, 2));
    p->SetCompleted();
    EXPECT_TRUE(p->IsCompleted());
  }
}

}  // namespace
