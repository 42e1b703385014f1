/*
 * Converts between calendar parts and DateTime's day-count values. FromParts checks the parts and
 * builds a value from a day number plus a time-of-day fraction. Parts and SecondOfDay read them
 * back after rounding to the nearest second. Both directions go through the days-since-1970
 * helpers, shifted by kUnixEpochDay to the 1899-12-30 origin.
 */
#include "data/date_time.h"

#include <algorithm>
#include <cmath>

namespace tallyer {
namespace {

constexpr std::int64_t kUnixEpochDay = 25569;  // 1970-01-01 as a day number

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as the end of the previous year. For 1970-01-01 the trace gives y
  // 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  // The offset makes the division floor rather than truncate for negative day counts.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the following year, the reverse of the shift in DaysFromCivil.
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

int DaysInMonth(int year, int month) {
  switch (month) {
    case 2:
      return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return DateTime{0.0, kInvalid};
  }
  const double dayNumber = static_cast<double>(
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
      kUnixEpochDay);
  const double fraction = (hour * 3600 + minute * 60 + second) / 86400.0;
  // For negative day numbers the fraction is subtracted, so 06:00 on day -1 becomes -1.25.
  return DateTime{dayNumber >= 0 ? dayNumber + fraction : dayNumber - fraction, kValid};
}

int DateTime::SecondOfDay() const {
  if (!HasCalendarParts()) return -1;
  // The fraction as modf gives it, without the call: the value is a finite
  // number of days well below 2^62, whose whole part converts exactly.
  const double days = std::fabs(Rounded(value));
  // Because of fabs, negative values also give a positive time of day.
  const double fraction = days - static_cast<double>(static_cast<std::int64_t>(days));
  const int seconds = static_cast<int>(fraction * 86400.0);
  // This keeps the result within one day should rounding error bring the product to 86400.
  return seconds > 86399 ? 86399 : seconds;
}

CalendarParts DateTime::Parts() const {
  CalendarParts p;
  if (!HasCalendarParts()) return p;  // also NaN, which fails both bounds
  const double rounded = Rounded(value);
  // The day comes from the same rounded value as SecondOfDay, so a time that rounds up past
  // midnight moves to the next date at 00:00:00 and never shows as 24:00.
  const std::int64_t dayNumber = static_cast<std::int64_t>(std::trunc(rounded));
  const int seconds = SecondOfDay();
  CivilFromDays(dayNumber - kUnixEpochDay, p.year, p.month, p.day);
  p.hour = seconds / 3600;
  p.minute = seconds / 60 % 60;
  p.second = seconds % 60;
  // Day 0, 1899-12-30, was a Saturday.
  p.dayOfWeek = static_cast<int>(((dayNumber % 7) + 7 + 6) % 7) + 1;
  // For example, 1970-02-01 is 31 days after 1970-01-01, so its day of year is 32.
  p.dayOfYear = static_cast<int>(dayNumber - kUnixEpochDay - DaysFromCivil(p.year, 1, 1)) + 1;
  return p;
}

}  // namespace tallyer
