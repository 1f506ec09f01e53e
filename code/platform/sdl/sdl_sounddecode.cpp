/*
 * Turns a WAV or Ogg Vorbis file held in memory into interleaved stereo 16-bit samples at the
 * caller's rate. decodeWholeSound tells the two apart by their first bytes: RIFF data goes through
 * SDL's loader, the rest to OggStreamDecoder. Both paths feed a StereoResampler, which holds back
 * the newest input frames until more arrive, so a flush has to follow the last block. A streaming
 * caller works with OggStreamDecoder directly: open, then decodeBlock until it returns false, and
 * rewind to start over.
 */
#include "sdl_sounddecode.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform {
namespace {

int16_t toS16(float v) { return int16_t(std::clamp(std::lrint(v), -32768L, 32767L)); }

// SDL's WAV loader hands out these formats; everything becomes signed 16-bit.
bool wavToS16(SDL_AudioFormat format, const Uint8* buf, Uint32 len, std::vector<int16_t>& out) {
  auto each = [&](size_t bytes, auto convert) {
    // Trailing bytes that fill no whole sample are dropped: 5 bytes of 16-bit data give 2 samples.
    out.resize(len / bytes);
    for (size_t i = 0; i < out.size(); ++i) out[i] = convert(buf + i * bytes);
  };
  switch (format) {
    case AUDIO_U8:
      // Unsigned 8-bit silence is 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      each(1, [](const Uint8* p) { return int16_t((int(p[0]) - 128) * 256); });
      return true;
    case AUDIO_S8:
      each(1, [](const Uint8* p) { return int16_t(int8_t(p[0]) * 256); });
      return true;
    case AUDIO_S16LSB:
      each(2, [](const Uint8* p) { return int16_t(p[0] | (p[1] << 8)); });
      return true;
    case AUDIO_S16MSB:
      each(2, [](const Uint8* p) { return int16_t(p[1] | (p[0] << 8)); });
      return true;
    case AUDIO_S32LSB:
      // Keeps the upper two of the four bytes, which is the sample divided by 65536.
      each(4, [](const Uint8* p) { return int16_t(p[2] | (p[3] << 8)); });
      return true;
    case AUDIO_F32LSB:
      each(4, [](const Uint8* p) {
        float f;
        std::memcpy(&f, p, 4);
        return toS16(f * 32767.0f);
      });
      return true;
    default:
      return false;
  }
}

// True when every chunk after the RIFF header lies within the bytes. SDL allocates a chunk's
// recorded size before reading it, so a cut or damaged file could ask for gigabytes.
bool wavChunksFit(const uint8_t* data, size_t size) {
  // Skips the RIFF tag, the size and the form type. The caller has checked for at least 12 bytes,
  // so size - at can't wrap.
  size_t at = 12;
  while (size - at >= 8) {
    uint64_t length = uint64_t(data[at + 4]) | uint64_t(data[at + 5]) << 8 | uint64_t(data[at + 6]) << 16 |
                      uint64_t(data[at + 7]) << 24;
    if (length > size - at - 8) return false;
    // Chunks are padded to an even size; a missing pad byte at the very end is tolerated.
    at += 8 + size_t(length) + (length & 1);
    // A missing pad byte puts at one past the end (size 21, chunk at 12 of length 1: at becomes
    // 22). The loop has to stop here, or size - at would wrap to a huge value.
    if (at >= size) return true;
  }
  return true;
}

void setWhy(std::string* why, const std::string& text) {
  if (why) *why = text;
}

// False, with the reason, for a source rate outside the accepted range.
bool rateAccepted(long srcRate, std::string* why) {
  if (srcRate >= kMinSoundRate && srcRate <= kMaxSoundRate) return true;
  setWhy(why, "sample rate " + std::to_string(srcRate) + " Hz outside " + std::to_string(kMinSoundRate) + "-" +
                  std::to_string(kMaxSoundRate) + " Hz");
  return false;
}

std::string tooLong() { return "longer than " + std::to_string(kMaxSampleSeconds / 60) + " minutes"; }

bool decodeWav(const uint8_t* data, size_t size, int32_t rate, std::vector<int16_t>& out, std::string* why) {
  if (!wavChunksFit(data, size)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return false;
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw, on failure as well.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return false;
  std::vector<int16_t> pcm;
  bool ok = spec.channels > 0 && spec.freq > 0 && wavToS16(spec.format, buf, len, pcm);
  SDL_FreeWAV(buf);
  // A rejected format leaves ok false, which also keeps a channel count of zero out of the
  // division.
  size_t frames = ok ? pcm.size() / spec.channels : 0;
  if (frames == 0 || !rateAccepted(spec.freq, why)) return false;
  // Checks the converted length before converting anything. At 48000 to 44100 Hz, 28800000 frames
  // give 26460000, exactly 600 seconds, and still pass.
  if (uint64_t(frames) * uint64_t(rate) / uint64_t(spec.freq) > uint64_t(kMaxSampleSeconds) * uint64_t(rate)) {
    setWhy(why, tooLong());
    return false;
  }
  StereoResampler conv(spec.channels, spec.freq, rate);
  conv.put(pcm.data(), frames, out);
  conv.flush(out);
  return true;
}

}  // namespace

StereoResampler::StereoResampler(int channels, int32_t srcRate, int32_t dstRate)
    : channels_(channels), src_(uint64_t(srcRate)), dst_(uint64_t(dstRate)) {}

// Equal rates copy straight through and leave pending_ and the counters alone; otherwise the
// frames are queued and produce emits what can already be interpolated.
void StereoResampler::put(const int16_t* in, size_t frames, std::vector<int16_t>& out) {
  bool stereo = channels_ >= 2;
  if (src_ == dst_) {
    size_t at = out.size();
    out.resize(at + frames * 2);
    for (size_t i = 0; i < frames; ++i) {
      const int16_t* f = in + i * size_t(channels_);
      out[at + 2 * i] = f[0];
      out[at + 2 * i + 1] = stereo ? f[1] : f[0];
    }
    return;
  }
  for (size_t i = 0; i < frames; ++i) {
    const int16_t* f = in + i * size_t(channels_);
    pending_.push_back(float(f[0]));
    pending_.push_back(float(stereo ? f[1] : f[0]));
  }
  total_ += frames;
  produce(out, false);
}

// Releases the output that was waiting for later input. More input after this needs a reset first.
void StereoResampler::flush(std::vector<int16_t>& out) {
  if (src_ != dst_) produce(out, true);
}

// pending_ is indexed relative to base_, so the queue and the counters have to be cleared
// together.
void StereoResampler::reset() {
  pending_.clear();
  base_ = total_ = next_ = 0;
}

void StereoResampler::produce(std::vector<int16_t>& out, bool atEnd) {
  // Output frame k stands at input position k * src / dst; it needs the input frames one
  // before to two after that position (the ends repeat the first and last frames).
  auto at = [this](int64_t j, int c) {
    // base_ stays one frame behind the next output position, so the lower clamp matters only at
    // the start of the input, and the upper one only when flushing.
    int64_t lo = int64_t(base_), hi = int64_t(total_) - 1;
    return pending_[size_t(std::clamp(j, lo, hi) - lo) * 2 + size_t(c)];
  };
  for (;;) {
    // Computed from the frame number each time, so no rounding error builds up. At 48000 to 44100
    // Hz, frame 1 gives i = 1 and t = 3900 / 44100, about 0.09.
    uint64_t num = next_ * src_;
    uint64_t i = num / dst_;
    // With 10 input frames, positions 0 to 7 can come out now; 8 and 9 wait for the next put or
    // for the flush.
    if (atEnd ? i >= total_ : i + 2 >= total_) break;
    float t = float(num % dst_) / float(dst_);
    for (int c = 0; c < 2; ++c) {
      float y0 = at(int64_t(i) - 1, c), y1 = at(int64_t(i), c), y2 = at(int64_t(i) + 1, c), y3 = at(int64_t(i) + 2, c);
      // Coefficients of a Catmull-Rom cubic: t = 0 gives y1 and t = 1 would give y2, so the curve
      // passes through the input frames.
      float c1 = 0.5f * (y2 - y0);
      float c2 = y0 - 2.5f * y1 + 2.0f * y2 - 0.5f * y3;
      float c3 = 0.5f * (y3 - y0) + 1.5f * (y1 - y2);
      out.push_back(toS16(((c3 * t + c2) * t + c1) * t + y1));
    }
    ++next_;
  }
  uint64_t keepFrom = next_ * src_ / dst_;
  keepFrom = keepFrom > 0 ? keepFrom - 1 : 0;
  if (keepFrom > base_ && !pending_.empty()) {
    // When the rate drops steeply the next position can lie beyond the input received so far, so
    // no more is dropped than is queued. pending_ holds total_ - base_ frames afterwards.
    size_t drop = size_t(std::min(keepFrom, total_) - base_);
    pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(drop * 2));
    base_ += drop;
  }
}

