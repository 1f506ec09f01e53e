// The sound kit through its mix(frames) entry, with the captured device: exact samples,
// no hardware, no timing.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "../../tools/content/sound_encode.h"
#include "platform/double/test_audio.h"
#include "platform/p_fsound.h"
#include "test_support.h"

namespace {

using platform::fsound::mix;

// Samples are interleaved left, right, so the result holds 2 * frames values and frame i sits at
// indexes 2 * i and 2 * i + 1.
std::vector<int16_t> constantStereo(size_t frames, int16_t left, int16_t right) {
  std::vector<int16_t> v;
  for (size_t i = 0; i < frames; ++i) {
    v.push_back(left);
    v.push_back(right);
  }
  return v;
}

// Left channel counts up from 1 by frame, the right down from -1: shows positions.
std::vector<int16_t> rampStereo(size_t frames) {
  // The values are narrowed to int16_t, so the ramp shows positions without wrapping only up to
  // 32767 frames; the tests here use at most 1000.
  std::vector<int16_t> v;
  for (size_t i = 0; i < frames; ++i) {
    v.push_back(int16_t(1 + i));
    v.push_back(int16_t(-1 - int(i)));
  }
  return v;
}

// Channel c carries hz * (c + 1), so in stereo the right side runs at twice the left's frequency
// and swapped or merged channels can't pass for the original. The default amplitude stays well
// below the 16-bit limit of 32767.
std::vector<int16_t> sine(size_t frames, int channels, double hz, int rate, double amp = 12000) {
  std::vector<int16_t> v;
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      v.push_back(int16_t(std::lrint(amp * std::sin(2 * M_PI * hz * (c + 1) * double(i) / rate))));
  return v;
}

// Passes the bytes themselves in place of a file name, with their length in the last argument. The
// result is null when the data can't be decoded; otherwise the caller frees it.
FSOUND_SAMPLE* load(const std::string& bytes) {
  return FSOUND_Sample_Load(-1, bytes.data(), FSOUND_MEMORY_SAMPLE, 0, int32_t(bytes.size()));
}

// Opens the kit on a captured device for each test and closes it afterwards, so a test gets
// exactly the samples it asks for through mix().
class SoundKit : public ::testing::Test {
 protected:
  // The members below are constructed before SetUp runs, so FSOUND_Init already finds the captured
  // device installed. The assertion ends the test at once if the kit did not open it.
  void SetUp() override {
    FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
    FSOUND_Init(44100, 64, 3);
    ASSERT_TRUE(device.isOpen);
  }
  void TearDown() override { FSOUND_Close(); }

  // Frames mixed one by one until the channel lets go of its sound.
  size_t framesUntilEnd(int32_t ch, size_t limit) {
    // The limit keeps a looping or paused channel from spinning here for ever. A result equal to
    // the limit therefore doesn't prove that the sound ended.
    size_t n = 0;
    while (FSOUND_IsPlaying(ch) && n < limit) {
      mix(1);
      ++n;
    }
    return n;
  }

