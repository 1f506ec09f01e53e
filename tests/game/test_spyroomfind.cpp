// Finding items in a hidden-object room as it is played: the mouse and the left button come
// from the test double's input, one room update follows each frame of the application.
// Clicks on items, free clicks, misses, the panel strip; drag and drop into containers; the
// bad-click series; the pick that blocks the interface until the found object's show ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/room/spyroom_fixture.h"
#include "game/SpyObjectFactory.h"
#include "game/objects/SpyObjImage.h"
#include "orvex/audio/a_sound.h"
#include "orvex/gui/a_guistaticimage.h"
#include "sound_encode.h"

namespace {

using roomtest::TestSpyRoom;

// A picture that answers a free click with a half-second reaction.
class TestReactor : public SpyObjImage {
 public:
  using SpyObjImage::SpyObjImage;
  bool OnMouseClick(bool pickup, SpyObject* other) override {
    if (pickup) return SpyObjImage::OnMouseClick(pickup, other);
    ++reactions;
    remaining = 0.5f;
    return true;
  }
  void Update(float elapsed) override {
    SpyObjImage::Update(elapsed);
    remaining = std::max(0.0f, remaining - elapsed);
  }
  bool IsStillActive() const override { return remaining > 0 || SpyObjImage::IsStillActive(); }

  int reactions = 0;
  float remaining = 0;
};
SPY_REGISTER_OBJECT_CLASS("TestReactor", TestReactor);

// 10 x 10 pictures; screen x = 179 + X. "dot" and "speck" are opaque only in their middle
// 2 x 2 pixels. lamp lies under the panel strip (screen x 164..173).
const char* kObjects = R"([key]
Class=Image
Image=red
X=10
Y=10
DragHotspot=5 5
DropDistance=10 10
[#s_key]
Class=Image
Image=white
X=12
Y=22
[box]
Class=Image
Image=green
X=200
Y=10
[jar]
Class=Image
Image=blue
X=300
Y=10
[coin]
Class=Image
Image=yellow
X=10
Y=100
[book]
Class=Image
Image=white
X=100
Y=100
[cup1]
Class=Image
Image=blue
X=100
Y=200
[cup2]
Class=Image
Image=blue
X=130
Y=200
[cup3]
Class=Image
Image=blue
X=160
Y=200
[clock]
Class=TestReactor
Image=green
X=400
Y=300
ItemClickOnly=0
[vase]
Class=TestReactor
Image=green
X=450
Y=300
[letter]
Class=Image
Image=red
X=500
Y=200
[lamp]
Class=Image
Image=yellow
X=-15
Y=400
[handle]
Class=Image
Image=red
X=600
Y=400
[knob]
Class=Image
Image=green
X=620
Y=400
[dot]
Class=Image
Image=dot
X=700
Y=500
[speck]
Class=Image
Image=dot
X=750
Y=500
[gem]
Class=Image
Image=red
X=550
Y=300
)";

// knob belongs to "broken" but has no target; the book is a clue, the gem the bonus item.
const char* kItems = R"([key]
Object=key
Container=box
[coin]
Object=coin
Container=jar
[book]
Object=book
Clue=1
[trio]
Object=cup1, cup2, cup3
[letter]
Object=letter
Message0=-
[lamp]
Object=lamp
[broken]
Object=handle, knob
Container=handle <none>
[dot]
Object=dot
[gem]
Object=gem
Bonus=1
)";

const char* kLocale = R"(key = "a key"
coin = "a coin"
book = "a book"
trio_1 = "one cup"
trio_2 = "two cups"
trio_3 = "three cups"
letter = "a letter"
lamp = "a lamp"
broken = "a handle"
dot = "a dot"
gem = "a gem"
)";

const char* kBoxes = R"(staticimage msgbox_text
{
  AreaRect  300 200 400 300
  Visible   0
  statictext text
  {
    AreaRect  20 20 360 200
    Font      small
  }
  imagebutton close
  {
    AreaRect  150 250 100 40
  }
}
staticimage msgbox_container_error
{
  AreaRect  300 200 400 300
  Visible   0
  statictext text
  {
    AreaRect  20 20 360 200
    Font      small
  }
  imagebutton close
  {
    AreaRect  150 250 100 40
  }
}
)";

// The room with its click state open.
class FindRoom : public TestSpyRoom {
 public:
  using TestSpyRoom::TestSpyRoom;
  using SpyRoom::MarkFindList;
  using SpyRoom::RecountItems;
  using SpyRoom::mActiveObj;
  using SpyRoom::mBonusItemHintShowed;
  using SpyRoom::mSndFoundClue;
  using SpyRoom::mDragObj;
  using SpyRoom::mFailClicksCount;
  using SpyRoom::mMouseObj;
  using SpyRoom::mSndClickBad;
  using SpyRoom::mSndClickGood;
  using SpyRoom::mStupidClickDetected;
};

