#pragma once

#include <string>
#include <vector>

#include "data/date_time.h"
#include "data/schedule.h"

namespace tallyer {

// The filters of a run, each over one month's records in place.

// Keeps the countable schedules that start on a day of the period.
void KeepPeriod(std::vector<CSchedule>& schedules, const DateTime& firstDate,
                const DateTime& lastDate);
void KeepContent(std::vector<CSchedule>& schedules, const std::string& contentText, bool exactMatch,
                 bool ignoreCaseWidth);
// Keeps the schedules that touch the daily band of their start day, clipped to it.
void ClipToBand(std::vector<CSchedule>& schedules, const DateTime& bandStart,
                const DateTime& bandEnd);
void DropTentative(std::vector<CSchedule>& schedules);

}  // namespace tallyer
