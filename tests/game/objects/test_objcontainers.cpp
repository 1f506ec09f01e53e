// The container (frames switched on by the objects dropped into it) and the heap (dropped
// objects piled up at the anchors of its marker frame): cells and masks, drops, hit tests,
// drawing read back offscreen, the saved payloads, and drops through a room as they are played.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixtures/room/spyroom_fixture.h"
#include "game/objects/SpyObjContainer.h"
#include "game/objects/SpyObjHeapContainer.h"
#include "holders_fixture.h"

namespace {

using objtest::Loaded;
using objtest::Saved;
using holdtest::HoldersTest;
using holdtest::kBlue;
using holdtest::kGreen;
using holdtest::kGrey;
using holdtest::kRed;

// Checks the two holders, first as single objects and then inside a played room. A drop is
// OnMouseClick(true, object), and the object's PosInContainer decides what appears: the container
// turns it into a bit of its fill mask, while the heap appends it to a list whose index picks the
// anchor. Initialize empties both, so it comes before the drops, and calling it again starts over.
// Drawing is read back as pixels, with screen x being the object's X plus 179.
constexpr uint32_t kBlack = 0x000000u;
// Just the expected colour has its top byte masked off, so colour constants that carry alpha can
// be passed as b.
bool Near(uint32_t a, uint32_t b) { return screentest::near(a, b & 0xFFFFFFu, 3); }

class ContainerTest : public HoldersTest {
 protected:
  // The extra keys go after the common ones, and each must end with its own newline. At X=100 the
  // box appears at screen x 279.
  SpyObjContainer* chest(const std::string& keys = "") {
    return make<SpyObjContainer>("chest", "Image=chest\nFramesCount=4\nX=100\nY=100\n" + keys);
  }
  SpyObjHeapContainer* heap(const std::string& keys = "") {
    return make<SpyObjHeapContainer>("heap", "Image=heap\nFramesCount=4\nX=100\nY=100\n" + keys);
  }
  // An object to drop, in this slot of its container.
  SpyObject* slot(int pos) {
    // The number of probes so far goes into the name, so that several dropped objects in one test
    // can be told apart.
    return make("thing" + std::to_string(probes.size()), "Image=sheet\nX=0\nY=0\nPosInContainer=" + std::to_string(pos) + "\n");
  }
  // Whether the column band of frame i (x 4i..4i+3 of every cell) is hit.
  static bool bandHit(SpyObject* c, int frame) { return c->IsMouseOver(4 * frame + 1, 8); }
};

TEST_F(ContainerTest, TheFramesShownWhileEmptyComeFromContainerFrames) {
  struct Case {
    const char* keys;
    uint32_t mask;
  };
  // With no key at all frame 0 is shown, while an empty key shows none. Listed frames become bits:
  // "1, 3" gives 2 + 8 = 0xA, and 33 wraps at 32 to frame 1, which gives 0x2.
  const Case cases[] = {
      {"", 0x1},
      {"ContainerFrames=1, 3\n", 0xA},
      {"ContainerFrames=2 0\n", 0x5},
      {"ContainerFrames=33\n", 0x2},
      {"ContainerFrames=\n", 0x0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SpyObjContainer* box = chest(c.keys);
    box->Initialize();
    EXPECT_EQ(box->GetFramesCount(), 4u);
    EXPECT_EQ(box->GetWidth(), 16.0f) << "a 64-pixel sheet of four frames";
    EXPECT_EQ(box->GetHeight(), 16.0f);
    EXPECT_EQ(box->GetContainerFramesMask(), c.mask);
    EXPECT_EQ(box->GetFillMask(), c.mask);
    EXPECT_TRUE(box->IsEmpty());
    // The shift binds tighter than the &, so this reads bit f of the mask. The hit test has to
    // follow the mask frame by frame.
    for (int f = 0; f < 4; ++f) EXPECT_EQ(bandHit(box, f), (c.mask >> f & 1) != 0) << "frame " << f;
  }
}

TEST_F(ContainerTest, EachDropSwitchesOnTheFrameOfItsSlot) {
  struct Case {
    const char* what;
    const char* keys;
    std::vector<int> drops;
    uint32_t fill;
    bool empty;
  };
  // Drops are added to the frames already shown: slots 3 and 1 over the default 0x1 give 8 + 2 + 1
  // = 0xB. A drop whose frame already shows leaves the mask as it was, and the box then still
  // counts as empty.
  const Case cases[] = {
      {"slot 2 over frame 0", "", {2}, 0x5, false},
      {"the same slot twice", "", {2, 2}, 0x5, false},
      {"slot 33 is frame 1", "", {33}, 0x3, false},
      {"a slot already shown", "", {0}, 0x1, true},
      {"a slot of ContainerFrames", "ContainerFrames=1\n", {1}, 0x2, true},
      {"two slots", "", {3, 1}, 0xB, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpyObjContainer* box = chest(c.keys);
    box->Initialize();
    for (int pos : c.drops) EXPECT_TRUE(box->OnMouseClick(true, slot(pos)));
    EXPECT_EQ(box->GetFillMask(), c.fill);
    EXPECT_EQ(box->IsEmpty(), c.empty);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(bandHit(box, f), (c.fill >> f & 1) != 0) << "frame " << f;
    // Reuses the same box after its drops have been checked, because this call wipes them.
    box->Initialize();
    EXPECT_TRUE(box->IsEmpty()) << "a new level empties it";
  }
}

TEST_F(ContainerTest, AContainerTakesNoFreeClickAndItsHitIgnoresShowAndShadowName) {
  SpyObjContainer* box = chest();
  box->Initialize();
  // A drop needs both the flag and an object. The three calls leave out one or both, and each must
  // be refused without touching the fill mask.
  EXPECT_FALSE(box->OnMouseClick(false, nullptr));
  EXPECT_FALSE(box->OnMouseClick(false, slot(2)));
  EXPECT_FALSE(box->OnMouseClick(true, nullptr));
  EXPECT_TRUE(box->IsEmpty());
  EXPECT_FALSE(box->IsStillActive()) << "no show";

  // The "#s_" name marks the object as a shadow, yet it must still be hit where its picture is
  // opaque.
  auto* named = make<SpyObjContainer>("#s_chest", "Image=chest\nFramesCount=4\nX=0\nY=0\n");
  named->Initialize();
  EXPECT_TRUE(named->mIsShadow);
  EXPECT_TRUE(bandHit(named, 0));
  // Column 8 belongs to the band of frame 2, and just frame 0 is shown.
  EXPECT_FALSE(named->IsMouseOver(8, 8)) << "transparent in every frame shown";
}

TEST_F(ContainerTest, TheContainerDrawsItsShownFramesInPlace) {
  SpyObjContainer* box = chest();  // screen (279, 100)
  box->Initialize();
  box->OnMouseClick(true, slot(2));
  draw([&] { box->Draw(); });
  // Each sample sits one pixel into a band, four pixels apart: +1 is frame 0, +5 frame 1, +9 frame
  // 2, +13 frame 3. With slot 2 dropped, frames 0 and 2 show.
  EXPECT_TRUE(Near(pixel(279 + 1, 108), kRed)) << std::hex << pixel(280, 108);
  EXPECT_EQ(pixel(279 + 5, 108), kBlack) << "frame 1 is off";
  EXPECT_TRUE(Near(pixel(279 + 9, 108), kBlue)) << std::hex << pixel(288, 108);
  EXPECT_EQ(pixel(279 + 13, 108), kBlack);
  EXPECT_EQ(pixel(279 + 17, 108), kBlack) << "one cell wide";

  box->SetVisible(SpyObject::V_HIDDEN_HINT, false);
  draw([&] { box->Draw(); });
  EXPECT_EQ(pixel(280, 108), kBlack);
}

TEST_F(ContainerTest, TheContainerSavesItsFillMaskBeforeTheBasePayload) {
  SpyObjContainer* box = chest("ContainerFrames=1\n");
  box->Initialize();
  box->OnMouseClick(true, slot(3));
  const std::string bytes = Saved(*box);
  std::vector<char> base;
  SaveWriter out(base);
  // The qualified call skips the container's own override, so base holds just the bytes that must
  // follow the mask.
  box->SpyObjImage::SaveSelf(nullptr, out);
  EXPECT_EQ(bytes, savetest::word(0xA) + std::string(base.begin(), base.end()));
  ASSERT_EQ(bytes.size(), 25u);

  SpyObjContainer* other = chest();
  other->Initialize();
  // The mask itself is complete in these 24 bytes and only the base payload is one byte short, so
  // the mask may not be stored until everything has been read.
  EXPECT_FALSE(Loaded(*other, bytes.substr(0, 24)));
  EXPECT_EQ(other->GetFillMask(), 0x1u) << "a short payload changes nothing";
  ASSERT_TRUE(Loaded(*other, bytes));
  EXPECT_EQ(other->GetFillMask(), 0xAu);
  // The loaded 0xA differs from this box's own starting mask of 0x1, so it counts as filled
  // although nothing was dropped here.
  EXPECT_FALSE(other->IsEmpty());
  EXPECT_EQ(Saved(*other), bytes);
}

TEST_F(ContainerTest, TheHeapAnchorsAreTheMarkerPixelsMagentaFirstBottomRowFirst) {
  SpyObjHeapContainer* h = heap();
  // Within a colour the rows run from the bottom up, and pixels of one row from left to right, as
  // (2, 10) before (5, 10). The white pixel at (14, 1) matches both colours and so gives two of
  // the seven anchors.
  const std::vector<std::pair<int, int>> anchors = {
      {2, 10}, {5, 10}, {7, 3}, {14, 1},  // magenta-like; white is both
      {1, 12}, {9, 4}, {14, 1},           // yellow-like
  };
  EXPECT_EQ(h->GetCoordsList(), anchors) << "alpha 0x7F at (12, 12) marks nothing";
  EXPECT_EQ(h->GetWidth(), 16.0f);
  // A second Create must not append the same seven anchors again.
  create(*h, "Image=heap\nFramesCount=4\nX=100\nY=100\n");
  EXPECT_EQ(h->GetCoordsList(), anchors) << "found once";
}

TEST_F(ContainerTest, TheHeapTakesDropsUntilItsAnchorsAreUsed) {
  SpyObjHeapContainer* h = heap();
  h->Initialize();
  EXPECT_TRUE(h->IsEmpty());
  EXPECT_FALSE(h->OnMouseClick(false, slot(1)));
  // Unlike the container, the heap accepts a drop without an object, but piles nothing.
  EXPECT_TRUE(h->OnMouseClick(true, nullptr));
  EXPECT_TRUE(h->IsEmpty());
  // Seven drops fill the seven anchors exactly. The same slot may come again, since the list keeps
  // one entry for each drop.
  for (int pos : {1, 2, 1, 2, 1, 2, 1}) EXPECT_TRUE(h->OnMouseClick(true, slot(pos)));
  EXPECT_EQ(h->GetPosList(), (std::vector<int>{1, 2, 1, 2, 1, 2, 1}));
  EXPECT_TRUE(h->OnMouseClick(true, slot(2))) << "an eighth drop on seven anchors is taken";
  EXPECT_EQ(h->GetPosList().size(), 7u) << "but not piled";
  h->Initialize();
  EXPECT_TRUE(h->IsEmpty());
}

TEST_F(ContainerTest, TheHeapIsHitOnItsBaseAndOnEachPiledObject) {
  SpyObjHeapContainer* h = heap();
  h->Initialize();
  EXPECT_TRUE(h->IsMouseOver(8, 13)) << "the base";
  EXPECT_FALSE(h->IsMouseOver(3, 11));
  // The picture covers x 2 to 5 and y 10 to 13, so (5, 10) is its last column and (6, 10) the
  // first one outside.
  h->OnMouseClick(true, slot(1));  // red 4 x 4 at anchor (2, 10)
  EXPECT_TRUE(h->IsMouseOver(3, 11));
  EXPECT_TRUE(h->IsMouseOver(5, 10));
  EXPECT_FALSE(h->IsMouseOver(6, 10));
  EXPECT_FALSE(h->IsMouseOver(1, 11)) << "left of the anchor";
  EXPECT_FALSE(h->IsMouseOver(3, 9)) << "above it";
}

TEST_F(ContainerTest, TheHeapDrawsEachObjectAtItsAnchorAndTheBaseOverOrUnderThem) {
  for (bool front : {false, true}) {
    SCOPED_TRACE(front ? "heap in front" : "base in front");
    SpyObjHeapContainer* h = heap(front ? "HeapInFront=1\n" : "");
    h->Initialize();
    h->OnMouseClick(true, slot(1));  // red at (2, 10): screen (281..284, 110..113)
    h->OnMouseClick(true, slot(2));  // green at (5, 10), over the red where they meet
    h->OnMouseClick(true, slot(1));  // red at (7, 3)
    draw([&] { h->Draw(); });
    EXPECT_TRUE(Near(pixel(281, 110), kRed)) << std::hex << pixel(281, 110);
    // Screen (284, 110) is (5, 10) in the heap: the last column of the first red and the first of
    // the green.
    EXPECT_TRUE(Near(pixel(284, 110), kGreen)) << "dropped later, drawn over";
    EXPECT_TRUE(Near(pixel(287, 103), kRed)) << std::hex << pixel(287, 103);
    EXPECT_EQ(pixel(286, 102), kBlack);
    EXPECT_EQ(pixel(291, 103), kBlack);
    EXPECT_TRUE(Near(pixel(290, 114), kGrey)) << "the base";
    // This point is (3, 12) in the heap, where the red picture and the base overlap, so its colour
    // tells which was drawn last.
    EXPECT_TRUE(Near(pixel(282, 112), front ? kRed : kGrey)) << std::hex << pixel(282, 112);
    EXPECT_EQ(pixel(293, 101), kBlack) << "the marker frame is never drawn";
  }
}

TEST_F(ContainerTest, TheHeapSavesItsFramesLastDroppedFirst) {
  SpyObjHeapContainer* h = heap();
  h->Initialize();
  for (int pos : {3, 1, 2}) h->OnMouseClick(true, slot(pos));
  const std::string bytes = Saved(*h);
  std::vector<char> base;
  SaveWriter out(base);
  h->SpyObjImage::SaveSelf(nullptr, out);
  using savetest::word;
  // The count comes first, then the slots from newest to oldest: drops 3, 1, 2 are written as 2,
  // 1, 3. Loading has to turn them round again, or the objects would change anchors.
  EXPECT_EQ(bytes, word(3) + word(2) + word(1) + word(3) + std::string(base.begin(), base.end()));

  SpyObjHeapContainer* other = heap();
  other->Initialize();
  ASSERT_TRUE(Loaded(*other, bytes));
  EXPECT_EQ(other->GetPosList(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Saved(*other), bytes);

  struct Case {
    const char* what;
    std::string bytes;
  };
  // The full list takes 16 bytes, a count and three slots, so 12 bytes lose one slot and 16 lose
  // the base payload. The count 0x40000000 times 4 bytes is 2^32, which would wrap to 0 in a
  // 32-bit size check.
  const Case damaged[] = {
      {"no count", ""},
      {"a count beyond the bytes", word(0x40000000) + bytes.substr(4)},
      {"one frame short", bytes.substr(0, 12)},
      {"no base payload", bytes.substr(0, 16)},
  };
  for (const Case& c : damaged) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Loaded(*other, c.bytes));
    // The old list must survive each failure, so the new one may replace it only after the whole
    // payload has been read.
    EXPECT_EQ(other->GetPosList(), (std::vector<int>{3, 1, 2})) << "kept";
  }
}

// A saved heap of a room whose file has changed since: frames the picture lacks and more
// objects than anchors are kept but neither drawn nor hit.
TEST_F(ContainerTest, ALoadedHeapShowsOnlyTheFramesAndAnchorsItHas) {
  SpyObjHeapContainer* h = heap();
  h->Initialize();
  std::vector<char> base;
  SaveWriter out(base);
  h->SpyObjImage::SaveSelf(nullptr, out);
  std::string bytes = savetest::word(9);
  // Slots are written newest first, so the closing 1 is the oldest drop and gets the first anchor.
  // The picture has frames 0 to 3, which rules out -3 and 40, and nine entries exceed the seven
  // anchors by two.
  for (int pos : {1, -3, 40, 1, 1, 1, 1, 1, 1}) bytes += savetest::word(uint32_t(pos));
  ASSERT_TRUE(Loaded(*h, bytes + std::string(base.begin(), base.end())));
  ASSERT_EQ(h->GetPosList().size(), 9u);
  EXPECT_TRUE(h->IsMouseOver(3, 11)) << "the last one saved is the first dropped, at the first anchor";
  // One row below the red picture at anchor (9, 4), which ends at y 7.
  EXPECT_FALSE(h->IsMouseOver(10, 8));
  draw([&] { h->Draw(); });
  EXPECT_TRUE(Near(pixel(281, 110), kRed)) << std::hex << pixel(281, 110);
}

// The room hands a dragged item's object to its container: the container first, then the
// object, which hides; the item is found.
const char* kRoomObjects = R"([coin]
Class=Image
Image=red
X=10
Y=10
PosInContainer=2
[chest]
Class=Container
Image=chest
FramesCount=4
X=200
Y=10
[apple]
Class=Image
Image=green
X=10
Y=100
PosInContainer=1
[heap]
Class=HeapContainer
Image=heap
FramesCount=4
X=200
Y=100
)";

// Ties each item to an object and its container; the slot comes from the object's own
// PosInContainer, 2 for the coin and 1 for the apple.
const char* kRoomItems = R"([coin]
Object=coin
Container=chest
[apple]
Object=apple
Container=heap
)";