class SpyRoomFindTest : public roomtest::SpyRoomTest {
 protected:
  SpyRoomFindTest() {
    put("gameres/gui/main.agui", std::string(apptest::kMainScript) + roomtest::kPanelScript + kBoxes);
    put("gameres/sounds/SoundList.txt", "object_click_bad.wav 1\nobject_click_good.wav 1\nfound_clue.wav 1\n");
    const std::string wav = content::wavBytes(std::vector<int16_t>(44100 * 2 * 10, 8000), 44100, 2);
    for (const char* s : {"object_click_bad", "object_click_good", "found_clue"})
      put(std::string("gameres/sounds/") + s + ".wav", wav);
    put("gameres/loc/main.txt",
        "list.study = \"The study\"\ntip.error = \"Not there.\"\ntip.error.study.key = \"The key opens the box.\"\n"
        "msg0.study.letter = \"A letter!\"\n");
    putRoom("study", kObjects, kItems, kLocale);
    put("gameres/rooms/study/images/ImageList.txt",
        "background.tga 8888 8888\nred.tga 8888 8888\ngreen.tga 8888 8888\nblue.tga 8888 8888\n"
        "yellow.tga 8888 8888\nwhite.tga 8888 8888\ndot.tga 8888 8888\n");
    put("gameres/rooms/study/images/dot.tga", screentest::tga(10, 10, [](int x, int y) {
          return x >= 4 && x <= 5 && y >= 4 && y <= 5 ? roomtest::kRed : 0u;
        }));
  }
  void SetUp() override {
    SpyRoomTest::SetUp();
    rooms.push_back(std::make_unique<FindRoom>("study"));
    r = static_cast<FindRoom*>(rooms.back().get());
  }

  // The level loaded afresh with these items to find, in this order, and the room entered.
  void play(const std::vector<std::string>& items) {
    app->mOpenMsgs.clear();
    loadLevel(r, "ItemsCount=0 0 0\n");
    r->setList(items);
    r->RecountItems();
    r->MarkFindList();
    // The panel is shared: a hidden button keeps the stroke of an earlier case.
    for (int i = 0; i < 3; ++i) button(i)->SetCrossOut(false, false);
    r->Enter(nullptr);
    for (const char* name : {"clock", "vase"}) static_cast<TestReactor*>(r->object(name))->reactions = 0;
    played(r->mSndClickBad);
    played(r->mSndClickGood);
    played(r->mSndFoundClue);
    picked.clear();
  }
  // One application frame, then the room's update; notes the item completed in it.
  void frame(double seconds = 1.0 / 30) {
    tick(seconds);
    r->Update(float(seconds));
    if (const std::string* name = r->GetPickItemName()) picked = *name;
  }
  void wait(double seconds) {
    for (int i = 0; i < int(seconds * 10 + 0.5); ++i) frame(0.1);
  }
  void moveTo(int x, int y) {
    input.cursor = {x, y};
    frame();
  }
  // Pressed in one frame, released in the next.
  void clickAt(int x, int y) {
    moveTo(x, y);
    input.pressButtons(1);
    frame();
    input.releaseButtons(1);
    frame();
  }
  void clickOn(const std::string& name) {
    SpyObject* o = r->object(name);
    clickAt(int(o->GetX()) + 5, int(o->GetY()) + 5);
  }
  // Whether the sound was started since the last look.
  static bool played(aSound* s) {
    const bool playing = s && s->isPlaying();
    if (s) s->stop();
    return playing;
  }
  std::wstring messageText() const { return app->mOpenMsgs.empty() ? L"-" : app->mOpenMsgs.front().text; }
  std::string messageBox() const {
    return app->mOpenMsgs.empty() ? "-" : app->mOpenMsgs.front().widget->GetName();
  }

  FindRoom* r = nullptr;
  std::string picked;
};

