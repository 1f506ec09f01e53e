// The hidden-object room's help: the hint and its star ring (read back offscreen), the
// bonus item's balloon, the tips at entry, when stuck and for items, and the item messages
// with their conditional blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fixtures/app/level_fixture.h"
#include "fixtures/room/spyroom_fixture.h"
#include "game/TipManager.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gui/a_guievent.h"
#include "orvex/gui/a_guistaticimage.h"
#include "orvex/locale/a_localeserver.h"

namespace {

using roomtest::SpyRoomTest;
using roomtest::TestSpyRoom;

// The room with its hint, balloon and tip state in reach.
class HintRoom : public TestSpyRoom {
 public:
  using TestSpyRoom::TestSpyRoom;
  using SpyRoom::CollectHintObjects;
  using SpyRoom::mBalloonLayout;
  using SpyRoom::mBonusItemHintDelay;
  using SpyRoom::mBonusItemHintShowed;
  using SpyRoom::mHintElapsed;
  using SpyRoom::mHintStarImg;
  using SpyRoom::mHintObj;
  using SpyRoom::mHintX;
  using SpyRoom::mHintY;
  using SpyRoom::mNoFoundsElapsed;
  using SpyRoom::mStarsAngle;
  using SpyRoom::OnSomeTimePassed;
  using SpyRoom::RenderHint;

  // The shared state of an earlier test's application must not carry over.
  static void ResetShared() {
    mHintStarImg = nullptr;
    mBalloonLayout = BalloonLayout();
    mNoFoundsElapsed = 0;
  }
};

// Any room that is not a hidden-object room.
class PlainRoom : public Room {
 public:
  using Room::Room;
  bool IsRoomA(Type type) const override { return type == ROOM_BONUS; }
  void Render() override {}
};

bool glowing(SpyObject* o) {
  struct Peek : SpyObject {
    static bool get(const SpyObject* o) { return o->*(&Peek::mHintShowing); }
  };
  return Peek::get(o);
}

// The fixture's scene plus a tall object; the items cover every case of the hint rule.
const std::string kObjects = std::string(roomtest::kObjects) + "[tall]\nClass=Image\nImage=tall\nX=300\nY=200\n";
const char* kItems = R"([key]
Object=key
Container=box
HasTip=1
Message0=#letter
[pair]
Object=cup, lamp
Message1=letter
[book]
Object=book
HasTip=1
Message0=-
[mixed]
Object=key, cup
Container=box <none>
[bonus]
Object=book
Bonus=1
[tall]
Object=tall
)";

// The list panel of the fixture with a balloon whose arrow tip is at (12, 8) and whose text
// has a margin of 6; the hint button below it; the tip and the message boxes.
const char* kGui = R"(widget info_spy_room
{
  AreaRect  0 0 179 690
  Visible   0
  statictext room_name
  {
    AreaRect  0 0 179 20
    Font      small
  }
  crossbutton item_0
  {
    AreaRect  10 100 150 1
    Font      small
  }
  crossbutton item_1
  {
    AreaRect  10 300 150 1
    Font      small
  }
  crossbutton item_2
  {
    AreaRect  10 400 150 1
    Font      small
  }
  imagebutton bonus_item
  {
    AreaRect  10 600 40 40
  }
  widget bonus_item_hint
  {
    AreaRect  12 8 179 30
    Visible   0
    statictext text
    {
      AreaRect  10 6 150 20
      Font      small
    }
  }
}
widget panel
{
  AreaRect  0 690 179 78
  hintbutton btn_hint
  {
    AreaRect  20 10 60 40
    statictext count
    {
      AreaRect  10 10 20 20
    }
  }
}
widget game_tip
{
  AreaRect  0 0 1024 768
  Visible   0
  window balloon
  {
    AreaRect  0 0 200 40
    statictext text
    {
      AreaRect  10 5 180 20
      Font      small
    }
    imagebutton dont_show
    {
      AreaRect  10 30 20 10
      staticimage dont_show_auto_check
      {
        AreaRect  0 0 20 10
      }
    }
    imagebutton close
    {
      AreaRect  170 30 20 10
    }
  }
}
)";

