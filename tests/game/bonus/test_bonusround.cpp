// The round base and its factory, and the blinking button's pulse.
#include <gtest/gtest.h>

#include "bonus_fixture.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

using bonustest::BonusTest;

// ShowHint is overridden with an empty body, so what the tests observe comes from BonusRound
// itself. The name passed to the base is what later shows up as the entity name "b:stub".
class StubRound : public BonusRound {
 public:
  explicit StubRound(aOptionsFile& o) : BonusRound("stub", o) {}
  void ShowHint() override {}
};

BonusRound* createStub(aOptionsFile& o) { return new StubRound(o); }

TEST_F(BonusTest, FactoryFindsKeysWithoutCaseKeepsTheFirstAndLogsUnknownOnes) {
  BonusRoundFactory* f = BonusRoundFactory::Instance();
  put("level.ini", "[BonusRound]\nLetter=t\n");
  level.load(content.file("level.ini"));
  level.goSectionByName("BonusRound");
  for (const char* key : {"AssembleLetter", "assembleletter", "ASSEMBLELETTER"}) {
    std::unique_ptr<BonusRound> round(f->NewBonusRound(key, level));
    EXPECT_NE(dynamic_cast<AssembleLetter*>(round.get()), nullptr) << key;
  }
  // The key differs from the registered one only in case, so it counts as taken: the call returns
  // false and createStub is not stored, which the next creation shows by still giving an
  // AssembleLetter.
  EXPECT_FALSE(f->RegisterBonusRoundClass("assembleLETTER", &createStub));
  std::unique_ptr<BonusRound> again(f->NewBonusRound("AssembleLetter", level));
  EXPECT_NE(dynamic_cast<AssembleLetter*>(again.get()), nullptr);

  // Only case is forgiven. A trailing space makes another key, and an unknown key gives null, not
  // a default round.
  EXPECT_EQ(f->NewBonusRound("AssembleLetter ", level), nullptr);
  EXPECT_EQ(f->NewBonusRound("Nonsense", level), nullptr);
  EXPECT_NE(log().find("BonusRoundFactory::NewBonusRound - bonus round class 'Nonsense' not registered"),
            std::string::npos);
}

TEST_F(BonusTest, RoundIsItsEmptyEntityShowsItsNotebookAndClosesHints) {
  StubRound round(level);
  EXPECT_EQ(round.GetEntityName(), "b:stub");
  EXPECT_EQ(round.GetHintsPermission(), HINTS_ENABLED);
  GUI::Widget* desc = widget("bonus_desc");
  ASSERT_NE(desc, nullptr);
  round.OnEnterRoom();
  EXPECT_TRUE(desc->IsShown(true));
  EXPECT_EQ(desc->GetText(), L"Mend the letter");
  round.OnExitRoom();
  EXPECT_FALSE(desc->IsShown(true));
  round.SetCompleted();
  EXPECT_TRUE(round.IsCompleted());
  EXPECT_EQ(round.GetHintsPermission(), HINTS_DISABLED);
}

// The hover fade rises for the fade-in time and falls for the fade-out time, over and
// over, whether the mouse is over the button or not.
TEST_F(BonusTest, BlinkingButtonPulsesToItsFadeTimesWithOrWithoutTheMouse) {
  GUI::Widget* w = widget("finalize_bonus_round");
  ASSERT_NE(w, nullptr);
  ASSERT_STREQ(w->GetClassName(), "BlinkingButton");
  EXPECT_TRUE(w->IsClassA("BlinkingButton"));
  EXPECT_TRUE(w->IsClassA("ImageButton"));
  // Widget class names are compared with case, unlike the factory's keys above.
  EXPECT_FALSE(w->IsClassA("blinkingbutton"));
  for (bool hover : {false, true}) {
    SCOPED_TRACE(hover ? "mouse over" : "mouse away");
    if (hover) {
      w->SetVisible(true);
      w->MoveToFront();
      input.cursor = {900, 725};
      tick();
    }
    // From the bottom of a pulse.
    for (int i = 0; i < 40 && w->GetFadeState() != 0.0f; ++i) w->Update(0.1f);
    // The loop above also stops after 40 updates, so this makes sure the bottom was really
    // reached.
    ASSERT_EQ(w->GetFadeState(), 0.0f);
    w->Update(0.1f);  // the turn at the bottom
    // The fade rises by 2 a second and falls by 1. The turn has already brought it to 0.2, so 0.15
    // s gives 0.5 and 0.25 s gives 1.0; two falls of 0.5 s reach 0, and 0.1 s more climbs back to
    // 0.2.
    const float steps[] = {0.15f, 0.25f, 0.5f, 0.5f, 0.1f};
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.2f};
    for (int i = 0; i < 5; ++i) {
      w->Update(steps[i]);
      EXPECT_NEAR(w->GetFadeState(), expected[i], 1e-5) << "step " << i;
    }
  }
}

}  // namespace
