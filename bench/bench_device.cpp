// bench-libs: orvex_d3d orvex_platform
// A room-like frame through the device: an 845x768 background and 150 alpha-blended
// sprites of 32 to 256 pixels in painter's order, drawn with ID3DXSprite, next to the same
// quads drawn by a minimal batched GL loop (client arrays): the floor. Twice: the pictures
// cut from one atlas page (as the image loading packs them), and the pictures on four
// textures of their own. Prints the median frame time of each, rendering finished
// (glFinish), the GL draws a frame takes and the heap allocations of a steady frame.
// Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "bench_support.h"
#include "orvex/d3d/d3d8.h"
#include "platform/p_window.h"

namespace {

const int kFrames = 60;
const int kSprites = 150;

int32_t noMessages(platform::WindowRef, unsigned int, unsigned int, long) { return 0; }

// A picture 256 x 256; on the atlas page at (cellX, cellY), else alone at (0, 0).
const float kPicture = 256;
// The page holds the four pictures 2 x 2 with 2 texels of padding around each.
const uint32_t kPage = 2 * (256 + 4);

struct Quad {
  int texture;
  float x, y, size;
};

// Atlas cell of picture i: its top-left texel on the page.
float cellX(int i) { return float(i % 2) * (kPicture + 4) + 2; }
float cellY(int i) { return float(i / 2) * (kPicture + 4) + 2; }

void paint(IDirect3DTexture8* t, uint32_t x0, uint32_t y0, uint32_t w, uint32_t h, bool round, uint32_t tint) {
  D3DLOCKED_RECT lr;
  t->LockRect(0, &lr, nullptr, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      float dx = (float(x) - float(w) / 2) / (float(w) / 2), dy = (float(y) - float(h) / 2) / (float(h) / 2);
      uint32_t a = round ? uint32_t(std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255) : 255;
      uint32_t c = a << 24 | ((tint & 0xFFFFFF) ^ ((x ^ y) & 0x1F));
      std::memcpy(static_cast<uint8_t*>(lr.pBits) + (y0 + y) * uint32_t(lr.Pitch) + (x0 + x) * 4, &c, 4);
    }
  t->UnlockRect(0);
}

IDirect3DTexture8* makeTexture(IDirect3DDevice8* dev, uint32_t w, uint32_t h) {
  IDirect3DTexture8* t = nullptr;
  if (D3DXCreateTexture(dev, w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t) != D3D_OK) std::exit(1);
  D3DLOCKED_RECT lr;
  t->LockRect(0, &lr, nullptr, 0);
  std::memset(lr.pBits, 0, size_t(w) * h * 4);
  t->UnlockRect(0);
  return t;
}

// One way of drawing the frame, timed frame by frame in turn with the others, so that the
// load of the machine falls on all alike.
struct Variant {
  std::function<void()> draw;
  bool batching = true;
  std::vector<double> ms;
  uint64_t draws = 0, allocations = 0;

  double median() const { return bench::median(ms); }
  double perFrame(uint64_t n) const { return double(n) / double(ms.size()); }
};

void timeFrames(IDirect3DDevice8* dev, std::vector<Variant*> variants) {
  for (Variant* v : variants) v->ms.reserve(kFrames);
  for (int f = 0; f < kFrames + 5; ++f)
    for (Variant* v : variants) {
      dev->SetBatching(v->batching);
      const uint64_t draws0 = dev->GetGLDrawCount(), allocations0 = bench::allocations();
      auto t0 = bench::Clock::now();
      dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1, 0);
      v->draw();
      dev->Flush();
      glFinish();
      const double frame = bench::msSince(t0);
      dev->Present(nullptr, nullptr, nullptr, nullptr);
      const uint64_t draws = dev->GetGLDrawCount() - draws0, allocations = bench::allocations() - allocations0;
      // The first frames warm the textures, the rasteriser and the device's buffers up.
      if (f < 5) continue;
      v->ms.push_back(frame);
      v->draws += draws;
      v->allocations += allocations;
    }
  dev->SetBatching(true);
}

}  // namespace

