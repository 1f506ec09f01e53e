#pragma once
// Decoding for the sound kit: WAV through SDL's loader, Ogg Vorbis through libvorbisfile
// over memory, both converted to interleaved stereo 16-bit at the mix rate. The rate
// conversion is our own: SDL 2.26's audio stream drops frames at the end of a buffer
// (48000 to 44100 Hz loses 56 frames a call, 8-bit 11025 Hz loses 2048, six channels
// give nothing), which would cut sounds short and put clicks in looping streams.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Source rates outside these are refused: a header claiming 1 Hz would be stretched to
// 44100 times its length.
constexpr int32_t kMinSoundRate = 1000;
constexpr int32_t kMaxSoundRate = 384000;
// Samples are decoded whole, so a longer one is refused (streams decode on the fly).
constexpr int32_t kMaxSampleSeconds = 600;

// Appends a whole WAV or Ogg Vorbis file, converted, to out. False (out untouched) when
// the data is neither, does not decode, or is refused; *why then names a refusal ("" for
// data that is no sound).
bool decodeWholeSound(const uint8_t* data, size_t size, int32_t rate, std::vector<int16_t>& out,
                      std::string* why = nullptr);

// Down-mixes to stereo (mono to both sides, otherwise the first two channels) and
// converts the rate with cubic interpolation; a source already at the rate is copied
// exactly. Works block by block, so a looping stream is converted without a seam.
class StereoResampler {
 public:
  StereoResampler(int channels, int32_t srcRate, int32_t dstRate);
  void put(const int16_t* interleaved, size_t frames, std::vector<int16_t>& out);
  // The input has ended: its last frames come out.
  void flush(std::vector<int16_t>& out);
  void reset();

 private:
  void produce(std::vector<int16_t>& out, bool atEnd);

  int channels_;
  uint64_t src_, dst_;
  std::vector<float> pending_;  // stereo input frames from frame base_ on
  uint64_t base_ = 0, total_ = 0, next_ = 0;
};

// An Ogg Vorbis stream read from memory that the caller keeps alive.
class OggStreamDecoder {
 public:
  // Null when the data is no Ogg Vorbis stream, or (with *why set) when its rate is refused.
  static std::unique_ptr<OggStreamDecoder> open(const uint8_t* data, size_t size, int32_t rate,
                                                std::string* why = nullptr);
  ~OggStreamDecoder();
  OggStreamDecoder(const OggStreamDecoder&) = delete;
  OggStreamDecoder& operator=(const OggStreamDecoder&) = delete;

  // Appends the frames of about one block of the file to out; a looping stream wraps to
  // its start without a gap. False once a non-looping stream has delivered everything.
  bool decodeBlock(std::vector<int16_t>& out, bool loop);
  // Back to the first frame.
  void rewind();

 private:
  OggStreamDecoder() = default;
  struct Source;
  std::unique_ptr<Source> src_;
  std::unique_ptr<StereoResampler> conv_;
  bool flushed_ = false;
};

}  // namespace platform