  // The order matters: guard is built from device, so device must be constructed first and
  // destroyed last.
  platform::CapturedAudio device;
  platform::ScopedAudioDevice guard{device};
};

// One second of sound: 22050 source frames become 44100 output frames. The first 44090 are mixed
// in one block and the last ten are counted singly, which pins the end to the exact frame.
TEST_F(SoundKit, MonoWavAt22050ComesOutStereoAt44100WithItsLength) {
  std::vector<int16_t> pcm = sine(22050, 1, 441, 22050);
  FSOUND_SAMPLE* s = load(content::wavBytes(pcm, 22050, 1));
  ASSERT_NE(s, nullptr);
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  ASSERT_GE(ch, 0);
  std::vector<int16_t> out = mix(44090);
  EXPECT_EQ(44090 + framesUntilEnd(ch, 1000), 44100u);
  // Mono goes to both sides, the source frames land on every other output frame, and the
  // tone keeps its pitch: 441 Hz crosses zero 882 times a second.
  int crossings = 0;
  for (size_t i = 1; i < out.size() / 2; ++i) {
    ASSERT_EQ(out[2 * i], out[2 * i + 1]);
    if ((out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
  }
  // Source frame i lands on output frame 2 * i, whose left sample is at index 4 * i. These frames
  // must match exactly, as they need no interpolation.
  for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(out[4 * i], pcm[i]);
  EXPECT_NEAR(crossings, 882 * 44090 / 44100, 2);
  FSOUND_Sample_Free(s);
}

// The expected length is the source length scaled to 44100 Hz and rounded up: 777 frames at 32000
// Hz give 1070.8, so 1071. The rates lie below, at and above the mix rate.
TEST_F(SoundKit, EveryRateConvertsToItsLengthAtTheMixRate) {
  struct Case {
    int rate, channels;
    size_t frames;
  } cases[] = {{48000, 2, 48000}, {11025, 1, 5000}, {96000, 2, 9600}, {32000, 1, 777}, {44100, 1, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz, " << c.channels << " channels");
    FSOUND_SAMPLE* s = load(content::wavBytes(sine(c.frames, c.channels, 200, c.rate), c.rate, c.channels));
    ASSERT_NE(s, nullptr);
    int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
    // Multiplying before dividing keeps whole results whole: 48000 * 44100 / 48000 is exactly
    // 44100, so ceil adds no stray frame.
    size_t expected = size_t(std::ceil(double(c.frames) * 44100.0 / c.rate));
    // Stops five frames short of the expected end, so a sound that finishes early or late changes
    // the count below.
    mix(int32_t(expected - 5));
    EXPECT_EQ(expected - 5 + framesUntilEnd(ch, 100), expected);
    FSOUND_Sample_Free(s);
  }
}

TEST_F(SoundKit, OggVorbisDecodesWhole) {
  std::vector<int16_t> pcm = sine(22050, 2, 440, 44100);
  FSOUND_SAMPLE* s = load(content::oggBytes(pcm, 44100, 2));
  ASSERT_NE(s, nullptr);
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  std::vector<int16_t> out = mix(11025);
  // The codec is lossy, so the summed error is compared with the summed signal instead of sample
  // by sample. The block covers the first 11025 of the 22050 frames.
  double err = 0, energy = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    err += std::abs(double(out[i]) - pcm[i]);
    energy += std::abs(double(pcm[i]));
  }
  EXPECT_LT(err / energy, 0.1);  // lossy, but the same signal
  // The limit of 20000 is well above the 11025 frames still due, so a decode that is too long
  // shows up as a wrong total.
  EXPECT_NEAR(double(11025 + framesUntilEnd(ch, 20000)), 22050.0, 1.0);
  FSOUND_Sample_Free(s);
}

TEST_F(SoundKit, UndecodableDataGivesNoSample) {
  std::string wav = content::wavBytes(constantStereo(100, 1, 1), 44100, 2);
  std::string ogg = content::oggBytes(sine(4410, 2, 440, 44100), 44100, 2);
  const std::string cases[] = {
      "",
      "just some text that is no sound",
      wav.substr(0, 20),                    // header cut short
      "OggS" + std::string(200, '\x07'),    // an Ogg signature over garbage
      ogg.substr(0, 60),                    // the headers cut off
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c.size());
    EXPECT_EQ(load(c), nullptr);
    EXPECT_EQ(FSOUND_Stream_Open(c.data(), FSOUND_MEMORY_STREAM_LOOPED, 0, int32_t(c.size())), nullptr);
  }
  EXPECT_EQ(FSOUND_Sample_Load(-1, nullptr, FSOUND_MEMORY_SAMPLE, 0, 10), nullptr);
}

// Volume scales both sides by volume / 255, while pan only lowers the side it moves away from. Pan
// 191 leaves the right side whole and scales the left by (255 - 191) / 127, giving about 8063 from
// 16000. Pan 0 and pan 1 both silence the right.
TEST_F(SoundKit, VolumeAndPanGiveTheChannelGains) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(1000, 16000, 16000), 44100, 2));
  ASSERT_NE(s, nullptr);
  struct Case {
    int32_t volume, pan;
    double left, right;
  } cases[] = {
      {255, 128, 16000, 16000},
      {127, 128, 16000 * 127 / 255.0, 16000 * 127 / 255.0},
      {255, 1, 16000, 0},
      {255, 0, 16000, 0},
      {255, 255, 0, 16000},
      {255, 191, 16000 * 64 / 127.0, 16000},
      {300, 128, 16000, 16000},  // clamped to 255
      {-5, 128, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "volume " << c.volume << " pan " << c.pan);
    // Starts paused so that volume and pan are in place before the first frame is mixed.
    int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, true);
    EXPECT_TRUE(FSOUND_SetVolume(ch, c.volume));
    EXPECT_TRUE(FSOUND_SetPan(ch, c.pan));
    FSOUND_SetPaused(ch, false);
    std::vector<int16_t> out = mix(10);
    // Indexes 18 and 19 are the left and right samples of the tenth and last frame. The tolerance
    // of 1 allows for rounding.
    EXPECT_NEAR(out[18], c.left, 1.0);
    EXPECT_NEAR(out[19], c.right, 1.0);
    // Without this stop the sound would still be playing in the next case and add to its output.
    FSOUND_StopSound(ch);
  }
  FSOUND_Sample_Free(s);
}

