// The credits' letters, heap, lines and sequence, without drawing.
#include <cmath>
#include <cstring>
#include <set>

#include "credits_fixture.h"
#include "game/credits/CCreditsLettersHeap.h"
#include "game/credits/CCreditsLine.h"

using creditstest::CreditsTest;
using creditstest::countTiles;
using creditstest::globalSection;
using L = CCreditsLetter;
using Line = CCreditsLine;

namespace {

// Packs the position into a pair so that a test can compare both coordinates in one expectation.
std::pair<float, float> pos(const L& l) {
  float x = 0, y = 0;
  l.GetCurrPos(x, y);
  return {x, y};
}

// Builds an untilted letter that stands still at a given point. Its tile picture is left as the
// constructor chose it, so a test that needs a certain tile has to draw for it.
L letter(wchar_t c, int x = 0, int y = 0) {
  L l;
  l.SetSymbol(c);
  l.SetPos(x, y, 0);
  return l;
}

}  // namespace

// No speed is set here, so the cases rest on the letter's default speed: 250 pixels must take more
// than two updates of a second and at most three. A move of length 0 still reports its arrival
// once before the letter counts as stopped.
TEST(CreditsLetter, ASlideTakesItsTimeAndTakesTheNewTiltOnArrival) {
  struct Case {
    int length;
    std::vector<L::LETTER_STATE> states;  // one per update of 1 s
  };
  const Case cases[] = {
      {250, {L::LETTER_MOVE, L::LETTER_MOVE, L::LETTER_FINISH, L::LETTER_STOPED}},
      {0, {L::LETTER_FINISH, L::LETTER_STOPED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    L l;
    l.SetPos(10, 20, 0.25f);
    EXPECT_EQ(l.Update(1), L::LETTER_STOPED);
    l.MoveTo(10 + c.length, 20, -0.5f);
    EXPECT_DOUBLE_EQ(l.GetMoveDistance(), c.length);
    for (size_t i = 0; i < c.states.size(); ++i) {
      EXPECT_EQ(l.Update(1), c.states[i]) << "update " << i;
      // LETTER_FINISH lasts a single update and LETTER_STOPED follows, so every state but
      // LETTER_MOVE means the letter is at its target. The old tilt of 0.25 must hold until then.
      const bool arrived = c.states[i] != L::LETTER_MOVE;
      EXPECT_FLOAT_EQ(l.GetAngle(), arrived ? -0.5f : 0.25f);
      if (arrived) {
        // The comparison is exact, so the last step has to land on the target itself and not
        // wherever speed times time would lead.
        EXPECT_EQ(pos(l), std::make_pair(float(10 + c.length), 20.0f));
      }
    }
  }
  // The next move starts where the last one ended.
  L l;
  l.SetPos(0, 0, 0);
  l.MoveTo(30, 40, 0);
  // The loop ends on LETTER_FINISH, so the second move begins without an update in the stopped
  // state between them.
  while (l.Update(1) == L::LETTER_MOVE) {
  }
  l.MoveTo(30, 0, 0);
  // From (30, 40) to (30, 0) is 40 pixels; a start left at the origin would give 30. MoveTo alone
  // must not shift the letter, which the next check confirms.
  EXPECT_DOUBLE_EQ(l.GetMoveDistance(), 40);
  EXPECT_EQ(pos(l), std::make_pair(30.0f, 40.0f));
}

TEST(CreditsHeap, SpotsLieInTheEllipseAndLettersLeaveLatestFirst) {
  std::srand(3);
  // The rectangle is left, top, width, height: its centre is (300, 250) and the half axes are 200
  // and 50, the numbers checked below. The tilt limit is about pi / 3, or 60 degrees either way.
  CCreditsLettersHeap heap(aRect(100, 200, 400, 100));
  // With false the letter is put on its spot at once, so the heap is at rest without any update.
  for (int i = 0; i < 500; ++i) {
    L l = letter(L'x');
    heap.AddLetter(l, false);
  }
  for (const L& l : heap.GetLetters()) {
    auto [x, y] = pos(l);
    EXPECT_LE(std::fabs(x - 300), 200.0f);
    EXPECT_LE(std::fabs(y - 250), 50.0f);
    EXPECT_LE(std::fabs(l.GetAngle()), 1.0472f);
  }
  EXPECT_TRUE(heap.IsAllLettersStoped());

  heap.Clear();
  // Three letters with the same symbol can only be told apart by their tile, so each draws random
  // tiles until it has the wanted one. The tiles then reveal the order in which the heap hands
  // them out.
  for (int tile : {3, 7, 11}) {
    L l = letter(L'A');
    while (l.GetTileNum() != tile) l.SetRandTileImage();
    heap.AddLetter(l, true);
  }
  // B goes in last, on top of the A letters, so GetLetter has to search by symbol and cannot
  // simply take the newest letter.
  L other = letter(L'B');
  heap.AddLetter(other, true);
  heap.Update(0.01f);
  EXPECT_FALSE(heap.IsAllLettersStoped()) << "the letters slide to their spots";
  L got = letter(L'Z');
  for (int tile : {11, 7, 3}) {
    ASSERT_TRUE(heap.GetLetter(L'A', got));
    EXPECT_EQ(got.GetTileNum(), tile);
  }
  // Resetting the symbol makes a write by the failing call visible; otherwise the A from the loop
  // above would still be in there.
  got = letter(L'Z');
  EXPECT_FALSE(heap.GetLetter(L'A', got));
  EXPECT_EQ(got.GetSymbol(), L'Z') << "untouched";
  EXPECT_EQ(heap.GetLetters().size(), 1u);
}

// A letter is 26 pixels wide and a space 13, so "AB C" takes 3 * 26 + 13 = 91. The line starts at
// 512 - 91 / 2 = 467 in whole pixels, B follows at 493, and C at 493 + 26 + 13 = 532.
TEST(CreditsLine, SpacesTakeHalfALetterAndGetNoSlot) {
  CCreditsLettersHeap heap(aRect(0, 600, 800, 100));
  std::vector<Line> none;
  Line line;
  line.Init(heap, L"AB C", none, 512, 300, false);
  std::vector<float> xs;
  for (const auto& slot : line.GetSlots()) {
    xs.push_back(pos(slot.letter).first);
    EXPECT_EQ(pos(slot.letter).second, 300.0f);
    EXPECT_FALSE(slot.isVisible);
  }
  EXPECT_EQ(xs, (std::vector<float>{467, 493, 532}));
  EXPECT_EQ(line.GetState(), Line::LineState_Wait);
  EXPECT_FALSE(line.StartGetLettersFromPrevLines(1)) << "nothing was claimed";
  EXPECT_EQ(line.GetState(), Line::LineState_Wait);

  // With jitter each coordinate moves by -1 or 0.
  std::set<float> seen;
  // Each Init lays the line out afresh. Without jitter the letter stands at 512 - 26 / 2 = 499,
  // and twenty draws give both offsets a chance to turn up, as the size of the set demands.
  for (int i = 0; i < 20; ++i) {
    line.Init(heap, L"A", none, 512, 300, true);
    auto [x, y] = pos(line.GetSlots().front().letter);
    EXPECT_TRUE(x == 499 || x == 498) << x;
    EXPECT_TRUE(y == 300 || y == 299) << y;
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(CreditsLine, FetchesOneLetterPerIntervalThenWaitsForThemToRest) {
  CCreditsLettersHeap heap(aRect(0, 600, 800, 100));
  for (wchar_t c : std::wstring(L"ABCD")) {
    L l = letter(c);
    heap.AddLetter(l, false);
  }
  std::vector<Line> none;
  Line line;
  line.Init(heap, L"ABCD", none, 512, 100, false);
  // The speed is so high that a slide ends within a frame, which leaves the interval of 0.5 s as
  // the only thing that spaces the fetches.
  line.StartGetLettersFromHeap(100000, 0.5f);
  std::vector<float> fetchedAt;
  float t = 0;
  // The frame of 0.125 s is exact in binary, so the summed times can be compared for equality. The
  // limit of 40 frames, 5 s, turns a line that never rests into a failure instead of a hang.
  for (int frame = 0; frame < 40 && line.GetState() != Line::LineState_Wait; ++frame) {
    size_t before = heap.GetLetters().size();
    line.Update(0.125f);
    // The time is noted before the frame is added, so a letter fetched in the first update counts
    // as fetched at 0: the interval separates fetches and does not delay the first.
    if (heap.GetLetters().size() < before) fetchedAt.push_back(t);
    t += 0.125f;
  }
  EXPECT_EQ(fetchedAt, (std::vector<float>{0, 0.5f, 1.0f, 1.5f}));
  EXPECT_EQ(line.GetState(), Line::LineState_Wait);
  EXPECT_EQ(heap.GetLetters().size(), 0u);
  for (const auto& slot : line.GetSlots()) EXPECT_TRUE(slot.isVisible);
}

// The heap lacks a letter of the line: it was logged and the line went on waiting on
// an empty slot for ever.
TEST_F(CreditsTest, ALetterTheHeapLacksIsSkippedWithOneLogLine) {
  CCreditsLettersHeap heap(aRect(0, 600, 800, 100));
  L a = letter(L'A');
  heap.AddLetter(a, false);
  std::vector<Line> none;
  Line line;
  // The missing letter comes first, so the line has to get past it to reach the A. Its slot is
  // removed, which is why one slot remains.
  line.Init(heap, L"QA", none, 512, 100, false);
  line.StartGetLettersFromHeap(100000, 0);
  for (int frame = 0; frame < 20 && line.GetState() != Line::LineState_Wait; ++frame) line.Update(0.05f);
  EXPECT_EQ(line.GetState(), Line::LineState_Wait);
  ASSERT_EQ(line.GetSlots().size(), 1u);
  EXPECT_EQ(line.GetSlots().front().letter.GetSymbol(), L'A');
  EXPECT_TRUE(line.GetSlots().front().isVisible);
  const std::string text = log();
  size_t first = text.find("Update: isNotSymbolInHeap");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find("Update: isNotSymbolInHeap", first + 1), std::string::npos) << "once";
}

// Claimed tiles whose slide is shorter than half the reposition time in pixels got speed 0
// and never arrived: the screen waited on them for ever.
TEST(CreditsLine, ClaimedTilesSlideInAtLeastAPixelASecond) {
  struct Case {
    int prevCenter;
    float repos;
  };
  // Slides of 1 and 2 pixels at 0.5 px/s, which truncated to 0, and one of 100 pixels.
  const Case cases[] = {{513, 4}, {514, 8}, {612, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prevCenter);
    CCreditsLettersHeap heap(aRect(0, 600, 800, 100));
    std::vector<Line> none, prev(1);
    // This line never fetched its tile, so its slot is still invisible, yet the slot can be
    // claimed. The claim happens in the Init of the next line, before any slide is started.
    prev[0].Init(heap, L"A", none, c.prevCenter, 100, false);
    Line line;
    line.Init(heap, L"A", prev, 512, 100, false);
    EXPECT_TRUE(prev[0].GetSlots().empty()) << "the tile was claimed";
    ASSERT_EQ(line.GetClaimedLetters().size(), 1u);
    ASSERT_TRUE(line.StartGetLettersFromPrevLines(c.repos));
    EXPECT_EQ(line.GetState(), Line::LineState_GetFromPrevLines);
    int frames = 0;
    while (line.Update(0.5f) != Line::LineState_Wait && frames < 400) ++frames;
    EXPECT_LT(frames, 400) << "the tile arrives";
    EXPECT_EQ(pos(line.GetSlots().front().letter), std::make_pair(499.0f, 100.0f));
  }
}

TEST(CreditsLine, GivingBackGoesLetterByLetterOrAllAtOnceWithAFetchIntervalOf0) {
  struct Case {
    float fromHeap, toHeap;
    size_t backAfterStart;  // tiles in the heap right after the start
  };
  // The first two cases differ only in the fetch interval, so the line has to remember it from
  // StartGetLettersFromHeap. With 0 there, all three tiles are back as soon as the return starts;
  // with 0.25 none is, and they follow at the return interval.
  const Case cases[] = {{0.25f, 0.5f, 0}, {0, 0.5f, 3}, {0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromHeap);
    CCreditsLettersHeap heap(aRect(0, 600, 800, 100));
    for (wchar_t ch : std::wstring(L"XYZ")) {
      L l = letter(ch);
      heap.AddLetter(l, false);
    }
    std::vector<Line> none;
    Line line;
    line.Init(heap, L"XYZ", none, 512, 100, false);
    line.StartGetLettersFromHeap(100000, c.fromHeap);
    for (int i = 0; i < 40 && line.GetState() != Line::LineState_Wait; ++i) line.Update(0.125f);
    // The return can only be judged when the line holds all three tiles, so the case stops here if
    // one is still in the heap.
    ASSERT_EQ(heap.GetLetters().size(), 0u);
    ASSERT_TRUE(line.StartMoveLettersToHeap(100000, c.toHeap));
    EXPECT_EQ(heap.GetLetters().size(), c.backAfterStart);
    for (int i = 0; i < 40 && line.GetState() != Line::LineState_Wait; ++i) line.Update(0.125f);
    EXPECT_EQ(heap.GetLetters().size(), 3u);
    EXPECT_TRUE(line.GetSlots().empty());
  }
  // A line without slots has nothing to give back, and the start reports that with false.
  Line empty;
  EXPECT_FALSE(empty.StartMoveLettersToHeap(10, 1));
}

// Lines are 28 high with 4 between them. Two specialities, the gap and three texts take 2 * 28 + 4
// + 20 + 3 * 28 + 2 * 4 = 172, so the block starts at 400 - 86 = 314. The texts begin 80 lower, at
// 394.
TEST_F(CreditsTest, TheBlockIsCentredWithTheGapAfterTheSpecialities) {
  struct Case {
    const char* screen;
    int firstSpeciality;  // y, or -1 for none
    int firstText;
  };
  const Case cases[] = {
      {"Title=t\nSpeciality=s\nSpeciality=s\nText=x\nText=x\nText=x\n", 314, 394},
      // Without specialities the gap still counts: (20 + 28) / 2 above the centre.
      {"Title=t\nText=x\n", -1, 400 - 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    make("t \"T\"\ns \"S\"\nx \"X\"\n", globalSection() + "[Screen]\n" + c.screen);
    const auto& lines = credits->GetCurrLines();
    float tx = 0, ty = 0;
    lines[0].GetSlots().front().letter.GetCurrPos(tx, ty);
    EXPECT_EQ(ty, 100 - 14) << "the title, without jitter";
    EXPECT_EQ(tx, 512 - 13);
    size_t i = 1;
    auto firstY = [&](size_t n) {
      float x = 0, y = 0;
      lines[n].GetSlots().front().letter.GetCurrPos(x, y);
      return int(y);
    };
    if (c.firstSpeciality >= 0) {
      // Jitter moves a line by -1 or 0, so the expected y is the upper bound and one less is the
      // lower.
      EXPECT_GE(firstY(i), c.firstSpeciality - 1);
      EXPECT_LE(firstY(i), c.firstSpeciality);
      i += 2;
    }
    EXPECT_GE(firstY(i), c.firstText - 1);
    EXPECT_LE(firstY(i), c.firstText);
  }
}

TEST_F(CreditsTest, TheHeapHoldsTheMostAnyScreenNeedsOfEachCharacter) {
  // The screens need 3, 5 and 0 of the letter e, and the heap gets the largest of these, 5, not
  // the sum of 8. Spaces need no tile, so the total is 5 + 1 + 1 + 1 = 8.
  make("a \"eee\"\nb \"e ee ee\"\nc \"xyz\"\n", globalSection() + "[Screen]\nTitle=a\n[Screen]\nTitle=b\n[Screen]\nTitle=c\n");
  std::map<wchar_t, int> counts = countTiles(*credits);
  EXPECT_EQ(counts, (std::map<wchar_t, int>{{L'e', 5}, {L'x', 1}, {L'y', 1}, {L'z', 1}}));
  EXPECT_EQ(credits->GetHeap().GetLetters().size(), 8u) << "nothing on screen yet";
}

// In every frame the tiles of each character on screen plus in the heap stay what the heap
// began with, and the screens follow one another without a stall.
TEST_F(CreditsTest, ThreeCyclesOfThreeScreensKeepEveryTileAndNeverStall) {
  // The texts share letters between screens, so tiles get claimed from the previous lines as well
  // as fetched from the heap. One title is not ASCII, so tiles have to be counted by character and
  // not by byte.
  const char* texts =
      "t1 \"Wyckholt\"\ns1 \"Design\"\nx1 \"Ann Tolley\"\nx2 \"Bram Okoro\"\n"
      "t2 \"\xD0\x9C\xD1\x83\xD0\xB7\xD1\x8B\xD0\xBA\xD0\xB0\"\ns2 \"Music\"\nx3 \"Libvorbis and libogg\"\n"
      "t3 \"Thanks\"\nx4 \"SDL2, FreeType, zlib\"\nx5 \"and you\"\n";
  for (const char* intervals : {"0.05 0.05", "0 0.05", "0.05 0"}) {
    SCOPED_TRACE(intervals);
    // The part before the space is the interval from the heap, the part after it the interval to
    // the heap.
    std::string from(intervals, std::strchr(intervals, ' ')), to(std::strchr(intervals, ' ') + 1);
    // The section with another name lies between two screens and must not become one, hence the
    // count of three below.
    make(texts, globalSection(from.c_str(), to.c_str()) +
                    "[Screen]\nTitle=t1\nSpeciality=s1\nText=x1\nText=x2\n[Ignored]\nTitle=t3\n"
                    "[Screen]\nTitle=t2\nSpeciality=s2\nText=x3\n[Screen]\nTitle=t3\nText=x4\nText=x5\n");
    ASSERT_EQ(credits->GetScreens().size(), 3u);
    const std::map<wchar_t, int> start = countTiles(*credits);
    std::vector<unsigned> shown;
    int frame = 0;
    for (; frame < 20000 && shown.size() < 10; ++frame) {
      credits->FrameMove(1.0f / 30);
      // A tile on the move has to belong to exactly one place, a visible slot, the claimed letters
      // or the heap. Counted twice or not at all, even for one frame, it would fail here.
      ASSERT_EQ(countTiles(*credits), start) << "frame " << frame;
      // A screen stays in the waiting state for many frames, so it is noted only when its number
      // differs from the last one noted.
      if (credits->GetState() == CCreditsMain::CreditsState_Wait && (shown.empty() || shown.back() != credits->GetScreenNum()))
        shown.push_back(credits->GetScreenNum());
    }
    EXPECT_EQ(shown, (std::vector<unsigned>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0})) << "after " << frame << " frames";
    // A complete screen shows every letter of its texts.
    size_t letters = 0;
    // The tenth screen noted is screen 0 again, so its 32 letters without spaces are the ones
    // expected.
    for (const CCreditsLine& line : credits->GetCurrLines())
      for (const auto& slot : line.GetSlots()) letters += slot.isVisible;
    EXPECT_EQ(letters, std::wstring(L"WyckholtDesignAnnTolleyBramOkoro").size());
  }
}

// With "IntervalMoveLetterToHeap" 0 every previous line gives back in the same update; the
// check read the from-heap interval instead.
TEST_F(CreditsTest, TheToHeapIntervalDecidesWhetherAllLinesGiveBackAtOnce) {
  struct Case {
    const char* from;
    const char* to;
    bool allAtOnce;
  };
  const Case cases[] = {{"0.05", "0", true}, {"0", "0.05", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // No two texts share a letter, so the next screen cannot claim anything and every tile of the
    // three lines has to go back to the heap.
    make("a \"ab\"\nb \"cd\"\nc \"ef\"\nd \"gh\"\n",
         globalSection(c.from, c.to) + "[Screen]\nTitle=a\nText=b\nText=c\n[Screen]\nTitle=d\n");
    // The loop stops on the first frame in the giving state, before a second line could have had
    // its turn.
    for (int i = 0; i < 5000 && credits->GetState() != CCreditsMain::CreditsState_MoveLettersToHeap; ++i)
      credits->FrameMove(1.0f / 30);
    ASSERT_EQ(credits->GetState(), CCreditsMain::CreditsState_MoveLettersToHeap);
    const auto& prev = credits->GetPrevLines();
    ASSERT_EQ(prev.size(), 3u);
    int giving = 0;
    // A line fetched with interval 0 gives everything back as it starts and may already be empty,
    // so an empty line counts as giving too.
    for (const CCreditsLine& line : prev)
      giving += line.GetState() == CCreditsLine::LineState_RetToHeap || line.GetSlots().empty();
    // Nothing of the next screen was claimed from them.
    for (const CCreditsLine& line : credits->GetCurrLines()) EXPECT_TRUE(line.GetClaimedLetters().empty());
    EXPECT_EQ(giving, c.allAtOnce ? 3 : 1);
  }
}

TEST_F(CreditsTest, WithoutAScreenNothingRunsAndNothingBreaks) {
  // The only section besides the global one is not a screen, so there is no text to lay out and no
  // tile to put in the heap.
  make("", globalSection() + "[Other]\nTitle=x\n");
  EXPECT_TRUE(credits->GetScreens().empty());
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(credits->FrameMove(0.1f));
  credits->Restart();
  credits->Render();
  EXPECT_TRUE(credits->GetCurrLines().empty());
  EXPECT_TRUE(credits->GetHeap().GetLetters().empty());
}

TEST_F(CreditsTest, TheLightWaitsThenMovesToItsTargetExactly) {
  // Speed and delay each have equal ends, which takes the chance out of them; only the brightness
  // is still drawn from a range.
  make("a \"a\"\n", "[Global]\nHeapRect=0 600 800 100\nLightAlpha=0.2 0.8\nLightSpeed=0.5 0.5\nLightDelay=1 1\n"
                    "[Screen]\nTitle=a\n");
  float a = credits->GetLightAlpha();
  EXPECT_EQ(credits->GetLightEndAlpha(), a);
  // Nine frames of 0.1 s stay below the delay of 1 s. The following 0.11 s brings the sum to 1.01,
  // clearly past it in spite of rounding.
  for (int i = 0; i < 9; ++i) {
    credits->FrameMove(0.1f);
    EXPECT_EQ(credits->GetLightAlpha(), a) << "held for the delay";
  }
  // At the end of the delay the light stands at its target: a new cycle aims below.
  credits->FrameMove(0.11f);
  float target = credits->GetLightEndAlpha();
  EXPECT_LE(target, a);
  EXPECT_FLOAT_EQ(credits->GetLightDelay(), 1.0f);
  int frames = 0;
  for (; frames < 200 && credits->GetLightAlpha() != target; ++frames) {
    float before = credits->GetLightAlpha();
    credits->FrameMove(0.1f);
    // The step is 0.5 * 0.1 = 0.05 per frame, but only once the delay has run below 0. The last
    // step is left out because it is cut short at the target.
    if (credits->GetLightAlpha() != target && credits->GetLightDelay() < 0) {
      EXPECT_NEAR(before - credits->GetLightAlpha(), 0.05f, 1e-4f);
    }
  }
  EXPECT_EQ(credits->GetLightAlpha(), target) << "the overshoot is dropped";
}
