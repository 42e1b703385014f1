#include "tally/working_calendar.h"

#include <algorithm>

#include "data/date_time.h"
#include "tally/japanese_holidays.h"

namespace tallyer {
namespace {

bool IsHoliday(std::int64_t day) {
  const CalendarParts parts = DateTime{static_cast<double>(day)}.Parts();
  const std::vector<Holiday> holidays = JapaneseHolidays(parts.year);
  return std::any_of(holidays.begin(), holidays.end(),
                     [&](const Holiday& h) { return h.day == day; });
}

bool IsWeekend(std::int64_t day) {
  const int weekday = DateTime{static_cast<double>(day)}.Parts().dayOfWeek;
  return weekday == 1 || weekday == 7;
}

}  // namespace

bool WorkingCalendar::IsWorkingDay(std::int64_t day) const {
  if (company_.IsWorkingDay(day)) return true;
  if (company_.ClosingLine(day)) return false;
  return !IsWeekend(day) && !IsHoliday(day);
}

std::vector<ClosedDay> WorkingCalendar::ClosedDays(int year) const {
  std::vector<ClosedDay> days;
  const std::vector<Holiday> holidays = JapaneseHolidays(year);
  auto holiday = holidays.begin();
  const std::int64_t first = DateTime::FromParts(year, 1, 1).DayNumber();
  const std::int64_t last = DateTime::FromParts(year, 12, 31).DayNumber();
  for (std::int64_t day = first; day <= last; ++day) {
    while (holiday != holidays.end() && holiday->day < day) ++holiday;
    if (company_.IsWorkingDay(day)) continue;
    if (holiday != holidays.end() && holiday->day == day) {
      days.push_back({day, std::string(holiday->name)});
    } else if (const CompanyCalendarLine* line = company_.ClosingLine(day)) {
      days.push_back({day, line->name});
    }
  }
  return days;
}

}  // namespace tallyer
