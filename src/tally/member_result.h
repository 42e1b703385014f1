#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "data/date_time.h"
#include "data/group.h"
#include "data/schedule.h"

namespace tallyer {

// The worth of one schedule in whole minutes: the span modulo one day
// (whole days of a span are not counted), seconds dropped.
int ScheduleMinutes(const CSchedule& schedule);

// The minute of the day a date-time falls on (seconds dropped); a value that
// names no time gives -61, which covers nothing.
int MinuteOfDay(const DateTime& t);

// The minutes of one day covered by at least one of the [from, to) minute
// intervals (sorts them).
int CoveredMinutes(std::vector<std::pair<int, int>>& intervals);

// One listed member's schedules of one month that survived every filter, in
// the month's order; the run's accumulator sums them.
struct MemberResult {
  const CMember* member = nullptr;
  std::vector<const CSchedule*> schedules;
  // When the split numbered contents: the number of each schedule's content
  // among the month's (MonthSums::contents), in the order of `schedules`.
  std::vector<std::uint32_t> contents;

  int MemberCount() const { return static_cast<int>(schedules.size()); }
};

}  // namespace tallyer
