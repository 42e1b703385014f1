#pragma once

#include <optional>
#include <string>

#include "tally/tally_settings.h"

namespace tallyer {

class TallyContext;
struct TallyResult;

// Checks of the sizes a run's results would take, made before any month is
// read; each gives the message (CP932) that says what to do instead.

// A breakdown of more units than kMaxBreakdownUnits: needs only the settings.
std::optional<std::string> UnitRefusal(const TallySettings& settings);

// A breakdown of more cells than kMaxTableCells: needs the group read, for
// the members the run lists.
std::optional<std::string> CellRefusal(const TallySettings& settings, const TallyContext& context);

// A grid by category of more cells than kMaxTableCells: its keys are known
// only once the months are tallied, so it is checked on the result.
std::optional<std::string> GridRefusal(const TallyResult& result);

}  // namespace tallyer
