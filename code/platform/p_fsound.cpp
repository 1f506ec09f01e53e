#include "p_fsound.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "p_audio.h"
#include "sdl/sdl_sounddecode.h"

struct FSOUND_SAMPLE {
  std::vector<int16_t> pcm;  // interleaved stereo at the mix rate
  size_t frames() const { return pcm.size() / 2; }
};

struct FSOUND_STREAM {
  std::unique_ptr<platform::OggStreamDecoder> decoder;
  std::atomic<bool> loop{false};
  // Held while the decoder runs, always taken before the kit's lock (never while holding
  // it, except by try_lock), so decoding never blocks the mixer.
  std::mutex decodeLock;
  bool atStart = true;  // decoder at the first frame (guarded by decodeLock)
  // Guarded by the kit's lock:
  std::vector<int16_t> ring;  // decoded frames not mixed yet, from ringHead on
  size_t ringHead = 0;
  bool ended = false;    // the decoder has delivered its last frame
  int32_t channel = -1;  // index of the channel playing it

  size_t buffered() const { return (ring.size() - ringHead) / 2; }
};

namespace {

using platform::AudioDevice;

constexpr int32_t kIndexBits = 8;  // handle = generation << 8 | channel index
constexpr int32_t kMaxPool = 1 << kIndexBits;
constexpr uint32_t kGenerationMask = 0x7FFFFF;  // keeps handles positive

struct Channel {
  uint32_t generation = 0;
  bool used = false;
  FSOUND_SAMPLE* sample = nullptr;
  FSOUND_STREAM* stream = nullptr;
  size_t pos = 0;
  bool loop = false;
  bool paused = false;
  int32_t volume = 255;
  int32_t pan = 128;
};

class Kit {
 public:
  // Touching the device first makes its static outlive the kit's, whose destructor
  // closes it.
  Kit() { platform::audioDevice(); }
  ~Kit() { close(); }

  std::mutex m;
  bool initialised = false;
  bool silent = false;
  bool masterPaused = false;
  int32_t output = FSOUND_OUTPUT_DEVICE;
  int32_t rate = 44100;
  int32_t sfxVolume = 255;
  uint64_t mixed = 0;
  uint64_t underruns = 0;
  std::string outputError;  // why the device output fell back to silence
  // Never reset, so that no handle from before a restart matches a channel after it.
  uint32_t lastGeneration = 0;
  std::vector<Channel> channels;
  std::vector<FSOUND_STREAM*> streams;
  std::vector<float> acc;
  AudioDevice* device = nullptr;

  void init(int32_t mixRate, int32_t maxChannels) {
    close();
    {
      std::lock_guard<std::mutex> g(m);
      rate = std::clamp(mixRate, 8000, 192000);
      channels.assign(size_t(std::clamp(maxChannels, 1, kMaxPool)), Channel{});
      masterPaused = false;
      mixed = 0;
      underruns = 0;
      initialised = true;
    }
    AudioDevice* d = nullptr;
    std::string why;
    if (output != FSOUND_OUTPUT_NOSOUND) {
      d = &platform::audioDevice();
      platform::setAudioError("");
      if (!d->open(rate, [this](int16_t* out, int32_t frames) { render(out, frames); })) {
        d = nullptr;
        why = *platform::audioError() ? platform::audioError() : "cannot open the audio device";
      }
    }
    device = d;
    {
      std::lock_guard<std::mutex> g(m);
      silent = d == nullptr;
      outputError = why;
    }
    if (!d || d->pullsByItself()) startWorker();
  }

  void close() {
    stopWorker();
    if (device) device->close();
    device = nullptr;
    std::lock_guard<std::mutex> g(m);
    for (Channel& c : channels) release(c);
    channels.clear();
    initialised = false;
    silent = false;
    outputError.clear();
    masterPaused = false;
  }

  // Lock held.
  Channel* find(int32_t handle) {
    if (handle < 0) return nullptr;
    size_t idx = size_t(handle & (kMaxPool - 1));
    if (idx >= channels.size()) return nullptr;
    Channel& c = channels[idx];
    if (!c.used || c.generation != uint32_t(handle >> kIndexBits)) return nullptr;
    return &c;
  }

  // Lock held: the channel gives up its sound.
  void release(Channel& c) {
    if (c.stream) c.stream->channel = -1;
    c.used = false;
    c.sample = nullptr;
    c.stream = nullptr;
  }

