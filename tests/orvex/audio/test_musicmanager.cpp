/*
 * Follows music tracks through playing, pausing, stopping and cross-fading, checking the state,
 * the fade level, the volume and the mixed sound. The manager is made without its update task, so
 * fades move only when a test calls Update, and samples move only when it calls mix. A fade level
 * runs between 0 and 1 at one unit a second, and during a fade the volume of the track is its set
 * volume times that level. A track started without a fade plays at full volume while its level
 * still reads 0, so the level means little outside fades.
 */
#include <memory>

#include "audio_test_support.h"
#include "orvex/audio/a_musicmanager.h"
#include "orvex/audio/a_soundmanager.h"
#include "platform/p_fsound.h"

namespace {

using platform::fsound::mix;
using MM = aMusicManager;

class MusicManagerTest : public audiotest::AudioFixture {
 protected:
  // Two tracks of half a second each, at different pitches. They are only written here: each test
  // loads those it needs.
  MusicManagerTest() {
    writeOgg("music/a.ogg", audiotest::sineStereo(22050, 220));
    writeOgg("music/b.ogg", audiotest::sineStereo(22050, 330));
    mm = std::make_unique<aMusicManager>(false);
    mm->SetDirWithMusic(path("music/"));
  }
  // The tracks must be gone before the base destructor checks that no user of the kit is left.
  ~MusicManagerTest() override { mm.reset(); }

  // State and fade level of a track after each step.
  void expectTrack(const std::string& name, MM::MuzaStates state, float level) {
    int16_t id = mm->GetMusicID(name);
    // A name that is not loaded gives -1. The fatal assertion leaves only this helper, so the
    // calling test carries on after it.
    ASSERT_GE(id, 0);
    EXPECT_EQ(mm->GetState(id), state) << name;
    EXPECT_NEAR(mm->GetFadeLevel(id), level, 1e-5) << name;
  }
  // For loaded names only: the id is passed on without a check for -1.
  aMusic* track(const std::string& name) { return mm->GetMusic(mm->GetMusicID(name)); }

  std::unique_ptr<aMusicManager> mm;
};

TEST_F(MusicManagerTest, LoadingByNameAndFailures) {
  EXPECT_TRUE(mm->LoadMusic("a.ogg", 1.0f));
  EXPECT_FALSE(mm->LoadMusic("missing.ogg", 1.0f));
  EXPECT_TRUE(logged(takeLog(), "aMusic. Error loading music: " + path("music/missing.ogg")));
  writeText("music/notogg.ogg", "RIFF but not a stream at all");
  EXPECT_FALSE(mm->LoadMusic("notogg.ogg", 1.0f));
  EXPECT_EQ(mm->GetMusicID("notogg.ogg"), -1);
  EXPECT_EQ(mm->GetMusicID("A.ogg"), -1);  // names compare exactly
  EXPECT_EQ(mm->GetMusicID("a.ogg"), 0);
  // A list loads what it can and reports the failure.
  writeText("music/playlist.txt", "b.ogg\nmissing.ogg\na.ogg\n");
  aStringList list(path("music/playlist.txt"));
  EXPECT_FALSE(mm->LoadMusic(list, 1.0f));
  // The failed loads took no ids: b.ogg comes right after a.ogg, which has 0.
  EXPECT_EQ(mm->GetMusicID("b.ogg"), 1);
  EXPECT_EQ(mm->GetMusicID("a.ogg"), 0);  // the first of two loads
  EXPECT_TRUE(mm->PlayMusic("a.ogg", false));
  EXPECT_FALSE(mm->PlayMusic("nothing.ogg", false));
  EXPECT_FALSE(mm->SetVolumeMusic("nothing.ogg", 0.5f));
}

TEST_F(MusicManagerTest, MissingPlaylistLoadsNothing) {
  aStringList list(path("music/none.txt"));
  // The result reports failed loads, and an empty list has none, so it is true although nothing
  // was loaded.
  EXPECT_TRUE(mm->LoadMusic(list, 1.0f));
  EXPECT_EQ(mm->GetMusicID("a.ogg"), -1);
  EXPECT_EQ(mm->GetCurrentMusicName(), "");
  EXPECT_FALSE(mm->StopCurrentMusic(true));
  EXPECT_FALSE(mm->PauseCurrentMusic(true));
}

TEST_F(MusicManagerTest, FadeInTakesOneSecondWhateverTheSpeed) {
  mm->LoadMusic("a.ogg", 1.0f);
  // Set to show that it has no effect on the length of the fade: after 0.25 s the level is 0.25,
  // not half or double that.
  mm->SetFadeEffectSpeed(0.5f);
  mm->PlayMusic("a.ogg", true);
  EXPECT_EQ(mm->GetCurrentMusicName(), "a.ogg");
  struct Step {
    float dt;
    MM::MuzaStates state;
    float level;
  } steps[] = {{0.0f, MM::ID_FadePlay, 0.0f},
               {0.25f, MM::ID_FadePlay, 0.25f},
               {0.5f, MM::ID_FadePlay, 0.75f},
               {0.25f, MM::ID_Play, 1.0f},
               {0.5f, MM::ID_Play, 1.0f}};
  for (const Step& s : steps) {
    mm->Update(s.dt);
    expectTrack("a.ogg", s.state, s.level);
    EXPECT_NEAR(track("a.ogg")->getVolume(), s.level, 1e-5);
  }
  EXPECT_TRUE(track("a.ogg")->isPlaying());
}

TEST_F(MusicManagerTest, FadeToPauseThenResume) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->PlayMusic("a.ogg", false);
  expectTrack("a.ogg", MM::ID_Play, 0.0f);
  // 2000 frames hold about ten periods of the 220 Hz tone, so the block surely contains its peak.
  // The tolerance allows for the lossy encoding.
  EXPECT_NEAR(audiotest::peakLeft(mix(2000)), 12000, 400);
  mm->PauseCurrentMusic(true);
  mm->Update(0.5f);
  expectTrack("a.ogg", MM::ID_FadePause, 0.5f);
  // Half level becomes 127 of the kit's 255 volume steps: 12000 * 127 / 255 is about 5976.
  EXPECT_NEAR(audiotest::peakLeft(mix(2000)), 12000 * 127 / 255, 300);
  // 0.5 + 0.6 s runs past the one-second fade; the level stops at 0 and does not go negative.
  mm->Update(0.6f);
  expectTrack("a.ogg", MM::ID_Pause, 0.0f);
  EXPECT_EQ(mm->GetCurrentMusicName(), "a.ogg");
  EXPECT_TRUE(track("a.ogg")->isPlaying());  // paused, still holding its channel
  EXPECT_EQ(audiotest::peakLeft(mix(2000)), 0);
  EXPECT_TRUE(mm->PlayMusic(mm->GetCurrentMusicName(), true));
  expectTrack("a.ogg", MM::ID_FadePlay, 0.0f);
  mm->Update(1.0f);
  expectTrack("a.ogg", MM::ID_Play, 1.0f);
  EXPECT_NEAR(audiotest::peakLeft(mix(2000)), 12000, 400);
}