// Two sounds at 20000 sum to 40000, which must stop at 32767; plain 16-bit wrapping would give
// -25536. The right side checks the negative limit in the same way.
TEST_F(SoundKit, ChannelsAddUpAndClip) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(100, 20000, -20000), 44100, 2));
  FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  std::vector<int16_t> out = mix(1);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -32768);
  FSOUND_Sample_Free(s);
}

TEST_F(SoundKit, OneShotEndsAtItsLastFrameAndLoopWraps) {
  FSOUND_SAMPLE* s = load(content::wavBytes(rampStereo(1000), 44100, 2));
  int32_t once = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  FSOUND_SetLoopMode(once, FSOUND_LOOP_OFF);
  int32_t looped = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  FSOUND_SetLoopMode(looped, FSOUND_LOOP_NORMAL);
  FSOUND_SetPan(looped, 255);  // the loop on the right only, the one-shot on both sides
  // Pan 1 silences the right, so the left output carries only the one-shot and the right only the
  // loop, and each can be read separately.
  FSOUND_SetPan(once, 1);
  std::vector<int16_t> out = mix(999);
  EXPECT_TRUE(FSOUND_IsPlaying(once));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 2);
  // Frames 1000 and 1001 of the output: the first takes the ramp's last value, 1000, from the
  // one-shot. In the second the one-shot adds nothing, while the loop is back at its first frame,
  // -1 on the right.
  out = mix(2);
  EXPECT_EQ(out[0], 1000);  // the one-shot's last frame
  EXPECT_EQ(out[2], 0);
  EXPECT_EQ(out[3], -1);    // the loop starts over with no gap
  EXPECT_FALSE(FSOUND_IsPlaying(once));
  EXPECT_TRUE(FSOUND_IsPlaying(looped));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  FSOUND_Sample_Free(s);
}

TEST_F(SoundKit, StaleHandleAfterReuseDoesNothing) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(100, 1000, 1000), 44100, 2));
  int32_t first = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  FSOUND_StopSound(first);
  int32_t second = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  ASSERT_GE(second, 0);
  // A handle must differ from earlier ones even when the same channel is handed out again, or the
  // calls below would reach the second sound.
  EXPECT_NE(first, second);
  EXPECT_FALSE(FSOUND_IsPlaying(first));
  EXPECT_FALSE(FSOUND_SetVolume(first, 0));
  EXPECT_FALSE(FSOUND_SetPaused(first, true));
  EXPECT_FALSE(FSOUND_StopSound(first));
  EXPECT_TRUE(FSOUND_IsPlaying(second));
  // Full level shows that neither the volume of 0 nor the pause sent through the old handle
  // touched the new sound.
  EXPECT_EQ(mix(1)[0], 1000);
  // -1 (no channel) is refused by every call.
  EXPECT_FALSE(FSOUND_IsPlaying(-1));
  EXPECT_FALSE(FSOUND_SetVolume(-1, 10));
  EXPECT_FALSE(FSOUND_SetPan(-1, 10));
  EXPECT_FALSE(FSOUND_SetLoopMode(-1, FSOUND_LOOP_NORMAL));
  EXPECT_FALSE(FSOUND_SetPaused(-1, true));
  EXPECT_FALSE(FSOUND_StopSound(-1));
  FSOUND_Sample_Free(s);
}

