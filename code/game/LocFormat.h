// Locale texts that take arguments. The texts are content, so a text is never handed to
// printf: only %d, %i, %s, %ls and %% are understood, every conversion must have an
// argument of its kind and every argument a conversion; otherwise the raw text is used
// and logged.
#pragma once

#include <initializer_list>
#include <string>

class LocArg {
 public:
  LocArg(int value) : mIsNumber(true), mNumber(value) {}
  // Narrow game text (profile names) is widened with StringToWString by the caller.
  LocArg(const std::wstring& text) : mText(text) {}
  LocArg(const wchar_t* text) : mText(text ? text : L"") {}

  bool IsNumber() const { return mIsNumber; }
  int GetNumber() const { return mNumber; }
  const std::wstring& GetText() const { return mText; }

 private:
  bool mIsNumber = false;
  int mNumber = 0;
  std::wstring mText;
};

// %d and %i take a number, %s and %ls a text.
std::wstring LocFormat(const std::wstring& format, std::initializer_list<LocArg> args);
