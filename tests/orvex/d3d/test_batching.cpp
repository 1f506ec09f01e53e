// Batched drawing against drawing one draw at a time: the same pixels, fewer GL draws, and
// every change between two draws taking effect at its place in the order.
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gl_test_window.h"

namespace {

using gltest::rgb;

// At 64 of 255 in every channel, this leaves about 0x20 behind under a half-transparent quad; the
// blended probe values below build on that.
const uint32_t kGrey = 0xFF404040u;

// Two quads drawn with a change between them: A over (10..50, 10..50), B over (30..70,
// 30..70), on grey.
class BatchTest : public gltest::DeviceTest {
 protected:
  // The base comes first, since the sprite and the textures are made from its device.
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
    red = solid(0xFFFF0000u);
    blue = solid(0xFF0000FFu);
    white = solid(0xFFFFFFFFu);
  }
  // Runs even when SetUp stopped at a failed assertion, hence the null checks. What was made from
  // the device is released before the base lets go of the device and the window.
  void TearDown() override {
    for (IDirect3DTexture8* t : {red, blue, white})
      if (t) t->Release();
    if (sprite) sprite->Release();
    DeviceTest::TearDown();
  }

  IDirect3DTexture8* solid(uint32_t c) { return makeTexture(8, 8, [c](uint32_t, uint32_t) { return c; }); }
  // The texture's 8 x 8 texels scaled to a 40 x 40 square at (x, y).
  void quad(IDirect3DTexture8* t, float x, float y, uint32_t tint = 0xFFFFFFFFu) {
    D3DXVECTOR2 at(x, y), scale(5, 5);
    ASSERT_EQ(sprite->Draw(t, nullptr, &scale, nullptr, 0, &at, tint), D3D_OK);
    // The sprite draws past the fixture's own helpers, so the cached frame is marked stale here;
    // otherwise pixel() would go on answering from the old one.
    frameRead = false;
  }
  // The frame drawn by `draw` on grey with batching on or off, and the GL draws it took.
  std::vector<uint32_t> frameOf(bool batching, const std::function<void()>& draw, uint64_t* draws = nullptr) {
    // State is set afresh on every call because `draw` may leave a blend mode, alpha test or
    // viewport behind, and the batched and unbatched runs must start alike.
    device->SetBatching(batching);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    _D3DVIEWPORT8 whole{0, 0, 1024, 768, 0, 1};
    device->SetViewport(&whole);
    clear(kGrey);
    // Counted from after the clear until after the Flush, so quads still waiting in the batch are
    // included.
    const uint64_t before = device->GetGLDrawCount();
    draw();
    device->Flush();
    if (draws) *draws = device->GetGLDrawCount() - before;
    // Reads whatever frameRead says and leaves it set, so pixel() looks into this frame until the
    // next draw.
    readFrame();
    device->SetBatching(true);
    return frame;
  }

  ID3DXSprite* sprite = nullptr;
  IDirect3DTexture8 *red = nullptr, *blue = nullptr, *white = nullptr;
};

// Frames compared whole; the first differing pixel is reported.
void expectSameFrame(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      // The index becomes x and y of a frame stored top row first: with a width of 1024, index
      // 20500 is 20,20.
      ADD_FAILURE() << "first difference at " << i % size_t(width) << "," << i / size_t(width) << ": " << std::hex
                    << a[i] << " batched, " << b[i] << " unbatched";
      return;
    }
}

