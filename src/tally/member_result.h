#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "data/date_time.h"
#include "data/group.h"
#include "data/schedule.h"

namespace tallyer {

namespace detail {

// The fractional part of x exactly as std::modf gives it (but for the sign
// of a zero, which the callers add a positive number to), without the call:
// below 2^62 the conversion to an integer truncates exactly.
inline double Fraction(double x) {
  if (std::fabs(x) < 0x1p62) return x - static_cast<double>(static_cast<long long>(x));
  double whole = 0;
  return std::modf(x, &whole);
}

}  // namespace detail

// The worth of one schedule in whole minutes: the span modulo one day
// (whole days of a span are not counted), seconds dropped. Inline: every
// schedule of a run is worked out, some twice.
inline int ScheduleMinutes(const CSchedule& schedule) {
  double d = (schedule.start.IsValid() && schedule.end.IsValid())
                 ? schedule.end.Linear() - schedule.start.Linear()
                 : 0.0;
  // A damaged file's NaN or infinite dates make no span (and no number to truncate).
  if (!std::isfinite(d)) d = 0.0;
  int hours = static_cast<int>((detail::Fraction(d) + DateTime::kHalfSecond) * 24);
  if (hours >= 24) hours -= 24;
  int minutes = static_cast<int>((detail::Fraction(d * 24) + DateTime::kHalfSecond) * 60);
  if (minutes >= 60) minutes -= 60;
  return hours * 60 + minutes;
}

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
