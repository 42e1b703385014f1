#pragma once

#include "tally/tally_result.h"

namespace tallyer {

// Lines the result of the second period up with the result of the run:
// member for member, and each member's and the team's rows key for key
// (the colour in modes 2 and 3, the content in mode 4).
TallyComparison CompareWith(const TallyResult& current, const TallyResult& second);

}  // namespace tallyer
