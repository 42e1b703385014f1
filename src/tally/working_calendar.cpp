/*
 * Decides which days are worked by laying a company calendar's lines over Japanese holidays and
 * weekends. IsWorkingDay judges one day, working out that year's holidays on each call; ForEachDay
 * sweeps a range once, turning each line into start and stop edges sorted by day and keeping
 * counts of the lines covering the current day, while reloading holidays only when the year
 * changes. ClosedDays gathers one year's closed days through ForEachDay.
 */
#include "tally/working_calendar.h"

#include <algorithm>
#include <set>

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

// Day 0, 1899-12-30, was a Saturday.
bool IsWeekend(std::int64_t day) {
  // The second modulo keeps negative days in 0 to 6: day -1 gives ((-1 % 7) + 7) % 7 = 6, a
  // Friday; 0 and 1 are Saturday and Sunday.
  const std::int64_t sinceSaturday = ((day % 7) + 7) % 7;
  return sinceSaturday <= 1;
}

std::int64_t FirstDayOfYear(int year) { return DateTime::FromParts(year, 1, 1).DayNumber(); }

// The first day after a year; the calendar ends with 9999.
std::int64_t DayAfterYear(int year, std::int64_t last) {
  // For year 9999 the answer is a day past the walk, so the year is never advanced beyond it.
  return year < 9999 ? FirstDayOfYear(year + 1) : last + 1;
}

// Where a company line starts or stops covering the days of a walk.
struct LineEdge {
  std::int64_t day = 0;
  std::size_t line = 0;
  bool starts = false;
};

}  // namespace

bool WorkingCalendar::IsWorkingDay(std::int64_t day) const {
  if (company_.IsWorkingDay(day)) return true;
  if (company_.ClosingLine(day)) return false;
  return !IsWeekend(day) && !IsHoliday(day);
}

void WorkingCalendar::ForEachDay(std::int64_t first, std::int64_t last,
                                 const std::function<void(const CalendarDay&)>& visit) const {
  if (last < first) return;
  const std::vector<CompanyCalendarLine>& lines = company_.lines;
  std::vector<LineEdge> edges;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::int64_t from = std::max(lines[i].first, first);
    const std::int64_t to = std::min(lines[i].last, last);
    if (from > to) continue;
    edges.push_back({from, i, true});
    // A line reaching the walk's end needs no stop edge.
    if (to < last) edges.push_back({to + 1, i, false});
  }
  std::sort(edges.begin(), edges.end(),
            [](const LineEdge& a, const LineEdge& b) { return a.day < b.day; });
  std::set<std::size_t> closing;  // the lines closing the day; the first names it
  long long opening = 0;          // '+' lines covering the day
  auto edge = edges.begin();

  int year = DateTime{static_cast<double>(first)}.Parts().year;
  std::int64_t nextYear = DayAfterYear(year, last);
  std::vector<Holiday> holidays = JapaneseHolidays(year);
  auto holiday = holidays.begin();
  for (std::int64_t day = first; day <= last; ++day) {
    if (day >= nextYear) {
      holidays = JapaneseHolidays(++year);
      holiday = holidays.begin();
      nextYear = DayAfterYear(year, last);
    }
    for (; edge != edges.end() && edge->day == day; ++edge) {
      const bool working = lines[edge->line].working;
      if (working) {
        opening += edge->starts ? 1 : -1;
      } else if (edge->starts) {
        closing.insert(edge->line);
      } else {
        closing.erase(edge->line);
      }
    }
    while (holiday != holidays.end() && holiday->day < day) ++holiday;
    CalendarDay seen{day, false, false, {}};
    // Precedence: a '+' line wins, then a holiday's name over a company line's, and only an
    // otherwise plain day is judged by its weekday, never marked closed.
    if (opening > 0) {
      seen.working = true;
    } else if (holiday != holidays.end() && holiday->day == day) {
      seen.closed = true;
      seen.name = holiday->name;
    } else if (!closing.empty()) {
      seen.closed = true;
      seen.name = lines[*closing.begin()].name;
    } else {
      seen.working = !IsWeekend(day);
    }
    visit(seen);
  }
}

std::vector<ClosedDay> WorkingCalendar::ClosedDays(int year) const {
  std::vector<ClosedDay> days;
  ForEachDay(FirstDayOfYear(year), DateTime::FromParts(year, 12, 31).DayNumber(),
             [&](const CalendarDay& day) {
               // The name is copied because it may view the year's holiday list, which is replaced
               // when the walk reaches a new year.
               if (day.closed) days.push_back({day.day, std::string(day.name)});
             });
  return days;
}

}  // namespace tallyer
