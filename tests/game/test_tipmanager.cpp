/*
 * Drives the tip manager through the running app and checks its three concerns: the counters that
 * limit showings, the balloon's place and fades, and the saved payload. ShowTip spends a showing
 * and starts the clock, Update moves it, and a click or HideAllTips ends the tip; OnLevelCompleted
 * and Reset refill the counters. A positive elapsed time means appearing or staying, a negative
 * one fading out, so many checks read only GetElapsed. The tests rely on the fixture's tips file,
 * with a fade of 0.5 s and a close-anywhere time of 2 s.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fixtures/app/tip_fixture.h"
#include "game/SaveLoadSystem.h"
#include "save_test_support.h"
#include "support/test_support.h"

namespace {

using apptest::TipTest;

// The payload of "<tip_manager>": a count, then per tip enabled, showings left, levels left.
struct SavedTip {
  bool enabled;
  uint32_t times, levels;
};
// Each tip takes 1 + 4 + 4 = 9 bytes after the 4-byte count. The count is passed apart from the
// list so that a test can make the two disagree.
std::string payload(uint32_t count, const std::vector<SavedTip>& saved) {
  std::string s = savetest::word(count);
  for (const SavedTip& t : saved)
    s += std::string(1, char(t.enabled)) + savetest::word(t.times) + savetest::word(t.levels);
  return s;
}

TEST_F(TipTest, TheTipsFileGivesTheTimesAndEachTipItsLimitsWithDefaultsForMissingKeys) {
  EXPECT_FLOAT_EQ(tips->GetFadeTime(), 0.5f);
  EXPECT_FLOAT_EQ(tips->GetCloseAnywhereTime(), 2.0f);
  EXPECT_EQ(tip("once").mTimesPerLevel, 1u);
  // A missing limit reads as 0xFFFFFFFF, in effect no limit, and a missing quarter as -1, which
  // leaves the choice to the point given to ShowTip.
  EXPECT_EQ(tip("once").mLevelsCount, 0xFFFFFFFFu);
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 2u);
  EXPECT_EQ(tip("free").mTimesPerLevel, 0xFFFFFFFFu);
  EXPECT_EQ(tip("free").mQuarter, -1);
  EXPECT_EQ(tip("fixed").mQuarter, 3);
  EXPECT_EQ(tips->GetTip("General"), nullptr) << "the first section holds the times";

  EXPECT_FALSE(tips->ShowTip(100, 100, "nonexistent", L""));
  EXPECT_NE(log().find("TipManager::FindTip - tip 'nonexistent' not defined"), std::string::npos);
  EXPECT_FALSE(tipShown());
}

// A quarter beyond the four styles would pick a style past the table.
TEST_F(TipTest, AQuarterOutsideTheFourIsLoggedAndChosenFromThePoint) {
  EXPECT_EQ(tip("bad_quarter").mQuarter, -1);
  EXPECT_NE(log().find("TipManager - tip 'bad_quarter' has the quarter 7, chosen from the point instead"),
            std::string::npos);
  ASSERT_TRUE(tips->ShowTip(100, 100, "bad_quarter", L"A"));
  // The point is in the upper left of the screen, so quarter 0 applies: left is 100 - 30 and top
  // is the point's own y.
  EXPECT_EQ(balloon->GetX(), 70);
  EXPECT_EQ(balloon->GetY(), 100);
}

TEST_F(TipTest, ShowingsPerLevelAndLevelsAreCountedAndRestoredByLevelEndsResetsAndNewGames) {
  // Once a level: the second request in the level is refused.
  EXPECT_TRUE(tips->ShowTip(100, 100, "once", L""));
  EXPECT_TRUE(tips->IsAnyTipShowed());
  EXPECT_FALSE(tips->ShowTip(100, 100, "once", L""));
  // A level's end refills the showings and takes one level off a tip that was shown. The unlimited
  // count goes down too, from 0xFFFFFFFF to 0xFFFFFFFE.
  tips->OnLevelCompleted();
  EXPECT_FALSE(tips->IsAnyTipShowed()) << "the level end hides the tip";
  EXPECT_FALSE(tipShown());
  EXPECT_EQ(tip("once").mTimesRemain, 1u);
  EXPECT_EQ(tip("once").mLevelsRemain, 0xFFFFFFFEu);
  EXPECT_TRUE(tips->ShowTip(100, 100, "once", L""));

  // Two levels in all, in any levels: a level without it keeps the count.
  tips->Reset(true);
  tips->OnLevelCompleted();
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 2u) << "never shown in that level";
  for (int level = 0; level < 2; ++level) {
    EXPECT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
    tips->OnLevelCompleted();
  }
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 0u);
  EXPECT_FALSE(tips->ShowTip(100, 100, "two_levels", L""));
  // The refused request must not count as a showing: taking a level from 0 would wrap to
  // 0xFFFFFFFF and make the tip unlimited.
  tips->OnLevelCompleted();
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 0u);

  // A restart gives the showings back, not the levels; a new game both.
  tips->Reset(true);
  EXPECT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
  tips->OnLevelCompleted();
  EXPECT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
  // Levels went from 2 to 1 at the level's end, and the second showing left no times. Reset(false)
  // restores only the times, Reset(true) the levels as well.
  tips->Reset(false);
  EXPECT_EQ(tip("two_levels").mTimesRemain, 1u);
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 1u);
  tips->Reset(true);
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 2u);
}

TEST_F(TipTest, WithTipsOffARequestSpendsAShowingShowsNothingAndCountsAsShownInTheLevel) {
  Profile::Current.mShowTips = false;
  // True means that the request was accepted and counted, not that a balloon is visible.
  EXPECT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
  EXPECT_FALSE(tips->IsAnyTipShowed());
  EXPECT_FALSE(tipShown());
  EXPECT_EQ(tip("two_levels").mTimesRemain, 0u);
  EXPECT_FALSE(tips->ShowTip(100, 100, "two_levels", L""));
  tips->OnLevelCompleted();
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 1u);
}

// Quarter -1 puts the balloon on the side of the point that keeps it on screen; the
// arrow's tip is at the point. With one line of text (20 px) the balloon keeps its 100 px.
TEST_F(TipTest, TheQuarterOfThePointPlacesTheBalloonItsTextItsCheckBoxAndItsStyle) {
  // The columns split between x 511 and 512, the rows between y 384 and 385. Left is x - 30 for
  // quarters 0 and 2 and x - 270 for 1 and 3; top is y for 0 and 1 and y - 100 for 2 and 3. So
  // (512, 385) gives 242 and 285. "fixed" keeps quarter 3 even where that puts it off screen, at
  // 100 - 270 = -170.
  struct Case {
    int x, y;
    const char* name;
    int quarter, left, top, textY;
  } cases[] = {
      {511, 384, "free", 0, 481, 384, 28},  {512, 384, "free", 1, 242, 384, 28},
      {511, 385, "free", 2, 481, 285, 8},   {512, 385, "free", 3, 242, 285, 8},
      {100, 100, "fixed", 3, -170, 0, 8},   {900, 700, "fixed", 3, 630, 600, 8},
  };
  GUI::Widget* checkbox = widget("game_tip", "dont_show");
  GUI::Widget* close = widget("game_tip", "close");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.name);
    ASSERT_TRUE(tips->ShowTip(c.x, c.y, c.name, L"AAAA"));
    EXPECT_EQ(balloon->GetX(), c.left);
    EXPECT_EQ(balloon->GetY(), c.top);
    EXPECT_EQ(balloon->GetHeight(), 100u);
    EXPECT_EQ(text->GetY(), c.textY);
    EXPECT_EQ(text->GetHeight(), 20u);
    EXPECT_EQ(checkbox->GetY(), c.textY + 20 + 6);
    EXPECT_EQ(close->GetY(), checkbox->GetY());
    EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.0f);
    // One second outlasts the 0.5 s fade-in; the step of zero then lets the alpha catch up with
    // the clock.
    tips->Update(1.0f);
    tips->Update(0.0f);
    EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 1.0f);
    // The balloon's middle, away from the text and the buttons, in the quarter's colour.
    std::vector<uint32_t> frame = drawFrame(widget("game_tip"));
    int mx = c.left + 150, my = c.top + 95;
    // The "fixed" tip at (100, 100) has its sample point at x = -170 + 150 = -20, outside the
    // frame, so its colour is not read.
    if (mx >= 0 && my >= 0) {
      EXPECT_EQ(at(frame, mx, my), apptest::kTipColours[c.quarter]);
    }
    tips->HideAllTips();
  }
}

TEST_F(TipTest, ALongTextMakesTheBalloonGrowAndTheLocaleTextIsTheDefault) {
  // Words of 50 px with blanks of 10 px: four to a 280 px line, so 20 words are five lines.
  std::wstring words;
  for (int i = 0; i < 20; ++i) words += i ? L" AAAAA" : L"AAAAA";
  ASSERT_TRUE(tips->ShowTip(100, 100, "free", words));
  EXPECT_EQ(text->GetHeight(), 100u);
  // The sum is 162. With a single 20 px line it would be 82, below the balloon's own 100 px, which
  // is why short texts leave the height alone.
  EXPECT_EQ(balloon->GetHeight(), 6u + 100u + 20u + 2u * 8u + 20u);
  EXPECT_EQ(text->GetText(), words);

  ASSERT_TRUE(tips->ShowTip(100, 100, "free", L""));
  EXPECT_EQ(text->GetText(), L"AAAAA") << "the locale text tip.free";
  EXPECT_EQ(balloon->GetHeight(), 100u);
  EXPECT_TRUE(tipShown()) << "the second tip replaces the first";
}

TEST_F(TipTest, TheBalloonFadesInStaysAndFadesOutFromTheAlphaItReached) {
  ASSERT_TRUE(tips->ShowTip(100, 100, "free", L""));
  tips->Update(0.25f);
  EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.0f) << "the alpha lags one frame behind the clock";
  tips->Update(0.0f);
  EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.5f);
  // Closed halfway through the fade-in: out from 0.5 in the 0.25 s it took to get there.
  click(widget("game_tip", "close"));
  // Closing turns the clock negative and Update runs it up to 0. After 0.125 s it stands at
  // -0.125, and 0.125 / 0.5 gives alpha 0.25; at 0 the tip is gone. Starting at -0.5 instead would
  // make the balloon jump to full strength first.
  EXPECT_FLOAT_EQ(tips->GetElapsed(), -0.25f);
  tips->Update(0.125f);
  EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 0.25f);
  EXPECT_TRUE(tips->IsAnyTipShowed());
  tips->Update(0.125f);
  EXPECT_FALSE(tips->IsAnyTipShowed());
  EXPECT_FALSE(tipShown());

  // The clock stops at the fade-in plus the close-anywhere time.
  ASSERT_TRUE(tips->ShowTip(100, 100, "free", L""));
  // These steps add up to 5 s, but the clock is held at 0.5 + 2.0 = 2.5.
  for (int i = 0; i < 40; ++i) tips->Update(0.125f);
  EXPECT_FLOAT_EQ(tips->GetElapsed(), 2.5f);
  EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 1.0f);
  click(balloon);
  EXPECT_FLOAT_EQ(tips->GetElapsed(), -0.5f) << "a full fade-out";
}

TEST_F(TipTest, CloseWorksFromTheFirstFrameAClickAnywhereOnlyAfterTheCloseAnywhereTime) {
  widget("title_screen")->SetVisible(false);
  struct Case {
    const char* what;
    const char* target;
    float before;
    bool closes;
  } cases[] = {
      {"close at once", "close", 0.0f, false},        {"close after a frame", "close", 0.03125f, true},
      {"balloon after a frame", "balloon", 0.03125f, false}, {"balloon before 2.5 s", "balloon", 2.375f, false},
      {"balloon at 2.5 s", "balloon", 2.5f, true},    {"around the balloon at 2.5 s", "game_tip", 2.5f, true},
      {"close at 2.5 s", "close", 2.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tips->ShowTip(600, 100, "free", L""));
    // Steps are at most 0.125 s, the last one cut to land on c.before: 0.03125 takes one short
    // step, 2.5 takes twenty, and 0 none, so that click comes before any Update. The small margin
    // keeps rounding from adding another step.
    for (float t = 0; t < c.before - 1e-6f; t += 0.125f) tips->Update(std::min(0.125f, c.before - t));
    if (std::string(c.target) == "game_tip")
      clickAt(100, 700);
    else
      click(widget("game_tip", c.target));
    EXPECT_EQ(tips->GetElapsed() < 0, c.closes);
    tips->HideAllTips();
  }
}

TEST_F(TipTest, TheCheckBoxTurnsTipsOffInTheProfileButNotDuringTheFadeOut) {
  widget("title_screen")->SetVisible(false);
  GUI::Widget* box = widget("game_tip", "dont_show");
  GUI::Widget* mark = widget("game_tip", "dont_show_auto_check");
  ASSERT_TRUE(tips->ShowTip(600, 100, "free", L""));
  EXPECT_FALSE(mark->IsShown(true));
  click(box);
  EXPECT_TRUE(Profile::Current.mShowTips) << "not before the tip has begun to appear";
  tips->Update(0.125f);
  click(box);
  EXPECT_FALSE(Profile::Current.mShowTips);
  EXPECT_TRUE(mark->IsShown(true));
  EXPECT_TRUE(tips->IsAnyTipShowed()) << "the tip stays until closed";
  click(box);
  EXPECT_TRUE(Profile::Current.mShowTips);
  EXPECT_FALSE(mark->IsShown(true));
  click(box);
  click(widget("game_tip", "close"));
  click(box);
  EXPECT_FALSE(Profile::Current.mShowTips) << "ignored while fading out";

  // Off: the next tip spends its showing and shows nothing.
  tips->Update(1.0f);
  EXPECT_TRUE(tips->ShowTip(600, 100, "once", L""));
  EXPECT_FALSE(tipShown());
}

TEST_F(TipTest, HideAllTipsEndsAnyStateAtOnce) {
  tips->HideAllTips();
  EXPECT_FALSE(tips->IsAnyTipShowed());
  ASSERT_TRUE(tips->ShowTip(100, 100, "free", L""));
  tips->Update(0.25f);
  tips->HideAllTips();
  EXPECT_FALSE(tips->IsAnyTipShowed());
  EXPECT_FALSE(tipShown());
  // Entering a room hides it too.
  pressStart();
  ASSERT_TRUE(tips->ShowTip(100, 100, "free", L""));
  app->GotoRoom("study");
  EXPECT_FALSE(tips->IsAnyTipShowed());
}

TEST_F(TipTest, TheCountersGoIntoTheProgressFileFirstAndComeBackUnchanged) {
  pressStart();
  // "once" is shown in the first level only, so it is saved with its showing refilled and one
  // level taken. "two_levels" is shown in both and saved in mid-level, with 0 showings and 1 level
  // left.
  ASSERT_TRUE(tips->ShowTip(100, 100, "once", L""));
  ASSERT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
  tips->OnLevelCompleted();
  ASSERT_TRUE(tips->ShowTip(100, 100, "two_levels", L""));
  app->SaveProgress();

  // The children follow "app": the tip manager first, then the rooms.
  std::string body = savetest::scrambled(testsupport::readFile(progressFile()));
  size_t tipsAt = body.find(std::string("<tip_manager>") + '\0');
  ASSERT_NE(tipsAt, std::string::npos);
  EXPECT_LT(body.find(std::string("app") + '\0'), tipsAt);
  EXPECT_LT(tipsAt, body.find("r:kitchen"));
  const std::string expected = payload(6, {{true, 0xFFFFFFFFu, 0xFFFFFFFFu},
                                           {true, 0xFFFFFFFFu, 0xFFFFFFFFu},
                                           {true, 0xFFFFFFFFu, 0xFFFFFFFFu},
                                           {true, 1, 0xFFFFFFFFu},
                                           {true, 1, 0xFFFFFFFEu},
                                           {true, 0, 1}});
  // The name and its final zero take 14 bytes. A 4-byte length follows, here 4 + 6 * 9 = 58, then
  // the payload itself.
  EXPECT_EQ(body.substr(tipsAt + 14, 4 + expected.size()), savetest::word(uint32_t(expected.size())) + expected);

  restart();
  // The manager is fetched again because the restart may have replaced the one held before.
  tips = app->mTipManager;
  pressStart();
  EXPECT_EQ(tip("once").mTimesRemain, 1u);
  EXPECT_EQ(tip("once").mLevelsRemain, 0xFFFFFFFEu);
  EXPECT_EQ(tip("two_levels").mTimesRemain, 0u);
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 1u);
  EXPECT_FALSE(tips->ShowTip(100, 100, "two_levels", L""));
}

TEST_F(TipTest, StalePayloadsAreClampedWithALogLineAndDamagedOnesChangeNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    bool loads;
    // "once" (index 4) and "two_levels" (index 5) afterwards.
    uint32_t onceTimes, twoTimes, twoLevels;
    const char* logLine;
  };
  const SavedTip fresh{true, 0xFFFFFFFFu, 0xFFFFFFFFu};
  // "bad_quarter", "fixed", "free", "hints_disabled_here" as a new game has them.
  std::vector<SavedTip> base = {fresh, fresh, fresh, {true, 1, 0xFFFFFFFFu}};
  auto with = [&](SavedTip once, SavedTip two) {
    std::vector<SavedTip> v = base;
    v.push_back(once);
    v.push_back(two);
    return v;
  };
  // Each row starts from a full reset, so 1, 1, 2 in the last columns means untouched. Values
  // above a tip's limits are lowered to them, as 9 levels to 2, and the load succeeds. In the two
  // failing rows "once" is intact in the bytes with 0 showings, yet must still read 1 afterwards:
  // nothing may be applied before the whole payload has been checked.
  const Case cases[] = {
      {"as saved", payload(6, with({true, 0, 1}, {true, 0, 1})), true, 0, 0, 1, nullptr},
      {"more showings left than a level has", payload(6, with({true, 7, 1}, {true, 1, 2})), true, 1, 1, 2,
       "TipManager::LoadSelf - tip 'once': 7 showings left above 1 a level, set to 1"},
      {"more levels left than the tip has", payload(6, with({true, 1, 1}, {true, 1, 9})), true, 1, 1, 2,
       "TipManager::LoadSelf - tip 'two_levels': 9 levels left above 2, set to 2"},
      {"shown with no level left", payload(6, with({true, 1, 1}, {true, 0, 0})), true, 1, 1, 0,
       "TipManager::LoadSelf - tip 'two_levels' has no level left but was shown in this one, its showings set back"},
      {"fewer tips: the rest as reset", payload(5, with({true, 0, 1}, fresh)).substr(0, 4 + 5 * 9), true, 0, 1, 2,
       "TipManager::LoadSelf - the save holds 5 tips, the tips file 6"},
      {"more tips: the extra ones unread", payload(7, with({true, 0, 1}, {true, 0, 1})) + payload(0, {fresh}).substr(4),
       true, 0, 0, 1, "the save holds 7 tips, the tips file 6"},
      {"a count beyond the bytes", payload(9, with({true, 0, 1}, {true, 0, 1})), false, 1, 1, 2, nullptr},
      {"a bool that is no bool", payload(6, with({true, 0, 1}, {true, 0, 1})), false, 1, 1, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tips->Reset(true);
    std::string bytes = c.bytes;
    // Offset 4 + 5 * 9 = 49 is the enabled byte of the last tip, so the damage comes after five
    // good entries.
    if (std::string(c.what) == "a bool that is no bool") bytes[4 + 5 * 9] = 2;
    SaveReader in(bytes.data(), bytes.size());
    EXPECT_EQ(tips->LoadSelf(nullptr, in), c.loads);
    EXPECT_EQ(tip("once").mTimesRemain, c.onceTimes);
    EXPECT_EQ(tip("two_levels").mTimesRemain, c.twoTimes);
    EXPECT_EQ(tip("two_levels").mLevelsRemain, c.twoLevels);
    if (c.logLine) {
      EXPECT_NE(log().find(c.logLine), std::string::npos) << log();
    }
  }
  // A tip with no level left never comes back at a level's end.
  tips->Reset(true);
  std::string bytes = payload(6, with({true, 1, 1}, {true, 0, 0}));
  SaveReader in(bytes.data(), bytes.size());
  ASSERT_TRUE(tips->LoadSelf(nullptr, in));
  tips->OnLevelCompleted();
  EXPECT_EQ(tip("two_levels").mLevelsRemain, 0u);
  EXPECT_FALSE(tips->ShowTip(100, 100, "two_levels", L""));
}

// A tips file without fade times: a fade of no length must still let the tip go.
class NoFadeTipTest : public TipTest {
 protected:
  // Written in the constructor, which runs after TipTest's own and before SetUp. The section
  // "General" stays but has no keys, so both times are 0.
  NoFadeTipTest() { put("gameres/tips.ini", "[General]\n[free]\n"); }
};

TEST_F(NoFadeTipTest, WithoutAFadeTimeTheTipIsFullyShownAtOnceAndClosesAtOnce) {
  EXPECT_FLOAT_EQ(tips->GetFadeTime(), 0.0f);
  widget("title_screen")->SetVisible(false);
  ASSERT_TRUE(tips->ShowTip(600, 100, "free", L""));
  tips->Update(0.125f);
  EXPECT_FLOAT_EQ(balloon->GetAlpha(true), 1.0f);
  // A fade-out of no length has no negative time to run through, so the click itself must hide the
  // tip, without another Update.
  click(balloon);
  EXPECT_FALSE(tips->IsAnyTipShowed());
  EXPECT_FALSE(tipShown());
}

}  // namespace
