#include "tally/capacity.h"

#include "tally/day_walk.h"
#include "tally/period_breakdown.h"
#include "tally/tally_settings.h"

namespace tallyer {

bool CapacityOn(const TallySettings& settings) {
  return settings.capacityMinutes > 0 && settings.capacityMinutes <= kMaxCapacityMinutes;
}

Capacity CapacityOf(const TallySettings& settings, const WorkingCalendar& calendar) {
  Capacity capacity;
  capacity.minutesPerDay = settings.capacityMinutes;
  if (!IsWalkablePeriod(settings.firstDate, settings.lastDate)) return capacity;
  const long long first = CalendarDayKey(settings.firstDate.CalendarDate());
  const long long last = CalendarDayKey(settings.lastDate.CalendarDate());
  std::optional<UnitOfDay> units;
  if (settings.breakdownUnit) {
    units.emplace(*settings.breakdownUnit, settings.firstDate, settings.lastDate);
    capacity.unitWorkingDays.assign(units->Units().size(), 0);
  }
  calendar.ForEachDay(first, last, [&](const CalendarDay& day) {
    if (day.closed) capacity.closedDays.push_back({day.day, std::string(day.name)});
    if (!day.working) return;
    ++capacity.workingDays;
    if (!units) return;
    const int unit = units->Of(day.day);
    if (unit >= 0) ++capacity.unitWorkingDays[static_cast<std::size_t>(unit)];
  });
  return capacity;
}

}  // namespace tallyer
