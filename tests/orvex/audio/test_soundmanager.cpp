/*
 * Exercises aSoundManager and aSound from list loading through playback and cloning to teardown.
 * The fixture writes WAV files that hold one constant sample value, so a mixed frame shows
 * directly which sounds are heard and at what gain. A test typically loads a list, plays or clones
 * what GetSound returns, pulls frames with mix() and compares samples, channels or log lines.
 * l_refCount follows the living aSound objects, clones included; when it falls to zero the sound
 * kit closes.
 */
#include <memory>

#include "audio_test_support.h"
#include "orvex/audio/a_soundmanager.h"
#include "platform/p_fsound.h"

namespace {

using platform::fsound::mix;

// Global because the manager is handed a plain function pointer, which can carry no state; the
// fixture's constructor empties it before each test.
std::vector<int> g_callbacks;
bool recordCallback(int rest) {
  g_callbacks.push_back(rest);
  return true;
}

class SoundManagerTest : public audiotest::AudioFixture {
 protected:
  SoundManagerTest() {
    writeWav("sounds/click.wav", audiotest::constantStereo(4410, 16000));
    writeWav("sounds/a.b.wav", audiotest::constantStereo(4410, 8000));
    writeWav("sounds/x.wav", audiotest::constantStereo(4410, 4000));
    // Seven lines, of which three are accepted: click.wav 0.8, a.b.wav 1 and x.wav abc. The rest
    // are refused for a missing extension, a tab in place of the space, or nothing after the
    // space.
    writeText("sounds/SoundList.txt", "click.wav 0.8\nclick 0.5\ntab.wav\t0.3\na.b.wav 1\nx.wav abc\n"
                                      "novolume.wav \nnodot\n");
    writeText("sounds/Three.txt", "click.wav 1\na.b.wav 1\nx.wav 1\n");
    list = path("sounds/SoundList.txt");
    three = path("sounds/Three.txt");
    g_callbacks.clear();
  }

  std::string list, three;
};

TEST_F(SoundManagerTest, ListLinesGiveKeysFilesAndVolumes) {
  aSoundManager sm;
  sm.LoadSounds(list, "");
  // Lookup ignores case: the key stored from "click.wav" is found as "CLICK".
  aSound* click = sm.GetSound("CLICK", "");
  ASSERT_NE(click, nullptr);
  EXPECT_FLOAT_EQ(click->getRelativeVolume(), 0.8f);
  EXPECT_TRUE(click->hasSample());
  // The key ends at the first dot of the file name, so "a.b.wav" is stored as "a", while the whole
  // name is still used to open the file.
  ASSERT_NE(sm.GetSound("a", ""), nullptr);
  EXPECT_FLOAT_EQ(sm.GetSound("a", "")->getRelativeVolume(), 1.0f);
  EXPECT_TRUE(sm.GetSound("a", "")->hasSample());  // the file is "a.b.wav"
  ASSERT_NE(sm.GetSound("x", ""), nullptr);
  EXPECT_FLOAT_EQ(sm.GetSound("x", "")->getRelativeVolume(), 0.0f);  // "abc" reads as 0
  // The only dot in "click 0.5" belongs to the volume; cutting the key there would have registered
  // a sound called "click 0".
  EXPECT_FALSE(sm.IsSoundExist("click 0", ""));
  EXPECT_FALSE(sm.IsSoundExist("tab", ""));
  std::vector<std::string> log = takeLog();
  for (const char* rejected : {"click 0.5", "tab.wav\t0.3", "novolume.wav ", "nodot"})
    EXPECT_TRUE(logged(log, std::string("aSoundManager. Error in line: ") + rejected)) << rejected;
}

TEST_F(SoundManagerTest, LoadingTwiceLogsAlreadyLoadedAndAnotherGroupMakesASecondSet) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* first = sm.GetSound("click", "");
  takeLog();
  sm.LoadSounds(three, "");
  std::vector<std::string> log = takeLog();
  EXPECT_TRUE(logged(log, "aSoundManager. Sound with name \"click.wav\" already loaded!"));
  EXPECT_TRUE(logged(log, "aSoundManager. Sound with name \"a.b.wav\" already loaded!"));
  EXPECT_TRUE(logged(log, "aSoundManager. Sound with name \"x.wav\" already loaded!"));
  // A duplicate line keeps the existing object, so pointers handed out earlier stay valid after a
  // second load.
  EXPECT_EQ(sm.GetSound("click", ""), first);
  sm.LoadSounds(three, "room");
  // The group is part of the key and ignores case too; the same files under "room" give separate
  // objects beside the ungrouped ones.
  aSound* grouped = sm.GetSound("Click", "ROOM");
  ASSERT_NE(grouped, nullptr);
  EXPECT_NE(grouped, first);
  EXPECT_TRUE(sm.IsSoundExist("x", "room"));
  EXPECT_FALSE(sm.IsSoundExist("x", "other"));
  EXPECT_EQ(sm.GetSound("x", "other"), nullptr);
  EXPECT_TRUE(logged(takeLog(), "aSoundManager. Cannot find sound \"x:other\""));
  // Deleting the group's sounds leaves the others.
  sm.DeleteSounds(three, "room");
  EXPECT_FALSE(sm.IsSoundExist("click", "room"));
  EXPECT_TRUE(sm.IsSoundExist("click", ""));
}

