/*
 * Derives the second period of a comparison from the first. Explicit dates are taken as they
 * stand. Otherwise the period is shifted back by its own length or by a year: in whole months when
 * it spans whole months, else in calendar days. Month indexes turn month arithmetic into integer
 * steps, and any end that cannot be formed leaves no period.
 */
#include "tally/compared_period.h"

#include <algorithm>

namespace tallyer {
namespace {

// Months since year 0, for counting whole months.
int MonthIndex(const CalendarParts& p) { return p.year * 12 + (p.month - 1); }

DateTime At(int year, int month, int day, const CalendarParts& time) {
  return DateTime::FromParts(year, month, day, time.hour, time.minute, time.second);
}

DateTime MonthStart(int index, const CalendarParts& time) {
  // Example: index 24289 gives year 2024 (24289 / 12) and month 2 (24289 % 12 + 1).
  return At(index / 12, index % 12 + 1, 1, time);
}

DateTime MonthEnd(int index, const CalendarParts& time) {
  const int year = index / 12;
  const int month = index % 12 + 1;
  return At(year, month, DaysInMonth(year, month), time);
}

// The same date-time `days` calendar days away.
DateTime DaysAway(const DateTime& t, const CalendarParts& p, long long days) {
  const CalendarParts date = t.CalendarDate().PlusDays(static_cast<double>(days)).Parts();
  if (date.year < 0) return DateTime{0.0, DateTime::kInvalid};
  return At(date.year, date.month, date.day, p);
}

DateTime YearBefore(const CalendarParts& p) {
  if (p.year - 1 < 100) return DateTime{0.0, DateTime::kInvalid};
  return At(p.year - 1, p.month, std::min(p.day, DaysInMonth(p.year - 1, p.month)), p);
}

}  // namespace

std::optional<ComparedPeriod> ComparedPeriodOf(const CompareRequest& request, const DateTime& first,
                                               const DateTime& last) {
  ComparedPeriod period{request.from, request.to};
  const CalendarParts f = first.Parts();
  const CalendarParts l = last.Parts();
  if (request.kind != CompareKind::kDates) {
    if (f.year < 0 || l.year < 0) return std::nullopt;
    const bool wholeMonths = f.day == 1 && l.day == DaysInMonth(l.year, l.month);
    const bool previous = request.kind == CompareKind::kPrevious;
    if (wholeMonths && previous) {
      const int months = std::max(1, MonthIndex(l) - MonthIndex(f) + 1);
      // Example: March to May 2024 spans 3 months, so the previous period runs from December 2023
      // to February 2024; a start that would fall before year 100 gives none.
      if (MonthIndex(f) - months < 100 * 12) return std::nullopt;
      period = {MonthStart(MonthIndex(f) - months, f), MonthEnd(MonthIndex(f) - 1, l)};
    } else if (wholeMonths) {
      if (f.year - 1 < 100) return std::nullopt;
      period = {MonthStart(MonthIndex(f) - 12, f), MonthEnd(MonthIndex(l) - 12, l)};
    } else if (previous) {
      // Days are counted inclusively, so a single day shifts back by one; std::max keeps at least
      // one day if last precedes first.
      const long long days = std::max<long long>(1, last.DayNumber() - first.DayNumber() + 1);
      period = {DaysAway(first, f, -days), DaysAway(last, l, -days)};
    } else {
      period = {YearBefore(f), YearBefore(l)};
    }
  }
  // Shifts that fell before year 0, or before year 100 in YearBefore, arrive here invalid and end
  // as none.
  if (!period.first.HasCalendarParts() || !period.last.HasCalendarParts()) return std::nullopt;
  return period;
}

}  // namespace tallyer
