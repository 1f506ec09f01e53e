#pragma once
// Our own sound kit with the FSOUND calls the engine makes: a pool of channels mixed to
// one stereo 16-bit output, samples decoded whole at load (WAV, Ogg Vorbis) and Ogg
// streams decoded ahead on the fly. Every call may come from the main thread while the
// output mixes on its own thread.
#include <cstdint>
#include <string>
#include <vector>

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FSOUND_DSPUNIT;

enum : int32_t {
  FSOUND_FREE = -1,  // "any free channel" for the play calls
  FSOUND_ALL = -3,   // the master pause, apart from each channel's own flag
};

// Loop modes; the stream open mode carries the same looping bit.
enum : uint32_t {
  FSOUND_LOOP_OFF = 1,
  FSOUND_LOOP_NORMAL = 2,
};

// Open modes the engine passes: a sample or a (looping) stream given in memory.
enum : uint32_t {
  FSOUND_MEMORY_SAMPLE = 0x88000,
  FSOUND_MEMORY_STREAM_LOOPED = 0x88002,
};

// Outputs for FSOUND_SetOutput: the platform's device (falling back to the null output when
// there is none) or the null output, whose clock runs in real time without a device.
enum : int32_t {
  FSOUND_OUTPUT_NOSOUND = 0,
  FSOUND_OUTPUT_DEVICE = 1,
};

// The window is not needed on this platform; kept for the engine's start-up sequence.
void FSOUND_SetHWND(void* hwnd);
bool FSOUND_SetOutput(int32_t output);
// Opens the output at mixRate Hz with maxChannels channels; the kit may be started again
// after FSOUND_Close. Always true: without a device the kit plays silently.
bool FSOUND_Init(int32_t mixRate, int32_t maxChannels, uint32_t flags);
void FSOUND_SetSFXMasterVolume(int32_t volume);
// Stops every channel and closes the output. Samples and streams stay valid.
void FSOUND_Close();

// Decodes a whole WAV or Ogg Vorbis file from memory (the kit keeps its own copy);
// null when the data is neither or is broken. index and mode are accepted as given.
FSOUND_SAMPLE* FSOUND_Sample_Load(int32_t index, const char* data, uint32_t mode, int32_t offset, int32_t length);
// Frames at the mix rate; 0 for null.
int32_t FSOUND_Sample_GetLength(FSOUND_SAMPLE* sample);
// Stops the channels playing the sample, then frees it; null is a no-op.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);

// Channels holding a sound (paused ones and streams included), and the pool size.
int32_t FSOUND_GetChannelsPlaying();
int32_t FSOUND_GetMaxChannels();

// Channel handles carry a generation count: a handle whose channel has been reused since
// does nothing. -1 is refused everywhere.
int32_t FSOUND_PlaySoundEx(int32_t channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT* dsp, bool paused);
bool FSOUND_SetLoopMode(int32_t channel, uint32_t mode);
// 0..255 (clamped).
bool FSOUND_SetVolume(int32_t channel, int32_t volume);
// 1 full left, 128 centre (both sides at unity), 255 full right.
bool FSOUND_SetPan(int32_t channel, int32_t pan);
// A channel's own pause, or with FSOUND_ALL the master pause; a channel plays only when
// neither is set.
bool FSOUND_SetPaused(int32_t channel, bool paused);
bool FSOUND_StopSound(int32_t channel);
// True while the channel holds its sound, paused included.
bool FSOUND_IsPlaying(int32_t channel);

// A stream over the caller's memory, which must live as long as the stream. Null when
// the data is no Ogg Vorbis file.
FSOUND_STREAM* FSOUND_Stream_Open(const char* data, uint32_t mode, int32_t offset, int32_t length);
int32_t FSOUND_Stream_PlayEx(int32_t channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT* dsp, bool paused);
// Stops playback; the stream stays open and plays again from the start.
bool FSOUND_Stream_Stop(FSOUND_STREAM* stream);
// Stops and releases the stream; null is a no-op.
bool FSOUND_Stream_Close(FSOUND_STREAM* stream);

namespace platform {
namespace fsound {

// Mixes the next frames of output (interleaved stereo 16-bit) exactly as the device would
// and advances every channel. With an output that does not pull by itself (the captured
// test output) this is the only way time passes for the kit.
void mix(int16_t* out, int32_t frames);
std::vector<int16_t> mix(int32_t frames);

// Whether the kit is started, and whether its output is the null one.
bool isInitialised();
bool isSilent();
// Why the kit plays silently although it asked for the device ("" when it did not fail).
std::string outputError();
// Why the last FSOUND_Sample_Load or FSOUND_Stream_Open refused data that looked like a
// sound (a rate out of range, a sample too long); "" after a success or for data that is
// no sound at all.
std::string loadError();
// Frames mixed since FSOUND_Init.
uint64_t framesMixed();
// Blocks in which a stream had fewer frames decoded than the output wanted.
uint64_t underruns();
int32_t mixRate();

}  // namespace fsound
}  // namespace platform
