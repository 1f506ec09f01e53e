/*
 * Exercises Direct3D 8 style textures that keep a 32-bit copy of their texels in memory and draw
 * through OpenGL. Texels enter the copy through LockRect or an image loader; m_needsUpdate marks a
 * copy that is ahead of GL, and m_uploads counts the transfers made when the texture is bound or
 * drawn. The drawing tests fill the target with a known colour, draw a sprite and read single
 * pixels back, so each expected value follows from position, tint and blending. The fixture
 * supplies the device, while each test releases the textures and sprites it makes.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "gl_test_window.h"

using gltest::DeviceTest;
using gltest::rgb;

namespace {

// Reads the memory copy, not GL. Rows are packed at Width * 4 bytes with no padding, and x and y
// are not checked. memcpy avoids reading a uint32_t through a byte pointer.
uint32_t texel(IDirect3DTexture8* t, uint32_t x, uint32_t y) {
  uint32_t c;
  std::memcpy(&c, t->m_pData + (y * t->m_Desc.Width + x) * 4, 4);
  return c;
}

// A 4x3 image: the top row red, green, blue, half-transparent white; below, grey levels.
SDL_Surface* sampleSurface() {
  // The caller frees the surface. The constants are 0xAARRGGBB, which a little-endian machine
  // stores as B, G, R, A, the layout of BGRA32.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_BGRA32);
  const uint32_t top[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80FFFFFFu};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      // The factor runs from 4 to 11, so the greys go from 0x404040 to 0xB0B0B0 with no carry
      // between channels.
      uint32_t c = y == 0 ? top[x] : 0xFF000000u | uint32_t(0x101010 * (x + 4 * y));
      std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, &c, 4);
    }
  return s;
}

// The bytes an SDL writer makes of the surface.
template <class Write>
std::string encode(SDL_Surface* s, Write write) {
  // The output must fit in 64 KiB. The writer has to leave rw open and positioned at the end of
  // its output, because that position becomes the length; hence the 0 for "do not close" in the
  // callers' lambdas.
  std::string bytes(1 << 16, '\0');
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  write(s, rw);
  bytes.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  return bytes;
}

// An uncompressed 32-bit TGA, rows top to bottom, written by hand.
std::string tgaBytes(SDL_Surface* s) {
  // Only the low byte of each size is filled in, so the surface must be under 256 texels each way.
  // It must also be BGRA32 already, as its rows are copied unchanged, without their pitch padding.
  std::string b(18, '\0');
  b[2] = 2;
  b[12] = char(s->w);
  b[14] = char(s->h);
  b[16] = 32;
  b[17] = 0x28;  // 8 alpha bits, top-left origin
  for (int y = 0; y < s->h; ++y) b.append(static_cast<const char*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
  return b;
}

}  // namespace

TEST_F(DeviceTest, LockRectPointsIntoTheCopy) {
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 10, 6, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &t), D3D_OK);
  D3DLOCKED_RECT lr;
  tagRECT rc{3, 2, 5, 4};
  ASSERT_EQ(t->LockRect(0, &lr, &rc, 0), D3D_OK);
  // 10 texels of 4 bytes: the copy is 32-bit even though the texture was asked for as 16-bit
  // R5G6B5.
  EXPECT_EQ(lr.Pitch, 40);
  // The pointer addresses the rectangle's top-left texel, here byte 92 of the copy, while the
  // pitch remains that of the whole texture.
  EXPECT_EQ(lr.pBits, t->m_pData + 2 * 40 + 3 * 4);
  t->UnlockRect(0);
  EXPECT_TRUE(t->m_needsUpdate);
  // A corner outside the texture would point past the copy.
  for (tagRECT bad : {tagRECT{10, 0, 11, 1}, tagRECT{0, 6, 1, 7}, tagRECT{-1, 0, 1, 1}})
    EXPECT_EQ(t->LockRect(0, &lr, &bad, 0), -1);
  t->Release();
}

TEST_F(DeviceTest, LevelDescription) {
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 37, 5, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &t), D3D_OK);
  D3DSURFACE_DESC d{};
  // Level 0 is the only one this texture has.
  EXPECT_EQ(t->GetLevelDesc(1, &d), -1);
  ASSERT_EQ(t->GetLevelDesc(0, &d), D3D_OK);
  EXPECT_EQ(d.Width, 37u);
  EXPECT_EQ(d.Height, 5u);
  // 37 * 5 texels of 4 bytes.
  EXPECT_EQ(d.Size, 740u);
  EXPECT_EQ(d.Pool, uint32_t(D3DPOOL_SYSTEMMEM));
  t->Release();
}

TEST_F(DeviceTest, NewTextureIsTransparentAndUploadedOnceAtFirstUse) {
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 6, 5, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
  for (size_t i = 0; i < 6 * 5 * 4; ++i) ASSERT_EQ(t->m_pData[i], 0) << i;
  EXPECT_EQ(t->m_uploads, 0u);
  // Filled before its first use, it goes to GL once, with what was written.
  D3DLOCKED_RECT lr;
  ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
  // One run of 30 texels works because the pitch is exactly 6 * 4 bytes, so no gap lies between
  // rows.
  std::fill_n(static_cast<uint32_t*>(lr.pBits), 6 * 5, 0xFF00FF00u);
  t->UnlockRect(0);
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
  clear(0xFF000000u);
  D3DXVECTOR2 at(10, 10);
  ASSERT_EQ(sprite->Draw(t, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu), D3D_OK);
  // Creating, locking and unlocking sent nothing to GL; the draw made the single upload.
  EXPECT_EQ(t->m_uploads, 1u);
  EXPECT_EQ(rgb(pixel(12, 12)), 0x00FF00u);

  // One never written draws as transparent black.
  IDirect3DTexture8* blank = nullptr;
  ASSERT_EQ(D3DXCreateTexture(device, 6, 5, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &blank), D3D_OK);
  // With blending on, texels of alpha 0 leave the blue background as it was, which the pixel check
  // below expects.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  clear(0xFF0000FFu);
  ASSERT_EQ(sprite->Draw(blank, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu), D3D_OK);
  EXPECT_EQ(blank->m_uploads, 1u);
  EXPECT_EQ(rgb(pixel(12, 12)), 0x0000FFu);
  sprite->Release();
  blank->Release();
  t->Release();
}

TEST_F(DeviceTest, UploadsOnlyWhenWrittenAndOncePerChange) {
  IDirect3DTexture8* t = makeTexture(4, 4, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
  D3DLOCKED_RECT lr;
  t->LockRect(0, &lr, nullptr, 0);
  t->UnlockRect(0);
  device->SetTexture(0, t);
  // However often the copy was locked before, the first binding uploads it once and clears
  // m_needsUpdate.
  EXPECT_EQ(t->m_uploads, 1u);
  EXPECT_FALSE(t->m_needsUpdate);

  // Reading texels (hit tests) leaves the texture clean: no upload at the next draw.
  ASSERT_EQ(t->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
  EXPECT_EQ(*static_cast<uint32_t*>(lr.pBits), 0xFFFF0000u);
  t->UnlockRect(0);
  EXPECT_FALSE(t->m_needsUpdate);
  device->SetTexture(0, t);
  EXPECT_EQ(t->m_uploads, 1u);
  // Binding a clean texture skips the upload but still leaves its width recorded in the device.
  EXPECT_EQ(device->m_current_tex_width, 4u);
  t->Release();
}

TEST_F(DeviceTest, SpriteDrawsTexelsAtTruncatedPositions) {
  IDirect3DTexture8* t = makeTexture(15, 15, [](uint32_t, uint32_t) { return 0xFF00FF00u; });
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(device, &sprite), D3D_OK);
  clear(0xFF000000u);
  // Truncation puts the sprite at (10, 20), so its 15 texels cover x 10 to 24 and y 20 to 34.
  // Rounding would start it at x = 11. The first five probes sit just inside and just outside
  // those edges.
  D3DXVECTOR2 at(10.9f, 20.2f);
  ASSERT_EQ(sprite->Draw(t, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu), D3D_OK);
  EXPECT_EQ(t->m_uploads, 1u);
  D3DXVECTOR2 half(0.5f, 0.5f), at2(100, 100);
  ASSERT_EQ(sprite->Draw(t, nullptr, &half, nullptr, 0, &at2, 0xFFFF0000u), D3D_OK);
  struct Probe {
    int x, y;
    uint32_t color;
  } probes[] = {{10, 20, 0x00FF00u},  {24, 34, 0x00FF00u}, {9, 20, 0},   {25, 34, 0}, {24, 35, 0},
                {100, 100, 0},        {106, 106, 0},       {107, 100, 0}, {100, 107, 0}};
  // Tinted red, the green texels come out black; the red tint shows nothing else.
  for (const Probe& p : probes) EXPECT_EQ(rgb(pixel(p.x, p.y)), p.color) << p.x << "," << p.y;
  sprite->Release();
  t->Release();
}

TEST_F(DeviceTest, TexelUnderATint) {
  // Alpha 0x80, red 0xFF: half-transparent red in white, half-transparent black in black.
  IDirect3DTexture8* t = makeTexture(8, 8, [](uint32_t, uint32_t) { return 0x80FF0000u; });
  ID3DXSprite* sprite = nullptr;
  D3DXCreateSprite(device, &sprite);
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  clear(0xFF0000FFu);
  D3DXVECTOR2 a(0, 0), b(20, 0);
  sprite->Draw(t, nullptr, nullptr, nullptr, 0, &a, 0xFFFFFFFFu);
  sprite->Draw(t, nullptr, nullptr, nullptr, 0, &b, 0xFF000000u);
  // Blending 0x80 parts of red over blue gives red 0x80 and blue 0xFF * (1 - 128 / 255) = 0x7F.
  // The black tint removes the red but keeps the texel's alpha, so the second sprite only darkens
  // the blue. near() leaves room for rounding.
  EXPECT_TRUE(gltest::near(rgb(pixel(4, 4)), 0x80007Fu)) << std::hex << pixel(4, 4);
  EXPECT_TRUE(gltest::near(rgb(pixel(24, 4)), 0x00007Fu)) << std::hex << pixel(24, 4);
  sprite->Release();
  t->Release();
}

TEST_F(DeviceTest, RotatedSpriteTurnsAnticlockwiseAboutItsCentre) {
  IDirect3DTexture8* t = makeTexture(100, 50, [](uint32_t x, uint32_t) { return x < 50 ? 0xFFFF0000u : 0xFF00FF00u; });
  ID3DXSprite* sprite = nullptr;
  D3DXCreateSprite(device, &sprite);
  clear(0xFF000000u);
  // The centre is relative to the sprite's position, so the turn is about (200 + 50, 200 + 25).
  D3DXVECTOR2 at(200, 200), centre(50, 25);
  ASSERT_EQ(sprite->Draw(t, nullptr, nullptr, &centre, float(M_PI / 2), &at, 0xFFFFFFFFu), D3D_OK);
  // A quarter turn about (250, 225): x 225..275, y 175..275; the left (red) half goes down.
  EXPECT_EQ(rgb(pixel(250, 260)), 0xFF0000u);
  EXPECT_EQ(rgb(pixel(250, 190)), 0x00FF00u);
  EXPECT_EQ(rgb(pixel(230, 180)), 0x00FF00u);
  // This point and the next two lie inside the unturned rectangle, x 200 to 299 and y 200 to 249,
  // so a sprite drawn without its rotation would fail here.
  EXPECT_EQ(rgb(pixel(220, 225)), 0u);
  EXPECT_EQ(rgb(pixel(280, 225)), 0u);
  EXPECT_EQ(rgb(pixel(210, 210)), 0u);
  sprite->Release();
  t->Release();
}

TEST_F(DeviceTest, SpriteClippedByTheViewport) {
  IDirect3DTexture8* t = makeTexture(64, 64, [](uint32_t, uint32_t) { return 0xFFFFFFFFu; });
  ID3DXSprite* sprite = nullptr;
  D3DXCreateSprite(device, &sprite);
  // Cleared before the viewport is narrowed, so that the pixels outside it are black as well.
  clear(0xFF000000u);
  // The sprite covers 0 to 63 both ways, but only x and y from 20 to 29 may show it. The probes
  // test both sides of those limits.
  _D3DVIEWPORT8 vp{20, 20, 10, 10, 0, 1};
  device->SetViewport(&vp);
  D3DXVECTOR2 at(0, 0);
  sprite->Draw(t, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(19, 25)), 0u);
  EXPECT_EQ(rgb(pixel(20, 20)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(29, 29)), 0xFFFFFFu);
  EXPECT_EQ(rgb(pixel(30, 29)), 0u);
  sprite->Release();
  t->Release();
}

TEST_F(DeviceTest, SourceRectangleSelectsTexels) {
  IDirect3DTexture8* t = makeTexture(8, 8, [](uint32_t x, uint32_t y) { return x >= 4 && y >= 4 ? 0xFF0000FFu : 0xFFFF0000u; });
  ID3DXSprite* sprite = nullptr;
  D3DXCreateSprite(device, &sprite);
  clear(0xFF000000u);
  // Right and bottom are exclusive: this selects the 4 by 4 blue quarter, which lands on pixels 40
  // to 43. A wrong offset would bring in red.
  tagRECT src{4, 4, 8, 8};
  D3DXVECTOR2 at(40, 40);
  sprite->Draw(t, &src, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
  EXPECT_EQ(rgb(pixel(40, 40)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(43, 43)), 0x0000FFu);
  EXPECT_EQ(rgb(pixel(44, 43)), 0u);
  sprite->Release();
  t->Release();
}

TEST_F(DeviceTest, ImageFilesDecodeToTheirTexels) {
  SDL_Surface* s = sampleSurface();
  // alpha tells whether the format keeps the half-transparent texel, exact whether texels survive
  // unchanged. JPEG does neither, so only its opaque alpha is checked.
  struct Case {
    const char* name;
    std::string bytes;
    bool alpha, exact;
  } cases[] = {
      {"PNG", encode(s, [](SDL_Surface* su, SDL_RWops* rw) { IMG_SavePNG_RW(su, rw, 0); }), true, true},
      {"BMP", encode(s, [](SDL_Surface* su, SDL_RWops* rw) { SDL_SaveBMP_RW(su, rw, 0); }), true, true},
      {"TGA", tgaBytes(s), true, true},
      {"JPEG", encode(s, [](SDL_Surface* su, SDL_RWops* rw) { IMG_SaveJPG_RW(su, rw, 0, 100); }), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 18u);
    IDirect3DTexture8* t = nullptr;
    D3DXIMAGE_INFO info{};
    // Width and height are passed as 0, and the texel comparison below relies on the texture then
    // taking the image's own 4 by 3.
    ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, c.bytes.data(), uint32_t(c.bytes.size()), 0, 0, 0, 0, 0,
                                                  D3DPOOL_MANAGED, 0, 0, 0, &info, nullptr, &t),
              D3D_OK);
    EXPECT_EQ(info.Width, 4u);
    EXPECT_EQ(info.Height, 3u);
    // The values describe the decoded image: depth and format are the same for all four files,
    // even the JPEG, which stores no alpha.
    EXPECT_EQ(info.Depth, 32u);
    EXPECT_EQ(info.Format, 21u);
    EXPECT_EQ(info.ResourceType, 3u);
    EXPECT_EQ(t->m_Desc.Pool, uint32_t(D3DPOOL_MANAGED));
    // Unlike a texture from D3DXCreateTexture, one made from a file is already in GL when the call
    // returns, before any draw.
    EXPECT_FALSE(t->m_needsUpdate);
    EXPECT_NE(t->m_texID, 0u);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) {
        uint32_t want;
        std::memcpy(&want, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
        if (!c.alpha) want |= 0xFF000000u;
        uint32_t got = texel(t, uint32_t(x), uint32_t(y));
        if (c.exact)
          EXPECT_EQ(got, want) << x << "," << y;
        else
          EXPECT_EQ(got >> 24, 0xFFu);
      }
    t->Release();
  }
  SDL_FreeSurface(s);
}

TEST_F(DeviceTest, BytesThatAreNoImageFailCleanly) {
  std::string garbage(300, '\0');
  // A fixed formula keeps the bytes the same on each run: 0x07, 0x8A and so on.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 131 + 7) & 0xFF);
  SDL_Surface* s = sampleSurface();
  std::string png = encode(s, [](SDL_Surface* su, SDL_RWops* rw) { IMG_SavePNG_RW(su, rw, 0); });
  SDL_FreeSurface(s);
  // The cut PNG keeps its 8-byte signature and 25-byte IHDR chunk plus 7 bytes of what follows, so
  // its size is readable but its pixels are missing. The TGA header announces 4 by 3 texels and
  // none follow.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"garbage", garbage},
               {"text", "this is not an image at all, only words"},
               {"empty", ""},
               {"truncated png", png.substr(0, 40)},
               {"tga header only", std::string("\0\0\2\0\0\0\0\0\0\0\0\0\4\0\3\0\x20\x28", 18)}};
  for (const Case& c : cases) {
    // A recognisable non-null value that is no real texture. Only the return code is judged, and t
    // must not be used or released afterwards.
    IDirect3DTexture8* t = reinterpret_cast<IDirect3DTexture8*>(uintptr_t(1));
    EXPECT_EQ(D3DXCreateTextureFromFileInMemoryEx(device, c.bytes.data(), uint32_t(c.bytes.size()), 0, 0, 0, 0, 0,
                                                  0, 0, 0, 0, nullptr, nullptr, &t),
              -1)
        << c.name;
  }
}

TEST_F(DeviceTest, UpdateTextureNeedsADestinationThatFits) {
  IDirect3DTexture8* big = makeTexture(8, 8, [](uint32_t, uint32_t) { return 0xFF0000FFu; });
  IDirect3DTexture8* small = makeTexture(4, 4, [](uint32_t, uint32_t) { return 0xFFFF0000u; });
  EXPECT_EQ(device->UpdateTexture(nullptr, nullptr), -1);
  // The source comes first: 8 by 8 texels do not fit into 4 by 4, while the reverse is accepted.
  EXPECT_EQ(device->UpdateTexture(big, small), -1);
  EXPECT_EQ(device->UpdateTexture(small, big), D3D_OK);
  // Serving as a source uploads nothing, so the small texture's own change is still pending.
  EXPECT_TRUE(small->m_needsUpdate);
  // A null source brings the destination itself up to date from its own copy, which clears the
  // flag.
  EXPECT_EQ(device->UpdateTexture(nullptr, small), D3D_OK);
  EXPECT_FALSE(small->m_needsUpdate);
  big->Release();
  small->Release();
}