// The using lines make these base members public, so the test can set up the find list and look at
// the dragged object.
class DropRoom : public roomtest::TestSpyRoom {
 public:
  using TestSpyRoom::TestSpyRoom;
  using SpyRoom::MarkFindList;
  using SpyRoom::RecountItems;
  using SpyRoom::mDragObj;
};

// Builds a small room from written files and plays it through the cursor and button, one frame at
// a time.
class ContainerRoomTest : public roomtest::SpyRoomTest {
 protected:
  ContainerRoomTest() {
    putRoom("study", kRoomObjects, kRoomItems, "coin = \"a coin\"\napple = \"an apple\"\n");
    put("gameres/rooms/study/images/ImageList.txt",
        "background.tga 8888 8888\nred.tga 8888 8888\ngreen.tga 8888 8888\nblue.tga 8888 8888\n"
        "yellow.tga 8888 8888\nwhite.tga 8888 8888\nchest.tga 8888 8888\nheap.tga 8888 8888\n");
    put("gameres/rooms/study/images/chest.tga", holdtest::chestTga());
    put("gameres/rooms/study/images/heap.tga", holdtest::heapTga());
  }
  void SetUp() override {
    SpyRoomTest::SetUp();
    // The rooms list owns the room, so r is a plain pointer that is valid as long as the list
    // keeps it.
    rooms.push_back(std::make_unique<DropRoom>("study"));
    r = static_cast<DropRoom*>(rooms.back().get());
    loadLevel(r, "ItemsCount=0 0 0\n");
    // The level asks for no items (0 0 0), so the find list is filled by hand, and this happens
    // before the room is entered.
    r->setList({"coin", "apple"});
    r->RecountItems();
    r->MarkFindList();
    r->Enter(nullptr);
  }
  void frame() {
    tick();
    r->Update(1.0f / 30);
  }
  // The move, the press and the release each get a frame of their own, so the room sees the cursor
  // in place before the button changes and sees both changes apart.
  void clickAt(int x, int y) {
    input.cursor = {x, y};
    frame();
    input.pressButtons(1);
    frame();
    input.releaseButtons(1);
    frame();
  }
  DropRoom* r = nullptr;
};

