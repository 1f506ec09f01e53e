// The message-box queue: its order and the freeze after a level-ending result, what each
// close result does, the layout of a box around its picture and text, the guards of a
// close with nothing queued, a background step of 0 and a text taller than its box, the
// help window counting as a message, and the restart that drops a find's pending show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/app/play_fixture.h"
#include "game/CardAppearEffect.h"
#include "game/ClueCard.h"
#include "game/RoomButton.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/gfx/a_imagemanager.h"
#include "orvex/gui/a_guistatictext.h"

namespace {

using apptest::PlayTest;

class MessageTest : public PlayTest {};

TEST_F(MessageTest, OnlyTheFrontShowsAndALevelEndingResultFreezesTheQueue) {
  struct Step {
    const char* box;  // null: close the front box
    MsgCloseResult result;
    const wchar_t* text;
    bool accepted;
    const char* front;  // the box on screen afterwards, "" for none
    const wchar_t* shownText;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    MsgCloseResult closeResult;  // the queue's result at the end
  };
  const Case cases[] = {
      {"the same box twice shows its texts in turn",
       {{"msgbox_text", MSG_CLOSE, L"first", true, "msgbox_text", L"first"},
        {"msgbox_text", MSG_CLOSE, L"second", true, "msgbox_text", L"first"},
        {nullptr, MSG_CLOSE, nullptr, true, "msgbox_text", L"second"}},
       MSG_CLOSE},
      {"the last push decides the result",
       {{"msgbox_text", MSG_CLOSE, L"a", true, "msgbox_text", L"a"},
        {"msgbox_roomclear", MSG_CLOSE_EXIT_MAP, L"", true, "msgbox_text", L"a"}},
       MSG_CLOSE_EXIT_MAP},
      {"time over into an empty queue refuses whatever follows",
       {{"msgbox_timeover", MSG_CLOSE_RESTART_LEVEL, L"", true, "msgbox_timeover", nullptr},
        {"msgbox_text", MSG_CLOSE, L"late", false, "msgbox_timeover", nullptr},
        {"msgbox_roomclear", MSG_CLOSE_COMPLETE_LEVEL, L"", false, "msgbox_timeover", nullptr}},
       MSG_CLOSE_RESTART_LEVEL},
      {"a level-ending push joins a waiting queue, then nothing joins it",
       {{"msgbox_text", MSG_CLOSE, L"waiting", true, "msgbox_text", L"waiting"},
        {"msgbox_completed", MSG_CLOSE_COMPLETE_LEVEL, L"", true, "msgbox_text", L"waiting"},
        {"msgbox_clue", MSG_CLOSE, L"late", false, "msgbox_text", L"waiting"},
        {nullptr, MSG_CLOSE, nullptr, true, "msgbox_completed", nullptr},
        {"msgbox_clue", MSG_CLOSE, L"later", false, "msgbox_completed", nullptr}},
       MSG_CLOSE_COMPLETE_LEVEL},
      {"an empty text keeps the box's text",
       {{"msgbox_text", MSG_CLOSE, L"kept", true, "msgbox_text", L"kept"},
        {nullptr, MSG_CLOSE, nullptr, true, "", nullptr},
        {"msgbox_text", MSG_CLOSE, L"", true, "msgbox_text", L"kept"}},
       MSG_CLOSE},
      {"a missing box or one of another class is refused",
       {{"msgbox_nowhere", MSG_CLOSE_EXIT_MAP, L"x", false, "", nullptr},
        {"panel", MSG_CLOSE_EXIT_MAP, L"x", false, "", nullptr}},
       MSG_CLOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearQueue();
    for (const Step& s : c.steps) {
      SCOPED_TRACE(s.box ? s.box : "close");
      if (s.box)
        EXPECT_EQ(push(s.box, s.result, s.text), s.accepted);
      else
        closeBox(front().c_str());
      EXPECT_EQ(front(), s.front);
      int visible = 0;
      for (const char* b : {"msgbox_text", "msgbox_timeover", "msgbox_roomclear", "msgbox_completed", "msgbox_clue"})
        visible += shown(b);
      EXPECT_EQ(visible, *s.front ? 1 : 0) << "only the front box is up";
      if (*s.front) {
        EXPECT_TRUE(shown(s.front));
      }
      if (s.shownText) {
        EXPECT_EQ(widget(s.front, "text")->GetText(), s.shownText);
      }
    }
    EXPECT_EQ(app->mMsgCloseResult, c.closeResult);
  }
  for (const char* name : {"msgbox_nowhere", "panel"})
    EXPECT_NE(log().find(std::string("ERROR! Message box '") + name + "' not found or must be StaticImage"),
              std::string::npos);
}

TEST_F(MessageTest, ALocaleKeyGivesItsTextAndAnEmptyOrUnknownKeyAnEmptyOne) {
  ASSERT_TRUE(app->PushMessage("msgbox_text", MSG_CLOSE, std::string("box.hello"), nullptr, nullptr));
  EXPECT_EQ(widget("msgbox_text", "text")->GetText(), L"Hello");
  closeBox("msgbox_text");
  for (const char* key : {"", "box.nowhere"}) {
    ASSERT_TRUE(app->PushMessage("msgbox_text", MSG_CLOSE, std::string(key), nullptr, nullptr));
    EXPECT_EQ(widget("msgbox_text", "text")->GetText(), L"Hello") << "an empty text keeps the box's";
    closeBox("msgbox_text");
  }
  EXPECT_NE(log().find("aLocaleServer. String [box.nowhere] not found"), std::string::npos);
}

TEST_F(MessageTest, ShowingABoxPlaysItsSoundBringsItToTheFrontAndKeepsItsOwnPicture) {
  aSound* sound = app->mSndRoomClear;
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(push("msgbox_clue", MSG_CLOSE, L"clue", sound));
  EXPECT_TRUE(played(sound));
  const std::vector<GUI::Widget*>& order = app->mRootWidget->GetDrawList();
  EXPECT_EQ(order.back(), widget("msgbox_clue")) << "drawn last, over everything";

  // The pusher's picture may go before its message shows: the message holds its own.
  sound->stop();
  {
    aImage picture(*app->mImageMan->GetImage("box_pic", ""));
    ASSERT_TRUE(app->PushMessage("msgbox_layout", MSG_CLOSE, std::wstring(L"AA"), &picture, sound));
  }
  EXPECT_FALSE(played(sound)) << "waits behind the clue";
  closeBox("msgbox_clue");
  EXPECT_TRUE(played(sound));
  auto* image = static_cast<GUI::StaticImage*>(widget("msgbox_layout", "image"));
  ASSERT_NE(image->GetNormalImage(), nullptr);
  EXPECT_EQ(image->GetNormalImage()->getWidth(), 80);
  EXPECT_EQ(image->GetNormalImage()->getHeight(), 40);
}

TEST_F(MessageTest, TheBoxIsLaidOutAroundItsPictureAndFittedToItsText) {
  widget("msgbox_layout", "text")->SetFont(font.get());
  aImage* picture = app->mImageMan->GetImage("box_pic", "");
  ASSERT_TRUE(app->PushMessage("msgbox_layout", MSG_CLOSE, std::wstring(L"AA AA"), picture, nullptr));
  GUI::StaticImage* b = box("msgbox_layout");
  GUI::Widget* image = widget("msgbox_layout", "image");
  auto* text = static_cast<GUI::StaticText*>(widget("msgbox_layout", "text"));
  GUI::Widget* bottom = widget("msgbox_layout", "bottom");
  // Centred across the box, sized to the picture; the text 8 px below it.
  EXPECT_EQ(image->GetX(), (400 - 80) / 2);
  EXPECT_EQ(image->GetY(), 10);
  EXPECT_EQ(image->GetWidth(), 80u);
  EXPECT_EQ(image->GetHeight(), 40u);
  EXPECT_EQ(text->GetY(), 10 + 40 + 8);
  // The text's end 58 + 20; the bottom strip a whole number of 16 px steps above the
  // background's end (300 - 20), the box down to the strip's middle, centred on its height.
  const int textEnd = 58 + int(text->GetTextHeight());
  ASSERT_EQ(textEnd, 78) << "one line of 20 px";
  const int bottomY = textEnd + (300 - 20 - textEnd) % 16;
  EXPECT_EQ(bottomY, 88);
  EXPECT_EQ(bottom->GetY(), bottomY);
  EXPECT_EQ(b->GetHeight(), unsigned(bottomY + 10));
  EXPECT_EQ(b->GetNormalImageRect(), aRect(0, 0, 400, 98));
  EXPECT_EQ(b->GetY(), -(88 + 20) / 2);
  EXPECT_TRUE(b->IsShown(true));
  closeBox("msgbox_layout");

  // Without the box's tag the picture stays where the script put it and the text too.
  widget("msgbox_flat", "text")->SetFont(font.get());
  ASSERT_TRUE(app->PushMessage("msgbox_flat", MSG_CLOSE, std::wstring(L"AA"), picture, nullptr));
  EXPECT_EQ(widget("msgbox_flat", "image")->GetX(), 10);
  EXPECT_EQ(widget("msgbox_flat", "image")->GetWidth(), 50u);
  EXPECT_EQ(widget("msgbox_flat", "text")->GetY(), 100);
  EXPECT_EQ(widget("msgbox_flat", "text")->GetHeight(), 10000u) << "nothing cut off";
  EXPECT_EQ(box("msgbox_flat")->GetY(), 234) << "no bottom strip: the box keeps its place";
  EXPECT_NE(static_cast<GUI::StaticImage*>(widget("msgbox_flat", "image"))->GetNormalImage(), nullptr);
}

// Content the layout cannot use as it stands: the box stays inside its background picture.
TEST_F(MessageTest, GuardsOfACloseWithNothingQueuedAStepOf0AndATextTallerThanItsBox) {
  struct Case {
    const char* what;
    const char* box;
    int lines;  // of "AA"; 0: a close with an empty queue
    int bottomY;
  };
  const Case cases[] = {
      {"close with an empty queue", "msgbox_text", 0, 0},
      // 100 + 20: the strip right under the text.
      {"a step of 0", "msgbox_step0", 1, 120},
      // 30 lines end at 58 + 600, past the background: the strip at its end, 300 - 20.
      {"a text taller than the background", "msgbox_layout", 30, 280},
      {"a text taller than the background, step 0", "msgbox_step0", 30, 280},
  };
  inRoom(1, "study");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearQueue();
    GUI::StaticImage* b = box(c.box);
    if (c.lines == 0) {
      // Up from the script or a stale click: it goes, and no close result runs again.
      b->SetVisible(true);
      app->mMsgCloseResult = MSG_CLOSE_RESTART_LEVEL;
      closeBox(c.box);
      EXPECT_FALSE(b->IsShown(true));
      EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM) << "no restart";
      EXPECT_EQ(Profile::Current.mReplayCount, 0);
      continue;
    }
    widget(c.box, "text")->SetFont(font.get());
    std::wstring text;
    for (int i = 0; i < c.lines; ++i) text += i ? L"\nAA" : L"AA";
    ASSERT_TRUE(app->PushMessage(c.box, MSG_CLOSE, text, nullptr, nullptr));
    EXPECT_EQ(widget(c.box, "bottom")->GetY(), c.bottomY);
    EXPECT_EQ(b->GetHeight(), unsigned(c.bottomY + 10));
    const aRect part = b->GetNormalImageRect();
    EXPECT_EQ(part, aRect(0, 0, 400, (unsigned short)(c.bottomY + 10)));
    EXPECT_LE(int(part.y) + int(part.height), b->GetNormalImage()->getHeight()) << "inside the picture";
    closeBox(c.box);
  }
}