TEST_F(SoundKit, PausedChannelHoldsItsPlaceAndCounts) {
  FSOUND_SAMPLE* s = load(content::wavBytes(rampStereo(100), 44100, 2));
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, true);
  // Index 98 is the left sample of frame 50, the last of the block.
  EXPECT_EQ(mix(50)[98], 0);
  EXPECT_TRUE(FSOUND_IsPlaying(ch));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  FSOUND_SetPaused(ch, false);
  // The ramp's first value is 1, so the 50 frames mixed while paused did not move the position.
  EXPECT_EQ(mix(1)[0], 1);
  FSOUND_Sample_Free(s);
}

// Paused sounds occupy channels just as audible ones do, so 64 of them fill the pool set by
// FSOUND_Init. The next request gets -1 instead of taking over a running channel, and freeing
// their shared sample releases all 64.
TEST_F(SoundKit, PoolRefusesThe65thSound) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(100, 1, 1), 44100, 2));
  EXPECT_EQ(FSOUND_GetMaxChannels(), 64);
  for (int i = 0; i < 64; ++i) ASSERT_GE(FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, true), 0) << i;
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 64);
  EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false), -1);
  FSOUND_Sample_Free(s);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
}

TEST_F(SoundKit, FreeingAPlayingSampleStopsItsChannels) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(10000, 5000, 5000), 44100, 2));
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  // A looping sound never ends by itself, so only the free below can account for the channel
  // stopping.
  FSOUND_SetLoopMode(ch, FSOUND_LOOP_NORMAL);
  mix(10);
  FSOUND_Sample_Free(s);
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  // Mixing after the free checks that no channel still reads the released sample. Freeing null,
  // below, must be harmless.
  EXPECT_EQ(mix(10)[0], 0);
  FSOUND_Sample_Free(nullptr);
}

// A channel is heard only when neither pause is set, yet it counts as playing in all four
// combinations.
TEST_F(SoundKit, MasterPauseAndChannelPauseCombine) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(5000, 1000, 1000), 44100, 2));
  struct Case {
    bool master, channel, audible;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}, {true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "master " << c.master << " channel " << c.channel);
    int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, c.channel);
    FSOUND_SetPaused(FSOUND_ALL, c.master);
    EXPECT_EQ(mix(1)[0], c.audible ? 1000 : 0);
    EXPECT_TRUE(FSOUND_IsPlaying(ch));
    // The master pause outlasts the channel, so it has to be lifted before the next case.
    FSOUND_SetPaused(FSOUND_ALL, false);
    FSOUND_StopSound(ch);
  }
  // Lifting the master pause leaves a channel the caller paused paused.
  int32_t left = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  int32_t right = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  FSOUND_SetPan(left, 1);
  FSOUND_SetPan(right, 255);
  // This pause belongs to the right channel alone. After the master pause is lifted, the left must
  // sound again at 1000 and the right must stay at 0.
  FSOUND_SetPaused(right, true);
  FSOUND_SetPaused(FSOUND_ALL, true);
  std::vector<int16_t> out = mix(1);
  EXPECT_EQ(out[0], 0);
  FSOUND_SetPaused(FSOUND_ALL, false);
  out = mix(1);
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[1], 0);
  FSOUND_Sample_Free(s);
}

TEST_F(SoundKit, CloseStopsEverythingAndTheKitStartsAgain) {
  FSOUND_SAMPLE* s = load(content::wavBytes(constantStereo(5000, 1000, 1000), 44100, 2));
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  // Left set on purpose, so that the restart below can show whether the master pause carries over.
  FSOUND_SetPaused(FSOUND_ALL, true);
  FSOUND_Close();
  EXPECT_FALSE(platform::fsound::isInitialised());
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  // The sample is still allocated, but a closed kit has no channel to offer, so playing it gives
  // -1.
  EXPECT_EQ(FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false), -1);
  EXPECT_EQ(device.closes, 1);
  FSOUND_Init(44100, 64, 3);
  EXPECT_EQ(device.opens, 2);
  // The sample survived, and the new start has no master pause left over; the handle
  // from before the restart does not reach the new sound on the same channel.
  int32_t again = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  EXPECT_GE(again, 0);
  EXPECT_NE(again, ch);
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  EXPECT_EQ(mix(1)[0], 1000);
  FSOUND_Sample_Free(s);
}

