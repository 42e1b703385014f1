#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tally/working_calendar.h"

namespace tallyer {

struct TallySettings;

// The longest working day a run takes: a whole day.
inline constexpr int kMaxCapacityMinutes = 24 * 60;

// A working day's length typed "H:MM" or "HH:MM", 0:01 to 24:00, in
// minutes; none for anything else.
std::optional<int> ParseCapacityText(std::string_view text);

// Whether the run figures utilisation: a working day of 0:01 to 24:00.
bool CapacityOn(const TallySettings& settings);

// The working time a run measures its figures against: each listed member
// works `minutesPerDay` on each working day of the period (its days count
// whole, whatever the times of day).
struct Capacity {
  int minutesPerDay = 0;
  long long workingDays = 0;
  // The period's days off for a holiday or the company, in date order
  // (plain Saturdays and Sundays are not listed).
  std::vector<ClosedDay> closedDays;
  // With a breakdown: the working days of each unit, inside the period.
  std::vector<long long> unitWorkingDays;

  // One member's working time over the period.
  long long AvailableMinutes() const { return workingDays * minutesPerDay; }
};

// The run's capacity on the calendar: its days, and the units of its
// breakdown when it asks for one.
Capacity CapacityOf(const TallySettings& settings, const WorkingCalendar& calendar);

}  // namespace tallyer