// Lets vorbisfile read memory as if it were a file. It lives on the heap because the callbacks get
// its address, which must not change while vf is open.
struct OggStreamDecoder::Source {
  const uint8_t* data = nullptr;
  size_t size = 0, pos = 0;
  OggVorbis_File vf;
  bool opened = false;
  int channels = 0;

  static size_t read(void* ptr, size_t size, size_t nmemb, void* user) {
    auto* s = static_cast<Source*>(user);
    if (size == 0) return 0;
    size_t n = std::min(nmemb, (s->size - s->pos) / size);
    std::memcpy(ptr, s->data + s->pos, n * size);
    s->pos += n * size;
    return n;
  }
  static int seek(void* user, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(user);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(s->pos) : ogg_int64_t(s->size);
    ogg_int64_t to = base + offset;
    // The position just past the last byte is valid, as vorbisfile seeks to the end to measure the
    // stream.
    if (to < 0 || to > ogg_int64_t(s->size)) return -1;
    s->pos = size_t(to);
    return 0;
  }
  static long tell(void* user) { return long(static_cast<Source*>(user)->pos); }
};

std::unique_ptr<OggStreamDecoder> OggStreamDecoder::open(const uint8_t* data, size_t size, int32_t rate,
                                                          std::string* why) {
  if (!data || size < 4 || std::memcmp(data, "OggS", 4) != 0) return nullptr;
  std::unique_ptr<OggStreamDecoder> d(new OggStreamDecoder);
  d->src_ = std::make_unique<Source>();
  Source& s = *d->src_;
  s.data = data;
  s.size = size;
  // No close callback: the bytes belong to the caller.
  ov_callbacks cb{&Source::read, &Source::seek, nullptr, &Source::tell};
  if (ov_open_callbacks(&s, &s.vf, nullptr, 0, cb) < 0) return nullptr;
  // From here on the destructor has to clear vf, including when the checks below refuse the
  // stream.
  s.opened = true;
  vorbis_info* vi = ov_info(&s.vf, -1);
  if (!vi || vi->channels < 1 || vi->channels > 8 || !rateAccepted(vi->rate, why)) return nullptr;
  s.channels = vi->channels;
  d->conv_ = std::make_unique<StereoResampler>(vi->channels, int32_t(vi->rate), rate);
  return d;
}

