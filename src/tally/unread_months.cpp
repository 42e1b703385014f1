#include "tally/unread_months.h"

namespace tallyer {
namespace {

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

}  // namespace tallyer
