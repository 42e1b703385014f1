/*
 * Parses a typed day length into minutes and builds a run's Capacity by walking the calendar over
 * the settings' period. Each working day adds to the total and, with a breakdown, to the count of
 * the unit it falls in, while closed days are kept with their names. ParseCapacityText and
 * CapacityOn accept the same 1 to kMaxCapacityMinutes range.
 */
#include "tally/capacity.h"

#include <algorithm>
#include <string>

#include "tally/day_walk.h"
#include "tally/period_breakdown.h"
#include "tally/tally_settings.h"

namespace tallyer {

std::optional<int> ParseCapacityText(std::string_view text) {
  const std::size_t colon = text.find(':');
  // The colon must follow one or two hour characters and be followed by exactly two more: "9:30"
  // and "09:30" pass, "930" and "9:3" do not.
  if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string_view hours = text.substr(0, colon);
  const std::string_view minutes = text.substr(colon + 1);
  if (!digits(hours) || !digits(minutes)) return std::nullopt;
  const int h = std::stoi(std::string(hours));
  const int m = std::stoi(std::string(minutes));
  const int total = h * 60 + m;
  // The range is checked after parsing: "24:00" gives 1440 and passes, "24:01" gives 1441 and
  // fails, "0:00" gives 0 and fails.
  if (m > 59 || total < 1 || total > kMaxCapacityMinutes) return std::nullopt;
  return total;
}

bool CapacityOn(const TallySettings& settings) {
  return settings.capacityMinutes > 0 && settings.capacityMinutes <= kMaxCapacityMinutes;
}

Capacity CapacityOf(const TallySettings& settings, const WorkingCalendar& calendar) {
  Capacity capacity;
  capacity.minutesPerDay = settings.capacityMinutes;
  // An unwalkable period leaves zero working days and no closed days, though minutesPerDay is
  // already set.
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
