// The card room: the unlock order read from "CardsOrder", which card a cleared room earns,
// the slots and the popup, and the saved card names.
#include <gtest/gtest.h>

#include "game/fixtures/cards/cards_fixture.h"
#include "orvex/gui/a_guiwidget.h"
#include "save_test_support.h"

namespace cardstest {
namespace {

using Conditions = std::list<std::pair<std::string, std::string>>;

class CardRoomTest : public CardsTest {
 protected:
  ClueCard* unlock(const std::string& room) { return cards->UnlockCard(room); }
  std::vector<std::string> names() {
    std::vector<std::string> n;
    for (ClueCard* c : cards->GetCards()) n.push_back(c->GetName());
    return n;
  }
  void clickSlot(int i) {
    GUI::WidgetEventArgs args(cards->GetSlots().at(size_t(i)));
    cards->HandleSlotClick(args);
  }
};

TEST_F(CardRoomTest, TheSlotsAreTheTaggedChildrenNumberedInOrder) {
  ASSERT_EQ(cards->GetSlots().size(), 2u);
  EXPECT_EQ(cards->GetSlots()[0]->GetName(), "slot_a");
  EXPECT_EQ(cards->GetSlots()[1]->GetName(), "slot_b");
  EXPECT_EQ(cards->GetSlots()[0]->GetTag(), 0);
  EXPECT_EQ(cards->GetSlots()[1]->GetTag(), 1);
  EXPECT_TRUE(cards->GetSlots()[1]->IsRenderNotifyEnabled());
  EXPECT_EQ(widget("card_room", "label")->GetTag(), 0) << "other tags stay as the script made them";
}

// Each key's value: rooms, and "+room.item" conditions; a malformed condition is logged and
// dropped, and a long name is taken whole.
TEST_F(CardRoomTest, CardsOrderParsesRoomsAndConditions) {
  const std::string longRoom(60, 'r'), longItem(70, 'i');
  struct Case {
    const char* value;
    std::list<std::string> rooms;
    Conditions conditions;
    const char* logged;
  } cases[] = {
      {"study", {"study"}, {}, nullptr},
      {"study, kitchen  hall", {"study", "kitchen", "hall"}, {}, nullptr},
      {"study +kitchen.ring", {"study"}, {{"kitchen", "ring"}}, nullptr},
      {"+kitchen.ring.box, study", {"study"}, {{"kitchen", "ring.box"}}, nullptr},
      {"study +kitchen", {"study"}, {}, "condition error '+kitchen'"},
      {"study +.ring", {"study"}, {}, "condition error '+.ring'"},
      {"study +kitchen.", {"study"}, {}, "condition error '+kitchen.'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    markLog();
    loadLevel(std::string("[CardsOrder]\nletter=") + c.value + "\n");
    ASSERT_EQ(cards->GetCardsOrder().size(), 1u);
    const CardRoom::OrderedCard& card = cards->GetCardsOrder().front();
    EXPECT_EQ(card.Name, "letter");
    EXPECT_EQ(card.RoomsList, c.rooms);
    EXPECT_EQ(card.Conditions, c.conditions);
    if (c.logged)
      EXPECT_TRUE(logged(std::string("CardRoom::LoadResources - ") + c.logged));
    else
      EXPECT_FALSE(logged("condition error"));
  }

  // Names longer than fifty characters are neither cut nor overflowed.
  loadLevel("[CardsOrder]\nletter=study +" + longRoom + "." + longItem + "\nring=hall\n");
  ASSERT_EQ(cards->GetCardsOrder().size(), 2u) << "keys in file order";
  EXPECT_EQ(cards->GetCardsOrder().front().Conditions, (Conditions{{longRoom, longItem}}));
  EXPECT_EQ(cards->GetCardsOrder().back().Name, "ring");

  loadLevel("[Room.study]\n");
  EXPECT_TRUE(cards->GetCardsOrder().empty()) << "a level without the section has no order";
}

TEST_F(CardRoomTest, AClearedRoomUnlocksTheFirstCardWhoseConditionsHold) {
  ConditionRoom* kitchen = spyRoom("kitchen");
  kitchen->addItem("ring", false);
  spyRoom("study");
  loadLevel("[CardsOrder]\nletter=study +kitchen.ring\nnote=study\nring=kitchen\nmap=hall +attic.map\n"
            "diary=hall +study.pen\n");

  EXPECT_EQ(unlock("library"), nullptr) << "a room named by no card";
  EXPECT_EQ(unlock("kitchen")->GetName(), "ring") << "the condition's room is not the card's room";
  EXPECT_EQ(unlock("study")->GetName(), "note") << "the ring is not complete: the letter waits";
  EXPECT_EQ(unlock("study"), nullptr) << "note is taken, the letter still waits";
  kitchen->complete("ring");
  EXPECT_EQ(unlock("Study"), nullptr) << "room names compare with case";
  EXPECT_EQ(unlock("study")->GetName(), "letter");
  EXPECT_EQ(unlock("study"), nullptr) << "one card once";
  EXPECT_EQ(unlock("hall"), nullptr) << "a condition room that does not exist, an item not in the list";
  EXPECT_EQ(unlock("#card_room"), nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"ring", "note", "letter"})) << "in unlock order";
  // A condition that names a room that is no hidden-object room fails too.
  loadLevel("[CardsOrder]\nmap=hall +#evidence_room.map\n");
  EXPECT_EQ(unlock("hall"), nullptr);
}

// A card named by no picture of the group still comes (a typo in the order, or a save from
// other content): it draws nothing where its preview would be.
TEST_F(CardRoomTest, ACardWithoutAPictureIsLoggedAndDrawsNothing) {
  loadLevel("[CardsOrder]\nnopicture=study\n");
  markLog();
  ClueCard* card = unlock("study");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(logged("ClueCard - card 'nopicture' has no preview picture"));
  EXPECT_EQ(card->GetWidth(), 200) << "the back is there";
  ASSERT_TRUE(aGraphServer::GetInstance()->beginScene());
  card->RenderPreview(aRect(0, 0, 50, 50), 0xFFFFFFFF);
  card->Render(512, 384, 1, 1, 0, 0, 0, 0xFFFFFFFF);
  aGraphServer::GetInstance()->endScene();

  ClueCard bare("bare", nullptr, nullptr);
  EXPECT_EQ(bare.GetWidth(), 0);
}

// Saving cards a, bc and d: the count in four little-endian bytes, the names each with its
// 0 byte, then the room's visit count.
TEST_F(CardRoomTest, TheSaveHoldsTheCardNamesInSlotOrder) {
  loadLevel("[CardsOrder]\na=study\nbc=study\nd=study\n");
  for (int i = 0; i < 3; ++i) ASSERT_NE(unlock("study"), nullptr);
  const std::string golden = savetest::hexBytes("03000000 6100 626300 6400 00000000");
  EXPECT_EQ(saved(cards), golden);

  cards->Reset();
  ASSERT_TRUE(cards->GetCards().empty());
  ASSERT_TRUE(load(cards, golden));
  EXPECT_EQ(names(), (std::vector<std::string>{"a", "bc", "d"}));
  EXPECT_EQ(saved(cards), golden);

  // Damage fails the load: a count beyond the bytes, a name without its 0 byte, no visits.
  for (const char* damaged : {"FFFFFFFF 6100", "01000000 6162", "01000000 6100", "020000"}) {
    SCOPED_TRACE(damaged);
    EXPECT_FALSE(load(cards, savetest::hexBytes(damaged)));
  }
}

// The effect and the game's waiting card may hold a card when the cards go (a new game, a
// saved game loaded): both let go first.
TEST_F(CardRoomTest, ResetAndLoadEndTheShowOfACardTheyDelete) {
  loadLevel("[CardsOrder]\nletter=study\nring=study\n");
  for (auto drop : {+[](CardRoom* r) { r->Reset(); },
                    +[](CardRoom* r) { ASSERT_TRUE(load(r, savetest::hexBytes("00000000 00000000"))); }}) {
    ClueCard* card = unlock("study");
    ASSERT_NE(card, nullptr);
    CardAppearEffect::ShowInGame(card);
    app->mUnlockedCard = card;
    drop(cards);
    EXPECT_EQ(CardAppearEffect::GetActiveCard(), nullptr);
    EXPECT_EQ(app->mUnlockedCard, nullptr);
    EXPECT_TRUE(cards->GetCards().empty());
    CardAppearEffect::Update(0.1f);
  }
}

TEST_F(CardRoomTest, SlotsOpenTheirCardsInThePopup) {
  GUI::Widget* popup = widget("card_room", "popup");
  loadLevel("[CardsOrder]\nletter=study\nring=study\n");
  cards->Enter(nullptr);
  EXPECT_EQ(front(), "msgbox_text") << "nothing unlocked yet";
  EXPECT_EQ(widget("msgbox_text", "text")->GetText(), L"No cards yet");
  app->mOpenMsgs.clear();
  cards->Exit(nullptr);

  ClueCard* letter = unlock("study");
  cards->Enter(nullptr);
  EXPECT_TRUE(app->mOpenMsgs.empty());
  EXPECT_TRUE(widget("card_room")->IsShown(true));
  clickSlot(1);
  EXPECT_EQ(cards->GetActiveCard(), nullptr) << "an empty slot";
  EXPECT_FALSE(popup->IsShown(true));
  clickSlot(0);
  EXPECT_EQ(cards->GetActiveCard(), letter);
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), letter);
  EXPECT_TRUE(popup->IsShown(true));
  EXPECT_TRUE(letter->IsLoaded()) << "the large front while it shows";
  clickSlot(0);
  EXPECT_EQ(cards->GetActiveCard(), letter) << "the card shown large";
  ClueCard* ring = unlock("study");
  clickSlot(1);
  EXPECT_EQ(cards->GetActiveCard(), ring) << "another card switches at once";
  EXPECT_FALSE(letter->IsLoaded());

  GUI::WidgetEventArgs args(popup);
  cards->HandlePopupClick(args);
  EXPECT_EQ(cards->GetActiveCard(), nullptr);
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), nullptr);
  EXPECT_FALSE(popup->IsShown(true));

  clickSlot(0);
  cards->Exit(nullptr);
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), nullptr) << "leaving ends the show";
  EXPECT_FALSE(widget("card_room")->IsShown(true));
  cards->Enter(nullptr);
  EXPECT_EQ(cards->GetActiveCard(), nullptr);
  EXPECT_FALSE(popup->IsShown(true));
  EXPECT_TRUE(cards->IsTimePaused());
}

}  // namespace
}  // namespace cardstest
