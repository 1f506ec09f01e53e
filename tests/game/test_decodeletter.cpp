// The letter decoding: the scan of the layout picture, the starting positions, the drop's
// overlap rule, the solving by skip, and the content whose blanks can never be filled.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/bonus/DecodeLetter.h"
#include "game/fixtures/bonus/puzzles_fixture.h"

namespace {

using puzzletest::png;
using puzzletest::solidPng;

// Lifts protected state of DecodeLetter into public view by using-declarations alone. It overrides
// nothing and adds no fields, so the rounds built from it run the real game code.
class Probe : public DecodeLetter {
 public:
  using DecodeLetter::DecodeLetter;
  using DecodeLetter::m_dragWordIndex;
  using DecodeLetter::m_letterX;
  using DecodeLetter::m_letterY;
  using DecodeLetter::m_validTextHeight;
  using DecodeLetter::m_wordsList;
};

// Colours are 0xAARRGGBB. Opaque green marks a blank to be filled, opaque red a decoy; the scan
// cases below pin down where the limits between them lie.
constexpr uint32_t kBlank = 0xFF00FF00u, kDecoy = 0xFFFF0000u;

// One rectangle of the layout picture, in picture pixels. Order matters where rectangles overlap,
// since the first one containing a pixel gives its colour.
struct Paint {
  aRect rect;
  uint32_t argb;
};

// Painted rectangles on a transparent 200 x 120 word map.
std::string layoutPng(const std::vector<Paint>& paints, int w = 200, int h = 120) {
  // Asked for single pixels. Those outside all the rectangles get alpha 0, which the scan takes as
  // a gap between words.
  return png(w, h, [&](int x, int y) {
    for (const Paint& p : paints)
      if (p.rect.isPointInRect(short(x), short(y))) return p.argb;
    return 0x00000000u;
  });
}

// Three blanks and two decoys below them, in scan order.
const std::vector<Paint> kLetter = {
    {{10, 10, 40, 12}, kBlank}, {{60, 10, 30, 12}, kBlank}, {{10, 40, 50, 12}, kBlank},
    {{10, 80, 30, 12}, kDecoy}, {{60, 80, 40, 12}, kDecoy},
};
// The letter at (300, 100); the pieces lie on a row at y 500.
const char* kParams = "[letter]\nx=300\ny=100\n[words]\nw0=250,500\nw1=350,500\nw2=450,500\nw3=550,500\nw4=650,500\n";

// What the scan should make of one painted rectangle: its place in picture pixels, and whether the
// round needs it placed (a blank) or not (a decoy).
struct Expected {
  aRect rect;
  bool required;
};

// Content goes in during construction, which gtest runs before SetUp, so it is in place when
// startAndLoad runs. The layout and the parameters differ from test to test, so letter() writes
// those just before it makes the round.
class DecodeLetterTest : public puzzletest::PuzzleTest {
 protected:
  DecodeLetterTest() {
    putSounds({"letter_decode_grab", "letter_decode_lock", "letter_decode_placeback"});
    put("gameres/images/bonus/letter_decode/ImageList.txt", "background.png 8888 8888\n");
    put("gameres/images/bonus/letter_decode/background.png", solidPng(16, 16, 0xFF303030u));
    put("gameres/images/bonus/letter_decode/one/ImageList.txt",
        "layout.png 8888 8888\npaper.png 8888 8888\nplacement.png 8888 8888\ntext.png 8888 8888\n");
    put("gameres/images/bonus/letter_decode/one/paper.png", solidPng(200, 120, 0xFFF0E0C0u));
    put("gameres/images/bonus/letter_decode/one/placement.png", solidPng(200, 120, 0xFF806040u));
    put("gameres/images/bonus/letter_decode/one/text.png", solidPng(200, 120, 0x40000000u));
  }
  void SetUp() override { startAndLoad(); }

  // Writes the variable content and then builds a round from it; the order matters, as the round
  // reads these files. With null params nothing is written, so a test that wants no params.ini
  // must not have put one earlier.
  Probe* letter(const std::vector<Paint>& paints, const char* params = kParams, int w = 200, int h = 120) {
    put("gameres/images/bonus/letter_decode/one/layout.png", layoutPng(paints, w, h));
    if (params) put("gameres/images/bonus/letter_decode/one/params.ini", params);
    return makeRound<Probe>("Class=DecodeLetter\nLetter=one\n");
  }
  Probe* probe() { return static_cast<Probe*>(round.get()); }

