/*
 * Keeps one fixed table of the period units' names and looks a unit up in it, either by its value
 * or by its name, each with a linear scan over the five entries.
 */
#include "tally/period_unit_names.h"

namespace tallyer {

const std::vector<PeriodUnitName>& PeriodUnitNames() {
  static const std::vector<PeriodUnitName> names = {
      {PeriodUnit::kDay, "day", "日別"},
      {PeriodUnit::kWeek, "week", "週別"},
      {PeriodUnit::kMonth, "month", "月別"},
      {PeriodUnit::kYear, "year", "年別"},
      {PeriodUnit::kFiscalYear, "fiscal-year", "年度別"},
  };
  return names;
}

const PeriodUnitName& NamesOf(PeriodUnit unit) {
  for (const PeriodUnitName& names : PeriodUnitNames()) {
    if (names.unit == unit) return names;
  }
  return PeriodUnitNames().front();  // unreachable: every unit is listed
}

std::optional<PeriodUnit> PeriodUnitNamed(std::string_view name) {
  for (const PeriodUnitName& names : PeriodUnitNames()) {
    // The match is exact and case-sensitive, so "Month" or " month" gives none.
    if (names.name == name) return names.unit;
  }
  return std::nullopt;
}

}  // namespace tallyer
