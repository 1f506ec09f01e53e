/*
 * Checks the Direct3D 8 device on real GL: return codes, render states queried back from GL,
 * pixels of the drawn frame, and the fitting of the logical 1024x768 screen into a window. Tests
 * on DeviceTest find a window and a device ready and look at the result through pixel(), which
 * caches the frame until a fixture helper draws or clears again. Code that draws through the
 * device directly therefore has to do so before the first pixel() or reset frameRead itself. The
 * creation failures are tested without the fixture, whose SetUp demands a working device.
 */
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstring>

#include "gl_test_window.h"
#include "platform/p_window.h"

using gltest::DeviceTest;
using gltest::rgb;

// Strips and fans need two vertices more than triangles, yet a count of zero needs none, not two.
// Types outside the known ones, here 0 and 7, give -1.
TEST(DeviceVertexCount, PrimitiveTypeAndCountGiveTheVerticesRead) {
  struct Case {
    uint32_t type, count;
    int64_t vertices;
  } cases[] = {
      {D3DPT_POINTLIST, 5, 5},     {D3DPT_LINELIST, 3, 6},     {D3DPT_LINESTRIP, 3, 4},
      {D3DPT_TRIANGLELIST, 4, 12}, {D3DPT_TRIANGLESTRIP, 4, 6}, {D3DPT_TRIANGLEFAN, 4, 6},
      {D3DPT_TRIANGLESTRIP, 0, 0}, {0, 4, -1},                  {7, 4, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IDirect3DDevice8::VertexCount(c.type, c.count), c.vertices) << c.type << " x " << c.count;
  EXPECT_EQ(IDirect3DDevice8::VertexSize(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1), 28u);
  // With both position flags set the position counts once, as four floats: 16 + 12 for the normal
  // + 4 for the specular colour = 32.
  EXPECT_EQ(IDirect3DDevice8::VertexSize(D3DFVF_XYZ | D3DFVF_XYZRHW | D3DFVF_NORMAL | D3DFVF_SPECULAR), 32u);
}

TEST_F(DeviceTest, UnknownPrimitiveTypesFailAndDrawNothing) {
  clear(0xFF000000u);
  struct V {
    float x, y, z, rhw;
    // A white triangle that covers 10,10, so the black pixel at the end shows that neither call
    // drew it.
    uint32_t c;
  } v[3] = {{0, 0, 0, 1, 0xFFFFFFFFu}, {100, 0, 0, 1, 0xFFFFFFFFu}, {0, 100, 0, 1, 0xFFFFFFFFu}};
  device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  EXPECT_EQ(device->DrawPrimitiveUP(_D3DPRIMITIVETYPE(7), 1, v, sizeof(V)), -1);
  EXPECT_EQ(device->DrawPrimitiveUP(_D3DPRIMITIVETYPE(0), 1, v, sizeof(V)), -1);
  EXPECT_EQ(rgb(pixel(10, 10)), 0u);
}

TEST_F(DeviceTest, IndexedDrawNeedsStreamAndIndicesInsideTheBuffers) {
  IDirect3DIndexBuffer8* ib = nullptr;
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, 0, &ib), D3D_OK);
  // Room for four vertices of 20 bytes, each four floats and a packed colour.
  ASSERT_EQ(device->CreateVertexBuffer(4 * 20, 0, 0, 0, &vb), D3D_OK);
  uint16_t* idx;
  ib->Lock(0, 0, reinterpret_cast<unsigned char**>(&idx), 0);
  const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
  std::memcpy(idx, quad, sizeof quad);
  float* p;
  vb->Lock(0, 0, reinterpret_cast<unsigned char**>(&p), 0);
  const float corners[4][2] = {{10, 10}, {50, 10}, {50, 30}, {10, 30}};
  // p counts in floats, so a vertex is 5 steps long with its colour in the fifth. The colour goes
  // in through memcpy because assigning it to a float would convert the number and lose its bits.
  for (int i = 0; i < 4; ++i) {
    float rec[4] = {corners[i][0], corners[i][1], 0, 1};
    std::memcpy(p + i * 5, rec, 16);
    uint32_t green = 0xFF00FF00u;
    std::memcpy(p + i * 5 + 4, &green, 4);
  }
  device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
  device->SetTexture(0, nullptr);
  clear(0xFF000000u);

  // Before any SetStreamSource there is no stream: a failure, not a crash.
  device->SetIndices(ib, 0);
  // The refused draws come before the good one and on a cleared frame, and they have to return -1
  // without disturbing the state the good draw uses.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), -1);
  device->SetStreamSource(0, vb, 20);
  device->SetIndices(nullptr, 0);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), -1);
  device->SetIndices(ib, 0);
  // Reading past the index buffer, or an index past the vertex buffer, fails whole.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 1, 2), -1);
  // Base vertex 1 turns index 3 into vertex 4, one past the four in the buffer. The draw above
  // fails because six indices from position 1 run to position 6, while the buffer ends at 5.
  device->SetIndices(ib, 1);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), -1);
  device->SetIndices(ib, 0);
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
  // The rectangle spans 10..50 by 10..30. Its left and top edges are filled and its right and
  // bottom edges are not, so 49,29 is the last pixel drawn.
  EXPECT_EQ(rgb(pixel(10, 10)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(49, 29)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(50, 29)), 0u);
  EXPECT_EQ(rgb(pixel(10, 30)), 0u);
  ib->Release();
  vb->Release();
}

