#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/whole_period.h"

namespace tallyer::testing {

// The result a run builds from member results made by hand, for tests of the
// outputs: these results, in this order, of a group of the given name, as if
// they were all of the period's schedules.
inline TallyResult ResultOf(const std::vector<MemberResult>& results, const TallySettings& settings,
                            const CTypeColors* types = nullptr, const std::string& groupName = {},
                            const DateTime& generatedAt = DateTime{}) {
  return SumAtOnce(results, settings, types, groupName, generatedAt);
}

}  // namespace tallyer::testing