TEST_F(MessageTest, EachCloseResultRunsOnceTheLastBoxIsClosed) {
  struct Case {
    MsgCloseResult result;
    GameApp::GameState state;
    bool completing;
    int replays;
    bool blinking;
    Room::ExitReason reason;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {MSG_CLOSE, GameApp::STATE_ROOM, false, 0, false, Room::EXIT_USERRQ, {}},
      {MSG_CLOSE_EXIT_MAP, GameApp::STATE_MAP, false, 0, false, Room::EXIT_WIN, {"exit+ study"}},
      // No bonus room yet: the search's end completes the level in the room.
      {MSG_CLOSE_PLAY_BONUS_ROUND, GameApp::STATE_ROOM, true, 0, false, Room::EXIT_WIN, {}},
      {MSG_CLOSE_BLINK_ROOMS, GameApp::STATE_ROOM, false, 0, true, Room::EXIT_USERRQ, {}},
      {MSG_CLOSE_COMPLETE_LEVEL, GameApp::STATE_ROOM, true, 0, false, Room::EXIT_USERRQ, {}},
      {MSG_CLOSE_RESTART_LEVEL, GameApp::STATE_MAP, false, 1, false, Room::EXIT_FAIL, {"exit study"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.result));
    Profile::Current.mReplayCount = 0;
    app->mLevelCompleted = false;
    app->BlockInterface(false, GameApp::BLOCK_LEVEL_END);
    inRoom(1, "study");
    app->mMapWidget->SetVisible(false);
    Room::SetExitReason(Room::EXIT_USERRQ);
    room("study")->SetCounts(3, 1, 0, 0);
    app->UpdateLevelStats();
    clearQueue();
    ASSERT_TRUE(push("msgbox_text", MSG_CLOSE, L"first"));
    ASSERT_TRUE(push("msgbox_clue", c.result, L"last"));
    closeBox("msgbox_text");
    EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM) << "a box still waits";
    closeBox("msgbox_clue");
    EXPECT_EQ(app->mGameState, c.state);
    EXPECT_EQ(app->mLevelCompleted, c.completing);
    EXPECT_EQ(app->IsInterfaceBlocked(), c.completing);
    EXPECT_EQ(Profile::Current.mReplayCount, c.replays);
    EXPECT_EQ(Room::GetExitReason(), c.reason);
    for (const std::string& e : c.events) EXPECT_NE(std::find(events.begin(), events.end(), e), events.end()) << e;
    for (const char* name : {"study", "kitchen"})
      EXPECT_EQ(static_cast<RoomButton*>(app->mMapWidget->GetChild(name, false))->IsBlinking(), c.blinking) << name;
    EXPECT_FALSE(static_cast<RoomButton*>(app->mMapWidget->GetChild("library", false))->IsBlinking())
        << "not in the level";
    if (c.state == GameApp::STATE_MAP) {
      EXPECT_TRUE(app->mMapWidget->IsShown(true));
    }
    if (c.result == MSG_CLOSE_RESTART_LEVEL) {
      EXPECT_NE(std::find(events.begin(), events.end(), "load study"), events.end()) << "the level again";
      EXPECT_NE(std::find(events.begin(), events.end(), "save study"), events.end()) << "and saved";
    }
    app->ResetRoomsBlinking();
  }
}

