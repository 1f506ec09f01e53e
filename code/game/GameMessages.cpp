// The message-box queue: every box the game shows during play waits here in order, only the
// front one is on screen, and the queue's close result decides what happens once the last
// one is closed. A level-ending result freezes the queue's tail.
#include <algorithm>
#include <cstdint>

#include "game/BonusRoom.h"
#include "game/CardAppearEffect.h"
#include "game/ClueCard.h"
#include "game/GameApp.h"
#include "game/GameHelpers.h"
#include "game/RoomButton.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guiserver.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/gui/a_guistatictext.h"

namespace {

const char* const kBonusRoom = "#bonus_room";
const int kLevelEndingBit = 128;

// The box's background is cut below the text at a whole number of its vertical steps from
// its own end, so that its pattern stays in place; the bottom strip closes it.
void fitBoxToText(GUI::StaticImage* box, GUI::StaticText* text, GUI::StaticImage* bottom) {
  aImage* background = box->GetNormalImage();
  if (!background) return;
  const int64_t fullHeight = background->getHeight();
  const int64_t bottomHeight = bottom->GetHeight();
  const int64_t textEnd = int64_t(text->GetY()) + int64_t(text->GetTextHeight());
  // A text taller than the background lets the box reach the background's end, no further:
  // the box never reads past its picture.
  const int64_t lowest = std::max<int64_t>(fullHeight - bottomHeight, 0);
  const int64_t room = lowest - textEnd;
  const int64_t step = bottom->GetTag();
  int64_t bottomY = lowest;
  if (room >= 0) bottomY = textEnd + (step > 0 ? room % step : 0);
  bottomY = std::max<int64_t>(bottomY, 0);

  bottom->SetY(int(bottomY));
  const unsigned height = unsigned(bottomY + bottomHeight / 2);
  box->SetHeight(height);
  aRect part(0, 0, (unsigned short)background->getWidth(), (unsigned short)height);
  box->SetNormalImage(background, &part);
  box->SetY(int(-(bottomY + bottomHeight) / 2));
}

// The direct child of the root that holds the widget.
GUI::Widget* topWindow(GUI::Widget* w) {
  while (w && w->GetParent() && w->GetParent()->GetParent()) w = w->GetParent();
  return w && w->GetParent() ? w : nullptr;
}

}  // namespace

bool GameApp::PushMessage(const std::string& widgetName, MsgCloseResult closeResult, const std::wstring& text,
                          aImage* image, aSound* sound) {
  GUI::Widget* widget = FindWidget(mRootWidget, widgetName.c_str());
  if (!widget || !widget->IsClassA("StaticImage")) {
    a_log("ERROR! Message box '%s' not found or must be StaticImage", widgetName.c_str());
    return false;
  }
  if (!mOpenMsgs.empty() && (mMsgCloseResult & kLevelEndingBit)) return false;

  mMsgCloseResult = closeResult;
  GameMsg msg;
  msg.widget = static_cast<GUI::StaticImage*>(widget);
  msg.text = text;
  msg.sound = sound;
  if (image) msg.image = *image;
  mOpenMsgs.push_back(msg);
  if (mOpenMsgs.size() == 1) ShowMessage(mOpenMsgs.front());
  return true;
}

bool GameApp::PushMessage(const std::string& widgetName, MsgCloseResult closeResult, const std::string& locID,
                          aImage* image, aSound* sound) {
  return PushMessage(widgetName, closeResult, locID.empty() ? std::wstring() : LocText(locID), image, sound);
}

void GameApp::ShowMessage(GameMsg msg) {
  GUI::StaticImage* box = msg.widget;
  GUI::Widget* image = FindWidget(box, "image");
  GUI::Widget* text = FindWidget(box, "text");

  auto* picture = dynamic_cast<GUI::StaticImage*>(image);
  if (picture && msg.image) {
    aImage& shown = *msg.image;
    picture->SetNormalImage(&shown, nullptr);
    if (box->GetTag() != 0) {
      picture->SetX((int(box->GetWidth()) - shown.getWidth()) / 2);
      picture->SetSize(unsigned(shown.getWidth()), unsigned(shown.getHeight()));
      if (text) text->SetY(picture->GetY() + int(picture->GetHeight()) + text->GetTag());
    }
  }
  if (text && !msg.text.empty()) {
    // Tall enough for any text: the box is fitted to the laid-out height below.
    text->SetHeight(10000);
    text->SetText(msg.text);
  }
  auto* bottom = dynamic_cast<GUI::StaticImage*>(FindWidget(box, "bottom"));
  auto* label = dynamic_cast<GUI::StaticText*>(text);
  if (bottom && label) fitBoxToText(box, label, bottom);

  if (msg.sound) msg.sound->play(false, -1, -2);
  box->MoveToFront();
  box->SetVisible(true);
  if (mGuiServer) mGuiServer->SetActiveCursor("default");
}

bool GameApp::IsMessageOpen() const { return !mOpenMsgs.empty() || (mHelpWidget && mHelpWidget->IsShown(true)); }

bool GameApp::HandleMsgCloseClick(const GUI::EventArgs& e) {
  // A box up with nothing queued (shown by the script or a stale click): it goes, and no
  // close result runs a second time.
  if (mOpenMsgs.empty()) {
    if (GUI::Widget* box = topWindow(EventWidget(e))) box->SetVisible(false);
    return true;
  }
  mOpenMsgs.front().widget->SetVisible(false);
  mOpenMsgs.pop_front();
  if (!mOpenMsgs.empty()) {
    ShowMessage(mOpenMsgs.front());
    return true;
  }

  switch (mMsgCloseResult) {
    case MSG_CLOSE_BLINK_ROOMS:
      for (RoomButton* button : mRoomButtons)
        if (button->IsEnabled(true)) button->SetBlinking(true);
      break;
    case MSG_CLOSE_COMPLETE_LEVEL:
      CompleteLevel();
      break;
    case MSG_CLOSE_RESTART_LEVEL:
      RestartLevel();
      break;
    case MSG_CLOSE_EXIT_MAP:
    case MSG_CLOSE_PLAY_BONUS_ROUND:
      if (mUnlockedCard) {
        a_log("GameApp::HandleMsgCloseClick - clue card '%s' revealed", mUnlockedCard->GetName().c_str());
        CardAppearEffect::ShowInGame(mUnlockedCard);
        PushMessage("msgbox_clue_card", mMsgCloseResult, std::wstring(), nullptr, mSndGotClueCard);
        break;
      }
      Room::SetExitReason(Room::EXIT_WIN);
      if (mMsgCloseResult == MSG_CLOSE_EXIT_MAP) {
        GUI::EventArgs internal;
        internal.handled = true;
        HandleMapClick(internal);
      } else if (mBonusRoom) {
        mBonusRoom->ShowIntroAfterEntry(true);
        GotoRoom(kBonusRoom);
      } else {
        // Without a bonus room the search's end completes the level, as its continue
        // button would.
        CompleteLevel();
      }
      break;
    default:
      mUnlockedCard = nullptr;
      break;
  }
  return true;
}

bool GameApp::HandleMsgCardCloseClick(const GUI::EventArgs& e) {
  mMusicMgr.PlayMusic(mMusicMgr.GetCurrentMusicName(), true);
  CardAppearEffect::ShowNothing();
  mUnlockedCard = nullptr;
  return HandleMsgCloseClick(e);
}

bool GameApp::HandleMsgCardAppear(const GUI::EventArgs&) {
  mMusicMgr.PauseCurrentMusic(true);
  return true;
}
