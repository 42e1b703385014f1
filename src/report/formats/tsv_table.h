#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tally/tally_result.h"

namespace tallyer {

// The result table as tab-separated UTF-8 text, for pasting into a
// spreadsheet: a heading line (メンバー; 色 in mode 2; 色 and タイプ in mode 3;
// 内容 in mode 4; 件数; 時間), then one line per member row with the member's
// name on each (one line with empty categories for a member without rows)
// and, below a member's several rows, its sum with 計 as category; the
// members in `memberOrder` (indexes into result.members), then the team rows
// (チーム) and the totals (合計). A colour without a type name has
// TypeNameText's words as its タイプ. Counts are integers, durations "h:mm"
// with the hours unpadded, so spreadsheets paste them as summable times.
// With capacity 稼働率 follows 時間 (on a member's own line or its 計 line,
// which every member then has, and on 合計), and with a comparison 比較期間,
// 差 and 増減率, signed only when negative, as spreadsheets read numbers.
// Lines end in CR LF; TAB, CR and LF inside a text become a space, and a text
// that then starts with =, +, -, or @ gets the CSV's leading "'".
std::string ResultTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder);

// The breakdown by period as tab-separated UTF-8 text in the same form: a
// heading line (メンバー, the units' labels, 合計), a line per member in
// `memberOrder` with its time per unit and in all, then the totals (合計).
// Empty without a breakdown.
std::string BreakdownTsv(const TallyResult& result, const std::vector<std::size_t>& memberOrder);

// Appends a UTF-8 text as one cell: TAB, CR and LF become a space, and a
// text that then starts with =, +, - or @ gets a leading "'".
void AppendTsvCell(std::string& tsv, std::string_view utf8);

// The members in report order: 0, 1, ... n-1.
std::vector<std::size_t> ReportOrder(const TallyResult& result);

// "651:00" for 39060 minutes: hours unpadded, minutes in two digits.
std::string HoursMinutesText(long long minutes);

}  // namespace tallyer