TEST_F(MessageTest, AWaitingClueCardShowsItsBoxWithTheSameResultBeforeTheMap) {
  inRoom(1, "study");
  // The reveal starts with the card's box: a real card, with no pictures in this content.
  ClueCard card("card", nullptr, nullptr);
  app->mUnlockedCard = &card;
  ASSERT_TRUE(push("msgbox_roomclear", MSG_CLOSE_EXIT_MAP));
  closeBox("msgbox_roomclear");
  EXPECT_EQ(front(), "msgbox_clue_card");
  EXPECT_EQ(app->mMsgCloseResult, MSG_CLOSE_EXIT_MAP);
  EXPECT_EQ(app->mGameState, GameApp::STATE_ROOM);
  EXPECT_EQ(app->mUnlockedCard, &card) << "until the card's box closes";
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), &card);
  GUI::WidgetEventArgs args(widget("msgbox_clue_card", "close"));
  app->HandleMsgCardCloseClick(args);
  EXPECT_EQ(app->mUnlockedCard, nullptr);
  EXPECT_EQ(CardAppearEffect::GetActiveCard(), nullptr);
  EXPECT_FALSE(shown("msgbox_clue_card"));
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP);

  // A plain close forgets a waiting card.
  app->mUnlockedCard = &card;
  ASSERT_TRUE(push("msgbox_text", MSG_CLOSE, L"x"));
  closeBox("msgbox_text");
  EXPECT_EQ(app->mUnlockedCard, nullptr);
  EXPECT_TRUE(app->mOpenMsgs.empty());
}

