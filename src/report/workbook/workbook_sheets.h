#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tally/breakdown_limits.h"

namespace tallyer {

class XlsxSheet;

// What the workbook's sheets show, in the words and figures of one result.
// Texts are CP932.

// A category cell of a row of the totals sheet: a text, or a colour shown as
// "#rrggbb" on its own fill.
struct CategoryCell {
  std::string text;
  std::optional<std::uint32_t> colour;  // 0x00BBGGRR
};

struct SummaryRow {
  std::string label;  // the member's name, or the team rows' label
  std::vector<CategoryCell> categories;
  long long count = 0;
  long long minutes = 0;
  // With a comparison: the line's minutes in the second period; none for a
  // line without them.
  std::optional<long long> compared = {};
  // With capacity: the member's available minutes, on its one line (mode 1)
  // or on the 計 line that ends its rows.
  std::optional<long long> available = {};
  // A member's 計 line: the number of rows just above it that it adds up
  // (with SUBTOTAL); 0 for another line.
  std::size_t subtotalOf = 0;
};

struct SummarySheet {
  std::vector<std::string> headingLines;      // above the table; the first in bold
  std::vector<std::string> categoryHeadings;  // between メンバー and 件数
  std::vector<SummaryRow> memberRows;
  std::vector<SummaryRow> teamRows;
  // With capacity: columns 稼働可能時間 and 稼働率 after 時間.
  bool capacity = false;
  // Then columns 比較期間, 差 (a formula) and 増減率 (a formula).
  bool compared = false;
  long long comparedTotal = 0;
};

// Members down, units across: minutes per member and unit.
struct PeriodSheet {
  struct Row {
    std::string member;
    std::vector<long long> minutes;  // one per unit
  };
  std::vector<std::string> unitLabels;
  std::vector<Row> rows;
};

// Members down, units across: each cell the member's (or the team's) time
// in the unit over its available time, as formulas of the period sheet.
struct ShareSheet {
  std::string periodSheet;               // the name of the period sheet (UTF-8)
  std::vector<long long> unitAvailable;  // one member's available minutes per unit
  long long available = 0;               // one member's over the period
  long long members = 0;                 // the team's available time is that many times
  PeriodSheet periods;                   // the minutes the shares are of
};

// The most units a period sheet takes: the sheet's columns less the member
// and total columns.
inline constexpr std::size_t kMaxPeriodUnits = kMaxBreakdownUnits;

// Rows a summary sheet takes, to be checked against the sheet's limit.
std::size_t SummarySheetRows(const SummarySheet& content);

// The heading block, then the table: column headings (frozen, with a
// filter over the member rows), member rows, team rows and a row of totals
// whose cells are SUM formulas of the member rows with their values.
void WriteSummarySheet(XlsxSheet& sheet, const SummarySheet& content);

// Column headings メンバー, the unit labels and 合計, a row per member with
// its total, and a row of totals; every total a SUM formula with its value.
void WritePeriodSheet(XlsxSheet& sheet, const PeriodSheet& content);

// Laid out as the period sheet: the shares of each member and unit, of each
// member's total, of each unit's total and of the grand total, each a
// formula of the period sheet's cell over the available time ("—" for none).
void WriteShareSheet(XlsxSheet& sheet, const ShareSheet& content);

}  // namespace tallyer
