// The help a hidden-object room gives: the hint's star ring, the bonus item's balloon, the
// tips at fixed moments and the messages of found items.
#include <algorithm>
#include <cmath>
#include <cwchar>

#include "game/CrossButton.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/Profile.h"
#include "game/SpyObject.h"
#include "game/SpyRoom.h"
#include "game/TipManager.h"
#include "orvex/d3d/d3dx_math.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiwidget.h"
#include "orvex/locale/a_localeserver.h"
#include "orvex/util/a_random.h"

SpyRoom::BalloonLayout SpyRoom::mBalloonLayout;

namespace {

constexpr float HINT_SHOW_TIME = 4.0f;
constexpr float HINT_FADE_TIME = 0.4f;
constexpr float BONUS_ITEM_HINT_DELAY = 0.3f;
constexpr float NO_FOUNDS_LIMIT = 120.0f;
constexpr float PI = 3.14159265358979f;
// The ring's smallest radius and its star count there; one star more per 10 pixels.
constexpr float MIN_RING_RADIUS = 60.0f;
constexpr int MIN_RING_STARS = 9;
constexpr float RING_STARS_PER_PIXEL = 0.1f;
// Both bounds of a header's names, as the message texts are written.
constexpr size_t MAX_HEADER_NAME = 50;

const wchar_t kIfMark[] = L"#IF<";
const wchar_t kEndMark[] = L"#END";
constexpr size_t MARK_LENGTH = 4;

TipManager* Tips() { return TipManager::getSingletonPtr(); }

// The tip at the middle of a widget, in screen pixels.
void ShowTipAt(GUI::Widget* w, const char* tipName) {
  if (!w || !Tips()) return;
  const aRect r = w->GetScreenRect();
  Tips()->ShowTip(r.x + r.width / 2, r.y + r.height / 2, tipName, std::wstring());
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The hint

size_t SpyRoom::CollectHintObjects(std::vector<SpyObject*>* objects) const {
  size_t count = 0;
  for (const Item& item : mItemsToFound) {
    if (item.mBonus || item.IsCompleted()) continue;
    for (size_t i = 0; i < item.mObjects.size(); ++i) {
      // An object without a target can never be found, and stays in its item after the
      // item is completed.
      if (!item.mContainers[i] || item.mObjects[i]->GetVisible() == SpyObject::V_HIDDEN) continue;
      ++count;
      if (objects) objects->push_back(item.mObjects[i]);
    }
  }
  return count;
}

HintsPermission SpyRoom::GetHintsPermission() const {
  return CollectHintObjects(nullptr) ? HINTS_ENABLED : HINTS_DISABLED;
}

void SpyRoom::ShowHint() {
  std::vector<SpyObject*> candidates;
  if (!CollectHintObjects(&candidates)) return;
  SpyObject* pick = candidates[a_rand(unsigned(candidates.size()))];
  if (pick != mHintObj) {
    if (mHintObj) mHintObj->OnHint(false);
    mHintObj = pick;
    mHintObj->OnHint(true);
    mHintElapsed = 0;
  } else if (mHintElapsed >= HINT_SHOW_TIME - HINT_FADE_TIME) {
    // Fading out: back up the fade-in from the same brightness.
    mHintElapsed = HINT_SHOW_TIME - mHintElapsed;
  } else {
    mHintElapsed = HINT_FADE_TIME;
  }
}

void SpyRoom::UpdateHint(float elapsed) {
  if (!mHintObj) {
    mStarsAngle = 0;
    return;
  }
  mHintElapsed += elapsed;
  if (mHintElapsed < HINT_SHOW_TIME) {
    mStarsAngle += elapsed;
    return;
  }
  mHintObj->OnHint(false);
  mHintObj = nullptr;
}

void SpyRoom::FadeOutHint() {
  if (mHintObj && mHintElapsed < HINT_SHOW_TIME - HINT_FADE_TIME) mHintElapsed = HINT_SHOW_TIME - HINT_FADE_TIME;
}

void SpyRoom::RenderHint() {
  if (!mHintObj || !mHintStarImg) return;
  const D3DXVECTOR2 hotspot = mHintObj->GetHotspot(HST_HINT, false);
  const float dx = std::min(hotspot.x, mHintObj->GetWidth() - hotspot.x);
  const float dy = std::min(hotspot.y, mHintObj->GetHeight() - hotspot.y);
  const float radius = std::max(MIN_RING_RADIUS, std::sqrt(dx * dx + dy * dy));
  // Each star centred on its point of the circle.
  const float x = mHintObj->GetX() - float(mHintStarImg->getWidth() / 2) + hotspot.x;
  const float y = mHintObj->GetY() - float(mHintStarImg->getHeight() / 2) + hotspot.y;

  float alpha = 1;
  if (mHintElapsed >= HINT_SHOW_TIME - HINT_FADE_TIME)
    alpha = (HINT_SHOW_TIME - mHintElapsed) / HINT_FADE_TIME;
  else if (mHintElapsed < HINT_FADE_TIME)
    alpha = mHintElapsed / HINT_FADE_TIME;
  const unsigned color = alpha >= 1 ? 0xFFFFFFFFu : unsigned(D3DXCOLOR(1, 1, 1, alpha));

  // Counted, not stepped by a float angle up to 2π: the sum can fall just short of the end
  // and draw the first star a second time.
  const int count = int(float(MIN_RING_STARS) + (radius - MIN_RING_RADIUS) * RING_STARS_PER_PIXEL);
  const float step = 2 * PI / float(count);
  for (int i = 0; i < count; ++i) {
    const float a = mStarsAngle + step * float(i);
    mHintStarImg->drawf(x + radius * std::cos(a), y + radius * std::sin(a), color, nullptr, PI - a, nullptr);
  }
}

// ---------------------------------------------------------------------------------------
// The bonus item's balloon

bool SpyRoom::HandleBonusButtonMouseEnter(const GUI::EventArgs&) {
  mBonusItemHintDelay = 0;
  return true;
}

bool SpyRoom::HandleBonusButtonMouseMove(const GUI::EventArgs& e) {
  if (const auto* mouse = dynamic_cast<const GUI::MouseEventArgs*>(&e)) {
    mHintX = mouse->mouse_x;
    mHintY = mouse->mouse_y;
  }
  return true;
}

bool SpyRoom::HandleBonusButtonMouseLeave(const GUI::EventArgs&) {
  mBonusItemHintDelay = -1;
  if (mBonusItemHint) mBonusItemHint->SetVisible(false);
  return true;
}

void SpyRoom::ProcessBonusItemHint(float elapsed) {
  if (!mBonusItemHint || !mBonusItemButton || mBonusItemHint->IsShown(true) || mBonusItemHintDelay == -1) return;
  mBonusItemHintDelay += elapsed;
  if (mBonusItemHintDelay < BONUS_ITEM_HINT_DELAY) return;

  GUI::Widget* text = FindWidget(mBonusItemHint, "text");
  // The script's values are the layout; once opened the balloon holds its last place.
  if (!mBalloonLayout.captured) {
    mBalloonLayout.arrowX = mBonusItemHint->GetX();
    mBalloonLayout.arrowHeight = mBonusItemHint->GetY();
    mBalloonLayout.minHeight = int(mBonusItemHint->GetHeight());
    mBalloonLayout.textMargin = text ? text->GetY() : 0;
    mBalloonLayout.captured = true;
  }
  const int textHeight = text ? int(text->GetHeight()) : 0;
  const int height = std::max(mBalloonLayout.minHeight,
                              textHeight + 2 * mBalloonLayout.textMargin + mBalloonLayout.arrowHeight);
  mBonusItemHint->SetHeight(unsigned(height));
  // The arrow's tip points at the mouse.
  mBonusItemHint->SetPosition(mBonusItemButton->GetX() + mHintX - mBalloonLayout.arrowX,
                              mBonusItemButton->GetY() + mHintY - height);
  mBonusItemHint->MoveToFront();
  mBonusItemHint->SetVisible(true);
  mBonusItemHintShowed = true;
}

// ---------------------------------------------------------------------------------------
// Tips

void SpyRoom::ShowItemsListTip() {
  if (mButtons.empty()) return;
  ShowTipAt(mButtons[std::min(mButtons.size(), mItemsToFound.size()) / 2], "items_list");
}

void SpyRoom::ProcessNoFounds(float elapsed) {
  if (IsClear() || mApp->GetHintsCount() == 0) return;
  mNoFoundsElapsed += elapsed;
  if (mNoFoundsElapsed < NO_FOUNDS_LIMIT) return;
  mNoFoundsElapsed = 0;
  GUI::Widget* hintButton = FindWidget(mApp->mRootWidget, "btn_hint");
  ShowTipAt(hintButton ? hintButton->GetChildByIndex(0) : nullptr, "player_stuck");
}

bool SpyRoom::OnSomeTimePassed() {
  TipManager* tips = Tips();
  if (mApp->IsMessageOpen() || !Profile::Current.mShowTips || (tips && tips->IsAnyTipShowed())) return false;
  while (mTipItemIndex < mItemsToFound.size()) {
    const Item& item = mItemsToFound[mTipItemIndex++];
    if (item.IsCompleted() || !item.mHasTip) continue;
    if (SpyObject* object = item.GetMainObject(); object && tips) {
      const D3DXVECTOR2 at = object->GetHotspot(HST_HINT, true);
      tips->ShowTip(int(at.x), int(at.y), "item", aLocaleServer::instance()->getString("tip." + mLocPrefix + item.mName));
    }
    break;
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// Item messages

std::wstring SpyRoom::Item::Msg::ApplyConditions(std::wstring text) {
  GameApp* app = static_cast<GameApp*>(aApplication::GetInstance());
  size_t p = 0;
  for (;;) {
    const size_t start = text.find(kIfMark, p);
    if (start == std::wstring::npos) break;
    const size_t end = text.find(kEndMark, start + MARK_LENGTH);
    if (end == std::wstring::npos) break;

    // The header is read only up to its own "#END" and must be closed by ">" before it:
    // otherwise the two removals below could overlap.
    const std::wstring header = text.substr(start + MARK_LENGTH, end - start - MARK_LENGTH);
    wchar_t roomName[MAX_HEADER_NAME + 1] = {}, itemName[MAX_HEADER_NAME + 1] = {};
    int read = 0;
    const bool parsed = std::swscanf(header.c_str(), L"%50l[^.].%50l[^>]>%n", roomName, itemName, &read) == 2 && read > 0;
    const Item* item = nullptr;
    if (parsed && app) {
      Room* room = app->FindRoom(WStringToString(roomName));
      if (room && room->IsRoomA(Room::ROOM_SPY))
        item = static_cast<SpyRoom*>(room)->FindItemByName(WStringToString(itemName), true);
    }
    if (!item) {
      p = end + MARK_LENGTH;
      continue;
    }
    if (item->IsCompleted()) {
      text.erase(end, MARK_LENGTH);
      text.erase(start, MARK_LENGTH + size_t(read));
    } else {
      text.erase(start, end + MARK_LENGTH - start);
    }
    p = start;
  }
  return text;
}

void SpyRoom::Item::Msg::Show() const {
  if (!mValid) return;
  GameApp* app = static_cast<GameApp*>(aApplication::GetInstance());
  if (!app) return;
  const std::wstring text = ApplyConditions(aLocaleServer::instance()->getString(mText));
  if (mImageName.empty() || mImageName == "-") {
    app->PushMessage("msgbox_text", MSG_CLOSE, text, nullptr, nullptr);
    return;
  }
  const bool large = mImageName[0] == '#';
  const std::string name = large ? mImageName.substr(1) : mImageName;
  // The queue keeps its own handle of the picture.
  aImage picture("data:images/evidences/large/" + name + ".jng", D3DFMT_A8R8G8B8, D3DFMT_A8R8G8B8);
  app->PushMessage(large ? "msgbox_clue_large" : "msgbox_clue", MSG_CLOSE, text, &picture, nullptr);
}

void SpyRoom::AddUnfoundItemsToString(std::wstring& text) const {
  for (const Item& item : mItemsToFound) {
    if (item.IsCompleted()) continue;
    if (!text.empty()) text += L",";
    text += StringToWString(item.mName);
  }
}
