#pragma once

#include <optional>
#include <string>

#include "tally/tally_result.h"

namespace tallyer {

// What the run's filters left out, as one Japanese line (CP932) with the
// durations in the run's form, naming only the steps that are on:
//   集計しなかった予定：時間帯外 3件 2:00、時間帯で切った時間 0:45、仮登録 12件 8:30
// Nothing when no filter is on.
std::optional<std::string> LeftOutLine(const TallyResult& result);

}  // namespace tallyer
