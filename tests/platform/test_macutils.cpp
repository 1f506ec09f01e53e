/*
 * Checks that DXGetErrorString8 names the error codes it knows and writes others as lowercase
 * hexadecimal without padding.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/p_macutils.h"

namespace {

TEST(DXGetErrorString8, NamesAndHexadecimal) {
  // Unnamed codes print as 32 bits even when long is wider: -2087 gives fffff7d9. 0x8007000E is
  // recognised with or without sign extension.
  struct Case {
    long code;
    const char* text;
  } const cases[] = {
      {-2072, "D3DERR_WRONGTEXTUREFORMAT"},
      {-2079, "D3DERR_UNSUPPORTEDFACTORVALUE"},
      {-2081, "D3DERR_CONFLICTINGRENDERSTATE"},
      {-2086, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
      {0x8007000EL, "E_OUTOFMEMORY"},
      {long(int32_t(0x8007000Eu)), "E_OUTOFMEMORY"},
      {-2087, "fffff7d9"},
      {-2080, "fffff7e0"},
      {0, "0"},
      {255, "ff"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(platform::DXGetErrorString8(c.code)), c.text) << c.code;
}

}  // namespace