const char* kTips =
    "[General]\nFadeTime=0.5\nCloseAnywhereTime=1\n[items_list]\nQuarter=0\n[player_stuck]\nQuarter=0\n"
    "[item]\nQuarter=0\n[container]\nQuarter=0\n";

class HintsTest : public SpyRoomTest {
 protected:
  HintsTest() {
    HintRoom::ResetShared();
    put("gameres/gui/main.agui", std::string(apptest::kMainScript) + kGui + apptest::messageBoxes());
    putRoom("study", kObjects, kItems, roomtest::kLocale);
    put("gameres/rooms/study/images/ImageList.txt",
        "background.tga 8888 8888\nred.tga 8888 8888\ngreen.tga 8888 8888\nblue.tga 8888 8888\n"
        "yellow.tga 8888 8888\nwhite.tga 8888 8888\ntall.tga 8888 8888\n");
    put("gameres/rooms/study/images/tall.tga", screentest::solidTga(96, 128, roomtest::kGreen));
    put("gameres/images/ImageList.txt", "star.tga 8888 8888\n");
    put("gameres/images/star.tga", screentest::solidTga(4, 4, roomtest::kWhite));
    put("gameres/images/evidences/large/letter.jng", screentest::solidTga(16, 8, roomtest::kRed));
    put("gameres/tips.ini", kTips);
    put("gameres/loc/main.txt", "list.study = \"The study\"\ntip.items_list = \"Your list\"\n"
                                "tip.player_stuck = \"Try a hint\"\n");
    put("gameres/loc/items_comments.txt",
        "tip.study.key = \"Look in the box\"\ntip.study.book = \"Under the lamp\"\nmsg0.study.key = \"The key!\"\n"
        "msg1.study.pair = \"One of two\"\nmsg0.study.book = \"A#IF<study.key>, and the key,#END read\"\n");
  }
  // With a profile the GUI takes input from the first frame.
  void SetUp() override {
    start();
    ProfilesManager profiles;
    Profile::Current.mName = "Ann";
    ASSERT_GE(profiles.AddProfile(Profile::Current), 0);
    ASSERT_TRUE(profiles.Save());
    app->mProfManager.Load();
    tick();
    ASSERT_TRUE(app->mMainResourcesLoaded);
    widget("title_screen")->SetVisible(false);
  }
  ~HintsTest() override {
    if (app) {
      app->mActiveRoom = nullptr;
      for (const std::string& name : registered) app->mRoomList.erase(name);
    }
  }

  HintRoom* hintRoom(const std::string& name = "study") {
    auto* r = new HintRoom(name);
    rooms.emplace_back(r);
    return r;
  }
  // A loaded room whose list is the given items.
  HintRoom* loaded(const std::vector<std::string>& list) {
    HintRoom* r = hintRoom();
    loadLevel(r, "ItemsCount=0 0 0\n");
    r->setList(list);
    return r;
  }
  // The game looks rooms up by name; the test keeps owning them.
  void registerRoom(Room* r) {
    app->mRoomList[r->GetName()] = r;
    registered.push_back(r->GetName());
  }

  TipManager* tips() { return app->mTipManager; }
  GUI::Widget* balloon() { return widget("game_tip", "balloon"); }
  std::wstring tipText() { return widget("game_tip", "text")->GetText(); }
  // Where the last tip points: its quarter 0 balloon has the arrow tip at its corner.
  std::pair<int, int> tipPoint() {
    const aRect r = balloon()->GetScreenRect();
    return {r.x, r.y};
  }
  uint32_t timesLeft(const char* tip) { return tips()->GetTip(tip)->mTimesRemain; }

  std::vector<std::string> registered;
};

