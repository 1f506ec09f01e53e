#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/app/tip_fixture.h"
#include "orvex/gui/a_guiwidgetfactory.h"

namespace {

using apptest::TipTest;

// A hint button whose click a test can call as the GUI would.
class DirectHintButton : public HintButton {
 public:
  using HintButton::HintButton;
  void click() {
    GUI::MouseEventArgs args(this);
    OnMouseClick(args);
  }
};

// The panel in a room with hints; the title out of the way. The state stays the title's,
// so that the frames run the GUI and not the level's update.
class HintButtonTest : public TipTest {
 protected:
  void SetUp() override {
    TipTest::SetUp();
    widget("title_screen")->SetVisible(false);
    app->mPanelWidget->SetVisible(true);
    button = static_cast<HintButton*>(widget("panel", "btn_hint"));
    app->mActiveRoom = hintRoom("study");
    app->mHintsCount = 5;
  }
  void TearDown() override { app->mActiveRoom = nullptr; }

  // A click of 3 frames of 0.125 s, fired by the release in the last one.
  void press() {
    aRect r = button->GetScreenRect();
    input.cursor = {r.x + r.width / 2, r.y + r.height / 2};
    tick(0.125);
    input.pressButtons(1);
    tick(0.125);
    input.releaseButtons(1);
    tick(0.125);
  }
  int hintsShown() { return int(std::count(events.begin(), events.end(), "hint study")); }

  HintButton* button = nullptr;
};

TEST_F(HintButtonTest, BothClassesComeFromTheScriptByTheirKeysAndKnowTheirClass) {
  ASSERT_TRUE(button->IsClassA("HintButton"));
  EXPECT_STREQ(button->GetClassName(), "HintButton");
  auto* evidence = static_cast<PanelButton*>(widget("panel", "btn_evidroom"));
  ASSERT_TRUE(evidence->IsClassA("PanelButton"));
  EXPECT_STREQ(evidence->GetClassName(), "PanelButton");
  for (GUI::Widget* w : {static_cast<GUI::Widget*>(button), static_cast<GUI::Widget*>(evidence)}) {
    EXPECT_TRUE(w->IsClassA("ImageButton"));
    EXPECT_TRUE(w->IsClassA("ButtonBase"));
    EXPECT_FALSE(w->IsClassA("CrossButton"));
  }
  EXPECT_FALSE(button->IsClassA("PanelButton"));
  EXPECT_FALSE(evidence->IsClassA("HintButton"));
  EXPECT_TRUE(GUI::WidgetFactory::Instance().IsRegistered("HINTBUTTON")) << "keys compare without case";
  EXPECT_TRUE(GUI::WidgetFactory::Instance().IsRegistered("panelbutton"));
}

TEST_F(HintButtonTest, TheButtonShowsTheHintsLeftAndIsEnabledOnlyWithHintsInARoomThatGivesThem) {
  GUI::Widget* count = widget("panel", "hint_count");
  ASSERT_EQ(button->GetTextWidget(), count);
  EXPECT_FALSE(count->IsShown(true)) << "drawn by the button, not by the tree";
  struct Case {
    const char* what;
    int hints;
    bool inRoom;
    HintsPermission permission;
    bool enabled;
  } cases[] = {
      {"hints, enabled", 3, true, HINTS_ENABLED, true},
      {"no hints left", 0, true, HINTS_ENABLED, false},
      {"nothing left to hint", 3, true, HINTS_DISABLED, false},
      {"a room without hints", 3, true, HINTS_DISABLED_HERE, false},
      {"the map", 3, false, HINTS_ENABLED, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->mHintsCount = c.hints;
    hintRoom("study")->permission = c.permission;
    app->mActiveRoom = c.inRoom ? hintRoom("study") : nullptr;
    tick();
    EXPECT_EQ(button->IsEnabled(true), c.enabled);
    EXPECT_EQ(count->GetText(), std::to_wstring(c.hints));
  }
}

// The guard counts from the last accepted click: a click 0.5 s after it is swallowed.
TEST_F(HintButtonTest, ClicksLessThanASecondAfterTheLastAcceptedOneAreSwallowed) {
  struct Case {
    double gap;
    int hints;
  } cases[] = {{0.5, 1}, {0.875, 1}, {1.0, 2}, {1.5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    app->mHintsCount = 5;
    events.clear();
    wait(1.0);
    press();
    ASSERT_EQ(hintsShown(), 1);
    // The next release comes `gap` after this one: the waiting frames and the click's own.
    wait(c.gap - 0.375);
    press();
    EXPECT_EQ(hintsShown(), c.hints);
    EXPECT_EQ(app->mHintsCount, 5 - c.hints);
  }
}

TEST_F(HintButtonTest, TheFirstClickIsAcceptedOnlyOnceTheButtonHasExistedForASecond) {
  press();
  EXPECT_EQ(hintsShown(), 0) << "a quarter second after the loading frame";
  wait(0.5);
  press();
  EXPECT_EQ(hintsShown(), 1);
}

TEST_F(HintButtonTest, ADisabledButtonTakesNoClick) {
  wait(1.0);
  app->mHintsCount = 0;
  press();
  EXPECT_EQ(hintsShown(), 0);
  EXPECT_EQ(app->mHintsCount, 0);
  app->mHintsCount = 2;
  hintRoom("study")->permission = HINTS_DISABLED;
  press();
  EXPECT_EQ(hintsShown(), 0);
}

// The GUI gives no click to a disabled widget, and a button whose room answers
// HINTS_DISABLED_HERE is disabled: the tip that explains it never shows to the player.
// Only a click handed to the button directly reaches it.
TEST_F(HintButtonTest, TheHintsDisabledHereTipNeverShowsThroughTheGuiOnlyToADirectClick) {
  for (bool onMap : {true, false}) {
    SCOPED_TRACE(onMap ? "the map" : "a room without hints");
    hintRoom("study")->permission = HINTS_DISABLED_HERE;
    app->mActiveRoom = onMap ? nullptr : hintRoom("study");
    wait(1.0);
    press();
    EXPECT_FALSE(button->IsEnabled(true));
    EXPECT_FALSE(tips->IsAnyTipShowed());
    EXPECT_EQ(tip("hints_disabled_here").mTimesRemain, 1u);
    EXPECT_EQ(hintsShown(), 0);
  }

  auto* direct = new DirectHintButton("direct");
  app->mPanelWidget->AddChildWidget(direct);
  direct->SetAreaRect(aRect(100, 600, 40, 40));
  auto* count = new GUI::StaticText("direct_count");
  direct->AddChildWidget(count);
  count->SetAreaRect(aRect(10, 20, 20, 10));
  direct->Initialize();
  app->mActiveRoom = nullptr;
  direct->click();
  ASSERT_TRUE(tips->IsAnyTipShowed());
  EXPECT_EQ(tip("hints_disabled_here").mTimesRemain, 0u);
  // At the count's centre (120, 625): quarter 2, the balloon above it.
  EXPECT_EQ(balloon->GetX(), 120 - 30);
  EXPECT_EQ(balloon->GetY(), 625 - 100);
  EXPECT_EQ(text->GetText(), L"AA");
  tips->HideAllTips();
  direct->click();
  EXPECT_FALSE(tips->IsAnyTipShowed()) << "once a level, as its limit says";
}

TEST_F(HintButtonTest, APulseRunsTwoSecondsRepeatsWhileOnAndFinishesWhenSwitchedOff) {
  auto* evidence = static_cast<PanelButton*>(widget("panel", "btn_evidroom"));
  EXPECT_FALSE(evidence->IsBlinking());
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), -1.0f);
  evidence->SetBlinking(true);
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), 0.0f);
  tick(0.125);
  evidence->SetBlinking(true);
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), 0.125f) << "a running pulse is not restarted";
  wait(1.875);
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), 0.0f) << "the next pulse";
  wait(0.5);
  evidence->SetBlinking(false);
  EXPECT_FALSE(evidence->IsBlinking());
  wait(1.375);
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), 1.875f) << "the pulse runs on";
  tick(0.125);
  EXPECT_FLOAT_EQ(evidence->GetBlinkingElapsed(), -1.0f);
}

