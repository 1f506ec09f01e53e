#pragma once
// JNG decoding through libmng into BGRA rows (alpha not premultiplied): a zeroed canvas of
// its own, or memory the caller gives (a texture's texels, an atlas cell).
#include <cstdint>
#include <cstdio>
#include <vector>

#include <libmng.h>

// One decode's state, handed to libmng as its user data.
struct aJngDecoder {
  const uint8_t* data = nullptr;
  uint32_t size = 0;
  uint32_t offset = 0;
  uint32_t width = 0, height = 0;
  // Set by the caller, with width and height, to decode into its own zeroed memory (rows
  // targetPitch bytes apart): the stream must then be exactly that size. Left null, the
  // decoder fills `canvas`.
  uint8_t* target = nullptr;
  uint32_t targetPitch = 0;
  std::vector<uint8_t> canvas;  // width x height texels of blue, green, red, alpha
  // The rows being written, once the header has been checked.
  uint8_t* rows = nullptr;
  uint32_t pitch = 0;
};

// True for bytes that begin with the JNG signature 8B 4A 4E 47 (and hold at least 4 bytes).
bool jng_isSignature(const uint8_t* data, uint32_t size);
// Decodes the whole image into dec.rows or dec.canvas; false (logged by the caller) when
// libmng can't.
bool jng_decode(aJngDecoder& dec);

// The libmng callbacks, over the decoder state in the handle's user data.
mng_bool orvex_mngreaddata(mng_handle mng, mng_ptr buf, mng_uint32 size, mng_uint32p read);
mng_ptr orvex_mnggetcanvasline(mng_handle mng, mng_uint32 iLinenr);
mng_bool orvex_mngrefresh(mng_handle mng, mng_uint32 x, mng_uint32 y, mng_uint32 w, mng_uint32 h);
mng_bool orvex_mngsettimer(mng_handle mng, mng_uint32 msecs);
mng_uint32 orvex_mnggetticks(mng_handle mng);
