// The torn letter: picking, carrying, turning and dropping pieces, the lock distances and
// turns, the clamp of loose pieces, skipping, and pieces that can never be placed.
#include <gtest/gtest.h>

#include <memory>

#include "bonus_fixture.h"
#include "orvex/gfx/a_image.h"
#include "support/test_support.h"

namespace {

using bonustest::BonusTest;

class LetterProbe : public AssembleLetter {
 public:
  using AssembleLetter::AssembleLetter;
  using AssembleLetter::m_draggingPiece;
  using AssembleLetter::m_letterRect;
  using AssembleLetter::m_piecesList;
  Piece* piece(const std::string& name) {
    for (Piece* p : m_piecesList)
      if (p->name == name) return p;
    return nullptr;
  }
};

constexpr int kMacSpace = 49;

class LetterTest : public BonusTest {
 protected:
  void make(const std::string& letter = "t") {
    put("level.ini", "[BonusRound]\nLetter=" + letter + "\n");
    level.load(content.file("level.ini"));
    level.goSectionByName("BonusRound");
    // The old round gives its pictures back first, as the bonus room does.
    letterRound.reset();
    letterRound = std::make_unique<LetterProbe>(level);
  }
  void step() {
    tick();
    letterRound->Update(1.0f / 30);
  }
  void moveTo(int x, int y) {
    input.cursor = {x, y};
    step();
  }
  void press(uint32_t bits) {
    input.pressButtons(bits);
    step();
    input.releaseButtons(bits);
    step();
  }
  // Picks the piece up at its centre, which stays put when it turns, and carries it so that
  // its top-left lands at (x, y).
  void carry(AssembleLetter::Piece* p, int x, int y) {
    const int hw = p->image->getWidth() / 2, hh = p->image->getHeight() / 2;
    moveTo(int(p->pos.x) + hw, int(p->pos.y) + hh);
    press(1);
    ASSERT_EQ(letterRound->m_draggingPiece, p);
    moveTo(x + hw, y + hh);
  }
  std::unique_ptr<LetterProbe> letterRound;
};

TEST_F(LetterTest, ReadsTheLayoutAndTheStartsAndStacksTheFirstOnTop) {
  make();
  EXPECT_EQ(letterRound->m_letterRect.x, 300);
  EXPECT_EQ(letterRound->m_letterRect.y, 100);
  EXPECT_EQ(letterRound->m_letterRect.width, 120);
  EXPECT_EQ(letterRound->m_letterRect.height, 60);
  ASSERT_EQ(letterRound->m_piecesList.size(), 3u);
  EXPECT_EQ(letterRound->m_piecesList.front()->name, "a");
  AssembleLetter::Piece* b = letterRound->piece("b");
  EXPECT_EQ(b->letterX, 60);
  EXPECT_EQ(b->pos.x, 700);
  EXPECT_EQ(b->pos.orientation, 1);
}

// Dropped upright within 14 px of its place on both axes the piece locks; at 15 px, or
// turned, it stays loose.
TEST_F(LetterTest, LocksOnlyUprightAndStrictlyWithinFifteenPixels) {
  struct Case {
    int dx, dy, turns;
    bool locks;
  } cases[] = {{14, 14, 0, true}, {-14, -14, 0, true}, {15, 0, 0, false}, {0, 15, 0, false},
               {0, 0, 1, false},  {0, 0, 2, false},    {0, 0, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " turns " << c.turns);
    make();
    AssembleLetter::Piece* a = letterRound->piece("a");
    carry(a, 300 + c.dx, 100 + c.dy);
    for (int i = 0; i < c.turns; ++i) press(2);
    EXPECT_EQ(letterRound->m_draggingPiece, a);
    press(1);
    EXPECT_EQ(letterRound->m_draggingPiece, nullptr);
    EXPECT_EQ(a->locked, c.locks);
    if (c.locks) {
      EXPECT_EQ(a->pos.x, 300);
      EXPECT_EQ(a->pos.y, 100);
      EXPECT_EQ(letterRound->m_piecesList.back(), a);  // below every loose piece
    }
  }
}

TEST_F(LetterTest, LooseDropsStayOnTheSceneRightOfThePanel) {
  make();
  AssembleLetter::Piece* a = letterRound->piece("a");
  carry(a, 100, 740);
  press(1);
  EXPECT_FALSE(a->locked);
  EXPECT_EQ(a->pos.x, 179);
  EXPECT_EQ(a->pos.y, 768 - 40);
}

// Held down for a second, Space turns the piece once; a right click with nothing in hand
// does nothing.
TEST_F(LetterTest, SpaceTurnsOncePerPressAndRightClickOnlyWithAPieceInHand) {
  make();
  AssembleLetter::Piece* a = letterRound->piece("a");
  moveTo(505, 405);
  press(2);
  EXPECT_EQ(letterRound->m_draggingPiece, nullptr);
  EXPECT_EQ(a->pos.orientation, 0);

  press(1);
  ASSERT_EQ(letterRound->m_draggingPiece, a);
  input.setKey(kMacSpace, true);
  for (int i = 0; i < 30; ++i) step();
  input.setKey(kMacSpace, false);
  step();
  EXPECT_EQ(a->pos.orientation, 1);
  input.setKey(kMacSpace, true);
  step();
  input.setKey(kMacSpace, false);
  step();
  EXPECT_EQ(a->pos.orientation, 2);
  EXPECT_EQ(letterRound->m_draggingPiece, a);
}

// The top opaque piece is picked and raised to the top; a see-through pixel passes the
// click to the piece below; a locked piece no longer reacts.
TEST_F(LetterTest, PicksTheTopOpaquePieceAndLockedPiecesNoLonger) {
  const std::string dir = "gameres/images/bonus/letter_assemble/";
  put(dir + "stack/ImageList.txt", "a.png 8888 8888\nc.png 8888 8888\n");
  put(dir + "stack/a.png", bonustest::solidPng(60, 40, 0xFFFF0000u));
  put(dir + "stack/c.png", testsupport::readFile(content.file(dir + "t/c.png")));
  put(dir + "stack/layout.txt", "c\n0\n40\na\n0\n0\n");
  put(dir + "stack/params.ini", "[letter]\nx=300\ny=100\n[layout0]\na=500,400,0\nc=520,410,0\n");
  make("stack");
  AssembleLetter::Piece *a = letterRound->piece("a"), *c = letterRound->piece("c");
  ASSERT_EQ(letterRound->m_piecesList.front(), c);
  moveTo(525, 415);  // c's see-through half over a
  press(1);
  EXPECT_EQ(letterRound->m_draggingPiece, a);
  EXPECT_EQ(letterRound->m_piecesList.front(), a);
  moveTo(300 + 25, 100 + 15);  // a's top-left at its place
  press(1);
  ASSERT_TRUE(a->locked);
  EXPECT_EQ(letterRound->m_piecesList.front(), c);
  moveTo(545, 415);
  press(1);
  EXPECT_EQ(letterRound->m_draggingPiece, c);
  press(1);
  moveTo(305, 105);  // only the locked a is there
  press(1);
  EXPECT_EQ(letterRound->m_draggingPiece, nullptr);
}

TEST_F(LetterTest, TurnedPieceIsHitInItsTurnedBox) {
  make();
  AssembleLetter::Piece* b = letterRound->piece("b");  // 60 x 40 at (700, 300), turned once
  // Its centre (730, 320); turned, the box is 40 wide and 60 high.
  EXPECT_TRUE(b->HasPoint(730, 291));
  EXPECT_TRUE(b->HasPoint(711, 349));
  EXPECT_FALSE(b->HasPoint(705, 320));
  EXPECT_FALSE(b->HasPoint(730, 351));
}

// Skipping locks everything at once; the round counts as done on the next update. A piece
// whose place is off the screen is logged, and the skip still ends the round.
TEST_F(LetterTest, SkipCompletesOnTheNextUpdateAlsoWithAPieceThatCannotBePlaced) {
  put("gameres/images/bonus/letter_assemble/far/ImageList.txt", "a.png 8888 8888\n");
  put("gameres/images/bonus/letter_assemble/far/a.png", bonustest::solidPng(60, 40, 0xFFFF0000u));
  put("gameres/images/bonus/letter_assemble/far/layout.txt", "a\n900\n0\n");
  put("gameres/images/bonus/letter_assemble/far/params.ini", "[letter]\nx=300\ny=100\n");
  for (const char* letter : {"t", "far"}) {
    SCOPED_TRACE(letter);
    make(letter);
    letterRound->SetCompleted();
    EXPECT_FALSE(letterRound->IsCompleted());
    step();
    EXPECT_TRUE(letterRound->IsCompleted());
    for (AssembleLetter::Piece* p : letterRound->m_piecesList) EXPECT_TRUE(p->locked);
  }
  EXPECT_NE(log().find("AssembleLetter - piece 'a' has its place (1200, 100) outside the screen"), std::string::npos);
}

TEST_F(LetterTest, PuttingEveryPieceInPlaceCompletesTheRound) {
  make();
  for (const char* name : {"a", "b", "c"}) {
    AssembleLetter::Piece* p = letterRound->piece(name);
    carry(p, 300 + p->letterX, 100 + p->letterY);
    while (p->pos.orientation != 0) press(2);
    press(1);
    EXPECT_TRUE(p->locked) << name;
  }
  step();
  EXPECT_TRUE(letterRound->IsCompleted());
}

}  // namespace
