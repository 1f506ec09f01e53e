// The card room "#card_room": the clue cards earned so far lie in the slots of its
// interface; a click on a filled slot flies the card large into the middle, a click on the
// popup puts it back. The room keeps the level's unlock order ("CardsOrder"), decides which
// card a cleared room earns, owns the cards and saves their names. The clock stands still here.
#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/Room.h"

class aImage;
class ClueCard;

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

class CardRoom : public Room {
 public:
  // One key of "CardsOrder": the card, the rooms whose clearing can earn it and the items
  // (room, item) that must be complete first.
  struct OrderedCard {
    std::string Name;
    std::list<std::string> RoomsList;
    std::list<std::pair<std::string, std::string>> Conditions;
  };

  CardRoom();
  ~CardRoom() override;

  bool IsRoomA(Type type) const override { return type == ROOM_CARD; }
  void LoadResources(aOptionsFile& level) override;
  void Reset() override;
  void Enter(aSound* snd) override;
  void Exit(aSound* snd) override;
  void Render() override;
  bool IsTimePaused() const override { return true; }

  // The first card of the order that the cleared room earns now, or null; the room keeps it.
  ClueCard* UnlockCard(const std::string& roomName);

  const std::list<OrderedCard>& GetCardsOrder() const { return m_cardsOrder; }
  const std::vector<ClueCard*>& GetCards() const { return m_cards; }
  const std::vector<GUI::Widget*>& GetSlots() const { return m_slotsList; }
  ClueCard* GetActiveCard() const { return m_activeCard; }

  bool HandleSlotEndRender(const GUI::EventArgs& e);
  bool HandleSlotClick(const GUI::EventArgs& e);
  bool HandlePopupEndRender(const GUI::EventArgs& e);
  bool HandlePopupClick(const GUI::EventArgs& e);

 protected:
  bool LoadSelf(SaveLoadSystem* sl, SaveReader& in) override;
  void SaveSelf(SaveLoadSystem* sl, SaveWriter& out) override;
  // Ends any show of the cards (and forgets the game's waiting card) before they go.
  void DeleteUnlockedCards();
  void ReadCardsOrder(aOptionsFile& level);
  // The card of a slot widget that may be shown or clicked, or null.
  ClueCard* SlotCard(GUI::Widget* slot) const;

  GUI::Widget* m_roomWidget = nullptr;
  GUI::Widget* m_popup = nullptr;
  std::list<OrderedCard> m_cardsOrder;
  std::vector<ClueCard*> m_cards;
  std::vector<GUI::Widget*> m_slotsList;
  ClueCard* m_activeCard = nullptr;
  aImage* m_imgBack = nullptr;
  aImage* m_imgCardBack = nullptr;
};