OggStreamDecoder::~OggStreamDecoder() {
  if (src_ && src_->opened) ov_clear(&src_->vf);
}

// True means a block was decoded, not that out has grown: the resampler may still be holding its
// frames.
bool OggStreamDecoder::decodeBlock(std::vector<int16_t>& out, bool loop) {
  if (flushed_) return false;
  int16_t pcm[2048];
  // A hole or a wrap to the start yields nothing; a file that keeps yielding nothing ends.
  for (int tries = 0; tries < 4; ++tries) {
    int bitstream = 0;
    long n = ov_read(&src_->vf, reinterpret_cast<char*>(pcm), sizeof pcm, 0, 2, 1, &bitstream);
    if (n == OV_HOLE) continue;
    if (n > 0) {
      // ov_read counts bytes: 4096 bytes of stereo are 1024 frames.
      conv_->put(pcm, size_t(n) / 2 / size_t(src_->channels), out);
      return true;
    }
    // The resampler is not reset at the wrap, so the last frames are interpolated into the first
    // ones.
    if (n == 0 && loop && ov_pcm_seek(&src_->vf, 0) == 0) continue;
    break;
  }
  conv_->flush(out);
  // Keeps later calls from flushing the tail a second time; rewind lifts it.
  flushed_ = true;
  return false;
}

void OggStreamDecoder::rewind() {
  ov_pcm_seek(&src_->vf, 0);
  conv_->reset();
  flushed_ = false;
}

bool decodeWholeSound(const uint8_t* data, size_t size, int32_t rate, std::vector<int16_t>& out,
                      std::string* why) {
  setWhy(why, "");
  if (!data || size < 12) return false;
  if (std::memcmp(data, "RIFF", 4) == 0) return decodeWav(data, size, rate, out, why);
  auto d = OggStreamDecoder::open(data, size, rate, why);
  if (!d) return false;
  // out may already hold samples, so the length is measured from here and a refusal cuts back to
  // here.
  const size_t before = out.size();
  // A small file of near silence can hold hours: stop as soon as it is too long.
  const size_t cap = size_t(kMaxSampleSeconds) * size_t(rate) * 2;
  while (out.size() - before <= cap && d->decodeBlock(out, false)) {
  }
  if (out.size() - before > cap) {
    out.resize(before);
    setWhy(why, tooLong());
    return false;
  }
  return out.size() > before;
}

}  // namespace platform
