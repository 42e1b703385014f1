#pragma once

#include <string>
#include <vector>

#include "tally/counted_entry.h"
#include "tally/tally_result.h"

namespace tallyer {

// The texts of an entry's cells (UTF-8) in the columns of kEntryHeadings, as
// the window lists them: the member's key and name, times
// "2025-01-06 09:00:00", minutes "h:mm", "#rrggbb", the type (empty for
// none), the content, 仮登録 "1" or "0" and the month "2025-01".
std::vector<std::string> EntryCellTexts(const TallyResult& result, const CountedEntry& entry);

// Entries as tab-separated UTF-8 text, for pasting into a spreadsheet as the
// result table is copied: a heading line, then a line per entry of
// EntryCellTexts, lines ending in CR LF.
std::string EntriesTsv(const TallyResult& result, const std::vector<const CountedEntry*>& entries);

}  // namespace tallyer
