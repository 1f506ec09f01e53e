/*
 * Holds a single show in file-wide variables, so starting a new one replaces the last. ShowInGame
 * and ShowInCardRoom pick the card, the end points and a draw function; Update moves the progress
 * from 0 to 1, and Render turns that progress into a pose.
 */
#include "game/CardAppearEffect.h"

#include <cmath>

#include "game/ClueCard.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_gdi.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/kernel/a_time.h"

namespace CardAppearEffect {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kScreenW = 1024, kScreenH = 768;

ClueCard* card = nullptr;
void (*cardRenderFunc)() = nullptr;
float startX = 0, startY = 0, startScale = 0;
float endX = 0, endY = 0;
// Progress per second: 1 makes a show last one second, 4 a quarter of a second.
float timeMultiplier = 0;
float elapsed = 0;
float cardLoadTime = 0;
GUI::Widget* boundWidget = nullptr;
GUI::Event::Connection* connection = nullptr;

aGDI& drawer() {
  static aGDI gdi;
  return gdi;
}

void SetActiveCard(ClueCard* c) {
  // Showing the same card again keeps its loaded picture and only restarts the motion.
  if (c == card) return;
  if (card) card->Unload();
  card = c;
  if (!card) return;
  aTime watch(false);
  watch.start();
  card->Load();
  cardLoadTime = watch.GetElapsedTime();
}

void RenderInGame() {
  const float e = elapsed;
  drawer().SetColor(unsigned(D3DXCOLOR(0, 0, 0, 0.6f * e)));
  drawer().Rect(0, 0, kScreenW, kScreenH, true);
  // The sine makes the rise fast at first and slow at the end: at half time p is about 0.71 and y
  // about 496, on the way from 768 to 384. The turn runs from pi to two pi, so the back shows
  // first and the front after the halfway point.
  const float p = std::sin(e * kPi / 2);
  card->Render(kScreenW / 2 + (endX - kScreenW / 2) * p, kScreenH + (endY - kScreenH) * p, e, e, (1 - e) * (-kPi / 2),
               0, kPi + e * kPi, 0xFFFFFFFF);
}

void RenderInCardRoom() {
  const float e = elapsed;
  const float scale = startScale + (1 - startScale) * e;
  card->Render(startX + (endX - startX) * e, startY + (endY - startY) * e, scale, scale, 0, 0, 0, 0xFFFFFFFF);
}

bool OnWidgetBeginRender(const GUI::EventArgs&) {
  Render();
  return true;
}

}  // namespace

void ShowInGame(ClueCard* c) {
  SetActiveCard(c);
  cardRenderFunc = RenderInGame;
  endX = kScreenW / 2;
  endY = kScreenH / 2;
  timeMultiplier = 1;
  elapsed = 0;
}

void ShowInCardRoom(ClueCard* c, const aRect& tableRect) {
  SetActiveCard(c);
  cardRenderFunc = RenderInCardRoom;
  startX = float(tableRect.x + tableRect.width / 2);
  startY = float(tableRect.y + tableRect.height / 2);
  endX = 601;
  endY = 384;
  // A card without a back has no size to grow from: it shows at full size at once.
  const int width = c ? c->GetWidth() : 0;
  startScale = width > 0 ? float(tableRect.width) / float(width) : 1.0f;
  timeMultiplier = 4;
  elapsed = 0;
}

void ShowNothing() { SetActiveCard(nullptr); }

ClueCard* GetActiveCard() { return card; }

void Update(float elapsed_) {
  if (!card) return;
  // With a load of 0.3 s, a step of 0.5 s advances the show by 0.2 s.
  if (elapsed_ >= cardLoadTime) {
    elapsed_ -= cardLoadTime;
    cardLoadTime = 0;
  }
  elapsed += timeMultiplier * elapsed_;
  // At 1 the final pose stays until the card is replaced or dismissed.
  if (elapsed > 1) elapsed = 1;
}

void Render() {
  if (card && cardRenderFunc) cardRenderFunc();
}

void SubscribeForRender(GUI::Widget* w) {
  // A second subscription to the same widget would draw the show twice.
  if (w == boundWidget) return;
  if (connection) connection->release();
  connection = nullptr;
  if (w) {
    w->SetPosition(0, 0);
    w->SetSize(unsigned(kScreenW), unsigned(kScreenH));
    w->SetRenderNotifyEnabled(true);
    connection = w->SubscribeEvent(GUI::Widget::EventBeginRender, GUI::Subscriber(&OnWidgetBeginRender));
  }
  boundWidget = w;
}

}  // namespace CardAppearEffect