  // Picks piece i up at its start and puts it down with its top-left at the screen point.
  void carry(size_t i, int x, int y) {
    // Copied by value, because the piece moves between the two clicks.
    const D3DXVECTOR2 from = probe()->m_wordsList[i].pos;
    // Both clicks lie 2 pixels inside the piece's corner, so the grab offset cancels out. Piece 0
    // at (250, 500) is grabbed at (252, 502); to lay its corner on (310, 110) the second click
    // goes to (312, 112).
    clickAt(int(from.x) + 2, int(from.y) + 2);
    // A failure here only leaves carry(), not the calling test, but it stops a second click from
    // being made with no piece in hand.
    ASSERT_EQ(probe()->m_dragWordIndex, int(i));
    clickAt(x + 2, y + 2);
  }
  // The screen top-left of word i's blank.
  std::pair<int, int> blank(size_t i) {
    // Word rectangles are relative to the picture, so the letter's screen corner is added. With
    // kParams, word 0 at (10, 10) has its blank at (310, 110).
    const aRect& r = probe()->m_wordsList[i].wordRect;
    return {probe()->m_letterX + r.x, probe()->m_letterY + r.y};
  }
};

TEST_F(DecodeLetterTest, ScanFindsEachPaintedRectangleFromItsTopLeftPixel) {
  struct Case {
    const char* what;
    std::vector<Paint> paints;
    std::vector<Expected> words;
    // The top row of the first decoy in scan order, or -1 when the picture holds none.
    int textHeight;
  };
  // In the last case the first word takes its width of 4 from row 0 and its height of 2 from its
  // left column. On row 1 the scan jumps over columns 0 to 3 and one pixel more, so it resumes at
  // 5 and finds a word 3 wide. With neighbours one pixel apart that extra pixel is just the gap:
  // after 0 to 4 it lands on 6.
  const Case cases[] = {
      {"three blanks, two decoys: the text ends at the first decoy's top row",
       kLetter,
       {{{10, 10, 40, 12}, true}, {{60, 10, 30, 12}, true}, {{10, 40, 50, 12}, true},
        {{10, 80, 30, 12}, false}, {{60, 80, 40, 12}, false}},
       80},
      {"one transparent pixel apart; a word runs to the picture's right edge",
       {{{0, 0, 5, 3}, kBlank}, {{6, 0, 5, 3}, kBlank}, {{190, 5, 10, 3}, kBlank}},
       {{{0, 0, 5, 3}, true}, {{6, 0, 5, 3}, true}, {{190, 5, 10, 3}, true}},
       -1},
      {"green from 128 makes a blank, alpha below 128 is no word",
       {{{0, 0, 4, 4}, 0xFF008000u}, {{10, 0, 4, 4}, 0xFF007F00u}, {{20, 0, 4, 4}, 0x7F00FF00u},
        {{30, 0, 4, 4}, 0x8000FF00u}},
       {{{0, 0, 4, 4}, true}, {{10, 0, 4, 4}, false}, {{30, 0, 4, 4}, true}},
       0},
      {"a wider second row: measured along the top row; past a known word the scan skips one pixel more",
       {{{0, 0, 4, 1}, kBlank}, {{0, 1, 8, 1}, kBlank}},
       {{{0, 0, 4, 2}, true}, {{5, 1, 3, 1}, true}},
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new round, so no words are left over from the previous picture.
    Probe* p = letter(c.paints);
    // Must be fatal: the loop below indexes both lists by the expected count.
    ASSERT_EQ(p->m_wordsList.size(), c.words.size());
    for (size_t i = 0; i < c.words.size(); ++i) {
      EXPECT_EQ(p->m_wordsList[i].wordRect, c.words[i].rect) << "word " << i;
      EXPECT_EQ(p->m_wordsList[i].required, c.words[i].required) << "word " << i;
    }
    EXPECT_EQ(p->m_validTextHeight, c.textHeight);
  }
}

TEST_F(DecodeLetterTest, ParamsPlaceTheLetterAndTheFirstPiecesTheRestStartBelowTheText) {
  // The keys are a, b and c instead of w0 and on, yet they reach words 0, 1 and 2, so entries
  // count by order and not by name. The entry under [more] must not reach word 3: an x of 1 would
  // fall below the range checked at the end.
  Probe* p = letter(kLetter, "[letter]\nx=260\ny=40\n[words]\na=400,600\nb = 410.5,620\nc=nan,630\n[more]\nd=1,1\n");
  EXPECT_EQ(p->m_letterX, 260);
  EXPECT_EQ(p->m_letterY, 40);
  EXPECT_EQ(p->m_wordsList[0].pos, D3DXVECTOR2(400, 600));
  EXPECT_EQ(p->m_wordsList[1].pos, D3DXVECTOR2(410.5f, 620));
  // A field that is no number keeps its random start.
  EXPECT_EQ(p->m_wordsList[2].pos.y, 630);
  // Random starts are drawn with the default letter corner, below its text part.
  for (size_t i = 2; i < p->m_wordsList.size(); ++i) {
    // Word 2 is checked too, since only its y came from the file; its 630 lies within the same
    // limits.
    const D3DXVECTOR2 at = p->m_wordsList[i].pos;
    EXPECT_GE(at.x, 229);
    EXPECT_LE(at.x, 973);
    // The corner's y here is the default 50 and not the 40 from the file; the text height of 80 is
    // added, so pieces start at 130 or lower on the screen.
    EXPECT_GE(at.y, 50 + 80);
    EXPECT_LE(at.y, 717);
  }
}

TEST_F(DecodeLetterTest, WithoutDecoysOrParamsPiecesStartAnywhereBelowTheLetterTop) {
  // Starts are random, so the round is made five times to sample ten positions instead of two.
  for (int run = 0; run < 5; ++run) {
    Probe* p = letter({{{10, 10, 40, 12}, kBlank}, {{60, 10, 30, 12}, kBlank}}, nullptr);
    EXPECT_EQ(p->m_validTextHeight, -1);
    for (const auto& w : p->m_wordsList) {
      // With no decoy the text height stays -1, and that value goes into the sum as it is: 50 - 1
      // = 49.
      EXPECT_GE(w.pos.y, 49);
      EXPECT_LE(w.pos.y, 717);
    }
  }
}

TEST_F(DecodeLetterTest, DropLocksOnlyOnTheBlankItCoversMostAndByMoreThanAQuarter) {
  struct Case {
    const char* what;
    size_t piece;
    // The blank from whose corner dx and dy are measured. It need not be the piece's own.
    size_t onBlank;
    int dx, dy;
    bool locks;
  };
  // Piece 0 covers 40 x 12 = 480 pixels, so a quarter is 120: 3 rows give exactly that and fail, 4
  // rows give 160 and lock. Moved right by 24 it spans columns 34 to 74 and covers 16 columns of
  // its own blank (10 to 50) and 14 of the neighbour's (60 to 90); by 26 the counts swap, by 25
  // both are 15. Piece 1 moved left by 20 covers 10 columns of each, and blank 0 comes first in
  // the list.
  const Case cases[] = {
      {"square on its own blank", 0, 0, 0, 0, true},
      {"a quarter of its area exactly (40 x 3 of 40 x 12)", 0, 0, 0, 9, false},
      {"a little more than a quarter (40 x 4)", 0, 0, 0, 8, true},
      {"over its own blank and the neighbour's, its own larger", 0, 0, 24, 0, true},
      {"over its own blank and the neighbour's, the neighbour's larger", 0, 0, 26, 0, false},
      {"equal overlaps: the earlier blank wins, here its own", 0, 0, 25, 0, true},
      {"equal overlaps: the earlier blank wins, here the neighbour's", 1, 1, -20, 0, false},
      {"a decoy on a blank", 3, 2, 0, 0, false},
      {"another blank's place", 2, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new round per case, as a piece locked in one case could not be picked up in the next.
    Probe* p = letter(kLetter);
    const D3DXVECTOR2 origin = p->m_wordsList[c.piece].pos;
    auto [bx, by] = blank(c.onBlank);
    // Silences what earlier cases left playing, so the sound checks below speak of this drop
    // alone.
    stopAllSounds();
    carry(c.piece, bx + c.dx, by + c.dy);
    const auto& w = p->m_wordsList[c.piece];
    EXPECT_EQ(p->m_dragWordIndex, -1);
    EXPECT_EQ(w.locked, c.locks);
    if (c.locks) {
      // The piece snaps to its blank's exact corner, even when it was dropped 8 rows lower or 25
      // columns to the side.
      EXPECT_EQ(w.pos, D3DXVECTOR2(float(blank(c.piece).first), float(blank(c.piece).second)));
      EXPECT_TRUE(playing("letter_decode_lock"));
    } else {
      // A refused piece goes back to where it was picked up and can be tried again.
      EXPECT_EQ(w.pos, origin);
      EXPECT_TRUE(playing("letter_decode_placeback"));
      EXPECT_FALSE(playing("letter_decode_lock"));
    }
  }
}

TEST_F(DecodeLetterTest, AClickInTheInterfacePanelKeepsThePieceCarried) {
  Probe* p = letter(kLetter);
  // Two pixels inside piece 0, which kParams starts at (250, 500).
  clickAt(252, 502);
  ASSERT_EQ(p->m_dragWordIndex, 0);
  EXPECT_TRUE(playing("letter_decode_grab"));
  // Left of the play area, so this second click is not taken as a drop: the piece is neither
  // locked nor sent back.
  clickAt(100, 300);
  EXPECT_EQ(p->m_dragWordIndex, 0);
  // The piece followed the mouse there.
  EXPECT_EQ(p->m_wordsList[0].pos, D3DXVECTOR2(98, 298));
}

TEST_F(DecodeLetterTest, FillingEveryBlankCompletesTheRoundAndNothingMovesAfter) {
  Probe* p = letter(kLetter);
  for (size_t i = 0; i < 3; ++i) {
    // Checked before each of the three drops, so completion must come with the last blank and no
    // sooner.
    EXPECT_FALSE(p->IsCompleted());
    auto [x, y] = blank(i);
    carry(i, x, y);
  }
  EXPECT_TRUE(p->IsCompleted());
  const D3DXVECTOR2 decoy = p->m_wordsList[3].pos;
  // Would grab the decoy in a running round; once the round is complete the click must leave the
  // drag index at -1.
  clickAt(int(decoy.x) + 2, int(decoy.y) + 2);
  EXPECT_EQ(p->m_dragWordIndex, -1);
}

TEST_F(DecodeLetterTest, SkipLocksEveryBlankAtOnceAndLeavesTheDecoys) {
  Probe* p = letter(kLetter);
  auto [x, y] = blank(1);
  // One word is locked by hand first, so the skip meets a mix of locked and loose pieces.
  carry(1, x, y);
  const D3DXVECTOR2 decoy = p->m_wordsList[4].pos;
  p->SetCompleted();
  // Holds straight after the call, with no frame run in between.
  EXPECT_TRUE(p->IsCompleted());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(p->m_wordsList[i].locked);
    EXPECT_EQ(p->m_wordsList[i].pos, D3DXVECTOR2(float(blank(i).first), float(blank(i).second)));
  }
  EXPECT_FALSE(p->m_wordsList[3].locked);
  EXPECT_EQ(p->m_wordsList[4].pos, decoy);
}

TEST_F(DecodeLetterTest, BlanksThatCanNeverBeFilledAreLoggedAndTheSkipStillEndsTheRound) {
  struct Case {
    const char* what;
    std::vector<Paint> paints;
    const char* params;
    bool layout;
    const char* logged;  // null: nothing of the kind
  };
  // The two cases with a single blank differ by one pixel in the letter's x and so pin the limit.
  // With 101 the blank spans 111 to 151 on the screen and nothing is logged; with 100 it spans 110
  // to 150 and the word is reported.
  const Case cases[] = {
      {"every blank placeable", kLetter, kParams, true, nullptr},
      {"the blank can slide into the play area keeping more than a quarter on it", {{{10, 10, 40, 12}, kBlank}},
       "[letter]\nx=101\ny=100\n", true, nullptr},
      {"the letter far left of the play area", kLetter, "[letter]\nx=-300\ny=100\n", true,
       "word 0 (10, 10, 40 x 12) of 'data:images/bonus/letter_decode/one/' can never be placed: its blank lies "
       "outside the play area"},
      {"only a sliver of the blank can reach the play area", {{{10, 10, 40, 12}, kBlank}},
       "[letter]\nx=100\ny=100\n", true, "can never be placed: its blank lies outside the play area"},
      {"a piece starting off the screen", kLetter, "[letter]\nx=300\ny=100\n[words]\nw0=250,500\nw1=2000,500\n", true,
       "word 1 (60, 10, 30 x 12) of 'data:images/bonus/letter_decode/one/' can never be placed: it starts off the "
       "screen"},
      // Once read through a short, it wrapped round to 300, on the screen.
      {"a piece starting a short's span right of the screen", kLetter,
       "[letter]\nx=300\ny=100\n[words]\nw0=250,500\nw1=65836,500\n", true,
       "word 1 (60, 10, 30 x 12) of 'data:images/bonus/letter_decode/one/' can never be placed: it starts off the "
       "screen"},
      {"decoys only", {{{10, 80, 30, 12}, kDecoy}}, kParams, true,
       "DecodeLetter - 'data:images/bonus/letter_decode/one/' has no word to place"},
      {"no layout picture", {}, kParams, false, "DecodeLetter - no layout in 'data:images/bonus/letter_decode/one/'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list is rewritten for each case, since it decides which pictures the round gets. In the
    // last case letter() still writes a layout.png, but without its entry here the round reports
    // no layout.
    put("gameres/images/bonus/letter_decode/one/ImageList.txt",
        std::string(c.layout ? "layout.png 8888 8888\n" : "") +
            "paper.png 8888 8888\nplacement.png 8888 8888\ntext.png 8888 8888\n");
    // The log keeps growing over the cases, so only the text after this point belongs to the
    // current one.
    const size_t logStart = log().size();
    Probe* p = letter(c.paints, c.params);
    const std::string logged = log().substr(logStart);
    if (c.logged)
      EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
    else
      EXPECT_EQ(logged.find("can never be placed"), std::string::npos) << logged;
    // Must end the round even with no words at all or with a blank out of reach; otherwise the
    // player would be stuck in it.
    p->SetCompleted();
    frame();
    EXPECT_TRUE(p->IsCompleted());
  }
}

}  // namespace
