#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tally/counted_entry.h"
#include "tally/tally_result.h"

namespace tallyer {

// The columns of the entries' CSV and of the workbook's sheet 明細, UTF-8.
inline constexpr std::array<std::string_view, 10> kEntryHeadings = {
    "メンバーキー", "メンバー", "開始", "終了", "分", "色", "タイプ", "内容", "仮登録", "月"};

// "2025-01-06 09:00:00" with ' ' (the CSV) or "2025-01-06T09:00:00" with
// 'T' (the JSON); empty for a value that names no date.
std::string EntryTimeText(const DateTime& t, char between);

// "2025-01": the month file an entry was read from.
std::string EntryMonthText(const YearMonth& month);

// What the user is told (CP932) when the run's entries could not be kept
// whole in scratch files; none when they were, or were not asked for.
std::optional<std::string> EntriesRefusal(const TallyResult& result,
                                          const std::filesystem::path& target);

}  // namespace tallyer
