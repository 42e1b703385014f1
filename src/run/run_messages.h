#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/company_calendar.h"
#include "tally/type_choice.h"

namespace tallyer {

// What a run tells the user, in CP932, for both programs.

extern const std::string kBadRangeMessage;       // a reversed period or time band
extern const std::string kNoMemberMessage;       // nobody chosen
extern const std::string kNoTypeFileMessage;     // mode 3 without a type colour file
extern const std::string kNoModeMessage;         // a mode no writer exists for
extern const std::string kEmptyExcludeMessage;   // an empty text to drop without exact match
extern const std::string kReportWrittenMessage;  // "出力しました。"
extern const std::string kOutOfMemoryMessage;    // an allocation failed: the run ended

// A breakdown of `units` units, more than any output takes: a shorter period
// or a coarser unit will do.
std::string TooManyUnitsMessage(std::size_t units);

// A breakdown of `members` listed members × `units` units, more cells than
// any output takes: a shorter period, a coarser unit or fewer members will do.
std::string TooManyCellsMessage(std::size_t members, std::size_t units);

// A grid by category of `members` listed members × `keys` keys, more cells
// than any output takes: a shorter period, a coarser category or fewer
// members will do.
std::string TooManyGridCellsMessage(std::size_t members, std::size_t keys);

// A type name of the options that names no colour of the type colour file.
std::string TypeNameProblemMessage(const TypeNameProblem& problem);

// "出力しました。", then each of `lines` on a line of its own.
std::string ReportWrittenMessage(const std::vector<std::string>& lines);

// What is wrong with the company calendar at `path` (a path as text), in
// UTF-8: "会社カレンダー calendar.txt の 3 行目: 存在しない日付です。".
std::string CalendarErrorWords(std::string_view path, const CompanyCalendarError& error);

// The classic page was written to `page` but the browser could not open it.
std::string PageNotOpenedMessage(const std::filesystem::path& page);

}  // namespace tallyer
