#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallyer {

// Japan's national holidays are known by rule from 1948-07-20 to 2099-12-31;
// outside these years there are none.
constexpr int kFirstHolidayYear = 1948;
constexpr int kLastHolidayYear = 2099;

// A day off by law: its day number (as DateTime::DayNumber, 0 = 1899-12-30)
// and its name in UTF-8 ("元日", "振替休日", "国民の休日", …).
struct Holiday {
  std::int64_t day = 0;
  std::string_view name;
};

// The year's holidays in date order: the yearly ones, the one-off days,
// 振替休日 and 国民の休日. Equinox days come from the published formulas, so
// years after the next one are computed rather than announced.
std::vector<Holiday> JapaneseHolidays(int year);

// The day of the vernal (March) or autumnal (September) equinox holiday of a
// year from 1948 to 2099.
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);

}  // namespace tallyer