TEST_F(MusicManagerTest, ResumingDuringAPauseFadeFadesBackFromTheLevel) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->PlayMusic("a.ogg", false);
  mm->PauseCurrentMusic(true);
  mm->Update(0.5f);
  // The fade back starts from the 0.5 reached so far, so it needs only half a second to get to 1,
  // and there is no jump in loudness.
  mm->PlayMusic("a.ogg", true);
  expectTrack("a.ogg", MM::ID_FadePlay, 0.5f);
  mm->Update(0.25f);
  expectTrack("a.ogg", MM::ID_FadePlay, 0.75f);
  mm->Update(0.25f);
  expectTrack("a.ogg", MM::ID_Play, 1.0f);
  EXPECT_TRUE(track("a.ogg")->isPlaying());
}

TEST_F(MusicManagerTest, StopFadeStartsAtFullLevelAndEndsStopped) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->PlayMusic("a.ogg", true);
  mm->Update(0.3f);
  EXPECT_TRUE(mm->StopCurrentMusic(true));
  // The fade-in had reached only 0.3, but a stop fade starts from 1 and not from the level
  // reached.
  expectTrack("a.ogg", MM::ID_FadeStop, 1.0f);
  // The track stops being the current one at once, while it is still fading out.
  EXPECT_EQ(mm->GetCurrentMusicName(), "");
  mm->Update(0.5f);
  expectTrack("a.ogg", MM::ID_FadeStop, 0.5f);
  mm->Update(2.0f);  // a long frame ends any fade at once
  expectTrack("a.ogg", MM::ID_Stoped, 0.0f);
  EXPECT_FALSE(track("a.ogg")->isPlaying());
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
}

TEST_F(MusicManagerTest, ChangeCurrentMusicCrossFades) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->LoadMusic("b.ogg", 1.0f);
  mm->ChangeCurrentMusic("a.ogg", 1.0f, true, false);
  expectTrack("a.ogg", MM::ID_Play, 0.0f);
  // The first flag fades out the old track and the second fades in the new one. Both hold a
  // channel until the fade ends, so two are in use meanwhile.
  mm->ChangeCurrentMusic("b.ogg", 0.6f, true, true);
  EXPECT_EQ(mm->GetCurrentMusicName(), "b.ogg");
  for (float t : {0.25f, 0.5f, 0.75f}) {
    mm->Update(0.25f);
    expectTrack("a.ogg", MM::ID_FadeStop, 1.0f - t);
    expectTrack("b.ogg", MM::ID_FadePlay, t);
    // The set volume scales the fade: halfway through, 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(track("b.ogg")->getVolume(), 0.6f * t, 1e-5);
    EXPECT_EQ(FSOUND_GetChannelsPlaying(), 2);
  }
  mm->Update(0.25f);
  expectTrack("a.ogg", MM::ID_Stoped, 0.0f);
  expectTrack("b.ogg", MM::ID_Play, 1.0f);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  // The current track again: nothing changes, not even its volume.
  mm->ChangeCurrentMusic("b.ogg", 0.1f, true, true);
  expectTrack("b.ogg", MM::ID_Play, 1.0f);
  EXPECT_NEAR(track("b.ogg")->getVolume(), 0.6f, 1e-5);
  // An unknown name stops the current track and plays nothing.
  mm->ChangeCurrentMusic("none.ogg", 1.0f, false, false);
  EXPECT_EQ(mm->GetCurrentMusicName(), "");
  // A stop without a fade leaves the level as it was, here the 1 from the finished fade-in.
  expectTrack("b.ogg", MM::ID_Stoped, 1.0f);
}

