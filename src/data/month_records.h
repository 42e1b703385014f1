#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "data/schedule.h"

namespace tallyer {

// Parses the schedule records of a month file held in memory, appending
// every complete record to `records` (positions counted from 0). The texts
// are views into `bytes`, or, for the wide strings, converted to CP932 into
// `converted`; both must outlive the records. Returns false when the bytes
// end inside a record, which is dropped with nothing after it.
bool ParseMonthRecords(std::string_view bytes, std::vector<CSchedule>& records,
                       std::deque<std::string>& converted);

}  // namespace tallyer
