#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_calendar.h"

namespace tallyer {

// A day off and why: the holiday's name, else the name of the first company
// line that closes it (UTF-8, possibly empty).
struct ClosedDay {
  std::int64_t day = 0;  // as DateTime::DayNumber
  std::string name;
};

// One day as the working calendar sees it. `closed`: off for a holiday or
// the company (not a plain Saturday or Sunday), named by `name`.
struct CalendarDay {
  std::int64_t day = 0;
  bool working = false;
  bool closed = false;
  std::string_view name;
};

// Which days are worked: Saturdays, Sundays and Japan's holidays are off, and
// a company calendar can change any day either way ('+' days are always
// worked).
class WorkingCalendar {
 public:
  explicit WorkingCalendar(CompanyCalendar company = {}) : company_(std::move(company)) {}

  bool IsWorkingDay(std::int64_t day) const;

  // Visits the days first to last in order. Holidays are worked out once a
  // year and the company's lines once, so a period of centuries and a
  // calendar of many lines stay quick.
  void ForEachDay(std::int64_t first, std::int64_t last,
                  const std::function<void(const CalendarDay&)>& visit) const;

  // Every day of the year that is off for a holiday or the company, whatever
  // its weekday, less the '+' days; plain Saturdays and Sundays are left out.
  std::vector<ClosedDay> ClosedDays(int year) const;

 private:
  CompanyCalendar company_;
};

}  // namespace tallyer
