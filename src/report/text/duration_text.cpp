#include "report/text/duration_text.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "data/cp932.h"

namespace tallyer {
namespace {

// The Japanese units are appended, never put into a printf format, so that the
// CP932 bytes are not read under whatever locale the process runs in.
const std::string kHours = Utf8ToCp932("時間");
const std::string kMinutes = Utf8ToCp932("分");
const std::string kYear = Utf8ToCp932("年");
const std::string kMonth = Utf8ToCp932("月");
const std::string kDay = Utf8ToCp932("日");
// Sunday first, as CalendarParts counts the days of the week.
const std::string kWeekdayLetters[7] = {Utf8ToCp932("日"), Utf8ToCp932("月"), Utf8ToCp932("火"),
                                        Utf8ToCp932("水"), Utf8ToCp932("木"), Utf8ToCp932("金"),
                                        Utf8ToCp932("土")};

// "%lld" of the value, without printf.
void AppendNumber(std::string& text, long long value) {
  char buffer[24];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string Number(long long value) {
  std::string text;
  AppendNumber(text, value);
  return text;
}

}  // namespace

std::string FormatDuration(long long minutes, int durationFormat) {
  std::string text;
  AppendDuration(text, minutes, durationFormat);
  return text;
}

void AppendDuration(std::string& text, long long minutes, int durationFormat) {
  // Division and remainder truncate toward zero (a negative total shows a
  // negative remainder); hours are never padded and run past 24. Made in a
  // buffer and appended once: reports write one for every row.
  char buffer[64];  // a long long, its unit, a remainder and its unit take 29 at most
  std::size_t used = 0;
  const auto put = [&](std::string_view part) {
    if (part.size() > sizeof buffer - used) return;  // never: the buffer holds the longest
    std::memcpy(buffer + used, part.data(), part.size());
    used += part.size();
  };
  const auto number = [&](long long value, bool twoDigits) {
    char digits[24];
    const char* const last = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (twoDigits && last - digits == 1) put("0");
    put(std::string_view(digits, static_cast<std::size_t>(last - digits)));
  };
  switch (durationFormat) {
    case 0:
      number(minutes / 60, false);
      put(kHours);
      number(minutes % 60, true);
      put(kMinutes);
      break;
    case 1:
      number(minutes / 60, false);
      put(":");
      number(minutes % 60, true);
      break;
    case 2:
      number(minutes, false);
      put(kMinutes);
      break;
    case 3:
      number(minutes, false);
      break;
    default:
      break;
  }
  text.append(buffer, used);
}

std::string FormatDateText(const DateTime& date, bool withYear, bool withWeekday) {
  const CalendarParts parts = date.Parts();
  std::string text;
  if (withYear) text += Number(parts.year) + kYear;
  text += Number(parts.month) + kMonth + Number(parts.day) + kDay;
  if (withWeekday) {
    text += '(';
    // A value without calendar parts has no weekday: the parentheses stay empty.
    if (parts.dayOfWeek >= 1 && parts.dayOfWeek <= 7) text += kWeekdayLetters[parts.dayOfWeek - 1];
    text += ')';
  }
  return text;
}

}  // namespace tallyer