TEST_F(ContainerRoomTest, DroppingAnItemIntoEachContainerShowsItThere) {
  auto* chest = dynamic_cast<SpyObjContainer*>(r->object("chest"));
  auto* heap = dynamic_cast<SpyObjHeapContainer*>(r->object("heap"));
  ASSERT_NE(chest, nullptr);
  ASSERT_NE(heap, nullptr);
  EXPECT_TRUE(chest->IsEmpty());
  EXPECT_TRUE(heap->IsEmpty());

  // A first click picks the item up and a second one over the holder drops it, so each drop takes
  // two calls.
  clickAt(194, 15);  // the coin
  ASSERT_EQ(r->mDragObj, r->object("coin"));
  clickAt(379 + 1, 15);  // frame 0's band of the chest at screen x 379
  EXPECT_EQ(r->mDragObj, nullptr);
  // The coin's slot 2 adds 4 to the 1 of frame 0, giving 0x5.
  EXPECT_EQ(chest->GetFillMask(), 0x5u);
  EXPECT_FALSE(chest->IsEmpty());
  EXPECT_EQ(r->object("coin")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->GetTotalFound(), 1);

  clickAt(194, 105);  // the apple
  ASSERT_EQ(r->mDragObj, r->object("apple"));
  // The point is (8, 13) in the heap, on its base, because nothing is piled yet that could be hit.
  clickAt(379 + 8, 113);  // the heap's base
  EXPECT_EQ(heap->GetPosList(), (std::vector<int>{1}));
  EXPECT_EQ(r->object("apple")->GetVisible(), SpyObject::V_HIDDEN);
  EXPECT_EQ(r->GetTotalFound(), 2);
}

}  // namespace
