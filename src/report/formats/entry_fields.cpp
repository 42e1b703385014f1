/*
 * Formats the date-time and month fields shared by the entry outputs, and builds the refusal
 * message for a run whose entry spool failed.
 */
#include "report/formats/entry_fields.h"

#include <cstdio>

#include "data/cp932.h"
#include "data/path_text.h"

namespace tallyer {

std::string EntryTimeText(const DateTime& t, char between) {
  const CalendarParts p = t.Parts();
  // A negative year marks a value that names no date, so the text is empty and the JSON writes
  // null.
  if (p.year < 0) return {};
  char text[40];
  // Example: 6 January 2025 at 09:00 with ' ' gives "2025-01-06 09:00:00"; with 'T' it gives
  // "2025-01-06T09:00:00".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", p.year, p.month, p.day,
                between, p.hour, p.minute, p.second);
  return text;
}

std::string EntryMonthText(const YearMonth& month) {
  char text[32];
  // No check is made: the month's numbers are printed as they are, zero-padded to four and two
  // digits.
  std::snprintf(text, sizeof text, "%04d-%02d", month.year, month.month);
  return text;
}

std::optional<std::string> EntriesRefusal(const TallyResult& result,
                                          const std::filesystem::path& target) {
  // No refusal when the run kept no entries or when the spool stayed whole.
  if (!result.entries || !result.entries->Failed()) return std::nullopt;
  // The message is built in UTF-8 with the target's path first, then converted to CP932 for the
  // user.
  return Utf8ToCp932(PathText(target) +
                     " に書き出せません。明細を一時ファイルに保存できませんでした。");
}

}  // namespace tallyer
