/*
 * Turns an error code into text for a log line, by a linear search of a short name table with
 * hexadecimal digits as the fallback.
 */
#include "p_macutils.h"

#include <cstdint>
#include <cstdio>

namespace platform {

const char* DXGetErrorString8(long hr) {
  struct Name {
    uint32_t code;
    const char* text;
  };
  static const Name names[] = {
      {uint32_t(-2072), "D3DERR_WRONGTEXTUREFORMAT"},
      {uint32_t(-2073), "D3DERR_UNSUPPORTEDCOLOROPERATION"},
      {uint32_t(-2074), "D3DERR_UNSUPPORTEDCOLORARG"},
      {uint32_t(-2075), "D3DERR_UNSUPPORTEDALPHAOPERATION"},
      {uint32_t(-2076), "D3DERR_UNSUPPORTEDALPHAARG"},
      {uint32_t(-2077), "D3DERR_TOOMANYOPERATIONS"},
      {uint32_t(-2078), "D3DERR_CONFLICTINGTEXTUREFILTER"},
      {uint32_t(-2079), "D3DERR_UNSUPPORTEDFACTORVALUE"},
      {uint32_t(-2081), "D3DERR_CONFLICTINGRENDERSTATE"},
      {uint32_t(-2082), "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
      {uint32_t(-2086), "D3DERR_CONFLICTINGTEXTUREPALETTE"},
      {0x8007000Eu, "E_OUTOFMEMORY"},
  };
  // Codes arrive both as negative 32-bit results and as unsigned HRESULT constants.
  uint32_t code = uint32_t(hr);
  // A 64-bit `long` has lost its upper half by now, so sign-extended and unsigned forms of a code
  // compare equal: -2072 and 0xFFFFF7E8 both find the first entry.
  for (const Name& n : names)
    if (n.code == code) return n.text;
  // Eight hex digits and the terminator fit; static, so the pointer outlives the call.
  static char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%x", unsigned(code));
  return buffer;
}

}  // namespace platform
