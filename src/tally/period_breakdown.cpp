/*
 * Splits a period into breakdown units (days, weeks starting Monday, months, years or April fiscal
 * years) and labels each one. Each day of the period gets a key from KeyOf that stays equal
 * throughout one unit, and a change of key starts a new unit. UnitOfDay records the units and the
 * unit of each day, then clamps the first and last units to the period's exact ends.
 * PeriodUnitCount counts the same key changes without building labels.
 */
#include "tally/period_breakdown.h"

#include <cstdio>
#include <string>

#include "tally/day_walk.h"

namespace tallyer {
namespace {

int DaysSinceMonday(const CalendarParts& p) { return (p.dayOfWeek + 5) % 7; }
// 年度: April to March, named by the year it starts in.
int FiscalYear(const CalendarParts& p) { return p.month >= 4 ? p.year : p.year - 1; }

// Equal for the days of one unit.
long long KeyOf(PeriodUnit unit, const CalendarParts& p, long long dayNumber) {
  switch (unit) {
    case PeriodUnit::kDay:
      return dayNumber;
    case PeriodUnit::kWeek:
      // Subtracting the days since Monday gives the Monday's day number, which all seven days of
      // the week share.
      return dayNumber - DaysSinceMonday(p);
    case PeriodUnit::kMonth:
      // year * 12 + month gives each month its own key: 2024-12 is 24300 and 2025-01 is 24301.
      return p.year * 12LL + p.month;
    case PeriodUnit::kYear:
      return p.year;
    case PeriodUnit::kFiscalYear:
      return FiscalYear(p);
  }
  return 0;
}

// "2025-01-06" for a day or a week (its Monday), "2025-01" for a month,
// "2025" for a year or a fiscal year.
std::string Label(PeriodUnit unit, const CalendarParts& p, long long dayNumber) {
  char text[32];
  switch (unit) {
    case PeriodUnit::kDay:
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", p.year, p.month, p.day);
      break;
    case PeriodUnit::kWeek: {
      const CalendarParts monday =
          DateTime{static_cast<double>(dayNumber - DaysSinceMonday(p)), DateTime::kValid}.Parts();
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", monday.year, monday.month, monday.day);
      break;
    }
    case PeriodUnit::kMonth:
      std::snprintf(text, sizeof text, "%04d-%02d", p.year, p.month);
      break;
    case PeriodUnit::kYear:
      std::snprintf(text, sizeof text, "%04d", p.year);
      break;
    case PeriodUnit::kFiscalYear:
      std::snprintf(text, sizeof text, "%04d", FiscalYear(p));
      break;
  }
  return text;
}

}  // namespace

UnitOfDay::UnitOfDay(PeriodUnit unit, const DateTime& firstDate, const DateTime& lastDate) {
  long long lastKey = 0;
  ForEachPeriodDay(firstDate, lastDate, [&](const DateTime& day) {
    const CalendarParts p = day.Parts();
    const long long number = CalendarDayKey(day);
    // firstDay_ keeps the number of the period's first day; unitOfDay_ below gets one entry per
    // day, in walking order.
    if (units_.empty()) firstDay_ = number;
    const long long key = KeyOf(unit, p, number);
    if (units_.empty() || key != lastKey) {
      units_.push_back(BreakdownPeriod{Label(unit, p, number), day, day});
      lastKey = key;
    }
    // Every day moves the unit's end to 23:59:59 of that day, so after the walk it ends on the
    // unit's last day.
    units_.back().to = DateTime::FromParts(p.year, p.month, p.day, 23, 59, 59);
    unitOfDay_.push_back(static_cast<int>(units_.size() - 1));
  });
  // An empty period keeps no units and leaves nothing to clamp.
  if (units_.empty()) return;
  // The first and last units end where the period does.
  if (firstDate.IsLaterThan(units_.front().from)) units_.front().from = firstDate;
  if (lastDate.IsEarlierThan(units_.back().to)) units_.back().to = lastDate;
}

std::vector<BreakdownPeriod> PeriodUnits(PeriodUnit unit, const DateTime& firstDate,
                                         const DateTime& lastDate) {
  return UnitOfDay(unit, firstDate, lastDate).TakeUnits();
}

std::size_t PeriodUnitCount(PeriodUnit unit, const DateTime& firstDate, const DateTime& lastDate) {
  std::size_t count = 0;
  long long lastKey = 0;
  ForEachPeriodDay(firstDate, lastDate, [&](const DateTime& day) {
    const long long key = KeyOf(unit, day.Parts(), CalendarDayKey(day));
    // The first day always starts a unit whatever its key; after that, only a change of key adds
    // one.
    if (count == 0 || key != lastKey) ++count;
    lastKey = key;
  });
  return count;
}

}  // namespace tallyer
