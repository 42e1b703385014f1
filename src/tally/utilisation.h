#pragma once

#include <cstddef>
#include <optional>

#include "tally/tally_result.h"

namespace tallyer {

// Scheduled time as a share of working time. Every figure is 0 (and every
// share none) when the result has no capacity.

// A share of `available` minutes; none when there is no available time.
std::optional<double> Utilisation(long long minutes, long long available);

// One listed member's working time over the period, and the team's: that
// times the listed members.
long long MemberAvailableMinutes(const TallyResult& result);
long long TeamAvailableMinutes(const TallyResult& result);

// The same over the compared period (0 without a comparison).
long long ComparedMemberAvailableMinutes(const TallyResult& result);
long long ComparedTeamAvailableMinutes(const TallyResult& result);

// The same over one unit of the breakdown (its working days inside the period).
long long MemberUnitAvailableMinutes(const TallyResult& result, std::size_t unit);
long long TeamUnitAvailableMinutes(const TallyResult& result, std::size_t unit);

}  // namespace tallyer