TEST_F(SoundManagerTest, CallbackCountsTheLinesStillToCome) {
  aSoundManager sm;
  sm.SetWhenFileLoadedEvent(&recordCallback);
  EXPECT_EQ(sm.GetCountOfFilesInList(three), 3);
  sm.LoadSounds(three, "");
  EXPECT_EQ(g_callbacks, (std::vector<int>{2, 1, 0}));
  // Rejected and already loaded lines make no call.
  g_callbacks.clear();
  sm.LoadSounds(list, "g");
  // Of the seven lines, numbers 1, 4 and 5 load, leaving 6, 3 and 2 lines after them. Group "g" is
  // needed because the ungrouped names are already loaded and would make no call.
  EXPECT_EQ(g_callbacks, (std::vector<int>{6, 3, 2}));
}

TEST_F(SoundManagerTest, TheListIsReadOnceUntilAnotherIsAsked) {
  aSoundManager sm;
  EXPECT_EQ(sm.GetCountOfFilesInList(three), 3);
  // The file shrinks to one line after its three lines were read, so a fresh read and the cached
  // lines give different results.
  writeText("sounds/Three.txt", "click.wav 1\n");
  sm.LoadSounds(three, "");
  EXPECT_TRUE(sm.IsSoundExist("x", ""));  // from the cached lines
  EXPECT_EQ(sm.GetCountOfFilesInList(list), 7);
  // Asking for the other list replaced the cached lines, so this one is read from disk again and
  // now has one line.
  EXPECT_EQ(sm.GetCountOfFilesInList(three), 1);
}

TEST_F(SoundManagerTest, MissingFileGivesASoundThatPlaysNothing) {
  writeText("sounds/Missing.txt", "gone.wav 1\n");
  aSoundManager sm;
  sm.LoadSounds(path("sounds/Missing.txt"), "");
  aSound* gone = sm.GetSound("gone", "");
  // A failed load still registers the sound, so callers get an object whose play() does nothing
  // rather than a null pointer.
  ASSERT_NE(gone, nullptr);
  EXPECT_FALSE(gone->hasSample());
  EXPECT_TRUE(logged(takeLog(), "aSound. Error loading sound: " + path("sounds/gone.wav")));
  gone->play();
  EXPECT_EQ(gone->getChannel(), -1);
  EXPECT_FALSE(gone->isPlaying());
}

