/*
 * Counts breakdown units and checks table sizes against kMaxTableCells.
 */
#include "tally/breakdown_limits.h"

#include "tally/period_breakdown.h"

namespace tallyer {

bool CellsFit(std::size_t rows, std::size_t columns) {
  // Dividing the limit tests rows × columns ≤ limit exactly, with no multiplication.
  return columns == 0 || rows <= kMaxTableCells / columns;
}

std::size_t BreakdownUnitCount(const TallySettings& settings) {
  if (!settings.breakdownUnit) return 0;
  return PeriodUnitCount(*settings.breakdownUnit, settings.firstDate, settings.lastDate);
}

}  // namespace tallyer
