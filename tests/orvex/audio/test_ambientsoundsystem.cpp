/*
 * Runs ambient sound systems built from small ini files and checks both their schedule and the
 * mixed samples. Time moves in two separate ways: Update advances delays, fades and pauses, while
 * mix advances the samples, so a once-only sound ends only after mix has run it out and an Update
 * has noticed. Each test writes its ini through build, calls Play to set the schedule, and then
 * needs an Update, even of 0 seconds, before anything sounds. The samples hold one constant level,
 * so a single mixed frame tells which sample plays and how loud.
 */
#include <memory>

#include "audio_test_support.h"
#include "orvex/audio/a_ambientsoundsystem.h"
#include "orvex/util/a_random.h"
#include "platform/p_fsound.h"

namespace {

using platform::fsound::mix;
using Ambient = aAmbientSoundSystem;

class AmbientTest : public audiotest::AudioFixture {
 protected:
  // The seed is fixed so the random draws repeat from run to run. The wave files and the list must
  // be on disk before LoadSounds reads them.
  AmbientTest() {
    a_srand(1234);
    writeWav("snd/wind.wav", audiotest::constantStereo(44100, 10000));
    writeWav("snd/bird.wav", audiotest::constantStereo(4410, 10000));  // 0.1 s
    writeText("snd/SoundList.txt", "wind.wav 1\nbird.wav 1\n");
    sm = std::make_unique<aSoundManager>();
    sm->LoadSounds(path("snd/SoundList.txt"), "");
  }
  // The system goes first because it was given a bare pointer to the manager and plays clones of
  // its sounds. Both must be gone before the base destructor checks that no sound is left.
  ~AmbientTest() override {
    system.reset();
    sm.reset();
  }

  // The ini path is the same each time, so a second call overwrites the file and replaces the
  // system. References from sound() die with the old system.
  void build(const std::string& ini, const std::string& group = "") {
    writeText("snd/ambient.ini", ini);
    system = std::make_unique<Ambient>(path("snd/ambient.ini"), sm.get(), group);
  }
  // The index counts the sounds that were built, not the ini sections, and must be below
  // GetSounds().size(), since nothing here checks it.
  const Ambient::AmbientSound& sound(size_t i) const {
    auto it = system->GetSounds().begin();
    std::advance(it, i);
    return *it;
  }

