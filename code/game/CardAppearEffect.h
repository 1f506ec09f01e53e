// The one clue card shown large over the screen. In play a newly earned card rises from the
// bottom edge to the middle, turning over and growing while the screen darkens (one second);
// in the card room a card flies from its slot to the display place and grows to full size
// (a quarter of a second). The show draws only when the widget it is bound to (or the card
// room's popup) draws, so that it lies at the right depth among the interface.
#pragma once

#include "orvex/kernel/a_types.h"

class ClueCard;

namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

namespace CardAppearEffect {

// Each starts its show from the beginning; a different card frees the previous one's large
// picture first. A null card ends any show.
void ShowInGame(ClueCard* card);
void ShowInCardRoom(ClueCard* card, const aRect& tableRect);
void ShowNothing();
// The card of the running show, or null.
ClueCard* GetActiveCard();

// One frame step, whatever the game's state. The time the large picture took to load is
// taken out of the following steps.
void Update(float elapsed);
void Render();
// Draws the show before w draws itself, with w laid over the whole screen. Null unbinds
// (the game does so before its interface goes).
void SubscribeForRender(GUI::Widget* w);

}  // namespace CardAppearEffect
