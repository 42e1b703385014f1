/*
 * Computes a year's national holidays by rule. NationalHolidays lists the fixed-date, nth-Monday,
 * equinox and one-off days of the year. JapaneseHolidays then adds substitute days after Sunday
 * holidays and single days lying between two holidays, and sorts everything by day number. Names
 * are views over literals, so returned Holidays stay valid.
 */
#include "tally/japanese_holidays.h"

#include <algorithm>

#include "data/date_time.h"

namespace tallyer {
namespace {

std::int64_t DayOf(int year, int month, int day) {
  return DateTime::FromParts(year, month, day).DayNumber();
}

// 1 = Sunday .. 7 = Saturday, as CalendarParts gives it.
int WeekdayOf(std::int64_t day) { return DateTime{static_cast<double>(day)}.Parts().dayOfWeek; }

constexpr int kSunday = 1;
constexpr int kMonday = 2;

// The n-th Monday of a month.
std::int64_t NthMonday(int year, int month, int n) {
  const std::int64_t first = DayOf(year, month, 1);
  // Example: if the 1st is a Thursday (5), ahead is (2 - 5 + 7) % 7 = 4, giving the 5th.
  const int ahead = (kMonday - WeekdayOf(first) + 7) % 7;
  return first + ahead + 7 * (n - 1);
}

// trunc(base + 0.242194 (Y - 1980) - trunc((Y - leapBase) / 4)), with base
// given in millionths: integers keep the result exact where doubles could
// land a hair below a whole day.
int EquinoxDay(int year, std::int64_t baseMillionths, int leapBase) {
  const std::int64_t millionths =
      baseMillionths + 242194LL * (year - 1980) - 1000000LL * ((year - leapBase) / 4);
  return static_cast<int>(millionths / 1000000);  // positive in 1948..2099
}

struct OneOffDay {
  int year, month, day;
  std::string_view name;
};

constexpr OneOffDay kOneOffDays[] = {
    {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
    {1989, 2, 24, "昭和天皇の大喪の礼"},
    {1990, 11, 12, "即位礼正殿の儀"},
    {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
    {2019, 5, 1, "天皇の即位の日"},
    {2019, 10, 22, "即位礼正殿の儀"},
};

// The yearly holidays and the one-off days of a year, unordered.
std::vector<Holiday> NationalHolidays(int y) {
  std::vector<Holiday> days;
  const auto add = [&](int month, int day, std::string_view name) {
    // Each date becomes a day number, so the substitute and in-between checks compare plain
    // integers.
    days.push_back({DayOf(y, month, day), name});
  };
  const auto addDay = [&](std::int64_t day, std::string_view name) { days.push_back({day, name}); };
  if (y >= 1949) add(1, 1, "元日");
  if (y >= 1949 && y <= 1999) add(1, 15, "成人の日");
  if (y >= 2000) addDay(NthMonday(y, 1, 2), "成人の日");
  if (y >= 1967) add(2, 11, "建国記念の日");
  if (y >= 1949 && y <= 1988) add(4, 29, "天皇誕生日");
  if (y >= 1989 && y <= 2018) add(12, 23, "天皇誕生日");
  if (y >= 2020) add(2, 23, "天皇誕生日");
  if (y >= 1949) add(3, VernalEquinoxDay(y), "春分の日");
  if (y >= 1989 && y <= 2006) add(4, 29, "みどりの日");
  if (y >= 2007) add(5, 4, "みどりの日");
  if (y >= 2007) add(4, 29, "昭和の日");
  if (y >= 1949) add(5, 3, "憲法記念日");
  if (y >= 1949) add(5, 5, "こどもの日");
  if (y >= 1996 && y <= 2002) add(7, 20, "海の日");
  if (y == 2020) add(7, 23, "海の日");
  if (y == 2021) add(7, 22, "海の日");
  if (y >= 2003 && y != 2020 && y != 2021) addDay(NthMonday(y, 7, 3), "海の日");
  if (y == 2020) add(8, 10, "山の日");
  if (y == 2021) add(8, 8, "山の日");
  if (y >= 2016 && y != 2020 && y != 2021) add(8, 11, "山の日");
  if (y >= 1966 && y <= 2002) add(9, 15, "敬老の日");
  if (y >= 2003) addDay(NthMonday(y, 9, 3), "敬老の日");
  // These three have no year guard and are added for every year JapaneseHolidays passes in.
  add(9, AutumnalEquinoxDay(y), "秋分の日");
  if (y >= 1966 && y <= 1999) add(10, 10, "体育の日");
  if (y >= 2000 && y <= 2019) addDay(NthMonday(y, 10, 2), "体育の日");
  if (y >= 2022) addDay(NthMonday(y, 10, 2), "スポーツの日");
  if (y == 2020) add(7, 24, "スポーツの日");
  if (y == 2021) add(7, 23, "スポーツの日");
  add(11, 3, "文化の日");
  add(11, 23, "勤労感謝の日");
  for (const OneOffDay& d : kOneOffDays) {
    if (d.year == y) add(d.month, d.day, d.name);
  }
  return days;
}

bool Contains(const std::vector<Holiday>& days, std::int64_t day) {
  return std::any_of(days.begin(), days.end(), [&](const Holiday& h) { return h.day == day; });
}

}  // namespace

int VernalEquinoxDay(int year) {
  return year <= 1979 ? EquinoxDay(year, 20835700, 1983) : EquinoxDay(year, 20843100, 1980);
}

int AutumnalEquinoxDay(int year) {
  return year <= 1979 ? EquinoxDay(year, 23258800, 1983) : EquinoxDay(year, 23248800, 1980);
}

std::vector<Holiday> JapaneseHolidays(int year) {
  if (year < kFirstHolidayYear || year > kLastHolidayYear) return {};
  // No holiday falls on Dec 31 or has one on Jan 1's eve, so a year's
  // substitute and in-between days never cross into another year.
  const std::vector<Holiday> national = NationalHolidays(year);
  std::vector<Holiday> all = national;

  const std::int64_t substituteFrom = DayOf(1973, 4, 12);
  std::vector<std::int64_t> substitutes;
  for (const Holiday& h : national) {
    // Only a holiday on a Sunday, from the substitute start day on, gets a substitute day.
    if (h.day < substituteFrom || WeekdayOf(h.day) != kSunday) continue;
    std::int64_t next = h.day + 1;
    // From 2007 the substitute moves past any run of holidays; before 2007, a holiday on the next
    // day cancels it.
    if (year >= 2007) {
      while (Contains(national, next)) ++next;
    } else if (Contains(national, next)) {
      continue;
    }
    substitutes.push_back(next);
    all.push_back({next, "振替休日"});
  }

  const std::int64_t betweenFrom = DayOf(1985, 12, 27);
  for (const Holiday& h : national) {
    const std::int64_t day = h.day + 1;
    // A day qualifies when the days on both sides are national holidays and it is not one itself:
    // holidays on days 100 and 102 make day 101 a candidate.
    if (day < betweenFrom || !Contains(national, day + 1) || Contains(national, day)) continue;
    // A day already taken as a substitute is not listed twice.
    if (std::find(substitutes.begin(), substitutes.end(), day) != substitutes.end()) continue;
    // Before 2007, an in-between day that is a Sunday gets no entry.
    if (year < 2007 && WeekdayOf(day) == kSunday) continue;
    all.push_back({day, "国民の休日"});
  }

  std::sort(all.begin(), all.end(),
            [](const Holiday& a, const Holiday& b) { return a.day < b.day; });
  return all;
}

}  // namespace tallyer