TEST_F(SoundManagerTest, PlaySendsPanAndLoudness) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* s = sm.GetSound("click", "");  // a constant 16000
  // Loudness sent is volume * volrel * 255, cut to an integer: 0.5 * 0.5 gives 63.75, sent as 63.
  // Pan 0 leaves both sides at full level; panning only lowers the opposite side. Pan 0.5 is sent
  // as 191, which leaves the left side (255 - 191) / 127 = 64/127.
  struct Case {
    float volume, volrel, pan;
    double left, right;
  } cases[] = {
      {1.0f, 0.5f, 0.0f, 16000 * 127 / 255.0, 16000 * 127 / 255.0},
      {1.0f, 1.0f, 1.0f, 0, 16000},
      {1.0f, 1.0f, -1.0f, 16000, 0},
      {1.0f, 1.0f, 0.5f, 16000 * 64 / 127.0, 16000},  // sends 191
      {0.5f, 0.5f, 0.0f, 16000 * 63 / 255.0, 16000 * 63 / 255.0},
      {1.0f, 1.0f, 7.0f, 0, 16000},  // clamped to 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.volume << " " << c.volrel << " " << c.pan);
    s->setVolume(c.volume);
    s->play(false, c.volrel, c.pan);
    std::vector<int16_t> out = mix(4);
    // Samples are interleaved, so 6 and 7 are left and right of the fourth and last mixed frame.
    EXPECT_NEAR(out[6], c.left, 1.0);
    EXPECT_NEAR(out[7], c.right, 1.0);
  }
  // -1 and -2 keep what is stored.
  s->setVolume(1.0f);
  s->play(false, 0.5f, -1.0f);
  // Pan needs -2 as its "keep" value because -1 is a real position, hard left.
  s->play(false, -1, -2);
  EXPECT_FLOAT_EQ(s->getPan(), -1.0f);
  EXPECT_FLOAT_EQ(s->getRelativeVolume(), 0.5f);
  std::vector<int16_t> out = mix(1);
  EXPECT_NEAR(out[0], 16000 * 127 / 255.0, 1.0);
  EXPECT_EQ(out[1], 0);
  // A looping sound started silent at pan 0.5.
  s->play(true, 0.0f, 0.5f);
  EXPECT_EQ(mix(1)[1], 0);
  // The new level reaches the channel already playing, and the pan given at play() still applies
  // to it.
  s->setRelativeVolume(1.0f);
  out = mix(1);
  EXPECT_NEAR(out[0], 16000 * 64 / 127.0, 1.0);
  EXPECT_EQ(out[1], 16000);
  mix(8000);
  EXPECT_TRUE(s->isPlaying());  // 4410 frames long, looping
  s->stop();
  EXPECT_EQ(s->getChannel(), -1);
}

TEST_F(SoundManagerTest, OneShotEndsAndKeepsItsChannelUntilStopped) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* s = sm.GetSound("click", "");
  s->play();
  int32_t ch = s->getChannel();
  EXPECT_TRUE(s->isPlaying());
  mix(4410);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->getChannel(), ch);
  s->pause(false);  // pause acts only on what plays
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(SoundManagerTest, ClonesShareTheSampleAndOutliveDeleteSounds) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* src = sm.GetSound("click", "");
  // The source is panned hard left and the clone hard right, so each output side carries exactly
  // one of them.
  src->play(true, 1.0f, -1.0f);
  aSound* clone = sm.CloneSound(src, false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->getChannel(), -1);
  EXPECT_FLOAT_EQ(clone->getPan(), -1.0f);
  clone->play(true, 1.0f, 1.0f);
  std::vector<int16_t> out = mix(1);
  EXPECT_EQ(out[0], 16000);  // the source goes on
  EXPECT_EQ(out[1], 16000);
  sm.DeleteSounds(three, "");
  EXPECT_FALSE(sm.IsSoundExist("click", ""));
  // The deleted source stopped with it; the clone plays on from the shared sample.
  out = mix(1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 16000);
  clone->play(false, 1.0f, 0.0f);
  EXPECT_EQ(mix(1)[0], 16000);
  EXPECT_GT(l_refCount, 0);
  EXPECT_TRUE(sm.DeleteClone(clone));
  // The manager still exists here, but it holds no count of its own: with its sounds and the last
  // clone gone, the kit closes.
  EXPECT_EQ(l_refCount, 0);
  EXPECT_FALSE(platform::fsound::isInitialised());
}

TEST_F(SoundManagerTest, CloneAndDeleteCloneRefuseWhatIsNoClone) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  EXPECT_EQ(sm.CloneSound(nullptr, true), nullptr);
  EXPECT_TRUE(logged(takeLog(), "aSoundManager. Cannot clone NULL sound"));
  aSound* s = sm.GetSound("x", "");
  EXPECT_FALSE(sm.DeleteClone(s));
  EXPECT_FALSE(sm.DeleteClone(nullptr));
  EXPECT_EQ(sm.GetSound("x", ""), s);
  aSound* c = sm.CloneSound(s, true);
  EXPECT_TRUE(sm.DeleteClone(c));
  EXPECT_FALSE(sm.DeleteClone(c));
}

