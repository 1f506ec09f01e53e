/*
 * Decodes a JNG held in memory by driving libmng through callbacks. jng_decode makes a handle with
 * the decoder as its user data, sets the callbacks, reads the stream and then displays it. While
 * reading, libmng pulls bytes and reports the size to processHeader, which chooses the memory for
 * the rows; the display then asks for row addresses in it. What the callbacks share is kept in the
 * aJngDecoder.
 */
#include "orvex/gfx/a_jng.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// The largest rectangle texture GL gives us; a header asking for more is refused before
// anything is allocated for it.
const uint32_t kMaxSide = 16384;

// Works in any callback because jng_decode passes the decoder to mng_initialize.
aJngDecoder& state(mng_handle mng) { return *static_cast<aJngDecoder*>(mng_get_userdata(mng)); }

// Debian's libmng has no memory manager of its own: it needs zeroed blocks from us.
mng_ptr MNG_DECL memAlloc(mng_size_t len) { return std::calloc(1, len); }
void MNG_DECL memFree(mng_ptr p, mng_size_t) { std::free(p); }

// The bytes are in memory already, so there is nothing to open or close, but libmng takes false as
// a failure.
mng_bool MNG_DECL openStream(mng_handle) { return MNG_TRUE; }
mng_bool MNG_DECL closeStream(mng_handle) { return MNG_TRUE; }

// Returning false makes mng_read fail, and rows is still null then, so nothing is displayed.
mng_bool MNG_DECL processHeader(mng_handle mng, mng_uint32 width, mng_uint32 height) {
  aJngDecoder& dec = state(mng);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return MNG_FALSE;
  if (dec.target) {
    // The caller's memory was sized for its own width and height: a larger picture would be
    // written past its end.
    if (width != dec.width || height != dec.height) return MNG_FALSE;
    dec.rows = dec.target;
    dec.pitch = dec.targetPitch;
    return mng_set_canvasstyle(mng, MNG_CANVAS_BGRA8) == MNG_NOERROR;
  }
  try {
    // Zeroed, so texels the stream never writes read as transparent black.
    dec.canvas.assign(size_t(width) * height * 4, 0);
  } catch (const std::bad_alloc&) {
    // The exception must not pass through libmng's C code, so it becomes a plain refusal.
    return MNG_FALSE;
  }
  dec.width = width;
  dec.height = height;
  // Points into canvas, which must not be resized until the display is over.
  dec.rows = dec.canvas.data();
  dec.pitch = width * 4;
  return mng_set_canvasstyle(mng, MNG_CANVAS_BGRA8) == MNG_NOERROR;
}

mng_bool MNG_DECL readData(mng_handle mng, mng_ptr buf, mng_uint32 size, mng_uint32p read) {
  return orvex_mngreaddata(mng, buf, size, read);
}
mng_ptr MNG_DECL canvasLine(mng_handle mng, mng_uint32 line) { return orvex_mnggetcanvasline(mng, line); }
mng_bool MNG_DECL refresh(mng_handle mng, mng_uint32 x, mng_uint32 y, mng_uint32 w, mng_uint32 h) {
  return orvex_mngrefresh(mng, x, y, w, h);
}
mng_uint32 MNG_DECL ticks(mng_handle mng) { return orvex_mnggetticks(mng); }
mng_bool MNG_DECL setTimer(mng_handle mng, mng_uint32 msecs) { return orvex_mngsettimer(mng, msecs); }

}  // namespace

bool jng_isSignature(const uint8_t* data, uint32_t size) {
  return data && size >= 4 && data[0] == 0x8B && data[1] == 'J' && data[2] == 'N' && data[3] == 'G';
}

// Gives what is left when asked for more: with 100 bytes and offset 90, a request for 16 copies
// 10, and the next one gets 0. The short count in read, not the result, tells libmng that the data
// has ended.
mng_bool orvex_mngreaddata(mng_handle mng, mng_ptr buf, mng_uint32 size, mng_uint32p read) {
  aJngDecoder& dec = state(mng);
  if (size == 0) {
    if (read) *read = 0;
    return MNG_TRUE;
  }
  // The test keeps the unsigned subtraction from wrapping.
  uint32_t left = dec.offset < dec.size ? dec.size - dec.offset : 0;
  uint32_t n = size < left ? size : left;
  if (n) std::memcpy(buf, dec.data + dec.offset, n);
  dec.offset += n;
  if (read) *read = n;
  return MNG_TRUE;
}

mng_ptr orvex_mnggetcanvasline(mng_handle mng, mng_uint32 iLinenr) {
  aJngDecoder& dec = state(mng);
  // A row outside the canvas would be written past its end.
  if (iLinenr >= dec.height || !dec.rows) return nullptr;
  // Widened before multiplying, so the offset isn't computed in 32 bits.
  return dec.rows + size_t(iLinenr) * dec.pitch;
}

mng_bool orvex_mngrefresh(mng_handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32) { return MNG_TRUE; }

// The timer is accepted but not run: jng_decode stops at the first wait.
mng_bool orvex_mngsettimer(mng_handle, mng_uint32) { return MNG_TRUE; }

// Cut to 32 bits, so it wraps after about 49.7 days; only differences between two values mean
// anything.
mng_uint32 orvex_mnggetticks(mng_handle) {
  using namespace std::chrono;
  return mng_uint32(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Clears what an earlier decode left, so one decoder can be used again.
bool jng_decode(aJngDecoder& dec) {
  dec.offset = 0;
  // With a target, the size is the caller's demand, which processHeader checks, so it must be
  // kept.
  if (!dec.target) dec.width = dec.height = 0;
  dec.canvas.clear();
  dec.rows = nullptr;
  dec.pitch = 0;
  mng_handle mng = mng_initialize(&dec, memAlloc, memFree, MNG_NULL);
  if (!mng) return false;
  // The chain stops at the first failure, and mng_read comes last because it already calls the
  // callbacks.
  bool ok = mng_setcb_openstream(mng, openStream) == MNG_NOERROR &&
            mng_setcb_closestream(mng, closeStream) == MNG_NOERROR &&
            mng_setcb_readdata(mng, readData) == MNG_NOERROR &&
            mng_setcb_processheader(mng, processHeader) == MNG_NOERROR &&
            mng_setcb_getcanvasline(mng, canvasLine) == MNG_NOERROR &&
            mng_setcb_gettickcount(mng, ticks) == MNG_NOERROR &&
            mng_setcb_settimer(mng, setTimer) == MNG_NOERROR &&
            mng_setcb_refresh(mng, refresh) == MNG_NOERROR && mng_read(mng) == MNG_NOERROR;
  // A header never processed leaves no canvas to display into.
  ok = ok && dec.rows != nullptr && mng_get_imagewidth(mng) == dec.width && mng_get_imageheight(mng) == dec.height;
  if (ok) {
    mng_retcode rc = mng_display(mng);
    // A timer wait means that a frame has been shown and libmng would pause before going on, which
    // is enough for a still picture.
    ok = rc == MNG_NOERROR || rc == MNG_NEEDTIMERWAIT;
  }
  mng_cleanup(&mng);
  // A failed decode leaves no half-filled canvas, but a caller's target keeps the rows already
  // written.
  if (!ok) dec.canvas.clear();
  dec.rows = nullptr;
  return ok;
}
