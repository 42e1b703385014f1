#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "report/formats/formatter.h"

namespace tallyer {

// The workbook (.xlsx) of a result, for spreadsheets: sheet 集計 with the
// heading block, a row per member row, the team rows and SUM totals; with a
// breakdown, sheet 期間別 with members down and units across; led by
// category, sheet 分類別 with members down and every key across; with entries,
// sheet 明細 with a row per counted schedule. Counts are
// numbers and durations days shown [h]:mm, whatever the duration form.
//
// A result with more rows than a sheet holds (members' rows, or entries), or more keys than its
// columns, is refused, and such a
// workbook is not written: a sheet cut short would show wrong totals.
class WorkbookFormatter : public NamedFileFormatter {
 public:
  bool WriteNamedFile(const TallyResult& result, const std::filesystem::path& path) const override;
  std::optional<std::string> Refusal(const TallyResult& result,
                                     const std::filesystem::path& target) const override;
};

// Rows sheet 集計 takes for the result.
std::size_t WorkbookSummaryRows(const TallyResult& result);

}  // namespace tallyer
