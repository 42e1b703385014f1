#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tally/tally_settings.h"

namespace tallyer {

// The names of each PeriodUnit, in UTF-8.
struct PeriodUnitName {
  PeriodUnit unit;
  std::string_view name;     // "month": --by's value, the JSON's unit, the stored choice
  std::string_view heading;  // "月別": the window's choice and the summary page
};

// Every unit, shortest first.
const std::vector<PeriodUnitName>& PeriodUnitNames();

// The names of `unit`.
const PeriodUnitName& NamesOf(PeriodUnit unit);

// The unit named `name` ("month"); none for another text.
std::optional<PeriodUnit> PeriodUnitNamed(std::string_view name);

}  // namespace tallyer
