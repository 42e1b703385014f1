/*
 * Turns a named period, such as last month or this fiscal year, into its first and last whole days
 * around a given date. DaysOf strips the time from the date and takes its calendar parts. Unit
 * then picks the builder for the name, and DaysOf rejects the result when either end has lost its
 * calendar parts. Names map to periods through one static table that is searched in order.
 */
#include "tally/named_periods.h"

namespace tallyer {
namespace {

constexpr int kFiscalYearFirstMonth = 4;

DayPeriod Month(int year, int month) {
  // January's month before lies in the year before.
  if (month < 1) {
    --year;
    month += 12;
  }
  return {DateTime::FromParts(year, month, 1),
          DateTime::FromParts(year, month, DaysInMonth(year, month))};
}

DayPeriod Year(int year) {
  return {DateTime::FromParts(year, 1, 1), DateTime::FromParts(year, 12, 31)};
}

DayPeriod FiscalYear(int year) {
  // The period ends on the last day of the month before April of the next year; the fixed 31 fits
  // March.
  return {DateTime::FromParts(year, kFiscalYearFirstMonth, 1),
          DateTime::FromParts(year + 1, kFiscalYearFirstMonth - 1, 31)};
}

// The week from Monday `weeks` weeks after the one holding `day`.
DayPeriod Week(const DateTime& day, const CalendarParts& p, int weeks) {
  // Shifts the day of the week so Monday gives 0 and Sunday gives 6: Sunday (1) gives (1+5)%7 = 6,
  // and Monday (2) gives 0.
  const int sinceMonday = (p.dayOfWeek + 5) % 7;  // dayOfWeek: 1 = Sunday
  const DateTime monday = day.PlusDays(7.0 * weeks - sinceMonday);
  return {monday, monday.PlusDays(6)};
}

DayPeriod Unit(NamedPeriod period, const DateTime& day, const CalendarParts& p) {
  // January to March belong to the fiscal year that started the year before: February 2025 gives
  // 2024.
  const int fiscalYear = p.month >= kFiscalYearFirstMonth ? p.year : p.year - 1;
  switch (period) {
    case NamedPeriod::kToday:
      return {day, day};
    case NamedPeriod::kYesterday:
      return {day.PlusDays(-1), day.PlusDays(-1)};
    case NamedPeriod::kThisWeek:
      return Week(day, p, 0);
    case NamedPeriod::kLastWeek:
      return Week(day, p, -1);
    case NamedPeriod::kThisMonth:
      return Month(p.year, p.month);
    case NamedPeriod::kLastMonth:
      return Month(p.year, p.month - 1);
    case NamedPeriod::kThisYear:
      return Year(p.year);
    case NamedPeriod::kLastYear:
      return Year(p.year - 1);
    case NamedPeriod::kThisFiscalYear:
      return FiscalYear(fiscalYear);
    case NamedPeriod::kLastFiscalYear:
      return FiscalYear(fiscalYear - 1);
  }
  // Reached only for a value outside the enum; it falls back to the single day.
  return {day, day};
}

}  // namespace

const std::vector<NamedPeriodName>& NamedPeriodNames() {
  static const std::vector<NamedPeriodName> names = {
      {NamedPeriod::kToday, "today"},
      {NamedPeriod::kYesterday, "yesterday"},
      {NamedPeriod::kThisWeek, "this-week"},
      {NamedPeriod::kLastWeek, "last-week"},
      {NamedPeriod::kThisMonth, "this-month"},
      {NamedPeriod::kLastMonth, "last-month"},
      {NamedPeriod::kThisYear, "this-year"},
      {NamedPeriod::kLastYear, "last-year"},
      {NamedPeriod::kThisFiscalYear, "this-fiscal-year"},
      {NamedPeriod::kLastFiscalYear, "last-fiscal-year"},
  };
  return names;
}

std::optional<NamedPeriod> NamedPeriodCalled(std::string_view name) {
  for (const NamedPeriodName& entry : NamedPeriodNames()) {
    // The match is exact and case-sensitive.
    if (entry.name == name) return entry.period;
  }
  return std::nullopt;
}

std::optional<DayPeriod> DaysOf(NamedPeriod period, const DateTime& today) {
  if (!today.HasCalendarParts()) return std::nullopt;
  const DateTime day = today.CalendarDate();
  const DayPeriod unit = Unit(period, day, day.Parts());
  // FromParts refuses a year outside 100..9999; a day moved past it keeps a
  // valid status but has no calendar parts.
  if (!unit.first.HasCalendarParts() || !unit.last.HasCalendarParts()) return std::nullopt;
  return unit;
}

}  // namespace tallyer