// Adds an encoded stereo tone and its decoded samples. Vorbis doesn't return the original values,
// so streams are compared with `decoded` and not with `pcm`.
class SoundKitStream : public SoundKit {
 protected:
  void SetUp() override {
    SoundKit::SetUp();
    pcm = sine(9000, 2, 300, 44100);
    ogg = content::oggBytes(pcm, 44100, 2);
    // The exact decode of the file, through a whole sample at unity gain.
    FSOUND_SAMPLE* s = load(ogg);
    ASSERT_NE(s, nullptr);
    FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
    // Exactly the sample's 9000 frames, or 18000 interleaved values.
    decoded = mix(9000);
    FSOUND_Sample_Free(s);
  }
  // The stream is opened on the bytes held in `ogg`, which lasts as long as the fixture. The test
  // closes the stream.
  FSOUND_STREAM* open(uint32_t mode) {
    return FSOUND_Stream_Open(ogg.data(), mode, 0, int32_t(ogg.size()));
  }
  std::vector<int16_t> pcm, decoded;
  std::string ogg;
};

TEST_F(SoundKitStream, LoopingStreamWrapsWithoutAGap) {
  FSOUND_STREAM* st = open(FSOUND_MEMORY_STREAM_LOOPED);
  ASSERT_NE(st, nullptr);
  int32_t ch = FSOUND_Stream_PlayEx(FSOUND_FREE, st, nullptr, true);
  ASSERT_GE(ch, 0);
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 1);
  FSOUND_SetPaused(ch, false);
  std::vector<int16_t> out;
  for (int i = 0; i < 45; ++i) {  // in uneven blocks: 22500 frames, two and a half loops
    std::vector<int16_t> b = mix(500);
    out.insert(out.end(), b.begin(), b.end());
  }
  // The modulo runs over interleaved samples, so output 18000, the first of the second pass, must
  // equal decoded sample 0.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], decoded[i % decoded.size()]) << "sample " << i;
  EXPECT_TRUE(FSOUND_IsPlaying(ch));
  FSOUND_Stream_Close(st);
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
}

TEST_F(SoundKit, ResampledLoopingStreamHasNoSeam) {
  // 88 whole cycles of 441 Hz at 22050 Hz mono: looped, the tone runs on unbroken.
  std::string ogg = content::oggBytes(sine(4400, 1, 441, 22050), 22050, 1);
  FSOUND_STREAM* st = FSOUND_Stream_Open(ogg.data(), FSOUND_MEMORY_STREAM_LOOPED, 0, int32_t(ogg.size()));
  ASSERT_NE(st, nullptr);
  FSOUND_Stream_PlayEx(FSOUND_FREE, st, nullptr, false);
  // Each pass is 4400 source frames, or 8800 at the mix rate, so three passes contain two seams.
  // Both checks below look for them: a click makes a large step, and a gap or phase jump can alter
  // the crossings.
  std::vector<int16_t> out = mix(3 * 8800);
  int crossings = 0, maxStep = 0;
  for (size_t i = 1; i < out.size() / 2; ++i) {
    maxStep = std::max(maxStep, std::abs(out[2 * i] - out[2 * i - 2]));
    if ((out[2 * i - 2] < 0) != (out[2 * i] < 0)) ++crossings;
  }
  EXPECT_LT(maxStep, 1000);  // a sine of 12000 at 441 Hz moves at most 754 a frame
  // 88 cycles cross zero 176 times in each pass, 528 times in three.
  EXPECT_NEAR(crossings, 3 * 176, 2);
  FSOUND_Stream_Close(st);
}

