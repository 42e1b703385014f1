/*
 * Builds the members-by-keys grid of a category-led run. ColumnOf maps each team row's colour or
 * content to its column. The constructor places every member row in its column and adds the row's
 * figures to that column's total. MemberCells expands one member's placed cells into a full line,
 * and ShareOf divides a row's minutes by the team's.
 */
#include "tally/category_grid.h"

#include <string_view>
#include <unordered_map>

#include "tally/tally_result.h"

namespace tallyer {
namespace {

// Columns by colour (modes 2 and 3) or by content (mode 4): team rows hold
// each key once, as a member's rows do.
class ColumnOf {
 public:
  ColumnOf(const std::vector<TallyRow>& teamRows, bool byContent) : byContent_(byContent) {
    for (std::size_t k = 0; k < teamRows.size(); ++k) {
      if (byContent)
        contents_.emplace(teamRows[k].content, static_cast<std::uint32_t>(k));
      else
        colors_.emplace(teamRows[k].color, static_cast<std::uint32_t>(k));
    }
  }
  std::optional<std::uint32_t> Of(const TallyRow& row) const {
    if (byContent_) {
      const auto it = contents_.find(row.content);
      return it == contents_.end() ? std::nullopt : std::optional(it->second);
    }
    const auto it = colors_.find(row.color);
    return it == colors_.end() ? std::nullopt : std::optional(it->second);
  }

 private:
  bool byContent_;
  std::unordered_map<std::uint32_t, std::uint32_t> colors_;
  std::unordered_map<std::string_view, std::uint32_t> contents_;  // views into the team rows
};

void Add(TallyFigures& sum, const TallyFigures& part) {
  sum.count += part.count;
  sum.minutes += part.minutes;
}

}  // namespace

CategoryGrid::CategoryGrid(const std::vector<MemberTally>& members,
                           const std::vector<TallyRow>& teamRows, bool byContent)
    : totals_(teamRows.size()) {
  const ColumnOf columnOf(teamRows, byContent);
  placed_.reserve(members.size());
  for (const MemberTally& member : members) {
    auto& cells = placed_.emplace_back();
    cells.reserve(member.rows.size());
    for (const TallyRow& row : member.rows) {
      const auto column = columnOf.Of(row);
      if (!column) continue;  // every member's key is a team row's
      cells.emplace_back(*column, row.figures);
      Add(totals_[*column], row.figures);
    }
  }
}

std::vector<TallyFigures> CategoryGrid::MemberCells(std::size_t member) const {
  std::vector<TallyFigures> cells(ColumnCount());
  // Figures are added, not assigned, so two placed cells in one column combine; columns the member
  // never touched stay zero.
  for (const auto& [column, figures] : placed_[member]) Add(cells[column], figures);
  return cells;
}

std::optional<double> ShareOf(long long minutes, long long teamMinutes) {
  // With no team minutes there is no share, rather than a division by zero.
  if (teamMinutes == 0) return std::nullopt;
  return static_cast<double>(minutes) / static_cast<double>(teamMinutes);
}

}  // namespace tallyer
