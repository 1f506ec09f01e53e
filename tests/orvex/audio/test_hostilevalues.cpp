// Values from content that are no number, or that would make the kit decode far more than a
// file holds: refused with a log line, and nothing that is no number reaches the kit.
#include <cmath>
#include <limits>
#include <memory>

#include "audio_test_support.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/audio/a_soundmanager.h"
#include "platform/p_fsound.h"

namespace {

using platform::fsound::mix;

class HostileValues : public audiotest::AudioFixture {
 protected:
  HostileValues() { writeWav("snd/tone.wav", audiotest::constantStereo(4410, 10000)); }
};

TEST_F(HostileValues, SoundListVolumesThatAreNoNumberRefuseTheLine) {
  const char* const refused[] = {"nan", "-nan", "inf", "-infinity", "1e40"};
  std::string list;
  for (const char* volume : refused) list += std::string("tone.wav ") + volume + "\n";
  writeText("snd/SoundList.txt", list + "tone.wav 0.5\n");
  aSoundManager sm;
  sm.LoadSounds(path("snd/SoundList.txt"), "");
  std::vector<std::string> log = takeLog();
  for (const char* volume : refused)
    EXPECT_TRUE(logged(log, std::string("aSoundManager. Error in line: tone.wav ") + volume)) << volume;
  // The good line after them loads.
  aSound* tone = sm.GetSound("tone", "");
  ASSERT_NE(tone, nullptr);
  EXPECT_FLOAT_EQ(tone->getRelativeVolume(), 0.5f);
}

TEST_F(HostileValues, AmbientValuesThatAreNoNumberAreSkipped) {
  writeText("snd/SoundList.txt", "tone.wav 1\n");
  aSoundManager sm;
  sm.LoadSounds(path("snd/SoundList.txt"), "");
  struct Case {
    const char* key;
    const char* value;
    float (*read)(const aAmbientSoundSystem::AmbientSound&);
    float fallback;
  };
  auto volume = [](const aAmbientSoundSystem::AmbientSound& s) { return s.mVolume.GetRandomValue(); };
  auto pan = [](const aAmbientSoundSystem::AmbientSound& s) { return s.mPan.GetRandomValue(); };
  auto pause = [](const aAmbientSoundSystem::AmbientSound& s) { return s.mPause.GetRandomValue(); };
  auto playtime = [](const aAmbientSoundSystem::AmbientSound& s) { return s.mPlayTime.GetRandomValue(); };
  auto fade = [](const aAmbientSoundSystem::AmbientSound& s) { return s.mFadeTime; };
  const Case cases[] = {
      {"volume", "1e40", volume, 1.0f},       // infinite as a float
      {"volume", "nan", volume, 1.0f},
      {"pan", "-inf/1", pan, 0.0f},
      {"pause", "-3e38/3e38", pause, 0.0f},   // a range too wide to draw from
      {"playtime", "nan/5", playtime, -1.0f},
      {"fade", "1e40", fade, 0.1f},
      {"fade", "nan", fade, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    writeText("snd/ambient.ini", std::string("[tone]\nloop=1\n") + c.key + "=" + c.value + "\n");
    aAmbientSoundSystem system(path("snd/ambient.ini"), &sm, "");
    ASSERT_EQ(system.GetSounds().size(), 1u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(c.read(system.GetSounds().front()), c.fallback);
    EXPECT_TRUE(logged(takeLog(), std::string("aAmbientSoundSystem. Skipped value \"") + c.value +
                                      "\": not a number"));
  }
}

TEST_F(HostileValues, ASoundKeepsItsValuesWhenGivenNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  aSound tone(path("snd/tone.wav"), 0.5f);
  tone.setPan(0.25f);
  tone.setVolume(nan);
  tone.setRelativeVolume(nan);
  tone.setPan(nan);
  EXPECT_FLOAT_EQ(tone.getVolume(), 1.0f);
  EXPECT_FLOAT_EQ(tone.getRelativeVolume(), 0.5f);
  EXPECT_FLOAT_EQ(tone.getPan(), 0.25f);
  tone.play(false, nan, nan);
  EXPECT_FLOAT_EQ(tone.getRelativeVolume(), 0.5f);
  EXPECT_FLOAT_EQ(tone.getPan(), 0.25f);
  tone.setVolume(1.0f);
  // At half loudness (127 of 255), the right side full and the left side 0.75 of it.
  std::vector<int16_t> out = mix(100);
  EXPECT_NEAR(out[1], 10000 * 127 / 255, 1);
  EXPECT_GT(out[0], 0);
  EXPECT_LT(out[0], out[1]);
}

TEST_F(HostileValues, RefusedSoundFilesAreLoggedWithTheirNameAndTheReason) {
  testsupport::writeFile(path("snd/slow.wav"), content::wavBytes(std::vector<int16_t>(8000, 1000), 1, 1));
  aSound slow(path("snd/slow.wav"), 1.0f);
  EXPECT_FALSE(slow.hasSample());
  EXPECT_TRUE(logged(takeLog(), "aSound. Error loading sound: " + path("snd/slow.wav") +
                                    " (sample rate 1 Hz outside 1000-384000 Hz)"));
  // A file that is no sound at all keeps the plain line.
  writeText("snd/text.wav", "no sound in here");
  aSound text(path("snd/text.wav"), 1.0f);
  EXPECT_TRUE(logged(takeLog(), "aSound. Error loading sound: " + path("snd/text.wav")));
}

// Without a sound device the game goes on silently, and the log says why.
TEST(AudioDeviceFailure, TheReasonGoesIntoTheLog) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    bool captured;  // the test double without a device, else SDL with a driver it lacks
    std::string logStart;
  };
  const Case cases[] = {
      {"no device", true, "sound: cannot open the audio device"},
      {"SDL without the driver", false, "sound: cannot open the audio device (Audio target 'nosuchdriver'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    platform::CapturedAudio device;
    device.available = false;
    std::unique_ptr<platform::ScopedAudioDevice> guard;
    if (c.captured) guard = std::make_unique<platform::ScopedAudioDevice>(device);
    const std::string log = dir.file(std::string(c.name) + ".log");
    a_logOpen(log);
    {
      aSound silent(dir.file("none.wav"), 1.0f);
      EXPECT_TRUE(platform::fsound::isSilent());
    }
    a_logClose();
    size_t seen = 0;
    bool found = false;
    for (const std::string& line : testsupport::readLogMessages(log, seen))
      found = found || line.compare(0, c.logStart.size(), c.logStart) == 0;
    EXPECT_TRUE(found) << testsupport::readFile(log);
  }
}

}  // namespace