TEST_F(MessageTest, TheHelpWindowCountsAsAMessageButOnlyTheQueueDimsTheMap) {
  GUI::Widget* help = widget("gamehelp");
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(app->IsMessageOpen());
  help->SetVisible(true);
  EXPECT_TRUE(app->IsMessageOpen());
  app->mMapWidget->SetVisible(false);
  EXPECT_TRUE(app->IsMessageOpen()) << "its own flag, not its parents'";

  // The map's end-render over a white frame: dimmed only behind a queued box.
  aGraphServer* gs = aGraphServer::GetInstance();
  auto centre = [&] {
    EXPECT_TRUE(gs->beginScene());
    gs->getDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    GUI::WidgetEventArgs args(app->mMapWidget);
    app->HandleMapEndRender(args);
    std::vector<uint32_t> frame;
    int w = 0, h = 0;
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(frame, w, h));
    gs->endScene();
    return frame.empty() ? 0u : frame[size_t(384) * size_t(w) + 600] & 0xFFFFFFu;
  };
  EXPECT_EQ(centre(), 0xFFFFFFu) << "the help alone";
  help->SetVisible(false);
  ASSERT_TRUE(push("msgbox_text", MSG_CLOSE, L"x"));
  // White under black at 0x90 / 255.
  EXPECT_NEAR(int(centre() & 0xFF), 255 - 0x90, 3);
}

// Closing the time-over box while a find's show held the interface: the restart drops the
// pick, and with it its block.
TEST_F(MessageTest, ARestartDuringAPendingPickUnblocksTheInterface) {
  inRoom(1, "study");
  room("study")->SetCounts(3, 0, 0, 0);
  app->UpdateLevelStats();
  room("study")->SetPendingPick(0);
  app->BlockInterface(true, GameApp::BLOCK_ITEM_PICK);
  ASSERT_TRUE(push("msgbox_timeover", MSG_CLOSE_RESTART_LEVEL));
  ASSERT_TRUE(widget("empty")->IsShown(true));
  click(widget("msgbox_timeover", "close"));
  EXPECT_EQ(app->mGameState, GameApp::STATE_MAP) << "the box is over the block and takes the click";
  EXPECT_EQ(Profile::Current.mReplayCount, 1);
  EXPECT_FALSE(app->IsInterfaceBlocked());
  EXPECT_FALSE(widget("empty")->IsShown(true));
}

}  // namespace