TEST_F(SoundManagerTest, StopAllAndPauseAllSpareExemptClones) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* loaded = sm.GetSound("click", "");
  aSound* plain = sm.CloneSound(loaded, false);
  aSound* exempt = sm.CloneSound(loaded, true);
  for (aSound* s : {loaded, plain, exempt}) s->play(true);
  sm.PauseAll(true);
  // CloneSound's second argument marks a clone as exempt from PauseAll and StopAll.
  EXPECT_EQ(mix(1)[0], 16000);  // the exempt clone alone
  // A paused sound still counts as playing; only stopping it or reaching its end changes that.
  EXPECT_TRUE(loaded->isPlaying());
  EXPECT_TRUE(plain->isPlaying());
  sm.PauseAll(false);
  // Three voices of 16000 add up to 48000, which the mixer clips to the 16-bit maximum.
  EXPECT_EQ(mix(1)[0], 32767);
  sm.StopAll();
  EXPECT_FALSE(loaded->isPlaying());
  EXPECT_FALSE(plain->isPlaying());
  EXPECT_TRUE(exempt->isPlaying());
}

TEST_F(SoundManagerTest, SetVolumeAllReachesEveryCloneAndRefusesOutOfRange) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* loaded = sm.GetSound("click", "");
  aSound* exempt = sm.CloneSound(loaded, true);
  loaded->play(true);
  exempt->play(true);
  sm.SetVolumeAll(1.5f);
  EXPECT_TRUE(logged(takeLog(), "aSoundManager. Invalid volume value 1.500000"));
  // A value outside 0..1 is logged and leaves the stored volumes as they were.
  EXPECT_FLOAT_EQ(loaded->getVolume(), 1.0f);
  sm.SetVolumeAll(-0.1f);
  EXPECT_FLOAT_EQ(exempt->getVolume(), 1.0f);
  // Unlike PauseAll and StopAll, this reaches exempt clones, and also sounds that have never been
  // played.
  sm.SetVolumeAll(0.0f);
  EXPECT_FLOAT_EQ(exempt->getVolume(), 0.0f);
  EXPECT_EQ(mix(1)[0], 0);
  EXPECT_FLOAT_EQ(sm.GetSound("x", "")->getVolume(), 0.0f);
}

TEST_F(SoundManagerTest, DeletingASoundStopsItsLoop) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  aSound* keep = sm.CloneSound(sm.GetSound("x", ""), false);
  // A copy made outside the manager, so its destructor alone must stop the channel; otherwise the
  // loop would go on with nobody left to stop it.
  auto looping = std::make_unique<aSound>(*sm.GetSound("click", ""));
  looping->play(true);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  looping.reset();
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  EXPECT_EQ(mix(1)[0], 0);
  sm.DeleteClone(keep);
}

TEST_F(SoundManagerTest, NoFreeChannelLeavesTheSoundWithoutOne) {
  aSoundManager sm;
  sm.LoadSounds(three, "");
  std::vector<aSound*> clones;
  // Sixty-four loops occupy all the channels, so the next play() has to fail until one of them is
  // stopped.
  for (int i = 0; i < 64; ++i) {
    clones.push_back(sm.CloneSound(sm.GetSound("x", ""), false));
    clones.back()->play(true);
  }
  takeLog();
  aSound* s = sm.GetSound("click", "");
  s->play();
  EXPECT_EQ(s->getChannel(), -1);
  EXPECT_TRUE(logged(takeLog(), "aSound. Max number of channels reached"));
  clones[0]->stop();
  s->play();
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(SoundManagerTest, TheLastSoundClosesTheKitAndANewOneStartsIt) {
  {
    aSoundManager sm;
    sm.LoadSounds(three, "");
    EXPECT_EQ(l_refCount, 3);
    EXPECT_TRUE(platform::fsound::isInitialised());
    aSound* c = sm.CloneSound(sm.GetSound("x", ""), false);
    EXPECT_EQ(l_refCount, 4);
    sm.DeleteClone(c);
  }
  EXPECT_EQ(l_refCount, 0);
  EXPECT_FALSE(platform::fsound::isInitialised());
  // Three loads and a clone shared a single device opening; only the count's return to zero closed
  // it.
  EXPECT_EQ(device.opens, 1);
  EXPECT_EQ(device.closes, 1);
  // An aSound built without any manager starts the kit by itself.
  aSound again(path("sounds/click.wav"), 1.0f);
  EXPECT_TRUE(platform::fsound::isInitialised());
  EXPECT_EQ(device.opens, 2);
  again.play();
  EXPECT_EQ(mix(1)[0], 16000);
}

}  // namespace
