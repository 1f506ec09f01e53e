// Mouse cursors: the frames and hot spot a cursor section builds, and what activating one
// hands the input server.
#include <string>
#include <vector>

#include "orvex/gui/a_guimousecursor.h"
#include "orvex/input/a_inputserver.h"
#include "platform/double/test_input.h"
#include "widget_test_fixture.h"

namespace {

class CursorTest : public widgettest::WidgetTest {
 protected:
  // A cursor filled from the key lines, as its script section does.
  GUI::MouseCursor* cursor(const widgettest::Keys& keys) {
    cursors.push_back(std::make_unique<GUI::MouseCursor>());
    fill(*cursors.back(), keys);
    return cursors.back().get();
  }
  // The image rectangles of an animation's frames, in order.
  static std::vector<aRect> frames(const aAnim& anim) {
    aAnim copy(anim);
    std::vector<aRect> rects;
    copy.goFirstFrame();
    for (int i = 0; i < copy.getFrameCount(); ++i) {
      rects.push_back(copy.getCurrentFrame()->imgRect);
      copy.goFrameByNumber((unsigned short)(i + 1), 0);
    }
    return rects;
  }
  aAnim* drawn() const { return app.kernel_gfxCursor; }

  platform::TestInput input;
  platform::ScopedInput useInput{input};
  aInputServer is;
  std::vector<std::unique_ptr<GUI::MouseCursor>> cursors;
};

TEST_F(CursorTest, ASectionBuildsALoopingStripOfFramesAndAHotSpot) {
  // "strip" is 64 x 256: two 32 x 32 frames a row.
  GUI::MouseCursor* c = cursor({{"Image", "strip"}, {"NumFrames", "8"}, {"FrameSize", "32 32"}, {"FPS", "10"},
                                {"HotSpot", "15.9 3"}});
  const aAnim& anim = c->GetAnim();
  ASSERT_EQ(anim.getFrameCount(), 8);
  EXPECT_FLOAT_EQ(anim.getFrameTime(), 0.1f);
  EXPECT_EQ(anim.getMode(), aAnim::MODE_LOOP);
  const std::vector<aRect> rects = frames(anim);
  EXPECT_EQ(rects[0], aRect(0, 0, 32, 32));
  EXPECT_EQ(rects[1], aRect(32, 0, 32, 32));
  EXPECT_EQ(rects[7], aRect(32, 96, 32, 32));
  EXPECT_EQ(c->GetHotSpotX(), 15);
  EXPECT_EQ(c->GetHotSpotY(), 3);
  EXPECT_FALSE(c->IsActive());

  // "Image" alone: one frame of the top-left pixel.
  const aAnim& one = cursor({{"Image", "strip"}})->GetAnim();
  ASSERT_EQ(one.getFrameCount(), 1);
  EXPECT_EQ(frames(one)[0], aRect(0, 0, 1, 1));
  EXPECT_FLOAT_EQ(one.getFrameTime(), 1.0f / 40);

  // Frames of no size or larger than the image build nothing, and say so.
  EXPECT_TRUE(cursor({{"Image", "strip"}, {"FrameSize", "0 32"}})->GetAnim().isEmpty());
  EXPECT_TRUE(cursor({{"Image", "strip"}, {"FrameSize", "65 32"}})->GetAnim().isEmpty());
  EXPECT_EQ(logCount("no frames built"), 2u);
  EXPECT_TRUE(cursor({{"Image", "nosuch"}})->GetAnim().isEmpty());
  EXPECT_TRUE(cursor({{"NumFrames", "4"}})->GetAnim().isEmpty());
}

TEST_F(CursorTest, ActivatingHandsTheAnimationAndHotSpotToTheInputServer) {
  GUI::MouseCursor* c = cursor({{"Image", "strip"}, {"NumFrames", "2"}, {"FrameSize", "32 32"}, {"HotSpot", "4 5"}});
  c->SetActive(true);
  EXPECT_TRUE(c->IsActive());
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(drawn()->getFrameCount(), 2);
  EXPECT_TRUE(drawn()->isPlaying());
  EXPECT_EQ(is.curs_x, 4);
  EXPECT_EQ(is.curs_y, 5);

  // The active cursor's hot spot changes at once, and the pointer stays.
  c->SetHotSpot(D3DXVECTOR2(7.8f, 9.2f));
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(is.curs_x, 7);
  EXPECT_EQ(is.curs_y, 9);
  c->SetActive(true);
  EXPECT_NE(drawn(), nullptr) << "activating twice keeps the pointer";

  c->SetActive(false);
  EXPECT_EQ(drawn(), nullptr);
  // An inactive cursor's hot spot waits for its activation.
  c->SetHotSpot(1, 2);
  EXPECT_EQ(is.curs_x, 0);
  c->SetActive(true);
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(is.curs_x, 1);
  EXPECT_EQ(is.curs_y, 2);

  // Without frames: the platform's arrow.
  GUI::MouseCursor* broken = cursor({{"Image", "nosuch"}});
  input.themeCursors.clear();
  c->SetActive(false);
  broken->SetActive(true);
  EXPECT_EQ(drawn(), nullptr);
  EXPECT_EQ(input.themeCursors, std::vector<int>{0});
}

TEST_F(CursorTest, TheServerSwitchesCursorsAndAWidgetAsksForItsOwn) {
  server.ScriptLoadStart("cursors");
  for (const char* name : {"default", "hand"}) {
    const int id = server.ScriptSectionBegin(0, {"cursor", name});
    server.ScriptEntry(id, {"Image", "strip"});
    server.ScriptEntry(id, {"FrameSize", "16", "16"});
    server.ScriptEntry(id, {"NumFrames", name[0] == 'd' ? "1" : "3"});
    server.ScriptSectionEnd(id);
  }
  GUI::MouseCursor* def = server.GetMouseCursor("default");
  GUI::MouseCursor* hand = server.GetMouseCursor("hand");
  server.SetActiveCursor("default");
  server.SetActiveCursor("default");
  EXPECT_TRUE(def->IsActive());
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(drawn()->getFrameCount(), 1);

  // A widget's cursor shows while the pointer moves over it.
  auto* w = make<GUI::Widget>("w", {{"AreaRect", "100 100 50 50"}, {"Cursor", "hand"}});
  input.cursor = {120, 120};
  is.readEvents();
  server.Update(0.1f);
  EXPECT_FALSE(def->IsActive());
  EXPECT_TRUE(hand->IsActive());
  ASSERT_NE(drawn(), nullptr);
  EXPECT_EQ(drawn()->getFrameCount(), 3);
  server.SetActiveCursor("nosuch");
  EXPECT_TRUE(hand->IsActive());
  EXPECT_TRUE(logHas("mouse cursor 'nosuch' not found"));
  delete w;
}

}  // namespace
