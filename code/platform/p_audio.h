#pragma once
// The audio output device under the sound kit: stereo 16-bit at one rate, pulling blocks
// of mixed frames from a render function. Tests install the captured double.
#include <cstdint>
#include <functional>

namespace platform {

class AudioDevice {
 public:
  using Render = std::function<void(int16_t* out, int32_t frames)>;
  virtual ~AudioDevice() = default;
  // Opens the output and starts pulling from render (on the device's own thread when it
  // pulls by itself). False when there is no device to open.
  virtual bool open(int32_t rate, Render render) = 0;
  virtual void close() = 0;
  // True when the device pulls blocks by itself in real time; the kit then decodes its
  // streams ahead on a thread of its own.
  virtual bool pullsByItself() const = 0;
};

// The installed device; SDL's unless a test installed another.
AudioDevice& audioDevice();
void setAudioDevice(AudioDevice* d);

// Why the last open of a device failed, for the caller's log ("" when it did not fail).
const char* audioError();
void setAudioError(const char* text);

}  // namespace platform