TEST_F(MusicManagerTest, PlayingAPlayingTrackKeepsTheCurrentOne) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->LoadMusic("b.ogg", 1.0f);
  mm->PlayMusic("a.ogg", false);
  // Starting a second track makes it the current one but does not stop the first, which the next
  // call relies on.
  mm->PlayMusic("b.ogg", false);
  EXPECT_EQ(mm->GetCurrentMusicName(), "b.ogg");
  // The call succeeds because the track is already playing, yet it changes nothing: no fade
  // begins, and b.ogg stays current.
  EXPECT_TRUE(mm->PlayMusic("a.ogg", true));
  EXPECT_EQ(mm->GetCurrentMusicName(), "b.ogg");
  expectTrack("a.ogg", MM::ID_Play, 0.0f);
}

TEST_F(MusicManagerTest, VolumeDuringAFadeInLowersAtOnceAndRaisesWithTheNextStep) {
  mm->LoadMusic("a.ogg", 1.0f);
  mm->SetVolumeMusic("a.ogg", 0.5f);
  mm->PlayMusic("a.ogg", true);
  mm->Update(0.5f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.25f, 1e-5);
  // The new volume acts as a ceiling at first: 0.25 is cut to 0.2, not to 0.2 * 0.5 = 0.1. The
  // next Update applies the product, 0.2 * 0.75 = 0.15.
  mm->SetVolumeAllMusic(0.2f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.2f, 1e-5);
  mm->Update(0.25f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.2f * 0.75f, 1e-5);
  // 0.8 lies above the present 0.15, so nothing is heard until the next step sets 0.8 * 0.875 =
  // 0.7.
  mm->SetVolumeAllMusic(0.8f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.2f * 0.75f, 1e-5);
  mm->Update(0.125f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.8f * 0.875f, 1e-5);
  // Outside a fade the volume applies at once.
  mm->Update(1.0f);
  mm->SetVolumeAllMusic(0.4f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.4f, 1e-5);
  // 0.4 of 255 is 102 steps, so the peak is 12000 * 102 / 255 = 4800.
  EXPECT_NEAR(audiotest::peakLeft(mix(2000)), 12000 * 102 / 255, 200);
}

TEST_F(MusicManagerTest, ATrackWithNoFreeChannelStartsOnceOneIsFree) {
  mm->LoadMusic("a.ogg", 1.0f);
  writeWav("fill.wav", audiotest::constantStereo(100, 1));
  std::vector<std::unique_ptr<aSound>> fill;
  // 64 looping sounds use up every channel of the kit.
  for (int i = 0; i < 64; ++i) {
    fill.push_back(std::make_unique<aSound>(path("fill.wav"), 1.0f));
    fill.back()->play(true);
  }
  takeLog();
  // PlayMusic reports success even though no channel was free: the track is marked as playing and
  // Update keeps trying to start it.
  EXPECT_TRUE(mm->PlayMusic("a.ogg", true));
  EXPECT_TRUE(logged(takeLog(), "aMusic. Max number of channels reached"));
  EXPECT_FALSE(track("a.ogg")->isPlaying());
  mm->Update(0.1f);
  EXPECT_TRUE(takeLog().empty());  // no line a frame while the pool stays full
  // Destroying one sound frees its channel for the track.
  fill.pop_back();
  mm->Update(0.1f);
  EXPECT_TRUE(track("a.ogg")->isPlaying());
  // The fade ran on while the track waited: two updates of 0.1 s give 0.2, so it comes in at that
  // level and not from 0.
  expectTrack("a.ogg", MM::ID_FadePlay, 0.2f);
  EXPECT_NEAR(track("a.ogg")->getVolume(), 0.2f, 1e-5);
}

TEST_F(MusicManagerTest, TheUpdateTaskRunsUntilTheManagerGoes) {
  // A second manager, since the one of the fixture is made without the task. As a local it ends,
  // task included, before the fixture is torn down.
  aMusicManager threaded(true);
  EXPECT_TRUE(threaded.IsUpdateTaskRunning());
  EXPECT_FALSE(mm->IsUpdateTaskRunning());
}

TEST_F(MusicManagerTest, TracksCountInTheKitsUsers) {
  mm->LoadMusic("a.ogg", 1.0f);
  // Only the track counts as a user of the kit; the manager itself adds nothing. When the last
  // user goes, the kit closes.
  EXPECT_EQ(l_refCount, 1);
  EXPECT_TRUE(platform::fsound::isInitialised());
  mm.reset();
  EXPECT_EQ(l_refCount, 0);
  EXPECT_FALSE(platform::fsound::isInitialised());
}

}  // namespace