// The white 40 x 40 picture at (60, 720) on black: at p = 0 the copy lies on it; at p = 1
// it is 50 x 50 at half alpha around it; a disabled button draws no pulse.
TEST_F(HintButtonTest, ThePulseCopyGrowsCentredOnTheButtonAndFadesAndNotWhenDisabled) {
  auto* evidence = static_cast<PanelButton*>(widget("panel", "btn_evidroom"));
  evidence->SetBlinking(true);
  std::vector<uint32_t> frame = drawFrame(evidence);
  EXPECT_EQ(at(frame, 60, 720), 0xFFFFFFFFu);
  EXPECT_EQ(at(frame, 58, 740), 0xFF000000u) << "p = 0: no larger than the button";
  wait(1.0);
  ASSERT_FLOAT_EQ(evidence->GetBlinkingElapsed(), 1.0f);
  frame = drawFrame(evidence);
  for (auto [x, y] : {std::pair{57, 740}, std::pair{102, 740}, std::pair{80, 717}, std::pair{80, 762}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_TRUE(gltest::near(at(frame, x, y), 0xFF808080u, 2)) << std::hex << at(frame, x, y);
  }
  EXPECT_EQ(at(frame, 54, 740), 0xFF000000u) << "5 px to each side, no more";
  evidence->SetEnabled(false);
  frame = drawFrame(evidence);
  EXPECT_EQ(at(frame, 57, 740), 0xFF000000u);
}

}  // namespace
