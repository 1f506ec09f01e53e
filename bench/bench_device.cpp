// bench-libs: orvex_d3d orvex_platform
// A room-like frame through the device: an 845x768 background and 150 alpha-blended
// sprites of 32 to 256 pixels, drawn with ID3DXSprite (immediate mode, one quad each), next
// to the same quads drawn by a minimal batched GL loop (client arrays, one draw per
// texture): the floor. Prints the median frame time of each, rendering finished (glFinish).
// Runs on SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_support.h"
#include "orvex/d3d/d3d8.h"
#include "platform/p_window.h"

namespace {

const int kFrames = 60;
const int kSprites = 150;

int32_t noMessages(platform::WindowRef, unsigned int, unsigned int, long) { return 0; }

struct Quad {
  int texture;
  float x, y, size;
};

IDirect3DTexture8* makeTexture(IDirect3DDevice8* dev, uint32_t w, uint32_t h, bool round, uint32_t tint) {
  IDirect3DTexture8* t = nullptr;
  if (D3DXCreateTexture(dev, w, h, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t) != D3D_OK) std::exit(1);
  D3DLOCKED_RECT lr;
  t->LockRect(0, &lr, nullptr, 0);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      float dx = (float(x) - float(w) / 2) / (float(w) / 2), dy = (float(y) - float(h) / 2) / (float(h) / 2);
      uint32_t a = round ? uint32_t(std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * 255) : 255;
      uint32_t c = a << 24 | ((tint & 0xFFFFFF) ^ ((x ^ y) & 0x1F));
      std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * uint32_t(lr.Pitch) + x * 4, &c, 4);
    }
  t->UnlockRect(0);
  return t;
}

template <class Draw>
double timeFrames(IDirect3DDevice8* dev, Draw draw) {
  std::vector<double> ms;
  for (int f = 0; f < kFrames + 5; ++f) {
    auto t0 = bench::Clock::now();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1, 0);
    draw(f);
    glFinish();
    const double frame = bench::msSince(t0);
    dev->Present(nullptr, nullptr, nullptr, nullptr);
    // The first frames warm the textures and the rasteriser up.
    if (f >= 5) ms.push_back(frame);
  }
  return bench::median(ms);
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

  IDirect3DTexture8* background = makeTexture(dev, 845, 768, false, 0x406080);
  std::vector<IDirect3DTexture8*> textures;
  const uint32_t tints[] = {0xFF8040, 0x40FF80, 0x8040FF, 0xFFFF40};
  for (uint32_t tint : tints) textures.push_back(makeTexture(dev, 256, 256, true, tint));

  std::vector<Quad> quads;
  srand(7);
  for (int i = 0; i < kSprites; ++i)
    quads.push_back({i % 4, float(179 + rand() % 800), float(rand() % 700), float(32 + rand() % 225)});

  dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  double device = timeFrames(dev, [&](int) {
    D3DXVECTOR2 at(179, 0);
    sprite->Draw(background, nullptr, nullptr, nullptr, 0, &at, 0xFFFFFFFFu);
    for (const Quad& q : quads) {
      D3DXVECTOR2 pos(q.x, q.y), scale(q.size / 256.0f, q.size / 256.0f);
      sprite->Draw(textures[size_t(q.texture)], nullptr, &scale, nullptr, 0, &pos, 0xFFFFFFFFu);
    }
  });

  // The floor: the same quads from client arrays, grouped by texture.
  std::vector<std::vector<GLfloat>> batches(textures.size());
  for (const Quad& q : quads) {
    const GLfloat v[] = {q.x, q.y, 0, 0, q.x + q.size, q.y, 256, 0, q.x + q.size, q.y + q.size, 256, 256,
                         q.x, q.y + q.size, 0, 256};
    batches[size_t(q.texture)].insert(batches[size_t(q.texture)].end(), v, v + 16);
  }
  const GLfloat bg[] = {179, 0, 0, 0, 1024, 0, 845, 0, 1024, 768, 845, 768, 179, 768, 0, 768};
  auto drawBackground = [&] {
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, background->m_texID);
    glVertexPointer(2, GL_FLOAT, 16, bg);
    glTexCoordPointer(2, GL_FLOAT, 16, bg + 2);
    glDrawArrays(GL_QUADS, 0, 4);
  };
  double floor = timeFrames(dev, [&](int) {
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
  });

  // The same GL loop with one draw per quad in painter's order, as the sprite must draw:
  // separates the cost of separate draws from the cost of immediate mode.
  std::vector<GLfloat> ordered;
  for (const Quad& q : quads) {
    const GLfloat v[] = {q.x, q.y, 0, 0, q.x + q.size, q.y, 256, 0, q.x + q.size, q.y + q.size, 256, 256,
                         q.x, q.y + q.size, 0, 256};
    ordered.insert(ordered.end(), v, v + 16);
  }
  double unbatched = timeFrames(dev, [&](int) {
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
  });

  std::printf("bench_device: room frame, 845x768 background + %d blended sprites of 32..256 px, %d frames\n",
              kSprites, kFrames);
  std::printf("  device + sprite (immediate mode): median %.2f ms/frame\n", device);
  std::printf("  batched GL floor (client arrays): median %.2f ms/frame\n", floor);
  std::printf("  one GL draw per quad, in order:    median %.2f ms/frame\n", unbatched);
  std::printf("  device / floor %.2f\n", device / floor);

  for (IDirect3DTexture8* t : textures) t->Release();
  background->Release();
  sprite->Release();
  d3d->Release();
  platform::windows().dispose(window);
  return 0;
}
