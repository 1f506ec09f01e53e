// The card appearance effect drawn over a white frame and read back: the in-game show's
// darkening, rise and half turn, the card room's flight from a slot, and the binding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "game/fixtures/cards/cards_fixture.h"
#include "orvex/gui/a_guiwidget.h"

namespace cardstest {
namespace {

class CardAppearEffectTest : public CardsTest {
 protected:
  void SetUp() override {
    CardsTest::SetUp();
    loadLevel("[CardsOrder]\nletter=study\nring=study\n");
    card = cards->UnlockCard("study");
    ASSERT_NE(card, nullptr);
  }
  // One frame of the show alone over white.
  void draw() {
    aGraphServer* gs = aGraphServer::GetInstance();
    ASSERT_TRUE(gs->beginScene());
    gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    CardAppearEffect::Render();
    ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, w, h));
    gs->endScene();
  }
  uint32_t at(int x, int y) const { return frame[size_t(y) * size_t(w) + size_t(x)] | 0xFF000000u; }
  // White under black at alpha a.
  static uint32_t dimmed(float a) { return screentest::blend(0xFF000000u, 0xFFFFFFFFu, a); }

  ClueCard* card = nullptr;
  std::vector<uint32_t> frame;
  int w = 0, h = 0;
};

TEST_F(CardAppearEffectTest, TheInGameShowRisesTurnsAndDarkensOverOneSecond) {
  CardAppearEffect::ShowInGame(card);
  draw();
  EXPECT_TRUE(screentest::near(at(512, 384), 0xFFFFFFFF)) << "no darkening, the card at scale 0";
  EXPECT_TRUE(screentest::near(at(512, 767), 0xFFFFFFFF));

  // A quarter in: the back, low on the screen.
  CardAppearEffect::Update(0.25f);
  draw();
  const int yQuarter = int(768 - 384 * std::sin(0.25 * M_PI / 2));
  EXPECT_TRUE(screentest::near(at(512, yQuarter), kBlue, 8)) << "the back rises from the bottom edge";

  // Half way: edge-on, nothing of the card shows, the screen at alpha 0.3.
  CardAppearEffect::Update(0.25f);
  draw();
  for (int y : {384, int(768 - 384 * std::sin(M_PI / 4)), 700})
    EXPECT_TRUE(screentest::near(at(512, y), dimmed(0.3f), 4)) << "y " << y;

  // A long step ends the show and holds it: upright, front up, in the middle, alpha 0.6.
  CardAppearEffect::Update(2.0f);
  draw();
  EXPECT_TRUE(screentest::near(at(512, 384), kRed, 8));
  EXPECT_TRUE(screentest::near(at(414, 237), kRed, 8)) << "the front's full 200 x 300 about the centre";
  EXPECT_TRUE(screentest::near(at(609, 531), kRed, 8));
  EXPECT_TRUE(screentest::near(at(408, 384), dimmed(0.6f), 4));
  EXPECT_TRUE(screentest::near(at(512, 230), dimmed(0.6f), 4));
  CardAppearEffect::Update(1.0f);
  std::vector<uint32_t> held = frame;
  draw();
  EXPECT_EQ(frame, held);

  CardAppearEffect::ShowNothing();
  draw();
  EXPECT_TRUE(screentest::near(at(512, 384), 0xFFFFFFFF)) << "no card, nothing drawn";
  EXPECT_FALSE(card->IsLoaded());
}

// From a slot 50 wide for a card 200 wide: scale 0.25 at the slot's centre, full size at
// (601, 384) a quarter of a second later, with no darkening.
TEST_F(CardAppearEffectTest, TheCardRoomShowFliesFromTheSlotInAQuarterSecond) {
  CardAppearEffect::ShowInCardRoom(card, aRect(200, 600, 50, 75));
  draw();
  EXPECT_TRUE(screentest::near(at(225, 637), kRed, 8));
  EXPECT_TRUE(screentest::near(at(225 + 30, 637), 0xFFFFFFFF)) << "a quarter of the width";
  CardAppearEffect::Update(0.125f);
  draw();
  EXPECT_TRUE(screentest::near(at((225 + 601) / 2, (637 + 384) / 2), kRed, 8)) << "half way along the line";
  CardAppearEffect::Update(0.125f);
  draw();
  EXPECT_TRUE(screentest::near(at(601, 384), kRed, 8));
  EXPECT_TRUE(screentest::near(at(503, 384), kRed, 8));
  EXPECT_TRUE(screentest::near(at(496, 384), 0xFFFFFFFF));
}

// The large front is read once per show of a card; a new show of the same card restarts.
TEST_F(CardAppearEffectTest, ShowingTheSameCardAgainRestartsWithoutReloading) {
  CardAppearEffect::ShowInGame(card);
  CardAppearEffect::Update(2.0f);
  // The file goes: a reload would leave the card without its front.
  std::remove(content.file("gameres/images/cluecards/large/letter.jng").c_str());
  CardAppearEffect::ShowInGame(card);
  EXPECT_TRUE(card->IsLoaded());
  draw();
  EXPECT_TRUE(screentest::near(at(512, 384), 0xFFFFFFFF)) << "from the start again";
  CardAppearEffect::ShowInGame(nullptr);
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), nullptr);
  EXPECT_FALSE(card->IsLoaded());
}

TEST_F(CardAppearEffectTest, TheShowDrawsBeneathTheWidgetItIsBoundTo) {
  GUI::Widget* box = widget("msgbox_clue_card");
  GUI::Widget* other = widget("msgbox_text");
  EXPECT_EQ(box->GetAreaRect(), aRect(0, 0, 1024, 768)) << "the game binds its clue-card box";
  EXPECT_TRUE(box->IsRenderNotifyEnabled());
  auto connections = [](GUI::Widget* w) { return w->GetEvent(GUI::Widget::EventBeginRender)->GetConnectionCount(); };
  const size_t before = connections(box);
  CardAppearEffect::SubscribeForRender(box);
  EXPECT_EQ(connections(box), before) << "the same widget again changes nothing";
  CardAppearEffect::SubscribeForRender(other);
  EXPECT_EQ(connections(box), before - 1);
  EXPECT_EQ(connections(other), 1u);
  EXPECT_EQ(other->GetAreaRect(), aRect(0, 0, 1024, 768));

  // Drawn through the widget's begin-render.
  CardAppearEffect::ShowInGame(card);
  CardAppearEffect::Update(1.0f);
  aGraphServer* gs = aGraphServer::GetInstance();
  ASSERT_TRUE(gs->beginScene());
  gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
  GUI::WidgetEventArgs args(other);
  other->LaunchEvent(GUI::Widget::EventBeginRender, args);
  ASSERT_TRUE(gs->getDevice()->ReadBackBuffer(frame, w, h));
  gs->endScene();
  EXPECT_TRUE(screentest::near(at(512, 384), kRed, 8));
  CardAppearEffect::SubscribeForRender(box);
}

}  // namespace
}  // namespace cardstest