// Draws each row of textures batched and unbatched. A batch lasts as long as the texture stays the
// same, so red red blue blue blue red makes three draws, while unbatched every quad costs one.
TEST_F(BatchTest, QuadsSharingTextureAndStateGoOutAsOneDraw) {
  struct Case {
    const char* what;
    std::vector<int> textures;  // 0 red, 1 blue: one quad each, left to right
    uint64_t batchedDraws;
  } cases[] = {
      {"one texture", {0, 0, 0, 0, 0, 0}, 1},
      {"runs of a texture", {0, 0, 1, 1, 1, 0}, 3},
      {"a change at every quad", {0, 1, 0, 1}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto draw = [&] {
      // Quads are 40 wide on a step of 30, so neighbours share a 10-pixel strip whose colour
      // depends on the drawing order.
      for (size_t i = 0; i < c.textures.size(); ++i) quad(c.textures[i] ? blue : red, 10 + 30 * float(i), 100);
    };
    uint64_t batched = 0, unbatched = 0;
    const std::vector<uint32_t> a = frameOf(true, draw, &batched);
    const std::vector<uint32_t> b = frameOf(false, draw, &unbatched);
    EXPECT_EQ(batched, c.batchedDraws);
    EXPECT_EQ(unbatched, c.textures.size());
    expectSameFrame(a, b, frameWidth);
    // Later quads cover earlier ones where they overlap.
    EXPECT_EQ(rgb(pixel(10 + 30 * int(c.textures.size() - 1) + 35, 120)), c.textures.back() ? 0x0000FFu : 0xFF0000u);
  }
}

// Each case draws A, makes a change and draws B, with batching on and then off. With batching on,
// A may still be waiting when the change comes, so it has to appear with the old state. Probes
// check this at chosen points, and then the two frames are compared whole.
TEST_F(BatchTest, ChangesBetweenTwoQuadsTakeEffectAtTheirPlace) {
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  // A-only (20, 20), both (40, 40), B-only (60, 60), outside (80, 80).
  struct Case {
    const char* what;
    // Kept as functions because both runs repeat them, inside frameOf and after its state reset.
    std::function<void()> first, change, second;
    std::vector<Probe> probes;
    // Largest difference accepted per channel, 2 where blending rounds. In the blend case red at
    // alpha 0x80 over grey gives 0xA02020 (128 + 32 in red); B then adds 128 to blue, giving
    // 0xA020A0 over A and 0x4040C0 over the grey.
    int tolerance;
  } cases[] = {
      {"texture", [&] { quad(red, 10, 10); }, [] {}, [&] { quad(blue, 30, 30); },
       {{20, 20, 0xFF0000}, {40, 40, 0x0000FF}, {60, 60, 0x0000FF}, {80, 80, 0x404040}}, 0},
      {"colour", [&] { quad(white, 10, 10, 0xFFFF0000u); }, [] {}, [&] { quad(white, 30, 30, 0xFF00FF00u); },
       {{20, 20, 0xFF0000}, {40, 40, 0x00FF00}, {60, 60, 0x00FF00}}, 0},
      // Half-transparent blue added: the grey under A stays as normal blending left it.
      {"blend mode", [&] { quad(red, 10, 10, 0x80FFFFFFu); },
       [&] { device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE); }, [&] { quad(blue, 30, 30, 0x80FFFFFFu); },
       {{20, 20, 0xA02020}, {40, 40, 0xA020A0}, {60, 60, 0x4040C0}}, 2},
      {"alpha test", [&] { quad(red, 10, 10, 0x40FFFFFFu); },
       [&] {
         // B's alpha of 0x40 is not greater than 0x80, so none of it is drawn. A has the same
         // alpha and would vanish too if the test reached it; 0x703030 is A blended at a quarter,
         // 64 + 48 in red.
         device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
         device->SetRenderState(D3DRS_ALPHAREF, 0x80);
         device->SetRenderState(D3DRS_ALPHATESTENABLE, 1);
       },
       [&] { quad(blue, 30, 30, 0x40FFFFFFu); }, {{20, 20, 0x703030}, {40, 40, 0x703030}, {60, 60, 0x404040}}, 2},
      {"clip", [&] { quad(red, 10, 10); },
       [&] {
         // Columns 25 to 54 stay open. The probe at 15,15 shows A unclipped, 54 is the last column
         // of B let through, and 60,60 stays grey.
         _D3DVIEWPORT8 vp{25, 0, 30, 768, 0, 1};
         device->SetViewport(&vp);
       },
       [&] { quad(blue, 30, 30); }, {{15, 15, 0xFF0000}, {40, 40, 0x0000FF}, {54, 60, 0x0000FF}, {60, 60, 0x404040}},
       0},
      // B, 40 x 20 at (30, 40), a quarter turn about its centre (50, 50): x 40..60, y 30..70.
      {"transform", [&] { quad(red, 10, 10); }, [] {},
       [&] {
         // The centre is in scaled pixels, half of 40 x 20. Probe 35,45 lies inside B before the
         // turn and outside after it; 45,35 is the reverse.
         D3DXVECTOR2 at(30, 40), scale(5, 2.5f), centre(20, 10);
         ASSERT_EQ(sprite->Draw(blue, nullptr, &scale, &centre, float(M_PI / 2), &at, 0xFFFFFFFFu), D3D_OK);
       },
       {{20, 20, 0xFF0000}, {35, 45, 0xFF0000}, {45, 35, 0x0000FF}, {55, 65, 0x0000FF}, {65, 50, 0x404040}}, 0},
      {"untextured primitive", [&] { quad(red, 10, 10); }, [] {},
       [&] {
         // fillRect takes the texture away and sets its own vertex format, so the quad after it
         // needs its texture back: 65,65 lies in both and has to be blue.
         fillRect(30, 30, 70, 70, 0xFF00FF00u);
         quad(blue, 60, 60);
       },
       {{20, 20, 0xFF0000}, {40, 40, 0x00FF00}, {65, 65, 0x0000FF}}, 0},
      {"lock and write the texture", [&] { quad(white, 10, 10); },
       [&] {
         // A and B share this texture, which is rewritten between them: A has to keep the white
         // texels it was drawn with.
         D3DLOCKED_RECT lr;
         ASSERT_EQ(white->LockRect(0, &lr, nullptr, 0), D3D_OK);
         auto* texels = static_cast<uint32_t*>(lr.pBits);
         // One run of 64 texels fills the 8 x 8 texture when its rows lie next to each other, 32
         // bytes apart.
         for (int i = 0; i < 64; ++i) texels[i] = 0xFF00FF00u;
         white->UnlockRect(0);
       },
       [&] { quad(white, 30, 30); }, {{20, 20, 0xFFFFFF}, {40, 40, 0x00FF00}, {60, 60, 0x00FF00}}, 0},
      {"texture updated from another", [&] { quad(white, 10, 10); },
       [&] { ASSERT_EQ(device->UpdateTexture(blue, white), D3D_OK); }, [&] { quad(white, 30, 30); },
       {{20, 20, 0xFFFFFF}, {40, 40, 0x0000FF}, {60, 60, 0x0000FF}}, 0},
      {"clear", [&] { quad(red, 10, 10); }, [&] { device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000080u, 1, 0); },
       [&] { quad(blue, 30, 30); }, {{20, 20, 0x000080}, {40, 40, 0x0000FF}, {80, 80, 0x000080}}, 0},
      {"raw GL under a region", [&] { quad(red, 10, 10); },
       [&] {
         // The region lasts to the end of this function. A has to reach GL before the clear, or it
         // would land on top of the green at 20,20.
         IDirect3DDevice8::Region region(device);
         // glClear obeys the scissor, so a clip left on could keep the green out of part of the
         // frame.
         glDisable(GL_SCISSOR_TEST);
         // Half of 255 lies between 127 and 128, hence the tolerance of 1.
         glClearColor(0, 0.5f, 0, 1);
         glClear(GL_COLOR_BUFFER_BIT);
         // With no texture bound, B comes out blue only if the device binds its own again.
         glBindTexture(device->m_texture_target, 0);
       },
       [&] { quad(blue, 30, 30); }, {{20, 20, 0x008000}, {40, 40, 0x0000FF}, {80, 80, 0x008000}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::vector<uint32_t>> frames;
    // Batched goes first, so frames[0] and frames[1] match the order in expectSameFrame's message.
    for (bool batching : {true, false}) {
      SCOPED_TRACE(batching ? "batched" : "unbatched");
      // The textures the cases write start white again.
      D3DLOCKED_RECT lr;
      // Done before each run, since a case that writes the texels in its batched run would
      // otherwise hand them changed to the unbatched one.
      white->LockRect(0, &lr, nullptr, 0);
      for (int i = 0; i < 64; ++i) static_cast<uint32_t*>(lr.pBits)[i] = 0xFFFFFFFFu;
      white->UnlockRect(0);
      frames.push_back(frameOf(batching, [&] {
        c.first();
        c.change();
        c.second();
      }));
      for (const Probe& p : c.probes)
        EXPECT_TRUE(gltest::near(rgb(pixel(p.x, p.y)), p.rgb, c.tolerance))
            << p.x << "," << p.y << ": " << std::hex << rgb(pixel(p.x, p.y)) << " for " << p.rgb;
    }
    expectSameFrame(frames[0], frames[1], frameWidth);
  }
}

TEST_F(BatchTest, AReadBackBetweenTwoDrawsSeesTheFirst) {
  clear(kGrey);
  quad(red, 10, 10);
  readFrame();
  // A copy, because the next readFrame writes into the same member.
  const std::vector<uint32_t> first = frame;
  quad(blue, 30, 30);
  EXPECT_EQ(rgb(first[size_t(20 * frameWidth + 20)]), 0xFF0000u);
  EXPECT_EQ(rgb(first[size_t(60 * frameWidth + 60)]), 0x404040u);
  readFrame();
  EXPECT_EQ(rgb(pixel(60, 60)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(20, 20)), 0xFF0000u);
}

// Particles and distortion grids draw indexed triangle lists from buffers the caller fills
// again for the next draw: a draw keeps the vertices it was given.
TEST_F(BatchTest, AnIndexedListKeepsItsVerticesWhenTheBufferIsRefilled) {
  IDirect3DIndexBuffer8* ib = nullptr;
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, 0, &ib), D3D_OK);
  // A vertex takes 28 bytes: four floats of position, a packed colour and two texture coordinates,
  // the size of V below.
  ASSERT_EQ(device->CreateVertexBuffer(4 * 28, 0, 0, 0, &vb), D3D_OK);
  // The corners run top left, top right, bottom left, bottom right, so 0 1 2 and 1 3 2 are the two
  // halves of the square.
  const uint16_t quadIndices[6] = {0, 1, 2, 1, 3, 2};
  uint8_t* p = nullptr;
  ib->Lock(0, 0, &p, 0);
  std::memcpy(p, quadIndices, sizeof quadIndices);
  struct V {
    float x, y, z, rhw;
    uint32_t c;
    float u, v;
  };
  auto fill = [&](float x0, float y0, uint32_t c) {
    V* v = nullptr;
    vb->Lock(0, 0, reinterpret_cast<uint8_t**>(&v), 0);
    const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int k = 0; k < 4; ++k) v[k] = {x0 + 40 * corners[k][0], y0 + 40 * corners[k][1], 0, 1, c, corners[k][0],
                                        corners[k][1]};
    vb->Unlock();
  };
  auto draw = [&] {
    device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->SetStreamSource(0, vb, sizeof(V));
    device->SetIndices(ib, 0);
    device->SetTexture(0, white);
    fill(10, 10, 0xFFFF0000u);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    // Overwrites the first square's vertices before the batch goes out. Both squares leave in one
    // GL draw, so the red one survives only if its vertices were copied.
    fill(30, 30, 0xFF00FF00u);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  };
  uint64_t draws = 0;
  const std::vector<uint32_t> a = frameOf(true, draw, &draws);
  EXPECT_EQ(draws, 1u);
  // Checked before the unbatched run below, which replaces the frame that pixel() looks into.
  EXPECT_EQ(rgb(pixel(20, 20)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(60, 60)), 0x00FF00u);
  expectSameFrame(a, frameOf(false, draw), frameWidth);
  ib->Release();
  vb->Release();
}

