// WAV files whose chunk sizes don't fit the bytes: refused before any decoding, so a cut or
// damaged file never makes the decoder allocate what its header claims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../tools/content/sound_encode.h"
#include "platform/double/test_audio.h"
#include "platform/p_fsound.h"

namespace {

// The byte offset of the "data" chunk's size field in wavBytes' output.
const size_t kDataSizeAt = 40;

std::string withDataSize(std::string wav, uint32_t size) {
  for (int i = 0; i < 4; ++i) wav[kDataSizeAt + size_t(i)] = char(size >> (8 * i));
  return wav;
}

TEST(DamagedWav, ChunksLargerThanTheFileAreRefused) {
  platform::CapturedAudio device;
  platform::ScopedAudioDevice useDevice(device);
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  FSOUND_Init(44100, 8, 0);
  const std::string wav = content::wavBytes(std::vector<int16_t>(2000, 1000), 44100, 1);
  ASSERT_EQ(wav.compare(kDataSizeAt - 4, 4, "data"), 0);
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"intact", wav, true},
      {"data one byte longer than the file", withDataSize(wav, 4001), false},
      {"data claiming 3 GB", withDataSize(wav, 0xBA002B10u), false},
      {"data size 0xFFFFFFFF", withDataSize(wav, 0xFFFFFFFFu), false},
      {"cut in the data", wav.substr(0, wav.size() / 2), false},
      {"odd data without its pad byte at the end", withDataSize(wav.substr(0, wav.size() - 1), 3999), true},
      {"trailing bytes after the data", wav + std::string(3, '\0'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(-1, c.bytes.data(), FSOUND_MEMORY_SAMPLE, 0, int32_t(c.bytes.size()));
    EXPECT_EQ(s != nullptr, c.loads);
    FSOUND_Sample_Free(s);
  }
  FSOUND_Close();
}

// Headers whose values would make the kit decode far more than the file holds: a 16 KB WAV
// declaring 1 Hz was stretched to 352.8 million frames (2.1 GB, a stall of many seconds).
TEST(DamagedWav, RatesOutOfRangeAndOverlongSamplesAreRefusedWithTheReason) {
  platform::CapturedAudio device;
  platform::ScopedAudioDevice useDevice(device);
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  FSOUND_Init(44100, 8, 0);
  struct Case {
    const char* name;
    size_t frames;  // mono
    int rate;
    const char* refused;  // the kit's reason; null when it loads
  };
  const Case cases[] = {
      {"16 KB at 1 Hz", 8000, 1, "sample rate 1 Hz outside 1000-384000 Hz"},
      {"999 Hz", 100, 999, "sample rate 999 Hz outside 1000-384000 Hz"},
      {"1000 Hz", 100, 1000, nullptr},
      {"384000 Hz", 1000, 384000, nullptr},
      {"384001 Hz", 1000, 384001, "sample rate 384001 Hz outside 1000-384000 Hz"},
      {"1 MHz", 1000, 1000000, "sample rate 1000000 Hz outside 1000-384000 Hz"},
      {"601 s at 1000 Hz", 601000, 1000, "longer than 10 minutes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string wav = content::wavBytes(std::vector<int16_t>(c.frames, 1000), c.rate, 1);
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(-1, wav.data(), FSOUND_MEMORY_SAMPLE, 0, int32_t(wav.size()));
    EXPECT_EQ(s != nullptr, c.refused == nullptr);
    EXPECT_EQ(platform::fsound::loadError(), c.refused ? c.refused : "");
    FSOUND_Sample_Free(s);
  }
  FSOUND_Close();
}

}  // namespace