TEST_F(SoundKitStream, StopReplaysFromTheStartAndAOnceStreamEnds) {
  FSOUND_STREAM* st = open(0x88000);
  int32_t ch = FSOUND_Stream_PlayEx(FSOUND_FREE, st, nullptr, false);
  // Moves well into the stream, so a replay that resumed here instead of rewinding would fail the
  // comparison with the start of `decoded`.
  mix(3000);
  EXPECT_TRUE(FSOUND_Stream_Stop(st));
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  ch = FSOUND_Stream_PlayEx(FSOUND_FREE, st, nullptr, false);
  // One frame short of the whole: the channel must still be playing here and be finished after one
  // more frame.
  std::vector<int16_t> out = mix(8999);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), decoded.begin()));
  EXPECT_TRUE(FSOUND_IsPlaying(ch));
  mix(1);
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  EXPECT_TRUE(FSOUND_Stream_Close(st));
  EXPECT_FALSE(FSOUND_Stream_Close(nullptr));
}

TEST_F(SoundKitStream, TwoStreamsPlayAtOnce) {
  FSOUND_STREAM* a = open(FSOUND_MEMORY_STREAM_LOOPED);
  FSOUND_STREAM* b = open(FSOUND_MEMORY_STREAM_LOOPED);
  int32_t ca = FSOUND_Stream_PlayEx(FSOUND_FREE, a, nullptr, false);
  // Puts the first stream 1000 frames ahead, so a position shared between the two would show. With
  // the first panned left and the second right, each side is compared with its own offset.
  mix(1000);
  int32_t cb = FSOUND_Stream_PlayEx(FSOUND_FREE, b, nullptr, false);
  FSOUND_SetPan(ca, 1);
  FSOUND_SetPan(cb, 255);
  std::vector<int16_t> out = mix(2000);
  for (size_t i = 0; i < 2000; ++i) {
    ASSERT_EQ(out[2 * i], decoded[2 * (i + 1000)]);
    ASSERT_EQ(out[2 * i + 1], decoded[2 * i + 1]);
  }
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 2);
  FSOUND_Stream_Close(a);
  FSOUND_Stream_Close(b);
}

// With no device to open, FSOUND_Init still succeeds and the kit runs silent. Nothing here calls
// mix(), so the sound can only end if the kit advances time by itself.
TEST(SoundKitNoDevice, NullOutputKeepsTimeSoOneShotsEnd) {
  platform::CapturedAudio device;
  device.available = false;
  platform::ScopedAudioDevice guard(device);
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  EXPECT_TRUE(FSOUND_Init(44100, 64, 3));
  EXPECT_TRUE(platform::fsound::isSilent());
  std::string wav = content::wavBytes(constantStereo(2205, 1000, 1000), 44100, 2);  // 50 ms
  FSOUND_SAMPLE* s = load(wav);
  int32_t ch = FSOUND_PlaySoundEx(FSOUND_FREE, s, nullptr, false);
  auto start = std::chrono::steady_clock::now();
  // The sound lasts 2205 / 44100 s, or 50 ms. The five-second cap turns a stalled clock into a
  // failure instead of a hang.
  while (FSOUND_IsPlaying(ch) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(FSOUND_IsPlaying(ch));
  FSOUND_Sample_Free(s);
  FSOUND_Close();
}

TEST(SoundKitNoDevice, SdlDummyDriverOpens) {
  // Must be set before FSOUND_Init, because SDL reads it when it picks its audio driver. No
  // captured device is installed here, so the kit goes through SDL itself.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
  FSOUND_Init(44100, 64, 3);
  EXPECT_TRUE(platform::fsound::isInitialised());
  EXPECT_FALSE(platform::fsound::isSilent());
  FSOUND_Close();
  FSOUND_SetOutput(FSOUND_OUTPUT_NOSOUND);
  FSOUND_Init(44100, 64, 3);
  EXPECT_TRUE(platform::fsound::isSilent());
  FSOUND_Close();
  // Selects the device output again, so the silent choice isn't left behind for later code in the
  // process.
  FSOUND_SetOutput(FSOUND_OUTPUT_DEVICE);
}

}  // namespace
