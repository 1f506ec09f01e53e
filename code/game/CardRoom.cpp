/*
 * Ties three lists together: the unlock order read from the level, the cards earned so far, and
 * the slot widgets found in the interface. A slot's tag is an index into m_cards, so cards fill
 * the slots in the order they were earned. Saves hold only card names, and loading builds the
 * cards anew from them. The appearance effect and the application also point at these cards, so
 * every deletion goes through DeleteUnlockedCards.
 */
#include "game/CardRoom.h"

#include <algorithm>

#include "game/CardAppearEffect.h"
#include "game/ClueCard.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/SpyRoom.h"
#include "orvex/file/a_optionsfile.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guiwidget.h"

namespace {

const char* const kCardsGroup = "cards";
const char* const kSection = "CardsOrder";

// "+room.item": the room up to the first full stop, the item after it, neither empty.
bool ParseCondition(const std::string& word, std::pair<std::string, std::string>& condition) {
  // The search starts after the plus sign. "+hall.lamp" finds the stop at 5 and gives "hall" and
  // "lamp"; "+hall.a.b" gives the item "a.b"; "+.lamp" and "+hall." are refused.
  const size_t dot = word.find('.', 1);
  if (dot == std::string::npos || dot == 1 || dot + 1 == word.size()) return false;
  condition = {word.substr(1, dot - 1), word.substr(dot + 1)};
  return true;
}

// The widget's rectangle on the screen.
aRect ScreenRect(GUI::Widget* w) {
  return aRect(short(w->ClientToScreenX()), short(w->ClientToScreenY()), (unsigned short)w->GetWidth(),
               (unsigned short)w->GetHeight());
}

}  // namespace

CardRoom::CardRoom() : Room("#card_room") {
  mApp->mImageMan->LoadImages("data:images/cluecards/ImageList.txt", kCardsGroup);
  m_imgCardBack = mApp->mImageMan->GetImage("back", kCardsGroup);
  m_roomWidget = FindWidget(mApp->mGuiServer ? mApp->mGuiServer->GetRoot() : nullptr, "card_room");
  for (unsigned i = 0; m_roomWidget && i < m_roomWidget->GetChildCount(); ++i) {
    GUI::Widget* child = m_roomWidget->GetChildByIndex(i);
    // Tag 1 marks a child as a slot, and the tag is then overwritten with the slot's index,
    // counted from 0 in child order. The scan therefore relies on tags as the interface file set
    // them.
    if (child->GetTag() != 1) continue;
    child->SetTag(int(m_slotsList.size()));
    child->SetRenderNotifyEnabled(true);
    child->SubscribeEvent(GUI::Widget::EventEndRender, GUI::Subscriber(&CardRoom::HandleSlotEndRender, this));
    child->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&CardRoom::HandleSlotClick, this));
    m_slotsList.push_back(child);
  }
  m_popup = FindWidget(m_roomWidget, "popup");
  if (m_popup) {
    m_popup->SetRenderNotifyEnabled(true);
    m_popup->SubscribeEvent(GUI::Widget::EventEndRender, GUI::Subscriber(&CardRoom::HandlePopupEndRender, this));
    m_popup->SubscribeEvent(GUI::Widget::EventClick, GUI::Subscriber(&CardRoom::HandlePopupClick, this));
  }
}

CardRoom::~CardRoom() { DeleteUnlockedCards(); }

void CardRoom::LoadResources(aOptionsFile& level) {
  Room::LoadResources(level);
  m_imgBack = mApp->mImageMan->GetImage("background", mName);
  ReadCardsOrder(level);
}

void CardRoom::ReadCardsOrder(aOptionsFile& level) {
  m_cardsOrder.clear();
  // Without the section the order stays empty and no room can earn a card.
  if (!level.goSectionByName(kSection)) return;
  std::vector<std::string> keys;
  for (level.firstKeyInCurrentSection(); !level.isEndOfKeysInCurrentSection(); level.nextKeyInCurrentSection())
    keys.push_back(level.getCurrentKeyNameInCurrentSection());
  // The key names are gathered first, so the walk over the section does not depend on where
  // getList leaves the reader.
  for (const std::string& key : keys) {
    OrderedCard card;
    card.Name = key;
    level.getList(&card.RoomsList, kSection, key);
    // Splits one mixed list in two: "hall" and "+attic.lamp" leave "hall" in RoomsList and put the
    // pair attic, lamp into Conditions. A malformed condition is logged and dropped, so it does
    // not hold the card back.
    for (auto it = card.RoomsList.begin(); it != card.RoomsList.end();) {
      if (it->empty() || (*it)[0] != '+') {
        ++it;
        continue;
      }
      std::pair<std::string, std::string> condition;
      if (ParseCondition(*it, condition))
        card.Conditions.push_back(condition);
      else
        a_log("CardRoom::LoadResources - condition error '%s'", it->c_str());
      it = card.RoomsList.erase(it);
    }
    m_cardsOrder.push_back(std::move(card));
  }
}

void CardRoom::Reset() {
  Room::Reset();
  DeleteUnlockedCards();
}

// The order matters: ShowNothing unloads the large picture of the card on show, so that card must
// still exist when it is called.
void CardRoom::DeleteUnlockedCards() {
  // The appearance effect or the game's waiting card may hold one of them.
  CardAppearEffect::ShowNothing();
  m_activeCard = nullptr;
  if (mApp) mApp->mUnlockedCard = nullptr;
  for (ClueCard* card : m_cards) delete card;
  m_cards.clear();
}

