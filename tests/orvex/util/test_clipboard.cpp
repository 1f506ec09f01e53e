/*
 * Sends wide text through aClipboard to a platform clipboard and reads it back. Three tests
 * install a TestClipboard through ScopedClipboard, so they can inspect the stored UTF-8, plant raw
 * bytes or make the board unavailable; the last one runs against SDL's offscreen driver. Zero from
 * setText means success, and a failed read yields an empty string.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "orvex/util/a_clipboard.h"
#include "platform/double/test_clipboard.h"
#include "test_support.h"

namespace {

TEST(Clipboard, UnicodeRoundTrip) {
  platform::TestClipboard board;
  platform::ScopedClipboard use(board);
  for (const std::wstring& text : {std::wstring(L"plain"), std::wstring(L"\u041F\u0440\u0438\u0432\u0435\u0442 \u2026"),
                                   std::wstring(L"\u00E9\uFFFD\n\t"), std::wstring()}) {
    EXPECT_EQ(aClipboard::setText(text), 0);
    EXPECT_EQ(aClipboard::getWideText(), text);
  }
  // The round trip alone would not show the encoding: U+041F must be stored as the two UTF-8 bytes
  // D0 9F.
  EXPECT_EQ(aClipboard::setText(L"\u041F"), 0);
  EXPECT_EQ(board.unicode, "\xD0\x9F");
  // Wide strings never hold more than 16 bits a character.
  EXPECT_EQ(aClipboard::setText(std::wstring(1, wchar_t(0x1F600))), 0);
  EXPECT_EQ(board.unicode, "?");
}

TEST(Clipboard, ByteTextIsWindows1251) {
  platform::TestClipboard board;
  platform::ScopedClipboard use(board);
  std::string bytes;
  std::wstring expected;
  // The Cyrillic letters are contiguous in Windows-1251: byte 0xC0 is U+0410 and 0xFF is 0x0410 +
  // 0x3F, U+044F.
  for (int b = 0xC0; b <= 0xFF; ++b) {
    bytes += char(b);
    expected += wchar_t(0x0410 + (b - 0xC0));
  }
  board.putBytesOnly(bytes);
  EXPECT_EQ(aClipboard::getWideText(), expected);
  // Exactly the clipboard's byte count, NULs included.
  board.putBytesOnly(std::string("a\0b", 3));
  EXPECT_EQ(aClipboard::getWideText(), std::wstring(L"a\0b", 3));
}

TEST(Clipboard, UnavailableOrEmpty) {
  platform::TestClipboard board;
  platform::ScopedClipboard use(board);
  EXPECT_EQ(aClipboard::getWideText(), L"");
  board.available = false;
  EXPECT_NE(aClipboard::setText(L"x"), 0);
  EXPECT_EQ(aClipboard::getWideText(), L"");
}

TEST(Clipboard, SdlClipboard) {
  testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  // Video still running from elsewhere in the process would let the calls below succeed.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  // Without SDL's video the clipboard can't be obtained.
  EXPECT_NE(aClipboard::setText(L"x"), 0);
  EXPECT_EQ(aClipboard::getWideText(), L"");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::wstring text = L"Wyckholt \u0423\u0438\u043A\u0445\u043E\u043B\u0442";
  EXPECT_EQ(aClipboard::setText(text), 0);
  EXPECT_EQ(aClipboard::getWideText(), text);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
