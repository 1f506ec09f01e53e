// bench-libs: orvex_video orvex_application orvex_platform
// One movie frame's cost: decoding a 320x240 qtrle picture and converting it to BGRA in
// the frame image (the player's Update), converting alone (libswscale), uploading the
// texel copy to the GL texture, and the whole draw of the frame (upload and quad, rendering
// finished). The movie is the title screen's kind: procedural waves at 15 frames a second.
// Prints medians and 95th percentiles in milliseconds. Runs on SDL's offscreen driver
// unless SDL_VIDEODRIVER says otherwise.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_support.h"
#include "../tools/content/video_encode.h"
#include "orvex/gfx/a_graphserver.h"
#include "orvex/gfx/a_image.h"
#include "orvex/video/a_theoravideo.h"
#include "platform/double/test_display.h"

extern "C" {
#include <libswscale/swscale.h>
}

namespace {

const int kW = 320, kH = 240, kFps = 15, kFrames = 45, kRounds = 4;

uint32_t wave(int f, int x, int y) {
  double phase = 6.283185307179586 * f / kFrames;
  double c = std::sin(x * 0.04 + phase + y * 0.2) + 0.5 * std::sin(x * 0.013 - 2 * phase + y * 0.07);
  uint32_t v = uint32_t(std::clamp(120 + 60 * c, 0.0, 255.0)) & 0xF0u;
  return (v / 4) << 16 | (v / 2 + 40) << 8 | v;
}

void report(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("%-44s median %.3f ms  p95 %.3f ms  (%zu samples)\n", what, v[v.size() / 2], v[v.size() * 95 / 100],
              v.size());
}

}  // namespace

int main() {
  if (!std::getenv("SDL_VIDEODRIVER")) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
  }
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  platform::TestDisplay display(1280, 1024);
  platform::ScopedDisplay scopedDisplay(display);
  aApplication app;
  aApplication::desktopRect = {0, 0, 1280, 1024};
  aGraphServer gs(1024, 768, false, true, nullptr, 102, false, false);

  const char* path = "/tmp/bench_video_waves.mov";
  std::string bytes = content::encodeQtrleMovie(kW, kH, kFps, kFrames, 15, wave);
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::printf("movie: %dx%d, %d frames at %d fps, %zu bytes\n", kW, kH, kFrames, kFps, bytes.size());

  aTheoraVideo video;
  if (!video.Play(path, true)) {
    std::fprintf(stderr, "bench_video: the movie does not play\n");
    return 1;
  }
  IDirect3DTexture8* tex = video.GetFrameImage()->GetImageValue()->iTexture[aImage::tNormal]->texture;
  IDirect3DDevice8* dev = gs.getDevice();

  std::vector<double> decode, upload, draw;
  for (int i = 0; i < kRounds * kFrames; ++i) {
    auto t0 = bench::Clock::now();
    video.Update(1.0f / kFps);
    decode.push_back(bench::msSince(t0));
    {
      IDirect3DDevice8::Region region(dev);
      glBindTexture(dev->m_texture_target, tex->m_texID);
      glFinish();
      auto u0 = bench::Clock::now();
      tex->upload();
      glFinish();
      upload.push_back(bench::msSince(u0));
    }
    // The same frame again, as a fresh picture drawn on screen.
    tex->m_needsUpdate = true;
    if (gs.beginScene()) {
      glFinish();
      auto d0 = bench::Clock::now();
      video.Draw(0, 528);
      glFinish();
      draw.push_back(bench::msSince(d0));
      gs.endScene();
    }
  }

  // Conversion alone, on a picture like the decoder's (packed RGB).
  std::vector<uint8_t> rgb(size_t(kW) * kH * 3), bgra(size_t(kW) * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint32_t c = wave(0, x, y);
      uint8_t* p = &rgb[(size_t(y) * kW + size_t(x)) * 3];
      p[0] = uint8_t(c >> 16);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c);
    }
  SwsContext* sws = sws_getCachedContext(nullptr, kW, kH, AV_PIX_FMT_RGB24, kW, kH, AV_PIX_FMT_BGRA,
                                         SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr,
                                         nullptr);
  std::vector<double> convert;
  const uint8_t* src[4] = {rgb.data(), nullptr, nullptr, nullptr};
  int srcStride[4] = {kW * 3, 0, 0, 0};
  uint8_t* dst[4] = {bgra.data(), nullptr, nullptr, nullptr};
  int dstStride[4] = {kW * 4, 0, 0, 0};
  for (int i = 0; i < kRounds * kFrames; ++i) {
    auto t0 = bench::Clock::now();
    sws_scale(sws, src, srcStride, 0, kH, dst, dstStride);
    convert.push_back(bench::msSince(t0));
  }
  sws_freeContext(sws);

  report("Update: decode + convert into the image", decode);
  report("convert alone (RGB24 -> BGRA)", convert);
  report("upload of the texel copy", upload);
  report("Draw: upload + quad, finished", draw);
  std::remove(path);
  return 0;
}