int main() {
  if (!std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
  }
  platform::WindowRef window = nullptr;
  if (!platform::MacCreateWindow(0, 0, 1024, 768, "bench_device", noMessages, nullptr, &window)) {
    std::fprintf(stderr, "bench_device: no window (%s)\n", platform::windowError());
    return 1;
  }
  D3DPRESENT_PARAMETERS pp{};
  pp.BackBufferWidth = 1024;
  pp.BackBufferHeight = 768;
  pp.Windowed = 1;
  IDirect3D8* d3d = Direct3DCreate8(220);
  IDirect3DDevice8* dev = nullptr;
  if (d3d->CreateDevice(0, 1, window, 0, &pp, &dev) != D3D_OK) {
    std::fprintf(stderr, "bench_device: no device\n");
    return 1;
  }
  ID3DXSprite* sprite = nullptr;
  D3DXCreateSprite(dev, &sprite);

  IDirect3DTexture8* background = makeTexture(dev, 845, 768);
  paint(background, 0, 0, 845, 768, false, 0x406080);
  std::vector<IDirect3DTexture8*> textures;
  IDirect3DTexture8* page = makeTexture(dev, kPage, kPage);
  const uint32_t tints[] = {0xFF8040, 0x40FF80, 0x8040FF, 0xFFFF40};
  for (int i = 0; i < 4; ++i) {
    textures.push_back(makeTexture(dev, 256, 256));
    paint(textures.back(), 0, 0, 256, 256, true, tints[i]);
    paint(page, uint32_t(cellX(i)), uint32_t(cellY(i)), 256, 256, true, tints[i]);
  }

  std::vector<Quad> quads;
  srand(7);
  for (int i = 0; i < kSprites; ++i)
    quads.push_back({i % 4, float(179 + rand() % 800), float(rand() % 700), float(32 + rand() % 225)});

  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  // The sprites' quads, truncated to whole pixels as the sprite places them.
  auto quadAt = [](const Quad& q, float u, float v) {
    const float x = float(int(q.x)), y = float(int(q.y)), s = float(int(256.0f * (q.size / 256.0f)));
    return std::vector<GLfloat>{x, y, u, v, x + s, y, u + 256, v, x + s, y + s, u + 256, v + 256, x, y + s, u, v + 256};
  };
  auto drawFrame = [&](bool atlas) {
    D3DXVECTOR2 at(179, 0);
    sprite->Draw(background, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
    for (const Quad& q : quads) {
      D3DXVECTOR2 pos(q.x, q.y), scale(q.size / 256.0f, q.size / 256.0f);
      const tagRECT cell{int32_t(cellX(q.texture)), int32_t(cellY(q.texture)), int32_t(cellX(q.texture) + kPicture),
                         int32_t(cellY(q.texture) + kPicture)};
      if (atlas)
        sprite->Draw(page, &cell, &scale, nullptr, 0, &pos, 0xFFFFFFFFu);
      else
        sprite->Draw(textures[size_t(q.texture)], nullptr, &scale, nullptr, 0, &pos, 0xFFFFFFFFu);
    }
  };
  Variant deviceAtlas, unbatchedAtlas, device, floorAtlas, floor, inOrder;
  deviceAtlas.draw = [&] { drawFrame(true); };
  unbatchedAtlas.draw = [&] { drawFrame(true); };
  unbatchedAtlas.batching = false;
  device.draw = [&] { drawFrame(false); };

  const GLfloat bg[] = {179, 0, 0, 0, 1024, 0, 845, 0, 1024, 768, 845, 768, 179, 768, 0, 768};
  auto drawBackground = [&] {
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, background->m_texID);
    glVertexPointer(2, GL_FLOAT, 16, bg);
    glTexCoordPointer(2, GL_FLOAT, 16, bg + 2);
    glDrawArrays(GL_QUADS, 0, 4);
  };
  // The atlas floor: the background, then every quad in order in one draw.
  std::vector<GLfloat> atlasQuads;
  for (const Quad& q : quads) {
    std::vector<GLfloat> v = quadAt(q, cellX(q.texture), cellY(q.texture));
    atlasQuads.insert(atlasQuads.end(), v.begin(), v.end());
  }
  floorAtlas.draw = [&] {
    IDirect3DDevice8::Region region(dev);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glColor4ub(255, 255, 255, 255);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    drawBackground();
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, page->m_texID);
    glVertexPointer(2, GL_FLOAT, 16, atlasQuads.data());
    glTexCoordPointer(2, GL_FLOAT, 16, atlasQuads.data() + 2);
    glDrawArrays(GL_QUADS, 0, GLsizei(atlasQuads.size() / 4));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  };

  // The floor of separate textures: the same quads from client arrays, grouped by texture
  // (out of painter's order: what no in-order drawing can reach).
  std::vector<std::vector<GLfloat>> batches(textures.size());
  for (const Quad& q : quads) {
    std::vector<GLfloat> v = quadAt(q, 0, 0);
    batches[size_t(q.texture)].insert(batches[size_t(q.texture)].end(), v.begin(), v.end());
  }
  floor.draw = [&] {
    IDirect3DDevice8::Region region(dev);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glColor4ub(255, 255, 255, 255);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    drawBackground();
    for (size_t t = 0; t < batches.size(); ++t) {
      glBindTexture(GL_TEXTURE_RECTANGLE_ARB, textures[t]->m_texID);
      glVertexPointer(2, GL_FLOAT, 16, batches[t].data());
      glTexCoordPointer(2, GL_FLOAT, 16, batches[t].data() + 2);
      glDrawArrays(GL_QUADS, 0, GLsizei(batches[t].size() / 4));
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  };

  // The same GL loop with one draw per quad in painter's order, as the sprite must draw:
  // separates the cost of separate draws from the cost of immediate mode.
  std::vector<GLfloat> ordered;
  for (const Quad& q : quads) {
    std::vector<GLfloat> v = quadAt(q, 0, 0);
    ordered.insert(ordered.end(), v.begin(), v.end());
  }
  inOrder.draw = [&] {
    IDirect3DDevice8::Region region(dev);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    glColor4ub(255, 255, 255, 255);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    drawBackground();
    glVertexPointer(2, GL_FLOAT, 16, ordered.data());
    glTexCoordPointer(2, GL_FLOAT, 16, ordered.data() + 2);
    for (size_t i = 0; i < quads.size(); ++i) {
      glBindTexture(GL_TEXTURE_RECTANGLE_ARB, textures[size_t(quads[i].texture)]->m_texID);
      glDrawArrays(GL_QUADS, GLint(i * 4), 4);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  };

  timeFrames(dev, {&deviceAtlas, &unbatchedAtlas, &floorAtlas, &device, &inOrder, &floor});

  std::printf("bench_device: room frame, 845x768 background + %d blended sprites of 32..256 px, %d frames\n",
              kSprites, kFrames);
  std::printf(" pictures on one atlas page:\n");
  std::printf("  device + sprite, batched:         median %6.2f ms/frame, %5.1f GL draws, %.2f allocations/frame\n",
              deviceAtlas.median(), deviceAtlas.perFrame(deviceAtlas.draws), deviceAtlas.perFrame(deviceAtlas.allocations));
  std::printf("  device + sprite, unbatched:       median %6.2f ms/frame, %5.1f GL draws\n", unbatchedAtlas.median(),
              unbatchedAtlas.perFrame(unbatchedAtlas.draws));
  std::printf("  batched GL floor (client arrays): median %6.2f ms/frame,     2 GL draws\n", floorAtlas.median());
  std::printf("  device / floor %.2f\n", deviceAtlas.median() / floorAtlas.median());
  std::printf(" pictures on four textures of their own:\n");
  std::printf("  device + sprite, batched:         median %6.2f ms/frame, %5.1f GL draws, %.2f allocations/frame\n",
              device.median(), device.perFrame(device.draws), device.perFrame(device.allocations));
  std::printf("  one GL draw per quad, in order:   median %6.2f ms/frame\n", inOrder.median());
  std::printf("  GL grouped by texture (no order): median %6.2f ms/frame\n", floor.median());
  std::printf("  device / in-order floor %.2f, device / grouped %.2f\n", device.median() / inOrder.median(),
              device.median() / floor.median());

  page->Release();
  for (IDirect3DTexture8* t : textures) t->Release();
  background->Release();
  sprite->Release();
  dev->Release();
  d3d->Release();
  platform::windows().dispose(window);
  return 0;
}