std::set<std::string> names(const std::vector<SpyObject*>& objects) {
  std::set<std::string> out;
  for (SpyObject* o : objects) out.insert(o->GetName());
  return out;
}

// ---------------------------------------------------------------------------------------
// The hint

TEST_F(HintsTest, PermissionAndChoiceFollowOneRule) {
  struct Case {
    const char* what;
    std::vector<std::string> list;
    std::function<void(HintRoom*)> prepare;
    std::set<std::string> candidates;
  } cases[] = {
      {"every item sought", {"key", "pair", "book"}, [](HintRoom*) {}, {"key", "cup", "lamp", "book"}},
      {"the bonus item is never hinted", {"bonus"}, [](HintRoom*) {}, {}},
      {"completed items are not hinted", {"key", "book"},
       [](HintRoom* r) { r->mItemsToFound[0].DeleteObject(0); }, {"book"}},
      {"a hidden object is not hinted", {"book"},
       [](HintRoom* r) { r->object("book")->SetVisible(SpyObject::V_HIDDEN, true); }, {}},
      {"an object hidden for hints only still is", {"book"},
       [](HintRoom* r) { r->object("book")->SetVisible(SpyObject::V_HIDDEN_HINT, true); }, {"book"}},
      {"an object without a target is never hinted", {"mixed"}, [](HintRoom*) {}, {"key"}},
      // Its object without a target stays in the completed item: nothing can be shown.
      {"a completed item keeps an object without a target", {"mixed"},
       [](HintRoom* r) { r->mItemsToFound[0].DeleteObject(0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HintRoom* r = loaded(c.list);
    c.prepare(r);
    std::vector<SpyObject*> objects;
    r->CollectHintObjects(&objects);
    EXPECT_EQ(names(objects), c.candidates);
    EXPECT_EQ(r->GetHintsPermission(), c.candidates.empty() ? HINTS_DISABLED : HINTS_ENABLED);
    r->ShowHint();
    if (c.candidates.empty()) {
      EXPECT_EQ(r->mHintObj, nullptr);
    } else {
      ASSERT_NE(r->mHintObj, nullptr);
      EXPECT_TRUE(c.candidates.count(r->mHintObj->GetName()));
      EXPECT_TRUE(glowing(r->mHintObj));
    }
  }
}

// The hint button passes a click only while the room permits hints: with nothing to show
// no hint is spent.
TEST_F(HintsTest, TheHintButtonSpendsAHintOnlyWhenOneShows) {
  for (bool completed : {true, false}) {
    SCOPED_TRACE(completed ? "nothing to show" : "the key to show");
    HintRoom* r = loaded({"mixed"});
    if (completed) r->mItemsToFound[0].DeleteObject(0);
    app->mActiveRoom = r;
    app->mHintsCount = 3;
    for (int i = 0; i < 10; ++i) tick(0.125);  // past the button's guard
    click(widget("panel", "btn_hint"));
    EXPECT_EQ(app->mHintsCount, completed ? 3 : 2);
    EXPECT_EQ(r->mHintObj, completed ? nullptr : r->object("key"));
    app->mActiveRoom = nullptr;
  }
}

TEST_F(HintsTest, TheRingRunsFourSecondsAndAskingAgainKeepsItsBrightness) {
  HintRoom* r = loaded({"book"});
  SpyObject* book = r->object("book");
  r->ShowHint();
  ASSERT_EQ(r->mHintObj, book);
  EXPECT_EQ(r->mHintElapsed, 0);
  r->UpdateHint(1.0f);
  EXPECT_FLOAT_EQ(r->mStarsAngle, 1.0f);

  struct Case {
    float at, after;
  } again[] = {{2.0f, 0.4f}, {0.1f, 0.4f}, {3.8f, 0.2f}, {3.6f, 0.4f}};
  for (const Case& c : again) {
    SCOPED_TRACE(c.at);
    r->mHintElapsed = c.at;
    r->ShowHint();
    EXPECT_NEAR(r->mHintElapsed, c.after, 1e-5);
    EXPECT_EQ(r->mHintObj, book);
  }

  // A click fades a ring out from 3.6 s, not one already fading.
  r->mHintElapsed = 1.0f;
  r->FadeOutHint();
  EXPECT_FLOAT_EQ(r->mHintElapsed, 3.6f);
  r->mHintElapsed = 3.7f;
  r->FadeOutHint();
  EXPECT_FLOAT_EQ(r->mHintElapsed, 3.7f);

  // The ring turns while it lasts and ends at 4 s with the glow.
  const float angle = r->mStarsAngle;
  r->UpdateHint(0.2f);
  EXPECT_FLOAT_EQ(r->mStarsAngle, angle + 0.2f);
  r->UpdateHint(0.2f);
  EXPECT_EQ(r->mHintObj, nullptr);
  EXPECT_FALSE(glowing(book));
  r->UpdateHint(0.1f);
  EXPECT_EQ(r->mStarsAngle, 0);

  // A hint on another object puts out the first one's glow.
  r->ShowHint();
  r->setList({"key"});
  r->ShowHint();
  EXPECT_EQ(r->mHintObj, r->object("key"));
  EXPECT_FALSE(glowing(book));
  EXPECT_TRUE(glowing(r->object("key")));
}

// The ring read back on black: every star where it belongs, as bright as the fade says, and
// none drawn twice (a star drawn twice at half alpha comes out brighter).
TEST_F(HintsTest, TheRingDrawsItsStarCountAtItsFadeAlpha) {
  HintRoom* r = loaded({"book", "tall"});
  auto frameOf = [&](bool whole) {
    aGraphServer* gs = aGraphServer::GetInstance();
    gs->setBgColor(0xFF000000u);
    std::vector<uint32_t> frame;
    int width = 0, height = 0;
    EXPECT_TRUE(gs->beginScene());
    if (whole)
      r->Render();
    else
      r->RenderHint();
    EXPECT_TRUE(gs->getDevice()->ReadBackBuffer(frame, width, height));
    gs->endScene();
    return [frame, width](int x, int y) { return frame[size_t(y) * size_t(width) + size_t(x)] | 0xFF000000u; };
  };
  struct Case {
    const char* what;
    const char* object;
    float elapsed, angle;
    int stars;  // the ring's radius: 60 for the small book, 80 for the tall picture
    uint32_t grey;
  } cases[] = {
      {"nine at the smallest radius, fading in", "book", 0.2f, 0.0f, 9, 0xFF808080u},
      {"nine, opaque", "book", 2.0f, 0.0f, 9, 0xFFFFFFFFu},
      {"nine, turned, fading out", "book", 3.8f, 0.5f, 9, 0xFF808080u},
      {"eleven at radius 80", "tall", 0.2f, 0.0f, 11, 0xFF808080u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyObject* o = r->object(c.object);
    r->mHintObj = o;
    r->mHintElapsed = c.elapsed;
    r->mStarsAngle = c.angle;
    const float radius = c.stars == 9 ? 60.0f : 80.0f;
    const float cx = o->GetX() + o->GetWidth() / 2, cy = o->GetY() + o->GetHeight() / 2;
    auto pixel = frameOf(false);
    for (int i = 0; i < c.stars; ++i) {
      const float a = c.angle + 2 * 3.14159265f * float(i) / float(c.stars);
      const int x = int(std::floor(cx + radius * std::cos(a))), y = int(std::floor(cy + radius * std::sin(a)));
      EXPECT_TRUE(screentest::near(pixel(x, y), c.grey, 4)) << "star " << i << ": " << std::hex << pixel(x, y);
    }
    // Nothing between two stars, inside or at the object.
    const float between = c.angle + 3.14159265f / float(c.stars);
    EXPECT_EQ(pixel(int(cx + radius * std::cos(between)), int(cy + radius * std::sin(between))), 0xFF000000u);
    EXPECT_EQ(pixel(int(cx), int(cy)), 0xFF000000u);
  }

  // The room draws the ring last, over the scene.
  r->mHintObj = r->object("book");
  r->mHintElapsed = 2.0f;
  r->mStarsAngle = 0;
  auto pixel = frameOf(true);
  EXPECT_EQ(pixel(314 + 60, 65), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(314 + 30, 65), roomtest::kGrey);
  r->mHintObj = nullptr;
  EXPECT_EQ(frameOf(true)(314 + 60, 65), roomtest::kGrey);
}

// The star belongs to the application's image manager: once the rooms have gone with their
// application, the next application's rooms must fetch their own, not draw a freed one.
TEST_F(HintsTest, TheSharedStarGoesWithTheRooms) {
  loaded({"book"})->UnloadResources();
  EXPECT_NE(HintRoom::mHintStarImg, nullptr);
  rooms.clear();
  EXPECT_EQ(HintRoom::mHintStarImg, nullptr);
}

// ---------------------------------------------------------------------------------------
// The bonus item's balloon

TEST_F(HintsTest, TheBalloonOpensAfterTheMouseRestsOnTheBonusButton) {
  HintRoom* r = hintRoom();
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=bonus, key\n");
  ASSERT_TRUE(r->HasBonusItem());
  r->Enter(nullptr);
  tips()->HideAllTips();
  GUI::Widget* hint = widget("info_spy_room", "bonus_item_hint");
  EXPECT_EQ(r->mBonusItemHintDelay, -1);

  // The real mouse on the button reaches the room through its subscriptions.
  input.cursor = {10 + 5, 600 + 7};
  tick(0.01);
  EXPECT_GE(r->mBonusItemHintDelay, 0);
  EXPECT_EQ(r->mHintX, 5);
  EXPECT_EQ(r->mHintY, 7);

  r->mBonusItemHintDelay = 0;
  r->ProcessBonusItemHint(0.2f);
  EXPECT_FALSE(hint->IsShown(true));
  EXPECT_FALSE(r->mBonusItemHintShowed);
  r->ProcessBonusItemHint(0.1f);
  ASSERT_TRUE(hint->IsShown(true));
  EXPECT_TRUE(r->mBonusItemHintShowed);
  // The text "a book" is one line of 10: 10 + 2 x 6 + 8 is below the script's 30.
  EXPECT_EQ(hint->GetHeight(), 30u);
  EXPECT_EQ(hint->GetX(), 10 + 5 - 12);
  EXPECT_EQ(hint->GetY(), 600 + 7 - 30);

  // It stays put while the mouse moves on the button, and closes when it leaves.
  input.cursor = {10 + 20, 600 + 20};
  tick(0.01);
  r->ProcessBonusItemHint(0.5f);
  EXPECT_EQ(hint->GetX(), 3);
  input.cursor = {400, 300};
  tick(0.01);
  EXPECT_FALSE(hint->IsShown(true));
  EXPECT_EQ(r->mBonusItemHintDelay, -1);
  r->ProcessBonusItemHint(1.0f);
  EXPECT_FALSE(hint->IsShown(true));
}

TEST_F(HintsTest, ABalloonTextTallerThanTheScriptGrowsTheBalloon) {
  HintRoom* r = hintRoom();
  loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=bonus\n");
  r->Enter(nullptr);
  GUI::Widget* text = widget("bonus_item_hint", "text");
  text->SetHeight(40);  // four lines
  r->HandleBonusButtonMouseEnter(GUI::EventArgs());
  r->ProcessBonusItemHint(0.3f);
  GUI::Widget* hint = widget("info_spy_room", "bonus_item_hint");
  EXPECT_EQ(hint->GetHeight(), 40u + 12 + 8);
  // The layout came from the script once: a second opening keeps it.
  r->HandleBonusButtonMouseLeave(GUI::EventArgs());
  r->HandleBonusButtonMouseEnter(GUI::EventArgs());
  r->ProcessBonusItemHint(0.3f);
  EXPECT_EQ(r->mBalloonLayout.arrowX, 12);
  EXPECT_EQ(r->mBalloonLayout.minHeight, 30);
  EXPECT_EQ(hint->GetHeight(), 60u);
}

// ---------------------------------------------------------------------------------------
// Tips

TEST_F(HintsTest, EnteringShowsTheListTipAtTheMiddleButton) {
  struct Case {
    std::string items;
    int button;
  } cases[] = {{"key, pair, book", 1}, {"book", 0}, {"pair, book", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    tips()->Reset(true);
    tips()->HideAllTips();
    HintRoom* r = hintRoom();
    loadLevel(r, "ItemsCount=0 0 0\nMustBeItems=" + c.items + "\n");
    r->Enter(nullptr);
    ASSERT_TRUE(tips()->IsAnyTipShowed());
    EXPECT_EQ(tipText(), L"Your list");
    const aRect b = button(c.button)->GetScreenRect();
    EXPECT_EQ(tipPoint(), std::make_pair(b.x + b.width / 2, b.y + b.height / 2));
    r->Exit(nullptr);
  }
}

TEST_F(HintsTest, ItemTipsComeOnePerVisitForItemsWithATip) {
  HintRoom* r = loaded({"key", "pair", "book"});
  // Held while a tip or a box is up, or while the profile has tips off.
  tips()->ShowTip(500, 300, "container", L"busy");
  EXPECT_FALSE(r->OnSomeTimePassed());
  tips()->HideAllTips();
  app->PushMessage("msgbox_text", MSG_CLOSE, std::wstring(L"box"), nullptr, nullptr);
  EXPECT_FALSE(r->OnSomeTimePassed());
  app->mOpenMsgs.clear();
  Profile::Current.mShowTips = false;
  EXPECT_FALSE(r->OnSomeTimePassed());
  EXPECT_EQ(r->mTipItemIndex, 0u);
  Profile::Current.mShowTips = true;

  // The key's tip points at its container, the box (10 x 10 at 279, 10).
  EXPECT_TRUE(r->OnSomeTimePassed());
  EXPECT_EQ(tipText(), L"Look in the box");
  EXPECT_EQ(tipPoint(), std::make_pair(284, 15));
  EXPECT_EQ(r->mTipItemIndex, 1u);
  tips()->HideAllTips();
  // The pair has no tip; a completed item gets none.
  r->mItemsToFound[2].DeleteObject(0);
  EXPECT_TRUE(r->OnSomeTimePassed());
  EXPECT_FALSE(tips()->IsAnyTipShowed());
  EXPECT_EQ(r->mTipItemIndex, 3u);
  EXPECT_TRUE(r->OnSomeTimePassed());

  // Through the visit: 3 s after entering, once the list tip is closed.
  HintRoom* again = loaded({"pair", "book"});
  again->Enter(nullptr);
  tips()->HideAllTips();
  for (float step : {1.0f, 1.0f, 0.9f}) again->Update(step);
  EXPECT_FALSE(tips()->IsAnyTipShowed());
  again->Update(0.2f);
  ASSERT_TRUE(tips()->IsAnyTipShowed());
  EXPECT_EQ(tipText(), L"Under the lamp");
  EXPECT_EQ(again->mTipItemIndex, 2u);
  again->Exit(nullptr);
}

TEST_F(HintsTest, TheStuckTipComesAfterTwoMinutesWithoutAFindAcrossRooms) {
  HintRoom* first = hintRoom();
  loadLevel(first, "ItemsCount=0 0 0\nMustBeItems=key, book\n");
  HintRoom* second = hintRoom();
  loadLevel(second, "ItemsCount=0 0 0\nMustBeItems=key, book\n");
  app->mHintsCount = 2;
  tips()->HideAllTips();

  first->ProcessNoFounds(60.0f);
  second->ProcessNoFounds(59.9f);
  EXPECT_FALSE(tips()->IsAnyTipShowed());
  second->ProcessNoFounds(0.1f);
  ASSERT_TRUE(tips()->IsAnyTipShowed());
  EXPECT_EQ(tipText(), L"Try a hint");
  // The middle of the hint button's number: panel 690 + button 10 + number 10, 20 high.
  EXPECT_EQ(tipPoint(), std::make_pair(0 + 20 + 10 + 10, 690 + 10 + 10 + 10));
  EXPECT_EQ(HintRoom::mNoFoundsElapsed, 0);
  tips()->HideAllTips();

  struct Case {
    const char* what;
    int hints;
    bool clear;
  } idle[] = {{"no hints left", 0, false}, {"the room is clear", 2, true}};
  for (const Case& c : idle) {
    SCOPED_TRACE(c.what);
    app->mHintsCount = c.hints;
    first->mTotalFound = c.clear ? first->mTotalCount : 0;
    first->ProcessNoFounds(200.0f);
    EXPECT_EQ(HintRoom::mNoFoundsElapsed, 0);
    EXPECT_FALSE(tips()->IsAnyTipShowed());
  }
  // Loading a room starts the count again.
  first->mTotalFound = 0;
  app->mHintsCount = 2;
  first->ProcessNoFounds(100.0f);
  second->UnloadResources();
  loadLevel(second, "ItemsCount=0 0 0\nMustBeItems=key\n");
  EXPECT_EQ(HintRoom::mNoFoundsElapsed, 0);
}

// ---------------------------------------------------------------------------------------
// Item messages

TEST_F(HintsTest, ItemMessagesTable) {
  struct Case {
    const char* what;
    std::string image;
    const char* text;
    bool valid;
    const char* box;  // null: nothing queued
    int pictureWidth;  // -1: no picture
  } cases[] = {
      {"not valid", "-", "msg0.study.key", false, nullptr, -1},
      {"text only", "-", "msg0.study.key", true, "msgbox_text", -1},
      {"empty picture name", "", "msg1.study.pair", true, "msgbox_text", -1},
      {"a clue picture", "letter", "msg0.study.key", true, "msgbox_clue", 16},
      {"the large layout", "#letter", "msg0.study.key", true, "msgbox_clue_large", 16},
      {"a picture that is missing", "nosuch", "msg0.study.key", true, "msgbox_clue", 0},
  };
  const std::wstring texts[] = {L"The key!", L"One of two"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->mOpenMsgs.clear();
    SpyRoom::Item::Msg msg;
    msg.mImageName = c.image;
    msg.mText = c.text;
    msg.mValid = c.valid;
    msg.Show();
    if (!c.box) {
      EXPECT_TRUE(app->mOpenMsgs.empty());
      continue;
    }
    ASSERT_EQ(app->mOpenMsgs.size(), 1u);
    const GameApp::GameMsg& shown = app->mOpenMsgs.front();
    EXPECT_EQ(shown.widget->GetName(), c.box);
    EXPECT_EQ(shown.text, std::string(c.text) == "msg0.study.key" ? texts[0] : texts[1]);
    EXPECT_EQ(shown.sound, nullptr);
    EXPECT_EQ(shown.image.has_value(), c.pictureWidth >= 0);
    if (shown.image) {
      EXPECT_EQ(shown.image->getWidth(), c.pictureWidth);
    }
    shown.widget->SetVisible(false);
  }
  app->mOpenMsgs.clear();

  // The items' own keys: "Message" + digit gives "msg" + digit + "." + the room's prefix.
  HintRoom* r = hintRoom();
  EXPECT_EQ(r->FindItemByName("key", false)->mMsgs[SpyRoom::Item::OnLastObject].mText, "msg0.study.key");
  EXPECT_EQ(r->FindItemByName("pair", false)->mMsgs[SpyRoom::Item::OnFirstObject].mImageName, "letter");
}

TEST_F(HintsTest, ConditionalBlocksOfMessageTexts) {
  putRoom("kitchen", kObjects, "[key]\nObject=key\n[book]\nObject=book\n[k#END]\nObject=cup\n[spoon]\nObject=lamp\n", "");
  HintRoom* kitchen = hintRoom("kitchen");
  loadLevel(kitchen, "ItemsCount=0 0 0\n");
  kitchen->setList({"key", "book", "k#END"});
  kitchen->mItemsToFound[0].DeleteObject(0);  // key completed
  kitchen->mItemsToFound[2].DeleteObject(0);  // k#END completed
  registerRoom(kitchen);
  PlainRoom cellar("cellar");
  registerRoom(&cellar);

  const std::string fiftyOne(51, 'x');
  struct Case {
    const char* what;
    std::wstring in, out;
  } cases[] = {
      {"a completed item keeps the body", L"A#IF<kitchen.key>B#END", L"AB"},
      {"an item not completed drops it", L"A#IF<kitchen.book>B#END", L"A"},
      {"two blocks", L"#IF<kitchen.key>X#END-#IF<kitchen.book>Y#END.", L"X-."},
      {"an unknown room stays as written", L"A#IF<attic.key>B#END", L"A#IF<attic.key>B#END"},
      {"a room that is no hidden-object room", L"A#IF<cellar.key>B#END", L"A#IF<cellar.key>B#END"},
      {"an item not on the list", L"A#IF<kitchen.spoon>B#END", L"A#IF<kitchen.spoon>B#END"},
      {"a block left as written, then one applied", L"#IF<attic.a>1#END#IF<kitchen.key>2#END",
       L"#IF<attic.a>1#END2"},
      {"no dot", L"A#IF<kitchenkey>B#END", L"A#IF<kitchenkey>B#END"},
      {"no end", L"A#IF<kitchen.key>B", L"A#IF<kitchen.key>B"},
      {"no closing > before the end", L"A#IF<kitchen.key#END", L"A#IF<kitchen.key#END"},
      // The header may not reach past its "#END": the name "k#END" cannot be asked for.
      {"a header running past its end", L"A#IF<kitchen.k#END>B#END", L"A#IF<kitchen.k#END>B#END"},
      {"a room name of 51 characters", L"A#IF<" + StringToWString(fiftyOne) + L".key>B#END",
       L"A#IF<" + StringToWString(fiftyOne) + L".key>B#END"},
      {"no block", L"plain text", L"plain text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SpyRoom::Item::Msg::ApplyConditions(c.in), c.out);
  }

  // A shown message applies them: the study's book message names the study's key.
  HintRoom* study = loaded({"key", "book"});
  registerRoom(study);
  SpyRoom::Item::Msg msg = study->FindItemByName("book", false)->mMsgs[SpyRoom::Item::OnLastObject];
  msg.Show();
  ASSERT_EQ(app->mOpenMsgs.size(), 1u);
  EXPECT_EQ(app->mOpenMsgs.back().text, L"A read");
  app->mOpenMsgs.clear();
  study->mItemsToFound[0].DeleteObject(0);
  msg.Show();
  EXPECT_EQ(app->mOpenMsgs.back().text, L"A, and the key, read");
  app->mOpenMsgs.clear();
}

TEST_F(HintsTest, TheNamesOfTheItemsStillSought) {
  HintRoom* r = loaded({"key", "pair", "book"});
  r->mItemsToFound[0].DeleteObject(0);
  std::wstring text;
  r->AddUnfoundItemsToString(text);
  EXPECT_EQ(text, L"pair,book");
  text = L"x";
  r->AddUnfoundItemsToString(text);
  EXPECT_EQ(text, L"x,pair,book");
}

}  // namespace