  // Lock held: a fresh channel for a new sound, -1 when none is free.
  int32_t take(int32_t wanted) {
    if (!initialised) return -1;
    int32_t idx = -1;
    if (wanted == FSOUND_FREE) {
      for (size_t i = 0; i < channels.size() && idx < 0; ++i)
        if (!channels[i].used) idx = int32_t(i);
    } else if (wanted >= 0 && size_t(wanted & (kMaxPool - 1)) < channels.size()) {
      idx = wanted & (kMaxPool - 1);
    }
    if (idx < 0) return -1;
    Channel& c = channels[size_t(idx)];
    release(c);
    c = Channel{};
    c.generation = ++lastGeneration & kGenerationMask;
    c.used = true;
    return int32_t(c.generation << kIndexBits) | idx;
  }

  // Frames kept decoded ahead of a playing stream: a quarter second.
  size_t ahead() const { return size_t(rate) / 4; }

  // Lock held.
  bool needsData(const FSOUND_STREAM* s, size_t target) const {
    return s->channel >= 0 && !s->ended && s->buffered() < target;
  }

  // With the stream's decodeLock held: decodes block by block, outside the kit's lock,
  // until target frames are buffered or the stream has ended.
  void fill(FSOUND_STREAM* s, size_t target) {
    std::vector<int16_t> block;
    for (;;) {
      {
        std::lock_guard<std::mutex> g(m);
        if (!needsData(s, target)) return;
      }
      block.clear();
      bool more = s->decoder->decodeBlock(block, s->loop);
      s->atStart = false;
      std::lock_guard<std::mutex> g(m);
      s->ring.insert(s->ring.end(), block.begin(), block.end());
      if (!more) {
        s->ended = true;
        return;
      }
    }
  }

  // Brings every playing stream up to target buffered frames.
  void pumpStreams(size_t target) {
    for (;;) {
      FSOUND_STREAM* pick = nullptr;
      {
        std::lock_guard<std::mutex> g(m);
        for (FSOUND_STREAM* s : streams)
          if (needsData(s, target) && s->decodeLock.try_lock()) {
            pick = s;
            break;
          }
      }
      if (!pick) return;
      fill(pick, target);
      pick->decodeLock.unlock();
    }
  }

  // Lock held: the channel playing the stream, if any, lets it go.
  void detach(FSOUND_STREAM* s) {
    if (s->channel >= 0) release(channels[size_t(s->channel)]);
  }

  // With the stream's decodeLock held: off its channel and back to the first frame.
  void stop(FSOUND_STREAM* s) {
    {
      std::lock_guard<std::mutex> g(m);
      detach(s);
    }
    rewind(s);
  }

  // With the stream's decodeLock held.
  void rewind(FSOUND_STREAM* s) {
    if (!s->atStart) s->decoder->rewind();
    s->atStart = true;
    std::lock_guard<std::mutex> g(m);
    s->ring.clear();
    s->ringHead = 0;
    s->ended = false;
  }

