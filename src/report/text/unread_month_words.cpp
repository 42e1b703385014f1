/*
 * Puts into words the months a run could not read whole. UnreadMonthLines walks the reasons in
 * kReasons order and, for each one, gathers every range with that reason into one line, keeping
 * the ranges' given order. UnreadReasonName gives a reason's name as written in data.
 */
#include "report/text/unread_month_words.h"

#include "data/cp932.h"

namespace tallyer {
namespace {

// Pairs a reason with the UTF-8 lead its line starts with.
struct ReasonWords {
  MonthFileState reason;
  const char* lead;
};

// In the order the lines come.
constexpr ReasonWords kReasons[] = {
    {MonthFileState::kMissing, "次の月のファイルがありません："},
    {MonthFileState::kCut, "次の月のファイルは途中までしか読めませんでした："},
    {MonthFileState::kUnreadable, "次の月のファイルを開けませんでした："},
};

std::string MonthText(const YearMonth& m) {
  return std::to_string(m.year) + "年" + std::to_string(m.month) + "月";
}

}  // namespace

std::vector<std::string> UnreadMonthLines(const std::vector<UnreadMonths>& ranges) {
  std::vector<std::string> lines;
  for (const ReasonWords& words : kReasons) {
    std::string line;
    for (const UnreadMonths& range : ranges) {
      if (range.reason != words.reason) continue;
      // The first range of a reason opens with the lead, and every later one with 、.
      line += line.empty() ? words.lead : "、";
      line += MonthText(range.from);
      // A range of one month prints that month once. For example, 2026年1月 to 2026年3月 gives
      // 2026年1月～2026年3月.
      if (!(range.to == range.from)) line += "～" + MonthText(range.to);
    }
    // The line is built in UTF-8 and converted once; a reason with no ranges gives no line.
    if (!line.empty()) lines.push_back(Utf8ToCp932(line));
  }
  return lines;
}

const char* UnreadReasonName(MonthFileState reason) {
  switch (reason) {
    case MonthFileState::kMissing:
      return "missing";
    case MonthFileState::kUnreadable:
      return "unreadable";
    case MonthFileState::kCut:
      return "cut";
    case MonthFileState::kWhole:
      break;
  }
  // kWhole and any value outside the enumerators fall through to "whole".
  return "whole";
}

}  // namespace tallyer
