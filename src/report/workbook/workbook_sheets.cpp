#include "report/workbook/workbook_sheets.h"

#include "data/cp932.h"
#include "report/text/percent_text.h"
#include "report/workbook/xlsx_workbook.h"

namespace tallyer {
namespace {

const std::string kMember = Utf8ToCp932("メンバー");
const std::string kCount = Utf8ToCp932("件数");
const std::string kTime = Utf8ToCp932("時間");
const std::string kTotal = Utf8ToCp932("合計");
const std::string kAvailable = Utf8ToCp932("稼働可能時間");
const std::string kShare = Utf8ToCp932("稼働率");
const std::string kSum = Utf8ToCp932("計");

int Index(std::size_t value) { return static_cast<int>(value); }

void WriteRow(XlsxSheet& sheet, int row, const SummaryRow& values, int columns) {
  sheet.Text(row, 0, values.label);
  for (int c = 0; c < columns; ++c) {
    const std::size_t at = static_cast<std::size_t>(c);
    if (at >= values.categories.size()) continue;
    const CategoryCell& cell = values.categories[at];
    if (cell.colour) {
      sheet.Colour(row, 1 + c, *cell.colour);
    } else {
      sheet.Text(row, 1 + c, cell.text);
    }
  }
  sheet.Count(row, 1 + columns, values.count);
  sheet.Duration(row, 2 + columns, values.minutes);
}

// `minutes` over `available`, as the formula `formula` ("=D5/E5").
void WriteShare(XlsxSheet& sheet, int row, int column, const std::string& formula,
                long long minutes, long long available, CellStyle style = CellStyle::kPlain) {
  const std::string shown = PercentText(minutes, available);
  if (available <= 0) {
    sheet.NoShare(row, column, style);
    return;
  }
  sheet.Share(row, column, formula, static_cast<double>(minutes) / static_cast<double>(available),
              shown, style);
}

// "=D5/E5". Built by appending: GCC 12 misreads chains of + on strings.
std::string Over(std::string_view numerator, int availableRow, int availableColumn) {
  std::string formula = "=";
  formula.append(numerator);
  formula += '/';
  formula += XlsxSheet::CellName(availableRow, availableColumn);
  return formula;
}

}  // namespace

std::size_t SummarySheetRows(const SummarySheet& content) {
  // Heading lines, a blank row, column headings, the rows and the totals.
  return content.headingLines.size() + 2 + content.memberRows.size() + content.teamRows.size() + 1;
}

void WriteSummarySheet(XlsxSheet& sheet, const SummarySheet& content) {
  int row = 0;
  for (const std::string& line : content.headingLines) {
    sheet.LongText(row, 0, line, row == 0 ? CellStyle::kBold : CellStyle::kPlain);
    ++row;
  }
  ++row;

  const int categories = Index(content.categoryHeadings.size());
  const int countColumn = 1 + categories;
  const int timeColumn = 2 + categories;
  const int availableColumn = timeColumn + 1;
  const int shareColumn = timeColumn + 2;
  const int lastColumn = content.capacity ? shareColumn : timeColumn;
  const int headingRow = row;
  sheet.Text(row, 0, kMember, CellStyle::kColumnHeading);
  for (int c = 0; c < categories; ++c) {
    sheet.Text(row, 1 + c, content.categoryHeadings[static_cast<std::size_t>(c)],
               CellStyle::kColumnHeading);
  }
  sheet.Text(row, countColumn, kCount, CellStyle::kNumberHeading);
  sheet.Text(row, timeColumn, kTime, CellStyle::kNumberHeading);
  if (content.capacity) {
    sheet.Text(row, availableColumn, kAvailable, CellStyle::kNumberHeading);
    sheet.Text(row, shareColumn, kShare, CellStyle::kNumberHeading);
  }
  const int memberRows = Index(content.memberRows.size());
  sheet.FreezePanes(headingRow + 1, 0);
  sheet.PrintOnePageWide(false);
  sheet.AutoFilter(CellRange{headingRow, 0, headingRow + memberRows, lastColumn});
  ++row;

  const int firstMemberRow = row;
  long long count = 0;
  long long minutes = 0;
  long long available = 0;
  int blockStart = row;  // the first row of the member the next 計 row ends
  long long blockMinutes = 0;
  for (const SummaryRow& values : content.memberRows) {
    if (values.sumRow) {
      sheet.Text(row, 0, values.label);
      if (categories > 0) sheet.Text(row, 1, kSum);
      const long long own = values.available.value_or(0);
      sheet.Duration(row, availableColumn, own);
      const CellRange times{blockStart, timeColumn, row - 1, timeColumn};
      std::string sum = "0";
      if (!times.Empty()) {
        sum = "SUM(";
        sum += XlsxSheet::RangeText(times);
        sum += ')';
      }
      WriteShare(sheet, row, shareColumn, Over(sum, row, availableColumn), blockMinutes, own);
      available += own;
      blockStart = ++row;
      blockMinutes = 0;
      continue;
    }
    WriteRow(sheet, row, values, categories);
    if (content.capacity && values.available) {
      sheet.Duration(row, availableColumn, *values.available);
      WriteShare(sheet, row, shareColumn,
                 Over(XlsxSheet::CellName(row, timeColumn), row, availableColumn), values.minutes,
                 *values.available);
      available += *values.available;
      blockStart = row + 1;
    }
    ++row;
    count += values.count;
    minutes += values.minutes;
    blockMinutes += values.minutes;
  }
  const int lastMemberRow = row - 1;
  for (const SummaryRow& values : content.teamRows) WriteRow(sheet, row++, values, categories);

  // The totals add the member rows only: the team rows are sums of them.
  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  for (int c = 0; c < categories; ++c) sheet.Text(row, 1 + c, "", CellStyle::kTotal);
  sheet.CountSum(row, countColumn,
                 CellRange{firstMemberRow, countColumn, lastMemberRow, countColumn}, count);
  sheet.DurationSum(row, timeColumn,
                    CellRange{firstMemberRow, timeColumn, lastMemberRow, timeColumn}, minutes);
  if (!content.capacity) return;
  sheet.DurationSum(row, availableColumn,
                    CellRange{firstMemberRow, availableColumn, lastMemberRow, availableColumn},
                    available);
  WriteShare(sheet, row, shareColumn,
             Over(XlsxSheet::CellName(row, timeColumn), row, availableColumn), minutes, available,
             CellStyle::kTotal);
}

void WritePeriodSheet(XlsxSheet& sheet, const PeriodSheet& content) {
  const int units = Index(content.unitLabels.size());
  const int totalColumn = units + 1;
  sheet.Text(0, 0, kMember, CellStyle::kColumnHeading);
  for (int u = 0; u < units; ++u) {
    sheet.Text(0, 1 + u, content.unitLabels[static_cast<std::size_t>(u)],
               CellStyle::kNumberHeading);
  }
  sheet.Text(0, totalColumn, kTotal, CellStyle::kNumberHeading);
  const int firstRow = 1;
  const int lastRow = Index(content.rows.size());
  // The member names and unit labels stay in sight while scrolling.
  sheet.FreezePanes(1, 1);
  sheet.PrintOnePageWide(true);
  sheet.AutoFilter(CellRange{0, 0, lastRow, totalColumn});
  std::vector<long long> unitTotals(content.unitLabels.size(), 0);
  long long grandTotal = 0;
  int row = firstRow;
  for (const PeriodSheet::Row& values : content.rows) {
    sheet.Text(row, 0, values.member);
    long long memberTotal = 0;
    for (int u = 0; u < units; ++u) {
      const std::size_t at = static_cast<std::size_t>(u);
      const long long minutes = at < values.minutes.size() ? values.minutes[at] : 0;
      sheet.Duration(row, 1 + u, minutes);
      memberTotal += minutes;
      unitTotals[at] += minutes;
    }
    sheet.DurationSum(row, totalColumn, CellRange{row, 1, row, units}, memberTotal,
                      CellStyle::kBold);
    grandTotal += memberTotal;
    ++row;
  }

  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  for (int u = 0; u < units; ++u) {
    sheet.DurationSum(row, 1 + u, CellRange{firstRow, 1 + u, lastRow, 1 + u},
                      unitTotals[static_cast<std::size_t>(u)]);
  }
  sheet.DurationSum(row, totalColumn, CellRange{firstRow, totalColumn, lastRow, totalColumn},
                    grandTotal);
}

void WriteShareSheet(XlsxSheet& sheet, const ShareSheet& content) {
  const PeriodSheet& periods = content.periods;
  const int units = Index(periods.unitLabels.size());
  const int totalColumn = units + 1;
  sheet.Text(0, 0, kMember, CellStyle::kColumnHeading);
  for (int u = 0; u < units; ++u) {
    sheet.Text(0, 1 + u, periods.unitLabels[static_cast<std::size_t>(u)],
               CellStyle::kNumberHeading);
  }
  sheet.Text(0, totalColumn, kTotal, CellStyle::kNumberHeading);
  const int lastRow = Index(periods.rows.size());
  sheet.FreezePanes(1, 1);
  sheet.PrintOnePageWide(true);
  sheet.AutoFilter(CellRange{0, 0, lastRow, totalColumn});
  std::string source = "'";
  source += content.periodSheet;
  source += "'!";
  // The cell of the period sheet (days) over the available time written out
  // in days: "='期間別'!B2/(10080/1440)", "…/(10080/1440*3)" for the team.
  const auto share = [&](int row, int column, long long minutes, long long memberAvailable,
                         long long members, CellStyle style) {
    std::string formula = "=";
    formula += source;
    formula += XlsxSheet::CellName(row, column);
    formula += "/(";
    formula += std::to_string(memberAvailable);
    formula += "/1440";
    if (members != 1) {
      formula += '*';
      formula += std::to_string(members);
    }
    formula += ')';
    WriteShare(sheet, row, column, formula, minutes, memberAvailable * members, style);
  };
  std::vector<long long> unitTotals(periods.unitLabels.size(), 0);
  long long grandTotal = 0;
  int row = 1;
  for (const PeriodSheet::Row& values : periods.rows) {
    sheet.Text(row, 0, values.member);
    long long memberTotal = 0;
    for (int u = 0; u < units; ++u) {
      const std::size_t at = static_cast<std::size_t>(u);
      const long long minutes = at < values.minutes.size() ? values.minutes[at] : 0;
      const long long unitAvailable =
          at < content.unitAvailable.size() ? content.unitAvailable[at] : 0;
      share(row, 1 + u, minutes, unitAvailable, 1, CellStyle::kPlain);
      memberTotal += minutes;
      unitTotals[at] += minutes;
    }
    share(row, totalColumn, memberTotal, content.available, 1, CellStyle::kBold);
    grandTotal += memberTotal;
    ++row;
  }
  sheet.Text(row, 0, kTotal, CellStyle::kTotal);
  for (int u = 0; u < units; ++u) {
    const std::size_t at = static_cast<std::size_t>(u);
    share(row, 1 + u, unitTotals[at],
          at < content.unitAvailable.size() ? content.unitAvailable[at] : 0, content.members,
          CellStyle::kTotal);
  }
  share(row, totalColumn, grandTotal, content.available, content.members, CellStyle::kTotal);
}

}  // namespace tallyer