void CardRoom::Enter(aSound* snd) {
  Room::Enter(snd);
  if (m_roomWidget) m_roomWidget->SetVisible(true);
  if (m_popup) m_popup->SetVisible(false);
  m_activeCard = nullptr;
  if (m_cards.empty()) mApp->PushMessage("msgbox_text", MSG_CLOSE, std::string("card_room_empty"), nullptr, nullptr);
}

void CardRoom::Exit(aSound* snd) {
  Room::Exit(snd);
  if (m_roomWidget) m_roomWidget->SetVisible(false);
  // Frees the large picture on leaving; m_activeCard is cleared at the next Enter.
  CardAppearEffect::ShowNothing();
}

void CardRoom::Render() {
  if (m_imgBack) m_imgBack->draw(179, 0, 0xFFFFFFFF);
}

// Takes the first entry that lists the room, is not yet earned and has all its conditions met, so
// one call earns at most one card. A later entry for the same room can be earned by a later call.
// The caller gets a pointer it must not delete.
ClueCard* CardRoom::UnlockCard(const std::string& roomName) {
  for (const OrderedCard& entry : m_cardsOrder) {
    if (std::find(entry.RoomsList.begin(), entry.RoomsList.end(), roomName) == entry.RoomsList.end()) continue;
    if (std::any_of(m_cards.begin(), m_cards.end(), [&](ClueCard* c) { return c->GetName() == entry.Name; }))
      continue;
    // An entry without conditions passes at once. A condition naming an unknown room or item
    // counts as unmet.
    const bool met = std::all_of(entry.Conditions.begin(), entry.Conditions.end(), [this](const auto& condition) {
      Room* room = mApp->FindRoom(condition.first);
      // The type check must come before the cast to SpyRoom below.
      if (!room || !room->IsRoomA(ROOM_SPY)) return false;
      SpyRoom::Item* item = static_cast<SpyRoom*>(room)->FindItemByName(condition.second, true);
      return item && item->IsCompleted();
    });
    if (!met) continue;
    m_cards.push_back(new ClueCard(entry.Name, mApp->mImageMan->GetImage(entry.Name, kCardsGroup), m_imgCardBack));
    return m_cards.back();
  }
  return nullptr;
}

void CardRoom::SaveSelf(SaveLoadSystem* sl, SaveWriter& out) {
  // LoadSelf reads in this same order: the count, the names, then the base room's data.
  PutValue(out, uint32_t(m_cards.size()));
  for (ClueCard* card : m_cards) PutValue(out, card->GetName());
  Room::SaveSelf(sl, out);
}

bool CardRoom::LoadSelf(SaveLoadSystem* sl, SaveReader& in) {
  // Loaded cards replace the present ones. If a name cannot be read, the load fails and the cards
  // read before it stay in the list.
  DeleteUnlockedCards();
  uint32_t count = 0;
  // Each name takes at least its 0 byte.
  if (!GetCount(in, count, 1)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    std::string name;
    if (!GetValue(in, name)) return false;
    m_cards.push_back(new ClueCard(name, mApp->mImageMan->GetImage(name, kCardsGroup), m_imgCardBack));
  }
  return Room::LoadSelf(sl, in);
}

// With two cards earned, tags 0 and 1 give a card and tag 2 gives null. The card on show is left
// out too, so its slot looks empty and ignores clicks while the card is in the middle.
ClueCard* CardRoom::SlotCard(GUI::Widget* slot) const {
  if (!slot || slot->GetTag() < 0 || size_t(slot->GetTag()) >= m_cards.size()) return nullptr;
  ClueCard* card = m_cards[size_t(slot->GetTag())];
  return card == m_activeCard ? nullptr : card;
}

bool CardRoom::HandleSlotEndRender(const GUI::EventArgs& e) {
  GUI::Widget* slot = EventWidget(e);
  ClueCard* card = SlotCard(slot);
  if (!card) return true;
  const aRect rect = ScreenRect(slot);
  card->RenderPreview(rect, 0xFFFFFFFF);
  // The active slot gets a second, additive pass in faint yellow as a highlight. The blend mode
  // has to go back to normal, or whatever is drawn next would be added as well.
  if (mApp->mGuiServer && mApp->mGuiServer->GetActiveWidget() == slot) {
    aGraphServer* gs = aGraphServer::GetInstance();
    if (gs) gs->setBlendMode(BLEND_ADD);
    card->RenderPreview(rect, 0x40FFFF00);
    if (gs) gs->setBlendMode(BLEND_NORMAL);
  }
  return true;
}

bool CardRoom::HandleSlotClick(const GUI::EventArgs& e) {
  GUI::Widget* slot = EventWidget(e);
  ClueCard* card = SlotCard(slot);
  if (!card) return true;
  m_activeCard = card;
  CardAppearEffect::ShowInCardRoom(card, ScreenRect(slot));
  // The popup's end-render event is what draws the flying card in this room, so the popup must be
  // visible for the card to be seen.
  if (m_popup) m_popup->SetVisible(true);
  return true;
}

bool CardRoom::HandlePopupEndRender(const GUI::EventArgs&) {
  CardAppearEffect::Render();
  return true;
}

bool CardRoom::HandlePopupClick(const GUI::EventArgs&) {
  CardAppearEffect::ShowNothing();
  // Gives the card back to its slot, since SlotCard no longer skips it.
  m_activeCard = nullptr;
  if (m_popup) m_popup->SetVisible(false);
  return true;
}