TEST_F(BatchTest, StateCallsThatChangeNothingReachNoGlAndRawGlIsFollowedAgain) {
  _D3DVIEWPORT8 whole{0, 0, 1024, 768, 0, 1};
  device->SetViewport(&whole);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  quad(red, 10, 10);
  // Empties the batch, so the count below covers the next two quads alone.
  device->Flush();
  const uint64_t before = device->GetGLDrawCount();
  // The same state again, and the same texture: the quads still share one draw.
  quad(red, 30, 30);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device->SetViewport(&whole);
  device->SetTexture(0, red);
  quad(red, 50, 50);
  device->Flush();
  EXPECT_EQ(device->GetGLDrawCount() - before, 1u);

  // GL changed behind the device under a region: the device sets its state again.
  {
    IDirect3DDevice8::Region region(device);
    glDisable(GL_BLEND);
    glBindTexture(device->m_texture_target, 0);
    glDisable(device->m_texture_target);
  }
  // The value is the one set before the region; skipped as no change, it would leave blending off.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  clear(kGrey);
  // Blue at alpha 0x80 over grey gives 128 + 32 = 0xA0 in blue and 0x20 in the other channels.
  quad(blue, 10, 10, 0x80FFFFFFu);
  EXPECT_TRUE(gltest::near(rgb(pixel(20, 20)), 0x2020A0u, 2)) << std::hex << pixel(20, 20);
}

TEST_F(BatchTest, BatchingOffFromTheEnvironment) {
  // Takes effect while a device is being created: the fixture's device, made earlier, keeps
  // batching on. It is unset right after, so later devices get the default.
  setenv("ORVEX_BATCHING", "0", 1);
  IDirect3DDevice8* other = nullptr;
  D3DPRESENT_PARAMETERS p = params;
  ASSERT_EQ(d3d->CreateDevice(0, 1, window, 0, &p, &other), D3D_OK);
  unsetenv("ORVEX_BATCHING");
  EXPECT_FALSE(other->GetBatching());
  EXPECT_TRUE(device->GetBatching());
  other->Release();
}

}  // namespace
