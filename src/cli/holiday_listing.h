#pragma once

#include <string>
#include <vector>

#include "tally/working_calendar.h"

namespace tallyer::cli {

// "YYYY-MM-DD<TAB>name" per day, each ending in LF, UTF-8: what --holidays prints.
std::string HolidayListing(const std::vector<ClosedDay>& days);

}  // namespace tallyer::cli
