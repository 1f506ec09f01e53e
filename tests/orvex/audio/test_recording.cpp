// A real recording through SDL's disk driver: the demo menu music fades in, then
// cross-fades into the level music, driven through the music manager. The device pulls
// one block at a time as the test allows, so the manager's fade steps land on known
// blocks; the gains are then measured in the captured file against the tracks' decodes.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "audio_test_support.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/file/a_file.h"
#include "orvex/file/a_fileserver.h"
#include "platform/p_fsound.h"
#include "platform/sdl/sdl_audio.h"

namespace {

constexpr int32_t kBlock = 1024;  // frames the device pulls a call

// SDL's device, pulling a block only when the test has allowed it.
class GatedSdlDevice : public platform::AudioDevice {
 public:
  bool open(int32_t rate, Render render) override {
    released_ = false;
    return sdl_.open(rate, [this, render](int16_t* out, int32_t frames) {
      std::unique_lock<std::mutex> l(m_);
      cv_.wait(l, [&] { return released_ || allowed_ >= frames; });
      if (!released_) allowed_ -= frames;
      l.unlock();
      render(out, frames);
      l.lock();
      sizes.push_back(frames);
      pulled_ += frames;
      cv_.notify_all();
    });
  }
  void close() override {
    {
      std::lock_guard<std::mutex> l(m_);
      released_ = true;
    }
    cv_.notify_all();
    sdl_.close();
  }
  bool pullsByItself() const override { return true; }

  // Lets the device pull frames more and waits until it has.
  void step(int32_t frames) {
    std::unique_lock<std::mutex> l(m_);
    int64_t target = pulled_ + frames;
    allowed_ += frames;
    cv_.notify_all();
    cv_.wait(l, [&] { return pulled_ >= target; });
  }

  std::vector<int32_t> sizes;

