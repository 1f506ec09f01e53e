// A hidden-object room with its panel, drawn by the device batched and unbatched: the same
// pixels, in fewer GL draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fixtures/room/spyroom_fixture.h"

namespace {

using roomtest::SpyRoomTest;
using roomtest::TestSpyRoom;

// The study's pictures with alpha ramps and stripes, so that the order of overlapping,
// blended draws shows in the pixels.
class SpyRoomBatchTest : public SpyRoomTest {
 protected:
  SpyRoomBatchTest() {
    const std::string dir = "gameres/rooms/study/images/";
    put(dir + "blue.tga", screentest::tga(10, 10, [](int x, int) { return uint32_t(0x20 + 0x18 * x) << 24 | 0x0000FFu; }));
    put(dir + "yellow.tga",
        screentest::tga(10, 10, [](int x, int y) { return (x + y) % 3 ? 0x80FFFF00u : 0xFFFF8000u; }));
    put(dir + "background.tga", screentest::tga(200, 100, [](int x, int y) {
          return 0xFF000000u | uint32_t(x) << 16 | uint32_t(y * 2) << 8 | 0x40u;
        }));
  }

  std::vector<uint32_t> drawFrame(bool batching, uint64_t& draws) {
    aGraphServer* gs = aGraphServer::GetInstance();
    IDirect3DDevice8* dev = gs->getDevice();
    dev->SetBatching(batching);
    gs->setBgColor(0xFF000000u);
    EXPECT_TRUE(gs->beginScene());
    const uint64_t before = dev->GetGLDrawCount();
    r->Render();
    app->mGuiServer->Render();
    EXPECT_TRUE(dev->ReadBackBuffer(frame, frameWidth, frameHeight));
    draws = dev->GetGLDrawCount() - before;
    gs->endScene();
    dev->SetBatching(true);
    return frame;
  }

  TestSpyRoom* r = nullptr;
  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
};

TEST_F(SpyRoomBatchTest, TheRoomAndItsPanelDrawTheSameBatchedAndUnbatched) {
  r = room();
  loadLevel(r, "ItemsCount=0 0 0\n");
  r->setList({"key", "pair", "book"});
  r->Enter(nullptr);
  ASSERT_TRUE(widget("info_spy_room")->IsShown(true));
  for (int i = 0; i < 3; ++i) {
    button(i)->BeginFillProperties();
    button(i)->SetProperty("TextNormalColor", "FFFFFFFF");
    button(i)->EndFillProperties();
  }
  uint64_t batchedDraws = 0, unbatchedDraws = 0;
  const std::vector<uint32_t> batched = drawFrame(true, batchedDraws);
  const std::vector<uint32_t> unbatched = drawFrame(false, unbatchedDraws);
  ASSERT_EQ(batched.size(), unbatched.size());
  size_t differing = 0, first = 0;
  for (size_t i = 0; i < batched.size(); ++i)
    if (batched[i] != unbatched[i] && differing++ == 0) first = i;
  EXPECT_EQ(differing, 0u) << "first at " << first % size_t(frameWidth) << "," << first / size_t(frameWidth);
  EXPECT_LT(batchedDraws, unbatchedDraws) << batchedDraws << " of " << unbatchedDraws;
  // The list's texts and the scene are there: white glyph blocks on the panel, the lamp's
  // stripes over the cup.
  auto at = [&](int x, int y) { return batched[size_t(y) * size_t(frameWidth) + size_t(x)] & 0xFFFFFFu; };
  int glyphPixels = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 179; ++x) glyphPixels += at(x, y) == 0xFFFFFFu;
  EXPECT_GT(glyphPixels, 3 * 80);
  EXPECT_NE(at(196, 67), at(197, 67));
  r->Exit(nullptr);
}

}  // namespace
