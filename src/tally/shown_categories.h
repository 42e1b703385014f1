#pragma once

#include <cstddef>
#include <vector>

#include "tally/category_grid.h"

namespace tallyer {

// The columns of the grid a screen or a page shows: the `most` keys with the
// most minutes (ties in team-row order), kept in team-row order, and one
// その他 column for the rest when any are left out. The JSON and the
// workbook keep every key.
struct ShownCategories {
  std::vector<std::size_t> columns;  // indexes of the grid's columns
  bool other = false;                // an その他 column follows them

  std::size_t Width() const { return columns.size() + (other ? 1 : 0); }
  // A line of the grid's cells folded to the shown columns (その他 last).
  std::vector<TallyFigures> Fold(const std::vector<TallyFigures>& cells) const;
};

inline constexpr std::size_t kMostShownCategories = 50;
// The heading of the column that holds the keys left out (UTF-8).
inline constexpr const char* kOtherCategories = "その他";

ShownCategories ShowCategories(const CategoryGrid& grid, std::size_t most = kMostShownCategories);

}  // namespace tallyer