  // Writes every frame of out.
  void render(int16_t* out, int32_t frames) {
    std::lock_guard<std::mutex> g(m);
    if (frames <= 0) return;
    acc.assign(size_t(frames) * 2, 0.0f);
    if (initialised && !masterPaused)
      for (Channel& c : channels)
        if (c.used && !c.paused) mixChannel(c, frames);
    for (size_t i = 0; i < acc.size(); ++i)
      out[i] = int16_t(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
    if (initialised) mixed += uint64_t(frames);
  }

  void mixChannel(Channel& c, int32_t frames) {
    float v = float(c.volume) / 255.0f;
    if (c.sample) v *= float(sfxVolume) / 255.0f;
    // Balance: the far side falls linearly, the near side stays at unity.
    float gl = v * (c.pan <= 128 ? 1.0f : float(255 - c.pan) / 127.0f);
    float gr = v * (c.pan >= 128 ? 1.0f : float(std::max(c.pan, 1) - 1) / 127.0f);
    if (c.sample) {
      const int16_t* pcm = c.sample->pcm.data();
      size_t n = c.sample->frames();
      size_t done = 0;
      while (done < size_t(frames) && n > 0) {
        if (c.pos >= n) {
          if (!c.loop) break;
          c.pos = 0;
        }
        size_t run = std::min(size_t(frames) - done, n - c.pos);
        addFrames(pcm + c.pos * 2, run, done, gl, gr);
        done += run;
        c.pos += run;
      }
      if (!c.loop && c.pos >= n) release(c);
      return;
    }
    FSOUND_STREAM* s = c.stream;
    size_t run = std::min(size_t(frames), s->buffered());
    if (run < size_t(frames) && !s->ended) ++underruns;
    addFrames(s->ring.data() + s->ringHead, run, 0, gl, gr);
    s->ringHead += run * 2;
    if (s->ringHead > 8192 && s->ringHead * 2 > s->ring.size()) {
      s->ring.erase(s->ring.begin(), s->ring.begin() + std::ptrdiff_t(s->ringHead));
      s->ringHead = 0;
    }
    if (s->buffered() == 0 && s->ended) release(c);
  }

  void addFrames(const int16_t* src, size_t n, size_t at, float gl, float gr) {
    float* dst = acc.data() + at * 2;
    for (size_t i = 0; i < n; ++i) {
      dst[2 * i] += float(src[2 * i]) * gl;
      dst[2 * i + 1] += float(src[2 * i + 1]) * gr;
    }
  }

 private:
  // Decodes streams ahead; for the null output it also plays the part of the device,
  // mixing in real time into nowhere so that sounds still end.
  void workerLoop() {
    using clk = std::chrono::steady_clock;
    auto start = clk::now();
    uint64_t nullMixed = 0;
    std::vector<int16_t> scratch;
    std::unique_lock<std::mutex> wl(workerMutex_);
    while (!workerStop_) {
      wl.unlock();
      pumpStreams(ahead());
      if (silent) {
        double secs = std::chrono::duration<double>(clk::now() - start).count();
        uint64_t due = uint64_t(secs * rate);
        // After a long stall, skip ahead rather than mixing minutes at once.
        if (due > nullMixed + uint64_t(rate)) nullMixed = due - uint64_t(rate);
        while (nullMixed < due) {
          int32_t n = int32_t(std::min<uint64_t>(due - nullMixed, 4096));
          scratch.resize(size_t(n) * 2);
          render(scratch.data(), n);
          nullMixed += uint64_t(n);
        }
      }
      wl.lock();
      workerWake_.wait_for(wl, std::chrono::milliseconds(5), [this] { return workerStop_; });
    }
  }

  void startWorker() {
    workerStop_ = false;
    worker_ = std::thread([this] { workerLoop(); });
  }

  void stopWorker() {
    if (!worker_.joinable()) return;
    {
      std::lock_guard<std::mutex> g(workerMutex_);
      workerStop_ = true;
    }
    workerWake_.notify_all();
    worker_.join();
  }

  std::thread worker_;
  std::mutex workerMutex_;
  std::condition_variable workerWake_;
  bool workerStop_ = false;
};

Kit& kit() {
  static Kit k;
  return k;
}

// Why the last sample or stream open gave null; loads come from the main thread only.
std::string g_loadError;

}  // namespace

void FSOUND_SetHWND(void*) {}

bool FSOUND_SetOutput(int32_t output) {
  if (output != FSOUND_OUTPUT_NOSOUND && output != FSOUND_OUTPUT_DEVICE) return false;
  kit().output = output;
  return true;
}

bool FSOUND_Init(int32_t mixRate, int32_t maxChannels, uint32_t) {
  kit().init(mixRate, maxChannels);
  return true;
}

void FSOUND_SetSFXMasterVolume(int32_t volume) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  k.sfxVolume = std::clamp(volume, 0, 255);
}

void FSOUND_Close() { kit().close(); }

FSOUND_SAMPLE* FSOUND_Sample_Load(int32_t, const char* data, uint32_t, int32_t offset, int32_t length) {
  g_loadError.clear();
  if (!data || offset < 0 || length <= 0) return nullptr;
  auto s = std::make_unique<FSOUND_SAMPLE>();
  if (!platform::decodeWholeSound(reinterpret_cast<const uint8_t*>(data) + offset, size_t(length),
                                  platform::fsound::mixRate(), s->pcm, &g_loadError))
    return nullptr;
  return s.release();
}

int32_t FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample) { return sample ? int32_t(sample->frames()) : 0; }

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  if (!sample) return;
  Kit& k = kit();
  {
    std::lock_guard<std::mutex> g(k.m);
    for (Channel& c : k.channels)
      if (c.used && c.sample == sample) k.release(c);
  }
  delete sample;
}

int32_t FSOUND_GetChannelsPlaying() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return int32_t(std::count_if(k.channels.begin(), k.channels.end(), [](const Channel& c) { return c.used; }));
}

