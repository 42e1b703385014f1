#pragma once

#include <string>
#include <vector>

#include "data/group.h"
#include "data/schedule.h"
#include "tally/member_result.h"
#include "tally/month_sums.h"
#include "tally/schedule_filters.h"
#include "tally/tally_settings.h"

namespace tallyer {

class TallyAccumulator;

// Splits schedules by member: results[i] gets the schedules of listed[i], in
// their order; a key shared by several members belongs to the first of them.
// With `contents`, also numbers the members' contents as NumberContents does,
// but in the order the records lie in the file: their texts are read next to
// the keys being read anyway, not once more out of order. With `period`, only
// the schedules it keeps are split (the others are passed over, not erased).
void SplitByMember(const std::vector<CSchedule>& schedules,
                   const std::vector<const CMember*>& listed, std::vector<MemberResult>& results,
                   std::vector<PooledText>* contents = nullptr, const PeriodDays* period = nullptr);

// Numbers the contents of the results' schedules, first seen first:
// results[i].contents[k] gets the number of results[i].schedules[k]'s
// content, `contents` the texts by number (views into the schedules' texts).
void NumberContents(std::vector<MemberResult>& results, std::vector<PooledText>& contents);

// What a run keeps of each month's records, for whom, and how it sums them:
// applied to a month as soon as it is read, on whichever thread read it.
struct MonthFilter {
  const TallySettings* settings = nullptr;
  std::vector<const CMember*> listed;        // in report order
  const TallyAccumulator* summer = nullptr;  // sums each month when given
  // The colours to keep and drop, type names resolved by the run.
  ColourChoice colours = {};

  // Keeps the records the settings count and splits them by listed member
  // (the results point into the records), then sums them into `sums`,
  // with what the filters left out of the listed members' schedules.
  void Apply(std::vector<CSchedule>& records, std::vector<MemberResult>& results,
             MonthSums& sums) const;
};

}  // namespace tallyer
