#pragma once

#include <string>
#include <vector>

#include "support/whole_period.h"
#include "tally/buckets.h"

namespace tallyer::testing {

// One member's figures as the engine sums them, from its schedules of the
// whole period at once: for tests of a single figure.

// Minutes as the schedules' own.
inline long long MemberMinutes(const MemberResult& result) {
  TallySettings settings;
  settings.mode = kModeTotal;
  return SumAtOnce({result}, settings, nullptr, {}, DateTime{}).members.front().figures.minutes;
}

// Minutes with overlapping time counted once, day by day over the calendar
// days of the period.
inline long long MemberMinutesNoOverlap(const MemberResult& result, const DateTime& firstDate,
                                        const DateTime& lastDate) {
  TallySettings settings;
  settings.mode = kModeTotal;
  settings.noOverlap = true;
  settings.firstDate = firstDate;
  settings.lastDate = lastDate;
  return SumAtOnce({result}, settings, nullptr, {}, DateTime{}).members.front().figures.minutes;
}

// By colour, ordered as ColorTally::Ordered.
inline Buckets<std::uint32_t> ColorBuckets(const MemberResult& result, const CTypeColors* types) {
  ColorTally tally;
  for (const CSchedule* s : result.schedules) tally.Add(s->color, ScheduleMinutes(*s));
  return tally.Ordered(types);
}

// By content text, in order of first occurrence.
inline Buckets<std::string> ContentBuckets(const MemberResult& result) {
  ContentIds ids;
  ContentTally tally;
  for (const CSchedule* s : result.schedules) tally.Add(ids.Of(s->content), ScheduleMinutes(*s));
  return tally.Ordered(ids);
}

}  // namespace tallyer::testing
