// Until the game shell lands, a small application on the engine: the graph server with its
// window, the input server, and the demo images drawn through the sprite each frame.
#include <cmath>
#include <cstdint>

#include "orvex/d3d/d3d8.h"
#include "orvex/file/a_fileserver.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/input/a_inputserver.h"
#include "orvex/kernel/a_application.h"
#include "orvex/kernel/a_time.h"

namespace {

// The rooms' left strip belongs to the panel; the scene takes the rest.
const short kPanelWidth = 179;

class DemoApp : public aApplication {
 public:
  int32_t Run() override {
    bool fullScreen = desktopRect.right - desktopRect.left < 1024 || desktopRect.bottom - desktopRect.top < 768;
    try {
      graph = new aGraphServer(1024, 768, fullScreen, true, nullptr, 102, false, false);
    } catch (int32_t code) {
      DisplayErrorMsg(code);
      throw;
    }
    input = new aInputServer();
    fileServer.setAssign("data", "home:gameres/");
    backdrop = load("data:images/demo/backdrop.jpg");
    checker = load("data:images/demo/checker.png");
    gradient = load("data:images/demo/gradient.png");
    glow = load("data:images/demo/glow.png");
    ball = load("data:images/demo/ball.png");
    clock.start();
    return aApplication::Run();
  }

  int32_t FrameMove() override {
    t = clock.getTimePeriodInSec();
    return 0;
  }

  int32_t Render() override {
    if (!graph || !graph->beginScene()) return 0;
    ID3DXSprite* sprite = graph->getSprite();
    aRect saved = graph->getClipRegion();

    // The panel: a checker sliding under a clip to the strip.
    graph->setClipRegion(aRect(0, 0, kPanelWidth, 768));
    float slide = std::fmod(t * 20.0f, 64.0f);
    for (int y = -1; y < 3; ++y) draw(sprite, checker, -slide, float(y * 256) + slide, 0xFFFFFFFFu);
    graph->setClipRegion(saved);

    draw(sprite, backdrop, kPanelWidth, 0, 0xFFFFFFFFu);

    // Normal blending: the gradient fades over the scene, tinted by a slow pulse.
    unsigned tint = 0xFF000000u | unsigned(200 + 55 * std::sin(t)) << 16 | 0xFFFFu;
    draw(sprite, gradient, 260, 80 + 10.0f * std::sin(t * 0.7f), tint);

    // A ball turning about its centre, bouncing in a clip box.
    graph->setClipRegion(aRect(560, 300, 300, 300));
    D3DXVECTOR2 centre(32, 32);
    float bounce = std::fabs(std::sin(t * 2.0f)) * 200.0f;
    D3DXVECTOR2 at(600 + 40.0f * std::sin(t), 520 - bounce);
    if (ball) sprite->Draw(ball, nullptr, nullptr, &centre, t, &at, 0xFFFFFFFFu);
    graph->setClipRegion(saved);

    // Additive glows, scaled and pulsing.
    graph->setBlendMode(BLEND_ADD);
    for (int i = 0; i < 3; ++i) {
      float s = 1.4f + 0.4f * std::sin(t * 1.5f + float(i) * 2.1f);
      D3DXVECTOR2 scale(s, s);
      D3DXVECTOR2 pos(300 + float(i) * 180 - 64 * s, 520 - 64 * s + 20 * std::sin(t + float(i)));
      if (glow) sprite->Draw(glow, nullptr, &scale, nullptr, 0, &pos, 0xC0FFFFFFu);
    }
    graph->setBlendMode(BLEND_NORMAL);
    graph->endScene();
    return 0;
  }

  int32_t FinalCleanup() override {
    for (IDirect3DTexture8* tex : {backdrop, checker, gradient, glow, ball})
      if (tex) tex->Release();
    backdrop = checker = gradient = glow = ball = nullptr;
    delete input;
    input = nullptr;
    delete graph;
    graph = nullptr;
    return aApplication::FinalCleanup();
  }

 private:
  IDirect3DTexture8* load(const char* name) {
    unsigned int size = 0;
    unsigned char* bytes = file_readFullAndMalloc(name, &size);
    IDirect3DTexture8* tex = nullptr;
    HRESULT hr = bytes ? D3DXCreateTextureFromFileInMemoryEx(graph->getDevice(), bytes, size, 0, 0, 1, 0, 21,
                                                             D3DPOOL_MANAGED, 0, 0, 0, nullptr, nullptr, &tex)
                       : -1;
    delete[] bytes;
    if (hr != D3D_OK) {
      a_log("Texture \"%s\" load failed", name);
      return nullptr;
    }
    return tex;
  }
  void draw(ID3DXSprite* sprite, IDirect3DTexture8* tex, float x, float y, unsigned color) {
    if (!tex) return;
    D3DXVECTOR2 at(x, y);
    sprite->Draw(tex, nullptr, nullptr, nullptr, 0, &at, color);
  }

  aGraphServer* graph = nullptr;
  aInputServer* input = nullptr;
  IDirect3DTexture8 *backdrop = nullptr, *checker = nullptr, *gradient = nullptr, *glow = nullptr, *ball = nullptr;
  aTime clock;
  float t = 0;
};

}  // namespace

int main(int, char** argv) {
  DemoApp app;
  static char empty[] = "";
  if (app.Create("Wyckholt", argv, empty, "Glimwick Games") != 0) return 1;
  try {
    app.Run();
  } catch (int32_t) {
    // Already shown to the player; the servers are gone, so no cleanup runs.
    return 1;
  }
  app.FinalCleanup();
  return 0;
}