TEST_F(DeviceTest, IndexBufferFormatGivesIndexSize) {
  IDirect3DIndexBuffer8 *i16 = nullptr, *i32 = nullptr;
  ASSERT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX16, 0, &i16), D3D_OK);
  ASSERT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX32, 0, &i32), D3D_OK);
  EXPECT_EQ(i16->m_sizeof_indices, 2u);
  EXPECT_EQ(i32->m_sizeof_indices, 4u);
  // With nowhere to put the buffer, creation fails instead of writing through the null pointer.
  EXPECT_EQ(device->CreateIndexBuffer(8, 0, D3DFMT_INDEX16, 0, nullptr), -1);
  i16->Release();
  i32->Release();
}

// Sets states through the device and asks GL what arrived. The steps build on each other: several
// checks expect the value an earlier step left in force.
TEST_F(DeviceTest, RenderStateTable) {
  auto enabled = [](GLenum cap) { return glIsEnabled(cap) == GL_TRUE; };
  auto integer = [](GLenum name) {
    GLint v = 0;
    glGetIntegerv(name, &v);
    return v;
  };
  struct Flag {
    // D3DRS_NORMALIZENORMALS is listed twice because it switches two GL capabilities.
    _D3DRENDERSTATETYPE state;
    GLenum cap;
  } flags[] = {{D3DRS_ZENABLE, GL_DEPTH_TEST},       {D3DRS_ALPHATESTENABLE, GL_ALPHA_TEST},
               {D3DRS_DITHERENABLE, GL_DITHER},      {D3DRS_ALPHABLENDENABLE, GL_BLEND},
               {D3DRS_STENCILENABLE, GL_STENCIL_TEST}, {D3DRS_LIGHTING, GL_LIGHTING},
               {D3DRS_NORMALIZENORMALS, GL_NORMALIZE}, {D3DRS_NORMALIZENORMALS, GL_RESCALE_NORMAL}};
  for (const Flag& f : flags) {
    EXPECT_EQ(device->SetRenderState(f.state, 1), D3D_OK);
    EXPECT_TRUE(enabled(f.cap)) << f.state;
    device->SetRenderState(f.state, 0);
    EXPECT_FALSE(enabled(f.cap)) << f.state;
  }

  struct Blend {
    _D3DRENDERSTATETYPE state;
    uint32_t value;
    // The pair expected after the row. GL takes both factors together, so setting one has to keep
    // the other, and the rows depend on their order: the first already expects
    // GL_ONE_MINUS_SRC_ALPHA as destination before any row sets it.
    GLint src, dst;
  } blends[] = {
      {D3DRS_SRCBLEND, D3DBLEND_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      {D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR, GL_ONE, GL_DST_COLOR},
      // Unsupported: the pair in force is kept and applied again.
      {D3DRS_SRCBLEND, D3DBLEND_DESTALPHA, GL_ONE, GL_DST_COLOR},
      {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA, GL_SRC_ALPHA, GL_DST_COLOR},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
  };
  for (const Blend& b : blends) {
    device->SetRenderState(b.state, b.value);
    EXPECT_EQ(integer(GL_BLEND_SRC), b.src) << b.value;
    EXPECT_EQ(integer(GL_BLEND_DST), b.dst) << b.value;
  }

  // The reference comes in as 0..255 and is kept as a fraction, the form GL takes.
  device->SetRenderState(D3DRS_ALPHAREF, 128);
  EXPECT_FLOAT_EQ(device->m_alpha_ref, 128.0f / 255.0f);
  EXPECT_EQ(device->m_alpha_func, GLuint(GL_ALWAYS));
  // This value is not taken over, and the function in force stays.
  device->SetRenderState(D3DRS_ALPHAFUNC, 7);
  EXPECT_EQ(device->m_alpha_func, GLuint(GL_ALWAYS));
  device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  EXPECT_EQ(integer(GL_ALPHA_TEST_FUNC), GL_GREATER);

  device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
  // Another value that is not taken over: the GL_REPLACE set just before remains.
  device->SetRenderState(D3DRS_STENCILPASS, 2);
  EXPECT_EQ(integer(GL_STENCIL_PASS_DEPTH_PASS), GL_REPLACE);
  device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_LESS);
  device->SetRenderState(D3DRS_STENCILREF, 3);
  EXPECT_EQ(integer(GL_STENCIL_FUNC), GL_LESS);
  // GL clamps the reference to the (absent) stencil buffer's range: the device keeps it.
  EXPECT_EQ(device->m_stencil_ref, 3);

  GLboolean mask[4];
  // Bits 0 and 2 let red and blue through; GL reports the mask in the order red, green, blue,
  // alpha.
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0x5);
  glGetBooleanv(GL_COLOR_WRITEMASK, mask);
  EXPECT_TRUE(mask[0] && !mask[1] && mask[2] && !mask[3]);
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);

  // The value is not zero but its low byte is, and depth writing goes off.
  device->SetRenderState(D3DRS_ZWRITEENABLE, 0x100);
  EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_FALSE);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  EXPECT_FALSE(enabled(GL_CULL_FACE));

  // Accepted and ignored: no GL error, no change.
  for (uint32_t state : {23u, 29u, 136u, 141u, 145u, 154u, 156u, 157u, 171u, 200u})
    EXPECT_EQ(device->SetRenderState(_D3DRENDERSTATETYPE(state), 1), D3D_OK);
  // GL holds an error until it is asked for, so this covers the calls made earlier in the test
  // too.
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
}

