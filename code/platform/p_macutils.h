#pragma once
// Small helpers of the port that the engine's log lines use.

namespace platform {

// The Direct3D-style name of an error code, or the code in lowercase hexadecimal (32 bits,
// no prefix) in a static buffer that the next call overwrites.
const char* DXGetErrorString8(long hr);

}  // namespace platform
