#pragma once

#include <string>
#include <vector>

#include "tally/unread_months.h"

namespace tallyer {

// The months a run could not read whole, as Japanese lines (CP932), one per
// reason that occurs, its ranges in calendar order joined by "、":
//   次の月のファイルがありません：2026年1月～2026年3月、2026年11月
//   次の月のファイルは途中までしか読めませんでした：2025年3月
//   次の月のファイルを開けませんでした：2025年4月
// No line when every file was read whole.
std::vector<std::string> UnreadMonthLines(const std::vector<UnreadMonths>& ranges);

// The name of a reason in data ("missing", "unreadable", "cut").
const char* UnreadReasonName(MonthFileState reason);

}  // namespace tallyer