TEST_F(DeviceTest, ViewportClipsDrawingButNotClear) {
  // Covers x 100..299 and y 50..149; the probes below sit on both sides of those edges.
  _D3DVIEWPORT8 vp{100, 50, 200, 100, 0, 1};
  ASSERT_EQ(device->SetViewport(&vp), D3D_OK);
  // The whole frame has to turn blue, including 0,0 outside the viewport, so that the white fill
  // afterwards shows where drawing was cut.
  clear(0xFF000080u);
  EXPECT_EQ(rgb(pixel(0, 0)), 0x000080u);
  fillRect(0, 0, 1024, 768, 0xFFFFFFFFu);
  struct Probe {
    int x, y;
    bool inside;
  } probes[] = {{100, 50, true},  {299, 149, true}, {99, 60, false},  {300, 60, false},
                {150, 49, false}, {150, 150, false}, {200, 100, true}, {0, 767, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(rgb(pixel(p.x, p.y)), p.inside ? 0xFFFFFFu : 0x000080u) << p.x << "," << p.y;
}

TEST_F(DeviceTest, PretransformedVerticesLandOnTheCornerPixels) {
  clear(0xFF000000u);
  // Rectangles one pixel in size at opposite corners, with their neighbours checked: a shift of
  // half a pixel or an upside-down frame would show.
  fillRect(0, 0, 1, 1, 0xFFFF0000u);
  fillRect(1023, 767, 1024, 768, 0xFF00FF00u);
  EXPECT_EQ(rgb(pixel(0, 0)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(1, 0)), 0u);
  EXPECT_EQ(rgb(pixel(0, 1)), 0u);
  EXPECT_EQ(rgb(pixel(1023, 767)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(1022, 767)), 0u);
  EXPECT_EQ(rgb(pixel(1023, 766)), 0u);
}

TEST_F(DeviceTest, ClearFlagsZeroClearsNothing) {
  clear(0xFF123456u);
  device->Clear(0, nullptr, 0, 0xFFFFFFFFu, 1.0f, 0);
  // Clear was called on the device directly, past the helper that marks the cached frame stale.
  frameRead = false;
  EXPECT_EQ(rgb(pixel(500, 400)), 0x123456u);
}

// Source alpha 0x80 over blue gives 0x80 red in both modes; normal blending cuts the blue to 0x7F,
// while adding leaves it at 0xFF. An alpha of zero adds nothing, whatever the source colour.
TEST_F(DeviceTest, NormalAndAdditiveBlending) {
  struct Case {
    uint32_t src, dst, blend, expected;
  } cases[] = {
      {0x80FF0000u, 0xFF0000FFu, D3DBLEND_INVSRCALPHA, 0x80007Fu},
      {0x80FF0000u, 0xFF0000FFu, D3DBLEND_ONE, 0x8000FFu},
      {0xFF00FF00u, 0xFF0000FFu, D3DBLEND_INVSRCALPHA, 0x00FF00u},
      {0x0000FF00u, 0xFF404040u, D3DBLEND_ONE, 0x404040u},
  };
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  for (const Case& c : cases) {
    device->SetRenderState(D3DRS_DESTBLEND, c.blend);
    clear(c.dst);
    fillRect(0, 0, 8, 8, c.src);
    EXPECT_TRUE(gltest::near(rgb(pixel(4, 4)), c.expected)) << std::hex << rgb(pixel(4, 4)) << " for " << c.src;
  }
}

TEST_F(DeviceTest, EnumAdapterModesOutsideTheListLeavesTheRecord) {
  // Width, height, refresh rate and colour depth. The list is replaced after the device was made,
  // and the calls below have to see the new one.
  display.list = {{640, 480, 60, 16}, {1024, 768, 75, 32}, {1024, 768, 60, 8}, {800, 600, 60, 24}};
  EXPECT_EQ(d3d->GetAdapterModeCount(0), 4u);
  EXPECT_EQ(d3d->GetAdapterModeCount(1), 0xFFFFFFFFu);
  // Recognisable values, so that a failed call that wrote to the record would be noticed.
  D3DDISPLAYMODE m{1, 2, 3, 99};
  EXPECT_EQ(d3d->EnumAdapterModes(0, -1, &m), -1);
  EXPECT_EQ(d3d->EnumAdapterModes(0, 4, &m), -1);
  EXPECT_EQ(d3d->EnumAdapterModes(1, 0, &m), -1);
  EXPECT_EQ(m.Width, 1u);
  EXPECT_EQ(m.Format, 99u);
  struct Case {
    int index;
    uint32_t w, h, rate, format;
  } cases[] = {{0, 640, 480, 60, 25}, {1, 1024, 768, 75, 21}, {2, 1024, 768, 60, 41}, {3, 800, 600, 60, 41}};
  // The order matters: depth 24 in the last row has no code of its own, so 41 is carried over from
  // the row before in the same record.
  for (const Case& c : cases) {
    ASSERT_EQ(d3d->EnumAdapterModes(0, c.index, &m), D3D_OK);
    EXPECT_EQ(m.Width, c.w);
    EXPECT_EQ(m.Height, c.h);
    EXPECT_EQ(m.RefreshRate, c.rate);
    // A depth without a format code leaves the one before.
    EXPECT_EQ(m.Format, c.format) << c.index;
  }
  // An empty list still counts as one mode, but asking for that mode fails.
  display.list.clear();
  EXPECT_EQ(d3d->GetAdapterModeCount(0), 1u);
  EXPECT_EQ(d3d->EnumAdapterModes(0, 0, &m), -1);
  display.hasCurrent = false;
  EXPECT_EQ(d3d->GetAdapterDisplayMode(0, &m), -1);
  _D3DADAPTER_IDENTIFIER8 id;
  EXPECT_EQ(d3d->GetAdapterIdentifier(1, 0, &id), -1);
  EXPECT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
}

// Reset on a display of each size: the window's drawing area and the transform that
// maps the whole 1024x768 logical screen into it.
class DeviceResetTest : public DeviceTest, public ::testing::WithParamInterface<std::array<int, 4>> {
 protected:
  // The first two numbers are the display's size, passed on before SetUp makes the window; the
  // last two are the drawable size expected.
  DeviceResetTest() : DeviceTest(GetParam()[0], GetParam()[1]) {}
};

TEST_P(DeviceResetTest, WindowFitsTheDisplayAndTheTransformScalesTheLogicalScreen) {
  int w = GetParam()[2], h = GetParam()[3];
  platform::Size ds = platform::gl::drawableSize(window);
  EXPECT_EQ(ds.width, w);
  EXPECT_EQ(ds.height, h);
  // The caller's parameters keep the logical size even when the window had to shrink.
  EXPECT_EQ(params.BackBufferWidth, 1024u);
  EXPECT_EQ(params.BackBufferHeight, 768u);
  const platform::ScreenTransform& t = device->GetScreenTransform();
  EXPECT_EQ(t.drawableWidth, w);
  EXPECT_EQ(t.drawableHeight, h);
  EXPECT_EQ(t.logicalWidth, 1024);
  EXPECT_EQ(platform::screenTransform().drawableWidth, w);
  // On the 800 x 600 display the scale is 800 / 1024 = 0.78125; on the two larger ones it is 1.
  EXPECT_FLOAT_EQ(t.scale(), float(w) / 1024.0f);

  // The logical screen's far corner is still drawn, whatever the window size.
  clear(0xFF000000u);
  // At that scale the 8-unit square still covers about 6 pixels, from 793.75 to 800 across, so the
  // last pixel is inside it.
  fillRect(1016, 760, 1024, 768, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(w - 1, h - 1)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(0, 0)), 0u);
}

INSTANTIATE_TEST_SUITE_P(Displays, DeviceResetTest,
                         ::testing::Values(std::array<int, 4>{1024, 768, 1024, 768},
                                           std::array<int, 4>{1280, 1024, 1024, 768},
                                           std::array<int, 4>{800, 600, 800, 600}));

TEST_F(DeviceTest, FullScreenAndBackRestoresTheWindow) {
  params.Windowed = 0;
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  platform::Size ds = platform::gl::drawableSize(window);
  EXPECT_EQ(device->GetScreenTransform().drawableWidth, ds.width);
  params.Windowed = 1;
  // Reset has to fall back on the device's own window here and write it into the parameters.
  params.hDeviceWindow = nullptr;
  ASSERT_EQ(device->Reset(&params), D3D_OK);
  // The device keeps its window when the parameters name none.
  EXPECT_EQ(params.hDeviceWindow, window);
  ds = platform::gl::drawableSize(window);
  EXPECT_EQ(ds.width, 1024);
  EXPECT_EQ(ds.height, 768);
}

TEST(DeviceResetFailure, NoWindowOrNoGlFails) {
  gltest::useOffscreenVideo();
  IDirect3D8* d3d = Direct3DCreate8(220);
  D3DPRESENT_PARAMETERS p{};
  p.BackBufferWidth = 64;
  p.BackBufferHeight = 64;
  p.Windowed = 1;
  IDirect3DDevice8* device = nullptr;
  EXPECT_EQ(d3d->CreateDevice(0, 1, nullptr, 0, &p, &device), -1);
  // A failed creation still hands out a device, which the caller has to release.
  ASSERT_NE(device, nullptr);
  device->Release();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  // Made without the OpenGL flag, so SDL refuses a context for it; this failure has its own code,
  // -2.
  SDL_Window* plain = SDL_CreateWindow("plain", 0, 0, 64, 64, 0);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(d3d->CreateDevice(0, 1, plain, 0, &p, &device), -2);
  device->Release();
  SDL_DestroyWindow(plain);
  d3d->Release();
}

// The maker's reference and every texture's keep the device; with the last its context
// goes (none is current after). A game started again in one process must not keep the
// context of each earlier start.
TEST_F(DeviceTest, ContextEndsWithTheLastReference) {
  IDirect3DTexture8* texture = makeTexture(4, 4, [](uint32_t, uint32_t) { return 0xFF00FF00u; });
  IDirect3DDevice8* made = device;
  // Cleared so that TearDown does not release the same reference again.
  device = nullptr;
  made->Release();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  ASSERT_NE(context, nullptr);
  // The device can still be looked into here because the texture holds a reference to it.
  EXPECT_EQ(context, made->m_context);
  texture->Release();
  EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
}

TEST_F(DeviceTest, DrawableOfAnotherShapeShowsTheWholeScreenBetweenBars) {
  // A drawable of another shape (full screen on a wide desktop): the next scene picks it up.
  SDL_SetWindowSize(static_cast<SDL_Window*>(window), 1000, 600);
  ASSERT_EQ(platform::gl::drawableSize(window).width, 1000);
  // The transform follows the new window size from this call on, before anything is drawn.
  device->BeginScene();
  const platform::ScreenTransform& t = device->GetScreenTransform();
  // The smaller ratio wins: 600 / 768 = 0.78125 against 1000 / 1024. The screen becomes 800 wide,
  // which leaves (1000 - 800) / 2 = 100 on either side.
  EXPECT_FLOAT_EQ(t.scale(), 600.0f / 768.0f);
  EXPECT_FLOAT_EQ(t.offsetX(), 100.0f);
  EXPECT_EQ(platform::screenTransform().drawableWidth, 1000);

  clear(0xFFFF0000u);
  // The clear colours columns 100 to 899 and leaves the bars black.
  EXPECT_EQ(rgb(pixel(99, 300)), 0u);
  EXPECT_EQ(rgb(pixel(100, 300)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(899, 300)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(900, 300)), 0u);

  // The logical clip rectangle scales with the screen: x 512..1023 is drawable 500..899.
  _D3DVIEWPORT8 vp{512, 0, 512, 768, 0, 1};
  // The left edge lands at 100 + 512 * 0.78125 = 500, so 499 keeps the red of the clear.
  device->SetViewport(&vp);
  fillRect(0, 0, 1024, 768, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(499, 300)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(500, 300)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(899, 599)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(900, 300)), 0u);
}
