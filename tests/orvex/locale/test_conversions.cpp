/*
 * Pins the text conversions: UTF-8 to wide text in one direction, code page 1251 to wide text and
 * back. The tables fix the result of chosen inputs, broken sequences among them, while the later
 * tests send all 256 byte values and texts longer than 65536 characters through the same
 * functions. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "orvex/locale/a_localeserver.h"

namespace {

TEST(Utf8ToUnicode, Table) {
  struct Case {
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"", L""},
      {"plain", L"plain"},
      {"\xD0\x9F", L"\u041F"},
      {"\xE2\x80\xA6", L"\u2026"},
      {"A\xC3" "A", L"A"},                      // bad continuation ends the text
      {"ab\xE2\x80", L"ab"},                    // cut off by the end
      {"x\xC3\xA9y", L"x\u00E9y"},
      {"\xF0\x9F\x98\x80!", L"?!"},             // above U+FFFF
      {"\xF0\x9F\x98", L""},
      {"\xEF\xBB\xBFz", L"\uFEFFz"},            // a mark inside text is a character
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8ToUnicode(c.bytes), c.text) << c.bytes;
  // The second argument limits the bytes read: 2 of the 4 here, which make one character.
  EXPECT_EQ(Utf8ToUnicode("\xD0\x9F\xD0\x9F", 2), L"\u041F");
}

TEST(Cp1251, BytesToWide) {
  struct Case {
    unsigned char byte;
    wchar_t code;
  } cases[] = {
      {0x41, L'A'},     {0x7F, 0x7F},     {0x80, 0x0402}, {0x88, 0x20AC}, {0x98, 0xFFFD},
      {0xA8, 0x0401},   {0xB9, 0x2116},   {0xC0, 0x0410}, {0xDF, 0x042F}, {0xE0, 0x0430},
      {0xFF, 0x044F},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringToWString(std::string(1, char(c.byte))), std::wstring(1, c.code)) << int(c.byte);
    EXPECT_EQ(WStringToString(std::wstring(1, c.code)), std::string(1, char(c.byte))) << int(c.byte);
  }
}

TEST(Cp1251, WideWithoutAByteBecomesQuestionMark) {
  // 0x10041 has 0x0041 in its low 16 bits, so a conversion that cut the code to 16 bits would
  // return "A" here.
  for (wchar_t c : {wchar_t(0x4E00), wchar_t(0x00E9), wchar_t(0x1F600), wchar_t(0x10041), wchar_t(-1)})
    EXPECT_EQ(WStringToString(std::wstring(1, c)), "?") << unsigned(c);
}

TEST(Cp1251, EveryByteRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  std::wstring wide = StringToWString(all);
  ASSERT_EQ(wide.size(), 256u);
  EXPECT_EQ(WStringToString(wide), all);
}

TEST(Conversions, LongTextDoesNotWrapAt65536) {
  // A length kept in 16 bits would turn 65539 into 3.
  std::string narrow(65536 + 3, '\xC0');
  std::wstring wide = StringToWString(narrow);
  EXPECT_EQ(wide.size(), narrow.size());
  EXPECT_EQ(wide.back(), L'\u0410');
  EXPECT_EQ(WStringToString(wide), narrow);
  std::string utf8;
  // Each pass adds two bytes, so 140000 bytes must give 70000 characters.
  for (int i = 0; i < 70000; ++i) utf8 += "\xD0\x90";
  EXPECT_EQ(Utf8ToUnicode(utf8).size(), 70000u);
}

}  // namespace
