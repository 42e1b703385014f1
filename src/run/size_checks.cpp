/*
 * Turns the size limits of breakdown_limits into refusal messages: none when the tables fit, a
 * message otherwise. UnitRefusal and CellRefusal judge the settings; GridRefusal judges a finished
 * result.
 */
#include "run/size_checks.h"

#include "run/run_messages.h"
#include "tally/breakdown_limits.h"
#include "tally/tally_context.h"
#include "tally/tally_result.h"

namespace tallyer {

std::optional<std::string> UnitRefusal(const TallySettings& settings) {
  const std::size_t units = BreakdownUnitCount(settings);
  if (units <= kMaxBreakdownUnits) return std::nullopt;
  return TooManyUnitsMessage(units);
}

std::optional<std::string> CellRefusal(const TallySettings& settings, const TallyContext& context) {
  const std::size_t units = BreakdownUnitCount(settings);
  // Without a breakdown there are no cells, so the group is not listed at all.
  if (units == 0) return std::nullopt;
  static const std::vector<std::string> kNoKeys;
  // With everyone set, no keys are passed and the flag alone chooses the members.
  const std::size_t members =
      context.ListedMembers(settings.everyone ? kNoKeys : settings.selectedKeys, settings.everyone)
          .size();
  // For example, 1000 members × 4001 units is 4,001,000 cells and is refused; 4000 units fit
  // exactly.
  if (CellsFit(members, units)) return std::nullopt;
  return TooManyCellsMessage(members, units);
}

std::optional<std::string> GridRefusal(const TallyResult& result) {
  if (!result.categories) return std::nullopt;
  const CategoryGrid& grid = *result.categories;
  if (CellsFit(grid.MemberCount(), grid.ColumnCount())) return std::nullopt;
  return TooManyGridCellsMessage(grid.MemberCount(), grid.ColumnCount());
}

}  // namespace tallyer
