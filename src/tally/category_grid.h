#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "tally/tally_figures.h"

namespace tallyer {

struct MemberTally;
struct TallyRow;

// The members × categories grid of a run led by category (modes 2 to 4):
// members down, the team rows' keys across in team-row order. It is kept as
// the members' own rows placed in their columns, so thousands of contents
// cost no more than the rows; an output makes a member's line of cells,
// zeros included, as it writes it.
class CategoryGrid {
 public:
  CategoryGrid() = default;
  // `byContent`: the keys are contents (mode 4), else colours.
  CategoryGrid(const std::vector<MemberTally>& members, const std::vector<TallyRow>& teamRows,
               bool byContent);

  std::size_t MemberCount() const { return placed_.size(); }
  std::size_t ColumnCount() const { return totals_.size(); }
  // Listed members × keys: the cells a whole grid writes. The one number the
  // bounds of the outputs check the grid by.
  std::size_t CellCount() const { return MemberCount() * ColumnCount(); }

  // The figures of members[member] for every key, in column order.
  std::vector<TallyFigures> MemberCells(std::size_t member) const;
  // The cells a member holds figures in: (column, figures), in its rows' order.
  const std::vector<std::pair<std::uint32_t, TallyFigures>>& PlacedCells(std::size_t member) const {
    return placed_[member];
  }
  // Per key, summed over the members: the team rows' figures.
  const std::vector<TallyFigures>& Totals() const { return totals_; }

 private:
  std::vector<std::vector<std::pair<std::uint32_t, TallyFigures>>> placed_;
  std::vector<TallyFigures> totals_;
};

// A team row's share of the team's minutes (the team rows' sum), unrounded;
// none when the team's minutes are 0.
std::optional<double> ShareOf(long long minutes, long long teamMinutes);

}  // namespace tallyer
