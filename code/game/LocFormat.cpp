/*
 * Fills a locale text in two passes. The first lists the conversions and compares them with the
 * arguments by number, order and kind; the second copies the text and takes one argument per
 * conversion, so "%s: %d" with "Level" and 3 gives "Level: 3". The second can do without checks
 * because a text that failed the first has already been returned.
 */
#include "game/LocFormat.h"

#include <vector>

#include "orvex/kernel/a_types.h"
#include "orvex/locale/a_localeserver.h"

namespace {

enum class Kind { Number, Text };

// The conversions of the format in order; false on anything but the five accepted ones.
bool parseConversions(const std::wstring& format, std::vector<Kind>& kinds) {
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') continue;
    wchar_t c = i + 1 < format.size() ? format[i + 1] : L'\0';
    if (c == L'%') {
      ++i;
    } else if (c == L'd' || c == L'i') {
      kinds.push_back(Kind::Number);
      ++i;
    } else if (c == L's') {
      kinds.push_back(Kind::Text);
      ++i;
    } else if (c == L'l' && i + 2 < format.size() && format[i + 2] == L's') {
      kinds.push_back(Kind::Text);
      i += 2;
    } else {
      // Also reached by a % at the very end and by widths such as %02d.
      return false;
    }
  }
  return true;
}

}  // namespace

std::wstring LocFormat(const std::wstring& format, std::initializer_list<LocArg> args) {
  std::vector<Kind> kinds;
  bool valid = parseConversions(format, kinds) && kinds.size() == args.size();
  for (size_t k = 0; valid && k < kinds.size(); ++k)
    valid = (kinds[k] == Kind::Number) == args.begin()[k].IsNumber();
  if (!valid) {
    a_log("LocFormat: text \"%s\" does not fit its %u argument(s), shown as it is", WStringToString(format).c_str(),
          unsigned(args.size()));
    return format;
  }

  std::wstring out;
  const LocArg* arg = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != L'%') {
      out += format[i];
      continue;
    }
    // A character follows for certain, as a lone % at the end was refused.
    wchar_t c = format[++i];
    if (c == L'%') {
      out += L'%';
      continue;
    }
    if (c == L'l') ++i;
    out += arg->IsNumber() ? std::to_wstring(arg->GetNumber()) : arg->GetText();
    ++arg;
  }
  return out;
}