TEST_F(SpyRoomFindTest, ClickTable) {
  struct Case {
    const char* what;
    std::vector<std::string> list;
    std::vector<std::string> clicks;  // object names; "@x,y" for a screen point
    std::wstring text0;               // list button 0 afterwards
    bool crossed0, crossed1;
    int found, failClicks;
    bool good, bad;  // the last click's sounds
    std::string picked;
    int reactions;  // of "clock" and "vase"
    bool blocked;
    bool clue = false;          // the clue sound played
    bool balloonShown = false;  // the bonus item's balloon was shown before the clicks
  } cases[] = {
      {"found clue item", {"book", "trio"}, {"book"}, L"a book", true, false, 1, 0, true, false, "book", 0, false, true},
      // Found, it leaves the list's count alone and the bonus button goes.
      {"the bonus item after its balloon", {"book", "gem", "trio"}, {"gem"}, L"a book", false, true, 0, 0, true, false, "gem",
       0, false, false, true},
      {"the bonus item before its balloon", {"book", "gem", "trio"}, {"gem"}, L"a book", false, false, 0, 1, false, true, "", 0,
       false},
      {"two of three objects", {"trio", "book"}, {"cup1", "cup2"}, L"one cup", false, false, 0, 0, true, false, "", 0,
       false},
      {"three of three objects", {"trio", "book"}, {"cup3", "cup1", "cup2"}, L"one cup", true, false, 1, 0, true, false,
       "trio", 0, false},
      {"free click on a reacting object of no item", {"book", "trio"}, {"clock"}, L"a book", false, false, 0, 0, false,
       false, "", 1, false},
      {"item-click-only object", {"book", "trio"}, {"vase"}, L"a book", false, false, 0, 1, false, true, "", 0, false},
      {"a miss", {"book", "trio"}, {"@900,700"}, L"a book", false, false, 0, 1, false, true, "", 0, false},
      {"a click on an object of no item to find", {"book", "trio"}, {"letter"}, L"a book", false, false, 0, 1, false,
       true, "", 0, false},
      // The letter's show holds the pick; the book is not taken meanwhile.
      {"a click during another pick", {"letter", "book"}, {"letter", "book"}, L"a letter", false, false, 0, 0, false,
       false, "", 0, true},
      {"a click on the panel over an object", {"lamp", "book"}, {"lamp"}, L"a lamp", false, false, 0, 0, false, false,
       "", 0, false},
      {"a click on a list button", {"lamp", "book"}, {"@80,100"}, L"a lamp", false, false, 0, 0, false, false, "", 0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play(c.list);
    r->mBonusItemHintShowed = c.balloonShown;
    for (const std::string& click : c.clicks) {
      played(r->mSndClickBad);
      played(r->mSndClickGood);
      int x = 0, y = 0;
      if (std::sscanf(click.c_str(), "@%d,%d", &x, &y) == 2)
        clickAt(x, y);
      else
        clickOn(click);
    }
    EXPECT_EQ(button(0)->GetText(), c.text0);
    EXPECT_EQ(button(0)->IsCrossOuted(), c.crossed0);
    EXPECT_EQ(button(1)->IsCrossOuted(), c.crossed1);
    EXPECT_EQ(r->GetTotalFound(), c.found);
    EXPECT_EQ(r->mFailClicksCount, c.failClicks);
    EXPECT_EQ(played(r->mSndClickGood), c.good);
    EXPECT_EQ(played(r->mSndClickBad), c.bad);
    EXPECT_EQ(picked, c.picked);
    EXPECT_EQ(static_cast<TestReactor*>(r->object("clock"))->reactions +
                  static_cast<TestReactor*>(r->object("vase"))->reactions,
              c.reactions);
    EXPECT_EQ(app->IsInterfaceBlocked(), c.blocked);
    EXPECT_EQ(played(r->mSndFoundClue), c.clue);
    EXPECT_EQ(r->GetCluesFound(), c.clue ? 1 : 0);
    const bool bonusListed = std::find(c.list.begin(), c.list.end(), "gem") != c.list.end();
    EXPECT_EQ(r->HasBonusItem(), bonusListed && c.picked != "gem");
    EXPECT_EQ(widget("info_spy_room", "bonus_item")->IsShown(true), r->HasBonusItem());
    EXPECT_EQ(r->mDragObj, nullptr);
    // Let any show end before the next case.
    wait(1.5);
    app->mOpenMsgs.clear();
  }
}

TEST_F(SpyRoomFindTest, DragTable) {
  enum Action { CLICK, EXIT, PANEL };
  struct Case {
    const char* what;
    const char* object;
    int x, y;  // where the mouse goes while dragging
    Action action;
    bool dropped;
    std::wstring message;  // "-": none
    bool stillDragging;
  } cases[] = {
      // key's drag hotspot is under the mouse; box's centre is (384, 15): 8 and 7 pixels off,
      // though the mouse is not over the box.
      {"within the drop distance", "key", 392, 8, CLICK, true, L"-", false},
      {"one pixel too far", "key", 395, 15, CLICK, false, L"The key opens the box.", false},
      {"on the wrong container", "key", 484, 15, CLICK, false, L"The key opens the box.", false},
      {"on the wrong container, the general text", "coin", 384, 15, CLICK, false, L"Not there.", false},
      {"without a drop distance, over its container", "coin", 480, 11, CLICK, true, L"-", false},
      {"released outside on nothing", "key", 900, 700, CLICK, false, L"The key opens the box.", false},
      {"a click on the panel keeps the drag", "key", 100, 300, PANEL, false, L"-", true},
      {"leaving the room", "key", 600, 600, EXIT, false, L"-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play({"key", "coin", "book"});
    SpyObject* o = r->object(c.object);
    const float x0 = o->GetX(), y0 = o->GetY();
    clickOn(c.object);
    ASSERT_EQ(r->mDragObj, o);
    EXPECT_TRUE(o->mIsOnTop);
    EXPECT_EQ(r->object("#s_key")->GetVisible(), c.object == std::string("key") ? SpyObject::V_HIDDEN : SpyObject::V_VISIBLE);
    moveTo(c.x, c.y);
    // The drag hotspot follows the mouse.
    EXPECT_EQ(o->GetHotspot(HST_DRAG, true).x, float(c.x));
    EXPECT_EQ(o->GetHotspot(HST_DRAG, true).y, float(c.y));
    if (c.action == EXIT)
      r->Exit(nullptr);
    else
      clickAt(c.x, c.y);
    wait(0.5);

    EXPECT_EQ(messageText(), c.message);
    if (c.message != L"-") {
      EXPECT_EQ(messageBox(), "msgbox_container_error");
    }
    if (c.stillDragging) {
      EXPECT_EQ(r->mDragObj, o);
      continue;
    }
    EXPECT_EQ(r->mDragObj, nullptr);
    if (c.dropped) {
      EXPECT_EQ(o->GetVisible(), SpyObject::V_HIDDEN);
      EXPECT_EQ(r->GetTotalFound(), 1);
      EXPECT_EQ(picked, c.object);
      continue;
    }
    EXPECT_EQ(r->GetTotalFound(), 0);
    EXPECT_EQ(o->GetVisible(), SpyObject::V_VISIBLE);
    EXPECT_EQ(o->GetX(), x0);
    EXPECT_EQ(o->GetY(), y0);
    EXPECT_FALSE(o->mIsOnTop);
    EXPECT_TRUE(r->mRoomObjectsOnTop.empty());
    EXPECT_EQ(r->object("#s_key")->GetVisible(), SpyObject::V_VISIBLE);
    // A put-back is no bad click.
    EXPECT_EQ(r->mFailClicksCount, 0);
  }
}

TEST_F(SpyRoomFindTest, ThreeBadClicksWithinTheGapMakeASeries) {
  struct Case {
    const char* what;
    std::vector<const char*> clicks;  // "miss" or an object
    std::vector<double> gaps;         // before each later click
    bool detected;
  } cases[] = {
      {"three misses 0.9 s apart", {"miss", "miss", "miss"}, {0.8, 0.8}, true},
      {"the third 1.3 s after the second", {"miss", "miss", "miss"}, {0.8, 1.2}, false},
      {"spaced clicks", {"miss", "miss", "miss"}, {1.2, 1.2}, false},
      {"a reaction between", {"miss", "miss", "clock", "miss"}, {0.2, 0.6, 0.6}, false},
      {"two more after a series", {"miss", "miss", "miss", "miss", "miss"}, {0.2, 0.2, 0.2, 0.2}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    play({"book", "trio"});
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      if (i > 0) wait(c.gaps[i - 1]);
      if (c.clicks[i] == std::string("miss"))
        clickAt(900, 700);
      else
        clickOn(c.clicks[i]);
      // The flag of a completed series is read once.
      if (i == 2 && c.detected) {
        EXPECT_TRUE(r->IsStupidClickDetected());
        EXPECT_FALSE(r->IsStupidClickDetected());
      }
    }
    if (!c.detected) {
      EXPECT_FALSE(r->IsStupidClickDetected());
    }
    EXPECT_FALSE(r->IsStupidClickDetected());
  }
  // The fifth miss makes two of a new series.
  EXPECT_EQ(r->mFailClicksCount, 2);
}

TEST_F(SpyRoomFindTest, AClickOnAnObjectWithoutATargetIsABadClickAndStartsNoDrag) {
  play({"broken", "book"});
  clickOn("knob");
  EXPECT_EQ(r->mDragObj, nullptr);
  EXPECT_FALSE(r->object("knob")->mIsOnTop);
  EXPECT_TRUE(played(r->mSndClickBad));
  EXPECT_EQ(r->mFailClicksCount, 1);
  // The hover steps that follow look for no target.
  moveTo(700, 600);
  moveTo(799, 405);
  EXPECT_EQ(r->mMouseObj, r->object("knob"));
  // The item is still found through its other object.
  clickOn("handle");
  wait(1.5);
  EXPECT_TRUE(button(0)->IsCrossOuted());
  EXPECT_EQ(picked, "broken");
}

TEST_F(SpyRoomFindTest, AFindWithAMessageBlocksTheInterfaceUntilTheShowEndsThenShowsIt) {
  play({"letter", "book", "trio"});
  GUI::Widget* empty = widget("empty");
  clickOn("letter");
  EXPECT_TRUE(app->IsInterfaceBlocked());
  EXPECT_TRUE(empty->IsShown(true));
  EXPECT_FALSE(r->IsClear());
  EXPECT_FALSE(button(0)->IsCrossOuted());
  EXPECT_EQ(messageBox(), "-");

  wait(1.4);
  EXPECT_FALSE(app->IsInterfaceBlocked());
  EXPECT_FALSE(empty->IsShown(true));
  EXPECT_TRUE(button(0)->IsCrossOuted());
  EXPECT_EQ(picked, "letter");
  EXPECT_EQ(messageBox(), "msgbox_text");
  EXPECT_EQ(messageText(), L"A letter!");

  // While the box is up the scene takes no clicks.
  played(r->mSndClickBad);
  clickOn("book");
  clickAt(900, 700);
  EXPECT_FALSE(button(1)->IsCrossOuted());
  EXPECT_FALSE(played(r->mSndClickBad));
  EXPECT_EQ(r->mFailClicksCount, 0);
}

TEST_F(SpyRoomFindTest, DroppingAPendingPickLiftsOnlyItsOwnBlock) {
  play({"letter", "book"});
  clickOn("letter");
  ASSERT_TRUE(app->IsInterfaceBlocked());
  app->BlockInterface(true, GameApp::BLOCK_PAUSE);
  r->DropPendingPick();
  EXPECT_TRUE(app->IsInterfaceBlocked());
  app->BlockInterface(false, GameApp::BLOCK_PAUSE);
  EXPECT_FALSE(app->IsInterfaceBlocked());
  // Nothing completes afterwards.
  wait(1.5);
  EXPECT_EQ(picked, "");
  EXPECT_EQ(messageBox(), "-");
}

TEST_F(SpyRoomFindTest, ReloadingTheRoomDuringAPendingPickUnblocksTheInterface) {
  play({"letter", "book"});
  clickOn("letter");
  ASSERT_TRUE(app->IsInterfaceBlocked());
  // The level restarts while the letter's show runs.
  r->Exit(nullptr);
  loadLevel(r, "ItemsCount=0 0 0\n");
  EXPECT_FALSE(app->IsInterfaceBlocked());
  EXPECT_FALSE(widget("empty")->IsShown(true));
}

TEST_F(SpyRoomFindTest, TheMouseFindsSoughtObjectsOnePixelOffAndRaisedObjectsFirst) {
  play({"dot", "trio"});
  // dot and speck are opaque at (4..5, 4..5); dot is sought, speck is not.
  SpyObject* dot = r->object("dot");
  struct Case {
    int x, y;
    bool tolerant, hit;
  } cases[] = {{4, 4, false, true}, {4, 3, false, false}, {4, 3, true, true}, {6, 5, true, true},
               {3, 3, true, false}, {4, 2, true, false}, {-1, 4, true, false}, {10, 4, true, false}};
  for (const Case& c : cases)
    EXPECT_EQ(r->IsMouseOverObject(dot, c.x, c.y, c.tolerant), c.hit) << c.x << "," << c.y << " " << c.tolerant;

  moveTo(879 + 4, 500 + 3);
  EXPECT_EQ(r->mMouseObj, dot);
  moveTo(929 + 4, 500 + 3);
  EXPECT_EQ(r->mMouseObj, nullptr);
  moveTo(929 + 4, 500 + 4);
  EXPECT_EQ(r->mMouseObj, r->object("speck"));

  // cup1 moved onto cup2, which is drawn later: raised, it is hit first.
  SpyObject* cup1 = r->object("cup1");
  cup1->SetX(r->object("cup2")->GetX());
  moveTo(314, 205);
  EXPECT_EQ(r->mMouseObj, r->object("cup2"));
  r->SetObjectOnTop(cup1, true);
  moveTo(314, 205);
  EXPECT_EQ(r->mMouseObj, cup1);
  r->SetObjectOnTop(cup1, false);
  moveTo(314, 205);
  EXPECT_EQ(r->mMouseObj, r->object("cup2"));
}

}  // namespace
