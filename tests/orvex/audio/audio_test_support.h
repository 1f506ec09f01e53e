#pragma once
// What the audio tests share: the captured device in place of the sound card, the
// engine log read back, and sound files written from synthesized samples.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../../tools/content/sound_encode.h"
#include "orvex/audio/a_sound.h"
#include "orvex/kernel/a_types.h"
#include "platform/double/test_audio.h"
#include "test_support.h"

namespace audiotest {

inline std::vector<int16_t> constantStereo(size_t frames, int16_t value) {
  return std::vector<int16_t>(frames * 2, value);
}

inline std::vector<int16_t> sineStereo(size_t frames, double hz, double amp = 12000) {
  std::vector<int16_t> v;
  for (size_t i = 0; i < frames; ++i) {
    int16_t s = int16_t(std::lrint(amp * std::sin(2 * M_PI * hz * double(i) / 44100.0)));
    v.push_back(s);
    v.push_back(s);
  }
  return v;
}

// Peak of the left channel over a block of mixed frames.
inline int peakLeft(const std::vector<int16_t>& out) {
  int p = 0;
  for (size_t i = 0; i < out.size(); i += 2) p = std::max(p, std::abs(int(out[i])));
  return p;
}

// A temporary folder with its own engine log, and the captured device installed: the kit
// that the sounds start mixes only when the test calls platform::fsound::mix.
class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() { a_logOpen(dir.file("orvex.log")); }
  ~AudioFixture() override {
    a_logClose();
    EXPECT_EQ(l_refCount, 0) << "a sound or track outlived its test";
  }

  std::string path(const std::string& rel) const { return dir.file(rel); }
  void writeWav(const std::string& rel, const std::vector<int16_t>& stereo) {
    testsupport::writeFile(path(rel), content::wavBytes(stereo, 44100, 2));
  }
  void writeOgg(const std::string& rel, const std::vector<int16_t>& stereo) {
    testsupport::writeFile(path(rel), content::oggBytes(stereo, 44100, 2));
  }
  void writeText(const std::string& rel, const std::string& text) { testsupport::writeFile(path(rel), text); }

  // The log messages since the last call, without their time stamps.
  std::vector<std::string> takeLog() { return testsupport::readLogMessages(dir.file("orvex.log"), logSeen); }
  bool logged(const std::vector<std::string>& log, const std::string& line) {
    for (const std::string& l : log)
      if (l == line) return true;
    return false;
  }

  testsupport::TempDir dir;
  platform::CapturedAudio device;
  platform::ScopedAudioDevice guard{device};
  size_t logSeen = 0;
};

}  // namespace audiotest