  std::unique_ptr<aSoundManager> sm;
  std::unique_ptr<Ambient> system;
};

TEST_F(AmbientTest, ValueListsGiveRangesAndSkipWhatIsNoNumber) {
  Ambient::ValuesList v;
  v.Create({"0.2", "0.8/1.0"}, 5.0f);
  int low = 0;
  for (int i = 0; i < 2000; ++i) {
    float x = v.GetRandomValue();
    // A single number comes back exactly as parsed, so comparing floats with == works here.
    if (x == 0.2f) {
      ++low;
    } else {
      ASSERT_GE(x, 0.8f);
      ASSERT_LT(x, 1.0f);
    }
  }
  // Both entries are equally likely whatever their width: 2000 draws over two entries give about
  // 1000 each, and 100 is more than four standard deviations.
  EXPECT_NEAR(low, 1000, 100);
  takeLog();
  v.Create({"abc", "/3", "7"}, 5.0f);
  // Create replaces the earlier list: of the three new entries only 7 is left, and nothing of 0.2
  // or 0.8/1.0.
  ASSERT_EQ(v.mValues.size(), 1u);
  EXPECT_FLOAT_EQ(v.GetRandomValue(), 7.0f);
  std::vector<std::string> log = takeLog();
  EXPECT_TRUE(logged(log, "aAmbientSoundSystem. Skipped value \"abc\": not a number"));
  EXPECT_TRUE(logged(log, "aAmbientSoundSystem. Skipped value \"/3\": not a number"));
  v.Create({"junk"}, 5.0f);
  EXPECT_FLOAT_EQ(v.GetRandomValue(), 5.0f);  // nothing usable: the default
  v.Create({}, -1.0f);
  EXPECT_FLOAT_EQ(v.GetRandomValue(), -1.0f);
}

TEST_F(AmbientTest, SectionsReadTheirKeysAndDefaults) {
  build("[wind]\nloop=1\n[bird]\nvolume=0.5\npan=-1/1\npause=5/10\ndelay=2\n[ghost]\nvolume=1\n");
  ASSERT_EQ(system->GetSounds().size(), 2u);  // the missing sound's section is skipped
  std::vector<std::string> log = takeLog();
  EXPECT_TRUE(logged(log, "aSoundManager. Cannot find sound \"ghost\""));
  EXPECT_TRUE(logged(log, "aSoundManager. Cannot clone NULL sound"));
  const Ambient::AmbientSound& wind = sound(0);
  EXPECT_TRUE(wind.mLooped);
  EXPECT_FLOAT_EQ(wind.mFadeTime, 0.1f);
  // A play time of -1 means no end: such a loop plays until Stop.
  EXPECT_FLOAT_EQ(wind.mPlayTime.GetRandomValue(), -1.0f);
  EXPECT_FLOAT_EQ(wind.mVolume.GetRandomValue(), 1.0f);
  EXPECT_FLOAT_EQ(wind.mPan.GetRandomValue(), 0.0f);
  const Ambient::AmbientSound& bird = sound(1);
  EXPECT_FALSE(bird.mLooped);
  EXPECT_FLOAT_EQ(bird.mVolume.GetRandomValue(), 0.5f);
  ASSERT_EQ(bird.mPause.mValues.size(), 1u);
  EXPECT_FLOAT_EQ(bird.mPause.mValues[0].min, 5.0f);
  EXPECT_FLOAT_EQ(bird.mPause.mValues[0].max, 10.0f);
  EXPECT_FLOAT_EQ(bird.mDelay.GetRandomValue(), 2.0f);
  EXPECT_NE(bird.mSound, sm->GetSound("bird", ""));  // a clone
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(AmbientTest, GroupSoundWinsOverTheUngroupedOne) {
  writeWav("snd/room/wind.wav", audiotest::constantStereo(100, 3000));
  writeText("snd/room/SoundList.txt", "wind.wav 1\n");
  sm->LoadSounds(path("snd/room/SoundList.txt"), "room");
  build("[wind]\n[bird]\n", "room");
  ASSERT_EQ(system->GetSounds().size(), 2u);
  // The two levels identify the samples: 3000 is the wind of the group, while bird has no grouped
  // version and falls back to the ungrouped 10000.
  sound(0).mSound->play(false, 1.0f, 0.0f);
  EXPECT_EQ(mix(1)[0], 3000);
  // Without this stop the wind would still be in the next mixed frame and add to the bird.
  sound(0).mSound->stop();
  sound(1).mSound->play(false, 1.0f, 0.0f);
  EXPECT_EQ(mix(1)[0], 10000);
}

TEST_F(AmbientTest, LoopWithDefaultsFadesInAndPlaysUntilStop) {
  build("[wind]\nloop=1\n");
  system->Play();
  EXPECT_TRUE(system->IsPlaying());
  aSound* wind = sound(0).mSound;
  system->Update(0.0f);  // delay 0: it starts at once, silent
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_FLOAT_EQ(wind->getRelativeVolume(), 0.0f);
  system->Update(0.05f);
  EXPECT_NEAR(wind->getRelativeVolume(), 0.5f, 1e-5);
  // The default fade is 0.1 s, so 0.05 s gives half volume. The kit counts volume in 255 steps,
  // and half becomes 127: 10000 * 127 / 255 is about 4980.
  EXPECT_NEAR(mix(1)[0], 10000 * 127 / 255.0, 1.0);
  system->Update(0.05f);
  EXPECT_FLOAT_EQ(wind->getRelativeVolume(), 1.0f);
  for (int i = 0; i < 100; ++i) {
    system->Update(1.0f);
    mix(44100);  // the sample's own loop: a second a step
  }
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_FLOAT_EQ(wind->getRelativeVolume(), 1.0f);
  system->Stop();
  EXPECT_FALSE(wind->isPlaying());
  EXPECT_FALSE(system->IsPlaying());
}

// The play time counts only the full-volume part, with a fade on either side: 2 s in, 10 s full, 2
// s out, 14 s in all. At 12.5 s, 1.5 s of the 2 s fade-out remain, which gives 0.75.
TEST_F(AmbientTest, PlayTimeAndFadeShapeTheEnvelope) {
  build("[wind]\nloop=1\nplaytime=10\nfade=2\npause=3\n");
  system->Play();
  aSound* wind = sound(0).mSound;
  system->Update(0.0f);
  struct Step {
    float at, volume;
  } steps[] = {{0.5f, 0.25f}, {1.0f, 0.5f}, {2.0f, 1.0f}, {7.0f, 1.0f}, {12.0f, 1.0f}, {12.5f, 0.75f}, {13.5f, 0.25f}};
  float now = 0.0f;
  for (const Step& s : steps) {
    // Update takes the time since the last call, so the absolute times in the table are turned
    // into differences.
    system->Update(s.at - now);
    now = s.at;
    EXPECT_NEAR(wind->getRelativeVolume(), s.volume, 1e-4) << "at " << s.at;
    EXPECT_TRUE(wind->isPlaying()) << "at " << s.at;
  }
  system->Update(0.5f);  // 14 s: the end
  EXPECT_FALSE(wind->isPlaying());
  EXPECT_FALSE(sound(0).mCurPlaying);
  // mCurTime is the length of the current phase, here the pause of 3 s that follows the sound.
  EXPECT_FLOAT_EQ(sound(0).mCurTime, 3.0f);
  system->Update(2.9f);
  EXPECT_FALSE(wind->isPlaying());
  system->Update(0.1f);  // the pause is over: a new occurrence
  EXPECT_TRUE(wind->isPlaying());
  system->Stop();
}

TEST_F(AmbientTest, AFrameBeyondTheEndStopsTheLoopAtOnce) {
  build("[wind]\nloop=1\nplaytime=1\nfade=0.5\npause=4\n");
  system->Play();
  system->Update(0.0f);
  system->Update(1.2f);
  EXPECT_TRUE(sound(0).mSound->isPlaying());
  // The occurrence lasts 0.5 + 1 + 0.5 = 2 s and this frame ends at 6.2 s. The 4.2 s beyond the
  // end are dropped: carried over, they would use up the whole 4 s pause.
  system->Update(5.0f);
  EXPECT_FALSE(sound(0).mSound->isPlaying());
  EXPECT_FLOAT_EQ(sound(0).mCurTime, 4.0f);
  EXPECT_FLOAT_EQ(sound(0).mCurElapsed, 0.0f);
  system->Stop();
}

TEST_F(AmbientTest, OnceOnlySoundWaitsItsPauseAfterEachOccurrence) {
  build("[bird]\nvolume=0.5\npan=1\npause=5/10\n");
  system->Play();
  aSound* bird = sound(0).mSound;
  for (int occurrence = 0; occurrence < 20; ++occurrence) {
    // On the first pass this starts the sound. On later passes it is already playing, started by
    // the last Update of the pass before.
    system->Update(0.0f);
    ASSERT_TRUE(bird->isPlaying());
    // A once-only sound starts at its full volume, without the fade-in a loop gets.
    EXPECT_FLOAT_EQ(bird->getRelativeVolume(), 0.5f);
    EXPECT_FLOAT_EQ(bird->getPan(), 1.0f);
    mix(4410);  // to its end
    system->Update(0.0f);
    ASSERT_FALSE(sound(0).mCurPlaying);
    float wait = sound(0).mCurTime;
    EXPECT_GE(wait, 5.0f);
    EXPECT_LT(wait, 10.0f);
    // Stops 0.01 s short of the drawn pause, then steps 0.02 s across its end, so the start is
    // pinned to that point without relying on exact float sums.
    system->Update(wait - 0.01f);
    EXPECT_FALSE(bird->isPlaying());
    system->Update(0.02f);
  }
  system->Stop();
}

TEST_F(AmbientTest, PlayTwiceKeepsTheScheduleAndStopThenPlayDrawsAgain) {
  build("[bird]\ndelay=1/100\n");
  system->Play();
  float first = sound(0).mCurTime;
  // The delay is at least 1 s, so this half second only moves the elapsed time and starts nothing.
  system->Update(0.5f);
  system->Play();
  EXPECT_FLOAT_EQ(sound(0).mCurTime, first);
  EXPECT_FLOAT_EQ(sound(0).mCurElapsed, 0.5f);
  system->Stop();
  system->Stop();
  system->Update(1000.0f);  // inactive: nothing moves
  EXPECT_FLOAT_EQ(sound(0).mCurElapsed, 0.5f);
  system->Play();
  // Two draws from 1 to 100 could in principle be equal; the fixed seed makes the result the same
  // on every run.
  EXPECT_NE(sound(0).mCurTime, first);
  EXPECT_FLOAT_EQ(sound(0).mCurElapsed, 0.0f);
}

TEST_F(AmbientTest, NoFreeChannelEndsTheOccurrenceAtTheNextUpdate) {
  build("[bird]\npause=2\n");
  std::vector<aSound*> fill;
  // 64 looping sounds take every channel, so the bird finds none when its turn comes.
  for (int i = 0; i < 64; ++i) {
    fill.push_back(sm->CloneSound(sm->GetSound("wind", ""), false));
    fill.back()->play(true);
  }
  system->Play();
  system->Update(0.0f);
  // The occurrence counts as playing although no channel was free. The next Update finds the sound
  // silent, takes that for its end and goes on to the 2 s pause.
  EXPECT_TRUE(sound(0).mCurPlaying);
  system->Update(0.0f);
  EXPECT_FALSE(sound(0).mCurPlaying);
  EXPECT_FLOAT_EQ(sound(0).mCurTime, 2.0f);
  system->Stop();
  for (aSound* s : fill) sm->DeleteClone(s);
}

TEST_F(AmbientTest, DeletingTheSystemStopsItsSounds) {
  build("[wind]\nloop=1\n[bird]\n");
  system->Play();
  system->Update(0.0f);
  // Both delays default to 0, so one Update starts the loop and the once-only sound, one channel
  // each.
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 2);
  system.reset();  // without Stop first
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  EXPECT_EQ(mix(1)[0], 0);
}

TEST_F(AmbientTest, BuildsFromTheCurrentSectionOfAnOpenFile) {
  writeText("snd/room.ini", "[room]\nname=hall\n[bird]\nvolume=0.3\n");
  aOptionsFile ini(path("snd/room.ini"));
  ini.nextSection();
  Ambient fromOpen(ini, sm.get(), "");
  // The room section yields no sound: the only one built has the volume 0.3 from the bird section.
  // The system is a local, so it is gone before the fixture releases the manager.
  ASSERT_EQ(fromOpen.GetSounds().size(), 1u);
  EXPECT_FLOAT_EQ(fromOpen.GetSounds().front().mVolume.GetRandomValue(), 0.3f);
}

}  // namespace
