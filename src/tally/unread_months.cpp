/*
 * Keeps, as ranges of consecutive months with one reason each, the months of a period whose files
 * were not read whole. AddMonthState widens the last range or starts a new one as months arrive in
 * order; MergedUnreadMonths sorts two lists together by start and clips overlaps.
 */
#include "tally/unread_months.h"

#include <algorithm>

namespace tallyer {
namespace {

// One integer per month for ordering: March 2024 gives 2024 * 12 + 3 - 1 = 24290.
int IndexOf(YearMonth m) { return m.year * 12 + m.month - 1; }

YearMonth NextMonth(YearMonth m) {
  return m.month == 12 ? YearMonth{m.year + 1, 1} : YearMonth{m.year, m.month + 1};
}

}  // namespace

void AddMonthState(std::vector<UnreadMonths>& ranges, YearMonth month, MonthFileState state) {
  if (state == MonthFileState::kWhole) return;
  if (!ranges.empty() && ranges.back().reason == state && NextMonth(ranges.back().to) == month) {
    ranges.back().to = month;
    return;
  }
  ranges.push_back(UnreadMonths{month, month, state});
}

std::vector<UnreadMonths> MergedUnreadMonths(const std::vector<UnreadMonths>& a,
                                             const std::vector<UnreadMonths>& b) {
  std::vector<UnreadMonths> all = a;
  all.insert(all.end(), b.begin(), b.end());
  // Stable, so for equal starts a's range comes first and its reason is the one kept.
  std::stable_sort(all.begin(), all.end(), [](const UnreadMonths& x, const UnreadMonths& y) {
    return IndexOf(x.from) < IndexOf(y.from);
  });
  // Walks range by range, not month by month: ranges may span centuries.
  std::vector<UnreadMonths> merged;
  for (UnreadMonths range : all) {
    if (!merged.empty()) {
      UnreadMonths& last = merged.back();
      // A month already named keeps its first reason (both periods read it alike).
      if (IndexOf(range.from) <= IndexOf(last.to)) {
        // Wholly covered already: nothing new to add.
        if (IndexOf(range.to) <= IndexOf(last.to)) continue;
        range.from = NextMonth(last.to);
      }
      if (range.reason == last.reason && NextMonth(last.to) == range.from) {
        last.to = range.to;
        continue;
      }
    }
    merged.push_back(range);
  }
  return merged;
}

}  // namespace tallyer
