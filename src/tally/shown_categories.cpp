/*
 * Chooses the grid columns that are shown and folds each line of cells onto them. ShowCategories
 * picks the columns once from the grid's totals. Fold then maps every line through that choice and
 * sums the columns left out into a trailing column.
 */
#include "tally/shown_categories.h"

#include <algorithm>
#include <numeric>

namespace tallyer {

std::vector<TallyFigures> ShownCategories::Fold(const std::vector<TallyFigures>& cells) const {
  std::vector<TallyFigures> folded(Width());
  std::vector<bool> shown(cells.size(), false);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    folded[i] = cells[columns[i]];
    shown[columns[i]] = true;
  }
  if (!other) return folded;
  TallyFigures& rest = folded.back();
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (shown[k]) continue;
    rest.count += cells[k].count;
    rest.minutes += cells[k].minutes;
  }
  return folded;
}

ShownCategories ShowCategories(const CategoryGrid& grid, std::size_t most) {
  ShownCategories shown;
  const std::vector<TallyFigures>& totals = grid.Totals();
  shown.columns.resize(totals.size());
  std::iota(shown.columns.begin(), shown.columns.end(), std::size_t{0});
  if (totals.size() <= most) return shown;
  // The stable sort keeps ties in column order. For example, minutes [5, 9, 5, 1] with most 2 pick
  // columns 1 and 0, which are then re-sorted to [0, 1], and other is set.
  std::stable_sort(shown.columns.begin(), shown.columns.end(), [&](std::size_t a, std::size_t b) {
    return totals[a].minutes > totals[b].minutes;
  });
  shown.columns.resize(most);
  std::sort(shown.columns.begin(), shown.columns.end());
  shown.other = true;
  return shown;
}

}  // namespace tallyer