 private:
  platform::SdlAudioDevice sdl_;
  std::mutex m_;
  std::condition_variable cv_;
  int64_t allowed_ = 0, pulled_ = 0;
  bool released_ = false;
};

// The track's frames as the kit decodes them, looped to any position.
struct Reference {
  std::vector<int16_t> pcm;
  double at(size_t frame, int c) const { return pcm[(frame % (pcm.size() / 2)) * 2 + size_t(c)]; }
};

Reference decode(const std::string& path) {
  aFile f(path);
  FSOUND_SAMPLE* s = FSOUND_Sample_Load(-1, reinterpret_cast<const char*>(f.data()), FSOUND_MEMORY_SAMPLE, 0,
                                        int32_t(f.getSize()));
  EXPECT_NE(s, nullptr) << path;
  Reference r;
  if (!s) return r;
  // The sample plays alone at unity gain on the captured output: its frames exactly.
  platform::CapturedAudio captured;
  platform::ScopedAudioDevice guard(captured);
  FSOUND_Init(44100, 64, 3);
  FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  r.pcm = platform::fsound::mix(FSOUND_Sample_GetLength(s));
  FSOUND_Close();
  FSOUND_Sample_Free(s);
  return r;
}

// Gains a and b that best explain one captured block as a * ra + b * rb.
void solveGains(const std::vector<int16_t>& cap, size_t block, const Reference& ra, size_t posA,
                const Reference* rb, size_t posB, double& a, double& b) {
  double aa = 0, ab = 0, bb = 0, ya = 0, yb = 0;
  for (size_t i = 0; i < size_t(kBlock); ++i)
    for (int c = 0; c < 2; ++c) {
      double y = cap[(block * kBlock + i) * 2 + size_t(c)];
      double x1 = ra.at(posA + i, c), x2 = rb ? rb->at(posB + i, c) : 0.0;
      aa += x1 * x1;
      ab += x1 * x2;
      bb += x2 * x2;
      ya += y * x1;
      yb += y * x2;
    }
  if (!rb) {
    a = ya / aa;
    b = 0;
    return;
  }
  double det = aa * bb - ab * ab;
  a = (ya * bb - yb * ab) / det;
  b = (yb * aa - ya * ab) / det;
}

class RecordingTest : public audiotest::AudioFixture {};

TEST_F(RecordingTest, MenuMusicFadesInAndCrossFadesOverOneSecond) {
  const std::string raw = path("capture.raw");
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", raw.c_str());
  testsupport::ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  aFileServer fs;
  fs.setAssign("data", "home:gameres/");
  ASSERT_TRUE(isFileExist("data:music/menu_theme.ogg")) << "the demo content is missing";

  Reference menu = decode("data:music/menu_theme.ogg");
  aStringList playlist("data:music/playlist.txt");
  ASSERT_GE(playlist.size(), 1u);
  const std::string second = playlist.getCurrentElem();
  Reference level = decode("data:music/" + second);
  ASSERT_FALSE(menu.pcm.empty());
  ASSERT_FALSE(level.pcm.empty());

  GatedSdlDevice device;
  const int fadeInBlocks = 130, crossBlocks = 90;
  const float dt = float(kBlock) / 44100.0f;
  {
    platform::ScopedAudioDevice guard(device);
    aMusicManager mm(false);
    mm.SetDirWithMusic("data:music/");
    mm.SetFadeEffectSpeed(0.5f);
    ASSERT_TRUE(mm.LoadMusic("menu_theme.ogg", 1.0f));
    ASSERT_TRUE(mm.LoadMusic(playlist, 1.0f));
    ASSERT_FALSE(platform::fsound::isSilent());
    mm.ChangeCurrentMusic("menu_theme.ogg", 1.0f, true, true);
    for (int k = 0; k < fadeInBlocks + crossBlocks; ++k) {
      if (k == fadeInBlocks) mm.ChangeCurrentMusic(second, 1.0f, true, true);
      mm.Update(dt);
      device.step(kBlock);
      // Leaves the kit's decoding thread time to stay ahead of a device with no pacing.
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    EXPECT_EQ(platform::fsound::underruns(), 0u);
    EXPECT_EQ(mm.GetCurrentMusicName(), second);
  }
  for (int32_t n : device.sizes) ASSERT_EQ(n, kBlock);

  // SDL writes silent blocks of its own while the device is still paused after opening;
  // the first block the kit mixed is the first that is not silent (the fade starts above 0).
  std::string bytes = testsupport::readFile(raw);
  size_t lead = 0;
  while ((lead + 1) * kBlock * 4 <= bytes.size() &&
         bytes.find_first_not_of('\0', lead * kBlock * 4) >= (lead + 1) * kBlock * 4)
    ++lead;
  EXPECT_LE(lead, 8u);
  bytes.erase(0, lead * kBlock * 4);
  ASSERT_GE(bytes.size(), size_t(fadeInBlocks + crossBlocks) * kBlock * 4);
  std::vector<int16_t> cap(bytes.size() / 2);
  std::memcpy(cap.data(), bytes.data(), cap.size() * 2);

  // What the manager sends: the fade level after each step, as the kit's 0..255 volume.
  auto sent = [](float lvl) { return double(int32_t(a_clamp(lvl, 0.0f, 1.0f) * 255.0f)) / 255.0; };
  float up = 0.0f;
  int firstFull = -1;
  for (int k = 0; k < fadeInBlocks; ++k) {
    up = std::min(1.0f, up + dt);
    double a, b;
    solveGains(cap, size_t(k), menu, size_t(k) * kBlock, nullptr, 0, a, b);
    EXPECT_NEAR(a, sent(up), 0.004) << "fade-in block " << k;
    if (firstFull < 0 && a > 0.998) firstFull = k;
  }
  // Full level is reached one second after the start, to the block.
  EXPECT_NEAR((firstFull + 1) * dt, 1.0, dt);

  float down = 1.0f, in = 0.0f;
  int menuSilent = -1, levelFull = -1;
  for (int j = 0; j < crossBlocks; ++j) {
    down = std::max(0.0f, down - dt);
    in = std::min(1.0f, in + dt);
    size_t k = size_t(fadeInBlocks + j);
    double a, b;
    solveGains(cap, k, menu, k * kBlock, &level, size_t(j) * kBlock, a, b);
    EXPECT_NEAR(a, sent(down), 0.004) << "cross-fade block " << j;
    EXPECT_NEAR(b, sent(in), 0.004) << "cross-fade block " << j;
    if (menuSilent < 0 && a < 0.002) menuSilent = j;
    if (levelFull < 0 && b > 0.998) levelFull = j;
  }
  EXPECT_NEAR((menuSilent + 1) * dt, 1.0, dt);
  EXPECT_NEAR((levelFull + 1) * dt, 1.0, dt);
}

}  // namespace
