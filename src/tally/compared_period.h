#pragma once

#include <optional>

#include "data/date_time.h"
#include "tally/tally_settings.h"

namespace tallyer {

struct ComparedPeriod {
  DateTime first;
  DateTime last;
};

// The second period of a comparison of the period first..last. A period of
// whole calendar months (from a 1st to a month's last day, whatever the
// times) compares with the same number of whole months just before, or with
// the same months a year before; another with the same number of calendar
// days just before, or with the same dates a year before (29 February
// becoming 28 February). The times of day are kept. None when an end would
// fall outside the years 100 to 9999.
std::optional<ComparedPeriod> ComparedPeriodOf(const CompareRequest& request, const DateTime& first,
                                               const DateTime& last);

}  // namespace tallyer