int32_t FSOUND_GetMaxChannels() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return int32_t(k.channels.size());
}

int32_t FSOUND_PlaySoundEx(int32_t channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT*, bool paused) {
  if (!sample) return -1;
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  int32_t h = k.take(channel);
  if (h < 0) return -1;
  Channel* c = k.find(h);
  c->sample = sample;
  c->paused = paused;
  return h;
}

bool FSOUND_SetLoopMode(int32_t channel, uint32_t mode) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  Channel* c = k.find(channel);
  if (!c) return false;
  c->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  if (c->stream) c->stream->loop = c->loop;
  return true;
}

bool FSOUND_SetVolume(int32_t channel, int32_t volume) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  Channel* c = k.find(channel);
  if (!c) return false;
  c->volume = std::clamp(volume, 0, 255);
  return true;
}

bool FSOUND_SetPan(int32_t channel, int32_t pan) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  Channel* c = k.find(channel);
  if (!c) return false;
  c->pan = std::clamp(pan, 0, 255);
  return true;
}

bool FSOUND_SetPaused(int32_t channel, bool paused) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  if (channel == FSOUND_ALL) {
    if (!k.initialised) return false;
    k.masterPaused = paused;
    return true;
  }
  Channel* c = k.find(channel);
  if (!c) return false;
  c->paused = paused;
  return true;
}

bool FSOUND_StopSound(int32_t channel) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  Channel* c = k.find(channel);
  if (!c) return false;
  k.release(*c);
  return true;
}

bool FSOUND_IsPlaying(int32_t channel) {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.find(channel) != nullptr;
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* data, uint32_t mode, int32_t offset, int32_t length) {
  g_loadError.clear();
  if (!data || offset < 0 || length <= 0) return nullptr;
  auto dec = platform::OggStreamDecoder::open(reinterpret_cast<const uint8_t*>(data) + offset, size_t(length),
                                              platform::fsound::mixRate(), &g_loadError);
  if (!dec) return nullptr;
  Kit& k = kit();
  auto* s = new FSOUND_STREAM;
  s->decoder = std::move(dec);
  s->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  std::lock_guard<std::mutex> g(k.m);
  k.streams.push_back(s);
  return s;
}

int32_t FSOUND_Stream_PlayEx(int32_t channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT*, bool paused) {
  if (!stream) return -1;
  Kit& k = kit();
  std::lock_guard<std::mutex> dl(stream->decodeLock);
  k.stop(stream);
  int32_t h;
  size_t target;
  {
    std::lock_guard<std::mutex> g(k.m);
    h = k.take(channel);
    if (h < 0) return -1;
    Channel* c = k.find(h);
    c->stream = stream;
    c->loop = stream->loop;
    c->paused = paused;
    stream->channel = h & (kMaxPool - 1);
    target = k.ahead();
  }
  // Buffered ahead here so that the first blocks the device pulls are not silent.
  k.fill(stream, target);
  return h;
}

bool FSOUND_Stream_Stop(FSOUND_STREAM* stream) {
  if (!stream) return false;
  Kit& k = kit();
  std::lock_guard<std::mutex> dl(stream->decodeLock);
  k.stop(stream);
  return true;
}

bool FSOUND_Stream_Close(FSOUND_STREAM* stream) {
  if (!stream) return false;
  Kit& k = kit();
  {
    std::lock_guard<std::mutex> dl(stream->decodeLock);
    std::lock_guard<std::mutex> g(k.m);
    k.detach(stream);
    k.streams.erase(std::remove(k.streams.begin(), k.streams.end(), stream), k.streams.end());
  }
  delete stream;
  return true;
}

namespace platform {
namespace fsound {

void mix(int16_t* out, int32_t frames) {
  if (frames <= 0) return;
  Kit& k = kit();
  k.pumpStreams(size_t(frames));
  k.render(out, frames);
}

std::vector<int16_t> mix(int32_t frames) {
  std::vector<int16_t> out(size_t(std::max(frames, 0)) * 2);
  mix(out.data(), frames);
  return out;
}

bool isInitialised() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.initialised;
}

bool isSilent() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.initialised && k.silent;
}

uint64_t framesMixed() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.mixed;
}

uint64_t underruns() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.underruns;
}

std::string loadError() { return g_loadError; }

std::string outputError() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.outputError;
}

int32_t mixRate() {
  Kit& k = kit();
  std::lock_guard<std::mutex> g(k.m);
  return k.rate;
}

}  // namespace fsound
}  // namespace platform
